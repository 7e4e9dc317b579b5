// What the audio thread pays for one device block (1024 frames, stereo, 48 kHz: 21.3 ms of
// sound): silence, a lone loop, and the busiest moments of a big win, limiter included.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "desktop/sound_mixer.h"
#include "desktop/sound_synth.h"

namespace {

constexpr int kRate = 48000;
constexpr std::size_t kBlock = 1024;

bv::SoundMixer::Clip clipOf(const std::string& name) {
    const std::vector<std::int16_t> mono = bv::synthesize(name, kRate);
    auto samples = std::make_shared<std::vector<float>>(mono.size());
    for (std::size_t i = 0; i < mono.size(); ++i) (*samples)[i] = static_cast<float>(mono[i]) / 32768.0f;
    return samples;
}

void mixBlock(benchmark::State& state, const std::vector<const char*>& loops) {
    bv::SoundMixer mixer(kRate, 2);
    std::uint64_t key = 1;
    for (const char* name : loops) mixer.play(key++, clipOf(name), true, 1.0f);
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        mixer.render(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kBlock));
}

void BM_Silence(benchmark::State& state) { mixBlock(state, {}); }
void BM_SpinLoop(benchmark::State& state) { mixBlock(state, {"spin"}); }
// Looped so that every block keeps all of them sounding (and the limiter working).
void BM_BigWin(benchmark::State& state) {
    mixBlock(state, {"spin", "win_count", "coins", "awesome_win", "level_up", "reel_end", "land"});
}

BENCHMARK(BM_Silence);
BENCHMARK(BM_SpinLoop);
BENCHMARK(BM_BigWin);

}  // namespace
