// Particle systems: emitters described by a plist file or built from the explosion preset.
//
// Description (EmitterConfig, built without SDL by parseEmitterConfig so it can be fuzzed)
// - Every plist key is optional. Absent keys take these defaults: maxParticles 100, duration -1,
//   emitterType 0 (gravity), angle 90 (up), particleLifespan 1, startParticleSize 16,
//   finishParticleSize -1, every colour channel 1 (white, opaque), blendFuncSource 770 and
//   blendFuncDestination 771 (normal alpha blending), positionType 0 (free); every other number
//   (variances, speed, gravity, accelerations, rotations, radii, source position) is 0.
// - Numbers may be <integer> or <real>. A key present with another kind, a number that is not
//   finite or beyond +-1,000,000, maxParticles outside 0..10000 (a real is truncated),
//   emitterType other than 0/1, positionType other than 0/1/2, or textureImageData that is not
//   valid base64 of a PNG (plain, gzip or zlib, at most 16 MiB inflated) make the whole
//   description invalid. A root that is not a dictionary is invalid too. Unknown keys are ignored.
// - duration: seconds of emission; any negative value means for ever.
// - finishParticleSize -1 (kSameAsStart) means "the particle's own start size".
// - Emission rate = maxParticles / particleLifespan (a full pool in steady state), computed when
//   the description is built (maxParticles per second when the lifespan is not positive).
// - Blending: (770, 1) or (1, 1) are additive; every other pair is normal alpha blending.
//
// Simulation (per-frame update, scheduled in onEnter, so it starts the frame after the node
// joins a running scene)
// - Order within a frame: living particles age and move; those whose age reaches their life
//   (within 1e-4 s) go; then new ones are emitted
//   (they show at their start this frame); then the emission clock advances and emission stops
//   once it reaches the duration (within 1e-4 s, so 0.3 s at 1/60 s is exactly 18 frames).
// - Emission is rate x dt per frame, accumulated; while the pool is full the surplus is dropped
//   (at most one particle waits), so a pool freed later does not burst.
// - Each value with a variance is value + variance x r, r uniform in [-1, 1), drawn from
//   Rand48::particles() only, never the game's stream. Life and sizes below 0 become 0; colour
//   channels are clamped to 0..1.
// - Size, colour and rotation go linearly from their start to their end value over the life.
// - Gravity mode: the particle starts at sourcePosition +- its variance, with velocity
//   speed in the direction angle (degrees, counter-clockwise from +x, so 90 is up). Each frame the
//   velocity gains gravity + radial x (unit vector from the source position) + tangential x (that
//   vector turned a quarter counter-clockwise).
// - Radial mode: the particle circles the point it was emitted at (sourcePosition +- variance),
//   starting at angle, its radius going from maxRadius to minRadius over its life, turning
//   rotatePerSecond degrees a second (counter-clockwise).
// - Rotation of a particle is in degrees, clockwise like nodes.
// - Position types: free particles keep the emitter's node-to-world transform of the moment they
//   were emitted, so a moving emitter leaves a trail and a mirrored (x scale -1), scaled or
//   turned emitter sends them mirrored, scaled or turned. Relative and grouped behave the same
//   here: particles live in the node's space and move, mirror and turn with it.
// - Auto-remove: when asked, the node removes itself from its parent (with cleanup) in the first
//   update where emission is over and no particle lives.
// - stopSystem ends emission (living particles finish); resetSystem kills every particle and
//   restarts emission from time 0. An emitter whose description failed to load stays empty and
//   inactive: resetSystem does nothing for it.
//
// Drawing
// - One square quad per particle (side = its size in node points, turned by its rotation,
//   tinted by its colour times the node's displayed colour and opacity), all sent in one
//   drawTriangles run with the emitter's blend mode. Free particles are mapped from scene space
//   with the scene-to-pixel transform recovered from the visit (the node's pixel transform times
//   its world-to-node transform), so they draw right under any parent and in off-screen targets.
//   When the node's world transform cannot be inverted (a zero scale) free particles are not
//   drawn that frame. A quad reaching beyond +-32768 pixels, or not finite, is skipped.
// - The content size stays (0, 0): the anchor point does not move the effect.
// - Texture: textureFileName (relative to the plist's folder) through the director's
//   TextureCache when that file exists; otherwise the embedded textureImageData; otherwise, when
//   a file was named, the cache's visible placeholder; with neither key (and for the presets), a
//   built-in 32 x 32 soft white dot made for each emitter (too small to be worth sharing, and a
//   shared one would outlive the director).
// - Problems: a missing file, a bad description or a bad value give an empty, inactive emitter
//   and one line on stderr; create() still returns a node, never null.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/node.h"
#include "engine/plist.h"
#include "engine/texture.h"
#include "engine/types.h"

