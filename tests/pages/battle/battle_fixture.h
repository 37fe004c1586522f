// A fresh game on the battle page with two plain fighters, a scripted Host
// and a scripted random source, for driving the duel click by click.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "battle/duel.h"
#include "core/random.h"
#include "pages/battle/battle_page.h"
#include "pages/form/form1.h"
#include "tests/support/scripted_host.h"

namespace ostrel::testing {

// Only the name and HP are set, with hp equal to maxHp so the fighter starts at full health; every
// other field keeps its default.
inline Combatant Fighter(const std::string& name, Long hp) {
    Combatant c;
    c.name = SetTextField(name);
    c.maxHp = hp;
    c.hp = hp;
    return c;
}

// Members are built in declaration order, so host and random exist before app is built on host.
// page, duel, hero and foe are references taken from the finished app, so they must stay declared
// after it.
struct BattleFixture : ::testing::Test {
    ScriptedHost host;
    ScopedRandom random{11};
    Form1 app{host};
    BattlePage& page = app.Get<BattlePage>();
    Duel& duel = page.duel;
    Combatant& hero = app.game.combatants[0];
    Combatant& foe = app.game.combatants[1];

    void SetUp() override {
        // FormLoad runs first so that its own setup cannot overwrite the hero and combatants
        // assigned after it.
        app.FormLoad(false);
        app.game.hero.name = SetTextField("勇者");
        app.game.hero.maxHp = app.game.hero.hp = 100;
        app.game.heroProgress = {1, 1, 0};
        hero = Fighter("勇者", 100);
        foe = Fighter("魔物", 100);
        // The title page is swapped for the battle page and the commands are hidden, so each test
        // starts from a bare battle screen.
        app.Hide("PageTitle");
        app.Show("PageBattle");
        page.HideBattleCommands();
    }

    // The duel about to run `phase` with `actor` acting on the other.
    void At(Long phase, int actor = 0) {
        duel.BattlePhase = phase;
        duel.ActorIndex = static_cast<Integer>(actor);
        // The target is always the other fighter: actor 0 acts on 1, and actor 1 acts on 0.
        duel.TargetIndex = static_cast<Integer>(1 - actor);
    }
    void Draws(std::initializer_list<float> values) {
        // Values are queued through ScopedRandom::Then in the order given.
        for (float r : values) random.Then(r);
    }
    bool Click(const char* name) { return app.Dispatch(name, Event::Click); }
    void Next() { Click("ComBattle1"); }
    Control& C(const std::string& name) { return app.form[name]; }
    std::string Message() { return C("LabBattle3").caption; }
    std::string Odds() { return C("LabBattle4").caption; }
    bool Shown(const std::string& name) { return C(name).visible; }
    // This counts the draws still queued on Random(), so a test can check that the duel consumed
    // exactly the draws it scripted.
    std::size_t DrawsLeft() { return Random().QueuedCount(); }
    // Lines are joined with '\r' between them and none after the last: {"a", "b"} gives "a\rb",
    // one line gives itself, and an empty list gives "".
    static std::string Lines(std::initializer_list<std::string> lines) {
        std::string out;
        bool first = true;
        for (const auto& l : lines) {
            if (!first) out += '\r';
            out += l;
            first = false;
        }
        return out;
    }
};

}  // namespace ostrel::testing
