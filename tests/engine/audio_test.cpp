// Sound rules both backends keep: fresh ids that are never reused, stopping
// only what still plays, volume clamped to 0..1 and applied to playing
// effects, and the same trace lines whether sound is heard or not.
#include <gtest/gtest.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/Trace.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

class AudioTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A new recorder for each test restarts the ids at 1, which the tests below rely on.
        Audio::install(std::make_unique<RecordingAudio>());
    }
    void TearDown() override {
        Audio::install(nullptr);
        EngineTest::TearDown();
    }
    // Valid only while a recording backend is installed; Audio::recording() is null with any other
    // kind, and this dereferences it.
    RecordingAudio& audio() { return *Audio::recording(); }
    unsigned play(const char* file, bool loop = false, float gain = 1.0f) {
        return Audio::get().playEffect(file, loop, 1.0f, 0.0f, gain);
    }
};

class SilentBackend : public AudioBackend {
public:
    void playMusic(const std::string&, bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    // The fixed id shows which backend answered: a fresh recorder would give 1 for its first
    // effect.
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 42; }
    void stopEffect(unsigned) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float) override {}
    float effectsVolume() const override { return 0; }
};

TEST_F(AudioTest, TheRecordingBackendStandsInUntilAnotherIsInstalled) {
    // Installing null removes the current backend, and a recorder takes over the calls.
    Audio::install(nullptr);
    ASSERT_NE(Audio::recording(), nullptr);
    EXPECT_EQ(Audio::get().playEffect("a.mp3", false, 1, 0, 1), 1u);

    Audio::install(std::make_unique<SilentBackend>());
    EXPECT_EQ(Audio::recording(), nullptr);
    EXPECT_EQ(Audio::get().playEffect("a.mp3", false, 1, 0, 1), 42u);

    // This drops SilentBackend and brings in a new recorder, so the a.mp3 played on the earlier
    // one is not in its list.
    Audio::install(nullptr);
    ASSERT_NE(Audio::recording(), nullptr);
    EXPECT_TRUE(Audio::recording()->playedEffects().empty()) << "a fresh one, not the first";
}

TEST_F(AudioTest, IdsAreFreshAndStoppingOnlyAffectsALiveEffect) {
    unsigned shower = play("Shower.mp3", true);
    unsigned tap = play("Tap_1.mp3");
    EXPECT_EQ(shower, 1u);
    EXPECT_EQ(tap, 2u);
    EXPECT_TRUE(audio().isLooping(shower));
    EXPECT_FALSE(audio().isLooping(tap));

    // Capturing starts after both plays, so stop lines are what it can hold. Of the five stop
    // calls below, just the first meets a live effect and leaves a line.
    TraceCapture traces;
    audio().stopEffect(shower);
    EXPECT_FALSE(audio().isPlaying(shower));
    audio().stopEffect(shower);  // already stopped
    audio().stopEffect(0);
    audio().stopEffect(99);  // never handed out
    // A recorded effect that does not loop lasts one second of the virtual clock, so the tap ends
    // by itself here.
    seconds(1.0);
    EXPECT_FALSE(audio().isPlaying(tap));
    audio().stopEffect(tap);  // finished on its own
    EXPECT_EQ(traces.lines(), std::vector<std::string>{"sound stop id=1"});

    EXPECT_EQ(play("Shower.mp3", true), 3u) << "ids of stopped and finished effects are not reused";
}

TEST_F(AudioTest, AnEffectPlaysForItsNominalSecondOfUnpausedTime) {
    unsigned voice = play("Vocal_S_3.mp3");
    unsigned loop = play("Mask.mp3", true);
    frames(30);
    audio().pauseAllEffects();
    EXPECT_TRUE(audio().isPaused(voice));
    seconds(5);
    EXPECT_TRUE(audio().isPlaying(voice)) << "paused time does not count";
    audio().resumeAllEffects();
    // With the 30 frames before the pause this makes 59, one short of a second. The next frame
    // completes it, and the five paused seconds add nothing.
    frames(29);
    EXPECT_TRUE(audio().isPlaying(voice));
    frames(1);
    EXPECT_FALSE(audio().isPlaying(voice));
    EXPECT_TRUE(audio().isPlaying(loop));

    unsigned chime = play("Necklace_Sound.mp3");
    // Ends the effects that would finish by themselves without waiting for the clock.
    audio().finishAll();
    EXPECT_FALSE(audio().isPlaying(chime));
    EXPECT_TRUE(audio().isPlaying(loop)) << "a loop only ends when stopped";
}

TEST_F(AudioTest, PauseAllLeavesLaterEffectsPlaying) {
    unsigned before = play("Shower.mp3", true);
    // The pause covers the effects playing at the time of the call. It is not a mode that later
    // effects start in.
    audio().pauseAllEffects();
    unsigned after = play("Tap_1.mp3");
    EXPECT_TRUE(audio().isPaused(before));
    EXPECT_FALSE(audio().isPaused(after));
    audio().resumeAllEffects();
    EXPECT_FALSE(audio().isPaused(before));
}

struct VolumeCase {
    float requested;
    float effective;
    const char* trace;
};

