// The mixer the sound device plays through, heard by rendering it directly: overlapping
// clips never reach full scale, a clip alone comes out as it went in, stops and the mute
// never click, loops repeat without a seam.
#include "desktop/sound_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "desktop/sound_synth.h"

namespace bv {
namespace {

// The mixer is driven without a device: clips are started under a key, and time passes only as
// frames are rendered, so each result is repeatable. Output is then compared with the source
// samples or measured by its peak and its steps. The limiter delays everything by its latency, so
// comparisons by sample shift their index by that amount. Voices and master volume carry over from
// one listen() to the next on the same mixer.
constexpr int kRate = 48000;

SoundMixer::Clip clipOf(const std::string& name) {
    const std::vector<std::int16_t> mono = synthesize(name, kRate);
    auto samples = std::make_shared<std::vector<float>>(mono.size());
    // Dividing by 32768 maps the 16-bit range to -1 up to just under 1: -32768 becomes exactly -1
    // and 32767 about 0.99997.
    for (std::size_t i = 0; i < mono.size(); ++i) (*samples)[i] = static_cast<float>(mono[i]) / 32768.0f;
    return samples;
}

/// `seconds` of the mixer's output, one channel of it.
std::vector<float> listen(SoundMixer& mixer, double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> out(frames * 2);
    for (std::size_t done = 0; done < frames;) {
        // One second, 48000 frames, is 46 full blocks and a last one of 896, so voices and the
        // limiter must carry their state across block edges.
        const std::size_t block = std::min<std::size_t>(1024, frames - done);  // the device's blocks
        mixer.render(out.data() + done * 2, block);
        done += block;
    }
    std::vector<float> left(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        left[i] = out[i * 2];
        EXPECT_EQ(out[i * 2], out[i * 2 + 1]) << "both channels carry the same mono mix";
    }
    return left;
}

float peakOf(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

struct Start {
    const char* clip;
    double at;  // seconds after the first
    bool loop;
};

/// The same starts summed plainly, as a mixer without headroom adds them.
std::vector<float> plainSum(const std::vector<Start>& starts, double seconds) {
    std::vector<float> sum(static_cast<std::size_t>(seconds * kRate), 0.0f);
    for (const Start& s : starts) {
        const auto clip = clipOf(s.clip);
        // `i` walks the output from the clip's start time while `k` walks the clip; at the clip's
        // end a loop rewinds `k` and a one-shot leaves the rest untouched.
        for (auto i = static_cast<std::size_t>(s.at * kRate), k = std::size_t{0}; i < sum.size(); ++i, ++k) {
            if (k >= clip->size()) {
                if (!s.loop) break;
                k = 0;
            }
            sum[i] += (*clip)[k];
        }
    }
    return sum;
}

// Renders up to each start before adding its voice, so starts must be in time order: a negative
// gap cannot become a frame count. Starts at 0, 0.3 and 0.3 render 0, 14400 and 0 frames in
// between, so the last two begin on the same frame. Each start takes a new key, so none replaces
// an earlier voice.
std::vector<float> mixed(const std::vector<Start>& starts, double seconds) {
    SoundMixer mixer(kRate, 2);
    std::vector<float> out;
    double now = 0;
    std::uint64_t key = 1;
    for (const Start& s : starts) {
        const std::vector<float> part = listen(mixer, s.at - now);
        out.insert(out.end(), part.begin(), part.end());
        now = s.at;
        mixer.play(key++, clipOf(s.clip), s.loop, 1.0f);
    }
    const std::vector<float> rest = listen(mixer, seconds - now);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

TEST(SoundMixer, TheWorstOverlapsNeverReachFullScale) {
    struct Case {
        const char* name;
        std::vector<Start> starts;  // in time order
    };
    const Case cases[] = {
        // The last reel's thump lands on the win count's first tick.
        {"stop over the count", {{"win_count", 0, true}, {"reel_end", 0, false}}},
        {"stop, land, count, coins, big win",
         {{"spin", 0, true}, {"reel_end", 0.3, false}, {"land", 0.3, false}, {"win_count", 0.3, true},
          {"coins", 0.3, false}, {"big_win", 0.3, false}}},
        {"a level-up on top of a big win's count",
         {{"win_count", 0, true}, {"coins", 0, false}, {"awesome_win", 0, false}, {"reel_end", 0.1, false},
          {"level_up", 0.1, false}, {"win_count_end", 0.2, false}, {"button", 0.25, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this check a case could pass the ceiling test merely because its clips are too
        // quiet to need limiting.
        EXPECT_GT(peakOf(plainSum(c.starts, 3)), 1.0f) << "the case must overload a plain sum";
        const std::vector<float> out = mixed(c.starts, 3);
        EXPECT_LE(peakOf(out), PeakLimiter::kCeiling);
        EXPECT_GT(peakOf(out), 0.8f * PeakLimiter::kCeiling) << "limited, not squashed";
    }
}

TEST(SoundMixer, AClipAloneComesOutAsItWentIn) {
    for (const std::string& name : soundNames()) {
        SCOPED_TRACE(name);
        const auto clip = clipOf(name);
        SoundMixer mixer(kRate, 2);
        mixer.play(7, clip, false, 1.0f);
        const std::size_t delay = mixer.limiter().latency();
        // The latency lets the clip's last samples come through, and the extra 0.01 seconds, 480
        // frames, runs past its end so that the voice can be dropped.
        const std::vector<float> out = listen(mixer, static_cast<double>(clip->size() + delay) / kRate + 0.01);
        // Exact equality demands a gain of exactly 1 throughout; even slight limiting or smoothing
        // would fail here.
        for (std::size_t i = 0; i < clip->size(); ++i) ASSERT_EQ(out[i + delay], (*clip)[i]) << "sample " << i;
        EXPECT_EQ(peakOf(out), peakOf(*clip));
        EXPECT_FALSE(mixer.isPlaying(7));
        EXPECT_EQ(mixer.voices(), 0u) << "a clip that ended leaves no voice";
    }
}

TEST(SoundMixer, AVoiceVolumeScalesItAndLoopsRepeatWithoutASeam) {
    const auto clip = clipOf("win_count");
    SoundMixer mixer(kRate, 2);
    mixer.play(1, clip, true, 0.5f);
    const std::size_t delay = mixer.limiter().latency();
    const std::vector<float> out = listen(mixer, 2.5 * static_cast<double>(clip->size()) / kRate);
    // Wrapping the index expects sample 0 directly after the last one, so a gap or a repeated
    // sample at the loop point shifts all later samples and fails. Halving a float of this size is
    // exact, so no tolerance is needed.
    for (std::size_t i = delay; i < out.size(); ++i)
        ASSERT_EQ(out[i], 0.5f * (*clip)[(i - delay) % clip->size()]) << "sample " << i;
    EXPECT_TRUE(mixer.isPlaying(1));
}

/// The largest jump between neighbouring samples over [from, to).
float largestStep(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float step = 0;
    // Starting no lower than 1 keeps `i - 1` inside the vector; otherwise the first step measured
    // is the one leading into `from`.
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to && i < s.size(); ++i)
        step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

TEST(SoundMixer, StoppingRestartingAndMutingFadeInsteadOfClicking) {
    // A smooth loud tone, whose own steps are small: a cut would jump by most of its height.
    auto tone = std::make_shared<std::vector<float>>(kRate / 5);
    for (std::size_t i = 0; i < tone->size(); ++i)
        (*tone)[i] = 0.8f * static_cast<float>(std::sin(2 * 3.14159265358979 * 200 * static_cast<double>(i) / kRate));
    // About 0.021 for this tone, against the 0.8 that a cut at a crest would jump.
    const float loudest = largestStep(*tone, 0, tone->size());
    struct Case {
        const char* name;
        void (*act)(SoundMixer&, const SoundMixer::Clip&);
        bool playing;  // the key still sounds afterwards
    };
    const Case cases[] = {
        {"stop", [](SoundMixer& m, const SoundMixer::Clip&) { m.stop(1); }, false},
        {"restart", [](SoundMixer& m, const SoundMixer::Clip& c) { m.play(1, c, true, 1.0f); }, true},
        {"mute", [](SoundMixer& m, const SoundMixer::Clip&) { m.setMasterVolume(0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundMixer mixer(kRate, 2);
        mixer.play(1, tone, true, 1.0f);
        // This is 2460 frames, or 10.25 periods, so the next sample taken from the tone is at its
        // peak, the worst place to cut.
        std::vector<float> out = listen(mixer, 0.05125);  // at a crest of the tone
        const std::size_t cut = out.size();
        c.act(mixer, tone);
        const std::vector<float> after = listen(mixer, 0.1);
        out.insert(out.end(), after.begin(), after.end());
        EXPECT_EQ(mixer.isPlaying(1), c.playing);
        // The window opens 10 samples before the action to include the join itself and runs about
        // 42 ms past it, leaving room for the limiter's delay and the fade.
        EXPECT_LE(largestStep(out, cut - 10, cut + 2000), loudest * 1.5f) << "a jump larger than the tone's own";
    }
}

TEST(SoundMixer, MutedPlaysNothingAndTimeGoesOn) {
    SoundMixer mixer(kRate, 2);
    mixer.setMasterVolume(0);
    listen(mixer, 0.05);  // the ramp down from the start's full volume
    mixer.play(1, clipOf("coins"), false, 1.0f);
    mixer.play(2, clipOf("win_count"), true, 1.0f);
    // Exactly zero is required, not just quiet. The voices must still advance through these 1.1
    // seconds, or the one-shot would not have ended by the next check.
    EXPECT_EQ(peakOf(listen(mixer, 1.1)), 0.0f);
    EXPECT_FALSE(mixer.isPlaying(1)) << "the one-shot ended while muted";
    mixer.setMasterVolume(1);
    EXPECT_GT(peakOf(listen(mixer, 0.2)), 0.3f) << "the loop is heard again";
}

}  // namespace
}  // namespace bv
