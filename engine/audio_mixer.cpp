// The SDL_mixer audio backend: the real sound device.
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <map>
#include <memory>

#include "engine/audio.h"
#include "engine/log.h"

namespace engine {

namespace {

constexpr int kChannels = 32;

// The effect id each channel plays, 0 for none. Written by the main thread when an effect
// starts and cleared by SDL_mixer's "channel finished" notice, which comes from the audio
// thread (or from the main thread inside Mix_HaltChannel), hence atomics. Only one mixer
// backend exists at a time, since SDL_mixer's state is global too.
std::atomic<unsigned> g_channelIds[kChannels];

void channelFinished(int channel) {
    if (channel >= 0 && channel < kChannels) g_channelIds[channel].store(0);
}

int mixVolume(float v) {
    if (!(v > 0.f)) return 0;
    return v >= 1.f ? MIX_MAX_VOLUME : static_cast<int>(std::lround(v * static_cast<float>(MIX_MAX_VOLUME)));
}

class MixerAudioBackend : public AudioBackend {
public:
    explicit MixerAudioBackend(bool ownsAudioSubsystem) : ownsSubsystem_(ownsAudioSubsystem) {
        for (auto& id : g_channelIds) id.store(0);
        Mix_AllocateChannels(kChannels);
        Mix_ChannelFinished(channelFinished);
    }

    ~MixerAudioBackend() override {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
        for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
        chunks_.clear();
        musics_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "mixer"; }

    // ---- music ---------------------------------------------------------------------------
    void playMusic(const std::string& path, bool loop) override {
        Mix_HaltMusic();
        const std::string previous = path_;
        path_.clear();
        Loaded* m = load(path);
        if (previous != path) dropUnlessPreloaded(previous);
        if (!m) return;
        // SDL_mixer plays once for 1 (and for 0); -1 loops for ever.
        if (Mix_PlayMusic(m->music, loop ? -1 : 1) != 0) {
            reportBadSound(path, Mix_GetError());
            return;
        }
        Mix_VolumeMusic(mixVolume(musicVolume_));
        path_ = path;
    }

    bool preloadMusic(const std::string& path) override {
        Loaded* m = load(path);
        if (m) m->preloaded = true;
        return m != nullptr;
    }

    void stopMusic(bool releaseData) override {
        Mix_HaltMusic();
        path_.clear();
        if (releaseData) musics_.clear();
    }

    void pauseMusic() override {
        if (Mix_PlayingMusic()) Mix_PauseMusic();
    }

    void resumeMusic() override {
        if (Mix_PlayingMusic() && Mix_PausedMusic()) Mix_ResumeMusic();
    }

    bool isMusicPlaying() override { return musicState() == MusicState::Playing; }

    MusicState musicState() const override {
        // Mix_PlayingMusic stays true while paused.
        if (!Mix_PlayingMusic()) return MusicState::Stopped;
        return Mix_PausedMusic() ? MusicState::Paused : MusicState::Playing;
    }

    std::string musicPath() const override { return musicState() == MusicState::Stopped ? std::string() : path_; }

