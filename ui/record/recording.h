// A recording of a played game: every input the game received and every
// random value it drew, in the headless player's command language, so that
// `ostrel-play --replay FILE` plays the game again.
//
// The file has JSON lines: each line is one JSON string holding one command
// line of the player ("click ComTitle1", "type TxtMake ユウ", "tick 20",
// "answer yes", "rnd 0.25 0.5"). Comments ("# ...") say when and where the
// game was recorded and which boxes it showed; the player skips them.
//
// An input's block is written in the order the player needs it: first the
// random values it drew (`rnd`, queued before the command that draws them),
// then the answers of the boxes it showed (`answer`), then the command.
// Runs of timer ticks with nothing else in them become one `tick N`.
#pragma once

#include <QFile>
#include <optional>
#include <string>
#include <vector>

namespace ostrel {

// One command line of the player as a line of a recording.
std::string RecordedLine(const std::string& command);
// The command line held by one line of a recording: "" for an empty line,
// nothing when the line is not a single JSON string.
std::optional<std::string> CommandOfRecordedLine(const std::string& line);
// A random value as decimal text that reads back (strtod, then float) as
// exactly the same value.
std::string ExactDecimal(float r);

class Recorder {
public:
    // The longest run of ticks written as one `tick N`.
    static constexpr long kTickRun = 1000;

    Recorder() = default;
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Starts a new recording in `path` (replacing the file); false when the
    // file cannot be written.
    bool Open(const std::string& path);
    bool isOpen() const { return file_.isOpen(); }
    std::string path() const { return file_.fileName().toStdString(); }
    // Ends the recording; what it holds stays.
    void Close();

    // A comment line ("# " and `text`).
    void Comment(const std::string& text);

    // One input of the game, as the player's command ("click ComTitle1",
    // "tick"): Begin before the game handles it, End after.
    void Begin(const std::string& command);
    void End();
    // A random value drawn (during an input, or before one: then it belongs
    // to the next).
    void Drawn(float r);
    // A box shows during the input: noted, and everything known so far is
    // written, so the recording is whole even if the program never gets
    // past the box.
    void BoxShown(const std::string& title, const std::string& text);
    // The player's answer to that box: "ok", "yes" or "no".
    void Answered(const std::string& answer);

private:
    std::string TickRun() const;
    std::string BlockText() const;
    // Writes `tail` after what is final and flushes it to the system.
    void WriteTail(const std::string& tail);
    // Writes `text` after what is final and makes it final.
    void Commit(const std::string& text);

    QFile file_;
    qint64 committed_ = 0;  // bytes of the file that are final
    long ticks_ = 0;        // the run of plain ticks not yet final
    bool inInput_ = false;
    std::string command_;
    std::vector<float> draws_;
    std::vector<std::string> answers_;
    std::vector<std::string> notes_;
};

}  // namespace ostrel
