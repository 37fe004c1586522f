// A fresh game window for page tests: scripted Host, seeded random source,
// stock pictures as solid colours so a test can tell them apart.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/random.h"
#include "tests/support/scripted_host.h"
#include "pages/form/form1.h"

namespace ostrel::testing {

// Stock portrait i is filled with this colour.
inline Long StockColour(int i) { return RGB(10 * (i + 1), 20, 30); }

class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        for (int i = 0; i < 6; ++i)
            host.pictures[host.folder + "/pics/hero" + std::to_string(i) + ".bmp"] =
                Picture::Blank(100, 100, StockColour(i));
    }
    void SetUp() override { app.FormLoad(false); }

    Control& C(const std::string& name) { return app.form[name]; }
    Game& game() { return app.game; }
    // The hero of a finished new game, named `name`, standing in the town.
    void NewGame(const std::string& name = "アルス") {
        app.Dispatch("ComTitle1", Event::Click);
        app.Type("TxtMake", name);
        app.Dispatch("ComMake4", Event::Click);
    }

    // Reads the scene on the story page to its end, answering its questions
    // in order (0 "yes", 1 "no"); stops when the page closes or leaves no
    // button. Returns the number of clicks.
    int ReadScene(std::vector<int> answers = {}) {
        int clicks = 0;
        std::size_t next = 0;
        while (C("PageStory").visible && clicks < 1000) {
            if (C("ComStory1").visible) {
                app.Dispatch("ComStory1", Event::Click);
            } else if (C("ComStory2(0)").visible) {
                EXPECT_LT(next, answers.size()) << "a question nobody answers";
                int a = next < answers.size() ? answers[next++] : 1;
                app.Dispatch("ComStory2(" + std::to_string(a) + ")", Event::Click);
            } else {
                break;  // the end of the game: no button is left
            }
            ++clicks;
        }
        return clicks;
    }

    ScopedRandom random{12345};
    ScriptedHost host;
    Form1 app{host};
};

}  // namespace ostrel::testing
