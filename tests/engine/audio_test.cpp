// Audio: the recorder's view of a scene's calls, music state and volume, effect ids, bad files,
// and real decoding through SDL_mixer on the dummy audio driver.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "test_support.h"

using namespace engine;
using enginetest::step;

namespace {

const std::string kFixtures = std::string(QUANDRIX_TEST_FIXTURES) + "/audio";

// Counts overlapping matches, because each search resumes one character after the last hit: "aa"
// occurs twice in "aaa". The callers pass "\n" to count reported lines and a path to count its
// mentions.
int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Fresh audio and director per test; the fixture sounds, plus a few broken ones made here, are
// the content.
class AudioFixture {
protected:
    // Returns void because the ASSERT macros leave only the function they stand in. A fatal
    // failure here still keeps the test body from running, since GoogleTest skips the body when
    // SetUp fails fatally; TearDown runs all the same.
    void setUpAudio(bool mixer) {
        Director::reset();
        Audio::instance().shutdown();
        // Saved before setResourceRoots replaces them below, so tearDownAudio can put the same
        // list back for later tests.
        roots_ = Files::resourceRoots();
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/quandrix-audio-XXXXXX";
        const char* d = mkdtemp(tmpl);
        ASSERT_NE(d, nullptr);
        dir_ = d;
        std::ofstream(dir_ + "/garbage.wav") << "this is not a sound at all";
        std::ofstream(dir_ + "/garbage.mp3") << "neither is this";
        // Opening the stream is enough to create a file of zero bytes. Like the two above, the
        // temporary stream closes at the end of its statement, so the file is complete before any
        // test reads it.
        std::ofstream(dir_ + "/empty.wav");
        // With both roots set, tests name sounds by bare path: "garbage.wav" lives in the
        // temporary directory, "beep.wav" among the fixtures.
        Files::setResourceRoots({dir_, kFixtures});
        if (mixer) {
            // Must come before the backend opens, as SDL reads this hint when its audio subsystem
            // starts. The dummy driver lets the mixer run on machines without sound hardware.
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
            ASSERT_TRUE(Audio::instance().useMixerBackend()) << "the dummy audio driver must open";
            ASSERT_STREQ(Audio::instance().backendName(), "mixer");
        }
    }
    // Audio and director are shut down while the test's roots and files still exist; only then are
    // the old roots restored and the temporary directory deleted.
    void tearDownAudio() {
        Audio::instance().shutdown();
        Director::reset();
        Files::setResourceRoots(roots_);
        std::filesystem::remove_all(dir_);
    }
    static Audio& audio() { return Audio::instance(); }

    std::vector<std::string> roots_;
    std::string dir_;
};

// Behaviour both backends must share.
class AudioBackendTest : public ::testing::TestWithParam<bool>, protected AudioFixture {
protected:
    // The parameter is true for the mixer. With false nothing is selected, and the tests rely on
    // the recorder being what is in place after shutdown().
    void SetUp() override { setUpAudio(GetParam()); }
    void TearDown() override { tearDownAudio(); }
};

INSTANTIATE_TEST_SUITE_P(Audio, AudioBackendTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Mixer" : "Recorder"; });

// Walks one backend through play, pause, resume, replace and stop. Paused music answers false to
// isBackgroundMusicPlaying but keeps its path, whereas stopping also clears the path.
TEST_P(AudioBackendTest, PausedMusicDoesNotCountAsPlaying) {
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("beep.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().backgroundMusicState(), MusicState::Playing);

    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().backgroundMusicState(), MusicState::Paused);
    EXPECT_EQ(audio().currentMusicPath(), "beep.mp3");

    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    // New music replaces paused music and plays.
    audio().pauseBackgroundMusic();
    audio().playBackgroundMusic("beep.wav");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().currentMusicPath(), "beep.wav");

    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().backgroundMusicState(), MusicState::Stopped);
    EXPECT_EQ(audio().currentMusicPath(), "");
    audio().resumeBackgroundMusic();  // nothing to resume
    EXPECT_EQ(audio().backgroundMusicState(), MusicState::Stopped);
}