namespace engine {

/// Largest pool an emitter may have.
constexpr int kMaxParticles = 10000;
/// finishParticleSize meaning "same as the start size".
constexpr float kSameAsStart = -1.f;

/// How particles move.
enum class EmitterMode { Gravity = 0, Radial = 1 };
/// Whether living particles follow the emitter (see the header comment).
enum class ParticlePositionType { Free = 0, Relative = 1, Grouped = 2 };

/// Everything an emitter needs, independent of SDL.
struct EmitterConfig {
    int maxParticles = 100;                 ///< pool size, 0..kMaxParticles
    float duration = -1.f;                  ///< seconds of emission; negative: for ever
    EmitterMode mode = EmitterMode::Gravity;  ///< gravity or radial
    float angle = 90.f, angleVar = 0.f;     ///< emission direction, degrees counter-clockwise from +x
    float speed = 0.f, speedVar = 0.f;      ///< gravity mode: points per second
    Vec2 gravity;                           ///< gravity mode: points per second squared
    float radialAccel = 0.f, radialAccelVar = 0.f;          ///< gravity mode: away from the source
    float tangentialAccel = 0.f, tangentialAccelVar = 0.f;  ///< gravity mode: around the source
    float life = 1.f, lifeVar = 0.f;        ///< seconds
    float startSize = 16.f, startSizeVar = 0.f;           ///< points
    float endSize = kSameAsStart, endSizeVar = 0.f;       ///< points; kSameAsStart keeps the start size
    Color4F startColor{1.f, 1.f, 1.f, 1.f}, startColorVar{0.f, 0.f, 0.f, 0.f};  ///< 0..1 channels
    Color4F endColor{1.f, 1.f, 1.f, 1.f}, endColorVar{0.f, 0.f, 0.f, 0.f};      ///< 0..1 channels
    float startSpin = 0.f, startSpinVar = 0.f;  ///< rotation at birth, degrees clockwise
    float endSpin = 0.f, endSpinVar = 0.f;      ///< rotation at death, degrees clockwise
    Vec2 sourcePosition, sourcePositionVar;     ///< where particles start, node points
    float startRadius = 0.f, startRadiusVar = 0.f;  ///< radial mode: maxRadius
    float endRadius = 0.f, endRadiusVar = 0.f;      ///< radial mode: minRadius
    float rotatePerSecond = 0.f, rotatePerSecondVar = 0.f;  ///< radial mode: degrees per second
    int blendSource = 770, blendDestination = 771;  ///< GL blend constants as written in the file
    bool additive = false;                          ///< derived from the blend pair (or set by the preset)
    ParticlePositionType positionType = ParticlePositionType::Free;  ///< free, relative or grouped
    float emissionRate = 100.f;             ///< particles per second
    std::string textureFileName;            ///< relative to the plist's folder ("" for none)
    std::vector<uint8_t> textureImage;      ///< embedded picture, inflated (empty for none)

    /// The explosion preset (values documented at ParticleSystem::createExplosion).
    static EmitterConfig explosion();
};

/// Builds an emitter description from a parsed plist; nothing (and error set) when invalid.
std::optional<EmitterConfig> parseEmitterConfig(const PlistValue& root, std::string& error);

/// Base64 text of a plain, gzip or zlib picture into its bytes; false (and error) when broken.
bool decodeEmbeddedImage(std::string_view base64, std::vector<uint8_t>& out, std::string& error);

/// What one living particle looks like now (for tests and tools).
struct ParticleView {
    Vec2 world;          ///< position in world (scene) space
    float size = 0.f;    ///< side of its square, node points
    Color4F color;       ///< current colour, 0..1 channels
    float rotation = 0.f;  ///< degrees clockwise
    float age = 0.f, life = 0.f;  ///< seconds lived and to live
};

/// A node that emits, moves and draws particles.
class ParticleSystem : public Node {
public:
    /// An emitter from a plist resource (read through Files); empty and inactive when it fails.
    static ParticleSystem* create(const std::string& plistPath);
    /// The explosion preset: 700 particles, duration 0.1 s, angle 90 +- 360, speed 70 +- 40, no
    /// gravity or accelerations, life 5 +- 2 s, start size 15 +- 10, end size = start, start colour
    /// (0.7, 0.1, 0.2, 1) +- (0.1, 0.1, 0.1, 0), end colour (0.5, 0.5, 0.5, 0) +- (0.1, 0.1, 0.1, 0),
    /// no spin, free position type, normal alpha blending (tinted stars must keep their colour over
    /// the game's light screens), the soft dot texture, and an emission rate
    /// of 700 / 0.1 = 7000 per second fixed now (changing the duration later does not change it).
    static ParticleSystem* createExplosion();
    /// An emitter from a description, drawn with the soft dot until setTexture (a bad value gives the empty, inactive emitter).
    static ParticleSystem* createWithConfig(const EmitterConfig& config, const std::string& source = "config");
    const char* typeName() const override { return "ParticleSystem"; }

