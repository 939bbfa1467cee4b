/*
 * Particle emitters: a description comes from a plist, from code or from the built-in burst, is
 * checked, and is then copied into a ParticleSystem node together with a texture. From then on
 * each update ages and moves the live particles, drops the dead ones and emits new ones, and draw
 * turns what is left into one batch of textured triangles. The particle vector, the emission
 * counter and the active flag link these steps, while moves_ counts changes so that signOwnDrawing
 * can tell an unchanged picture from a changed one. A description that cannot be read or is
 * refused still yields a node, left empty with its error stored. Particles are either free,
 * keeping the node transform of their birth, or carried along by the node.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <SDL_image.h>
#include <zlib.h>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/picture_limits.h"
#include "engine/random.h"
#include "engine/renderer.h"

namespace engine {

namespace {

constexpr double kLargestValue = 1000000.0;            // beyond this a number is refused as absurd
constexpr std::size_t kMaxInflatedImage = 16u << 20;  // an embedded picture larger than this is refused
constexpr float kLargestPixel = 32768.f;               // quads reaching further are not drawn
constexpr double kTimeEpsilon = 1e-4;                  // as for actions and timers
constexpr float kPi = 3.14159265358979f;

// The float fields a plist may set, by key. Some keys have a second, longer spelling.
struct FloatKey {
    const char* key;
    // Returns a reference so that one accessor serves both parseEmitterConfig, which writes
    // through it, and validate, which reads through it.
    float& (*field)(EmitterConfig&);
};

// Both parseEmitterConfig and validate walk this table, so a row added here is read and
// range-checked at once. Where two spellings lead to the same field and a plist holds both, the
// later row wins. The maxRadius keys fill the start radius and the minRadius keys the end radius.
const FloatKey kFloatKeys[] = {
    {"duration", [](EmitterConfig& c) -> float& { return c.duration; }},
    {"angle", [](EmitterConfig& c) -> float& { return c.angle; }},
    {"angleVariance", [](EmitterConfig& c) -> float& { return c.angleVar; }},
    {"speed", [](EmitterConfig& c) -> float& { return c.speed; }},
    {"speedVariance", [](EmitterConfig& c) -> float& { return c.speedVar; }},
    {"gravityx", [](EmitterConfig& c) -> float& { return c.gravity.x; }},
    {"gravityy", [](EmitterConfig& c) -> float& { return c.gravity.y; }},
    {"radialAcceleration", [](EmitterConfig& c) -> float& { return c.radialAccel; }},
    {"radialAccelVariance", [](EmitterConfig& c) -> float& { return c.radialAccelVar; }},
    {"radialAccelerationVariance", [](EmitterConfig& c) -> float& { return c.radialAccelVar; }},
    {"tangentialAcceleration", [](EmitterConfig& c) -> float& { return c.tangentialAccel; }},
    {"tangentialAccelVariance", [](EmitterConfig& c) -> float& { return c.tangentialAccelVar; }},
    {"tangentialAccelerationVariance", [](EmitterConfig& c) -> float& { return c.tangentialAccelVar; }},
    {"particleLifespan", [](EmitterConfig& c) -> float& { return c.life; }},
    {"particleLifespanVariance", [](EmitterConfig& c) -> float& { return c.lifeVar; }},
    {"startParticleSize", [](EmitterConfig& c) -> float& { return c.startSize; }},
    {"startParticleSizeVariance", [](EmitterConfig& c) -> float& { return c.startSizeVar; }},
    {"finishParticleSize", [](EmitterConfig& c) -> float& { return c.endSize; }},
    {"finishParticleSizeVariance", [](EmitterConfig& c) -> float& { return c.endSizeVar; }},
    {"startColorRed", [](EmitterConfig& c) -> float& { return c.startColor.r; }},
    {"startColorGreen", [](EmitterConfig& c) -> float& { return c.startColor.g; }},
    {"startColorBlue", [](EmitterConfig& c) -> float& { return c.startColor.b; }},
    {"startColorAlpha", [](EmitterConfig& c) -> float& { return c.startColor.a; }},
    {"startColorVarianceRed", [](EmitterConfig& c) -> float& { return c.startColorVar.r; }},
    {"startColorVarianceGreen", [](EmitterConfig& c) -> float& { return c.startColorVar.g; }},
    {"startColorVarianceBlue", [](EmitterConfig& c) -> float& { return c.startColorVar.b; }},
    {"startColorVarianceAlpha", [](EmitterConfig& c) -> float& { return c.startColorVar.a; }},
    {"finishColorRed", [](EmitterConfig& c) -> float& { return c.endColor.r; }},
    {"finishColorGreen", [](EmitterConfig& c) -> float& { return c.endColor.g; }},
    {"finishColorBlue", [](EmitterConfig& c) -> float& { return c.endColor.b; }},
    {"finishColorAlpha", [](EmitterConfig& c) -> float& { return c.endColor.a; }},
    {"finishColorVarianceRed", [](EmitterConfig& c) -> float& { return c.endColorVar.r; }},
    {"finishColorVarianceGreen", [](EmitterConfig& c) -> float& { return c.endColorVar.g; }},
    {"finishColorVarianceBlue", [](EmitterConfig& c) -> float& { return c.endColorVar.b; }},
    {"finishColorVarianceAlpha", [](EmitterConfig& c) -> float& { return c.endColorVar.a; }},
    {"rotationStart", [](EmitterConfig& c) -> float& { return c.startSpin; }},
    {"rotationStartVariance", [](EmitterConfig& c) -> float& { return c.startSpinVar; }},
    {"rotationEnd", [](EmitterConfig& c) -> float& { return c.endSpin; }},
    {"rotationEndVariance", [](EmitterConfig& c) -> float& { return c.endSpinVar; }},
    {"sourcePositionx", [](EmitterConfig& c) -> float& { return c.sourcePosition.x; }},
    {"sourcePositiony", [](EmitterConfig& c) -> float& { return c.sourcePosition.y; }},
    {"sourcePositionVariancex", [](EmitterConfig& c) -> float& { return c.sourcePositionVar.x; }},
    {"sourcePositionVariancey", [](EmitterConfig& c) -> float& { return c.sourcePositionVar.y; }},
    {"maxRadius", [](EmitterConfig& c) -> float& { return c.startRadius; }},
    {"maxRadiusVariance", [](EmitterConfig& c) -> float& { return c.startRadiusVar; }},
    {"minRadius", [](EmitterConfig& c) -> float& { return c.endRadius; }},
    {"minRadiusVariance", [](EmitterConfig& c) -> float& { return c.endRadiusVar; }},
    {"rotatePerSecond", [](EmitterConfig& c) -> float& { return c.rotatePerSecond; }},
    {"rotatePerSecondVariance", [](EmitterConfig& c) -> float& { return c.rotatePerSecondVar; }},
};

// The finite test refuses NaN and infinities, and the bound is inclusive and applies to both
// signs.
bool sane(double v) { return std::isfinite(v) && std::fabs(v) <= kLargestValue; }

// A number under key: true when absent (out untouched) or valid; false (error set) otherwise.
bool readNumber(const PlistValue& root, const char* key, double& out, std::string& error) {
    // An absent key counts as success with out untouched, so the caller puts the default in out
    // before the call.
    const PlistValue* v = root.find(key);
    if (!v) return true;
    if (!v->isNumber()) {
        error = std::string(key) + " is not a number";
        return false;
    }
    const double d = v->asDouble();
    if (!sane(d)) {
        error = std::string(key) + " is out of range";
        return false;
    }
    out = d;
    return true;
}

// Adding needs destination 1 together with source 770 or 1. Any other pair, such as the 770 and
// 771 of the explosion, is drawn with ordinary alpha blending.
bool additiveBlend(int source, int destination) {
    return destination == 1 && (source == 770 || source == 1);
}

// Spreads the emitter's capacity over one lifetime so that the count settles near the maximum: 100
// particles living 2 seconds give 50 a second. A life of zero or less would divide badly, so the
// whole capacity is then emitted per second.
float rateFor(int maxParticles, float life) {
    return life > 0.f ? static_cast<float>(maxParticles) / life : static_cast<float>(maxParticles);
}

// Checks what a description built in code may get wrong (a plist is checked while it is read).
bool validate(const EmitterConfig& config, std::string& error) {
    if (config.maxParticles < 0 || config.maxParticles > kMaxParticles) {
        error = "maxParticles must be 0.." + std::to_string(kMaxParticles);
        return false;
    }
    // The table's accessors take a mutable reference, so the const description is copied before it
    // is read through them.
    EmitterConfig copy = config;
    for (const FloatKey& k : kFloatKeys) {
        if (!sane(static_cast<double>(k.field(copy)))) {
            error = std::string(k.key) + " is out of range";
            return false;
        }
    }
    // The emission rate has no row in the table and needs its own check. It must also not be
    // negative, or the emission counter would run backwards.
    if (!sane(static_cast<double>(config.emissionRate)) || config.emissionRate < 0.f) {
        error = "emission rate is out of range";
        return false;
    }
    return true;
}

// Tells compressed data from a plain picture by the first two bytes. The zlib test reads them as
// one big-endian number: 0x78 0x9c is 30876, which is 31 times 996, so it passes. A PNG begins
// with 0x89, whose low four bits are 9 and not 8, so it is left alone.
bool looksCompressed(const std::vector<uint8_t>& b) {
    if (b.size() >= 2 && b[0] == 0x1f && b[1] == 0x8b) return true;  // gzip
    // zlib: deflate method, a window of at most 32 KiB, and the header check.
    return b.size() >= 2 && (b[0] & 0x0f) == 8 && (b[0] >> 4) <= 7 && ((b[0] << 8) | b[1]) % 31 == 0;
}

// Stretches a draw so that 0 becomes -1 and 0.5 becomes 0. Each call takes one number from the
// shared particle generator, so adding, removing or reordering calls changes the values all later
// particles get.
float rand11() { return static_cast<float>(Rand48::particles().nextDouble() * 2.0 - 1.0); }

// Does not limit t. Callers that may pass an age beyond the lifetime clamp it first.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

Color4F randomColor(const Color4F& base, const Color4F& var) {
    // Separate statements fix the order of the four draws as red, green, blue, alpha. A channel
    // with zero variance still uses up its draw.
    const float r = clamp01(base.r + var.r * rand11());
    const float g = clamp01(base.g + var.g * rand11());
    const float b = clamp01(base.b + var.b * rand11());
    const float a = clamp01(base.a + var.a * rand11());
    return {r, g, b, a};
}

// The added half rounds to the nearest step: 0.5 becomes 128, and 1 gives 255.5, which is cut to
// 255.
uint8_t to8(float v) { return static_cast<uint8_t>(clamp01(v) * 255.f + 0.5f); }

// A white dot whose alpha falls smoothly from the centre to the rim.
Texture* makeSoftDot() {
    constexpr int kSide = 32;
    std::vector<uint32_t> px(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The half pixel measures from pixel centres, which keeps the dot symmetric: column 0
            // lies at -15.5 and column 31 at 15.5.
            const float dx = static_cast<float>(x) + 0.5f - kSide / 2.f;
            const float dy = static_cast<float>(y) + 0.5f - kSide / 2.f;
            // 1 at the centre and 0 at a distance of 16 pixels; the corners lie further out and
            // would go negative without the clamp.
            const float t = clamp01(1.f - std::sqrt(dx * dx + dy * dy) / (kSide / 2.f));
            // Smoothstep, which is flat at both ends so that neither the centre nor the rim shows
            // an edge: t of 0.25 gives about 0.16 and 0.5 gives 0.5.
            const float a = t * t * (3.f - 2.f * t);
            // Alpha sits in the lowest byte. The colour stays white even where alpha is 0, so the
            // particle's own colour alone decides the tint.
            px[static_cast<std::size_t>(y * kSide + x)] = 0xffffff00u | to8(a);
        }
    }
    return Texture::createFromPixels(kSide, kSide, px.data(), "particles:soft-dot");
}

// Gives "effects" for "effects/fire.plist", and an empty string both for a bare file name and for
// a file directly under the root.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

// ---- descriptions --------------------------------------------------------------------------

EmitterConfig EmitterConfig::explosion() {
    // A short burst: all emission falls within a tenth of a second, after which the particles fly
    // apart, turn grey and fade to alpha 0 over lives of 3 to 7 seconds.
    EmitterConfig c;
    c.maxParticles = 700;
    c.duration = 0.1f;
    c.mode = EmitterMode::Gravity;
    c.angle = 90.f;
    c.angleVar = 360.f;
    c.speed = 70.f;
    c.speedVar = 40.f;
    c.life = 5.f;
    c.lifeVar = 2.f;
    c.startSize = 15.f;
    c.startSizeVar = 10.f;
    // Each particle keeps the start size it drew, somewhere from 5 to 25, for its whole life.
    c.endSize = kSameAsStart;
    c.startColor = {0.7f, 0.1f, 0.2f, 1.f};
    // A little colour variety, small enough that a burst given one colour keeps it.
    c.startColorVar = {0.1f, 0.1f, 0.1f, 0.f};
    c.endColor = {0.5f, 0.5f, 0.5f, 0.f};
    c.endColorVar = {0.1f, 0.1f, 0.1f, 0.f};
    // Normal alpha blending: the game's bursts are tinted stars over light, sunny screens, where
    // adding light would wash them out to white.
    c.blendSource = 770;
    c.blendDestination = 771;
    c.additive = false;
    c.positionType = ParticlePositionType::Free;
    // The capacity is spread over the duration and not over the life as rateFor does: 700 over 0.1
    // seconds is 7000 a second, so about six updates of 1/60 second fill the burst. Change the
    // count or the duration above this line, or the rate will not follow.
    c.emissionRate = static_cast<float>(c.maxParticles) / c.duration;
    return c;
}

// Accepts base64 of either a plain picture file or a gzip or zlib stream around one. On success
// out holds the picture file's bytes, still encoded as a picture; the pixels are decoded later in
// loadTexture.
bool decodeEmbeddedImage(std::string_view base64, std::vector<uint8_t>& out, std::string& error) {
    std::vector<uint8_t> raw;
    if (!decodeBase64(base64, raw) || raw.empty()) {
        error = "textureImageData is not base64";
        return false;
    }
    if (!looksCompressed(raw)) {
        out = std::move(raw);
        return true;
    }
    // Zeroing leaves the allocator hooks null, which makes zlib use its own defaults.
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 32) != Z_OK) {  // +32: gzip or zlib, told by the header
        error = "textureImageData: zlib failed to start";
        return false;
    }
    out.clear();
    zs.next_in = raw.data();
    zs.avail_in = static_cast<uInt>(raw.size());
    uint8_t chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        // Any other code ends the loop before the chunk is appended, and the check after the loop
        // then reports it.
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        // Appends only the part of the chunk that was filled. This comes before the loop condition
        // sees the end of the stream, because the last call can deliver data along with
        // Z_STREAM_END.
        out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
        // Checked after every chunk, so a small input that expands enormously stops at most 16 KiB
        // past the limit. The borrowed error code selects the message about size below.
        if (out.size() > kMaxInflatedImage) {
            rc = Z_MEM_ERROR;
            break;
        }
        // Unused output space with no input left means nothing more can come. If the chunk was
        // filled exactly, zlib may still hold output, so the loop calls it once more instead of
        // giving up.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            rc = Z_BUF_ERROR;  // the input ended before the stream did
            break;
        }
    }
    // Every way out of the loop passes here, so the decoder's memory is released on failure as
    // well.
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        error = rc == Z_MEM_ERROR ? "textureImageData inflates beyond 16 MiB" : "textureImageData is truncated or corrupt";
        out.clear();
        return false;
    }
    return true;
}

// Builds a description from the defaults and overwrites whatever the plist sets. The first bad
// value abandons the whole description; unknown keys are ignored.
std::optional<EmitterConfig> parseEmitterConfig(const PlistValue& root, std::string& error) {
    if (root.kind() != PlistKind::Dict) {
        error = "the plist's root is not a dictionary";
        return std::nullopt;
    }
    EmitterConfig c;
    for (const FloatKey& k : kFloatKeys) {
        // Seeded with the field's current value, so an absent key writes the same value back. For
        // a second spelling this is what the first one has just set.
        double v = static_cast<double>(k.field(c));
        if (!readNumber(root, k.key, v, error)) return std::nullopt;
        k.field(c) = static_cast<float>(v);
    }
    // Without their keys, type and position stay 0, which means gravity mode and free particles.
    double maxParticles = c.maxParticles, type = 0.0, position = 0.0;
    double source = c.blendSource, destination = c.blendDestination;
    if (!readNumber(root, "maxParticles", maxParticles, error) || !readNumber(root, "emitterType", type, error) ||
        !readNumber(root, "positionType", position, error) || !readNumber(root, "blendFuncSource", source, error) ||
        !readNumber(root, "blendFuncDestination", destination, error))
        return std::nullopt;
    // Tested while still a double, ahead of the narrowing to int. A fraction passes and is cut off
    // below, so 99.9 becomes 99.
    if (maxParticles < 0.0 || maxParticles > kMaxParticles) {
        error = "maxParticles must be 0.." + std::to_string(kMaxParticles);
        return std::nullopt;
    }
    // Exact comparison is intended: a value such as 0.5 is refused and not rounded to a mode.
    if (type != 0.0 && type != 1.0) {
        error = "emitterType must be 0 (gravity) or 1 (radial)";
        return std::nullopt;
    }
    if (position != 0.0 && position != 1.0 && position != 2.0) {
        error = "positionType must be 0 (free), 1 (relative) or 2 (grouped)";
        return std::nullopt;
    }
    c.maxParticles = static_cast<int>(maxParticles);
    c.mode = type == 1.0 ? EmitterMode::Radial : EmitterMode::Gravity;
    c.positionType = static_cast<ParticlePositionType>(static_cast<int>(position));
    c.blendSource = static_cast<int>(source);
    c.blendDestination = static_cast<int>(destination);
    c.additive = additiveBlend(c.blendSource, c.blendDestination);
    // Must follow the table loop and the maxParticles line, since it is derived from both. It uses
    // the mean life and leaves the variance out.
    c.emissionRate = rateFor(c.maxParticles, c.life);

    if (const PlistValue* name = root.find("textureFileName")) {
        if (name->kind() != PlistKind::String) {
            error = "textureFileName is not a string";
            return std::nullopt;
        }
        c.textureFileName = name->asString();
    }
    if (const PlistValue* data = root.find("textureImageData")) {
        if (data->kind() == PlistKind::String) {
            // An empty string counts as having no picture. Passed to the decoder it would be an
            // error and lose the whole emitter.
            if (!data->asString().empty() && !decodeEmbeddedImage(data->asString(), c.textureImage, error))
                return std::nullopt;
        } else if (data->kind() == PlistKind::Data) {
            // Binary plist data is taken as it is, with neither base64 decoding nor inflating.
            c.textureImage = data->asData();
        } else {
            error = "textureImageData is not a string";
            return std::nullopt;
        }
    }
    return c;
}

// ---- the node ------------------------------------------------------------------------------

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

// Every failure path returns a node emptied by fail and not null, so callers learn of a problem
// from the load error.
ParticleSystem* ParticleSystem::create(const std::string& plistPath) {
    auto* ps = createAutoreleased<ParticleSystem>();
    if (!Files::resourceExists(plistPath)) {
        ps->fail(plistPath, "no such file");
        return ps;
    }
    const std::vector<uint8_t> bytes = Files::readResource(plistPath);
    if (bytes.empty()) {
        ps->fail(plistPath, "empty or unreadable");
        return ps;
    }
    std::string error;
    const auto plist = parsePlist(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
    if (!plist) {
        ps->fail(plistPath, error);
        return ps;
    }
    const auto config = parseEmitterConfig(*plist, error);
    if (!config) {
        ps->fail(plistPath, error);
        return ps;
    }
    ps->applyConfig(*config, plistPath);
    // Takes the local description because applyConfig has already dropped the embedded picture
    // from the member copy.
    ps->loadTexture(*config, plistPath);
    return ps;
}

ParticleSystem* ParticleSystem::createExplosion() {
    auto* ps = createAutoreleased<ParticleSystem>();
    ps->applyConfig(EmitterConfig::explosion(), "explosion");
    ps->setTexture(nullptr);
    return ps;
}

// Uses the soft dot whatever texture fields the description carries; a caller wanting another
// picture calls setTexture afterwards.
ParticleSystem* ParticleSystem::createWithConfig(const EmitterConfig& config, const std::string& source) {
    auto* ps = createAutoreleased<ParticleSystem>();
    std::string error;
    if (!validate(config, error)) {
        ps->fail(source, error);
        return ps;
    }
    ps->applyConfig(config, source);
    ps->setTexture(nullptr);
    return ps;
}

// Leaves a node that can stay in the scene but emits nothing. With auto-removal on, its next
// update takes it out of its parent.
void ParticleSystem::fail(const std::string& source, const std::string& error) {
    std::fprintf(stderr, "particles: %s: %s; the emitter stays empty\n", source.c_str(), error.c_str());
    config_ = EmitterConfig();
    config_.maxParticles = 0;
    config_.emissionRate = 0.f;
    source_ = source;
    loadError_ = error;
    particles_.clear();
    active_ = false;
}

// Expects a maximum that has already been checked: a negative one would turn into a huge size in
// the reserve call. Also starts the emitter from time zero.
void ParticleSystem::applyConfig(const EmitterConfig& config, const std::string& source) {
    config_ = config;
    config_.textureImage.clear();  // decoded once into the texture; no need to keep the bytes
    source_ = source;
    loadError_.clear();
    particles_.clear();
    particles_.reserve(static_cast<std::size_t>(config_.maxParticles));
    elapsed_ = 0.0;
    emitCounter_ = 0.0;
    active_ = true;
}

// Tries the named file beside the plist first, then the embedded picture, then the cache's answer
// for the missing name. With neither a name nor a picture the soft dot is used.
void ParticleSystem::loadTexture(const EmitterConfig& config, const std::string& plistPath) {
    if (config.textureFileName.empty() && config.textureImage.empty()) {
        setTexture(nullptr);
        return;
    }
    const std::string& name = config.textureFileName;
    const std::string folder = folderOf(plistPath);
    // A relative name is looked up next to the plist: "spark.png" in "effects/fire.plist" becomes
    // "effects/spark.png". An absolute name, or a plist without a folder, leaves the name
    // unchanged.
    const std::string path = (name.empty() || name.front() == '/' || folder.empty()) ? name : folder + "/" + name;
    TextureCache& cache = Director::getInstance()->getTextureCache();
    if (!path.empty() && Files::resourceExists(path)) {
        setTexture(cache.addImage(path));
        return;
    }
    std::string tooLarge;
    // The size is judged from the encoded bytes, before the decoder allocates memory for the
    // pixels.
    if (!config.textureImage.empty() &&
        !pictureSizeAcceptable(config.textureImage.data(), config.textureImage.size(), tooLarge)) {
        std::fprintf(stderr, "particles: %s: the embedded picture is not decoded (%s)\n", plistPath.c_str(),
                     tooLarge.c_str());
    } else if (!config.textureImage.empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(config.textureImage.data(), static_cast<int>(config.textureImage.size()));
        // The 1 makes SDL_image close the stream whether or not decoding succeeds. The stream
        // reads the vector's bytes in place, so they must live until this call returns.
        SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
        // Converts whatever format the picture had to RGBA byte order; the decoded original is
        // freed once the conversion has been tried.
        SDL_Surface* surface = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (decoded) SDL_FreeSurface(decoded);
        if (surface) {
            setTexture(Texture::createFromSurface(surface, path.empty() ? plistPath + "#textureImageData" : path));
            return;
        }
        std::fprintf(stderr, "particles: %s: the embedded picture could not be decoded (%s)\n", plistPath.c_str(),
                     IMG_GetError());
    }
    // A named picture that is missing shows as the cache's placeholder, so it gets noticed.
    setTexture(path.empty() ? nullptr : cache.addImage(path));
}

// Null selects a soft dot, made anew on each call, so draw normally finds a texture.
void ParticleSystem::setTexture(Texture* texture) { texture_ = texture ? texture : makeSoftDot(); }

bool ParticleSystem::signOwnDrawing(DrawSignature& signature) const {
    // Stands in for hashing every particle. Code that alters particles has to bump moves_, or a
    // kept picture of them may go on being shown.
    signature.add(moves_);
    signature.add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(texture_.get())));
    signature.add(static_cast<uint64_t>(config_.additive));
    return true;
}

// Boxes all live particles in this node's content space. Free particles are stored in the frame of
// their birth, so they go to the scene and then back through the node's present transform.
Rect ParticleSystem::ownDrawingBounds() const {
    const Transform toWorld = nodeToWorldTransform();
    // A zero determinant, as with a scale of 0, has no inverse. Free particles are then left out,
    // just as draw leaves them out.
    const bool invertible = toWorld.a * toWorld.d - toWorld.b * toWorld.c != 0.f;
    const Transform worldToNode = invertible ? toWorld.inverse() : Transform{};
    bool any = false;
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
    for (const Particle& p : particles_) {
        if (p.free && !invertible) continue;
        const float t = p.life > 0.f ? clamp01(p.age / p.life) : 1.f;
        // Half the diagonal covers the square at any spin.
        const float r = 0.7072f * lerp(p.startSize, p.endSize, t);
        // Written as a negation so that NaN is skipped along with zero and negative sizes.
        if (!(r > 0.f)) continue;
        const Transform m = p.free ? worldToNode * p.frame : Transform{};
        for (const Vec2 corner : {Vec2(-r, -r), Vec2(r, -r), Vec2(r, r), Vec2(-r, r)}) {
            const Vec2 q = m.apply(p.pos + corner);
            if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
            // The first corner sets the box; starting from zeros would wrongly stretch it to the
            // node's origin.
            if (!any) {
                x0 = x1 = q.x;
                y0 = y1 = q.y;
                any = true;
            }
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
    }
    return any ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
}

// Lowering the limit drops particles from the end of the vector, which are not necessarily the
// oldest because update moves the last one into gaps. The emission rate is not recomputed.
void ParticleSystem::setTotalParticles(int n) {
    config_.maxParticles = std::clamp(n, 0, kMaxParticles);
    if (particles_.size() > static_cast<std::size_t>(config_.maxParticles))
        particles_.resize(static_cast<std::size_t>(config_.maxParticles));
    particles_.reserve(static_cast<std::size_t>(config_.maxParticles));
}

// Negative, infinite and NaN rates all become 0, which keeps the emission counter finite and never
// falling.
void ParticleSystem::setEmissionRate(float rate) { config_.emissionRate = std::isfinite(rate) ? std::max(0.f, rate) : 0.f; }

// Ends emission only; particles already alive go on moving until their life runs out.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0.0;
}

void ParticleSystem::resetSystem() {
    if (hasLoadError()) return;
    // Clearing the particles changes the picture, so the kept signature has to change too.
    ++moves_;
    particles_.clear();
    elapsed_ = 0.0;
    emitCounter_ = 0.0;
    active_ = true;
}

// An index out of range gives a default view. The values follow the same interpolation as draw,
// but without the tint and opacity the node adds.
ParticleView ParticleSystem::getParticleView(int i) const {
    ParticleView v;
    if (i < 0 || i >= getParticleCount()) return v;
    const Particle& p = particles_[static_cast<std::size_t>(i)];
    const float t = p.life > 0.f ? clamp01(p.age / p.life) : 1.f;
    v.world = p.free ? p.frame.apply(p.pos) : nodeToWorldTransform().apply(p.pos);
    v.size = lerp(p.startSize, p.endSize, t);
    v.color = {lerp(p.startColor.r, p.endColor.r, t), lerp(p.startColor.g, p.endColor.g, t),
               lerp(p.startColor.b, p.endColor.b, t), lerp(p.startColor.a, p.endColor.a, t)};
    v.rotation = lerp(p.startSpin, p.endSpin, t);
    v.age = p.age;
    v.life = p.life;
    return v;
}

std::string ParticleSystem::describeTexture() const { return texture_ ? texture_->path() : std::string(); }

void ParticleSystem::onEnter() {
    Node::onEnter();
    // An active emitter does not age before this: its clock and its emission advance in update
    // alone.
    scheduleUpdate();
}

// Draws one particle's random values and appends it. The caller makes sure there is room. The
// order of the draws is part of the result, as all come from one generator.
void ParticleSystem::emitOne() {
    const EmitterConfig& c = config_;
    Particle p{};
    // A life clamped to 0 lasts until the next update; until then the particle is shown with its
    // end values.
    p.life = std::max(0.f, c.life + c.lifeVar * rand11());
    p.centre = c.sourcePosition + Vec2(c.sourcePositionVar.x * rand11(), c.sourcePositionVar.y * rand11());
    p.startSize = std::max(0.f, c.startSize + c.startSizeVar * rand11());
    // Copies the start size after its variance was applied, so the two match exactly. The end size
    // variance is then neither used nor drawn.
    p.endSize = c.endSize == kSameAsStart ? p.startSize : std::max(0.f, c.endSize + c.endSizeVar * rand11());
    p.startColor = randomColor(c.startColor, c.startColorVar);
    p.endColor = randomColor(c.endColor, c.endColorVar);
    p.startSpin = c.startSpin + c.startSpinVar * rand11();
    p.endSpin = c.endSpin + c.endSpinVar * rand11();
    const float angle = c.angle + c.angleVar * rand11();
    const float rad = angle * kPi / 180.f;
    if (c.mode == EmitterMode::Gravity) {
        const float speed = c.speed + c.speedVar * rand11();
        p.velocity = Vec2(std::cos(rad), std::sin(rad)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * rand11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * rand11();
        p.pos = p.centre;
    } else {
        // The angle is kept in degrees because advance adds degrees per second to it and converts
        // afterwards.
        p.angle = angle;
        p.degreesPerSecond = c.rotatePerSecond + c.rotatePerSecondVar * rand11();
        p.startRadius = c.startRadius + c.startRadiusVar * rand11();
        p.endRadius = c.endRadius + c.endRadiusVar * rand11();
        p.pos = p.centre + Vec2(std::cos(rad), std::sin(rad)) * p.startRadius;
    }
    p.free = c.positionType == ParticlePositionType::Free;
    // Freezes the node's transform at birth, so the particle stays where it is in the scene when
    // the emitter moves. The other two position types follow the node, and are treated alike here.
    if (p.free) p.frame = nodeToWorldTransform();
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (config_.mode == EmitterMode::Gravity) {
        const Vec2 offset = p.pos - p.centre;
        const float len = offset.length();
        // A new gravity particle sits exactly on its centre, where no outward direction exists.
        // The zero vector avoids dividing by zero and leaves gravity as the only pull in that
        // step.
        const Vec2 radial = len > 0.f ? offset / len : Vec2();
        // The outward direction turned a quarter counterclockwise with y up: (1, 0) becomes (0,
        // 1).
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 accel = config_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        // Velocity changes before position, so the step already uses the new speed: 70 upwards
        // under gravity -100 for 0.1 seconds becomes 60 and moves the particle 6 points.
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        // The caller has already added dt to the age. From radius 100 to 0 over 4 seconds, an age
        // of 1 gives 75.
        const float radius = lerp(p.startRadius, p.endRadius, p.life > 0.f ? p.age / p.life : 1.f);
        const float rad = p.angle * kPi / 180.f;
        p.pos = p.centre + Vec2(std::cos(rad), std::sin(rad)) * radius;
    }
}

void ParticleSystem::update(float dt) {
    // Counted before the removal loop, since the vector may be empty after it and the
    // disappearance must still be noticed.
    if (!particles_.empty()) ++moves_;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age + static_cast<float>(kTimeEpsilon) >= p.life) {
            // Fills the gap with the last particle, which avoids shifting the rest. The index
            // stays put because the one moved in has not been aged yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        advance(p, dt);
        ++i;
    }
    if (active_) {
        const auto room = [this] { return particles_.size() < static_cast<std::size_t>(config_.maxParticles); };
        // Collects fractions of particles between frames: at 50 a second and 0.016 second steps
        // the counter reaches 0.8 and emits none, then 1.6, emits one and keeps 0.6.
        if (room()) emitCounter_ += static_cast<double>(dt) * static_cast<double>(config_.emissionRate);
        while (room() && emitCounter_ >= 1.0) {
            emitOne();
            emitCounter_ -= 1.0;
        }
        // A full emitter keeps at most one particle owed, so a freed place is refilled promptly
        // without a burst of backlog.
        if (!room()) emitCounter_ = std::min(emitCounter_, 1.0);
        // Catches particles emitted into a system that was empty when the update began.
        if (!particles_.empty()) ++moves_;
        elapsed_ += static_cast<double>(dt);
        // A negative duration never ends. The test comes after emission, so even a duration of 0
        // emits one update's share.
        if (config_.duration >= 0.f && elapsed_ + kTimeEpsilon >= static_cast<double>(config_.duration)) stopSystem();
    }
    // Safe inside our own update: the scheduler keeps us alive while it calls us.
    if (autoRemove_ && !active_ && particles_.empty() && getParent()) removeFromParent();
}

// Computes pixel corners, colours and texture coordinates on the CPU for all particles, using the
// same lifetime fraction as getParticleView, and submits them together.
void ParticleSystem::draw(Renderer& renderer, const DrawContext& self) {
    if (particles_.empty() || !texture_) return;
    const Transform toWorld = nodeToWorldTransform();
    const bool invertible = toWorld.a * toWorld.d - toWorld.b * toWorld.c != 0.f;
    // Scene space to pixels, for free particles: this node's pixel transform undoes its world one.
    const Transform sceneToPixel = self.world * toWorld.inverse();
    vertices_.clear();
    vertices_.reserve(particles_.size() * 6);
    static const Vec2 kCorners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    static const SDL_FPoint kUv[4] = {{0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}, {0.f, 0.f}};  // v down in the image
    for (const Particle& p : particles_) {
        if (p.free && !invertible) continue;
        // Carried particles use the node's present pixel transform; free ones pass through their
        // birth frame first.
        const Transform m = p.free ? sceneToPixel * p.frame : self.world;
        const float t = p.life > 0.f ? clamp01(p.age / p.life) : 1.f;
        const float size = lerp(p.startSize, p.endSize, t);
        const float spin = lerp(p.startSpin, p.endSpin, t);
        const SDL_Color colour{to8(lerp(p.startColor.r, p.endColor.r, t) * self.red),
                               to8(lerp(p.startColor.g, p.endColor.g, t) * self.green),
                               to8(lerp(p.startColor.b, p.endColor.b, t) * self.blue),
                               to8(lerp(p.startColor.a, p.endColor.a, t) * self.opacity)};
        if (colour.a == 0 || size <= 0.f) continue;
        const float rad = -spin * kPi / 180.f;  // clockwise with y up
        // The size is folded into the sine and cosine, so the half-unit corners come out turned
        // and scaled at once. At a spin of 90 the top right corner lands at the bottom right.
        const float cs = std::cos(rad) * size, sn = std::sin(rad) * size;
        SDL_Vertex v[4];
        bool drawable = true;
        for (int k = 0; k < 4; ++k) {
            const Vec2 local(p.pos.x + kCorners[k].x * cs - kCorners[k].y * sn,
                             p.pos.y + kCorners[k].x * sn + kCorners[k].y * cs);
            const Vec2 px = m.apply(local);
            // NaN fails the comparison too, so one unusable corner drops the whole quad.
            if (!(std::fabs(px.x) <= kLargestPixel && std::fabs(px.y) <= kLargestPixel)) drawable = false;
            v[k] = SDL_Vertex{{px.x, px.y}, colour, kUv[k]};
        }
        if (!drawable) continue;
        // Split along the on-screen top-left/bottom-right diagonal when the quad is unturned, which
        // SDL's software renderer can blit as a rectangle (see Renderer::drawQuad).
        const bool p0p2IsBlitDiagonal = (v[2].position.x - v[0].position.x) * (v[2].position.y - v[0].position.y) > 0.f;
        // With pixel y growing downwards, an upright quad has corner 0 at (0, 10) and corner 2 at
        // (10, 0). The product is -100, so the second split is taken, along corners 1 and 3 at
        // (10, 10) and (0, 0).
        static const int kSplitA[6] = {0, 1, 2, 0, 2, 3};
        static const int kSplitB[6] = {0, 1, 3, 1, 2, 3};
        const int* split = p0p2IsBlitDiagonal ? kSplitA : kSplitB;
        for (int k = 0; k < 6; ++k) vertices_.push_back(v[split[k]]);
    }
    // One call for the whole system. Overlapping particles are layered in vector order, which a
    // removal in update can change.
    renderer.drawTriangles(texture_.get(), vertices_.data(), static_cast<int>(vertices_.size()),
                           config_.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

}  // namespace engine
