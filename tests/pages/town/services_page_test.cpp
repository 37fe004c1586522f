// The inn, the training hall and the name shop, driven from the town.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/records.h"
#include "pages/form/navigation.h"
#include "pages/town/main_page.h"
#include "pages/town/name_page.h"
#include "tests/support/game_fixture.h"
#include "town/prices.h"
#include "town/status.h"

namespace ostrel {
namespace {

using testing::GameFixture;

using Pages = std::vector<std::string>;

// Fixed hero values that the tests below depend on: HP 12 of 40 and MP 1 of 5, so a night at the
// inn visibly restores both. The training costs read 40, 275, 60, 55, 45 and 175, and the item
// rename prices are 30, 50 and 10.
class ServicesTest : public GameFixture {
protected:
    // A known hero in the town of the first cell.
    void SetUp() override {
        // The base fixture's set-up runs first, so the app and the game exist before NewGame
        // starts the hero named アルス.
        GameFixture::SetUp();
        NewGame("アルス");
        CharacterRecord& h = game().hero;
        h.maxHp = 40;
        h.hp = 12;
        h.maxMp = 5;
        h.mp = 1;
        h.strength = 12;
        h.stamina = 11;
        h.speed = 9;
        h.resist = 1;
        h.money = 1000;
        // The last field of each item is the price the name shop asks to rename it: 30 for 木刀, 50
        // for 盾 and 10 for ジャージ, as SheetLinesOpenTheNameShopAtTheirOwnPrice reads them back.
        h.rightHand = {SetTextField("木刀"), 10, 0, 0, 0, 10, 30};
        h.leftHand = {SetTextField("盾"), 0, 0, 4, 0, 6, 50};
        h.armour = {SetTextField("ジャージ"), 5, 1, 8, 10};
    }
    CharacterRecord& hero() { return game().hero; }
    Pages Visible() { return app.form.VisiblePages(); }
};

// --- the inn ---

TEST_F(ServicesTest, InnOffersANightAtTheCellsPrice) {
    // Two cells with different progress. The quoted price comes from InnPrice, so the caption is
    // checked against it rather than against a fixed number.
    for (Progress p : {Progress{1, 1, 0}, Progress{6, 6, 0}}) {
        game().heroProgress = p;
        app.Dispatch("ComMain02", Event::Click);
        EXPECT_EQ(Visible(), Pages{"PageINN"});
        // The grey background marks the evening offer; after a night it turns white, and each new
        // visit starts grey again.
        EXPECT_EQ(C("PageINN").backColor, RGB(224, 224, 224));
        EXPECT_EQ(C("LabINN1").caption, "ここは休息を売る店です。\r疲れは消え、傷は癒え、心は健やかになるでしょう。\r一泊" +
                                            std::to_string(InnPrice(p)) + "＄です。お泊りになりますか？");
        EXPECT_EQ(C("LabINN2").caption, StatusBlockText(hero()));
        EXPECT_EQ(C("ComINN1").caption, "泊まる");
        EXPECT_TRUE(C("ComINN2").visible);
        // Declining leads straight back to the town, with nothing paid.
        app.Dispatch("ComINN2", Event::Click);
        EXPECT_EQ(Visible(), Pages{"PageMain"});
    }
}

TEST_F(ServicesTest, InnWithExactMoneyLeavesNothingAndChecksOut) {
    // 100 is exactly the price of a night in the first cell: 100 leaves 0, and 99 in the next test
    // is refused.
    hero().money = 100;
    app.Dispatch("ComMain02", Event::Click);
    app.Dispatch("ComINN1", Event::Click);
    EXPECT_EQ(hero().money, 0);
    EXPECT_EQ(hero().hp, 40);
    EXPECT_EQ(hero().mp, 5);
    // A night fills HP to 40 and MP to 5, not just a share of them, and switches the page to its
    // morning state, which has one button and no way to decline.
    EXPECT_EQ(C("PageINN").backColor, RGB(255, 255, 255));
    EXPECT_EQ(C("LabINN1").caption, "おはようございます。");
    EXPECT_EQ(C("LabINN2").caption, StatusBlockText(hero()));
    EXPECT_EQ(C("ComINN1").caption, "チェックアウト");
    EXPECT_FALSE(C("ComINN2").visible);

    app.Dispatch("ComINN1", Event::Click);  // check out: nothing more is paid
    EXPECT_EQ(hero().money, 0);
    EXPECT_EQ(Visible(), Pages{"PageMain"});
    EXPECT_EQ(C("LabMain2").caption, StatusBlockText(hero()));

    // The next visit starts in the evening again.
    app.Dispatch("ComMain02", Event::Click);
    EXPECT_EQ(C("PageINN").backColor, RGB(224, 224, 224));
    EXPECT_EQ(C("ComINN1").caption, "泊まる");
    EXPECT_TRUE(C("ComINN2").visible);
}

TEST_F(ServicesTest, InnTurnsAwayTheHeroWithoutMoney) {
    // One dollar short of the night's price. The record must come out unchanged and the evening
    // page must stay as it was.
    hero().money = 99;
    app.Dispatch("ComMain02", Event::Click);
    const CharacterRecord before = hero();
    app.Dispatch("ComINN1", Event::Click);
    EXPECT_EQ(C("LabINN1").caption, "お金の無い人に休息はありませんよ。");
    EXPECT_EQ(hero(), before);
    EXPECT_EQ(C("ComINN1").caption, "泊まる");
    EXPECT_TRUE(C("ComINN2").visible);
    EXPECT_EQ(C("PageINN").backColor, RGB(224, 224, 224));
    app.Dispatch("ComINN2", Event::Click);
    EXPECT_EQ(Visible(), Pages{"PageMain"});
}

// --- the training hall ---

TEST_F(ServicesTest, TrainingHallShowsEveryStatisticAndItsCost) {
    app.Dispatch("ComMain04", Event::Click);
    EXPECT_EQ(Visible(), Pages{"PageStrong"});
    // The HP cost equals max HP (40) and strength costs five times its value (12 becomes 60). The
    // other statistics have their own costs, listed as displayed.
    const char* values[] = {"：40", "：5", "：12", "：11", "：9", "：1"};
    const char* costs[] = {"40＄", "275＄", "60＄", "55＄", "45＄", "175＄"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(C("LabStrong1(" + std::to_string(i) + ")").caption, StatName(i));
        EXPECT_EQ(C("LabStrong2(" + std::to_string(i) + ")").caption, values[i]) << i;
        EXPECT_EQ(C("LabStrong3(" + std::to_string(i) + ")").caption, costs[i]) << i;
        EXPECT_EQ(C("ComStrong1(" + std::to_string(i) + ")").caption, "強化");
    }
    EXPECT_EQ(C("LabStrong5").caption, "天空に金を投げつけろ！\rその額がお前をどんどん強くするだろう");
    EXPECT_EQ(C("LabStrong4").caption, StatusBlockText(hero()));
}

TEST_F(ServicesTest, TrainingHpRaisesTheMaximumOnly) {
    hero().money = 40;  // exactly the cost
    app.Dispatch("ComMain04", Event::Click);
    random.Then(0.0f).Then(0.5f);  // 10^0 + 1 = 2, no further step
    // Training HP costs 40, the max HP before the gain, and leaves the money at exactly 0.
    app.Dispatch("ComStrong1(0)", Event::Click);
    EXPECT_EQ(hero().maxHp, 42);
    // Only the maximum rises; current HP stays at 12, unlike at the inn.
    EXPECT_EQ(hero().hp, 12);
    EXPECT_EQ(hero().money, 0);
    EXPECT_EQ(C("LabStrong2(0)").caption, "：42");
    // The cost is recomputed from the new maximum, so 42 becomes the next price.
    EXPECT_EQ(C("LabStrong3(0)").caption, "42＄");
    EXPECT_EQ(C("LabStrong5").caption, "お前のＨＰは2増した");
    EXPECT_EQ(C("LabStrong4").caption, StatusBlockText(hero()));

    hero().money = 275;
    // A single high draw yields a gain of 1 with no second step. The MP cost then moves from 275
    // to 300.
    random.Then(0.9f);
    app.Dispatch("ComStrong1(1)", Event::Click);
    EXPECT_EQ(hero().maxMp, 6);
    EXPECT_EQ(hero().mp, 1);
    EXPECT_EQ(C("LabStrong5").caption, "お前のＭＰは1増した");
    EXPECT_EQ(C("LabStrong3(1)").caption, "300＄");
}

TEST_F(ServicesTest, TrainingAtTheLimitKeepsTheMoney) {
    // One point below the 999999 cap, with enough money for any cost shown here.
    hero().strength = 999998;
    hero().money = 10000000;
    app.Dispatch("ComMain04", Event::Click);
    random.Then(0.0f).Then(0.9f);  // a gain of 2, cut to 1
    app.Dispatch("ComStrong1(2)", Event::Click);
    EXPECT_EQ(hero().strength, 999999);
    // The charge is 5 × 999998, the cost at the value before training, even though only 1 of the 2
    // points was gained.
    EXPECT_EQ(hero().money, 10000000 - 999998 * 5);
    EXPECT_EQ(C("LabStrong5").caption, "お前の力は1増した");
    EXPECT_EQ(C("LabStrong2(2)").caption, "：999999");

    const Long money = hero().money;
    random.Then(0.9f);
    app.Dispatch("ComStrong1(2)", Event::Click);
    EXPECT_EQ(hero().strength, 999999);
    // At the cap the refusal charges nothing, yet the cost label still shows 5 × 999999.
    EXPECT_EQ(hero().money, money);
    EXPECT_EQ(C("LabStrong5").caption, "強化できない。\rこれが強さの極限だ。");
    EXPECT_EQ(C("LabStrong2(2)").caption, "：999999");
    EXPECT_EQ(C("LabStrong3(2)").caption, "4999995＄");
}

TEST_F(ServicesTest, TrainingWithoutMoneyChangesNothing) {
    // One dollar below the strength cost of 60 (5 × 12).
    hero().money = 59;
    app.Dispatch("ComMain04", Event::Click);
    const CharacterRecord before = hero();
    app.Dispatch("ComStrong1(2)", Event::Click);
    EXPECT_EQ(C("LabStrong5").caption, "強化できない。\rお前には＄が欠けている");
    EXPECT_EQ(hero(), before);
    EXPECT_EQ(C("LabStrong2(2)").caption, "：12");
    app.Dispatch("ComStrong2", Event::Click);
    EXPECT_EQ(Visible(), Pages{"PageMain"});
    EXPECT_EQ(C("LabMain2").caption, StatusBlockText(hero()));
}

TEST_F(ServicesTest, AStatisticFarPastTheLimitCostsTheMostALongHolds) {
    hero().resist = 100000000;  // 25 times it leaves the Long range
    hero().money = 999999999;
    app.Dispatch("ComMain04", Event::Click);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(Visible(), Pages{"PageStrong"});
    // Here the cost is shown clamped to the top Long value instead of overflowing or raising the
    // error box. Because 999999999 is below it, the outcome is an ordinary shortage of money.
    EXPECT_EQ(C("LabStrong3(5)").caption, "2147483647＄");
    const CharacterRecord before = hero();
    app.Dispatch("ComStrong1(5)", Event::Click);
    EXPECT_EQ(C("LabStrong5").caption, "強化できない。\rお前には＄が欠けている");
    EXPECT_EQ(hero(), before);
    EXPECT_TRUE(host.boxes.empty());
    app.Dispatch("ComStrong2", Event::Click);
    EXPECT_EQ(Visible(), Pages{"PageMain"});
}

// A cost or price below the range, or one that would lift the money past
// its top, is the overflow error: the box, nothing changed, and the page
// with its way out.
TEST_F(ServicesTest, APaymentOutOfTheRangeShowsTheErrorAndChangesNothing) {
    // Each case opens its page itself, names the button that pays, the page that must stay
    // visible, and the button that leads back to the town.
    struct Case {
        const char* what;
        std::function<void()> setUpAndOpen;
        const char* pay;
        const char* page;
        const char* way;
    } cases[] = {
        {"HP training of a negative maximum HP",
         [this] {
             // The HP cost follows max HP, so a max HP of −2000000000 gives a cost below the
             // range.
             hero().maxHp = -2000000000;
             hero().money = 200000000;
             app.Dispatch("ComMain04", Event::Click);
         },
         "ComStrong1(0)", "PageStrong", "ComStrong2"},
        {"renaming a spell priced at the lowest Long",
         [this] {
             // The fifth field is read as the spell's rename price. The lowest Long is below any
             // valid cost.
             hero().Magic(1) = {SetTextField("デルタの矢"), 1, 1, 80, std::numeric_limits<Long>::min()};
             app.Dispatch("ComMain10", Event::Click);
             app.Dispatch("LabMagic1(1)", Event::DblClick);
             app.Type("TxtName", "ガンマ");
         },
         "ComName2", "PageName", "ComName1"},
    };
    const CharacterRecord known = hero();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restoring the same hero and showing the town first means neither case sees what the
        // other left behind.
        hero() = known;
        ShowTown(app);
        c.setUpAndOpen();
        ASSERT_EQ(Visible(), Pages{c.page});
        // Boxes raised while opening are cleared, so only the box from the payment is counted.
        host.boxes.clear();
        const CharacterRecord before = hero();
        app.Dispatch(c.pay, Event::Click);
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, UnexpectedErrorText(kErrOverflow));
        EXPECT_EQ(hero(), before);
        EXPECT_EQ(Visible(), Pages{c.page});
        // The page's own way out must still work after the error.
        app.Dispatch(c.way, Event::Click);
        EXPECT_EQ(Visible(), Pages{"PageMain"});
    }
}

