/*
 * Runs the headless player end to end: each test feeds a text script to a Player through Play,
 * splits what it writes into lines and checks that each command gets exactly one answer line,
 * mostly JSON. Play gives the same seed to ScopedRandom and to the player's options, so a script's
 * draws repeat from run to run, and an optional hook can change game state before the first
 * command. ValidUtf8 is a strict decoder used to check that every answer is valid UTF-8. The last
 * test runs the built player binary as a child process over pipes, under a file-size limit, so a
 * failed save happens in a real process.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <sstream>

#include "core/random.h"
#include "core/records.h"
#include "pages/form/form1.h"
#include "persist/program_folder.h"
#include "persist/save_file.h"
#include "tests/support/sample_hero.h"
#include "tests/support/temp_folder.h"
#include "ui/play/player.h"

namespace ostrel {
namespace {

// Returns the player's output for `script`, one element per line. The default folder does not
// exist, so no save is found, and the version box shows that path.
std::vector<std::string> Play(const std::string& script, std::uint64_t seed = 1,
                              const std::string& folder = "/nonexistent-ostrel-folder",
                              const std::function<void(Player&)>& prepare = {}) {
    ScopedRandom guard(seed);
    std::ostringstream out;
    Player::Options options;
    options.seed = seed;
    options.folder = folder;
    Player player(options, out);
    // The hook runs after the player is built and before any command, so it can replace game
    // state, as the giant hero test does.
    if (prepare) prepare(player);
    std::istringstream in(script);
    player.Run(in);
    std::vector<std::string> lines;
    std::istringstream split(out.str());
    // getline drops the final newline without adding an empty element, so the count equals the
    // number of answer lines.
    for (std::string line; std::getline(split, line);) lines.push_back(line);
    return lines;
}

// An answer line as a JSON object (empty when it is not one).
QJsonObject Object(const std::string& line) {
    // Invalid JSON, or JSON that is not an object, gives an empty object, so tests can check
    // isEmpty() or read a missing key.
    return QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
}

TEST(HeadlessPlayer, OneJsonLinePerAnswer) {
    auto lines = Play("pages\ntick 3\nget LabTitle2 left\nmenu version\nquit\n");
    // Five commands give five lines: pages, tick, get, menu and quit each answer exactly once.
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
    // The first exit has no queued answer, so it writes two lines: the error, then the box
    // answered No. "answer yes" gives ok, the second exit shows its box answered yes and ends the
    // game, and "pages" is never read.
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
    // A hidden control gives false for visible and "" for picture rather than an error. Only the
    // clicks, rnd, and the unknown command are refused.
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
    // Each of the two invalid bytes becomes one U+FFFD.
    EXPECT_EQ(Object(lines[0])["error"], QString::fromUtf8("unknown command fl\uFFFD\uFFFDy"));
}

// Strict UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
bool ValidUtf8(const std::string& s) {
    // The lead byte sets the number of continuation bytes n and the smallest code point that form
    // may hold. For example, C0 80 decodes to 0, which is below 0x80, so that overlong NUL is
    // rejected.
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int n;
        char32_t cp, min;
        if (c < 0x80) { ++i; continue; }
        if ((c & 0xE0) == 0xC0) { n = 1; cp = c & 0x1F; min = 0x80; }
        else if ((c & 0xF0) == 0xE0) { n = 2; cp = c & 0x0F; min = 0x800; }
        else if ((c & 0xF8) == 0xF0) { n = 3; cp = c & 0x07; min = 0x10000; }
        else return false;
        for (int k = 1; k <= n; ++k) {
            // A sequence that runs past the end of the string is cut short.
            if (i + k >= s.size()) return false;
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // ED A0 80 decodes to 0xD800, a surrogate, and F4 90 80 80 decodes to 0x110000. Both fail
        // here.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        // Skips the lead byte and its n continuation bytes.
        i += n + 1;
    }
    return true;
}

TEST(HeadlessPlayer, EchoesOnlyValidUtf8) {
    const std::string bad[] = {
        "\xc0\x80",          // an overlong NUL
        "\xed\xa0\x80",      // a surrogate
        "\xf4\x90\x80\x80",  // past U+10FFFF
        "\xf8\x88\x80\x80\x80",
        "\xe3\x81",          // cut short
        "\x80\xbf",
    };
    for (const std::string& b : bad) {
        // Each bad sequence goes into a command name, into typed text and into a control name.
        // Every answer must still be valid UTF-8 and a non-empty JSON object.
        for (const std::string& line : Play("fl" + b + "y\ntype TxtMake " + b + "\nget " + b + "\n")) {
            EXPECT_TRUE(ValidUtf8(line)) << line;
            EXPECT_FALSE(Object(line).isEmpty()) << line;
        }
    }
}

TEST(HeadlessPlayer, TickIsBoundedAndStopsWithTheTimer) {
    // 2000000000, 0, -3 and "2x" all fall outside whole numbers from 1 to 10000. 10000 itself is
    // accepted.
    auto lines = Play("tick 2000000000\ntick 0\ntick -3\ntick 2x\ntick 10000\nclick ComTitle1\ntick 10000\n");
    ASSERT_EQ(lines.size(), 7u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Object(lines[i])["error"], "tick takes a whole number from 1 to 10000") << i;
    EXPECT_EQ(lines[4], R"({"ok":true})");
    EXPECT_EQ(lines[6], R"({"ok":true})");  // the title's timer is off: nothing runs
}

// The controls a player could use, found without a list kept by hand.
TEST(HeadlessPlayer, ControlsListsWhatAPlayerCanUseWithTheirEvents) {
    // Lists controls on the title page, then again after Start has moved to the character page.
    auto lines = Play("controls\nclick ComTitle1\ncontrols\n");
    ASSERT_EQ(lines.size(), 3u);
    // Returns the first entry whose name matches, or an empty object, so an absent control reads
    // as isEmpty().
    auto find = [](const std::string& line, const QString& name) {
        for (const QJsonValue& v : QJsonDocument::fromJson(QByteArray::fromStdString(line)).array())
            if (v.toObject()["name"] == name) return v.toObject();
        return QJsonObject{};
    };
    EXPECT_EQ(find(lines[0], "ComTitle1"),
              (QJsonObject{{"name", "ComTitle1"}, {"kind", "button"}, {"page", "PageTitle"}, {"caption", "Start"},
                           {"events", QJsonArray{"click"}}}));
    EXPECT_EQ(find(lines[0], "LabTitle1")["events"], QJsonArray{"click"});
    EXPECT_EQ(find(lines[0], "mnuLoad"),
              (QJsonObject{{"name", "mnuLoad"}, {"kind", "menu"}, {"caption", "データのロード"},
                           {"events", QJsonArray{"click"}}}));
    // A hidden page, an invisible timer and a hidden button are not there.
    EXPECT_TRUE(find(lines[0], "LabLoad").isEmpty());
    EXPECT_TRUE(find(lines[0], "TimTitle").isEmpty());
    EXPECT_TRUE(find(lines[2], "ComMake5").isEmpty());
    // Start leaves the title page hidden, so its button drops out of the second list.
    EXPECT_TRUE(find(lines[2], "ComTitle1").isEmpty());
    const QJsonObject box = find(lines[2], "TxtMake");
    EXPECT_EQ(box["events"], QJsonArray{"change"});
    EXPECT_EQ(box["locked"], false);
    // A member of a control array is listed with its index in its name.
    EXPECT_EQ(find(lines[2], "LabMake5(0)")["events"], QJsonArray{"dblclick"});
    // A usable control with no events is still listed, with an empty events array.
    EXPECT_EQ(find(lines[2], "LabMake4")["events"], QJsonArray{});
}

// A hero whose numbers the rules cannot work with: the look-ups answer with
// an error line and the program goes on. No file brings such a hero in: the
// same hero in save.dat is unreadable data.
TEST(HeadlessPlayer, EveryCommandRunsInsideTheTrap) {
    // Every field left at its default except these maximal values, so the look-ups overflow.
    CharacterRecord giant;
    giant.name = SetTextField("巨人");
    giant.maxHp = giant.hp = 2147483647;
    giant.strength = 2147483647;
    giant.rightHand.attack = 1;  // the attack sum leaves the Long range
    auto lines = Play("opponent 0\nweapon 90\npages\n", 1, "/nonexistent-ostrel-folder",
                      [&](Player& player) { player.app().game.hero = giant; });
    ASSERT_EQ(lines.size(), 3u);
    // The failed look-up answers with an error line, and the next two commands still run and
    // answer normally.
    EXPECT_EQ(Object(lines[0])["error"], "opponent failed: error 6");
    EXPECT_EQ(Object(lines[1])["price"], 2147483647);  // the endless sword's price at its top
    EXPECT_EQ(Object(lines[1])["attack"], 214748365);
    EXPECT_EQ(lines[2], R"(["PageTitle"])");

    testing::TempFolder folder;
    // The same giant is written as save.dat. Loading it shows the unreadable-data box, which ends
    // the game, so "pages" gets only the quit line.
    ASSERT_TRUE(WriteSaveFile(ProgramFilePath(folder.str(), kSaveFileName), SaveFile{kKindSavedGame, giant, {1, 1, 0}}));
    lines = Play("click ComTitle2\npages\n", 1, folder.str());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Object(lines[0])["msgbox"].toObject()["text"], "データを読めません。ゲームを終了します。");
    EXPECT_EQ(lines[1], R"({"quit":true})");
}

TEST(HeadlessPlayer, ScriptedRandomValuesComeFirst) {
    // 0.0 and 0.9: a shake of 5 ticks along the horizontal axis.
    auto lines = Play("rnd 0.0 0.9\nclick LabTitle1\ntick\nget LabTitle1 left\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "4620");
}

TEST(HeadlessPlayer, CatalogueLookUps) {
    // The last command has a non-numeric argument, so it is refused rather than looked up.
    auto lines = Play("spell 2\neffect 2\nweapon 118\narmour 26\nopponent 12\nspell x\n");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0],
              R"({"effectKind":1,"mpCost":5,"name":{"length":5,"text":"ガンマの嵐"},"power":500,"price":1350})");
    EXPECT_EQ(lines[1], R"("ＨＰダメージ・効力500")");
    EXPECT_EQ(lines[2],
              R"({"attack":0,"defence":30,"evasion":2,"hit":0,"name":{"length":0,"text":""},"price":4500,"weight":15})");
    EXPECT_EQ(lines[3],
              R"({"defence":0,"evasion":1000,"name":{"length":2,"text":"FS"},"price":250000,"requiredStamina":0})");
    // This opponent's numeric fields all read 0.
    const QJsonObject blank = Object(lines[4]);
    EXPECT_EQ(blank["tactics"], 0);
    EXPECT_EQ(blank["money"], 0);
    EXPECT_EQ(blank["maxHp"], 0);
    EXPECT_EQ(Object(lines[5])["error"], "a whole number is needed");
}

TEST(HeadlessPlayer, StateShowsEveryRecordFieldByName) {
    // Starts a new character, names it, presses ComMake4, then dumps the whole state.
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

// "receive FILE": one line with the number given, or the reason refused;
// the character received is then hunted like any other.
TEST(HeadlessPlayer, ReceivesACharacterFileIntoDat) {
    // The game folder holds a saved game for sample hero 0. The downloads folder holds an exported
    // rak.dat for hero 1 and a saved-game save.dat, which must be refused.
    testing::TempFolder game, downloads;
    testing::WriteAll(game / kSaveFileName,
                      EncodeSaveFile(SaveFile{kKindSavedGame, testing::SampleHero(0), Progress{6, 6, 0}}));
    const std::string sent = EncodeSaveFile(SaveFile{kKindExported, testing::SampleHero(1), Progress{3, 3, 0}});
    testing::WriteAll(downloads / "rak.dat", sent);
    testing::WriteAll(downloads / "save.dat", EncodeSaveFile(SaveFile{kKindSavedGame, testing::SampleHero(1), {}}));
    const std::string script = "receive " + downloads / "rak.dat" + "\nreceive " + downloads / "rak.dat" +
                               "\nreceive " + downloads / "save.dat" +
                               "\nreceive\nclick ComTitle2\nclick ComMain12\n"
                               "get LabRak1\nget TxtRak1\n";
    auto lines = Play(script, 1, game.str());
    ASSERT_EQ(lines.size(), 8u);
    const QString name = QString::fromStdString(TrimText(testing::SampleHero(1).name));
    EXPECT_EQ(
        Object(lines[0])["receive"].toObject(),
        (QJsonObject{
            {"code", "received"}, {"slot", 1}, {"name", name}, {"message", "『" + name + "』を 1 番に迎えました。"}}));
    EXPECT_EQ(Object(lines[1])["receive"].toObject(),
              (QJsonObject{{"code", "already-there"},
                           {"slot", 1},
                           {"name", name},
                           {"message", "『" + name + "』はもう 1 番にいます。"}}));
    EXPECT_EQ(Object(lines[2])["receive"].toObject(),
              (QJsonObject{{"code", "saved-game"},
                           {"message", "これはセーブデータです。受け取れるのは、洗礼屋で書き出した rak.dat です。"}}));
    EXPECT_EQ(Object(lines[3])["error"], "receive takes the file to receive");
    EXPECT_EQ(lines[6], ("\"" + name + "\"").toStdString());
    EXPECT_EQ(lines[7], R"("1")");
    // The received file lands in dat/1.dat byte for byte, and the source is left as it was.
    EXPECT_TRUE(testing::ReadAll(game / "dat/1.dat") == sent);
    EXPECT_TRUE(testing::ReadAll(downloads / "rak.dat") == sent);
}

// The headless player's own process under a file-size limit smaller than a
// save (`ulimit -f 19`): saving fails with the error box, the old save and
// the money are kept, and the game goes on to the end of its commands.
TEST(HeadlessPlayer, AFileSizeLimitIsAFailedSaveNotTheEnd) {
    testing::TempFolder dir;
    const std::string old = EncodeSaveFile(SaveFile{kKindSavedGame, testing::SampleHero(0), Progress{1, 1, 0}});
    testing::WriteAll(dir / kSaveFileName, old);
    // in carries commands to the child's stdin; out brings its stdout back.
    int in[2], out[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        // All four ends are closed after dup2, so the parent's close of in[1] is the only thing
        // that ends the child's input.
        for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered, to 19 KiB; the hard limit stays as getrlimit read it.
        limit.rlim_cur = 19 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The folder is copied out before exec. If execl fails, _exit(127) keeps the child from
        // running the rest of the test.
        const std::string folder = dir.str();
        ::execl(OSTREL_PLAYER, OSTREL_PLAYER, "--folder", folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    const std::string commands = "click ComTitle2\nclick ComMain03\nclick ComSave1\nget ComSave1 caption\n"
                                 "get LabSave1 caption\npages\n";
    // All commands are written, then the pipe is closed, so the player reads to end of file and
    // stops.
    ASSERT_EQ(::write(in[1], commands.data(), commands.size()), static_cast<ssize_t>(commands.size()));
    ::close(in[1]);
    std::string output;
    char buffer[4096];
    // Reads until the child's stdout closes at exit.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A process killed by a signal, such as SIGXFSZ when the limit is passed, fails here rather
    // than passing on its exit code.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    std::vector<std::string> lines;
    std::istringstream split(output);
    for (std::string line; std::getline(split, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 6u) << output;
    EXPECT_EQ(Object(lines[2])["msgbox"].toObject()["text"], QString::fromStdString(UnexpectedErrorText(75)));
    EXPECT_EQ(lines[3], R"("セーブ")");  // not "戻る": the save did not happen
    EXPECT_NE(lines[4].find("1000＄"), std::string::npos) << lines[4];  // no fee taken
    EXPECT_EQ(lines[5], R"(["PageSave"])");
    // The old save is unchanged, and no partial or extra file is left beside it.
    EXPECT_TRUE(testing::ReadAll(dir / kSaveFileName) == old);
    EXPECT_EQ(dir.Names(), std::set<std::string>{kSaveFileName});
}

}  // namespace
}  // namespace ostrel
