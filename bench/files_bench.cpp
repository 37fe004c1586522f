// The player's files: the Rasetsu hunt over the 999 slots of the dat
// folder, save and load, each beside its floor, the least the file system
// must do for the same files. See docs/performance.md.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "bench/bench_support.h"
#include "pages/persist/rak_page.h"
#include "pages/persist/save_page.h"
#include "persist/program_folder.h"
#include "persist/rasetsu.h"
#include "persist/save_file.h"

namespace ostrel::bench {
namespace {

constexpr int kSearchRuns = 300;
constexpr int kFileRuns = 1000;

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The dat folder of a hunt: empty, or with 999 slot files that the hunt
// must open and refuse (whole saved games, kind 0, which no slot takes),
// or with 999 exported heroes (kind 1) that it offers.
enum class Slots { Empty, Refused, Offered };

struct Hunt {
    explicit Hunt(Slots slots) : g(folder.str()) {
        std::filesystem::create_directory(folder / kSlotFolderName);
        if (slots != Slots::Empty) {
            g.NewGame();
            const SaveFile file{slots == Slots::Refused ? kKindSavedGame : kKindExported, g.app.game.hero, {}};
            const std::string bytes = EncodeSaveFile(file);
            for (int n = 1; n <= kLastSlot; ++n) WriteBytes(SlotFilePath(folder.str(), n), bytes);
        }
        for (int n = 1; n <= kLastSlot; ++n) paths.push_back(SlotFilePath(folder.str(), n));
    }
    Folder folder;
    BenchGame g;
    std::vector<std::string> paths;
};

// The whole ring from the end of the hunt: 999 slots, none offered.
void HuntThroughAll(benchmark::State& state, Slots slots) {
    Hunt h(slots);
    RakPage& page = h.g.app.Get<RakPage>();
    TimeEach(state, [&] { h.g.host.Forget(); }, [&] { page.羅刹呼び(kLastSlot); });
    if (h.g.app.game.rasetsuNumber != 0) state.SkipWithError("the hunt offered a slot");
}
void BM_HuntEmptyFolder(benchmark::State& state) { HuntThroughAll(state, Slots::Empty); }
void BM_HuntRefused999(benchmark::State& state) { HuntThroughAll(state, Slots::Refused); }
BENCHMARK(BM_HuntEmptyFolder)->UseManualTime()->Iterations(kSearchRuns)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HuntRefused999)->UseManualTime()->Iterations(kSearchRuns)->Unit(benchmark::kMicrosecond);

// The one look at a full dat folder that every search begins with.
void BM_ListSlots999(benchmark::State& state) {
    Hunt h(Slots::Refused);
    TimeEach(state, [&] { benchmark::DoNotOptimize(SlotsPresent(h.folder.str())); });
}
BENCHMARK(BM_ListSlots999)->UseManualTime()->Iterations(kSearchRuns)->Unit(benchmark::kMicrosecond);

// "≫" with 999 Rasetsu: the next slot read, checked and shown with its
// portrait.
void BM_HuntNextOf999(benchmark::State& state) {
    Hunt h(Slots::Offered);
    RakPage& page = h.g.app.Get<RakPage>();
    page.EnterHunt();
    TimeEach(state, [&] { h.g.host.Forget(); }, [&] { h.g.app.Dispatch("ComRak2", Event::Click); });
    if (h.g.app.game.rasetsuNumber == 0) state.SkipWithError("the hunt offered nothing");
}
BENCHMARK(BM_HuntNextOf999)->UseManualTime()->Iterations(kFileRuns)->Unit(benchmark::kMicrosecond);

// The floor of the hunt: 999 opens of the slot files that fail, in an empty
// dat folder; and with the 999 refused files, each opened, its frame's head
// (magic and kind) read and closed: the least that tells a file is no slot.
void BM_FloorFailedOpens999(benchmark::State& state) {
    Hunt h(Slots::Empty);
    TimeEach(state, [&] {
        for (const std::string& p : h.paths) {
            const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
        }
    });
}
void BM_FloorOpenReadHead999(benchmark::State& state) {
    Hunt h(Slots::Refused);
    char head[11];
    TimeEach(state, [&] {
        for (const std::string& p : h.paths) {
            const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            benchmark::DoNotOptimize(::read(fd, head, sizeof head));
            ::close(fd);
        }
    });
}
BENCHMARK(BM_FloorFailedOpens999)->UseManualTime()->Iterations(kSearchRuns)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorOpenReadHead999)->UseManualTime()->Iterations(kSearchRuns)->Unit(benchmark::kMicrosecond);

// Saving: save.dat and the report, each replaced in one step. The floor
// writes the same bytes into a new file, syncs its data and renames it over
// the old one, for both files.
void BM_SaveGame(benchmark::State& state) {
    Folder folder;
    BenchGame g(folder.str());
    g.NewGame();
    TimeEach(state, [&] {
        if (!SaveGame(g.app, g.app.game.hero, g.app.game.heroProgress)) state.SkipWithError("the save failed");
    });
}
BENCHMARK(BM_SaveGame)->UseManualTime()->Iterations(kFileRuns)->Unit(benchmark::kMicrosecond);

void BM_FloorSaveWrites(benchmark::State& state) {
    Folder folder;
    BenchGame g(folder.str());
    g.NewGame();
    SaveGame(g.app, g.app.game.hero, g.app.game.heroProgress);
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* name : {kSaveFileName, kReportFileName}) {
        const std::string path = ProgramFilePath(folder.str(), name);
        files.emplace_back(path, ReadBytes(path));
    }
    TimeEach(state, [&] {
        for (const auto& [path, bytes] : files) {
            const std::string temporary = path + ".new";
            const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
            ::fdatasync(fd);
            ::close(fd);
            std::rename(temporary.c_str(), path.c_str());
        }
    });
}
BENCHMARK(BM_FloorSaveWrites)->UseManualTime()->Iterations(kFileRuns)->Unit(benchmark::kMicrosecond);

// Loading save.dat into the game; the floor reads its bytes.
void BM_LoadGame(benchmark::State& state) {
    Folder folder;
    BenchGame g(folder.str());
    g.NewGame();
    SaveGame(g.app, g.app.game.hero, g.app.game.heroProgress);
    TimeEach(state, [&] {
        if (LoadGame(g.app) != 1) state.SkipWithError("nothing loaded");
    });
}
BENCHMARK(BM_LoadGame)->UseManualTime()->Iterations(kFileRuns)->Unit(benchmark::kMicrosecond);

void BM_FloorLoadRead(benchmark::State& state) {
    Folder folder;
    BenchGame g(folder.str());
    g.NewGame();
    SaveGame(g.app, g.app.game.hero, g.app.game.heroProgress);
    const std::string path = ProgramFilePath(folder.str(), kSaveFileName);
    std::string bytes(kSaveFileBytes, '\0');
    TimeEach(state, [&] {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(::read(fd, bytes.data(), bytes.size()));
        ::close(fd);
    });
}
BENCHMARK(BM_FloorLoadRead)->UseManualTime()->Iterations(kFileRuns)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel::bench
