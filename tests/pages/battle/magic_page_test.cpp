// The magic page from the town: the list, its details, reordering, using a
// healing spell, forgetting, and renaming through the name shop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records.h"
#include "pages/battle/magic_page.h"
#include "pages/town/name_page.h"
#include "tests/support/game_fixture.h"
#include "town/status.h"
#include "world/spells.h"

namespace ostrel {
namespace {

using testing::GameFixture;
using Pages = std::vector<std::string>;

// These build the indexed control names for row i and its up button, e.g. Row(3) is
// "LabMagic1(3)".
std::string Row(int i) { return "LabMagic1(" + std::to_string(i) + ")"; }
std::string Up(int i) { return "ComMagic1(" + std::to_string(i) + ")"; }

class MagicPageTest : public GameFixture {
protected:
    // A hero in the town whose slots hold the catalogue spells `ids`.
    void Hero(std::initializer_list<Long> ids) {
        NewGame("アルス");
        CharacterRecord& h = game().hero;
        // All ten slots are cleared after NewGame, so only the spells in ids appear. Slots are
        // numbered from 1.
        for (int i = 1; i <= 10; ++i) ClearMagic(h.Magic(i));
        int slot = 1;
        // ids fill slots 1, 2, … in order; an empty list leaves every slot clear.
        for (Long id : ids) h.Magic(slot++) = GetSpell(id);
        // HP 100 of 500 leaves room for heals to show, 30 MP covers every spell used here, and
        // 20000 money covers the rename price.
        h.maxHp = 500;
        h.hp = 100;
        h.maxMp = 30;
        h.mp = 30;
        h.money = 20000;
    }
    CharacterRecord& hero() { return game().hero; }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        // Names are trimmed so they compare equal to plain strings; an empty slot gives "".
        for (int i = 1; i <= 10; ++i) out.push_back(TrimText(hero().Magic(i).name));
        return out;
    }
    // The rows on screen, as the player sees them.
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        for (int i = 1; i <= 10; ++i)
            out.push_back(C(Row(i)).visible ? C(Row(i)).caption : "");
        return out;
    }
    std::vector<int> UpButtons() {
        std::vector<int> out;
        // The scan starts at row 2, so row 1's up button is never reported.
        for (int i = 2; i <= 10; ++i)
            if (C(Up(i)).visible) out.push_back(i);
        return out;
    }
    std::vector<int> Highlighted() {
        std::vector<int> out;
        for (int i = 1; i <= 10; ++i)
            if (C(Row(i)).backColor == RGB(255, 255, 255)) out.push_back(i);
        return out;
    }
    MagicPage& page() { return app.Get<MagicPage>(); }
    // The town button ComMain10 opens the magic page.
    void Open() { app.Dispatch("ComMain10", Event::Click); }
    void Click(const std::string& control) { app.Dispatch(control, Event::Click); }
};

// Spell ids of the catalogue used below.
constexpr Long kArrow = 1;    // デルタの矢, 1 MP, damage
constexpr Long kStorm = 2;    // ガンマの嵐, 5 MP, damage
constexpr Long kWater = 25;   // シータの水, 3 MP, heals 100
constexpr Long kAngel = 26;   // イオタの天使, 10 MP, heals 1000
constexpr Long kMirror = 37;  // ローの鏡, 16 MP, a blessing

TEST_F(MagicPageTest, OpensWithTheListAndNothingSelected) {
    Hero({kArrow, kWater, kStorm});
    Open();
    EXPECT_EQ(app.form.VisiblePages(), Pages{"PageMagic"});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"デルタの矢", "シータの水", "ガンマの嵐", "", "", "", "", "", "", ""}));
    // Up buttons show only on filled rows below the first, so three spells give rows 2 and 3.
    EXPECT_EQ(UpButtons(), (std::vector<int>{2, 3}));
    EXPECT_EQ(C("ComMagic2").caption, "戻る");
    // A SelectedSlot of -1 means no slot is selected.
    EXPECT_EQ(page().SelectedSlot, -1);
    EXPECT_EQ(Highlighted(), std::vector<int>{});
    for (const char* c : {"LabMagic3", "ComMagic3", "ComMagic4", "ComMagic5"}) EXPECT_FALSE(C(c).visible) << c;
    for (const char* c : {"LabMagic3", "LabMagic4", "LabMagic5", "LabMagic6"}) EXPECT_EQ(C(c).caption, "") << c;
    EXPECT_EQ(C("LabMagic2").caption, StatusBlockText(hero()));
}

