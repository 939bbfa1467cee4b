// Audio: background music and sound effects, behind one front (Audio::instance()) and a
// replaceable backend.
//
// Backends
// - The mixer backend plays through SDL_mixer: Mix_OpenAudio(44100, default format, stereo,
//   1024-sample buffers) and 32 effect channels. If the device cannot be opened (a machine with
//   no sound card), useMixerBackend() says so in one stderr line and the recording backend takes
//   over, so the game still runs, silently.
// - The recording backend opens no device. When asked to (keepRecords, for tests) it keeps every
//   call in order with the director's frame number; otherwise a long headless run would grow by
//   every sound it ever asked for. Either way it keeps the state the answers need (music path, playing / paused / stopped,
//   volumes, looping effects still running). Headless runs and tests use it; it is also what
//   the front starts with, and what it returns to after shutdown(), so audio calls are always
//   safe, even before the platform chose a backend.
//
// Files
// - Every sound is read through Files::readResource (so the content folders apply) and decoded
//   from memory. Effects are decoded once and cached by path until unloadEffect(); music is
//   streamed from the bytes, which are kept alive as long as the music is loaded.
// - A missing or undecodable file plays nothing (an effect returns id 0) and costs one stderr
//   line per path for the life of the backend: a bad sound is not read again until the backend
//   is replaced. The recording backend checks files too, so a missing sound is reported headless:
//   SDL_mixer cannot decode without an open device, so there a WAV is decoded with SDL's own
//   WAV loader and other formats (MP3, OGG) are checked by their header only.
//
// Music
// - One music at a time: a new one replaces the current one. If the new one cannot be loaded,
//   the current one is stopped all the same (the game asked for different music).
// - Paused music does NOT count as playing: isBackgroundMusicPlaying() is false while paused
//   (SDL_mixer says "playing" while paused, so its paused state is checked too). The menus
//   start their music only when none is playing, and a paused one is resumed by the
//   foreground, not restarted.
// - The music volume belongs to the front: it is kept across music changes and backend
//   changes, and may be set before any music plays. Volumes are clamped to [0, 1] (NaN is 0).
// - currentMusicPath() is the music playing or paused; "" once it is stopped or has ended.
// - stopBackgroundMusic(true) also frees the decoded data of every loaded music; without it the
//   data stays for a quick restart. A preloaded music stays loaded when other music plays.
// - Headless, no time passes for sound: a music plays until it is stopped, even a non-looping one.
//
// Effects
// - playEffect returns an id that is unique for the life of the process and never reused
//   (0 means nothing played: a bad file, or every channel busy). stopEffect of an id that has
//   finished or was stopped stops nothing, even if its channel now plays a newer sound.
// - pitch is accepted and recorded but ignored when playing: SDL_mixer has no per-channel pitch
//   (the game only ever uses 1). pan in [-1, 1] goes to Mix_SetPanning; gain times the effects
//   volume is the channel volume.
// - isEffectActive(id) is true until the effect ends or is stopped (paused counts as active).
//   Headless, a one-shot effect is over as soon as it starts; a looping one runs until stopped.
//
// Threads: the whole interface belongs to the main thread. The mixer's "channel finished"
// notice arrives on the audio thread and only touches atomics.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

/// Where the background music is.
enum class MusicState { Stopped, Playing, Paused };

/// One audio call as the recording backend saw it.
struct AudioRecord {
    uint64_t frame = 0;     ///< The director's frame number at the call.
    std::string call;       ///< "effect", "stopEffect", "music.play", ... (see text()).
    std::string path;       ///< The sound's path, "" when the call has none.
    bool flag = false;      ///< loop (effect, music.play), release (music.stop), the answer (music.isPlaying).
    float pitch = 1.f;      ///< Effect pitch as asked.
    float pan = 0.f;        ///< Effect pan as asked.
    float gain = 1.f;       ///< Effect gain as asked.
    float value = 0.f;      ///< The volume of a volume call.
    unsigned id = 0;        ///< The id an effect got (0: nothing played) or the id asked to stop.
    /// The call in one line, without the frame, e.g. "effect a.wav loop=0 pitch=1 pan=0 gain=1 id=3".
    std::string text() const;
};