// --- the name shop ---

TEST_F(ServicesTest, SheetLinesOpenTheNameShopAtTheirOwnPrice) {
    struct Case { int line; const char* name; Long price; } cases[] = {
        {0, "木刀", 30},
        {1, "盾", 50},
        {2, "ジャージ", 10},
    };
    // Each line is opened and then left with ComName1. The check on money below shows that merely
    // opening and leaving costs nothing.
    for (const auto& c : cases) {
        app.Dispatch("ComMain01", Event::Click);
        app.Dispatch("LabMake5(" + std::to_string(c.line) + ")", Event::DblClick);
        EXPECT_EQ(Visible(), Pages{"PageName"}) << c.line;
        const NamePage& shop = app.Get<NamePage>();
        // The target is the sheet line that was double-clicked: 0 for the right hand, 1 for the
        // left hand and 2 for the armour.
        EXPECT_EQ(shop.renameTarget, c.line);
        EXPECT_EQ(shop.renameSlot, 0);
        EXPECT_EQ(shop.renamePrice, c.price);
        EXPECT_EQ(C("TxtName").caption, c.name);
        // The pay button stays hidden until something is typed into the box.
        EXPECT_FALSE(C("ComName2").visible);
        EXPECT_EQ(C("LabName2").caption, "「名前なんか変えてもちっとも強くならない。\rそれでも変えたきゃ変えればいい。" +
                                             std::to_string(c.price) + "＄だ」");
        EXPECT_EQ(C("LabName3").caption, StatusBlockText(hero()));
        app.Dispatch("ComName1", Event::Click);
        EXPECT_EQ(Visible(), Pages{"PageMain"});
    }
    EXPECT_EQ(hero().money, 1000);
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(ServicesTest, AnEmptySheetLineOpensNothing) {
    ClearWeapon(hero().leftHand);
    app.Dispatch("ComMain01", Event::Click);
    app.Dispatch("LabMake5(1)", Event::DblClick);
    EXPECT_EQ(Visible(), Pages{"PageMake"});
    EXPECT_EQ(host.beeps, 0);
}

TEST_F(ServicesTest, RenamingAWeaponChargesEvenForTheSameName) {
    app.Dispatch("ComMain01", Event::Click);
    app.Dispatch("LabMake5(0)", Event::DblClick);
    app.Type("TxtName", "木刀");
    // Typing shows the pay button even when the text matches the current name.
    EXPECT_TRUE(C("ComName2").visible);
    app.Dispatch("ComName2", Event::Click);
    // 1000 − 30 for the 木刀 line.
    EXPECT_EQ(hero().money, 970);
    EXPECT_EQ(TrimText(hero().rightHand.name), "木刀");
    EXPECT_EQ(Visible(), Pages{"PageMain"});
    EXPECT_EQ(C("LabMain2").caption, StatusBlockText(hero()));

    app.Dispatch("ComMain01", Event::Click);
    app.Dispatch("LabMake5(2)", Event::DblClick);
    app.Type("TxtName", "月光の衣");
    app.Dispatch("ComName2", Event::Click);
    // 970 − 10 for the ジャージ line. The right hand's new name from the first rename stays in place.
    EXPECT_EQ(hero().money, 960);
    EXPECT_EQ(TrimText(hero().armour.name), "月光の衣");
    EXPECT_EQ(hero().armour.defence, 5);  // only the name changes
    EXPECT_EQ(TrimText(hero().rightHand.name), "木刀");
}

TEST_F(ServicesTest, NameShopRefusals) {
    struct Case {
        const char* what;
        Long money;
        std::string typed;
        std::string message;
    } cases[] = {
        {"empty name", 1000, "", "「名前がついてない。\r名前は必要だよ。何にだってね」"},
        {"no money", 49, "月光", "「お金が足りないね。\rふがいない。」"},
        {"no money wins over an empty name", 49, "", "「お金が足りないね。\rふがいない。」"},
    };
    for (const auto& c : cases) {
        hero().money = c.money;
        app.Dispatch("ComMain01", Event::Click);
        app.Dispatch("LabMake5(1)", Event::DblClick);
        app.Type("TxtName", c.typed);
        const CharacterRecord before = hero();
        app.Dispatch("ComName2", Event::Click);
        EXPECT_EQ(C("LabName2").caption, c.message) << c.what;
        EXPECT_EQ(hero(), before) << c.what;
        EXPECT_EQ(Visible(), Pages{"PageName"}) << c.what;
        app.Dispatch("ComName1", Event::Click);
        // Leaving after a refusal also charges nothing.
        EXPECT_EQ(hero(), before) << c.what;
        EXPECT_EQ(Visible(), Pages{"PageMain"}) << c.what;
    }
}

TEST_F(ServicesTest, NameBoxTakesTwentyStorableCharacters) {
    app.Dispatch("ComMain01", Event::Click);
    app.Dispatch("LabMake5(0)", Event::DblClick);
    const std::string twenty = "アイウエオカキクケコサシスセソタチツテト";
    app.Type("TxtName", twenty);
    EXPECT_TRUE(host.boxes.empty());
    // The caret is placed in the middle at 11. After the 21st character is refused, the box holds
    // the twenty kept characters and the caret ends at 20.
    app.Type("TxtName", twenty + "ナ", 11);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].title, "オストレル");
    EXPECT_EQ(host.boxes[0].text, "20文字までです。");
    EXPECT_EQ(C("TxtName").caption, twenty);
    EXPECT_EQ(C("TxtName").selStart, 20);
    EXPECT_TRUE(C("ComName2").visible);

    // The é and the emoji are both dropped, but only one box appears and it names é, the first
    // refused character.
    app.Type("TxtName", "Zoé😀ア");
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[1].text, "「é」は名前に使えない文字です。");
    EXPECT_EQ(C("TxtName").caption, "Zoア");
    app.Dispatch("ComName2", Event::Click);
    // The filtered text is what gets paid for and stored as the item's name.
    EXPECT_EQ(TrimText(hero().rightHand.name), "Zoア");
}

}  // namespace
}  // namespace ostrel