TEST_F(MagicPageTest, ARowShowsItsDetailsAndTheButtonsThatApply) {
    Hero({kArrow, kWater, kMirror});
    Open();
    // top is whether ComMagic3 shows and use is whether ComMagic4 shows. Row 1 has no top because
    // it is already first, and only the healing spell can be used here. The damage spell and the
    // blessing cannot.
    struct Case { int row; const char* name; const char* cost; const char* effect; bool top, use; } cases[] = {
        {1, "デルタの矢", "消費ＭＰ1", "ＨＰダメージ・効力80", false, false},
        {2, "シータの水", "消費ＭＰ3", "ＨＰ回復・効力100", true, true},
        {3, "ローの鏡", "消費ＭＰ16", "『魔法反射』付与", true, false},
    };
    for (const auto& c : cases) {
        Click(Row(c.row));
        EXPECT_EQ(page().SelectedSlot, c.row);
        EXPECT_TRUE(C("LabMagic3").visible);
        EXPECT_EQ(C("LabMagic3").caption, c.name);
        EXPECT_EQ(C("LabMagic4").caption, c.cost);
        EXPECT_EQ(C("LabMagic5").caption, c.effect);
        EXPECT_EQ(C("ComMagic3").visible, c.top) << c.row;
        EXPECT_EQ(C("ComMagic4").visible, c.use) << c.row;
        EXPECT_EQ(C("ComMagic4").caption, "使用");
        EXPECT_TRUE(C("ComMagic5").visible);
        EXPECT_EQ(C("ComMagic5").caption, "忘却");
    }
}

TEST_F(MagicPageTest, TheRowUnderTheMouseIsHighlighted) {
    Hero({kArrow, kWater, kStorm});
    Open();
    // Moving over a row highlights it and records HoverRow. Moving on to another row returns the
    // old row to grey.
    app.Dispatch(Row(3), Event::MouseMove);
    EXPECT_EQ(Highlighted(), std::vector<int>{3});
    EXPECT_EQ(page().HoverRow, 3);
    app.Dispatch(Row(1), Event::MouseMove);
    EXPECT_EQ(Highlighted(), std::vector<int>{1});
    EXPECT_EQ(C(Row(3)).backColor, RGB(224, 224, 224));
}

TEST_F(MagicPageTest, UpSwapsWithTheRowAbove) {
    Hero({kArrow, kWater, kStorm});
    Open();
    Click(Row(3));
    // Up on row 3 swaps slots 2 and 3, clears the selection, hides the forget button and leaves
    // both swapped rows highlighted.
    Click(Up(3));
    EXPECT_EQ(Names()[1], "ガンマの嵐");
    EXPECT_EQ(Names()[2], "シータの水");
    EXPECT_EQ(hero().Magic(2), GetSpell(kStorm));  // the whole record moved
    EXPECT_EQ(Rows()[1], "ガンマの嵐");
    EXPECT_EQ(page().SelectedSlot, -1);
    EXPECT_FALSE(C("ComMagic5").visible);
    EXPECT_EQ(Highlighted(), (std::vector<int>{2, 3}));
}

TEST_F(MagicPageTest, TopPutsTheSelectedSpellFirst) {
    Hero({kArrow, kWater, kStorm});
    Open();
    Click(Row(3));
    // Top moves slot 3 to slot 1 and shifts the rows above it down one, so [矢, 水, 嵐] becomes [嵐,
    // 矢, 水]. Unlike Up, the selection follows the spell to slot 1.
    Click("ComMagic3");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"ガンマの嵐", "デルタの矢", "シータの水", "", "", "", "", "", "", ""}));
    EXPECT_EQ(page().SelectedSlot, 1);
    EXPECT_EQ(C("LabMagic3").caption, "ガンマの嵐");
    EXPECT_FALSE(C("ComMagic3").visible);  // nothing above slot 1
    EXPECT_EQ(Highlighted(), std::vector<int>{1});

    // On slot 2 it is the same as "↑" on row 2.
    Click(Row(2));
    // From slot 2, top only swaps slots 1 and 2: [嵐, 矢, 水] becomes [矢, 嵐, 水].
    Click("ComMagic3");
    EXPECT_EQ(Names()[0], "デルタの矢");
    EXPECT_EQ(Names()[1], "ガンマの嵐");
}