// AudioTest is a plain fixture, so the parameter interface is mixed in here and the plain tests
// stay without parameters.
class EffectsVolumeTest : public AudioTest, public testing::WithParamInterface<VolumeCase> {};

TEST_P(EffectsVolumeTest, IsClampedAndAppliesToPlayingEffects) {
    unsigned full = play("Shower.mp3", true);
    // This effect has its own gain of 0.5, which multiplies the common volume: a volume of 0.25
    // must give 0.125 here and 0.25 for the other effect.
    unsigned half = play("Mask.mp3", true, 0.5f);
    TraceCapture traces;
    audio().setEffectsVolume(GetParam().requested);
    EXPECT_EQ(audio().effectsVolume(), GetParam().effective);
    EXPECT_EQ(audio().effectVolume(full), GetParam().effective);
    EXPECT_EQ(audio().effectVolume(half), GetParam().effective * 0.5f);
    // The trace shows the clamped value and not the requested one, so asking for 5 logs 1.
    EXPECT_EQ(traces.lines(), std::vector<std::string>{GetParam().trace});
}

// NaN compares false with both limits, so an ordinary clamp would let it through; it has to come
// out as 0.
INSTANTIATE_TEST_SUITE_P(Volumes, EffectsVolumeTest,
                         testing::Values(VolumeCase{5.0f, 1.0f, "volume effects 1"},
                                         VolumeCase{-1.0f, 0.0f, "volume effects 0"},
                                         VolumeCase{0.0f, 0.0f, "volume effects 0"},
                                         VolumeCase{0.25f, 0.25f, "volume effects 0.25"},
                                         VolumeCase{std::numeric_limits<float>::quiet_NaN(), 0.0f,
                                                    "volume effects 0"}));

TEST_F(AudioTest, EveryCallLeavesItsTraceLine) {
    TraceCapture traces;
    AudioBackend& a = Audio::get();
    a.playMusic("BG.mp3", true);
    unsigned id = a.playEffect("Pimple Burst.mp3", false, 1, 0, 1);
    a.playEffect("Shower.mp3", true, 1, 0, 1);
    a.pauseAllEffects();
    a.resumeAllEffects();
    // No frame has run since the effect started, so it is still live and its stop gets a trace
    // line.
    a.stopEffect(id);
    a.pauseMusic();
    a.resumeMusic();
    a.playMusic("Title.mp3", false);
    a.setEffectsVolume(1.0f);
    EXPECT_EQ(traces.lines(), (std::vector<std::string>{
                                  "music play BG.mp3 loop=1",
                                  "sound play Pimple Burst.mp3 id=1 loop=0",
                                  "sound play Shower.mp3 id=2 loop=1",
                                  "sound pause-all",
                                  "sound resume-all",
                                  "sound stop id=1",
                                  "music pause",
                                  "music resume",
                                  "music play Title.mp3 loop=0",
                                  "volume effects 1",
                              }));
    // Music is not listed among the played effects, although it shares the trace.
    EXPECT_EQ(audio().playedEffects(), (std::vector<std::string>{"Pimple Burst.mp3", "Shower.mp3"}));
}

TEST_F(AudioTest, MusicPausesAndResumes) {
    audio().pauseMusic();
    EXPECT_FALSE(audio().musicPaused()) << "nothing to pause yet";
    audio().playMusic("BG.mp3", true);
    EXPECT_EQ(audio().musicFile(), "BG.mp3");
    EXPECT_TRUE(audio().musicLooping());
    audio().pauseMusic();
    // Pausing is a state and not a count: after two pauses, a single resume has to be enough.
    audio().pauseMusic();
    EXPECT_TRUE(audio().musicPaused());
    audio().resumeMusic();
    EXPECT_FALSE(audio().musicPaused());
    audio().resumeMusic();
    EXPECT_FALSE(audio().musicPaused()) << "resuming playing music changes nothing";
    audio().pauseMusic();
    audio().playMusic("BG.mp3", true);
    EXPECT_FALSE(audio().musicPaused()) << "starting music plays it";
}

