// How long the character files and the hero roll take: a save, a load and a
// received character file all go through these.
#include <benchmark/benchmark.h>

#include "core/character_file.h"
#include "core/random.h"
#include "town/hero_roll.h"

namespace ostrel {
namespace {

CharacterRecord Sample() {
    CharacterRecord c;
    c.name = SetTextField("アイウエオカキクケコサシスセソタチツテト");
    c.talkLine = SetLongText("「・・・」");
    for (int slot = 1; slot <= 10; ++slot) c.Magic(slot).name = SetTextField("フィラデルフィア");
    return c;
}

void BM_EncodeCharacterRecord(benchmark::State& state) {
    CharacterRecord c = Sample();
    for (auto _ : state) benchmark::DoNotOptimize(EncodeCharacterRecord(c));
}
BENCHMARK(BM_EncodeCharacterRecord);

void BM_DecodeCharacterRecord(benchmark::State& state) {
    std::string bytes = EncodeCharacterRecord(Sample());
    for (auto _ : state) benchmark::DoNotOptimize(DecodeCharacterRecord(bytes));
}
BENCHMARK(BM_DecodeCharacterRecord);

void BM_RollHero(benchmark::State& state) {
    ScopedRandom guard(7);
    Game game;
    for (auto _ : state) {
        RollHero(game);
        benchmark::DoNotOptimize(game.hero.money);
    }
}
BENCHMARK(BM_RollHero);

}  // namespace
}  // namespace ostrel