/// What a backend does; the front (Audio) has already clamped volumes.
class AudioBackend {
public:
    /// A backend with no sound known to be bad.
    AudioBackend() = default;
    /// Releases whatever the backend holds (the mixer closes its device).
    virtual ~AudioBackend();
    /// Not copyable: a backend owns a device or a history.
    AudioBackend(const AudioBackend&) = delete;
    /// Not copyable.
    AudioBackend& operator=(const AudioBackend&) = delete;

    /// "mixer" or "recorder".
    virtual const char* name() const = 0;
    /// Starts a music, replacing the current one.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    /// Loads a music without playing it; false when it cannot be loaded.
    virtual bool preloadMusic(const std::string& path) = 0;
    /// Stops the music; releaseData frees every loaded music.
    virtual void stopMusic(bool releaseData) = 0;
    /// Pauses the music (nothing when none plays).
    virtual void pauseMusic() = 0;
    /// Resumes paused music (nothing when none is paused).
    virtual void resumeMusic() = 0;
    /// True when music plays and is not paused.
    virtual bool isMusicPlaying() = 0;
    /// Playing, paused or stopped.
    virtual MusicState musicState() const = 0;
    /// The music playing or paused, else "".
    virtual std::string musicPath() const = 0;
    /// Sets the music volume in [0, 1].
    virtual void setMusicVolume(float volume) = 0;
    /// Plays an effect; returns its new id, or 0 when nothing played.
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    /// Stops the effect with this id if it still plays.
    virtual void stopEffect(unsigned id) = 0;
    /// True until the effect ends or is stopped.
    virtual bool isEffectActive(unsigned id) const = 0;
    /// Stops every effect.
    virtual void stopAllEffects() = 0;
    /// Pauses every effect.
    virtual void pauseAllEffects() = 0;
    /// Resumes every paused effect.
    virtual void resumeAllEffects() = 0;
    /// Sets the effects volume in [0, 1].
    virtual void setEffectsVolume(float volume) = 0;
    /// Decodes and caches an effect; false when it cannot be loaded.
    virtual bool preloadEffect(const std::string& path) = 0;
    /// Drops a cached effect (stopping it where it plays).
    virtual void unloadEffect(const std::string& path) = 0;

protected:
    /// A new effect id: process-wide, increasing, never 0 and never reused.
    static unsigned newEffectId();
    /// Reads a sound's bytes; false (reported once per path) when missing, empty or known bad.
    bool readSound(const std::string& path, std::vector<uint8_t>& bytes);
    /// Reports a sound that could not be decoded (once per path) and remembers it as bad.
    void reportBadSound(const std::string& path, const std::string& why);

private:
    std::set<std::string> bad_;
};

/// The backend without a device: records every call (see the header comment).
class RecordingAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "recorder"; }
    void playMusic(const std::string& path, bool loop) override;
    bool preloadMusic(const std::string& path) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() override;
    MusicState musicState() const override { return state_; }
    std::string musicPath() const override { return state_ == MusicState::Stopped ? std::string() : path_; }
    void setMusicVolume(float volume) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    bool isEffectActive(unsigned id) const override { return looping_.count(id) != 0; }
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    bool preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;

    /// Whether recording backends keep their calls (process-wide, off until a test asks).
    static void keepRecords(bool on);
    static bool keepsRecords();
    /// Every call so far, oldest first (none unless keepRecords(true)).
    const std::vector<AudioRecord>& records() const { return records_; }
    /// The calls in one line each (AudioRecord::text()), oldest first.
    std::vector<std::string> texts() const;
    /// Forgets the calls (the music and effect state stay).
    void clearRecords() { records_.clear(); }
    /// True when an effect with this path was asked for (whether or not it could play).
    bool playedEffect(const std::string& path) const;
    /// How many effects with this path were asked for.
    int effectCount(const std::string& path) const;
    /// True when music with this path was asked to play.
    bool playedMusic(const std::string& path) const;
    /// The music volume last set.
    float musicVolume() const { return musicVolume_; }
    /// The effects volume last set.
    float effectsVolume() const { return effectsVolume_; }

