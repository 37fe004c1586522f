#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "core/records.h"
#include "pages/form/navigation.h"
#include "pages/town/main_page.h"
#include "pages/world/shop_page.h"
#include "tests/support/game_fixture.h"
#include "world/equipment.h"
#include "world/spells.h"

namespace ostrel {
namespace {

using testing::GameFixture;

constexpr Long kMaxLong = std::numeric_limits<Long>::max();

// Offers used below; their list prices are in the comments.
constexpr ShopOffer kKnife{kShopWeapon, 1, 24};       // "小さなナイフ", 10, weight 5
constexpr ShopOffer kSword{kShopWeapon, 10, 600};     // "刀", 300, weight 20
constexpr ShopOffer kWings{kShopWeapon, 15, 6000};    // "つばさ", 3000, weight -15
constexpr ShopOffer kJeans{kShopArmour, 2, 1408};     // "ジーンズ", 880, stamina 5
constexpr ShopOffer kPlate{kShopArmour, 8, 2000};     // "プレートメイル", 1000, stamina 25
constexpr ShopOffer kArrow{kShopMagic, 1, 200};       // "デルタの矢", 100

class ShopTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        NewGame("アルス");
        Fresh();
    }
    // A hero with a wooden sword in the right hand, nothing in the left and
    // a tracksuit on, back in the town.
    void Fresh() {
        CharacterRecord& h = game().hero;
        h.money = 5000;
        h.strength = 40;
        h.stamina = 20;
        h.rightHand = WeaponCatalogue(h, 2);  // "木刀", 30, weight 10
        ClearWeapon(h.leftHand);
        h.armour = ArmourCatalogue(1);  // "ジャージ", 10, stamina 8
        for (int slot = 1; slot <= 10; ++slot) ClearMagic(h.Magic(slot));
        host.boxes.clear();
        ShowTown(app);
    }

    ShopPage& page() { return app.Get<ShopPage>(); }
    CharacterRecord& hero() { return game().hero; }
    void Click(const std::string& name) { ASSERT_TRUE(app.Dispatch(name, Event::Click)) << name; }
    void Clicks(std::initializer_list<const char*> names) {
        for (const char* n : names) Click(n);
    }
    std::string Message() { return C("LabShop10").caption; }

    // Opens the shop from the town and puts these offers on the counter.
    void Open(std::array<ShopOffer, 3> offers) {
        Click("ComMain05");
        page().offers = offers;
        page().ShowOffers();
    }

    // Every visible button of the shop with its caption, in form order.
    std::vector<std::string> Buttons() {
        std::vector<std::string> out;
        for (const auto& c : app.form.controls())
            if (c->parent == "PageShop" && c->kind == ControlKind::Button && c->visible)
                out.push_back(c->name + "=" + c->caption);
        return out;
    }
    // Browsing, for a hero whose left hand is empty.
    static std::vector<std::string> Browsing() {
        return {"ComShop3(0)=売却", "ComShop3(2)=売却", "ComShop4(0)=購入", "ComShop4(1)=購入",
                "ComShop4(2)=購入", "ComShop2=≪隣の店へ", "ComShop1=EXIT"};
    }
};

std::string Lines(const std::string& a, const std::string& b) { return a + "\r" + b; }

TEST_F(ShopTest, OpeningGreetsAndRollsThreeOffersForTheCell) {
    // Cell 11. The shopkeeper: index 0 of the name lists. Then per offer a
    // category, the pick draws and the price factor.
    random.Then(0.0f);                                    // "モンタナ"
    random.Then(0.0f).Then(0.0f).Then(0.5f).Then(0.5f);   // weapon, id 1, no uncommon, no rare
    random.Then(0.5f);                                    // price factor 1.0: 2 x 10
    random.Then(0.55f).Then(0.5f).Then(0.5f).Then(0.0f);  // armour, id 4, no uncommon; factor 0.8
    random.Then(0.85f).Then(0.5f).Then(0.75f);            // magic, id 1, no uncommon; factor 1.1
    Click("ComMain05");
    EXPECT_EQ(Random().QueuedCount(), 0u);
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageShop"});
    EXPECT_EQ(Message(), Lines("いらっしゃいませ。", "モンタナの店にようこそ。"));
    EXPECT_EQ(page().offers, (std::array<ShopOffer, 3>{{{kShopWeapon, 1, 20}, {kShopArmour, 4, 128}, {kShopMagic, 1, 220}}}));
    const char* const expected[3][4] = {
        {"[手物]", "小さなナイフ(20＄)", "重さ5", "攻+5 "},
        {"[体物]", "皮鎧(128＄)", "必要体力15", "防+25 "},
        {"[魔法]", "デルタの矢(220＄)", "消費ＭＰ1", "ＨＰダメージ・効力80"},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(app.form.At("LabShop6", i).caption, expected[i][0]);
        EXPECT_EQ(app.form.At("LabShop7", i).caption, expected[i][1]);
        EXPECT_EQ(app.form.At("LabShop8", i).caption, expected[i][2]);
        EXPECT_EQ(app.form.At("LabShop9", i).caption, expected[i][3]);
    }
    EXPECT_EQ(C("LabShop5").caption, Lines("力：40 体力：20", "5000＄"));
    EXPECT_EQ(Buttons(), Browsing());
}