    // ---- state ---------------------------------------------------------------------------
    /// True while emission runs.
    bool isActive() const { return active_; }
    /// Number of living particles.
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    /// Where living particle i is, in world (scene) space; (0, 0) when out of range.
    Vec2 getParticleWorldPosition(int i) const { return getParticleView(i).world; }
    /// The state of living particle i (in no particular order); all zero when out of range.
    ParticleView getParticleView(int i) const;
    /// Ends emission; living particles finish their lives.
    void stopSystem();
    /// Kills every particle and restarts emission from time 0.
    void resetSystem();
    /// True when the description failed to load (the emitter is empty and inactive).
    bool hasLoadError() const { return !loadError_.empty(); }
    /// Why the description failed to load ("" when it did not).
    const std::string& getLoadError() const { return loadError_; }
    /// The plist path, "explosion", or the source given to createWithConfig.
    const std::string& getSource() const { return source_; }
    /// The whole current description.
    const EmitterConfig& getConfig() const { return config_; }

    // ---- settings ------------------------------------------------------------------------
    /// Removes the node from its parent once emission is over and no particle lives.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    /// The texture of every particle (null: the built-in soft dot).
    void setTexture(Texture* texture);
    /// The texture drawn.
    Texture* getTexture() const { return texture_.get(); }
    /// Additive (true) or normal alpha blending.
    void setBlendAdditive(bool on) { config_.additive = on; }
    bool isBlendAdditive() const { return config_.additive; }
    /// Pool size, clamped to 0..kMaxParticles; particles beyond it die. The emission rate stays.
    void setTotalParticles(int n);
    int getTotalParticles() const { return config_.maxParticles; }
    /// Particles per second (negative becomes 0).
    void setEmissionRate(float rate);
    float getEmissionRate() const { return config_.emissionRate; }
    /// Seconds of emission from the start (negative: for ever); the emission rate stays.
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    /// Gravity or radial mode.
    void setEmitterMode(EmitterMode mode) { config_.mode = mode; }
    EmitterMode getEmitterMode() const { return config_.mode; }
    /// Free, relative or grouped (for particles emitted from now on).
    void setPositionType(ParticlePositionType type) { config_.positionType = type; }
    ParticlePositionType getPositionType() const { return config_.positionType; }
    /// Emission direction, degrees counter-clockwise from +x.
    void setAngle(float degrees) { config_.angle = degrees; }
    float getAngle() const { return config_.angle; }
    void setAngleVar(float degrees) { config_.angleVar = degrees; }
    float getAngleVar() const { return config_.angleVar; }
    /// Start speed (gravity mode), points per second.
    void setSpeed(float speed) { config_.speed = speed; }
    float getSpeed() const { return config_.speed; }
    void setSpeedVar(float v) { config_.speedVar = v; }
    float getSpeedVar() const { return config_.speedVar; }
    /// Gravity (gravity mode), points per second squared.
    void setGravity(const Vec2& g) { config_.gravity = g; }
    const Vec2& getGravity() const { return config_.gravity; }
    /// Radial acceleration (gravity mode).
    void setRadialAccel(float a) { config_.radialAccel = a; }
    float getRadialAccel() const { return config_.radialAccel; }
    void setRadialAccelVar(float v) { config_.radialAccelVar = v; }
    float getRadialAccelVar() const { return config_.radialAccelVar; }
    /// Tangential acceleration (gravity mode).
    void setTangentialAccel(float a) { config_.tangentialAccel = a; }
    float getTangentialAccel() const { return config_.tangentialAccel; }
    void setTangentialAccelVar(float v) { config_.tangentialAccelVar = v; }
    float getTangentialAccelVar() const { return config_.tangentialAccelVar; }
    /// Life of a particle, seconds.
    void setLife(float seconds) { config_.life = seconds; }
    float getLife() const { return config_.life; }
    void setLifeVar(float seconds) { config_.lifeVar = seconds; }
    float getLifeVar() const { return config_.lifeVar; }
    /// Start size, points.
    void setStartSize(float size) { config_.startSize = size; }
    float getStartSize() const { return config_.startSize; }
    void setStartSizeVar(float v) { config_.startSizeVar = v; }
    float getStartSizeVar() const { return config_.startSizeVar; }
    /// End size, points (kSameAsStart: the start size).
    void setEndSize(float size) { config_.endSize = size; }
    float getEndSize() const { return config_.endSize; }
    void setEndSizeVar(float v) { config_.endSizeVar = v; }
    float getEndSizeVar() const { return config_.endSizeVar; }
    /// Start colour, 0..1 channels.
    void setStartColor(const Color4F& c) { config_.startColor = c; }
    const Color4F& getStartColor() const { return config_.startColor; }
    void setStartColorVar(const Color4F& c) { config_.startColorVar = c; }
    const Color4F& getStartColorVar() const { return config_.startColorVar; }
    /// End colour, 0..1 channels.
    void setEndColor(const Color4F& c) { config_.endColor = c; }
    const Color4F& getEndColor() const { return config_.endColor; }
    void setEndColorVar(const Color4F& c) { config_.endColorVar = c; }
    const Color4F& getEndColorVar() const { return config_.endColorVar; }
    /// Rotation at birth and at death, degrees clockwise.
    void setStartSpin(float d) { config_.startSpin = d; }
    float getStartSpin() const { return config_.startSpin; }
    void setStartSpinVar(float d) { config_.startSpinVar = d; }
    float getStartSpinVar() const { return config_.startSpinVar; }
    void setEndSpin(float d) { config_.endSpin = d; }
    float getEndSpin() const { return config_.endSpin; }
    void setEndSpinVar(float d) { config_.endSpinVar = d; }
    float getEndSpinVar() const { return config_.endSpinVar; }
    /// Where particles start (node points) and its variance.
    void setSourcePosition(const Vec2& p) { config_.sourcePosition = p; }
    const Vec2& getSourcePosition() const { return config_.sourcePosition; }
    void setPosVar(const Vec2& v) { config_.sourcePositionVar = v; }
    const Vec2& getPosVar() const { return config_.sourcePositionVar; }
    /// Radial mode: radius at birth (maxRadius) and at death (minRadius).
    void setStartRadius(float r) { config_.startRadius = r; }
    float getStartRadius() const { return config_.startRadius; }
    void setStartRadiusVar(float r) { config_.startRadiusVar = r; }
    float getStartRadiusVar() const { return config_.startRadiusVar; }
    void setEndRadius(float r) { config_.endRadius = r; }
    float getEndRadius() const { return config_.endRadius; }
    void setEndRadiusVar(float r) { config_.endRadiusVar = r; }
    float getEndRadiusVar() const { return config_.endRadiusVar; }
    /// Radial mode: degrees per second, counter-clockwise.
    void setRotatePerSecond(float d) { config_.rotatePerSecond = d; }
    float getRotatePerSecond() const { return config_.rotatePerSecond; }
    void setRotatePerSecondVar(float d) { config_.rotatePerSecondVar = d; }
    float getRotatePerSecondVar() const { return config_.rotatePerSecondVar; }