// A mono 16-bit PCM WAV of a square wave.
std::string wavBytes(double seconds) {
    const std::uint32_t rate = 44100;
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::string out;
    // WAV fields are little-endian, so the lowest byte goes first: put(16, 4) writes 10 00 00 00
    // in hex.
    auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    out += "RIFF";
    // The RIFF size counts what follows this field: 36 header bytes plus two bytes per sample.
    // Half a second has 22050 samples, so it is 36 + 44100 = 44136.
    put(36 + samples * 2, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(rate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample. For 16-bit mono they
    // are rate * 2, 2 and 16, and they have to agree with each other.
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(samples * 2, 4);
    // The sign changes every 50 samples, which makes a period of 100 samples, or 441 Hz. As signed
    // 16-bit values the two levels are 8192 and -8192.
    for (std::uint32_t i = 0; i < samples; ++i) put((i / 50) % 2 ? 0x2000 : 0xE000, 2);
    return out;
}

class MixerAudioTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // Has to be set before the mixer is opened, since SDL picks its audio driver when audio
        // starts. The dummy driver needs no sound hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        writeFile("tone.wav", wavBytes(0.05));
        writeFile("loop.wav", wavBytes(0.5));
        mixer_ = MixerAudio::open();
        // Skipping in SetUp keeps the test body from running, so mixer() is never called on a null
        // pointer. TearDown still runs, and resetting an empty pointer does nothing.
        if (!mixer_) GTEST_SKIP() << "the dummy audio driver cannot be opened here";
    }
    void TearDown() override {
        // The mixer goes before the base fixtures are torn down, while what they set up still
        // exists.
        mixer_.reset();
        AudioTest::TearDown();
    }
    MixerAudio& mixer() { return *mixer_; }
    // Waits in real time, as the mixer's thread plays in real time.
    bool stopsWithin(unsigned id, std::chrono::milliseconds limit) {
        // The steady clock keeps the limit right even if the system time is changed. Stepping the
        // virtual clock with frames() would not move the mixer on.
        auto end = std::chrono::steady_clock::now() + limit;
        while (mixer().isPlaying(id) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Asks once more after the loop, so a sound that ended during the last sleep still counts
        // as stopped.
        return !mixer().isPlaying(id);
    }

private:
    std::unique_ptr<MixerAudio> mixer_;
};

TEST_F(MixerAudioTest, PlaysStopsAndKeepsTheIdRules) {
    TraceCapture traces;
    unsigned loop = mixer().playEffect("loop.wav", true, 1, 0, 1);
    unsigned soft = mixer().playEffect("loop.wav", true, 1, 0.5f, 0.5f);
    unsigned missing = mixer().playEffect("missing.wav", false, 1, 0, 1);
    EXPECT_EQ(loop, 1u);
    EXPECT_EQ(soft, 2u);
    EXPECT_EQ(missing, 3u) << "a missing file still gets a fresh id";
    EXPECT_TRUE(mixer().isPlaying(loop));
    EXPECT_FALSE(mixer().isPlaying(missing));

    EXPECT_EQ(mixer().channelVolume(loop), MIX_MAX_VOLUME);
    mixer().setEffectsVolume(0.5f);
    // The channel volume is the product of the effects volume and the effect's own gain, scaled to
    // MIX_MAX_VOLUME. The soft effect therefore gets 0.5 * 0.5, a quarter.
    EXPECT_EQ(mixer().channelVolume(loop), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(mixer().channelVolume(soft), MIX_MAX_VOLUME / 4);
    mixer().setEffectsVolume(5.0f);
    EXPECT_EQ(mixer().effectsVolume(), 1.0f);
    EXPECT_EQ(mixer().channelVolume(loop), MIX_MAX_VOLUME);

    mixer().stopEffect(loop);
    EXPECT_FALSE(mixer().isPlaying(loop));
    EXPECT_TRUE(mixer().isPlaying(soft));
    mixer().stopEffect(loop);
    // The id was handed out but nothing ever played under it, so stopping it must leave no trace,
    // just like id 0.
    mixer().stopEffect(missing);
    mixer().stopEffect(0);

    unsigned shortOne = mixer().playEffect("tone.wav", false, 1, 0, 1);
    EXPECT_EQ(shortOne, 4u);
    // The tone lasts 0.05 s. The long limit leaves room for a slow machine and costs nothing
    // otherwise, as the wait ends with the sound.
    EXPECT_TRUE(stopsWithin(shortOne, std::chrono::seconds(5)));
    mixer().stopEffect(shortOne);
    EXPECT_EQ(traces.count("sound stop"), 1);
    EXPECT_EQ(traces.matching("sound play"),
              (std::vector<std::string>{"sound play loop.wav id=1 loop=1", "sound play loop.wav id=2 loop=1",
                                        "sound play missing.wav id=3 loop=0", "sound play tone.wav id=4 loop=0"}));
}

TEST_F(MixerAudioTest, MusicPausesAndResumes) {
    mixer().playMusic("loop.wav", true);
    // SDL_mixer is asked directly, so this checks the real player and not the wrapper's own record
    // of it.
    EXPECT_TRUE(Mix_PlayingMusic());
    mixer().pauseMusic();
    EXPECT_TRUE(Mix_PausedMusic());
    mixer().resumeMusic();
    mixer().resumeMusic();
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_TRUE(Mix_PlayingMusic());

    LogCapture logs;
    mixer().playMusic("missing.mp3", true);
    // A file that fails to load still ends the music that was playing; the old track does not run
    // on.
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_TRUE(logs.contains("missing.mp3"));
}

TEST_F(MixerAudioTest, PausedEffectsStillCountAsPlaying) {
    unsigned id = mixer().playEffect("loop.wav", false, 1, 0, 1);
    mixer().pauseAllEffects();
    // The sound is 0.5 s long, so without the pause it would have ended within the 0.8 s waited
    // here.
    EXPECT_FALSE(stopsWithin(id, std::chrono::milliseconds(800))) << "outlasts the sound";
    mixer().resumeAllEffects();
    EXPECT_TRUE(stopsWithin(id, std::chrono::seconds(5)));
}

}  // namespace