TEST_F(ShopTest, EquippedRows) {
    hero().rightHand = WeaponCatalogue(hero(), 11);  // 戦斧: a negative hit
    hero().leftHand = WeaponCatalogue(hero(), 20);   // a negative weight
    Open({kKnife, kJeans, kArrow});
    EXPECT_EQ(C("LabShop2(0)").caption, "：戦斧(500＄)");
    EXPECT_EQ(C("LabShop3(0)").caption, " 重さ40");
    EXPECT_EQ(C("LabShop4(0)").caption, "攻+94 命-28 ");
    EXPECT_EQ(C("LabShop2(1)").caption, "：限定性思考活性路(7500＄)");
    EXPECT_EQ(C("LabShop3(1)").caption, " 重さ-100");
    EXPECT_EQ(C("LabShop4(1)").caption, "");
    EXPECT_EQ(C("LabShop2(2)").caption, "：ジャージ(10＄)");
    EXPECT_EQ(C("LabShop3(2)").caption, " 必要体力8");
    EXPECT_EQ(C("LabShop4(2)").caption, "防+5 回+1 ");

    // An empty slot shows the colon alone and no sale.
    ClearWeapon(hero().rightHand);
    ClearArmour(hero().armour);
    Click("ComShop1");
    Click("ComMain05");
    for (int i : {0, 2}) {
        EXPECT_EQ(app.form.At("LabShop2", i).caption, "：") << i;
        EXPECT_EQ(app.form.At("LabShop3", i).caption, "") << i;
        EXPECT_EQ(app.form.At("LabShop4", i).caption, "") << i;
        EXPECT_FALSE(app.form.At("ComShop3", i).visible) << i;
    }
    EXPECT_TRUE(C("ComShop3(1)").visible);
}

// Refusals at "購入" change nothing and ask nothing.
TEST_F(ShopTest, RefusalsBeforeAnyQuestion) {
    struct Case {
        const char* what;
        ShopOffer offer;
        Long money, stamina;
        int spellsKnown;
        std::string message;  // empty: the question is asked
    } cases[] = {
        {"exact money buys", kSword, 600, 20, 0, ""},
        {"one less is refused", kSword, 599, 20, 0, Lines("代金が足りないようですね。", "またいらして下さい。")},
        {"armour: stamina as required", kPlate, 2000, 25, 0, ""},
        {"armour: stamina one short", kPlate, 2000, 24, 0,
         Lines("お客様には着用できないようですね。", "体力を上げてから、またいらしてください。")},
        {"armour: money first", kPlate, 1999, 24, 0, Lines("代金が足りないようですね。", "またいらして下さい。")},
        {"nine spells known", kArrow, 200, 20, 9, ""},
        {"ten spells known", kArrow, 200, 20, 10,
         Lines("魔法を覚えきれないようですね。", "忘却してから、またいらしてください。")},
    };
    for (const Case& c : cases) {
        Fresh();
        hero().money = c.money;
        hero().stamina = c.stamina;
        for (int slot = 1; slot <= c.spellsKnown; ++slot) hero().Magic(slot) = GetSpell(25);
        Open({kKnife, c.offer, kKnife});
        const CharacterRecord before = hero();
        Click("ComShop4(1)");
        EXPECT_EQ(hero(), before) << c.what;
        if (c.message.empty()) {
            EXPECT_EQ(Message(), Lines(C("LabShop7(1)").caption + "をお買い求めになるのですね。", "よろしいですか？"))
                << c.what;
            EXPECT_EQ(Buttons(), (std::vector<std::string>{"ComShop4(1)=はい", "ComShop1=キャンセル"})) << c.what;
        } else {
            EXPECT_EQ(Message(), c.message) << c.what;
            EXPECT_EQ(Buttons(), Browsing()) << c.what;
        }
    }
}

