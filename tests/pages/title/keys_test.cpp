// The buttons a page gives to the keyboard: Escape leaves a shop or service
// page through its visible "EXIT", "戻る" or "キャンセル"; pages that are not
// left that way give Escape nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/form/form1.h"
#include "pages/town/make_page.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_folder.h"

namespace ostrel {
namespace {

using testing::GameFixture;
using testing::TempFolder;
using Pages = std::vector<std::string>;

class KeysTest : public GameFixture {
protected:
    // The button Escape presses on the page in front, as the window finds
    // it: the page's cancel button when it can be pressed, else "".
    std::string EscapeButton() {
        const Pages visible = app.form.VisiblePages();
        if (visible.empty()) return "";
        const Control& page = C(visible.back());
        if (page.cancelButton.empty()) return "";
        const Control& button = C(page.cancelButton);
        return button.visible && button.enabled ? button.name : "";
    }
};

TEST_F(KeysTest, EscapeLeavesEveryShopAndServicePage) {
    NewGame();
    game().hero.money = 100000;
    struct Case {
        const char* open;  // the town's button
        const char* page;
        const char* caption;  // of the button Escape presses
    } cases[] = {
        {"ComMain01", "PageMake", "戻る"},     {"ComMain02", "PageINN", "EXIT"},
        {"ComMain03", "PageSave", "EXIT"},     {"ComMain04", "PageStrong", "EXIT"},
        {"ComMain05", "PageShop", "EXIT"},     {"ComMain10", "PageMagic", "戻る"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        app.Dispatch(c.open, Event::Click);
        ASSERT_EQ(app.form.VisiblePages(), Pages{c.page});
        const std::string button = EscapeButton();
        ASSERT_FALSE(button.empty());
        EXPECT_EQ(C(button).caption, c.caption);
        app.Dispatch(button, Event::Click);
        EXPECT_EQ(app.form.VisiblePages(), Pages{"PageMain"});
    }
}

TEST_F(KeysTest, EscapeFollowsTheButtonThatLeavesAfterASaveAndAnEdit) {
    NewGame();
    game().hero.money = 100000;
    // After a save "EXIT" is gone and "戻る" leaves; the next visit offers
    // "EXIT" again.
    TempFolder folder;
    host.folder = folder.str();
    app.Dispatch("ComMain03", Event::Click);
    EXPECT_EQ(EscapeButton(), "ComSave2");
    app.Dispatch("ComSave1", Event::Click);
    ASSERT_EQ(C("ComSave1").caption, "戻る");
    EXPECT_EQ(EscapeButton(), "ComSave1");
    app.Dispatch(EscapeButton(), Event::Click);
    EXPECT_EQ(app.form.VisiblePages(), Pages{"PageMain"});
    app.Dispatch("ComMain03", Event::Click);
    EXPECT_EQ(EscapeButton(), "ComSave2");
    app.Dispatch("ComSave2", Event::Click);

    // The status view after the name was edited: "キャンセル" drops the edit.
    app.Dispatch("ComMain01", Event::Click);
    app.Type("TxtMake", "ベル");
    ASSERT_EQ(C("ComMake4").caption, "キャンセル");
    EXPECT_EQ(EscapeButton(), "ComMake4");
    app.Dispatch(EscapeButton(), Event::Click);
    EXPECT_EQ(app.form.VisiblePages(), Pages{"PageMain"});

    // The Rasetsu view goes back through "戻る" of its own.
    app.Get<MakePage>().ステータス画面羅刹仕様();
    app.ShowOnly("PageMake");
    EXPECT_EQ(EscapeButton(), "ComMake5");
    app.Get<MakePage>().ステータス画面主人公仕様();
    EXPECT_EQ(EscapeButton(), "");
}

TEST_F(KeysTest, EscapeDoesNothingWhereThereIsNoWayBack) {
    EXPECT_EQ(EscapeButton(), "");  // the title
    app.Dispatch("ComTitle1", Event::Click);
    EXPECT_EQ(app.form.VisiblePages(), Pages{"PageMake"});
    EXPECT_EQ(EscapeButton(), "");  // a new hero: "ＯＫ" must not be pressed
    app.Dispatch("ComMake4", Event::Click);
    EXPECT_EQ(EscapeButton(), "");  // the town
    app.Dispatch("ComMain01", Event::Click);
    app.Dispatch("ComMake4", Event::Click);
    // Back on the title, a new game is again not left with Escape.
    app.Menu("初めから");
    app.Dispatch("ComTitle1", Event::Click);
    EXPECT_EQ(EscapeButton(), "");
}

}  // namespace
}  // namespace ostrel
