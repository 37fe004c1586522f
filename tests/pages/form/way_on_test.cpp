// A handler that fails half-way never strands the player. For every page,
// brought into the states a player meets, every handler the player can
// reach there is made to fail at each of its steps in turn (the nth look-up
// of a control raises the overflow error); afterwards the failure has been
// reported and the page in front offers a button to go on, unless it is one
// of the game's designed ends (the memorial, an ending), left through the
// menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "pages/battle/death_page.h"
#include "pages/form/form1.h"
#include "pages/form/navigation.h"
#include "pages/persist/rak_page.h"
#include "pages/story/story_page.h"
#include "pages/story/talk_page.h"
#include "pages/town/main_page.h"
#include "persist/program_folder.h"
#include "persist/save_file.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"
#include "world/equipment.h"
#include "world/spells.h"

namespace ostrel {
namespace {

using testing::ScriptedHost;
using testing::TempFolder;

// One fresh game, in its own folder, with answers "yes" to every question.
struct Harness {
    TempFolder folder;
    ScopedRandom random{2024};
    ScriptedHost host;
    std::unique_ptr<Form1> app;

    Harness() {
        host.folder = folder.str();
        for (int i = 0; i < 6; ++i)
            host.pictures[host.folder + "/pics/hero" + std::to_string(i) + ".bmp"] = Picture::Blank(100, 100, i);
        for (int i = 0; i < 20; ++i) host.answers.push_back(MsgResult::Yes);
        app = std::make_unique<Form1>(host);
        app->FormLoad(false);
    }
    Form1& operator*() { return *app; }
    Game& game() { return app->game; }
    Control& C(const std::string& name) { return app->form[name]; }
    void Click(const std::string& name) { app->Dispatch(name, Event::Click); }

