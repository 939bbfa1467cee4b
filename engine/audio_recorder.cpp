// The recording audio backend: no device, every call kept with its frame.
#include <SDL.h>

#include <cstring>
#include <iterator>

#include "engine/audio.h"
#include "engine/director.h"

namespace engine {

namespace {

// The size test comes first, so memcmp never reads past a short or empty buffer. strlen sets the
// length, so magic has to be text without zero bytes.
bool startsWith(const std::vector<uint8_t>& b, const char* magic) {
    const size_t n = std::strlen(magic);
    return b.size() >= n && std::memcmp(b.data(), magic, n) == 0;
}

// SDL_mixer decodes nothing until a device is open, so without one a WAV goes through SDL's
// own loader (the one SDL_mixer uses for WAV too) and the other formats are known by header.
bool decodableWithoutDevice(const std::vector<uint8_t>& b, std::string& why) {
    if (startsWith(b, "RIFF")) {
        SDL_AudioSpec format;
        Uint8* pcm = nullptr;
        Uint32 len = 0;
        // The stream reads b in place without copying it, so b has to stay alive and unchanged
        // until the load is over.
        SDL_RWops* rw = SDL_RWFromConstMem(b.data(), static_cast<int>(b.size()));
        // The 1 makes SDL close the stream whether loading works or fails, so neither path frees
        // rw here.
        if (!rw || !SDL_LoadWAV_RW(rw, 1, &format, &pcm, &len)) {
            why = SDL_GetError();
            return false;
        }
        // The samples only prove that the data decodes. Nothing plays them, so they are released
        // at once.
        SDL_FreeWAV(pcm);
        return true;
    }
    if (startsWith(b, "ID3") || startsWith(b, "OggS")) return true;
    // A frame starts with eleven set bits: all of byte 0 and the top three of byte 1. FF FB passes
    // because FB & E0 is E0, while FF D8 fails because D8 & E0 is C0.
    if (b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0) return true;  // an MPEG frame
    why = "unknown format";
    return false;
}

// One switch for all recorders, off at the start. Turning it off stops new records but leaves
// those already in records_.
bool g_keepRecords = false;

}  // namespace

void RecordingAudioBackend::keepRecords(bool on) { g_keepRecords = on; }

bool RecordingAudioBackend::keepsRecords() { return g_keepRecords; }

// The returned reference is for filling in the remaining fields at once: the next call overwrites
// scratch_ or may move the elements of records_. With keeping off, the single scratch_ record is
// reused, so a long run does not grow memory.
AudioRecord& RecordingAudioBackend::add(const std::string& call, const std::string& path) {
    AudioRecord r;
    r.frame = Director::getInstance()->getFrameCount();
    r.call = call;
    r.path = path;
    if (!g_keepRecords) {
        scratch_ = std::move(r);
        return scratch_;
    }
    records_.push_back(std::move(r));
    return records_.back();
}

// Only success is remembered. A path that failed is read and judged again on its next use, so a
// file put right in the meantime is accepted.
bool RecordingAudioBackend::check(const std::string& path) {
    if (good_.count(path)) return true;
    std::vector<uint8_t> bytes;
    if (!readSound(path, bytes)) return false;
    std::string why;
    if (!decodableWithoutDevice(bytes, why)) {
        reportBadSound(path, why);
        return false;
    }
    good_.insert(path);
    return true;
}

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    add("music.play", path).flag = loop;
    if (check(path)) {
        path_ = path;
        state_ = MusicState::Playing;
    } else {
        // A bad file also ends whatever music was playing before, as the mixer backend does by
        // halting before it loads.
        path_.clear();
        state_ = MusicState::Stopped;
    }
}

bool RecordingAudioBackend::preloadMusic(const std::string& path) {
    add("music.preload", path);
    return check(path);
}

void RecordingAudioBackend::stopMusic(bool releaseData) {
    add("music.stop").flag = releaseData;
    path_.clear();
    state_ = MusicState::Stopped;
}

void RecordingAudioBackend::pauseMusic() {
    add("music.pause");
    // The call is recorded in any state, but only playing music becomes paused. Pausing while
    // stopped therefore gives resumeMusic nothing to start.
    if (state_ == MusicState::Playing) state_ = MusicState::Paused;
}

void RecordingAudioBackend::resumeMusic() {
    add("music.resume");
    if (state_ == MusicState::Paused) state_ = MusicState::Playing;
}

bool RecordingAudioBackend::isMusicPlaying() {
    const bool playing = state_ == MusicState::Playing;
    // The query is itself a recorded call, with its answer in flag.
    add("music.isPlaying").flag = playing;
    return playing;
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    add("music.volume").value = volume;
}

unsigned RecordingAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    // Recorded before the check so the record comes first even if the check reports a problem.
    const bool kept = g_keepRecords;
    // The position is noted before add so the record can be found again after check, even if
    // records_ has grown and moved its elements by then. With 3 records kept, the new one is at
    // index 3.
    const size_t index = records_.size();
    add("effect", path);
    const unsigned id = check(path) ? newEffectId() : 0;
    AudioRecord& r = kept ? records_[index] : scratch_;
    r.flag = loop;
    r.pitch = pitch;
    r.pan = pan;
    r.gain = gain;
    r.id = id;
    // Only loops are tracked: they last until stopped or unloaded, while no device is there to
    // tell when a one-shot sound ends.
    if (id != 0 && loop) looping_[id] = path;
    return id;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    add("stopEffect").id = id;
    looping_.erase(id);
}

void RecordingAudioBackend::stopAllEffects() {
    add("stopAllEffects");
    looping_.clear();
}

void RecordingAudioBackend::pauseAllEffects() { add("pauseAllEffects"); }

void RecordingAudioBackend::resumeAllEffects() { add("resumeAllEffects"); }

void RecordingAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    add("effects.volume").value = volume;
}

bool RecordingAudioBackend::preloadEffect(const std::string& path) {
    add("effect.preload", path);
    return check(path);
}

void RecordingAudioBackend::unloadEffect(const std::string& path) {
    add("effect.unload", path);
    // Forgetting the verdict makes the next use read and check the file again.
    good_.erase(path);
    // erase returns the following iterator, so the loop steps by hand only past the entries it
    // keeps.
    for (auto it = looping_.begin(); it != looping_.end();) it = it->second == path ? looping_.erase(it) : std::next(it);
}

std::vector<std::string> RecordingAudioBackend::texts() const {
    std::vector<std::string> out;
    out.reserve(records_.size());
    for (const AudioRecord& r : records_) out.push_back(r.text());
    return out;
}

bool RecordingAudioBackend::playedEffect(const std::string& path) const { return effectCount(path) > 0; }

// Counts attempts, not successes: an effect whose file failed the check has id 0 but still counts.
// Preloads have another call name and do not, and calls made while keeping was off are absent.
int RecordingAudioBackend::effectCount(const std::string& path) const {
    int n = 0;
    for (const AudioRecord& r : records_)
        if (r.call == "effect" && r.path == path) ++n;
    return n;
}

bool RecordingAudioBackend::playedMusic(const std::string& path) const {
    for (const AudioRecord& r : records_)
        if (r.call == "music.play" && r.path == path) return true;
    return false;
}

}  // namespace engine