TEST_F(MagicPageTest, UsingAHealAsksThenHealsRoundedUpToTheMaximum) {
    Hero({kArrow, kWater});
    Open();
    Click(Row(2));
    Click("ComMagic4");
    // The question: only "はい" and "キャンセル" remain.
    EXPECT_EQ(C("LabMagic6").caption, "魔法を\r使用しますか？");
    EXPECT_EQ(C("ComMagic4").caption, "はい");
    EXPECT_TRUE(C("ComMagic4").visible);
    EXPECT_FALSE(C("ComMagic3").visible);
    EXPECT_FALSE(C("ComMagic5").visible);
    EXPECT_EQ(UpButtons(), std::vector<int>{});
    EXPECT_EQ(C("ComMagic2").caption, "キャンセル");
    // Selection cannot change while the question is open; slot 2 stays selected.
    Click(Row(1));  // ignored while asking
    EXPECT_EQ(page().SelectedSlot, 2);

    random.Then(0.03075f);  // factor 0.8123: 81.23 heals 82
    Click("ComMagic4");
    // HP goes 100 + 82 = 182, and MP goes 30 − 3 = 27.
    EXPECT_EQ(hero().hp, 182);
    EXPECT_EQ(hero().mp, 27);
    EXPECT_EQ(C("LabMagic6").caption, "ＨＰが\r回復しました。");
    EXPECT_EQ(C("LabMagic2").caption, StatusBlockText(hero()));
    EXPECT_EQ(C("ComMagic2").caption, "戻る");
    EXPECT_EQ(C("ComMagic4").caption, "使用");
    EXPECT_TRUE(C("ComMagic3").visible);
    EXPECT_TRUE(C("ComMagic5").visible);
    // With two spells, only row 2 has an up button.
    EXPECT_EQ(UpButtons(), std::vector<int>{2});

    hero().hp = 450;
    // The first click asks the question again. The queued draw is consumed by the confirming
    // click, which caps HP at 500 and takes MP from 27 to 24.
    Click("ComMagic4");
    random.Then(0.0f);  // 80 would pass the maximum of 500
    Click("ComMagic4");
    EXPECT_EQ(hero().hp, 500);
    EXPECT_EQ(hero().mp, 24);

    Click("ComMagic2");  // back to the town with the new status
    EXPECT_EQ(app.form.VisiblePages(), Pages{"PageMain"});
    EXPECT_EQ(C("LabMain2").caption, StatusBlockText(hero()));
}

TEST_F(MagicPageTest, NotEnoughMpToUse) {
    Hero({kAngel});
    // 9 MP is one short of this spell's cost of 10. No question is asked, the captions stay put
    // and MP is untouched.
    hero().mp = 9;
    Open();
    Click(Row(1));
    Click("ComMagic4");
    EXPECT_EQ(C("LabMagic6").caption, "ＭＰ\rが足りません。");
    EXPECT_EQ(C("ComMagic4").caption, "使用");
    EXPECT_EQ(C("ComMagic2").caption, "戻る");
    EXPECT_EQ(hero().mp, 9);
}

TEST_F(MagicPageTest, CancelLeavesEverythingAsItWas) {
    Hero({kArrow, kWater, kStorm});
    Open();
    Click(Row(2));
    // The snapshot checks that cancelling either question, use or forget, through ComMagic2
    // changes nothing. It also checks that the page returns to its idle captions with slot 2 still
    // selected.
    const CharacterRecord before = hero();
    for (const char* action : {"ComMagic4", "ComMagic5"}) {
        Click(action);
        EXPECT_EQ(C(action).caption, "はい");
        Click("ComMagic2");
        EXPECT_EQ(hero(), before) << action;
        EXPECT_EQ(C("LabMagic6").caption, "") << action;
        EXPECT_EQ(C("ComMagic2").caption, "戻る");
        EXPECT_EQ(C("ComMagic4").caption, "使用");
        EXPECT_EQ(C("ComMagic5").caption, "忘却");
        EXPECT_TRUE(C("ComMagic3").visible);
        EXPECT_TRUE(C("ComMagic4").visible);
        EXPECT_EQ(UpButtons(), (std::vector<int>{2, 3}));
        EXPECT_EQ(page().SelectedSlot, 2);
        EXPECT_EQ(app.form.VisiblePages(), Pages{"PageMagic"});
    }
}