TEST_F(ShopTest, AWeaponIntoAnEmptyHand) {
    Open({kKnife, kSword, kArrow});
    Click("ComShop4(1)");
    EXPECT_EQ(Message(), Lines("刀(600＄)をお買い求めになるのですね。", "よろしいですか？"));
    Click("ComShop4(1)");
    EXPECT_EQ(Message(), Lines("刀(600＄)ですね。", "どちらの手に持たれますか？"));
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"ComShop3(0)=右手", "ComShop3(1)=左手", "ComShop1=キャンセル"}));
    Click("ComShop3(1)");
    EXPECT_EQ(Message(), Lines("毎度ありがとうございます。", "(左手に刀を装備。)"));
    EXPECT_EQ(hero().money, 4400);
    EXPECT_EQ(hero().leftHand, WeaponCatalogue(hero(), 10));
    EXPECT_EQ(C("LabShop2(1)").caption, "：刀(300＄)");  // the list price, not what was paid
    EXPECT_EQ(C("LabShop5").caption, Lines("力：40 体力：20", "4400＄"));
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"ComShop3(0)=売却", "ComShop3(1)=売却", "ComShop3(2)=売却",
                                                   "ComShop4(0)=購入", "ComShop4(1)=購入", "ComShop4(2)=購入",
                                                   "ComShop2=≪隣の店へ", "ComShop1=EXIT"}));
}

// The weight rule at the hand: the other hand's weight and the new item's
// together at most the strength. The wooden sword in the right hand weighs 10.
TEST_F(ShopTest, TheWeightRuleAtTheHandChoice) {
    struct Case {
        const char* what;
        Long strength;
        ShopOffer offer;
        const char* hand;
        bool allowed;
    } cases[] = {
        {"strength equal to both weights", 30, kSword, "ComShop3(1)", true},
        {"one short", 29, kSword, "ComShop3(1)", false},
        {"the replaced sword is not counted", 20, kSword, "ComShop3(0)", true},
        {"a negative weight", 0, kWings, "ComShop3(1)", true},
    };
    for (const Case& c : cases) {
        Fresh();
        hero().strength = c.strength;
        hero().money = 10000;
        Open({c.offer, kJeans, kArrow});
        Clicks({"ComShop4(0)", "ComShop4(0)"});
        const CharacterRecord before = hero();
        Click(c.hand);
        if (c.allowed) {
            // Bought, or asked about the item the hand holds.
            EXPECT_NE(Message(), Lines("重くて装備できないようですね。", "力を上げてから、またいらしてください。"))
                << c.what;
            EXPECT_NE(Buttons(), (std::vector<std::string>{"ComShop3(0)=右手", "ComShop3(1)=左手", "ComShop1=キャンセル"}))
                << c.what;
            continue;
        }
        // Refused: the question stays open for the other hand or a cancel.
        EXPECT_EQ(Message(), Lines("重くて装備できないようですね。", "力を上げてから、またいらしてください。")) << c.what;
        EXPECT_EQ(hero(), before) << c.what;
        EXPECT_EQ(Buttons(), (std::vector<std::string>{"ComShop3(0)=右手", "ComShop3(1)=左手", "ComShop1=キャンセル"}))
            << c.what;
    }

    // The sword in the left hand (-100) lets the right carry 100 more.
    Fresh();
    hero().strength = 20;
    hero().leftHand = WeaponCatalogue(hero(), 20);
    Open({ShopOffer{kShopWeapon, 83, 1}, kJeans, kArrow});  // weight 150: 150 - 100 = 50 needs strength 50
    Clicks({"ComShop4(0)", "ComShop4(0)", "ComShop3(0)"});
    EXPECT_EQ(Message(), Lines("重くて装備できないようですね。", "力を上げてから、またいらしてください。"));
    hero().strength = 50;
    Click("ComShop3(0)");
    EXPECT_EQ(Message(), Lines("では、木刀(30＄)は", "お売りになられるのですね？"));
}

