// The headless player: drives the game's pages with no display, one command
// per input line, one JSON value per output line.
#pragma once

#include <QJsonValue>
#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "pages/form/form1.h"
#include "pages/form/host.h"

namespace ostrel {

class Player : public Host {
public:
    struct Options {
        std::optional<std::uint64_t> seed;
        std::string folder;
    };
    Player(const Options& options, std::ostream& out);
    ~Player() override;

    // Runs one command line; false once the program has ended.
    bool Execute(const std::string& line);
    // Reads commands until "quit", the end of the input or the game's end.
    void Run(std::istream& in);

    Form1& app() { return *app_; }

    // Host
    MsgResult MessageBox(const std::string& title, const std::string& text, MsgIcon icon,
                         MsgButtons buttons) override;
    void Beep() override;
    void DoEvents() override {}
    void Quit() override { quit_ = true; }
    std::optional<Picture> LoadPicture(const std::string& path, PictureSize size = {}) override;
    std::string ProgramFolder() override { return folder_; }

    // One command: its name, then the rest of the line.
    using Command = std::function<void(const std::string& args)>;
    void AddCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }
    // Prints one answer line.
    void Print(const QJsonValue& value);
    void Error(const std::string& message);

    // The most timer steps one "tick" runs.
    static constexpr long kMaxTicks = 10000;

private:
    void AddCommands();
    // Runs a game action; prints {"ok": true} when it printed nothing else.
    void Action(const std::function<void()>& action);
    void Click(const std::string& control, Event event);
    void Type(const std::string& args);
    void Tick(const std::string& args);
    void Answer(const std::string& args);
    void Get(const std::string& args);
    void Rnd(const std::string& args);
    // A character file received into dat/ (persist/receive.h): one line
    // with the result's code and the player's sentence, and the number and
    // name when the character is in dat/.
    void Receive(const std::string& path);
    void Pages();
    void State();
    void Controls();
    bool Reachable(const std::string& control, std::string* why);
    // A whole Long from a command's argument; prints an error when it is not.
    bool Number(const std::string& args, Long* out);

    std::ostream& out_;
    std::string folder_;
    std::unique_ptr<Form1> app_;
    std::deque<MsgResult> answers_;
    std::map<std::string, Command> commands_;
    bool quit_ = false;
    bool printedQuit_ = false;
    int printed_ = 0;
};

}  // namespace ostrel
