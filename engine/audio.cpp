// The audio front and what both backends share: effect ids, reading sounds, reporting bad ones.
#include "engine/audio.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/files.h"

namespace engine {

namespace {

// NaN needs its own test: each comparison with NaN is false, so without it NaN would fall through
// both checks and be returned. 1.5 gives 1, -0.2 gives 0.
float clampUnit(float v) {
    if (std::isnan(v) || v < 0.f) return 0.f;
    return v > 1.f ? 1.f : v;
}

// %g drops trailing zeros, so 1.f reads "1" and 0.5f reads "0.5", which keeps the record lines
// short.
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace

// ---- records ------------------------------------------------------------------------------

std::string AudioRecord::text() const {
    // The call name decides which fields follow; a call not named in the chain below gives just
    // its name and, if set, its path.
    std::string s = call;
    if (!path.empty()) s += " " + path;
    if (call == "effect") {
        s += " loop=" + std::to_string(flag ? 1 : 0) + " pitch=" + number(pitch) + " pan=" + number(pan) +
             " gain=" + number(gain) + " id=" + std::to_string(id);
    } else if (call == "stopEffect") {
        s += " " + std::to_string(id);
    } else if (call == "music.play") {
        s += std::string(" loop=") + (flag ? "1" : "0");
    } else if (call == "music.stop") {
        s += std::string(" release=") + (flag ? "1" : "0");
    } else if (call == "music.isPlaying") {
        s += flag ? " 1" : " 0";
    } else if (call == "music.volume" || call == "effects.volume") {
        s += " " + number(value);
    }
    return s;
}

// ---- backend base -------------------------------------------------------------------------

AudioBackend::~AudioBackend() = default;

// The counter is static, so every backend draws from the same sequence and an id from a replaced
// backend is not handed out again by the next one. Incrementing before returning makes the first
// id 1, leaving 0 free to mean "nothing played".
unsigned AudioBackend::newEffectId() {
    static std::atomic<unsigned> last{0};
    return ++last;
}

// Each way of failing puts the path in bad_, so the next request for it stops at the first line,
// with no file access and no second message. bad_ belongs to the backend object, so a new backend
// tries the file again.
bool AudioBackend::readSound(const std::string& path, std::vector<uint8_t>& bytes) {
    if (bad_.count(path)) return false;
    // Checked first so a missing sound costs our one line, not also the one readResource writes.
    if (!Files::resourceExists(path)) {
        bad_.insert(path);
        std::fprintf(stderr, "sound not found: %s\n", path.c_str());
        return false;
    }
    bytes = Files::readResource(path);
    if (bytes.empty()) {
        reportBadSound(path, "empty or unreadable");
        return false;
    }
    return true;
}

void AudioBackend::reportBadSound(const std::string& path, const std::string& why) {
    // insert() both tests and remembers: second is false when the path was already there, and then
    // nothing is printed.
    if (!bad_.insert(path).second) return;
    std::fprintf(stderr, "sound cannot be decoded: %s: %s\n", path.c_str(), why.c_str());
}

// ---- front --------------------------------------------------------------------------------

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

Audio::Audio() {
    auto rec = std::make_unique<RecordingAudioBackend>();
    // The plain pointer is taken before the move, because rec is null afterwards.
    RecordingAudioBackend* r = rec.get();
    install(std::move(rec), r);
}

Audio::~Audio() { backend_.reset(); }

// Assigning backend_ destroys the previous backend, so recorder_ must be replaced along with it or
// it would point to a dead object. Pass null for a backend that does not record.
void Audio::install(std::unique_ptr<AudioBackend> backend, RecordingAudioBackend* recorder) {
    backend_ = std::move(backend);
    recorder_ = recorder;
    // A new backend knows nothing of earlier settings, so it is given the product of both factors:
    // 0.5 and 0.5 arrive as 0.25.
    backend_->setMusicVolume(musicVolume_ * playerMusic_);
    backend_->setEffectsVolume(effectsVolume_ * playerEffects_);
    // The volumes handed over are set-up, not calls of the game.
    if (recorder_) recorder_->clearRecords();
}

void Audio::useRecordingBackend() {
    backend_.reset();  // closes the device first when the mixer played
    auto rec = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* r = rec.get();
    install(std::move(rec), r);
}

bool Audio::useMixerBackend() {
    // recorder_ is null exactly when a non-recording backend is installed, so it doubles as the
    // test for the mixer.
    if (!recorder_) return true;  // already playing through the mixer
    std::string error;
    // The recorder stays installed while the device is opened, so on failure it carries on with
    // its state intact. On success only the volumes carry over, not music or effects in progress.
    std::unique_ptr<AudioBackend> mixer = createMixerAudioBackend(error);
    if (!mixer) {
        std::fprintf(stderr, "no sound device (%s): sounds are recorded, not played\n", error.c_str());
        return false;
    }
    install(std::move(mixer), nullptr);
    return true;
}

void Audio::shutdown() {
    // The levels are reset first because install() hands them to the new recorder; the other way
    // round it would start with the old volumes.
    musicVolume_ = 1.f;
    effectsVolume_ = 1.f;
    playerMusic_ = 1.f;
    playerEffects_ = 1.f;
    useRecordingBackend();
}

void Audio::playBackgroundMusic(const std::string& path, bool loop) { backend_->playMusic(path, loop); }

void Audio::stopBackgroundMusic(bool releaseData) { backend_->stopMusic(releaseData); }

void Audio::pauseBackgroundMusic() { backend_->pauseMusic(); }

void Audio::resumeBackgroundMusic() { backend_->resumeMusic(); }

bool Audio::isBackgroundMusicPlaying() { return backend_->isMusicPlaying(); }

void Audio::setBackgroundMusicVolume(float volume) {
    // The game's volume is stored apart from the player's level: with 0.5 here and a level of 0.4
    // the backend gets 0.2, while getBackgroundMusicVolume() still answers 0.5.
    musicVolume_ = clampUnit(volume);
    backend_->setMusicVolume(musicVolume_ * playerMusic_);
}

// Takes effect at once on the current music and leaves musicVolume_ alone, so going to 0 and back
// to 1 restores the volume the game chose.
void Audio::setPlayerMusicLevel(float level) {
    playerMusic_ = clampUnit(level);
    backend_->setMusicVolume(musicVolume_ * playerMusic_);
}

void Audio::setPlayerEffectsLevel(float level) {
    playerEffects_ = clampUnit(level);
    backend_->setEffectsVolume(effectsVolume_ * playerEffects_);
}

bool Audio::preloadBackgroundMusic(const std::string& path) { return backend_->preloadMusic(path); }

// Unlike the volumes, pitch, pan and gain are passed on as given, without clamping.
unsigned Audio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    return backend_->playEffect(path, loop, pitch, pan, gain);
}

void Audio::stopEffect(unsigned id) { backend_->stopEffect(id); }

void Audio::stopAllEffects() { backend_->stopAllEffects(); }

void Audio::pauseAllEffects() { backend_->pauseAllEffects(); }

void Audio::resumeAllEffects() { backend_->resumeAllEffects(); }

// Same split as for music: only the product with the player's level reaches the backend, so either
// factor at 0 silences effects.
void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = clampUnit(volume);
    backend_->setEffectsVolume(effectsVolume_ * playerEffects_);
}

bool Audio::preloadEffect(const std::string& path) { return backend_->preloadEffect(path); }

void Audio::unloadEffect(const std::string& path) { backend_->unloadEffect(path); }

}  // namespace engine
