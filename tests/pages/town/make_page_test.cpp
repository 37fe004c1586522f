#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/records.h"
#include "core/text.h"
#include "pages/form/navigation.h"
#include "pages/form/portrait.h"
#include "pages/story/talk_page.h"
#include "pages/town/main_page.h"
#include "pages/town/make_page.h"
#include "pages/town/name_page.h"
#include "tests/support/game_fixture.h"
#include "tests/support/sample_hero.h"
#include "town/status.h"
#include "world/equipment.h"
#include "world/opponents.h"

namespace ostrel {
namespace {

using testing::GameFixture;
using testing::StockColour;

class SheetTest : public GameFixture {
protected:
    // A box whose text is saved: the word its refusals use, and how the
    // player opens it.
    struct SavedBox {
        const char* box;
        const char* what;
        std::function<void()> open;
    };
    std::vector<SavedBox> SavedBoxes() {
        return {
            {"TxtMake", "名前", [this] { app.Dispatch("ComMain01", Event::Click); }},
            {"TxtName", "名前",
             [this] {
                 game().hero.rightHand = WeaponCatalogue(game().hero, 2);
                 app.Dispatch("ComMain01", Event::Click);
                 app.Dispatch("LabMake5(0)", Event::DblClick);
             }},
            {"TxtTalk", "セリフ", [this] { app.Get<TalkPage>().AskTalkLine(); }},
        };
    }
    // A new hero; then each saved box, opened, is given to `typeInto`.
    void InEverySavedBox(const std::function<void(const SavedBox&)>& typeInto) {
        NewGame();
        for (const SavedBox& b : SavedBoxes()) {
            SCOPED_TRACE(b.box);
            b.open();
            EXPECT_TRUE(C(b.box).visible);
            typeInto(b);
            ShowTown(app);
        }
    }
};

TEST_F(SheetTest, StartRollsAHeroAndShowsTheSheet) {
    app.Dispatch("ComTitle1", Event::Click);
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMake"});
    EXPECT_EQ(C("ComMake1").caption, "作り直す");
    EXPECT_EQ(C("ComMake4").caption, "ＯＫ");
    EXPECT_TRUE(C("LabMake10").visible);
    EXPECT_FALSE(C("ComMake5").visible);
    EXPECT_EQ(app.Get<MakePage>().sheetMode, SheetMode::NewHero);
    const CharacterRecord& h = game().hero;
    EXPECT_EQ(C("LabMake3(0)").caption, "： " + std::to_string(h.maxHp));
    EXPECT_EQ(C("LabMake3(5)").caption, "： " + std::to_string(h.resist));
    EXPECT_EQ(C("LabMake4").caption, "所持金\r" + std::to_string(h.money) + "＄");
    EXPECT_FALSE(C("TxtMake").caption.empty());  // a suggested name
    // The stock portrait drawn for the roll is in the picture box.
    EXPECT_EQ(C("PicMake").picture.At(50, 50), StockColour(app.Get<MakePage>().portraitIndex));
}

// The suggested name of a roll comes from lists C and B when the portrait
// drawn is odd, from lists A and B when it is even.
TEST_F(SheetTest, TheSuggestedNameFollowsThePortraitsParity) {
    // Draws of a roll that ends at its first weapon (see the hero roll's own
    // test): money, HP, MP, strength, stamina, speed, resistance, the weapon,
    // the armour, the spell key and its one chance in ten.
    const float roll[] = {0, 0, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0, 0.9f, 0.3f, 0.5f, 0.5f, 0, 0.5f, 0.5f, 0.5f};
    // The draw that lands on `k` of `n`.
    auto landing = [](int k, int n) { return (static_cast<float>(k) + 0.5f) / static_cast<float>(n); };
    struct Case {
        int portrait;
        int nameDraw;  // 0..299: list A at 0, list C at 100, list B at 200
        const char* name;
    } cases[] = {
        {0, 0, "モンタナ"},       {4, 49, "コヨール"},     // even: list A
        {1, 120, "ハートハート"}, {5, 149, "アフリア"},    // odd: list C
        {2, 210, "ソフォーゼ"},   {3, 249, "クローネン"},  // either: list B
    };
    app.Dispatch("ComTitle1", Event::Click);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (float r : roll) random.Then(r);
        random.Then(landing(c.portrait, 6)).Then(landing(c.nameDraw, 300));
        app.Dispatch("ComMake1", Event::Click);
        EXPECT_EQ(Random().QueuedCount(), 0u);
        Random().ClearQueue();
        EXPECT_EQ(app.Get<MakePage>().portraitIndex, c.portrait);
        EXPECT_EQ(C("PicMake").picture.At(50, 50), StockColour(c.portrait));
        EXPECT_EQ(C("TxtMake").caption, c.name);
    }
}

TEST_F(SheetTest, SheetLabelsFollowTheRecord) {
    CharacterRecord c;
    c.maxHp = 40;
    c.money = 150;
    c.rightHand = {SetTextField("木刀"), 10, 0, 0, 0, 10, 30};
    c.armour = {SetTextField("ジャージ"), 5, 1, 8, 10};
    c.Magic(1).name = SetTextField("デルタの矢");
    game().combatants[0].attack = 21;
    game().combatants[0].hitRate = 8;
    game().combatants[0].defence = 12;
    game().combatants[0].evasion = 9;
    app.Get<MakePage>().ShowCharacterSheet(c);
    EXPECT_EQ(C("LabMake5(0)").caption, "木刀：");
    EXPECT_EQ(C("LabMake7(0)").caption, "重さ10");
    EXPECT_EQ(C("LabMake8(0)").caption, "攻+10 ");
    EXPECT_EQ(C("LabMake5(1)").caption, "：");
    EXPECT_EQ(C("LabMake7(1)").caption, "");
    EXPECT_EQ(C("LabMake8(1)").caption, "");
    EXPECT_EQ(C("LabMake5(2)").caption, "ジャージ：");
    EXPECT_EQ(C("LabMake7(2)").caption, "必要体力8");
    EXPECT_EQ(C("LabMake8(2)").caption, "防+5 回+1 ");
    EXPECT_EQ(C("LabMake6").caption, "攻撃：21\r命中：8\r防御：12\r回避：9\r");
    EXPECT_EQ(C("LabMake9").caption, "魔法：デルタの矢");
    c.Magic(2).name = SetTextField("ガンマの嵐");
    app.Get<MakePage>().ShowCharacterSheet(c);
    EXPECT_EQ(C("LabMake9").caption, "魔法：デルタの矢、他");
    c.Magic(1).name = SetTextField("");
    app.Get<MakePage>().ShowCharacterSheet(c);
    EXPECT_EQ(C("LabMake9").caption, "");
}

TEST_F(SheetTest, NameLengthAndEmptyName) {
    app.Dispatch("ComTitle1", Event::Click);
    const std::string twenty = "アイウエオカキクケコサシスセソタチツテト";
    app.Type("TxtMake", twenty);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(C("TxtMake").caption, twenty);
    app.Type("TxtMake", twenty + "ナ");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].title, "オストレル");
    EXPECT_EQ(host.boxes[0].text, "20文字までです。");
    EXPECT_EQ(C("TxtMake").caption, twenty);
    EXPECT_EQ(C("TxtMake").selStart, 20);

    app.Type("TxtMake", "");
    app.Dispatch("ComMake4", Event::Click);
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[1].text, "名前を入力して下さい。");
    EXPECT_EQ(app.form.focusRequest, "TxtMake");
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMake"});
}