    void setMusicVolume(float volume) override {
        musicVolume_ = volume;
        Mix_VolumeMusic(mixVolume(volume));
        log::debug("mixer: music volume %d of %d", Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    }

    // ---- effects -------------------------------------------------------------------------
    unsigned playEffect(const std::string& path, bool loop, float /*pitch: SDL_mixer has none*/, float pan,
                        float gain) override {
        Mix_Chunk* chunk = chunkFor(path);
        if (!chunk) return 0;
        const int channel = Mix_GroupAvailable(-1);
        if (channel < 0 || channel >= kChannels) return 0;  // every channel busy
        // Volume and panning are set before the sound starts so its first samples are right.
        gains_[channel] = gain;
        Mix_Volume(channel, mixVolume(gain * effectsVolume_));
        const float p = std::isnan(pan) ? 0.f : std::fmax(-1.f, std::fmin(1.f, pan));
        const auto left = static_cast<Uint8>(std::lround(255.f * std::fmin(1.f, 1.f - p)));
        const auto right = static_cast<Uint8>(std::lround(255.f * std::fmin(1.f, 1.f + p)));
        Mix_SetPanning(channel, left, right);
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
        // Stored after the start: Mix_PlayChannel waits for the audio thread, so the previous
        // sound's "finished" notice cannot clear the new id. If the new sound ends before the
        // store, the id points at an idle channel, which stopEffect and isEffectActive survive.
        const unsigned id = newEffectId();
        g_channelIds[channel].store(id);
        return id;
    }

    void stopEffect(unsigned id) override {
        // Only the main thread starts sounds, so a channel found here cannot switch to a newer
        // sound before it is halted; at worst it has just finished.
        const int channel = channelOf(id);
        if (channel >= 0) Mix_HaltChannel(channel);
    }

    bool isEffectActive(unsigned id) const override {
        const int channel = channelOf(id);
        return channel >= 0 && Mix_Playing(channel);
    }

    void stopAllEffects() override { Mix_HaltChannel(-1); }

    void pauseAllEffects() override { Mix_Pause(-1); }

    void resumeAllEffects() override { Mix_Resume(-1); }

    void setEffectsVolume(float volume) override {
        effectsVolume_ = volume;
        for (int c = 0; c < kChannels; ++c) Mix_Volume(c, mixVolume(gains_[c] * volume));
        log::debug("mixer: effects volume %d of %d", mixVolume(volume), MIX_MAX_VOLUME);
    }

    bool preloadEffect(const std::string& path) override { return chunkFor(path) != nullptr; }

    void unloadEffect(const std::string& path) override {
        const auto it = chunks_.find(path);
        if (it == chunks_.end()) return;
        for (int c = 0; c < kChannels; ++c)
            if (Mix_GetChunk(c) == it->second && Mix_Playing(c)) Mix_HaltChannel(c);
        Mix_FreeChunk(it->second);
        chunks_.erase(it);
    }

private:
    // A loaded music and the bytes it streams from (they must outlive it).
    struct Loaded {
        std::vector<uint8_t> bytes;
        Mix_Music* music = nullptr;
        bool preloaded = false;
        Loaded() = default;
        Loaded(const Loaded&) = delete;
        Loaded& operator=(const Loaded&) = delete;
        ~Loaded() {
            if (music) Mix_FreeMusic(music);
        }
    };

    Loaded* load(const std::string& path) {
        const auto it = musics_.find(path);
        if (it != musics_.end()) return it->second.get();
        auto m = std::make_unique<Loaded>();
        if (!readSound(path, m->bytes)) return nullptr;
        SDL_RWops* rw = SDL_RWFromConstMem(m->bytes.data(), static_cast<int>(m->bytes.size()));
        m->music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!m->music) {
            reportBadSound(path, Mix_GetError());
            return nullptr;
        }
        Loaded* raw = m.get();
        musics_[path] = std::move(m);
        return raw;
    }

    void dropUnlessPreloaded(const std::string& path) {
        const auto it = musics_.find(path);
        if (it != musics_.end() && !it->second->preloaded) musics_.erase(it);
    }

    Mix_Chunk* chunkFor(const std::string& path) {
        const auto it = chunks_.find(path);
        if (it != chunks_.end()) return it->second;
        std::vector<uint8_t> bytes;
        if (!readSound(path, bytes)) return nullptr;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;  // the chunk keeps its own samples
        if (!chunk) {
            reportBadSound(path, Mix_GetError());
            return nullptr;
        }
        chunks_[path] = chunk;
        return chunk;
    }

    static int channelOf(unsigned id) {
        if (id == 0) return -1;
        for (int c = 0; c < kChannels; ++c)
            if (g_channelIds[c].load() == id) return c;
        return -1;
    }

    bool ownsSubsystem_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, std::unique_ptr<Loaded>> musics_;
    std::string path_;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    float gains_[kChannels] = {};
};

}  // namespace

std::unique_ptr<AudioBackend> createMixerAudioBackend(std::string& error) {
    const bool startAudio = SDL_WasInit(SDL_INIT_AUDIO) == 0;
    if (startAudio && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);  // MP3 support is built in; a missing decoder shows as a bad file
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        if (startAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerAudioBackend>(startAudio);
}

}  // namespace engine
