#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

// An answer line as a JSON object (empty when it is not one).
QJsonObject Object(const std::string& line) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
}

TEST(HeadlessPlayer, OneJsonLinePerAnswer) {
    auto lines = Play("pages\ntick 3\nget LabTitle2 left\nmenu version\nquit\n");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], R"(["PageTitle"])");
    EXPECT_EQ(lines[1], R"({"ok":true})");
    EXPECT_EQ(lines[2], "5790");  // three steps of 75 twips from the right edge
    EXPECT_EQ(lines[3],
              R"({"msgbox":{"answer":"ok","buttons":"ok","icon":"none",)"
              R"("text":"オストレル 1.0\rMade by ミルカ\r2001/10/1\r\rデータの場所：\r/nonexistent-ostrel-folder",)"
              R"("title":"バージョン情報"}})");
    EXPECT_EQ(lines[4], R"({"quit":true})");
}

TEST(HeadlessPlayer, AnswersAndTheEndOfTheProgram) {
    auto lines = Play("menu exit\nanswer yes\nmenu exit\npages\n");
    // Nothing is read after the end: "pages" gets no answer.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(Object(lines[0])["error"], "a Yes/No box came with no answer queued; answering No");
    EXPECT_EQ(Object(lines[1])["msgbox"].toObject()["answer"], "no");
    EXPECT_EQ(lines[2], R"({"ok":true})");
    const QJsonObject box = Object(lines[3])["msgbox"].toObject();
    EXPECT_EQ(box["text"], "ゲームを閉じますか？");
    EXPECT_EQ(box["answer"], "yes");
    EXPECT_EQ(lines[4], R"({"quit":true})");
}

TEST(HeadlessPlayer, RefusesWhatAPlayerCouldNotDo) {
    auto lines = Play("click ComTitle9\nclick LabLoad\nget PageMake visible\nrnd 1.5\nfly\nget LabTitle1 picture\n");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(Object(lines[0])["error"], "no control ComTitle9");
    EXPECT_EQ(Object(lines[1])["error"], "PageLoad is not visible");
    EXPECT_EQ(lines[2], "false");
    EXPECT_EQ(Object(lines[3])["error"], "rnd takes numbers r with 0 <= r < 1");
    EXPECT_EQ(Object(lines[4])["error"], "unknown command fly");
    EXPECT_EQ(lines[5], R"("")");
}

TEST(HeadlessPlayer, EveryAnswerIsValidJsonEvenForInvalidText) {
    // A command name that is not UTF-8 is echoed with U+FFFD in its place.
    auto lines = Play("fl\xff\xfey\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Object(lines[0])["error"], QString::fromUtf8("unknown command fl\uFFFD\uFFFDy"));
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
              R"({"effectKind":1,"mpCost":5,"name":{"length":5,"text":"ガンマの嵐"},"power":500,"price":1350})");
    EXPECT_EQ(lines[1], R"("ＨＰダメージ・効力500")");
    EXPECT_EQ(lines[2],
              R"({"attack":0,"defence":30,"evasion":2,"hit":0,"name":{"length":0,"text":""},"price":4500,"weight":15})");
    EXPECT_EQ(lines[3],
              R"({"defence":0,"evasion":1000,"name":{"length":2,"text":"FS"},"price":250000,"requiredStamina":0})");
    const QJsonObject blank = Object(lines[4]);
    EXPECT_EQ(blank["tactics"], 0);
    EXPECT_EQ(blank["money"], 0);
    EXPECT_EQ(blank["maxHp"], 0);
    EXPECT_EQ(Object(lines[5])["error"], "a whole number is needed");
}

TEST(HeadlessPlayer, StateShowsEveryRecordFieldByName) {
    auto lines = Play("click ComTitle1\ntype TxtMake ユウ\nclick ComMake4\nstate\n");
    ASSERT_EQ(lines.size(), 4u);
    const QJsonObject state = Object(lines[3]);
    const QJsonObject hero = state["hero"].toObject();
    EXPECT_EQ(hero["name"].toObject()["text"], "ユウ");
    EXPECT_EQ(hero["talkLine"].toObject()["text"], "「・・・」");
    EXPECT_EQ(hero["hp"], hero["maxHp"]);
    EXPECT_EQ(hero["magic"].toArray().size(), 10);
    EXPECT_EQ(hero["portrait"].toString().size(), 8);  // a checksum
    EXPECT_EQ(state["heroProgress"].toObject(), (QJsonObject{{"east", 1}, {"north", 1}, {"bossWins", 0}}));
    EXPECT_EQ(state["combatants"].toArray().size(), 2);
}

}  // namespace
}  // namespace ostrel