TEST_F(SheetTest, CharactersTheSaveCannotHoldAreRefusedAsTyped) {
    app.Dispatch("ComTitle1", Event::Click);
    app.Type("TxtMake", "Zoé😀ア");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].title, "オストレル");
    EXPECT_EQ(host.boxes[0].text, "「é」は名前に使えない文字です。");
    EXPECT_EQ(C("TxtMake").caption, "Zoア");
    // Full-width and half-width Japanese, digits and kanji are all fine.
    app.Type("TxtMake", "ｱﾙｽ１２髙");
    EXPECT_EQ(host.boxes.size(), 1u);
}

// A line break typed into a name would add a line to every card that shows
// it; no control character is kept, in any box whose text is saved.
TEST_F(SheetTest, ControlCharactersAreRefusedInEveryBoxThatIsSaved) {
    struct Case {
        std::string typed;
        std::string kept;
        std::string shown;  // how the message names the character
    } cases[] = {
        {"アル\rス", "アルス", "改行"},
        {"\nアルス", "アルス", "改行"},
        {"アル\r\nス", "アルス", "改行"},
        {"ア\tルス", "アルス", "タブ"},
        {"アルス\x1b[2J", "アルス[2J", "制御文字"},
        {std::string("ア\0ル", 7) + "ス", "アルス", "制御文字"},
        {"アルス\x7f", "アルス", "制御文字"},
        {"\x01é", "", "制御文字"},  // the first refused character is named
    };
    InEverySavedBox([&](const SavedBox& b) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.kept);
            host.boxes.clear();
            app.Type(b.box, c.typed);
            ASSERT_EQ(host.boxes.size(), 1u);
            EXPECT_EQ(host.boxes[0].text, "「" + c.shown + "」は" + b.what + "に使えない文字です。");
            EXPECT_EQ(C(b.box).caption, c.kept);
            EXPECT_EQ(C(b.box).selStart, static_cast<int>(CharCount(c.kept)));
        }
    });
}

