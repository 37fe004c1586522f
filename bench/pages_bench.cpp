// The heaviest handler of the pages a player waits on, through the
// dispatcher as the window calls them, on the scripted Host of the tests.
// Each reports its p99 (goal: under 1 ms); see docs/performance.md.
#include "bench/bench_support.h"
#include "pages/form/navigation.h"
#include "pages/form/portrait.h"
#include "pages/town/main_page.h"
#include "pages/town/make_page.h"

namespace ostrel::bench {
namespace {

constexpr int kHandlerRuns = 3000;

// "▼" or "アタック" in a free fight: one step of the duel and its redraw. A
// fight that ended is replaced by a new one from the town, untimed.
void BM_BattleStep(benchmark::State& state) {
    Folder folder;
    BenchGame g(folder.str());
    g.NewGame();
    const CharacterRecord hero = g.app.game.hero;
    std::string button;
    TimeEach(
        state,
        [&] {
            g.host.Forget();
            for (int tries = 0;; ++tries) {
                if (g.C("PageBattle").visible && g.C("ComBattle1").visible) button = "ComBattle1";
                else if (g.C("PageBattle").visible && g.C("ComBattle2").visible &&
                         g.C("ComBattle2").caption == "アタック")
                    button = "ComBattle2";
                else button.clear();
                if (!button.empty()) return;
                if (tries > 100) throw std::logic_error("no fight to step");
                g.app.game.hero = hero;
                ShowTown(g.app);
                g.app.Dispatch("ComMain06", Event::Click);
            }
        },
        [&] { g.app.Dispatch(button, Event::Click); });
}
BENCHMARK(BM_BattleStep)->UseManualTime()->Iterations(kHandlerRuns)->Unit(benchmark::kMicrosecond);

// "フリーファイト": the opponent built, the page shown, the first step drawn.
void BM_FreeFightStart(benchmark::State& state) {
    Folder folder;
    BenchGame g(folder.str());
    g.NewGame();
    const CharacterRecord hero = g.app.game.hero;
    TimeEach(
        state,
        [&] {
            g.host.Forget();
            g.app.game.hero = hero;
            ShowTown(g.app);
        },
        [&] { g.app.Dispatch("ComMain06", Event::Click); });
}
BENCHMARK(BM_FreeFightStart)->UseManualTime()->Iterations(kHandlerRuns)->Unit(benchmark::kMicrosecond);

// The town's stage screen for a cell: captions, status and the three
// opponents' pictures; over the 25 cells of the first stages in turn. With
// the pictures in memory (the scripted Host), and read from their files at
// every redraw (what the window's Host does).
void StageRedraw(benchmark::State& state, bool fromDisk) {
    Folder folder;
    BenchGame g(folder.str());
    g.NewGame();
    g.host.fromDisk = fromDisk;
    MainPage& town = g.app.Get<MainPage>();
    int cell = 0;
    TimeEach(
        state,
        [&] {
            g.host.Forget();
            g.app.game.heroProgress.east = static_cast<Byte>(1 + cell % 5);
            g.app.game.heroProgress.north = static_cast<Byte>(1 + cell / 5 % 5);
            ++cell;
        },
        [&] { town.ステージ画面を設定せよ(); });
}
void BM_StageRedraw(benchmark::State& state) { StageRedraw(state, false); }
void BM_StageRedrawFromFiles(benchmark::State& state) { StageRedraw(state, true); }
BENCHMARK(BM_StageRedraw)->UseManualTime()->Iterations(kHandlerRuns)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StageRedrawFromFiles)->UseManualTime()->Iterations(kHandlerRuns)->Unit(benchmark::kMicrosecond);

// "東へ" and "北へ" through the dispatcher: a move and the redraw it makes,
// pictures read from their files as the window does.
void BM_TravelFromFiles(benchmark::State& state) {
    Folder folder;
    BenchGame g(folder.str());
    g.NewGame();
    g.host.fromDisk = true;
    std::string button;
    TimeEach(
        state,
        [&] {
            g.host.Forget();
            // East four times, then back to the first column one row up.
            Progress& p = g.app.game.heroProgress;
            if (p.east >= 5 && p.north >= 5) {
                p.east = 1;
                p.north = 1;
                g.app.Get<MainPage>().ステージ画面を設定せよ();
            } else if (p.east >= 5) {
                p.east = 1;
                g.app.Get<MainPage>().ステージ画面を設定せよ();
            }
            button = p.east < 5 ? "ComMain08" : "ComMain09";
        },
        [&] { g.app.Dispatch(button, Event::Click); });
}
BENCHMARK(BM_TravelFromFiles)->UseManualTime()->Iterations(kHandlerRuns)->Unit(benchmark::kMicrosecond);

// "物屋": three offers rolled and the shop drawn; "EXIT" back, untimed.
void BM_OpenShop(benchmark::State& state) {
    Folder folder;
    BenchGame g(folder.str());
    g.NewGame();
    TimeEach(
        state,
        [&] {
            g.host.Forget();
            if (!g.C("PageMain").visible) ShowTown(g.app);
        },
        [&] { g.app.Dispatch("ComMain05", Event::Click); });
    if (!g.C("PageShop").visible) state.SkipWithError("the shop did not open");
}
BENCHMARK(BM_OpenShop)->UseManualTime()->Iterations(kHandlerRuns)->Unit(benchmark::kMicrosecond);

// "作り直す" on a new hero's sheet: NewRoll (the roll, a name, the stock
// portrait, the sheet).
void BM_NewRoll(benchmark::State& state) {
    Folder folder;
    BenchGame g(folder.str());
    g.app.Dispatch("ComTitle1", Event::Click);
    if (g.C("ComMake1").caption != "作り直す") state.SkipWithError("no new hero's sheet");
    TimeEach(state, [&] { g.host.Forget(); }, [&] { g.app.Dispatch("ComMake1", Event::Click); });
}
BENCHMARK(BM_NewRoll)->UseManualTime()->Iterations(kHandlerRuns)->Unit(benchmark::kMicrosecond);

// "ステータスを見る": the hero's sheet from the town; "戻る" back, untimed.
void BM_StatusView(benchmark::State& state) {
    Folder folder;
    BenchGame g(folder.str());
    g.NewGame();
    TimeEach(
        state,
        [&] {
            g.host.Forget();
            if (!g.C("PageMain").visible) g.app.Dispatch("ComMake4", Event::Click);
        },
        [&] { g.app.Dispatch("ComMain01", Event::Click); });
    if (!g.C("PageMake").visible) state.SkipWithError("the status view did not open");
}
BENCHMARK(BM_StatusView)->UseManualTime()->Iterations(kHandlerRuns)->Unit(benchmark::kMicrosecond);

// The portrait between the picture box and the character record: drawn
// when a Rasetsu is shown, captured when a hero is made (goal: 0.2 ms).
void BM_DrawPortrait(benchmark::State& state) {
    Folder folder;
    BenchGame g(folder.str());
    g.NewGame();
    const CharacterRecord hero = g.app.game.hero;
    TimeEach(state, [&] { benchmark::DoNotOptimize(PortraitPicture(hero)); });
}
BENCHMARK(BM_DrawPortrait)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_CapturePortrait(benchmark::State& state) {
    Folder folder;
    BenchGame g(folder.str());
    g.NewGame();
    MakePage& sheet = g.app.Get<MakePage>();
    CharacterRecord hero = g.app.game.hero;
    TimeEach(state, [&] {
        sheet.CapturePortrait(hero);
        benchmark::DoNotOptimize(hero.portrait);
    });
}
BENCHMARK(BM_CapturePortrait)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel::bench