    // A hero in the town with money, both hands, armour and two spells.
    void Town() {
        Click("ComTitle1");
        app->Type("TxtMake", "アルス");
        Click("ComMake4");
        CharacterRecord& h = game().hero;
        h.money = 1000000;
        h.rightHand = WeaponCatalogue(h, 2);
        h.leftHand = WeaponCatalogue(h, 101);
        h.armour = ArmourCatalogue(1);
        h.Magic(1) = GetSpell(25);  // a heal
        h.Magic(2) = GetSpell(2);
    }
    void TownAt(Progress p) {
        Town();
        game().heroProgress = p;
        ShowTown(*app);
    }
    void HeroTurn() {
        Town();
        Click("ComMain06");
        for (int i = 0; i < 50 && C("PageBattle").visible && !C("ComBattle2").visible; ++i) Click("ComBattle1");
    }
    void Hunt() {
        Town();
        std::filesystem::create_directory(folder / kSlotFolderName);
        const CharacterRecord& h = game().hero;
        ASSERT_TRUE(WriteSaveFile(SlotFilePath(folder.str(), 1), SaveFile{kKindExported, h, {1, 1, 0}}));
        ASSERT_TRUE(WriteSaveFile(SlotFilePath(folder.str(), 2), SaveFile{kKindRasetsuReturned, h, {1, 1, 0}}));
        app->Get<RakPage>().EnterHunt();
    }
};

struct Scene {
    const char* name;
    std::function<void(Harness&)> reach;
    bool menus = false;  // the menu's commands are tried here too
};

const Scene kScenes[] = {
    {"the title", [](Harness&) {}, true},
    {"a new hero's sheet", [](Harness& h) { h.Click("ComTitle1"); }},
    {"the town", [](Harness& h) { h.Town(); }, true},
    {"the town in test mode",
     [](Harness& h) {
         h.Town();
         h.game().testMode = kTrue;
         h.C("ComTest1").visible = true;
     }},
    {"the last cell after a victory", [](Harness& h) { h.TownAt({6, 6, 1}); }},
    {"before the door", [](Harness& h) { h.TownAt({6, 5, 1}); }},
    {"the status view",
     [](Harness& h) {
         h.Town();
         h.Click("ComMain01");
     }},
    {"a change of portrait offered",
     [](Harness& h) {
         h.Town();
         h.Click("ComMain01");
         h.Click("ComMake3");
     }},
    {"the name shop",
     [](Harness& h) {
         h.Town();
         h.Click("ComMain01");
         (*h).Dispatch("LabMake5(0)", Event::DblClick);
     }},
    {"a new name typed",
     [](Harness& h) {
         h.Town();
         h.Click("ComMain01");
         (*h).Dispatch("LabMake5(0)", Event::DblClick);
         (*h).Type("TxtName", "名刀");
     }},
    {"the inn",
     [](Harness& h) {
         h.Town();
         h.Click("ComMain02");
     }},
    {"the inn in the morning",
     [](Harness& h) {
         h.Town();
         h.Click("ComMain02");
         h.Click("ComINN1");
     }},
    {"the save office",
     [](Harness& h) {
         h.Town();
         h.Click("ComMain03");
     }},
    {"after a save",
     [](Harness& h) {
         h.Town();
         h.Click("ComMain03");
         h.Click("ComSave1");
     }},
    {"the training hall",
     [](Harness& h) {
         h.Town();
         h.Click("ComMain04");
     }},
    {"the shop",
     [](Harness& h) {
         h.Town();
         h.Click("ComMain05");
     }},
    {"a purchase asked",
     [](Harness& h) {
         h.Town();
         h.Click("ComMain05");
         h.Click("ComShop4(0)");
     }},
    {"a sale asked",
     [](Harness& h) {
         h.Town();
         h.Click("ComMain05");
         h.Click("ComShop3(0)");
     }},
    {"the magic page",
     [](Harness& h) {
         h.Town();
         h.Click("ComMain10");
     }},
    {"a spell picked",
     [](Harness& h) {
         h.Town();
         h.Click("ComMain10");
         h.Click("LabMagic1(2)");
     }},
    {"a heal asked",
     [](Harness& h) {
         h.Town();
         h.Click("ComMain10");
         h.Click("LabMagic1(1)");
         h.Click("ComMagic4");
     }},
    {"a fight", [](Harness& h) {
         h.Town();
         h.Click("ComMain06");
     }, true},
    {"the hero's turn", [](Harness& h) { h.HeroTurn(); }},
    {"a boss fight",
     [](Harness& h) {
         h.Town();
         h.Click("ComMain07");
     }},
    {"the memorial", [](Harness& h) { h.app->Get<DeathPage>().Open("アルス"); }, true},
    {"a story",
     [](Harness& h) {
         h.Town();
         StartStory(*h, 101);
     }},
    {"a story's question",
     [](Harness& h) {
         h.Town();
         StartStory(*h, 115);
     }},
    {"an ending",
     [](Harness& h) {
         h.Town();
         StartStory(*h, 1080);
     },
     true},
    {"the talk page",
     [](Harness& h) {
         h.Town();
         StartStory(*h, 242);
     }},
    {"the hunt", [](Harness& h) { h.Hunt(); }},
    {"a defeated Rasetsu",
     [](Harness& h) {
         h.Hunt();
         h.Click("ComRak2");
     }},
    {"a Rasetsu's sheet",
     [](Harness& h) {
         h.Hunt();
         h.Click("ComRak6");
     }},
};

const char* Suffix(Event e) {
    switch (e) {
        case Event::Click: return "_Click";
        case Event::DblClick: return "_DblClick";
        case Event::MouseMove: return "_MouseMove";
        case Event::Change: return "_Change";
        case Event::Timer: return "_Timer";
    }
    return "";
}

// What a player can use in this state: every handled event of the
// reachable controls of the visible pages (one element of each control
// array), the running timers and, where asked, the menu.
struct Target {
    std::string control;  // "ComStrong1(0)", "mnuLoad"
    std::string key;      // "ComStrong1_Click"
    Event event;
};

bool Reachable(const Form& form, const Control& c) {
    for (const Control* p = &c; p; p = p->parent.empty() ? nullptr : form.Find(p->parent))
        if (!p->visible || !p->enabled) return false;
    return true;
}

std::vector<Target> TargetsOf(Form1& app, bool menus) {
    std::vector<Target> out;
    std::set<std::string> seen;
    for (const auto& c : app.form.controls()) {
        const bool timer = c->kind == ControlKind::Timer && c->enabled;
        if (c->kind == ControlKind::Page || (!timer && !Reachable(app.form, *c))) continue;
        for (Event e : app.EventsOf(c->name)) {
            const std::string key = c->base + Suffix(e);
            if (seen.insert(key).second) out.push_back({c->name, key, e});
        }
    }
    if (menus)
        for (const auto& item : app.form.menu) out.push_back({item.name, item.name + "_Click", Event::Click});
    return out;
}

// The player can go on: a usable button in front, or a designed end.
::testing::AssertionResult HasAWayOn(Harness& h) {
    Form1& app = *h;
    const std::string front = app.form.FrontPage();
    if (front == "PageDeath") return ::testing::AssertionSuccess();
    if (front == "PageStory") {
        const StoryPage& story = app.Get<StoryPage>();
        const bool noButton =
            !h.C("ComStory1").visible && !h.C("ComStory2(0)").visible && !h.C("ComStory2(1)").visible;
        if (noButton && (story.currentStep == 1081 || story.currentStep == 2043))
            return ::testing::AssertionSuccess();  // an ending
    }
    if (!front.empty() && h.C(front).enabled)
        for (const auto& c : app.form.controls())
            if (c->kind == ControlKind::Button && c->parent == front && c->visible && c->enabled &&
                app.Handles(c->name, Event::Click))
                return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no way on from " << (front.empty() ? "no page" : front);
}

TEST(WayOn, AFailureAtAnyStepOfAnyHandlerLeavesAWayOn) {
    std::set<std::string> tried;
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(scene.name);
        std::vector<Target> targets;
        {
            Harness h;
            scene.reach(h);
            targets = TargetsOf(*h, scene.menus);
        }
        for (const Target& t : targets) {
            SCOPED_TRACE(t.key);
            tried.insert(t.key);
            for (int step = 1; step <= 5000; ++step) {
                Harness h;
                scene.reach(h);
                if (t.event == Event::Change) h.C(t.control).caption = "変わった";
                const std::size_t boxes = h.host.boxes.size();
                h.app->form.InjectFaultAtLookup(step);
                h.app->Dispatch(t.control, t.event);
                if (h.app->form.FaultPending()) break;  // the handler ended before this step
                if (h.app->ended()) continue;
                SCOPED_TRACE("failing at look-up " + std::to_string(step));
                ASSERT_GT(h.host.boxes.size(), boxes) << "the failure is reported";
                EXPECT_EQ(h.host.boxes.back().text, UnexpectedErrorText(kErrOverflow));
                ASSERT_TRUE(HasAWayOn(h));
            }
        }
    }
    // Every handler of every page was made to fail somewhere above: a new
    // page or control needs a scene that reaches it.
    Harness h;
    for (const std::string& key : h.app->BoundHandlers()) EXPECT_TRUE(tried.count(key)) << key << " was never tried";
}

// A page that throws what no rule of the game throws.
class OddPage : public Page {
public:
    explicit OddPage(Form1& app) : Page(app, "PageOdd") {}
    void Declare() override {
        AddPage();
        Add(ControlKind::Button, "ComOdd1", 8, 8, 80, 24, "int");
        Add(ControlKind::Button, "ComOdd2", 8, 40, 80, 24, "string");
        On("ComOdd1", Event::Click, &OddPage::ComOdd1_Click);
        On("ComOdd2", Event::Click, &OddPage::ComOdd2_Click);
    }
    void ComOdd1_Click() { throw 42; }
    void ComOdd2_Click() {
        Hide(name());  // half-way: no page is left
        throw std::string("odd");
    }
};

TEST(WayOn, AnythingThrownIsTrappedAndTheWayOnKept) {
    ScopedRandom random(1);
    ScriptedHost host;
    Form1 app(host, [](Form1& a) {
        PageList pages = TheGamePages(a);
        pages.push_back(std::make_unique<OddPage>(a));
        return pages;
    });
    app.FormLoad(false);
    app.ShowOnly("PageOdd");
    for (const char* button : {"ComOdd1", "ComOdd2"}) {
        SCOPED_TRACE(button);
        host.boxes.clear();
        EXPECT_TRUE(app.Dispatch(button, Event::Click));
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, UnexpectedErrorText(kErrInternal));
        EXPECT_FALSE(app.ended());
    }
    // The second left no page: no hero is in play, so the title is shown.
    EXPECT_EQ(app.form.VisiblePages(), std::vector<std::string>{"PageTitle"});
}

}  // namespace
}  // namespace ostrel
