#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "core/records.h"
#include "pages/battle/battle_page.h"
#include "pages/town/main_page.h"
#include "pages/world/shop_page.h"
#include "story/story_text.h"
#include "tests/gui/gui_support.h"
#include "ui/qt/main_window.h"
#include "world/equipment.h"
#include "world/spells.h"

namespace ostrel {
namespace {

using testing::Press;
using testing::Screenshot;

TEST(Window, OpensOnTheTitleAndStartShowsTheCharacterSheet) {
    MainWindow window(OSTREL_BUILD_DIR);
    window.Start(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "ostrel");
    QWidget* page = window.view().WidgetOf("PageTitle");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->size(), QSize(401, 273));
    auto* start = qobject_cast<QPushButton*>(window.view().WidgetOf("ComTitle1"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->text(), "Start");
    Screenshot(window, "screenshot-title.png");

    // The title timer runs on its own: the ticker moves.
    int before = window.view().WidgetOf("LabTitle2")->x();
    QTest::qWait(200);
    EXPECT_LT(window.view().WidgetOf("LabTitle2")->x(), before);

    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(window.view().WidgetOf("PageMake")->isVisible());
    EXPECT_FALSE(window.app().form["TimTitle"].enabled);
}


TEST(Window, WalksTheRoadAndTheTownDarkens) {
    MainWindow window(OSTREL_BUILD_DIR);
    window.Start(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Press(window, "ComTitle1");
    Press(window, "ComMake4");  // the suggested name
    ASSERT_TRUE(window.view().WidgetOf("PageMain")->isVisible());
    Screenshot(window, "screenshot-town-stage1.png");

    // Strong enough to beat every boss on the way.
    CharacterRecord& h = window.app().game.hero;
    h.maxHp = h.hp = 10000000;
    h.strength = h.stamina = h.speed = 100000;
    const char* road[] = {"ComMain08", "ComMain08", "ComMain08", "ComMain08", "ComMain09",
                          "ComMain09", "ComMain09", "ComMain09", "ComMain08"};
    int stage = 1;
    for (const char* move : road) {
        Press(window, "ComMain07");
        for (int clicks = 0; window.app().form["PageBattle"].visible; ++clicks) {
            ASSERT_LT(clicks, 200);
            Press(window, window.app().form["ComBattle2"].visible ? "ComBattle2" : "ComBattle1");
        }
        // One victory in a hundred tells a short story on the way back.
        while (window.app().form["PageStory"].visible) Press(window, "ComStory1");
        ASSERT_TRUE(window.view().WidgetOf("PageMain")->isVisible());
        Press(window, move);
        ++stage;
        if (stage == 5) Screenshot(window, "screenshot-town-stage5.png");
    }
    EXPECT_EQ(window.app().form["LabMain1"].caption.substr(0, 9), "StageLast");
    Screenshot(window, "screenshot-town-stage10.png");
    // The place and status texts keep their own light ground on the darkest page.
    QImage shot = window.view().WidgetOf("PageMain")->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(2, 200)).red(), 5);
    EXPECT_GT(QColor(window.view().WidgetOf("LabMain2")->grab().toImage().pixel(60, 30)).red(), 200);
}

TEST(Window, EnterAndSpacePressTheDefaultButtonAndThePortraitKeepsItsEdges) {
    MainWindow window(OSTREL_BUILD_DIR);
    window.Start(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    Press(window, "ComTitle1");
    // A portrait whose outermost pixels differ from the rest: the frame is
    // drawn around the picture, so every one of them shows.
    Picture marked = Picture::Blank(100, 100, RGB(200, 200, 200));
    for (int i = 0; i < 100; ++i) {
        marked.Set(i, 0, RGB(255, 0, 0));
        marked.Set(0, i, RGB(255, 0, 0));
        marked.Set(i, 99, RGB(255, 0, 0));
        marked.Set(99, i, RGB(255, 0, 0));
    }
    window.app().form["PicMake"].picture = marked;
    window.view().Sync();
    QImage portrait = window.view().WidgetOf("PicMake")->grab().toImage();
    ASSERT_EQ(portrait.size(), QSize(102, 102));
    for (QPoint p : {QPoint(1, 1), QPoint(100, 1), QPoint(1, 100), QPoint(100, 100), QPoint(50, 1)})
        EXPECT_EQ(QColor(portrait.pixel(p)), QColor(255, 0, 0)) << p.x() << "," << p.y();
    EXPECT_EQ(QColor(portrait.pixel(0, 0)), QColor(0, 0, 0));  // the frame itself

    Press(window, "ComMake4");
    Press(window, "ComMain06");
    Form& form = window.app().form;
    ASSERT_TRUE(form["PageBattle"].visible);
    // Read the fight with the keyboard alone: on the hero's turn "▼" is
    // hidden and the keys do nothing; a command brings it back.
    for (int keys = 0; form["PageBattle"].visible; ++keys) {
        ASSERT_LT(keys, 400) << "the fight does not end";
        if (form["ComBattle2"].visible) {
            const std::string before = form["LabBattle3"].caption;
            QTest::keyClick(&window, Qt::Key_Return);
            EXPECT_EQ(form["LabBattle3"].caption, before) << "Enter pressed a command";
            Press(window, "ComBattle2");
            continue;
        }
        const Long phase = window.app().Get<BattlePage>().duel.BattlePhase;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window,
                        keys % 2 ? Qt::Key_Space : Qt::Key_Return);
        if (form["PageBattle"].visible) {
            EXPECT_NE(window.app().Get<BattlePage>().duel.BattlePhase, phase) << "a key did not read on";
        }
    }
}

TEST(Window, TownServicesAndTheMagicPageAnswerTheMouse) {
    MainWindow window(OSTREL_BUILD_DIR);
    window.Start(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Press(window, "ComTitle1");
    Press(window, "ComMake4");
    Game& g = window.app().game;
    g.hero.money = 100000;
    g.hero.hp = 1;
    g.hero.Magic(1) = GetSpell(1);
    g.hero.Magic(2) = GetSpell(26);

    Press(window, "ComMain02");
    Press(window, "ComINN1");
    EXPECT_EQ(g.hero.hp, g.hero.maxHp);
    Screenshot(window, "screenshot-inn.png");
    Press(window, "ComINN1");
    Press(window, "ComMain04");
    Press(window, "ComStrong1(2)");
    Screenshot(window, "screenshot-training.png");
    Press(window, "ComStrong2");

    Press(window, "ComMain10");
    // The row under the mouse lights up; a click shows the spell.
    QWidget* row = window.view().WidgetOf("LabMagic1(2)");
    ASSERT_NE(row, nullptr);
    QTest::mouseMove(row, QPoint(20, 8));
    QTest::qWait(50);
    EXPECT_EQ(window.app().form["LabMagic1(2)"].backColor, RGB(255, 255, 255));
    EXPECT_EQ(row->palette().color(QPalette::Window), QColor(255, 255, 255));
    Press(window, "LabMagic1(2)");
    EXPECT_EQ(window.app().form["LabMagic3"].caption, "イオタの天使");
    Screenshot(window, "screenshot-magic.png");

    // A double-click renames it in the name shop.
    QTest::mouseDClick(row, Qt::LeftButton);
    ASSERT_TRUE(window.view().WidgetOf("PageName")->isVisible());
    EXPECT_EQ(window.app().form["TxtName"].caption, "イオタの天使");
    Screenshot(window, "screenshot-name-shop.png");
    Press(window, "ComName1");
    EXPECT_TRUE(window.view().WidgetOf("PageMain")->isVisible());
}

// Whether what a control shows fits it, measured in the font it is drawn
// with: a button's caption inside its frame, a label's lines inside its
// margins (a wrapping label wraps to no more lines than its height holds).
std::string Overflow(QWidget* w) {
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        const QFontMetrics fm(b->font());
        const int room = b->width() - b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) -
                         2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        if (fm.horizontalAdvance(b->text()) > room || fm.height() > b->height())
            return "button " + b->text().toStdString();
        return "";
    }
    auto* l = qobject_cast<QLabel*>(w);
    if (!l || l->text().isEmpty()) return "";
    const QRect inner = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    if (l->wordWrap()) {
        if (l->heightForWidth(l->width()) > l->height()) return "wrapped label " + l->text().toStdString();
        return "";
    }
    const QFontMetrics fm(l->font());
    const QStringList lines = l->text().split('\n');
    for (const QString& line : lines)
        if (fm.horizontalAdvance(line) > inner.width()) return "label " + l->text().toStdString();
    if (lines.size() * fm.height() > inner.height() + 1) return "label height " + l->text().toStdString();
    return "";
}