TEST_P(AudioBackendTest, MusicVolumePersistsAcrossMusicChanges) {
    // Set before any music exists, so the value has to be kept apart from the loaded track and
    // survive a change of track and a releasing stop.
    audio().setBackgroundMusicVolume(0.2f);
    audio().playBackgroundMusic("beep.mp3");
    audio().playBackgroundMusic("beep.wav", false);
    audio().stopBackgroundMusic(true);
    audio().playBackgroundMusic("beep.mp3");
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.2f);
    if (GetParam()) {
        // Passing -1 asks SDL_mixer for the volume without changing it. 0.2 * 128 is 25.6, so 26
        // also shows that the value is rounded; cutting it off would give 25.
        EXPECT_EQ(Mix_VolumeMusic(-1), 26);  // 0.2 of SDL_mixer's 128
    } else {
        EXPECT_FLOAT_EQ(audio().recorder()->musicVolume(), 0.2f);
    }
}

TEST_P(AudioBackendTest, StaleEffectIdsStopNothing) {
    // Effects loop here so that none can end by itself; an inactive id then means that a stop call
    // ended it.
    const unsigned first = audio().playEffect("beep.wav", true);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(audio().isEffectActive(first));
    audio().stopEffect(first);
    EXPECT_FALSE(audio().isEffectActive(first));

    // The freed channel takes the next sound; the old id must not reach it.
    const unsigned second = audio().playEffect("beep.wav", true);
    ASSERT_NE(second, 0u);
    EXPECT_GT(second, first);
    audio().stopEffect(first);
    // 0 is what playEffect returns when nothing was played, so game code may well pass it on; it
    // must not stop the sound that is running.
    audio().stopEffect(0);
    EXPECT_TRUE(audio().isEffectActive(second));
    audio().stopEffect(second);
    EXPECT_FALSE(audio().isEffectActive(second));

    // Many sounds, stopped and started: every id is new and ids keep growing.
    std::set<unsigned> ids{first, second};
    unsigned last = second;
    // Each round takes two ids, so 200 are added to the two already in the set. Comparing with the
    // last id checks the growth, and the set checks that none comes back.
    for (int i = 0; i < 100; ++i) {
        const unsigned a = audio().playEffect("beep.wav", true);
        const unsigned b = audio().playEffect("beep.mp3", true, 1.f, -0.5f, 0.5f);
        ASSERT_GT(a, last);
        ASSERT_GT(b, a);
        last = b;
        EXPECT_TRUE(ids.insert(a).second);
        EXPECT_TRUE(ids.insert(b).second);
        audio().stopEffect(a);
        EXPECT_TRUE(audio().isEffectActive(b));
        // The first sound of the round is already stopped, so odd rounds end the second through
        // stopAllEffects and even rounds through its own id. Both ways leave nothing playing for
        // the next round.
        if (i % 2) audio().stopAllEffects();
        else audio().stopEffect(b);
        EXPECT_FALSE(audio().isEffectActive(b));
    }
}

TEST_P(AudioBackendTest, StopAllAndUnloadEndLoopingEffects) {
    const unsigned a = audio().playEffect("beep.wav", true);
    const unsigned b = audio().playEffect("beep.mp3", true);
    const unsigned c = audio().playEffect("beep.mp3", true);
    audio().pauseAllEffects();
    EXPECT_TRUE(audio().isEffectActive(a));  // paused is still active
    audio().resumeAllEffects();
    // Unloading works by path: both sounds made from beep.mp3 end, while the one from beep.wav
    // goes on looping.
    audio().unloadEffect("beep.mp3");
    EXPECT_TRUE(audio().isEffectActive(a));
    EXPECT_FALSE(audio().isEffectActive(b));
    EXPECT_FALSE(audio().isEffectActive(c));
    audio().stopAllEffects();
    EXPECT_FALSE(audio().isEffectActive(a));
    // An unloaded effect loads again on demand.
    EXPECT_NE(audio().playEffect("beep.mp3"), 0u);
}

