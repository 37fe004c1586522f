#include <gtest/gtest.h>

#include <sstream>

#include "core/random.h"
#include "ui/play/player.h"

namespace ostrel {
namespace {

std::vector<std::string> Play(const std::string& script, std::uint64_t seed = 1) {
    ScopedRandom guard(seed);
    std::ostringstream out;
    Player::Options options;
    options.seed = seed;
    options.folder = "/nonexistent-ostrel-folder";
    Player player(options, out);
    std::istringstream in(script);
    player.Run(in);
    std::vector<std::string> lines;
    std::istringstream split(out.str());
    for (std::string line; std::getline(split, line);) lines.push_back(line);
    return lines;
}

TEST(HeadlessPlayer, OneJsonLinePerAnswer) {
    auto lines = Play("pages\ntick 3\nget LabTitle2 left\nmenu version\nquit\n");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], R"(["PageTitle"])");
    EXPECT_EQ(lines[1], R"({"ok": true})");
    EXPECT_EQ(lines[2], "5790");  // three steps of 75 twips from the right edge
    EXPECT_EQ(lines[3],
              R"({"msgbox": {"title": "バージョン情報", "text": "オストレル 1.0\rMade by ミルカ\r2001/10/1", )"
              R"("icon": "none", "buttons": "ok", "answer": "ok"}})");
    EXPECT_EQ(lines[4], R"({"quit": true})");
}

TEST(HeadlessPlayer, AnswersAndTheEndOfTheProgram) {
    auto lines = Play("menu exit\nanswer yes\nmenu exit\npages\n");
    // Nothing is read after the end: "pages" gets no answer.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], R"({"error": "a Yes/No box came with no answer queued; answering No"})");
    EXPECT_NE(lines[1].find(R"("answer": "no")"), std::string::npos);
    EXPECT_EQ(lines[2], R"({"ok": true})");
    EXPECT_NE(lines[3].find(R"("text": "ゲームを閉じますか？")"), std::string::npos);
    EXPECT_NE(lines[3].find(R"("answer": "yes")"), std::string::npos);
    EXPECT_EQ(lines[4], R"({"quit": true})");
}

TEST(HeadlessPlayer, RefusesWhatAPlayerCouldNotDo) {
    auto lines = Play("click ComTitle9\nclick LabLoad\nget PageMake visible\nrnd 1.5\nfly\nget LabTitle1 picture\n");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], R"({"error": "no control ComTitle9"})");
    EXPECT_EQ(lines[1], R"({"error": "PageLoad is not visible"})");
    EXPECT_EQ(lines[2], "false");
    EXPECT_EQ(lines[3], R"({"error": "rnd takes numbers r with 0 <= r < 1"})");
    EXPECT_EQ(lines[4], R"({"error": "unknown command fly"})");
    EXPECT_EQ(lines[5], R"("")");
}

TEST(HeadlessPlayer, ScriptedRandomValuesComeFirst) {
    // 0.0 and 0.9: a shake of 5 ticks along the horizontal axis.
    auto lines = Play("rnd 0.0 0.9\nclick LabTitle1\ntick\nget LabTitle1 left\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "4620");
}

TEST(HeadlessPlayer, CatalogueLookUps) {
    auto lines = Play("spell 2\neffect 2\nweapon 118\narmour 26\nopponent 12\nspell x\n");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0],
              R"({"name": {"text": "ガンマの嵐", "length": 5}, "mpCost": 5, "effectKind": 1, "power": 500, "price": 1350})");
    EXPECT_EQ(lines[1], R"("ＨＰダメージ・効力500")");
    EXPECT_EQ(lines[2],
              R"({"name": {"text": "", "length": 0}, "attack": 0, "hit": 0, "defence": 30, "evasion": 2, "weight": 15, )"
              R"("price": 4500})");
    EXPECT_EQ(lines[3],
              R"({"name": {"text": "FS", "length": 2}, "defence": 0, "evasion": 1000, "requiredStamina": 0, "price": 250000})");
    EXPECT_NE(lines[4].find(R"("tactics": 0, "money": 0, "maxHp": 0)"), std::string::npos);
    EXPECT_EQ(lines[5], R"({"error": "a whole number is needed"})");
}

}  // namespace
}  // namespace ostrel
