// What the benchmarks share: a time per iteration measured around the part
// that matters, with its percentiles; a game on the scripted Host of the
// tests, with the build's own pictures; a folder for the player's files.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/random.h"
#include "pages/form/form1.h"
#include "tests/support/scripted_host.h"
#include "ui/image/bitmap_file.h"

namespace ostrel::bench {

// The sample at quantile q (0..1) of `samples`, nearest rank.
inline double Quantile(std::vector<double> samples, double q) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(samples.size())));
    return samples[std::min(samples.size(), std::max<std::size_t>(rank, 1)) - 1];
}

// Runs `prepare` (not timed) and then `body` (timed) once per iteration.
// The library gets the body's time as the iteration's time (register the
// benchmark with UseManualTime()); the counters p50_us, p99_us and max_us
// are the body's times, in microseconds, over all iterations.
template <class Prepare, class Body>
void TimeEach(benchmark::State& state, Prepare&& prepare, Body&& body) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> seconds;
    seconds.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        prepare();
        const auto start = Clock::now();
        body();
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(s);
        seconds.push_back(s);
    }
    state.counters["p50_us"] = Quantile(seconds, 0.50) * 1e6;
    state.counters["p99_us"] = Quantile(seconds, 0.99) * 1e6;
    state.counters["max_us"] = Quantile(seconds, 1.0) * 1e6;
}

template <class Body>
void TimeEach(benchmark::State& state, Body&& body) {
    TimeEach(state, [] {}, body);
}

// The build folder: its cg/ and pics/ hold the game's rendered pictures.
inline std::string BuildFolder() { return OSTREL_BENCH_PICTURES; }

// A fresh folder for the player's files, removed with everything in it.
class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string str() const { return path_.string(); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The scripted Host of the page tests, with the game's pictures: served from
// memory (read once from the build folder), or read from their files at
// every request as the window does (`fromDisk`). It forgets the requests
// and boxes it saw, so a long run does not grow.
class BenchHost : public testing::ScriptedHost {
public:
    explicit BenchHost(std::string programFolder) {
        folder = std::move(programFolder);
        namespace fs = std::filesystem;
        for (const char* sub : {"cg", "pics"}) {
            std::error_code ec;
            for (const auto& e : fs::directory_iterator(fs::path(BuildFolder()) / sub, ec))
                if (auto p = LoadBitmapFile(e.path().string())) pictures[e.path().string()] = std::move(*p);
        }
    }
    std::optional<Picture> LoadPicture(const std::string& path, PictureSize size) override {
        if (fromDisk) return LoadBitmapFile(path, size);
        auto it = pictures.find(path);
        if (it == pictures.end()) return std::nullopt;
        return it->second;
    }
    std::string PictureFolder() override { return BuildFolder(); }
    void Forget() {
        boxes.clear();
        loads.clear();
        answers.clear();
    }
    bool fromDisk = false;
};

// A game on the bench host: the title shown, the random source seeded.
struct BenchGame {
    explicit BenchGame(const std::string& programFolder) : host(programFolder) { app.FormLoad(false); }
    Control& C(const std::string& name) { return app.form[name]; }
    // A new hero, standing in the town.
    void NewGame() {
        app.Dispatch("ComTitle1", Event::Click);
        app.Type("TxtMake", "アルス");
        app.Dispatch("ComMake4", Event::Click);
        if (!C("PageMain").visible) throw std::logic_error("the new game did not reach the town");
    }

    ScopedRandom random{20011001};
    BenchHost host;
    Form1 app{host};
};

}  // namespace ostrel::bench