TEST_F(ShopTest, TradingInAWeaponPaysAndRefundsInOneStep) {
    hero().money = 24;
    hero().rightHand = WeaponCatalogue(hero(), 15);  // "つばさ", list price 3000
    Open({kKnife, kJeans, kArrow});
    Clicks({"ComShop4(0)", "ComShop4(0)", "ComShop3(0)"});
    EXPECT_EQ(Message(), Lines("では、つばさ(3000＄)は", "お売りになられるのですね？"));
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"ComShop3(0)=確認", "ComShop1=キャンセル"}));
    Click("ComShop3(0)");
    EXPECT_EQ(Message(), Lines("毎度ありがとうございます。", "(右手に小さなナイフを装備。)"));
    EXPECT_EQ(hero().money, 3000);  // 24 - 24 + 3000: a gain
    EXPECT_EQ(hero().rightHand, WeaponCatalogue(hero(), 1));
    EXPECT_EQ(C("LabShop5").caption, Lines("力：40 体力：20", "3000＄"));
    EXPECT_EQ(Buttons(), Browsing());
}

TEST_F(ShopTest, ArmourOntoAnEmptyBodyAndOverTheOldOne) {
    ClearArmour(hero().armour);
    Open({kKnife, kJeans, kArrow});
    Clicks({"ComShop4(1)", "ComShop4(1)"});
    EXPECT_EQ(Message(), Lines("毎度ありがとうございます。", "(ジーンズを着用。)"));
    EXPECT_EQ(hero().armour, ArmourCatalogue(2));
    EXPECT_EQ(hero().money, 5000 - 1408);
    EXPECT_EQ(C("LabShop2(2)").caption, "：ジーンズ(880＄)");

    // The same offer again, over the jeans just bought.
    Clicks({"ComShop4(1)", "ComShop4(1)"});
    EXPECT_EQ(Message(), Lines("では、ジーンズ(880＄)は", "お売りになられるのですね？"));
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"ComShop3(2)=確認", "ComShop1=キャンセル"}));
    Click("ComShop3(2)");
    EXPECT_EQ(Message(), Lines("毎度ありがとうございます。", "(ジーンズを着用。)"));
    EXPECT_EQ(hero().money, 5000 - 1408 - 1408 + 880);
}

TEST_F(ShopTest, ASpellIntoTheFirstFreeSlot) {
    hero().Magic(1) = GetSpell(25);
    Open({kKnife, kJeans, kArrow});
    Clicks({"ComShop4(2)", "ComShop4(2)"});
    EXPECT_EQ(Message(), Lines("毎度ありがとうございます。", "(デルタの矢を習得。)"));
    EXPECT_EQ(hero().Magic(2), GetSpell(1));
    EXPECT_EQ(hero().money, 4800);
    EXPECT_EQ(Buttons(), Browsing());
}

TEST_F(ShopTest, SellingAtTheListPrice) {
    Open({kKnife, kJeans, kArrow});
    Click("ComShop3(0)");
    EXPECT_EQ(Message(), Lines("木刀(30＄)を引き取ります。", "よろしいですか？"));
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"ComShop3(0)=はい", "ComShop1=キャンセル"}));
    Click("ComShop3(0)");
    EXPECT_EQ(Message(), Lines("毎度ありがとうございます。", "(木刀(30＄)を売却。)"));
    EXPECT_EQ(hero().money, 5030);
    EXPECT_TRUE(TrimText(hero().rightHand.name).empty());
    EXPECT_EQ(C("LabShop2(0)").caption, "：");
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"ComShop3(2)=売却", "ComShop4(0)=購入", "ComShop4(1)=購入",
                                                   "ComShop4(2)=購入", "ComShop2=≪隣の店へ", "ComShop1=EXIT"}));
}

TEST_F(ShopTest, MoneyIsCappedAfterASaleAndATradeIn) {
    struct Case {
        const char* what;
        Long money;
        std::vector<const char*> clicks;
        Long expected;
    } cases[] = {
        {"sale past the cap", 999999990, {"ComShop3(0)", "ComShop3(0)"}, 999999999},
        {"sale to one below", 999997998, {"ComShop3(0)", "ComShop3(0)"}, 999999998},
        {"trade-in past the cap", 999999990, {"ComShop4(0)", "ComShop4(0)", "ComShop3(0)", "ComShop3(0)"}, 999999999},
        {"armour trade-in past the cap", 999999990, {"ComShop4(1)", "ComShop4(1)", "ComShop3(2)"}, 999999999},
    };
    for (const Case& c : cases) {
        Fresh();
        hero().money = c.money;
        hero().rightHand.price = 2000;
        hero().armour.price = 2000;
        Open({kKnife, kJeans, kArrow});
        for (const char* name : c.clicks) Click(name);
        EXPECT_EQ(hero().money, c.expected) << c.what;
        EXPECT_EQ(C("LabShop5").caption, Lines("力：40 体力：20", std::to_string(c.expected) + "＄")) << c.what;
    }
}