// Every visible control of the shop page that does not fit.
std::vector<std::string> ShopOverflows(MainWindow& window) {
    window.view().Sync();
    std::vector<std::string> out;
    for (const auto& c : window.app().form.controls()) {
        if (c->parent != "PageShop" || !c->visible) continue;
        std::string o = Overflow(window.view().WidgetOf(c->name));
        if (!o.empty()) out.push_back(c->name + ": " + o);
    }
    return out;
}

// Every item of the catalogues, as an offer at its highest price and in the
// hero's hands or on the body, through every question of the shop: each
// caption fits its button or label, so no name is ever cut off.
TEST(Window, EveryShopCaptionFitsItsControl) {
    MainWindow window(OSTREL_BUILD_DIR);
    window.Start(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Press(window, "ComTitle1");
    Press(window, "ComMake4");
    Press(window, "ComMain05");
    ASSERT_TRUE(window.view().WidgetOf("PageShop")->isVisible());
    Screenshot(window, "screenshot-shop.png");

    Form1& app = window.app();
    ShopPage& shop = app.Get<ShopPage>();
    CharacterRecord& hero = app.game.hero;
    auto fire = [&](const std::string& control) { window.view().Fire(control, Event::Click); };
    auto fresh = [&]() {
        hero.maxHp = 99999;
        hero.money = 999999999;
        hero.strength = hero.stamina = 99999;
        for (int slot = 1; slot <= 10; ++slot) ClearMagic(hero.Magic(slot));
        shop.ShowHeroLine();
        shop.ResetShopButtons();
    };
    auto expectFits = [&](const std::string& state) {
        for (const std::string& o : ShopOverflows(window)) ADD_FAILURE() << state << ": " << o;
    };

    std::vector<ShopOffer> items;
    for (Long id = 1; id <= 120; ++id)
        if (!TrimText(WeaponCatalogue(hero, id).name).empty()) items.push_back({kShopWeapon, id, 0});
    for (Long id = 1; id <= 26; ++id) items.push_back({kShopArmour, id, 0});
    for (Long id = -1; id <= 150; ++id)
        if (!TrimText(GetSpell(id).name).empty()) items.push_back({kShopMagic, id, 0});

    for (ShopOffer offer : items) {
        fresh();
        const Long list = offer.category == kShopWeapon   ? WeaponCatalogue(hero, offer.itemId).price
                          : offer.category == kShopArmour ? ArmourCatalogue(offer.itemId).price
                                                          : GetSpell(offer.itemId).price;
        offer.price = CLng(2.4 * list);
        shop.offers = {offer, offer, offer};
        shop.ShowOffers();
        const std::string what = "item " + std::to_string(offer.category) + "/" + std::to_string(offer.itemId);
        // The same item worn, so that each question names it twice.
        if (offer.category == kShopWeapon) hero.rightHand = hero.leftHand = WeaponCatalogue(hero, offer.itemId);
        if (offer.category == kShopArmour) hero.armour = ArmourCatalogue(offer.itemId);
        shop.ShowEquipment();
        shop.ResetShopButtons();
        expectFits(what + " on offer");

        fire("ComShop4(0)");
        expectFits(what + ", buy?");
        fire("ComShop4(0)");
        expectFits(what + ", yes");
        if (offer.category == kShopMagic) continue;
        if (offer.category == kShopWeapon) {
            fire("ComShop3(1)");
            expectFits(what + ", left hand: trade in?");
        }
        fire(offer.category == kShopWeapon ? "ComShop3(1)" : "ComShop3(2)");
        expectFits(what + ", traded in");
        fire("ComShop3(0)");
        expectFits(what + ", sell?");
        fire("ComShop3(0)");
        expectFits(what + ", sold");
    }

    // Every refusal, and a cancel.
    fresh();
    hero.strength = 0;
    hero.stamina = 0;
    shop.offers = {ShopOffer{kShopWeapon, 87, 1}, ShopOffer{kShopArmour, 24, 1}, ShopOffer{kShopMagic, 1, 1}};
    shop.ShowOffers();
    fire("ComShop4(1)");
    expectFits("too weak for the armour");
    Screenshot(window, "screenshot-shop-refused.png");
    fire("ComShop4(0)");
    fire("ComShop4(0)");
    fire("ComShop3(0)");
    expectFits("too heavy");
    Screenshot(window, "screenshot-shop-too-heavy.png");
    fire("ComShop1");
    expectFits("cancelled");
    hero.money = 0;
    fire("ComShop4(2)");
    expectFits("no money");
    hero.money = 100;
    for (int slot = 1; slot <= 10; ++slot) hero.Magic(slot) = GetSpell(1);
    fire("ComShop4(2)");
    expectFits("ten spells");

    // The longest names on the counter and in the hands.
    fresh();
    hero.rightHand = WeaponCatalogue(hero, 81);
    hero.leftHand = WeaponCatalogue(hero, 83);
    hero.armour = ArmourCatalogue(16);
    shop.ShowEquipment();
    shop.offers = {ShopOffer{kShopWeapon, 81, 720000}, ShopOffer{kShopWeapon, 117, 24000},
                   ShopOffer{kShopMagic, 60, 240000}};
    shop.ShowOffers();
    shop.ResetShopButtons();
    expectFits("long names");
    Screenshot(window, "screenshot-shop-long-names.png");
    fire("ComShop4(0)");
    fire("ComShop4(0)");
    fire("ComShop3(0)");
    expectFits("long names, trade in?");
    Screenshot(window, "screenshot-shop-long-trade-in.png");
    fire("ComShop1");

    // Names of twenty characters given at the name shop, at the highest
    // list prices, and the largest numbers the hero may carry.
    const std::string twenty = "鬱鬱鬱鬱鬱鬱鬱鬱鬱鬱鬱鬱鬱鬱鬱鬱鬱鬱鬱鬱";
    hero.rightHand.name = hero.leftHand.name = hero.armour.name = SetTextField(twenty);
    hero.rightHand.price = hero.leftHand.price = hero.armour.price = 250000;
    for (Long n : {99999, 999999, 9999999, 99999999, 999999999, 2147483647}) {
        hero.strength = hero.stamina = n;
        shop.ShowEquipment();
        shop.ShowHeroLine();
        expectFits("renamed items, strength " + std::to_string(n));
    }
    Screenshot(window, "screenshot-shop-renamed.png");
    for (const char* question : {"ComShop3(0)", "ComShop3(2)"}) {
        fire(question);
        expectFits(std::string("renamed items, sell? ") + question);
        fire("ComShop1");
    }
    fire("ComShop4(1)");
    fire("ComShop4(1)");
    fire("ComShop3(1)");
    expectFits("renamed items, trade in?");
    fire("ComShop3(1)");
    expectFits("renamed items, traded in");
}

// Every line of every scene fits the story label without wrapping, and the
// four lines a step may have fit its height.
// Start-up draws the title alone before it shows; the pages behind it are
// drawn once it has been painted.
TEST(Window, ThePagesBehindTheTitleAreDrawnAfterItsFirstPaint) {
    MainWindow window(OSTREL_BUILD_DIR);
    window.Start(false);
    const Control& story = window.app().form["LabStory"];
    const QRect placed(story.left / kTwipsPerPixel, story.top / kTwipsPerPixel, story.width / kTwipsPerPixel,
                       story.height / kTwipsPerPixel);
    auto* title = qobject_cast<QLabel*>(window.view().WidgetOf("LabTitle1"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "ostrel．");
    EXPECT_NE(window.view().WidgetOf("LabStory")->geometry(), placed);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.view().WidgetOf("LabStory")->geometry() == placed; }, 2000));
}