private:
    AudioRecord& add(const std::string& call, const std::string& path = std::string());
    bool check(const std::string& path);

    std::vector<AudioRecord> records_;
    AudioRecord scratch_;  // the call being answered when calls are not kept
    std::set<std::string> good_;
    std::map<unsigned, std::string> looping_;  // looping effects still running: id -> path
    std::string path_;
    MusicState state_ = MusicState::Stopped;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
};

/// Opens the sound device through SDL_mixer; null (with the reason in error) when it cannot.
std::unique_ptr<AudioBackend> createMixerAudioBackend(std::string& error);

/// The game's audio (use Audio::instance()); main thread only.
class Audio {
public:
    /// The one audio front.
    static Audio& instance();

    /// Switches to a fresh recording backend (no device); volumes carry over.
    void useRecordingBackend();
    /// Opens the sound device (starting SDL's audio part if needed); on failure one stderr line,
    /// the recording backend, and false.
    bool useMixerBackend();
    /// Closes the device and returns to the starting state: a fresh recorder, volumes 1.
    void shutdown();
    /// "mixer" or "recorder".
    const char* backendName() const { return backend_->name(); }
    /// The recording backend in use, or null when the mixer plays.
    RecordingAudioBackend* recorder() const { return recorder_; }
    /// The backend in use.
    AudioBackend& backend() const { return *backend_; }

    // ---- music ---------------------------------------------------------------------------
    /// Plays a music (looping unless told), replacing the current one.
    void playBackgroundMusic(const std::string& path, bool loop = true);
    /// Stops the music; releaseData also frees the loaded music data.
    void stopBackgroundMusic(bool releaseData = false);
    /// Pauses the music.
    void pauseBackgroundMusic();
    /// Resumes paused music.
    void resumeBackgroundMusic();
    /// True when music plays; paused music does not count.
    bool isBackgroundMusicPlaying();
    /// Playing, paused or stopped.
    MusicState backgroundMusicState() const { return backend_->musicState(); }
    /// Sets the music volume (clamped to [0, 1]); kept for later music.
    void setBackgroundMusicVolume(float volume);
    /// The music volume.
    float getBackgroundMusicVolume() const { return musicVolume_; }
    /// The music playing or paused, else "".
    std::string currentMusicPath() const { return backend_->musicPath(); }
    /// Loads a music ahead of playing it; false when it cannot be loaded.
    bool preloadBackgroundMusic(const std::string& path);

    // ---- effects -------------------------------------------------------------------------
    /// Plays an effect; returns its id (unique, never reused), 0 when nothing played.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.f, float pan = 0.f, float gain = 1.f);
    /// Stops one effect; an id that already ended or was stopped stops nothing.
    void stopEffect(unsigned id);
    /// True until the effect ends or is stopped.
    bool isEffectActive(unsigned id) const { return id != 0 && backend_->isEffectActive(id); }
    /// Stops every effect.
    void stopAllEffects();
    /// Pauses every effect.
    void pauseAllEffects();
    /// Resumes every paused effect.
    void resumeAllEffects();
    /// Sets the effects volume (clamped to [0, 1]).
    void setEffectsVolume(float volume);
    /// The effects volume.
    float getEffectsVolume() const { return effectsVolume_; }
    /// Decodes and caches an effect; false when it cannot be loaded.
    bool preloadEffect(const std::string& path);
    /// Drops a cached effect.
    void unloadEffect(const std::string& path);

private:
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    void install(std::unique_ptr<AudioBackend> backend, RecordingAudioBackend* recorder);

    std::unique_ptr<AudioBackend> backend_;
    RecordingAudioBackend* recorder_ = nullptr;  // backend_ when it records
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
};

}  // namespace engine