// Every question can be called off: browsing comes back whole, with no sale
// offered for the empty left hand, and nothing is bought or sold.
TEST_F(ShopTest, CancellingFromEveryQuestion) {
    struct Case {
        const char* what;
        std::vector<const char*> clicks;
        std::vector<std::string> question;  // the buttons while it is asked
    } cases[] = {
        {"buy?", {"ComShop4(0)"}, {"ComShop4(0)=はい", "ComShop1=キャンセル"}},
        {"which hand?", {"ComShop4(0)", "ComShop4(0)"}, {"ComShop3(0)=右手", "ComShop3(1)=左手", "ComShop1=キャンセル"}},
        {"after a hand too heavy", {"ComShop4(2)", "ComShop4(2)", "ComShop3(1)"},
         {"ComShop3(0)=右手", "ComShop3(1)=左手", "ComShop1=キャンセル"}},
        {"trade in the weapon?", {"ComShop4(0)", "ComShop4(0)", "ComShop3(0)"}, {"ComShop3(0)=確認", "ComShop1=キャンセル"}},
        {"trade in the armour?", {"ComShop4(1)", "ComShop4(1)"}, {"ComShop3(2)=確認", "ComShop1=キャンセル"}},
        {"sell?", {"ComShop3(2)"}, {"ComShop3(2)=はい", "ComShop1=キャンセル"}},
    };
    for (const Case& c : cases) {
        Fresh();
        Open({kKnife, kJeans, ShopOffer{kShopWeapon, 87, 1}});  // the last one weighs 500
        const CharacterRecord before = hero();
        const auto offers = page().offers;
        for (const char* name : c.clicks) Click(name);
        EXPECT_EQ(Buttons(), c.question) << c.what;
        Click("ComShop1");
        EXPECT_EQ(Message(), "おやめになるのですね。") << c.what;
        EXPECT_EQ(Buttons(), Browsing()) << c.what;
        EXPECT_EQ(hero(), before) << c.what;
        EXPECT_EQ(page().offers, offers) << c.what;
        EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageShop"}) << c.what;
    }
}

TEST_F(ShopTest, OffersSurvivePurchases) {
    hero().money = 48;
    Open({kKnife, kJeans, kArrow});
    const auto captions = C("LabShop7(0)").caption;
    Clicks({"ComShop4(0)", "ComShop4(0)", "ComShop3(1)"});
    EXPECT_EQ(hero().money, 24);
    EXPECT_EQ(C("LabShop7(0)").caption, captions);
    // The same offer once more, into the hand just filled.
    Clicks({"ComShop4(0)", "ComShop4(0)", "ComShop3(1)", "ComShop3(1)"});
    EXPECT_EQ(hero().money, 10);  // 24 - 24 + 10
    EXPECT_EQ(page().offers, (std::array<ShopOffer, 3>{kKnife, kJeans, kArrow}));
    Click("ComShop4(0)");
    EXPECT_EQ(Message(), Lines("代金が足りないようですね。", "またいらして下さい。"));
}

TEST_F(ShopTest, TheNextShopRollsNewOffers) {
    Open({kKnife, kJeans, kArrow});
    random.Then(100.5f / 300);                              // "ジェニー"
    random.Then(0.9f).Then(0.0f).Then(0.95f).Then(0.5f);  // magic: the uncommon 25; factor 1.0
    random.Then(0.9f).Then(0.5f).Then(0.0f);              // magic: id 1; factor 0.8
    random.Then(0.6f).Then(0.99f).Then(0.0f).Then(0.99f).Then(0.5f);  // armour 5, kept by the uncommon draw
    Click("ComShop2");
    EXPECT_EQ(Random().QueuedCount(), 0u);
    EXPECT_EQ(Message(), Lines("いらっしゃいませ。", "ジェニーの店にようこそ。"));
    EXPECT_EQ(page().offers,
              (std::array<ShopOffer, 3>{{{kShopMagic, 25, 2400}, {kShopMagic, 1, 160}, {kShopArmour, 5, 60}}}));
    EXPECT_EQ(C("LabShop7(0)").caption, "シータの水(2400＄)");
    EXPECT_EQ(C("LabShop7(2)").caption, "ケミカルウォッシュ(60＄)");
    EXPECT_EQ(Buttons(), Browsing());
    EXPECT_EQ(hero().money, 5000);  // free of charge
}