TEST_F(MagicPageTest, ForgettingClosesTheGap) {
    // The cases forget the first of three spells, the last of a full ten, and the last of three.
    struct Case { int count, slot; } cases[] = {{3, 1}, {10, 10}, {3, 3}};
    const Long ids[] = {kArrow, kWater, kStorm, kMirror, kAngel, 3, 4, 5, 11, 12};
    for (const auto& c : cases) {
        Hero({});
        for (int i = 0; i < c.count; ++i) hero().Magic(i + 1) = GetSpell(ids[i]);
        std::vector<std::string> expected;
        for (int i = 0; i < c.count; ++i)
            if (i + 1 != c.slot) expected.push_back(TrimText(GetSpell(ids[i]).name));
        // The list is padded with "" to the ten rows.
        expected.resize(10);
        Open();
        Click(Row(c.slot));
        Click("ComMagic5");
        EXPECT_EQ(C("LabMagic6").caption, "本当に\r忘却しますか？");
        Click("ComMagic5");
        EXPECT_EQ(C("LabMagic6").caption, "忘却しました。");
        EXPECT_EQ(Names(), expected) << c.count << " forget " << c.slot;
        EXPECT_EQ(Rows(), expected);
        // Slot 10 is always cleared to a default record after forgetting, even when all ten slots
        // were full.
        EXPECT_EQ(hero().Magic(10), MagicRecord{});
        EXPECT_EQ(page().SelectedSlot, -1);
        EXPECT_FALSE(C("ComMagic5").visible);
        EXPECT_EQ(C("ComMagic2").caption, "戻る");
        // This returns to the town before the next case rebuilds the hero and reopens the page.
        Click("ComMagic2");
    }
}

TEST_F(MagicPageTest, ForgettingTheLastSpellLeavesAnEmptyUsablePage) {
    Hero({kWater});
    Open();
    Click(Row(1));
    Click("ComMagic5");
    Click("ComMagic5");
    EXPECT_EQ(Rows(), std::vector<std::string>(10));
    EXPECT_EQ(UpButtons(), std::vector<int>{});
    for (const char* c : {"LabMagic3", "ComMagic3", "ComMagic4", "ComMagic5"}) EXPECT_FALSE(C(c).visible) << c;
    EXPECT_TRUE(C("ComMagic2").visible);
    EXPECT_EQ(C("ComMagic2").caption, "戻る");
    // Clicks on the empty rows select nothing.
    Click(Row(1));
    EXPECT_EQ(page().SelectedSlot, -1);
    EXPECT_FALSE(C("ComMagic5").visible);
    EXPECT_TRUE(host.boxes.empty());
    Click("ComMagic2");
    EXPECT_EQ(app.form.VisiblePages(), Pages{"PageMain"});
    // And the page opens again, empty.
    Open();
    EXPECT_EQ(Rows(), std::vector<std::string>(10));
}

TEST_F(MagicPageTest, DoubleClickRenamesTheSpellInTheNameShop) {
    Hero({kArrow, kAngel});
    Open();
    // A double-click on row 2 hands the spell to the name shop with slot 2 and price 4500.
    // Confirming charges 20000 − 4500 = 15500 and changes only the spell's name.
    app.Dispatch(Row(2), Event::DblClick);
    EXPECT_EQ(app.form.VisiblePages(), Pages{"PageName"});
    const NamePage& shop = app.Get<NamePage>();
    EXPECT_EQ(shop.renameTarget, 3);
    EXPECT_EQ(shop.renameSlot, 2);
    EXPECT_EQ(shop.renamePrice, 4500);
    EXPECT_EQ(C("TxtName").caption, "イオタの天使");
    app.Type("TxtName", "天使のうた");
    app.Dispatch("ComName2", Event::Click);
    EXPECT_EQ(hero().money, 15500);
    MagicRecord renamed = GetSpell(kAngel);
    renamed.name = SetTextField("天使のうた");
    EXPECT_EQ(hero().Magic(2), renamed);
    EXPECT_EQ(app.form.VisiblePages(), Pages{"PageMain"});
    Open();
    EXPECT_EQ(Rows()[1], "天使のうた");
}

TEST_F(MagicPageTest, AFailingHealLeavesTheQuestionCancellable) {
    Hero({kWater});
    Open();
    Click(Row(1));
    Click("ComMagic4");
    const CharacterRecord before = hero();
    // The injected fault makes the confirmation fail with a single error box and leaves the hero
    // unchanged. The question stays open, so the first ComMagic2 cancels it back to 戻る and the
    // second returns to the town.
    app.form.InjectFaultAtLookup(1);  // "はい" fails before it does anything
    Click("ComMagic4");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, UnexpectedErrorText(6));
    EXPECT_EQ(hero(), before);
    Click("ComMagic2");
    EXPECT_EQ(C("ComMagic2").caption, "戻る");
    Click("ComMagic2");
    EXPECT_EQ(app.form.VisiblePages(), Pages{"PageMain"});
}

}  // namespace
}  // namespace ostrel