    // ---- node ----------------------------------------------------------------------------
    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const DrawContext& self) override;
    /// Particles move every frame: never kept behind a veil.
    /// Changes every update that moves, adds or removes a particle, so a kept backdrop redraws
    /// where the particles were and are.
    bool signOwnDrawing(DrawSignature& signature) const override;
    /// What the living particles cover, in node points (free ones mapped back from where they
    /// were emitted); an empty rect at the origin when none is drawn.
    Rect ownDrawingBounds() const override;
    std::string describeTexture() const override;

    /// Use a create function; public only so factories can allocate (the destructor stays protected).
    ParticleSystem();

protected:
    ~ParticleSystem() override;

private:
    struct Particle {
        Vec2 pos;          // node points (of the emission-time frame for free particles)
        Vec2 centre;       // where it was emitted: the centre of radial and tangential motion
        Vec2 velocity;     // gravity mode
        float radialAccel, tangentialAccel;
        float angle, degreesPerSecond, startRadius, endRadius;  // radial mode
        float age, life;
        float startSize, endSize;
        Color4F startColor, endColor;
        float startSpin, endSpin;
        bool free;
        Transform frame;   // free particles: node-to-world when emitted
    };

    void applyConfig(const EmitterConfig& config, const std::string& source);
    void fail(const std::string& source, const std::string& error);
    void loadTexture(const EmitterConfig& config, const std::string& plistPath);
    void emitOne();
    void advance(Particle& p, float dt) const;

    EmitterConfig config_;
    std::string source_;
    std::string loadError_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    std::vector<SDL_Vertex> vertices_;
    double elapsed_ = 0.0;
    double emitCounter_ = 0.0;
    bool active_ = false;
    bool autoRemove_ = false;
    uint64_t moves_ = 0;  // bumped whenever the particles' drawing may have changed
};

}  // namespace engine