TEST_P(AudioBackendTest, ABadSoundPlaysNothingAndIsReportedOncePerPath) {
    struct Case {
        const char* path;
        bool music;
        const char* says;
    };
    const Case cases[] = {
        {"sounds/missing.wav", false, "not found"},   {"sounds/missing.mp3", true, "not found"},
        {"garbage.wav", false, "cannot be decoded"},  {"garbage.mp3", false, "cannot be decoded"},
        {"garbage.mp3", true, "cannot be decoded"},   {"empty.wav", false, "cannot be decoded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Needed because garbage.mp3 is listed both as effect and as music: a report remembered
        // from the first case would silence the second.
        audio().shutdown();  // a fresh backend, so each case reports afresh
        if (GetParam()) {
            ASSERT_TRUE(audio().useMixerBackend());
        }
        // Good music runs first, so the music cases can show that a failed start also ends what
        // was playing. It starts before the capture, which keeps its output out of the counted
        // lines.
        audio().playBackgroundMusic("beep.mp3");
        testing::internal::CaptureStderr();
        for (int i = 0; i < 2; ++i) {
            if (c.music) {
                audio().playBackgroundMusic(c.path);
                EXPECT_FALSE(audio().isBackgroundMusicPlaying());  // the old music stopped too
                EXPECT_EQ(audio().currentMusicPath(), "");
            } else {
                EXPECT_EQ(audio().playEffect(c.path), 0u);
            }
        }
        // The third attempt at the same path, after two plays. Preloading must fail too, yet the
        // captured text may hold just one line for all three.
        EXPECT_EQ(c.music ? audio().preloadBackgroundMusic(c.path) : audio().preloadEffect(c.path), false);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(countOf(err, "\n"), 1) << err;
        EXPECT_EQ(countOf(err, c.path), 1) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

TEST_P(AudioBackendTest, VolumesAreClampedAndSurviveABackendChange) {
    // Pairs of the value asked for and the value kept: -1 becomes 0, 2 becomes 1, and NaN, which
    // compares false with everything, must end as 0. The kept values are exact in binary, so
    // EXPECT_EQ can compare them without tolerance.
    const std::pair<float, float> cases[] = {
        {0.5f, 0.5f}, {-1.f, 0.f}, {2.f, 1.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f}, {0.f, 0.f}};
    for (const auto& [asked, kept] : cases) {
        SCOPED_TRACE(asked);
        audio().setBackgroundMusicVolume(asked);
        audio().setEffectsVolume(asked);
        EXPECT_EQ(audio().getBackgroundMusicVolume(), kept);
        EXPECT_EQ(audio().getEffectsVolume(), kept);
    }
    audio().setBackgroundMusicVolume(0.3f);
    audio().setEffectsVolume(0.6f);
    // The new recorder must receive 0.3 and 0.6 without listing them as calls. When the recorder
    // was already in use, the empty list also shows that earlier calls are not carried over.
    audio().useRecordingBackend();
    EXPECT_FLOAT_EQ(audio().recorder()->musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio().recorder()->effectsVolume(), 0.6f);
    EXPECT_TRUE(audio().recorder()->records().empty());  // the hand-over is not a call of the game
    audio().shutdown();
    // shutdown() forgets the chosen volume and returns to the full 1, unlike a change of backend.
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.f);
}

// ---- the mixer only -----------------------------------------------------------------------

class AudioRecorderKeepingTest : public ::testing::Test, protected AudioFixture {
protected:
    void SetUp() override { setUpAudio(false); }
    void TearDown() override {
        // The switch belongs to the class and not to one recorder, so it would outlast this test
        // and leave later tests with empty records.
        RecordingAudioBackend::keepRecords(true);
        tearDownAudio();
    }
};

// The game itself never reads the recorder's calls: unless a test asks, it keeps none, however
// long it runs, and still answers what the game asks.
TEST_F(AudioRecorderKeepingTest, WithoutAskingTheRecorderKeepsNoCallsAndStillAnswers) {
    RecordingAudioBackend::keepRecords(false);
    RecordingAudioBackend* rec = audio().recorder();
    ASSERT_NE(rec, nullptr);
    audio().playBackgroundMusic("beep.mp3", true);
    unsigned looping = 0;
    for (int i = 0; i < 10000; ++i) {
        // Only the first effect loops and is left running; the other 9,999 are stopped at once.
        // The recorder must still know the first one as active after all of them.
        const unsigned id = audio().playEffect("beep.wav", i == 0);
        if (i == 0) looping = id;
        else audio().stopEffect(id);
    }
    EXPECT_TRUE(rec->records().empty());
    EXPECT_NE(looping, 0u);
    EXPECT_TRUE(audio().isEffectActive(looping));
    EXPECT_EQ(rec->musicPath(), "beep.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    // Takes effect on the recorder already in use. The one record expected below is the effect
    // played next; calls made while keeping was off are not added afterwards.
    RecordingAudioBackend::keepRecords(true);
    audio().playEffect("beep.wav", false);
    EXPECT_EQ(rec->records().size(), 1u) << "kept again once asked";
}

class AudioMixerTest : public ::testing::Test, protected AudioFixture {
protected:
    void SetUp() override { setUpAudio(true); }
    void TearDown() override { tearDownAudio(); }
};

TEST_F(AudioMixerTest, WavAndMp3DecodeAsEffectsAndMusic) {
    for (const char* path : {"beep.wav", "beep.mp3"}) {
        SCOPED_TRACE(path);
        // The captured text must stay empty for the whole round, so a mere warning about the pitch
        // of 1.5 would fail the test as well.
        testing::internal::CaptureStderr();
        EXPECT_TRUE(audio().preloadEffect(path));
        EXPECT_TRUE(audio().preloadBackgroundMusic(path));
        EXPECT_NE(audio().playEffect(path, false, 1.5f, 1.f, 0.25f), 0u);  // pitch is ignored, not refused
        audio().playBackgroundMusic(path);
        EXPECT_TRUE(audio().isBackgroundMusicPlaying());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

TEST_F(AudioMixerTest, EveryChannelBusyPlaysNothing) {
    std::vector<unsigned> ids;
    // 32 looping effects occupy every channel the mixer backend offers, and none frees its channel
    // by ending. The next request therefore gets 0.
    for (int i = 0; i < 32; ++i) ids.push_back(audio().playEffect("beep.wav", true));
    for (unsigned id : ids) EXPECT_NE(id, 0u);
    testing::internal::CaptureStderr();
    EXPECT_EQ(audio().playEffect("beep.wav", true), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // not a problem with the file
    audio().stopEffect(ids[7]);
    const unsigned again = audio().playEffect("beep.wav", true);
    EXPECT_GT(again, ids.back());
    // The new sound can only have taken the channel freed by ids[7], since all others are busy.
    // The old id must still read as inactive, so activity follows the id and not the channel.
    for (unsigned id : ids) EXPECT_EQ(audio().isEffectActive(id), id != ids[7]);
}

// Ids keep growing through recorder and mixer alike, so an id held from before a change of backend
// cannot match a sound started after it.
TEST_F(AudioMixerTest, IdsStayUniqueAcrossBackends) {
    const unsigned a = audio().playEffect("beep.wav");
    audio().useRecordingBackend();
    const unsigned b = audio().playEffect("beep.wav");
    ASSERT_TRUE(audio().useMixerBackend());
    const unsigned c = audio().playEffect("beep.wav");
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
}

TEST(AudioFallbackTest, WithoutASoundDeviceTheGameRecordsInstead) {
    Audio::instance().shutdown();
    Director::reset();
    // A driver that does not exist stands for a machine without a sound card.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    testing::internal::CaptureStderr();
    const bool opened = Audio::instance().useMixerBackend();
    const std::string err = testing::internal::GetCapturedStderr();
    // Must be undone for later tests: a hint set with override priority beats the plain
    // SDL_SetHint in setUpAudio, and the dummy driver could then not be chosen.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    EXPECT_FALSE(opened);
    EXPECT_EQ(countOf(err, "\n"), 1) << err;
    EXPECT_NE(err.find("no sound device"), std::string::npos) << err;
    EXPECT_STREQ(Audio::instance().backendName(), "recorder");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // what the attempt started, it stopped
    // Captured only to keep the expected message out of the test output; the text is thrown away.
    testing::internal::CaptureStderr();
    Audio::instance().playBackgroundMusic("sounds/anything.mp3");  // missing, and said so
    testing::internal::GetCapturedStderr();
    // The recorder notes what was asked for, so a missing file still counts as played music here.
    EXPECT_TRUE(Audio::instance().recorder()->playedMusic("sounds/anything.mp3"));
    Audio::instance().shutdown();
    Director::reset();
}

// ---- the recorder only --------------------------------------------------------------------

// Plays music once its entry is over, an effect half a second later, stops the music on exit.
class ScriptedScene : public Scene {
public:
    static ScriptedScene* make() {
        auto* s = new ScriptedScene();
        s->init();
        // Hands the first reference to the autorelease pool, so the caller must not release the
        // scene itself.
        s->autorelease();
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        scheduleOnce(ENGINE_SELECTOR(ScriptedScene::chime), 0.5f);
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        Audio::instance().playBackgroundMusic("beep.mp3");
    }
    void onExit() override {
        Audio::instance().stopBackgroundMusic();
        Scene::onExit();
    }
    void chime(float) {
        // The question is itself a recorded call, which is why "music.isPlaying 1" stands before
        // the effect in the expected list.
        if (Audio::instance().isBackgroundMusicPlaying()) effectId = Audio::instance().playEffect("beep.wav");
    }
    unsigned effectId = 0;
};

class AudioRecorderTest : public ::testing::Test, protected AudioFixture {
protected:
    void SetUp() override {
        setUpAudio(false);
        // Counted after setUpAudio has reset the director, so objects left from earlier tests do
        // not blur the comparison in TearDown.
        live_ = Ref::liveCount();
    }
    void TearDown() override {
        tearDownAudio();
        // Checked only after the director has been reset and has let go of its scenes; a different
        // count means a test leaked or over-released an object.
        EXPECT_EQ(Ref::liveCount(), live_);
    }
    // Valid only while the recorder is the backend, because the pointer is not checked.
    RecordingAudioBackend& rec() { return *audio().recorder(); }
    // Turns the records into pairs of frame and text, which can be compared with an expected list
    // in one step, order included.
    std::vector<std::pair<uint64_t, std::string>> calls() {
        std::vector<std::pair<uint64_t, std::string>> out;
        for (const AudioRecord& r : rec().records()) out.emplace_back(r.frame, r.text());
        return out;
    }
    long live_ = 0;
};

TEST_F(AudioRecorderTest, SeesAScenesCallsInOrderWithTheirFrames) {
    ASSERT_NE(audio().recorder(), nullptr);
    ScriptedScene* s = ScriptedScene::make();
    Director::getInstance()->runWithScene(s);
    step(40);
    // Read before the scene is replaced, since the scene may be destroyed once the director drops
    // it.
    const unsigned id = s->effectId;
    ASSERT_NE(id, 0u);
    Director::getInstance()->replaceScene(Scene::create());
    step(1);
    // Frame 1 applies the scene; the timer set there counts from frame 2 and fires after 30
    // frames; the replacement asked after frame 40 is applied in frame 41.
    const std::vector<std::pair<uint64_t, std::string>> expected = {
        {1, "music.play beep.mp3 loop=1"},
        {31, "music.isPlaying 1"},
        {31, "effect beep.wav loop=0 pitch=1 pan=0 gain=1 id=" + std::to_string(id)},
        {41, "music.stop release=0"},
    };
    EXPECT_EQ(calls(), expected);
    EXPECT_TRUE(rec().playedEffect("beep.wav"));
    EXPECT_FALSE(rec().playedEffect("beep.mp3"));
    EXPECT_TRUE(rec().playedMusic("beep.mp3"));
    EXPECT_EQ(audio().backgroundMusicState(), MusicState::Stopped);
}

TEST_F(AudioRecorderTest, RecordsEveryKindOfCall) {
    step(2);  // no scene runs: frames count from 1
    audio().setBackgroundMusicVolume(0.2f);
    audio().preloadBackgroundMusic("beep.mp3");
    audio().playBackgroundMusic("beep.mp3", false);
    audio().pauseBackgroundMusic();
    // The answer is ignored; the call is made for its record, which shows 0 because the music has
    // just been paused.
    audio().isBackgroundMusicPlaying();
    audio().resumeBackgroundMusic();
    // Moves the frame count from 2 to 3, so the expected list shows that each record carries the
    // frame of its call.
    step(1);
    audio().setEffectsVolume(0.5f);
    audio().preloadEffect("beep.wav");
    // The arguments after the loop flag are pitch, pan and gain. Three different values make a
    // mix-up visible in the recorded text.
    const unsigned loop = audio().playEffect("beep.wav", true, 1.25f, -0.5f, 0.75f);
    testing::internal::CaptureStderr();
    const unsigned missing = audio().playEffect("nope.wav");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "sound not found: nope.wav\n");
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    audio().stopEffect(loop);
    audio().stopAllEffects();
    audio().unloadEffect("beep.wav");
    audio().stopBackgroundMusic(true);
    EXPECT_EQ(missing, 0u);
    const std::vector<std::pair<uint64_t, std::string>> expected = {
        {2, "music.volume 0.2"},
        {2, "music.preload beep.mp3"},
        {2, "music.play beep.mp3 loop=0"},
        {2, "music.pause"},
        {2, "music.isPlaying 0"},
        {2, "music.resume"},
        {3, "effects.volume 0.5"},
        {3, "effect.preload beep.wav"},
        {3, "effect beep.wav loop=1 pitch=1.25 pan=-0.5 gain=0.75 id=" + std::to_string(loop)},
        {3, "effect nope.wav loop=0 pitch=1 pan=0 gain=1 id=0"},
        {3, "pauseAllEffects"},
        {3, "resumeAllEffects"},
        {3, "stopEffect " + std::to_string(loop)},
        {3, "stopAllEffects"},
        {3, "effect.unload beep.wav"},
        {3, "music.stop release=1"},
    };
    EXPECT_EQ(calls(), expected);
    // A request that failed is counted too, matching its record with id=0.
    EXPECT_EQ(rec().effectCount("nope.wav"), 1);
    rec().clearRecords();
    EXPECT_TRUE(rec().records().empty());
}

}  // namespace