TEST(Window, EveryStoryLineFitsTheStoryLabel) {
    MainWindow window(OSTREL_BUILD_DIR);
    window.Start(false);
    window.view().Sync();  // the story page, behind the title
    auto* label = qobject_cast<QLabel*>(window.view().WidgetOf("LabStory"));
    ASSERT_NE(label, nullptr);
    const QFontMetrics fm(FontFor(window.app().form["LabStory"].font));
    const QRect inner = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                       -label->margin());
    EXPECT_GE(inner.height(), 4 * fm.lineSpacing());
    ASSERT_TRUE(StoryText(101).has_value());
    for (Long step = 0; step < 13100; ++step) {
        const auto text = StoryText(step);
        if (!text) continue;
        for (const QString& line : QString::fromStdString(*text).split('\r')) {
            EXPECT_LE(fm.horizontalAdvance(line), inner.width()) << step << ": " << line.toStdString();
        }
    }
}

TEST(Window, FontsAreTheIpaFaces) {
    QFontInfo gothic(FontFor(Font{"ＭＳ Ｐゴシック", 9, false, false}));
    QFontInfo mincho(FontFor(Font{"ＭＳ Ｐ明朝", 9, false, false}));
    EXPECT_EQ(gothic.family(), "IPAPGothic");
    EXPECT_EQ(mincho.family(), "IPAPMincho");
    EXPECT_EQ(gothic.pixelSize(), 12);
}

}  // namespace
}  // namespace ostrel

int main(int argc, char** argv) {
    // The window's settings and files go to folders of this run, never to
    // the player's own $HOME/.config and $HOME/.local/share.
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    // Offscreen unless a platform is asked for (e.g. xcb on a virtual
    // display); offscreen on a screen of 1920 x 1080, where x3 fits.
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        QFile screens(home.filePath("screens.json"));
        if (!screens.open(QIODevice::WriteOnly)) return 1;
        screens.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                      R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.fileName()).toUtf8());
    }
    QApplication app(argc, argv);
    ostrel::SetUpFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