// Input methods type some characters of the JIS table in forms that the
// code page's Windows table takes only one way (the wave dash as 〜). Each
// is kept in the code page's own form, where it was typed, and the text
// reads back from a file as it is shown; what the code page cannot hold at
// all is still refused.
TEST_F(SheetTest, JisFormsThatInputMethodsTypeAreKeptInTheCodePagesOwnForm) {
    struct Case {
        std::string typed;
        int caret;  // where the player's caret is after typing
        std::string kept;
        bool refused;
    } cases[] = {
        {"ア〜ル", 2, "ア～ル", false},
        {"−5", 1, "－5", false},
        {"¢£¬", 3, "￠￡￢", false},
        {"a‖b", 2, "a∥b", false},
        {"A—B", 2, "A―B", false},
        {"〜〜", 1, "～～", false},
        {"～ー－", 3, "～ー－", false},  // already the code page's own
        {"〜¥", 2, "～", true},         // the yen of JIS X 0201 has no place in it
    };
    InEverySavedBox([&](const SavedBox& b) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            host.boxes.clear();
            app.Type(b.box, c.typed, c.caret);
            EXPECT_EQ(C(b.box).caption, c.kept);
            EXPECT_EQ(host.boxes.size(), c.refused ? 1u : 0u);
            if (!c.refused) EXPECT_EQ(C(b.box).selStart, c.caret);
            EXPECT_EQ(DecodeShiftJis(EncodeShiftJis(C(b.box).caption)), c.kept);
        }
    });
    // Applied on the sheet, the name is the hero's in that form.
    app.Dispatch("ComMain01", Event::Click);
    app.Type("TxtMake", "ユウ〜シャ");
    app.Dispatch("ComMake1", Event::Click);
    EXPECT_EQ(TrimText(game().hero.name), "ユウ～シャ");
}

TEST_F(SheetTest, OkMakesTheHeroAndEntersTheTown) {
    NewGame("アルス");
    const CharacterRecord& h = game().hero;
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"});
    EXPECT_EQ(TrimText(h.name), "アルス");
    EXPECT_EQ(h.hp, h.maxHp);
    EXPECT_EQ(h.mp, h.maxMp);
    EXPECT_EQ(game().heroProgress, (Progress{1, 1, 0}));
    EXPECT_EQ(h.portrait[10][90], StockColour(app.Get<MakePage>().portraitIndex));
    EXPECT_EQ(C("ImgS(0)").picture, C("PicMake").picture);
    EXPECT_EQ(C("LabMain1").caption, "Stage1  恋人が死んだ。君は街を去る。");
    EXPECT_EQ(C("LabMain2").caption, StatusBlockText(h));
}

TEST_F(SheetTest, ANewGameAfterABossWinFacesTheFirstBoss) {
    NewGame("アルス");
    game().heroProgress = {3, 2, 2};
    app.Menu("初めから");
    NewGame("ベルナ");
    EXPECT_EQ(game().heroProgress, (Progress{1, 1, 0}));
    EXPECT_TRUE(C("ComMain07").visible);
    EXPECT_FALSE(C("ComMain08").visible);
}

TEST_F(SheetTest, TheStatusViewShowsTheHerosOwnFightingValues) {
    NewGame("アルス");
    // Left over from a fight and from the portrait file of an earlier visit.
    game().combatants[0] = MakeOpponent(game(), 301);
    app.Get<MakePage>().filePortraitShown = true;
    app.Dispatch("ComMain01", Event::Click);
    EXPECT_EQ(game().combatants[0], MakeOpponent(game(), 0));
    EXPECT_EQ(C("LabMake6").caption.rfind("攻撃：" + std::to_string(game().combatants[0].attack) + "\r", 0), 0u);
    EXPECT_FALSE(app.Get<MakePage>().filePortraitShown);
    // So "オリジナル" now loads the file instead of going back to a stock
    // portrait.
    app.Dispatch("ComMake2", Event::Click);
    EXPECT_EQ(host.loads.back(), "original.bmp");
}