TEST_F(ShopTest, ExitShowsTheTownWithTheNewMoney) {
    Open({kKnife, kJeans, kArrow});
    Clicks({"ComShop4(2)", "ComShop4(2)", "ComShop1"});
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageMain"});
    EXPECT_NE(C("LabMain2").caption.find("\r4800＄"), std::string::npos) << C("LabMain2").caption;
}

// Deals at the top of the Long range (money or weights from a file, a
// price below zero) work out their sums wide: no error box, money held to
// the range (and to the cap after a sale or trade-in), the shop goes on.
TEST_F(ShopTest, DealsAtTheTopOfTheRangeGoThrough) {
    struct Case {
        const char* what;
        std::function<void(CharacterRecord&)> prepare;
        std::vector<const char*> clicks;
        Long money;
        std::vector<std::string> after;
    } cases[] = {
        {"sale", [](CharacterRecord& h) { h.money = kMaxLong; }, {"ComShop3(0)", "ComShop3(0)"}, 999999999,
         {"ComShop3(2)=売却", "ComShop4(0)=購入", "ComShop4(1)=購入", "ComShop4(2)=購入", "ComShop2=≪隣の店へ",
          "ComShop1=EXIT"}},
        {"trade-in", [](CharacterRecord& h) { h.money = kMaxLong - 10; h.rightHand.price = 100; },
         {"ComShop4(0)", "ComShop4(0)", "ComShop3(0)", "ComShop3(0)"}, 999999999, Browsing()},
        {"weights", [](CharacterRecord& h) { h.rightHand.weight = kMaxLong; }, {"ComShop4(0)", "ComShop4(0)", "ComShop3(1)"},
         5000, {"ComShop3(0)=右手", "ComShop3(1)=左手", "ComShop1=キャンセル"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        c.prepare(hero());
        Open({kKnife, kJeans, ShopOffer{kShopMagic, 1, -10}});
        for (const char* name : c.clicks) Click(name);
        EXPECT_TRUE(host.boxes.empty());
        EXPECT_EQ(hero().money, c.money);
        EXPECT_EQ(Buttons(), c.after);
    }
}

// A price below zero paid from the top of the range would lift the money
// past it: the overflow error, and the shop as it was, still asking.
TEST_F(ShopTest, APurchaseThatWouldPayThePlayerIsTheOverflowError) {
    Fresh();
    hero().money = kMaxLong;
    Open({kKnife, kJeans, ShopOffer{kShopMagic, 1, -10}});
    Click("ComShop4(2)");
    const std::vector<std::string> asking = Buttons();
    const CharacterRecord before = hero();
    Click("ComShop4(2)");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, UnexpectedErrorText(kErrOverflow));
    EXPECT_EQ(hero(), before);
    EXPECT_EQ(Buttons(), asking);
    Click("ComShop1");
    EXPECT_EQ(Buttons(), Browsing());
}

// The sword of cell 66 grows with maximum HP; for the largest HP its price
// stops at the largest Long, which the shop asks and nobody can pay.
TEST_F(ShopTest, TheEndlessSwordOfTheLargestHpCostsTheMostALongHolds) {
    game().heroProgress = {6, 6, 1};
    Open({kKnife, kJeans, kArrow});
    hero().maxHp = kMaxLong;
    hero().money = 999999999;
    random.Then(0.0f);                         // a shopkeeper
    random.Then(0.6f).Then(0.0f).Then(0.5f);   // armour 24
    random.Then(0.9f).Then(0.0f).Then(0.5f);   // spell 5
    random.Then(0.0f).Then(0.99f).Then(0.5f);  // the sword, id 90, factor 1
    Click("ComShop2");
    EXPECT_EQ(Random().QueuedCount(), 0u);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(page().offers[2], (ShopOffer{kShopWeapon, 90, kMaxLong}));
    EXPECT_EQ(C("LabShop7(2)").caption, "エンドレス・オストレル(2147483647＄)");
    Click("ComShop4(2)");
    EXPECT_EQ(Message(), Lines("代金が足りないようですね。", "またいらして下さい。"));
    EXPECT_EQ(Buttons(), Browsing());
}

}  // namespace
}  // namespace ostrel
