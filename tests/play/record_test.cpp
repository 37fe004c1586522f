// Recordings: the lines a recorder writes, and the headless player playing
// them back.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "core/random.h"
#include "ui/play/player.h"
#include "ui/play/replay.h"
#include "ui/record/recording.h"

namespace ostrel {
namespace {

// The commands of the recording in `path`, as they are on disk now.
std::vector<std::string> CommandsIn(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<std::string> out;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty()) continue;
        auto command = CommandOfRecordedLine(line.toStdString());
        EXPECT_TRUE(command.has_value()) << line.toStdString();
        out.push_back(command.value_or("?"));
    }
    return out;
}

class Recording : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(recorder.Open(path().toStdString()));
    }
    QString path() const { return dir.filePath("game.jsonl"); }
    void Input(const std::string& command, std::vector<float> draws = {}) {
        recorder.Begin(command);
        for (float r : draws) recorder.Drawn(r);
        recorder.End();
    }
    QTemporaryDir dir;
    Recorder recorder;
};

TEST_F(Recording, EachInputWithItsDrawsAndAnswersFirstAndTicksInRuns) {
    for (int i = 0; i < 3; ++i) Input("tick");
    Input("click LabTitle1", {0.5f, 0.25f});
    Input("tick");
    Input("tick", {0.75f});  // a tick that draws is a block of its own
    recorder.Begin("menu exit");
    recorder.BoxShown("オストレル", "ゲームを閉じますか？");
    recorder.Answered("no");
    recorder.End();
    Input("type TxtMake  ユウ \"1\"\\");
    recorder.Close();
    EXPECT_EQ(CommandsIn(path()), (std::vector<std::string>{"tick 3", "rnd 0.5 0.25", "click LabTitle1", "tick",
                                                            "rnd 0.75", "tick", "answer no", "menu exit",
                                                            "# box: オストレル: ゲームを閉じますか？",
                                                            "type TxtMake  ユウ \"1\"\\"}));
}

TEST_F(Recording, LongRunsOfTicksAreSplit) {
    for (long i = 0; i < 2 * Recorder::kTickRun + 5; ++i) Input("tick");
    // Written as it goes: the run so far is on disk before the next input.
    EXPECT_EQ(CommandsIn(path()), (std::vector<std::string>{"tick 1000", "tick 1000", "tick 5"}));
    Input("click ComTitle1");
    EXPECT_EQ(CommandsIn(path()), (std::vector<std::string>{"tick 1000", "tick 1000", "tick 5", "click ComTitle1"}));
}

// A box the player never gets past (the unexpected error, then a crash):
// the file already holds the input that showed it, with what it drew.
TEST_F(Recording, ABoxWritesTheInputSoFar) {
    Input("tick");
    Input("tick");
    recorder.Begin("click ComSave1");
    recorder.Drawn(0.125f);
    recorder.BoxShown("オストレル", "予想外のエラーです。");
    const std::vector<std::string> atTheBox{"tick 2", "rnd 0.125", "click ComSave1", "# box: オストレル: 予想外のエラーです。"};
    EXPECT_EQ(CommandsIn(path()), atTheBox);
    // The input goes on after the box: the block is written again, whole.
    recorder.Answered("ok");
    recorder.Drawn(0.5f);
    recorder.End();
    EXPECT_EQ(CommandsIn(path()), (std::vector<std::string>{"tick 2", "rnd 0.125 0.5", "answer ok", "click ComSave1",
                                                            "# box: オストレル: 予想外のエラーです。"}));
}

TEST(RecordedLines, OneJsonStringALine) {
    struct Case {
        std::string line;
        std::optional<std::string> command;
    } cases[] = {
        {R"("click ComTitle1")", "click ComTitle1"},
        {"\"type TxtMake \\\" \\u30e6\\\\\"\r", "type TxtMake \" ユ\\"},
        {"", ""},
        {"   ", ""},
        {"click ComTitle1", std::nullopt},
        {R"(["click"])", std::nullopt},
        {R"("a" "b")", std::nullopt},
        {"42", std::nullopt},
        {R"("unterminated)", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CommandOfRecordedLine(c.line), c.command) << c.line;
    for (const std::string command : {"type TxtName  先頭に空白", "# box: a\rb", "type T \"\\\t\x01"}) {
        const std::string line = RecordedLine(command);
        ASSERT_EQ(line.back(), '\n');
        EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line: " << command;
        EXPECT_EQ(CommandOfRecordedLine(line.substr(0, line.size() - 1)), command);
    }
}

// Every draw is read back exactly as it was drawn: the player reads `rnd`
// with strtod and keeps a float.
TEST(RecordedLines, RandomValuesReadBackExactly) {
    std::vector<float> values{0.0f, 1.0f / 16777216.0f, 0.1f, 0.5f, 0.99999994f, std::nextafter(1.0f, 0.0f)};
    for (std::uint32_t k = 1; k < (1u << 24); k += 997) values.push_back(static_cast<float>(k) / 16777216.0f);
    for (float r : values) {
        const std::string text = ExactDecimal(r);
        EXPECT_EQ(static_cast<float>(std::strtod(text.c_str(), nullptr)), r) << text;
    }
}

std::vector<std::string> Replayed(const std::string& recording, ReplayEnd* end, std::string* errors) {
    ScopedRandom guard(99);
    std::ostringstream out, err;
    Player::Options options;
    options.seed = 99;
    options.folder = "/nonexistent-ostrel-folder";
    Player player(options, out);
    std::istringstream in(recording);
    *end = Replay(player, in, err);
    if (*end != ReplayEnd::GameEnded) player.Execute("get TxtMake");
    *errors = err.str();
    std::vector<std::string> lines;
    std::istringstream split(out.str());
    for (std::string line; std::getline(split, line);) lines.push_back(line);
    return lines;
}

TEST(Replay, PlaysEachLineAndStopsAtTheEndOfTheGameOrABadLine) {
    ReplayEnd end;
    std::string errors;
    // The typed name keeps its leading space; the answer is used by the box.
    auto lines = Replayed(RecordedLine("click ComTitle1") + RecordedLine("type TxtMake  ユウ") + RecordedLine("# note"),
                          &end, &errors);
    EXPECT_EQ(end, ReplayEnd::Done);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], R"(" ユウ")");

    lines = Replayed(RecordedLine("answer yes") + RecordedLine("menu exit") + RecordedLine("click ComTitle1"), &end,
                     &errors);
    EXPECT_EQ(end, ReplayEnd::GameEnded);
    EXPECT_EQ(lines.back(), R"({"quit":true})");

    lines = Replayed(RecordedLine("click ComTitle1") + "click ComMake4\n" + RecordedLine("click ComMake4"), &end,
                     &errors);
    EXPECT_EQ(end, ReplayEnd::BadLine);
    EXPECT_EQ(errors, "line 2 of the recording is not a JSON string\n");
    ASSERT_EQ(lines.size(), 2u);  // the first line, and the look at the name box after
}

}  // namespace
}  // namespace ostrel