TEST_F(SheetTest, NextPortraitWrapsAfterSix) {
    app.Dispatch("ComTitle1", Event::Click);
    app.Get<MakePage>().portraitIndex = 0;
    for (int i = 1; i <= 6; ++i) {
        app.Dispatch("ComMake3", Event::Click);
        EXPECT_EQ(app.Get<MakePage>().portraitIndex, i % 6);
        EXPECT_EQ(C("PicMake").picture.At(0, 0), StockColour(i % 6));
    }
}

TEST_F(SheetTest, OriginalPictureTogglesAndIsOptional) {
    app.Dispatch("ComTitle1", Event::Click);
    int stock = app.Get<MakePage>().portraitIndex;
    // Without the file the button does nothing at all.
    app.Dispatch("ComMake2", Event::Click);
    EXPECT_FALSE(app.Get<MakePage>().filePortraitShown);
    EXPECT_EQ(C("PicMake").picture.At(0, 0), StockColour(stock));
    ASSERT_EQ(host.loads.back(), "original.bmp");
    EXPECT_EQ(host.sizes["original.bmp"], (PictureSize{100, 100, PictureFit::Fill}));  // scaled to fill the box

    host.pictures["original.bmp"] = Picture::Blank(100, 100, RGB(1, 2, 3));
    app.Dispatch("ComMake2", Event::Click);
    EXPECT_TRUE(app.Get<MakePage>().filePortraitShown);
    EXPECT_EQ(C("PicMake").picture.At(0, 0), RGB(1, 2, 3));
    app.Dispatch("ComMake2", Event::Click);
    EXPECT_FALSE(app.Get<MakePage>().filePortraitShown);
    EXPECT_EQ(C("PicMake").picture.At(0, 0), StockColour(stock));
}

// In the status view a new portrait offers the change; a picture file that
// cannot be loaded is no new portrait.
TEST_F(SheetTest, OriginalPictureOffersAChangeOnlyWhenItLoads) {
    NewGame("アルス");
    app.Dispatch("ComMain01", Event::Click);
    app.Dispatch("ComMake2", Event::Click);
    ASSERT_EQ(host.loads.back(), "original.bmp");
    EXPECT_FALSE(app.Get<MakePage>().filePortraitShown);
    EXPECT_FALSE(C("ComMake1").visible);
    EXPECT_EQ(C("ComMake4").caption, "戻る");

    host.pictures["original.bmp"] = Picture::Blank(100, 100, RGB(1, 2, 3));
    app.Dispatch("ComMake2", Event::Click);
    EXPECT_TRUE(app.Get<MakePage>().filePortraitShown);
    EXPECT_TRUE(C("ComMake1").visible);
    EXPECT_EQ(C("ComMake4").caption, "キャンセル");
}

