// The mixer device on SDL's silent driver: clips made once, one channel per source.
#include "desktop/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace bv {
namespace {

// Runs SdlAudioDevice on SDL's dummy driver, so starting, stopping and opening can be checked
// without sound hardware. Each case passes in a synthesizer that counts its calls, which shows
// whether a clip was made or reused, and asks isPlaying() about single sources. Some cases open
// the device in the constructor; others ask for sounds first and open it afterwards, on the
// calling thread or in the background. The driver is chosen through the environment, so it must be
// set before a device opens.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    // The last argument overwrites an existing value; without it, the bad driver name set by some
    // cases would carry over into later ones in the same process.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    /// Two seconds of a quiet tone for any name but "silence".
    SdlAudioDevice::Synthesizer counting() {
        return [this](std::string_view name, int rate) {
            ++made[std::string(name)];
            if (name == "silence") return std::vector<std::int16_t>{};
            // Two seconds is long enough for a clip that does not loop to be still playing when
            // the checks run.
            return std::vector<std::int16_t>(static_cast<std::size_t>(rate) * 2, 1000);
        };
    }
    static ObjectHandle source(std::uint32_t i) { return {i, 1}; }

    std::map<std::string, int> made;
};

TEST_F(SdlAudioDeviceTest, StoppingASourceStopsOnlyItsSound) {
    SdlAudioDevice audio(counting());
    ASSERT_TRUE(audio.isOpen());
    audio.play(source(1), "spin", false, 1);
    audio.play(source(2), "spin", true, 0.5f);
    audio.play(source(3), "coin", false, 1);
    EXPECT_TRUE(audio.isPlaying(source(1)));
    EXPECT_TRUE(audio.isPlaying(source(2)));
    audio.stop(source(2));
    EXPECT_FALSE(audio.isPlaying(source(2)));
    EXPECT_TRUE(audio.isPlaying(source(1)));
    EXPECT_TRUE(audio.isPlaying(source(3)));
    audio.play(source(2), "spin", false, 1);  // a stopped source starts again
    EXPECT_TRUE(audio.isPlaying(source(2)));
    // "spin" was played three times by two sources but made once: clips are kept by name and
    // shared.
    EXPECT_EQ(made, (std::map<std::string, int>{{"coin", 1}, {"spin", 1}}));
}

TEST_F(SdlAudioDeviceTest, ManySourcesEachGetAChannel) {
    SdlAudioDevice audio(counting());
    // Looping keeps the early sources sounding while later ones start, so a source that lost its
    // channel to another would show up below.
    for (std::uint32_t i = 1; i <= 40; ++i) audio.play(source(i), "tick", true, 1);
    for (std::uint32_t i = 1; i <= 40; ++i) EXPECT_TRUE(audio.isPlaying(source(i))) << i;
    audio.stop(source(40));
    EXPECT_TRUE(audio.isPlaying(source(1)));
    EXPECT_FALSE(audio.isPlaying(source(40)));
}

TEST_F(SdlAudioDeviceTest, UnknownSoundPlaysNothingAndIsNotRemadeEachTime) {
    SdlAudioDevice audio(counting());
    audio.play(source(1), "silence", false, 1);
    audio.play(source(1), "silence", false, 1);
    EXPECT_FALSE(audio.isPlaying(source(1)));
    // The empty result is remembered too, so the second play does not ask the synthesizer again.
    EXPECT_EQ(made["silence"], 1);
    audio.setMasterVolume(0.25f);
    audio.setMasterVolume(-3);  // out of range: clamped, no harm
}

TEST_F(SdlAudioDeviceTest, NoDeviceMeansSilenceNotFailure) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioDevice audio(counting());
    // Opening fails without throwing, and the calls below must then do nothing.
    EXPECT_FALSE(audio.isOpen());
    audio.play(source(1), "spin", false, 1);
    audio.stop(source(1));
    audio.setMasterVolume(0.5f);
    EXPECT_FALSE(audio.isPlaying(source(1)));
}

// A device opened later plays what was asked before it opened, in order: a source stopped
// meanwhile stays silent, a later play of a source replaces its earlier one.
TEST_F(SdlAudioDeviceTest, WhatIsAskedBeforeTheDeviceOpensPlaysWhenItOpens) {
    struct Case {
        const char* what;
        bool inBackground;
    };
    for (const Case c : {Case{"opened here", false}, Case{"opened on its own thread", true}}) {
        SCOPED_TRACE(c.what);
        // Both rounds share the fixture's map, so counts from the first would spoil the second.
        made.clear();
        SdlAudioDevice audio(counting(), SdlAudioDevice::Opening::Later);
        EXPECT_FALSE(audio.isOpen());
        audio.setMasterVolume(0.5f);
        audio.play(source(1), "spin", true, 1);
        audio.play(source(2), "coin", false, 1);
        audio.stop(source(2));
        audio.play(source(3), "coin", false, 1);
        audio.play(source(3), "tick", false, 1);
        EXPECT_TRUE(audio.isPlaying(source(1)));  // as far as the game can tell
        EXPECT_FALSE(audio.isPlaying(source(2)));
        if (c.inBackground) audio.openInBackground();
        // Also called after openInBackground(): it must return with the device open, since the
        // next line checks that without waiting.
        audio.open();
        ASSERT_TRUE(audio.isOpen());
        EXPECT_TRUE(audio.isPlaying(source(1)));
        EXPECT_FALSE(audio.isPlaying(source(2)));
        EXPECT_TRUE(audio.isPlaying(source(3)));
        // "coin" was asked for twice but never made: source 2 was stopped and source 3 moved on to
        // "tick" before the device opened.
        EXPECT_EQ(made, (std::map<std::string, int>{{"spin", 1}, {"tick", 1}}));
        audio.play(source(2), "coin", false, 1);  // once open, as before
        EXPECT_TRUE(audio.isPlaying(source(2)));
    }
}

TEST_F(SdlAudioDeviceTest, ADeviceStillOpeningIsWaitedForWhenItGoes) {
    // There is nothing to expect here: the case passes if each destructor returns, whether or not
    // the opening has finished. Several rounds vary the timing.
    for (int i = 0; i < 5; ++i) {
        SdlAudioDevice audio(counting(), SdlAudioDevice::Opening::Later);
        audio.openInBackground();
        audio.play(source(1), "spin", true, 1);
    }
}

TEST_F(SdlAudioDeviceTest, NoDeviceOpenedLaterIsSilenceToo) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioDevice audio(counting(), SdlAudioDevice::Opening::Later);
    audio.play(source(1), "spin", true, 1);
    audio.openInBackground();
    audio.open();
    EXPECT_FALSE(audio.isOpen());
    // The request made before opening is given up once opening fails, and the play below is not
    // held for later either.
    EXPECT_FALSE(audio.isPlaying(source(1)));
    audio.play(source(1), "spin", true, 1);
    EXPECT_FALSE(audio.isPlaying(source(1)));
}

}  // namespace
}  // namespace bv