TEST_F(SheetTest, RollAgainReplacesEverything) {
    app.Dispatch("ComTitle1", Event::Click);
    CharacterRecord first = game().hero;
    bool changed = false;
    for (int i = 0; i < 5 && !changed; ++i) {
        app.Dispatch("ComMake1", Event::Click);
        changed = !(game().hero == first);
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(C("ComMake1").caption, "作り直す");
}

TEST_F(SheetTest, StatusViewCancelAndChange) {
    NewGame("アルス");
    const std::string status = C("LabMain2").caption;
    app.Dispatch("ComMain01", Event::Click);
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMake"});
    EXPECT_EQ(app.Get<MakePage>().sheetMode, SheetMode::StatusView);
    EXPECT_EQ(C("TxtMake").caption, "アルス");
    EXPECT_FALSE(C("ComMake1").visible);
    EXPECT_EQ(C("ComMake1").caption, "変更する");
    EXPECT_EQ(C("ComMake4").caption, "戻る");
    EXPECT_FALSE(C("LabMake10").visible);

    // An edit offers the change; cancelling drops it.
    app.Type("TxtMake", "ベルナ");
    EXPECT_TRUE(C("ComMake1").visible);
    EXPECT_EQ(C("ComMake4").caption, "キャンセル");
    app.Dispatch("ComMake4", Event::Click);
    EXPECT_EQ(TrimText(game().hero.name), "アルス");
    EXPECT_EQ(C("LabMain2").caption, status);
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"});

    // "戻る" without an edit also leaves everything as it was.
    app.Dispatch("ComMain01", Event::Click);
    EXPECT_EQ(C("ComMake4").caption, "戻る");
    app.Dispatch("ComMake4", Event::Click);
    EXPECT_EQ(C("LabMain2").caption, status);

    // A new portrait and name, applied.
    app.Dispatch("ComMain01", Event::Click);
    app.Dispatch("ComMake3", Event::Click);
    EXPECT_TRUE(C("ComMake1").visible);
    app.Type("TxtMake", "ベルナ");
    app.Dispatch("ComMake1", Event::Click);
    EXPECT_EQ(TrimText(game().hero.name), "ベルナ");
    EXPECT_EQ(C("LabMain2").caption.substr(0, 9), "ベルナ");
    EXPECT_EQ(game().hero.portrait[0][0], StockColour(app.Get<MakePage>().portraitIndex));
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"});
}

TEST_F(SheetTest, ItemLineDoubleClickBeepsWhileAChangeIsPending) {
    NewGame("アルス");
    game().hero.rightHand.name = SetTextField("木刀");
    app.Dispatch("ComMain01", Event::Click);
    app.Dispatch("LabMake5(0)", Event::DblClick);
    EXPECT_EQ(host.beeps, 0);
    app.Type("TxtMake", "ベルナ");
    app.Dispatch("LabMake5(0)", Event::DblClick);
    EXPECT_EQ(host.beeps, 1);
}

// Only the hero's own status view renames items: the sheet of a new hero
// and the sheet of a Rasetsu ignore a double-click on an item line.
TEST_F(SheetTest, ItemLinesAreRenamedOnlyFromTheStatusView) {
    struct Case {
        const char* what;
        std::function<void()> open;
    } cases[] = {
        {"a new hero",
         [this] {
             app.Menu("初めから");
             app.Dispatch("ComTitle1", Event::Click);
             game().hero = testing::SampleHero();
             app.Get<MakePage>().ShowCharacterSheet(game().hero);
         }},
        {"a Rasetsu",
         [this] {
             game().rasetsu = testing::SampleHero(1);
             app.ShowOnly("PageRak");  // its sheet opens from the hunt's page
             app.Get<MakePage>().OpenRasetsuView(Picture::Blank(100, 100, kWhite));
         }},
    };
    NewGame("アルス");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        const CharacterRecord hero = game().hero;
        for (int line = 0; line < 3; ++line) {
            const std::string label = "LabMake5(" + std::to_string(line) + ")";
            ASSERT_NE(C(label).caption, "：");
            app.Dispatch(label, Event::DblClick);
            EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMake"}) << line;
        }
        EXPECT_EQ(host.beeps, 0);
        EXPECT_EQ(game().hero, hero);
        ShowTown(app);
    }
}

TEST_F(SheetTest, PortraitCaptureAndDrawRoundTrip) {
    CharacterRecord c;
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y) c.portrait[x][y] = RGB(x, y, (x * y) & 0xFF);
    C("PicMake").picture = PortraitPicture(c);
    EXPECT_EQ(C("PicMake").picture.At(99, 0), RGB(99, 0, 0));
    CharacterRecord back;
    app.Get<MakePage>().CapturePortrait(back);
    EXPECT_EQ(back.portrait, c.portrait);
}

TEST_F(SheetTest, RasetsuViewIsReadOnlyWithOneBackButton) {
    app.Get<MakePage>().ステータス画面羅刹仕様();
    EXPECT_TRUE(C("TxtMake").locked);
    for (const char* b : {"ComMake1", "ComMake2", "ComMake3", "ComMake4", "LabMake10"}) EXPECT_FALSE(C(b).visible) << b;
    EXPECT_TRUE(C("ComMake5").visible);
    app.Hide("PageTitle");
    app.Show("PageMake");
    app.Dispatch("ComMake5", Event::Click);
    EXPECT_FALSE(C("TxtMake").locked);
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageRak"});
}

struct MoneyCase { Long before, after; };
class TestModeMoney : public GameFixture, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(TestModeMoney, HalfAgainRoundedToEvenAndCapped) {
    NewGame();
    game().hero.money = GetParam().before;
    app.Dispatch("ComTest1", Event::Click);
    EXPECT_EQ(game().hero.money, GetParam().after);
    EXPECT_EQ(C("LabMain2").caption, StatusBlockText(game().hero));
}
INSTANTIATE_TEST_SUITE_P(Cases, TestModeMoney,
                         ::testing::Values(MoneyCase{0, 0}, MoneyCase{1, 2}, MoneyCase{3, 4},
                                           MoneyCase{700000000, 999999999}, MoneyCase{2000000000, 999999999}));

TEST(StatusBlock, FourLines) {
    CharacterRecord h;
    h.name = SetTextField("ア");
    h.hp = 30;
    h.maxHp = 40;
    h.money = 150;
    EXPECT_EQ(StatusBlockText(h), "ア\rＨＰ： 30／40\rＭＰ： 0／0\r150＄");
}

}  // namespace
}  // namespace ostrel
