// Property lists and particle systems: parsing (values, limits, hostile input), emitter
// descriptions from files, the explosion preset as the game uses it, the simulation (emission,
// motion, interpolation, position types, mirroring), its random stream, and drawn pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/particles.h"
#include "engine/plist.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "platform/views.h"
#include "test_support.h"

using namespace engine;

namespace {

// Later checks compare texture paths and emitter sources with this same string, so it must be
// spelled exactly as it is passed to create.
std::string fixture(const std::string& name) {
    return std::string(QUANDRIX_TEST_FIXTURES) + "/particles/" + name;
}

// Adds the XML declaration and the plist element around one value. This prefix is 60 characters
// long, which the truncated case below relies on.
std::string wrap(const std::string& value) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + value + "</plist>";
}

// Builds inputs that would be unwieldy as literals, such as 100000 nested arrays. A count of zero
// or less gives an empty string.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Counts newline characters, so a last line without one is not counted. One message on stderr must
// therefore end in a newline to count as 1.
std::size_t lines(const std::string& s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')); }

// ---- property lists --------------------------------------------------------------------------

TEST(PlistTest, ScalarsParseIntoTheirKindAndValue) {
    // Each kind is read through its own accessor, so a case carries a function that checks the
    // value instead of an expected value.
    struct Case {
        const char* xml;
        PlistKind kind;
        std::function<bool(const PlistValue&)> check;
    };
    // Where an accessor takes a default, the cases pass one that differs from the right answer:
    // true is read with a default of false, and the empty string with a default of "x". A parser
    // that lost the value would fail. Whitespace is ignored around an integer and inside base64
    // but kept in a string, and base64 may lack its padding. Dates count seconds from 1970 in UTC:
    // 2001-01-01 is 11323 days later, and 11323 x 86400 = 978307200.
    const Case cases[] = {
        {"<integer>-42</integer>", PlistKind::Integer, [](const PlistValue& v) { return v.asInteger() == -42; }},
        {"<integer> +9223372036854775807 </integer>", PlistKind::Integer,
         [](const PlistValue& v) { return v.asInteger() == INT64_MAX; }},
        {"<real>2.5e3</real>", PlistKind::Real, [](const PlistValue& v) { return v.asDouble() == 2500.0; }},
        {"<real>-0.125</real>", PlistKind::Real, [](const PlistValue& v) { return v.asDouble() == -0.125; }},
        {"<real>-inf</real>", PlistKind::Real, [](const PlistValue& v) { return std::isinf(v.asDouble()) && v.asDouble() < 0; }},
        {"<real>nan</real>", PlistKind::Real, [](const PlistValue& v) { return std::isnan(v.asDouble()); }},
        {"<true/>", PlistKind::Bool, [](const PlistValue& v) { return v.asBool(false); }},
        {"<false></false>", PlistKind::Bool, [](const PlistValue& v) { return !v.asBool(true); }},
        {"<string>a &amp; b &#x263A;</string>", PlistKind::String,
         [](const PlistValue& v) { return v.asString() == "a & b \xE2\x98\xBA"; }},
        {"<string><![CDATA[<not an element>]]></string>", PlistKind::String,
         [](const PlistValue& v) { return v.asString() == "<not an element>"; }},
        {"<string> </string>", PlistKind::String, [](const PlistValue& v) { return v.asString() == " "; }},
        {"<string/>", PlistKind::String, [](const PlistValue& v) { return v.asString("x").empty(); }},
        {"<data>SGVs\n bG8=</data>", PlistKind::Data,
         [](const PlistValue& v) { return std::string(v.asData().begin(), v.asData().end()) == "Hello"; }},
        {"<data>SGk</data>", PlistKind::Data,
         [](const PlistValue& v) { return std::string(v.asData().begin(), v.asData().end()) == "Hi"; }},
        {"<date>2001-01-01T00:00:00Z</date>", PlistKind::Date,
         [](const PlistValue& v) { return v.asDateSeconds() == 978307200 && v.asString() == "2001-01-01T00:00:00Z"; }},
        {"<date>2024-02-29T23:59:59Z</date>", PlistKind::Date,
         [](const PlistValue& v) { return v.asDateSeconds() == 1709251199; }},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto v = parsePlist(wrap(c.xml), error);
        // A failed parse must stop here, since the checks below dereference the optional.
        ASSERT_TRUE(v.has_value()) << c.xml << ": " << error;
        EXPECT_EQ(v->kind(), c.kind) << c.xml;
        EXPECT_TRUE(c.check(*v)) << c.xml;
    }
}

TEST(PlistTest, DictionariesLookUpKeysAndWrongKindsGiveTheDefault) {
    std::string error;
    // Six keys are written but count appears twice, so five entries remain. The empty string is a
    // valid key, and the array mixes kinds.
    const auto v = parsePlist(wrap("<dict>"
                                   "  <key>name</key><string>smoke</string>"
                                   "  <key>count</key><integer>7</integer>"
                                   "  <key>list</key><array><real>1.5</real><true/><dict/></array>"
                                   "  <key>nested</key><dict><key>deep</key><integer>3</integer></dict>"
                                   "  <key>count</key><integer>8</integer>"
                                   "  <key></key><string>empty key</string>"
                                   "</dict>"),
                              error);
    ASSERT_TRUE(v.has_value()) << error;
    ASSERT_EQ(v->kind(), PlistKind::Dict);
    EXPECT_EQ(v->size(), 5u) << "the repeated key is kept once";
    EXPECT_EQ((*v)["count"].asInteger(), 8) << "a repeated key keeps its later value";
    // Widening goes one way: an integer can be read as a double, but the real 1.5 read as an
    // integer below gives the default.
    EXPECT_EQ((*v)["count"].asDouble(), 8.0) << "an integer reads as a number";
    EXPECT_EQ((*v)["name"].asString(), "smoke");
    EXPECT_EQ((*v)[""].asString(), "empty key");
    EXPECT_EQ((*v)["nested"]["deep"].asInteger(), 3);
    const PlistValue& list = (*v)["list"];
    ASSERT_EQ(list.kind(), PlistKind::Array);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.at(0).asDouble(), 1.5);
    EXPECT_TRUE(list.at(1).asBool());
    EXPECT_EQ(list.at(2).kind(), PlistKind::Dict);
    // An index past the end gives a value that does not exist instead of failing, just as a
    // missing key does.
    EXPECT_FALSE(list.at(3).exists());
    // Wrong kinds and missing keys give the defaults, and chains never fail.
    EXPECT_EQ((*v)["name"].asInteger(-1), -1);
    EXPECT_EQ((*v)["list"].asDouble(2.0), 2.0);
    EXPECT_EQ((*v)["count"].asString("none"), "none");
    EXPECT_FALSE((*v)["name"].asBool(false));
    EXPECT_EQ(list.at(0).asInteger(5), 5) << "a real is not an integer";
    // Looking up a key in a value that does not exist gives another such value, so a caller can
    // chain lookups and test only the end result.
    EXPECT_FALSE((*v)["missing"]["deeper"].exists());
    EXPECT_EQ((*v)["missing"]["deeper"].asDouble(4.5), 4.5);
    // On a value that is not a dictionary, find returns null, where the subscript operator would
    // return a value that does not exist.
    EXPECT_EQ((*v)["name"].find("x"), nullptr);
    EXPECT_TRUE((*v)["name"].asData().empty());
}

TEST(PlistTest, HostileOrBrokenInputIsAnErrorNeverACrash) {
    struct Case {
        const char* what;
        std::string xml;
    };
    // The truncated case keeps 75 characters: the 60 of the prefix and then "<dict><key>a</k", so
    // the input ends inside a closing tag. The outer array counts as a value itself, so
    // kPlistMaxValues booleans inside it make one too many. The large string reaches
    // kPlistMaxBytes with its text alone, and the markup takes it over. The 100000 deep case
    // checks that nesting is refused before recursion could exhaust the stack.
    const Case cases[] = {
        {"empty", ""},
        {"not XML", "this is { not xml"},
        {"truncated", wrap("<dict><key>a</key><integer>1</integer>").substr(0, 75)},
        {"unknown element", wrap("<dict><key>a</key><number>1</number></dict>")},
        {"key without value", wrap("<dict><key>a</key></dict>")},
        {"value without key", wrap("<dict><integer>1</integer></dict>")},
        {"two keys in a row", wrap("<dict><key>a</key><key>b</key><true/></dict>")},
        {"text in a dict", wrap("<dict>stray<key>a</key><true/></dict>")},
        {"text in an array", wrap("<array>stray</array>")},
        {"element in a string", wrap("<string>a<b/></string>")},
        {"integer with junk", wrap("<integer>12abc</integer>")},
        {"integer as real", wrap("<integer>1.5</integer>")},
        {"integer overflow", wrap("<integer>9223372036854775808</integer>")},
        {"empty integer", wrap("<integer/>")},
        {"real with junk", wrap("<real>1.5.5</real>")},
        {"real out of range", wrap("<real>1e999</real>")},
        {"true with content", wrap("<true>yes</true>")},
        {"bad base64", wrap("<data>SGVs*bG8=</data>")},
        {"base64 after padding", wrap("<data>SGk=SGk=</data>")},
        {"date of 30 February", wrap("<date>2023-02-30T00:00:00Z</date>")},
        {"date without zone", wrap("<date>2023-02-03T00:00:00</date>")},
        {"plist with two values", wrap("<true/><false/>")},
        {"plist with no value", wrap("")},
        {"two roots", "<dict/><dict/>"},
        {"nesting 65 deep", wrap(repeat("<array>", 65) + repeat("</array>", 65))},
        {"nesting 100000 deep", wrap(repeat("<array>", 100000) + repeat("</array>", 100000))},
        {"too many values", wrap("<array>" + repeat("<true/>", static_cast<int>(kPlistMaxValues)) + "</array>")},
        {"too large", wrap("<string>" + std::string(kPlistMaxBytes, 'x') + "</string>")},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by an earlier one cannot satisfy the
        // check that the error is not empty.
        std::string error;
        const auto v = parsePlist(c.xml, error);
        EXPECT_FALSE(v.has_value()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // Load errors are reported as a single line on stderr, so the parser's message must not
        // contain a line break.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": the error is one line";
    }
    // Just inside the limits still parses.
    std::string error;
    // Exactly kPlistMaxDepth arrays are still accepted, so the depth limit is inclusive.
    EXPECT_TRUE(parsePlist(wrap(repeat("<array>", kPlistMaxDepth) + repeat("</array>", kPlistMaxDepth)), error))
        << error;
    // One boolean fewer than the limit leaves room for the array that holds them, so the total is
    // exactly kPlistMaxValues.
    EXPECT_TRUE(parsePlist(wrap("<array>" + repeat("<true/>", static_cast<int>(kPlistMaxValues) - 1) + "</array>"), error))
        << error;
    EXPECT_TRUE(parsePlist("<dict><key>bare</key><true/></dict>", error)) << "a bare value root: " << error;
}

// ---- emitters from files -------------------------------------------------------------------

class ParticleTest : public enginetest::EngineTest {
protected:
    // The particle stream is shared by the whole process. Seeding it before each test keeps the
    // result from depending on which tests ran earlier. The base set-up runs first, so nothing it
    // does can disturb the seed.
    void SetUp() override {
        EngineTest::SetUp();
        Rand48::particles().seed(424242);  // the same particles every run
    }
    // An emitter whose particles sit still where they are emitted and live long.
    static EmitterConfig still(int count) {
        // Tests start from this and change only what they examine. With no speed and a life of 100
        // s, particles neither drift nor die during the few dozen frames a test runs.
        EmitterConfig c;
        c.maxParticles = count;
        // A frame is 1/60 s, so 60 x count a second gives count particles in the first frame. The
        // pool is then full and nothing more is emitted.
        c.emissionRate = 60.f * static_cast<float>(count);  // all in one frame
        c.life = 100.f;
        c.speed = 0.f;
        c.angle = 0.f;
        return c;
    }
};

TEST_F(ParticleTest, APlistWithEveryKeyGivesExactlyThoseValues) {
    ParticleSystem* ps = ParticleSystem::create(fixture("every_key.plist"));
    // Loading returns an emitter even when it fails, so the load error has to be checked
    // separately from the pointer.
    ASSERT_NE(ps, nullptr);
    ASSERT_FALSE(ps->hasLoadError()) << ps->getLoadError();
    const EmitterConfig& c = ps->getConfig();
    struct Field {
        const char* key;
        float actual, expected;
    };
    // Integers, enums and flags are cast to float so that one table can hold them. Neighbouring
    // keys have different values, which exposes a pair of fields read the wrong way round. The
    // maximum radius is the start radius and the minimum is the end radius. The gravity keys are
    // read even though the mode is radial. The rate has no key of its own: 250 particles / 1.25 s
    // = 200 a second.
    const Field fields[] = {
        {"maxParticles", static_cast<float>(ps->getTotalParticles()), 250},
        {"duration", ps->getDuration(), 2.5f},
        {"emitterType", static_cast<float>(ps->getEmitterMode()), static_cast<float>(EmitterMode::Radial)},
        {"angle", ps->getAngle(), 45},
        {"angleVariance", ps->getAngleVar(), 10},
        {"speed", ps->getSpeed(), 120},
        {"speedVariance", ps->getSpeedVar(), 30},
        {"gravityx", ps->getGravity().x, -5},
        {"gravityy", ps->getGravity().y, -200},
        {"radialAcceleration", ps->getRadialAccel(), 12},
        {"radialAccelVariance", ps->getRadialAccelVar(), 3},
        {"tangentialAcceleration", ps->getTangentialAccel(), -7},
        {"tangentialAccelVariance", ps->getTangentialAccelVar(), 2},
        {"particleLifespan", ps->getLife(), 1.25f},
        {"particleLifespanVariance", ps->getLifeVar(), 0.5f},
        {"startParticleSize", ps->getStartSize(), 40},
        {"startParticleSizeVariance", ps->getStartSizeVar(), 8},
        {"finishParticleSize", ps->getEndSize(), 4},
        {"finishParticleSizeVariance", ps->getEndSizeVar(), 1},
        {"startColorRed", ps->getStartColor().r, 0.75f},
        {"startColorGreen", ps->getStartColor().g, 0.5f},
        {"startColorBlue", ps->getStartColor().b, 0.25f},
        {"startColorAlpha", ps->getStartColor().a, 1},
        {"startColorVarianceRed", ps->getStartColorVar().r, 0.125f},
        {"startColorVarianceGreen", ps->getStartColorVar().g, 0.0625f},
        {"startColorVarianceBlue", ps->getStartColorVar().b, 0.03125f},
        {"startColorVarianceAlpha", ps->getStartColorVar().a, 0},
        {"finishColorRed", ps->getEndColor().r, 0.25f},
        {"finishColorGreen", ps->getEndColor().g, 0.375f},
        {"finishColorBlue", ps->getEndColor().b, 0.5f},
        {"finishColorAlpha", ps->getEndColor().a, 0},
        {"finishColorVarianceRed", ps->getEndColorVar().r, 0.015625f},
        {"finishColorVarianceGreen", ps->getEndColorVar().g, 0.25f},
        {"finishColorVarianceBlue", ps->getEndColorVar().b, 0.5f},
        {"finishColorVarianceAlpha", ps->getEndColorVar().a, 0.75f},
        {"rotationStart", ps->getStartSpin(), 15},
        {"rotationStartVariance", ps->getStartSpinVar(), 5},
        {"rotationEnd", ps->getEndSpin(), 270},
        {"rotationEndVariance", ps->getEndSpinVar(), 90},
        {"sourcePositionx", ps->getSourcePosition().x, 160},
        {"sourcePositiony", ps->getSourcePosition().y, 240},
        {"sourcePositionVariancex", ps->getPosVar().x, 20},
        {"sourcePositionVariancey", ps->getPosVar().y, 6},
        {"maxRadius", ps->getStartRadius(), 100},
        {"maxRadiusVariance", ps->getStartRadiusVar(), 11},
        {"minRadius", ps->getEndRadius(), 9},
        {"minRadiusVariance", ps->getEndRadiusVar(), 1.5f},
        {"rotatePerSecond", ps->getRotatePerSecond(), 180},
        {"rotatePerSecondVariance", ps->getRotatePerSecondVar(), 36},
        {"blendFuncSource", static_cast<float>(c.blendSource), 770},
        {"blendFuncDestination", static_cast<float>(c.blendDestination), 1},
        {"additive (770, 1)", ps->isBlendAdditive() ? 1.f : 0.f, 1},
        {"positionType", static_cast<float>(ps->getPositionType()), static_cast<float>(ParticlePositionType::Relative)},
        {"emission rate = max / life", ps->getEmissionRate(), 200},
    };
    for (const Field& f : fields) EXPECT_FLOAT_EQ(f.actual, f.expected) << f.key;
    // The file gives the texture by name, and the name is resolved against the folder of the
    // plist, not the working directory.
    EXPECT_EQ(ps->getTexture()->path(), fixture("dot.png")) << "the texture is found beside the plist";
    EXPECT_FALSE(ps->getTexture()->isPlaceholder());
    EXPECT_EQ(ps->getTexture()->pixelsWide(), 16);
    EXPECT_EQ(ps->describeTexture(), fixture("dot.png"));
    EXPECT_EQ(ps->getSource(), fixture("every_key.plist"));
    EXPECT_TRUE(ps->isActive());
}

TEST_F(ParticleTest, AbsentKeysTakeTheDocumentedDefaults) {
    std::string error;
    const auto plist = parsePlist(wrap("<dict/>"), error);
    ASSERT_TRUE(plist) << error;
    // Parsing stops at a plain description here, so the defaults are checked before any emitter
    // exists.
    const auto c = parseEmitterConfig(*plist, error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->maxParticles, 100);
    // A negative duration means that emission has no end.
    EXPECT_EQ(c->duration, -1.f);
    EXPECT_EQ(c->mode, EmitterMode::Gravity);
    EXPECT_EQ(c->angle, 90.f);
    EXPECT_EQ(c->life, 1.f);
    EXPECT_EQ(c->startSize, 16.f);
    // This marker means that a particle keeps the size it started with, so it must not be taken
    // for a real size.
    EXPECT_EQ(c->endSize, kSameAsStart);
    EXPECT_EQ(c->endColor.a, 1.f);
    EXPECT_EQ(c->speed, 0.f);
    EXPECT_FALSE(c->additive);
    EXPECT_EQ(c->positionType, ParticlePositionType::Free);
    // Derived from the two defaults above: 100 particles / 1 s of life.
    EXPECT_EQ(c->emissionRate, 100.f);
    // Without a texture key the emitter draws the built-in dot.
    ParticleSystem* ps = ParticleSystem::createWithConfig(*c);
    ASSERT_NE(ps->getTexture(), nullptr);
    EXPECT_EQ(ps->getTexture()->pixelsWide(), 32);
}

TEST_F(ParticleTest, AnEmbeddedCompressedOrPlainPictureDecodes) {
    // The same 3 x 2 picture is stored with gzip, with zlib and uncompressed, and the decoder has
    // to tell them apart from the data.
    for (const char* name : {"embedded_gzip.plist", "embedded_zlib.plist", "embedded_plain.plist"}) {
        ParticleSystem* ps = ParticleSystem::create(fixture(name));
        ASSERT_FALSE(ps->hasLoadError()) << name << ": " << ps->getLoadError();
        Texture* t = ps->getTexture();
        ASSERT_NE(t, nullptr) << name;
        EXPECT_FALSE(t->isPlaceholder()) << name;
        ASSERT_EQ(t->pixelsWide(), 3) << name;
        ASSERT_EQ(t->pixelsHigh(), 2) << name;
        ASSERT_NE(t->surface(), nullptr);
        // The picture is red green blue / white black yellow.
        const auto* px = static_cast<const uint8_t*>(t->surface()->pixels);
        // A row in memory may be longer than width x 4 bytes, so rows are found through the pitch.
        const int pitch = t->surface()->pitch;
        // Packs the bytes in memory order as red, green, blue, alpha. Shifting single bytes gives
        // the same number whatever the byte order of the machine.
        auto rgba = [&](int x, int y) {
            const uint8_t* p = px + y * pitch + x * 4;
            return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
        };
        EXPECT_EQ(rgba(0, 0), 0xff0000ffu) << name;
        EXPECT_EQ(rgba(2, 0), 0x0000ffffu) << name;
        EXPECT_EQ(rgba(1, 1), 0x000000ffu) << name;
        EXPECT_EQ(rgba(2, 1), 0xffff00ffu) << name;
        // Embedded data takes precedence over the file name beside it. Trying the name first would
        // leave an entry under this key in the cache.
        EXPECT_EQ(Director::getInstance()->getTextureCache().getTextureForKey(fixture("embedded-only.png")), nullptr)
            << "the missing file named beside the data is not loaded as a placeholder";
    }
}

TEST_F(ParticleTest, BadFilesGiveAnEmptyInactiveEmitterAndOneLine) {
    // The failures come from different stages: opening the file, parsing the property list,
    // checking the values, and decoding the embedded picture. The outcome has to be the same for
    // each.
    const char* files[] = {
        "missing.plist", "not_xml.plist", "wrong_type.plist", "texture_name_not_string.plist",
        "max_huge.plist", "max_negative.plist", "nan_speed.plist", "bad_emitter_type.plist",
        "bad_base64.plist", "truncated_gzip.plist", "truncated.plist", "root_array.plist",
        "deep.plist", "key_without_value.plist",
    };
    for (const char* name : files) {
        // Only the load is captured, so the line count below covers its messages alone. The
        // capture must be ended before the next pass, because googletest allows one stderr capture
        // at a time.
        testing::internal::CaptureStderr();
        ParticleSystem* ps = ParticleSystem::create(fixture(name));
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_NE(ps, nullptr) << name;
        EXPECT_TRUE(ps->hasLoadError()) << name;
        EXPECT_EQ(lines(err), 1u) << name << ": " << err;
        EXPECT_NE(err.find(name), std::string::npos) << name << ": the line names the file";
        EXPECT_FALSE(ps->isActive()) << name;
        // With automatic removal off, the emitter stays in the scene through both runs, and the
        // explicit removal at the end still has something to remove.
        ps->setAutoRemoveOnFinish(false);
        scene()->addChild(ps);
        enginetest::step(10);
        // A reset normally makes an emitter active again, but one that failed to load must stay
        // inactive and emit nothing.
        ps->resetSystem();
        enginetest::step(10);
        EXPECT_EQ(ps->getParticleCount(), 0) << name;
        EXPECT_FALSE(ps->isActive()) << name;
        ps->removeFromParent();
    }
}

TEST_F(ParticleTest, BadValuesInCodeGiveTheEmptyEmitterToo) {
    // Each case spoils one field of a valid description, so the error can only come from that
    // field.
    struct Case {
        const char* what;
        std::function<void(EmitterConfig&)> spoil;
    };
    const Case cases[] = {
        {"too many particles", [](EmitterConfig& c) { c.maxParticles = kMaxParticles + 1; }},
        {"negative particles", [](EmitterConfig& c) { c.maxParticles = -1; }},
        {"infinite speed", [](EmitterConfig& c) { c.speed = INFINITY; }},
        {"absurd size", [](EmitterConfig& c) { c.startSize = 1e9f; }},
        {"negative rate", [](EmitterConfig& c) { c.emissionRate = -3.f; }},
    };
    for (const Case& c : cases) {
        EmitterConfig config = still(10);
        c.spoil(config);
        testing::internal::CaptureStderr();
        // Descriptions built in code pass through the same validation as files: one line on stderr
        // and an inactive emitter, not a null pointer.
        ParticleSystem* ps = ParticleSystem::createWithConfig(config, "code");
        EXPECT_EQ(lines(testing::internal::GetCapturedStderr()), 1u) << c.what;
        EXPECT_TRUE(ps->hasLoadError()) << c.what;
        EXPECT_FALSE(ps->isActive()) << c.what;
    }
    // Setters clamp instead.
    ParticleSystem* ps = ParticleSystem::createWithConfig(still(10));
    // A live emitter cannot be replaced by an empty one, so its setters bring a bad value to the
    // nearest limit: 50000 becomes kMaxParticles, and -4 becomes 0.
    ps->setTotalParticles(50000);
    EXPECT_EQ(ps->getTotalParticles(), kMaxParticles);
    ps->setTotalParticles(-4);
    EXPECT_EQ(ps->getTotalParticles(), 0);
    ps->setEmissionRate(-1.f);
    EXPECT_EQ(ps->getEmissionRate(), 0.f);
}

// ---- the explosion preset as the game uses it ------------------------------------------------

TEST_F(ParticleTest, ExplosionPresetHasItsDocumentedValues) {
    ParticleSystem* ps = ParticleSystem::createExplosion();
    EXPECT_EQ(ps->getSource(), "explosion");
    EXPECT_EQ(ps->getTotalParticles(), 700);
    EXPECT_FLOAT_EQ(ps->getDuration(), 0.1f);
    // 700 particles / 0.1 s = 7000 a second. Unlike the default rate for files, this one comes
    // from the duration, not the life.
    EXPECT_FLOAT_EQ(ps->getEmissionRate(), 7000.f);
    EXPECT_FLOAT_EQ(ps->getAngle(), 90.f);
    EXPECT_FLOAT_EQ(ps->getAngleVar(), 360.f);
    EXPECT_FLOAT_EQ(ps->getSpeed(), 70.f);
    EXPECT_FLOAT_EQ(ps->getSpeedVar(), 40.f);
    EXPECT_EQ(ps->getGravity(), Vec2(0.f, 0.f));
    EXPECT_FLOAT_EQ(ps->getLife(), 5.f);
    EXPECT_FLOAT_EQ(ps->getLifeVar(), 2.f);
    EXPECT_FLOAT_EQ(ps->getStartSize(), 15.f);
    EXPECT_FLOAT_EQ(ps->getStartSizeVar(), 10.f);
    EXPECT_EQ(ps->getEndSize(), kSameAsStart);
    EXPECT_FLOAT_EQ(ps->getStartColor().r, 0.7f);
    EXPECT_FLOAT_EQ(ps->getStartColorVar().g, 0.1f);
    EXPECT_FLOAT_EQ(ps->getEndColor().a, 0.f);
    EXPECT_FALSE(ps->isBlendAdditive());
    EXPECT_EQ(ps->getPositionType(), ParticlePositionType::Free);
    ASSERT_NE(ps->getTexture(), nullptr);
    EXPECT_EQ(ps->getTexture()->pixelsWide(), 32) << "the built-in dot";
    ps->setDuration(0.3f);
    // Recomputing would give 700 / 0.3, about 2333 a second, and a much slower burst.
    EXPECT_FLOAT_EQ(ps->getEmissionRate(), 7000.f) << "the rate is not recomputed from a new duration";
}

TEST_F(ParticleTest, ExplosionWithTheGameOverridesEmitsForAThirdOfASecondThenRemovesItself) {
    std::vector<uint32_t> white(8 * 8, 0xffffffffu);
    Texture* stars = Texture::createFromPixels(8, 8, white.data(), "stars");
    ParticleSystem* ps = ParticleSystem::createExplosion();
    // The emitter removes itself from the scene below, and the loop and the checks after it still
    // read it. Without this reference it could be freed by then.
    RefPtr<ParticleSystem> keep(ps);
    ps->setTexture(stars);
    ps->setAutoRemoveOnFinish(true);
    ps->setStartSize(30);
    ps->setEndSize(1);
    ps->setDuration(0.3f);
    // A life of 1 with a variance of 1 spreads lives between 0 and 2 s, which the frame limits at
    // the end rely on.
    ps->setLife(1);
    ps->setLifeVar(1);
    ps->setSpeed(300);
    ps->setStartColor(Color4F(1, 1, 0, 1));
    ps->setEndColor(Color4F(1, 1, 0, 1));
    ps->setAnchorPoint({0.5f, 0.5f});
    ps->setPosition(480, 320);
    EXPECT_EQ(ps->getTexture(), stars);
    scene()->addChild(ps, 2);

    // 17 frames are 0.283 s, just short of the 0.3 s duration, and the next frame reaches it. At
    // 7000 a second the pool of 700 fills in about 6 frames, after which particles are emitted
    // only as others die.
    enginetest::step(17);
    EXPECT_TRUE(ps->isActive()) << "still emitting after 17 frames";
    EXPECT_GT(ps->getParticleCount(), 0);
    EXPECT_LE(ps->getParticleCount(), 700);
    enginetest::step(1);
    EXPECT_FALSE(ps->isActive()) << "emission ends at 0.3 s, frame 18";
    ASSERT_GT(ps->getParticleCount(), 0);
    // The end of emission alone must not remove the node, or the particles still alive would
    // vanish with it.
    EXPECT_EQ(ps->getParent(), scene());
    // Nothing new is emitted afterwards; the node goes once the last particle dies (life < 2 s).
    int last = ps->getParticleCount();
    int frames = 18;
    // The frame limit ends the loop if the node is never removed, so that mistake fails the checks
    // below instead of hanging the run.
    while (ps->getParent() && frames < 400) {
        enginetest::step(1);
        ++frames;
        // Once emission has ended the count can only stay level or fall; a rise would mean that
        // dead particles were being replaced.
        EXPECT_LE(ps->getParticleCount(), last) << "frame " << frames;
        last = ps->getParticleCount();
    }
    EXPECT_EQ(ps->getParent(), nullptr);
    EXPECT_EQ(ps->getParticleCount(), 0);
    // The last particles appear by frame 18 and live at most 2 s, or 120 frames, so the node is
    // gone by frame 138.
    EXPECT_LE(frames, 18 + 120) << "removed within 0.3 + 2 s";
    // If every life were 1 s, the last particle would be dead by frame 78.
    EXPECT_GT(frames, 18 + 60) << "lives of up to 2 s were drawn, not all 1 s";
}

TEST_F(ParticleTest, ParticlesNeverDrawFromTheGameStream) {
    Rand48::seedGame(20240601);
    // A copy of the generator, taken before any particle exists, records where the game stream
    // should still be afterwards.
    const Rand48 expected = Rand48::game();
    const uint64_t particlesBefore = Rand48::particles().state();
    ParticleSystem* ps = ParticleSystem::createExplosion();
    ps->setPosition(100, 100);
    scene()->addChild(ps);
    enginetest::step(20);
    ASSERT_GT(ps->getParticleCount(), 0);
    // Without this check the test would also pass if the explosion had used no random numbers at
    // all.
    EXPECT_NE(Rand48::particles().state(), particlesBefore) << "the effect did draw numbers";
    // Drawing a number advances a generator, so the draw is made on a second copy and expected
    // keeps its state.
    Rand48 copy = expected;
    // The states are compared first, because the draw on the next line moves the game stream on.
    EXPECT_EQ(Rand48::game().state(), expected.state());
    EXPECT_EQ(Rand48::game().nextDouble(), copy.nextDouble());
}

// ---- simulation ------------------------------------------------------------------------------

TEST_F(ParticleTest, EmissionFollowsTheRateTheDurationAndThePool) {
    struct Case {
        const char* what;
        int maxParticles;
        float rate, duration;
        int frames;
        int expected;
        bool activeAfter;
    };
    // A second is 60 frames. At 60 a second, 30 frames give 30 particles, and a duration of 0.25 s
    // stops at 15. At 600 a second a pool of 20 is full after two frames. An emitter with a
    // negative duration stays active even when a zero rate or an empty pool keeps it from emitting
    // anything.
    const Case cases[] = {
        {"rate x time", 1000, 60.f, -1.f, 30, 30, true},
        {"two a frame", 1000, 120.f, -1.f, 30, 60, true},
        {"duration cuts emission", 1000, 60.f, 0.25f, 60, 15, false},
        {"the pool caps it", 20, 600.f, -1.f, 30, 20, true},
        {"zero rate", 100, 0.f, -1.f, 30, 0, true},
        {"zero pool", 0, 600.f, -1.f, 30, 0, true},
    };
    for (const Case& c : cases) {
        EmitterConfig config = still(c.maxParticles);
        config.emissionRate = c.rate;
        config.duration = c.duration;
        ParticleSystem* ps = ParticleSystem::createWithConfig(config);
        scene()->addChild(ps);
        enginetest::step(c.frames);
        EXPECT_EQ(ps->getParticleCount(), c.expected) << c.what;
        EXPECT_EQ(ps->isActive(), c.activeAfter) << c.what;
        // Stopping ends emission but leaves the pool alone; the particles live for 100 s, so the
        // count must not change over the next frames.
        ps->stopSystem();
        EXPECT_FALSE(ps->isActive());
        enginetest::step(2);
        EXPECT_EQ(ps->getParticleCount(), c.expected) << c.what << ": stopping lets particles live";
        // A reset empties the pool at once, before any frame runs, and starts the emitter again,
        // even one whose duration had run out.
        ps->resetSystem();
        EXPECT_EQ(ps->getParticleCount(), 0) << c.what << ": a reset kills them";
        EXPECT_TRUE(ps->isActive());
        ps->removeFromParent();
    }
}

TEST_F(ParticleTest, ParticlesMoveAndChangeAsDescribed) {
    struct Case {
        // The set function changes only the motion. Size, colour and spin are the same in every
        // case, so their checks also show that motion does not affect them.
        const char* what;
        std::function<void(EmitterConfig&)> set;
        Vec2 expectedOffset;  // from the emitter, after 30 frames of life
        float tolerance;
    };
    // Half a second at 100 a second is 50 units, and at 60 a second 30. Angles run anticlockwise
    // from the x axis, so 90 is up and 180 is left. In radial mode the radius falls from 100 to 50
    // while the particle turns from 0 to 90 degrees, which puts it 50 straight above the emitter.
    const Case cases[] = {
        {"straight at speed", [](EmitterConfig& c) { c.angle = 90.f; c.speed = 100.f; }, {0.f, 50.f}, 0.01f},
        {"angle 180", [](EmitterConfig& c) { c.angle = 180.f; c.speed = 60.f; }, {-30.f, 0.f}, 0.01f},
        // Semi-implicit steps: y = g dt^2 n (n + 1) / 2 = -100 * 465 / 3600.
        {"falling", [](EmitterConfig& c) { c.gravity = {0.f, -100.f}; }, {0.f, -12.917f}, 0.01f},
        {"radial mode", [](EmitterConfig& c) {
             c.mode = EmitterMode::Radial;
             c.angle = 0.f;
             c.startRadius = 100.f;
             c.endRadius = 0.f;
             c.rotatePerSecond = 180.f;  // 90 degrees in half a second, radius halfway
         }, {0.f, 50.f}, 0.05f},
    };
    for (const Case& c : cases) {
        EmitterConfig config = still(1);
        config.life = 1.f;
        config.startSize = 10.f;
        config.endSize = 30.f;
        config.startColor = {1.f, 0.f, 0.f, 1.f};
        config.endColor = {0.f, 0.f, 1.f, 0.f};
        config.startSpin = 0.f;
        config.endSpin = 90.f;
        // Zero still allows one frame of emission. With a negative duration, the dead particle
        // would be replaced and the final count would not be 0.
        config.duration = 0.f;  // one frame of emission
        // Applied after the shared values, so that a case can override them.
        c.set(config);
        ParticleSystem* ps = ParticleSystem::createWithConfig(config);
        ps->setPosition(200, 200);
        scene()->addChild(ps);
        // The frame that emits a particle does not age it, so 30 more frames bring it to exactly
        // 0.5 s.
        enginetest::step(1);  // emitted, age 0
        ASSERT_EQ(ps->getParticleCount(), 1) << c.what;
        enginetest::step(30);
        const ParticleView v = ps->getParticleView(0);
        EXPECT_NEAR(v.age, 0.5f, 1e-4f) << c.what;
        EXPECT_NEAR(v.world.x - 200.f, c.expectedOffset.x, c.tolerance) << c.what;
        EXPECT_NEAR(v.world.y - 200.f, c.expectedOffset.y, c.tolerance) << c.what;
        // Half of the life has passed, so each property is midway: size 10 to 30 gives 20, red 1
        // to 0 gives 0.5, and spin 0 to 90 gives 45.
        EXPECT_NEAR(v.size, 20.f, 1e-3f) << c.what;
        EXPECT_NEAR(v.color.r, 0.5f, 1e-4f) << c.what;
        EXPECT_NEAR(v.color.b, 0.5f, 1e-4f) << c.what;
        EXPECT_NEAR(v.color.a, 0.5f, 1e-4f) << c.what;
        EXPECT_NEAR(v.rotation, 45.f, 1e-3f) << c.what;
        // 30 further frames bring the age to the full life of 1 s, and a particle that reaches its
        // life is removed.
        enginetest::step(30);
        EXPECT_EQ(ps->getParticleCount(), 0) << c.what << ": dead after its life";
        ps->removeFromParent();
    }
}

TEST_F(ParticleTest, FreeParticlesStayWhereTheyWereEmittedRelativeOnesFollowTheNode) {
    struct Case {
        ParticlePositionType type;
        const char* what;
        int nearOld, nearNew;
    };
    // Five particles are emitted before the move and five after it. Free ones leave the first five
    // behind; the other two types carry them along, so all ten end up near the new position.
    const Case cases[] = {
        {ParticlePositionType::Free, "free", 5, 5},
        {ParticlePositionType::Relative, "relative", 0, 10},
        {ParticlePositionType::Grouped, "grouped", 0, 10},
    };
    // The positions are much farther apart than the 30 unit spread, so no particle can count as
    // near both.
    const Vec2 oldPos(100, 100), newPos(400, 300);
    for (const Case& c : cases) {
        EmitterConfig config = still(10);
        config.emissionRate = 300.f;  // five a frame
        // The spread gives the five particles different places, so the comparison by index below
        // also shows that each one keeps its own offset.
        config.sourcePositionVar = {30.f, 30.f};
        config.positionType = c.type;
        Node* holder = Node::create();  // the boat
        scene()->addChild(holder);
        holder->setPosition(oldPos);
        ParticleSystem* ps = ParticleSystem::createWithConfig(config);
        holder->addChild(ps);
        enginetest::step(1);
        ASSERT_EQ(ps->getParticleCount(), 5) << c.what;
        std::vector<Vec2> before;
        for (int i = 0; i < 5; ++i) before.push_back(ps->getParticleWorldPosition(i));
        // No frame runs between this move and the checks, so the world positions must follow from
        // the current transform of the node and not from the last update.
        holder->setPosition(newPos);
        for (int i = 0; i < 5; ++i) {
            // Relative and grouped particles shift by exactly the movement of the holder, here
            // (300, 200).
            const Vec2 expected = c.type == ParticlePositionType::Free ? before[i] : before[i] + (newPos - oldPos);
            EXPECT_NEAR(ps->getParticleWorldPosition(i).x, expected.x, 1e-3f) << c.what;
            EXPECT_NEAR(ps->getParticleWorldPosition(i).y, expected.y, 1e-3f) << c.what;
        }
        enginetest::step(1);
        ASSERT_EQ(ps->getParticleCount(), 10) << c.what;
        int nearOld = 0, nearNew = 0;
        for (int i = 0; i < 10; ++i) {
            const Vec2 w = ps->getParticleWorldPosition(i);
            // Particles have no speed, so each one stays within the 30 units of spread around the
            // point where it belongs.
            if (std::fabs(w.x - oldPos.x) <= 30.f && std::fabs(w.y - oldPos.y) <= 30.f) ++nearOld;
            if (std::fabs(w.x - newPos.x) <= 30.f && std::fabs(w.y - newPos.y) <= 30.f) ++nearNew;
        }
        EXPECT_EQ(nearOld, c.nearOld) << c.what << ": a moving free emitter leaves a trail";
        EXPECT_EQ(nearNew, c.nearNew) << c.what;
        holder->removeFromParent();
    }
}

TEST_F(ParticleTest, AMirroredEmitterSendsParticlesTheOtherWay) {
    struct Case {
        const char* what;
        ParticlePositionType type;
        float emitterScaleX, parentScaleX;
        float sign;  // of x travel in world space
    };
    // Mirroring either the emitter or its parent reverses the travel. For free particles the flip
    // has to be applied to the velocity as well as to the place of emission, since they no longer
    // follow the node.
    const Case cases[] = {
        {"free", ParticlePositionType::Free, 1.f, 1.f, 1.f},
        {"free, mirrored", ParticlePositionType::Free, -1.f, 1.f, -1.f},
        {"free, mirrored parent", ParticlePositionType::Free, 1.f, -1.f, -1.f},
        {"relative", ParticlePositionType::Relative, 1.f, 1.f, 1.f},
        {"relative, mirrored", ParticlePositionType::Relative, -1.f, 1.f, -1.f},
        {"grouped, mirrored parent", ParticlePositionType::Grouped, 1.f, -1.f, -1.f},
    };
    for (const Case& c : cases) {
        EmitterConfig config = still(5);
        config.angle = 0.f;
        config.angleVar = 0.f;
        config.speed = 100.f;
        config.positionType = c.type;
        Node* boat = Node::create();
        boat->setPosition(480, 320);
        boat->setScaleX(c.parentScaleX);
        scene()->addChild(boat);
        ParticleSystem* ps = ParticleSystem::createWithConfig(config);
        ps->setScaleX(c.emitterScaleX);
        boat->addChild(ps);
        // One frame emits the particles at age 0, and the other 30 move them for half a second:
        // 100 x 0.5 = 50 units.
        enginetest::step(31);
        ASSERT_EQ(ps->getParticleCount(), 5) << c.what;
        for (int i = 0; i < 5; ++i) {
            const Vec2 w = ps->getParticleWorldPosition(i);
            // Multiplying by the sign turns a leftward journey into a positive distance, so one
            // check serves both directions.
            EXPECT_NEAR((w.x - 480.f) * c.sign, 50.f, 0.01f) << c.what;
            EXPECT_NEAR(w.y, 320.f, 1e-3f) << c.what;
        }
        boat->removeFromParent();
    }
}

// ---- drawing -----------------------------------------------------------------------------------

class ParticleDrawTest : public ParticleTest {
protected:
    // The view has the same size as the design area, so the tests can use scene positions as pixel
    // positions.
    ParticleDrawTest() {
        viewWidth_ = 960;  // one pixel a point
        viewHeight_ = 640;
    }
    using Rgb = enginetest::Rgb;
    // The frame as shown; pixel at a design point (origin bottom-left).
    std::vector<Rgb> framePixels() {
        // The caller owns this surface, so it is copied into a plain vector and freed before
        // returning.
        SDL_Surface* s = frame();
        std::vector<Rgb> out(960 * 640);
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 960; ++x) out[static_cast<std::size_t>(y * 960 + x)] = enginetest::pixelAt(s, x, y);
        SDL_FreeSurface(s);
        return out;
    }
    // Uses the same row layout as framePixels and checks no range: x must be 0 to 959 and y 0 to
    // 639.
    static Rgb at(const std::vector<Rgb>& f, int x, int y) { return f[static_cast<std::size_t>(y * 960 + x)]; }
};

TEST_F(ParticleDrawTest, AHeadlessFrameShowsParticlesAroundTheEmitterInOneDrawCall) {
    ParticleSystem* ps = ParticleSystem::create(fixture("smoke.plist"));
    ASSERT_FALSE(ps->hasLoadError()) << ps->getLoadError();
    ps->setPosition(480, 200);
    scene()->addChild(ps);
    enginetest::step(40);
    // Enough particles must be alive for the single draw call below to show that they are batched.
    ASSERT_GE(ps->getParticleCount(), 15);
    const auto f = framePixels();
    EXPECT_EQ(Director::getInstance()->getRenderer()->stats().drawCalls, 1);
    int lit = 0, litFar = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 960; ++x) {
            const Rgb p = at(f, x, y);
            // The background is black, so a pixel with any colour at all belongs to the smoke.
            if (p.r + p.g + p.b == 0) continue;
            // The box reaches 60 to each side of the emitter, 30 below it and 60 above, because
            // the smoke rises. Anything lit outside it counts as stray.
            if (std::abs(x - 480) <= 60 && y >= 170 && y <= 260) ++lit;
            else ++litFar;
        }
    EXPECT_GT(lit, 400) << "particles drawn around the emitter (smoke rises)";
    EXPECT_EQ(litFar, 0);
}

TEST_F(ParticleDrawTest, FreeParticlesDrawWhereTheyAreInTheSceneUnderAMovedMirroredParent) {
    // A pool of one is full after the first frame, so nothing can be emitted at the new place
    // after the boat moves.
    EmitterConfig config = still(1);
    config.startSize = config.endSize = 20.f;
    ParticleSystem* ps = ParticleSystem::createWithConfig(config);
    Node* boat = Node::create();
    boat->setPosition(300, 300);
    boat->setScaleX(-1.f);
    scene()->addChild(boat);
    ps->setPosition(100, 0);  // mirrored: world (200, 300)
    boat->addChild(ps);
    enginetest::step(1);
    boat->setPosition(700, 100);  // free: the particle stays at (200, 300)
    const auto f = framePixels();
    // The particle is 20 wide and centred on (200, 300), so this pixel lies well inside it.
    EXPECT_GT(at(f, 200, 300).r, 200);
    // The emitter itself is now at 700 - 100 = 600, mirrored about the boat.
    EXPECT_EQ(at(f, 600, 100).r, 0) << "not where the emitter went";
}

TEST_F(ParticleDrawTest, BlendingIsAdditiveOrNormalAndQuadsAfterwardsBlendNormally) {
    std::vector<uint32_t> white(4 * 4, 0xffffffffu);
    // The holder keeps the texture alive across the frames of both cases, where an autoreleased
    // one could go at the end of the first.
    RefPtr<Texture> solid(Texture::createFromPixels(4, 4, white.data(), "solid"));  // outlives the cases
    struct Case {
        const char* what;
        bool additive;
        Rgb particle;
    };
    // The particle is half red at full alpha over a blue of 128. Added, it keeps the blue; blended
    // normally, it covers it.
    const Case cases[] = {
        {"additive", true, {128, 0, 128}},
        {"normal", false, {128, 0, 0}},
    };
    for (const Case& c : cases) {
        ColorLayer* back = ColorLayer::create({0, 0, 128, 255});
        // The z orders fix the drawing sequence: the backdrop at -1, the particles at 0, the
        // sprite at 1. The sprite must come after the particles to show whether their blend mode
        // leaks into it.
        scene()->addChild(back, -1);
        EmitterConfig config = still(1);
        config.startSize = config.endSize = 40.f;
        config.startColor = config.endColor = {0.5f, 0.f, 0.f, 1.f};
        config.additive = c.additive;
        ParticleSystem* ps = ParticleSystem::createWithConfig(config);
        ps->setTexture(solid);
        ps->setPosition(480, 320);
        scene()->addChild(ps);
        // The same texture right after the particles, half transparent: it must blend normally.
        Sprite* veil = Sprite::createWithTexture(solid);
        // The texture is 4 pixels wide, so the sprite covers 40, from 680 to 720, and stays clear
        // of the particle at 480.
        veil->setScale(10.f);
        veil->setOpacity(128);
        veil->setPosition(700, 320);
        scene()->addChild(veil, 1);
        enginetest::step(1);
        const auto f = framePixels();
        const Rgb p = at(f, 480, 320), v = at(f, 700, 320), bg = at(f, 100, 100);
        // A tolerance of 2 absorbs rounding, as half red is 127.5 of 255.
        EXPECT_NEAR(p.r, c.particle.r, 2) << c.what;
        EXPECT_NEAR(p.g, c.particle.g, 2) << c.what;
        EXPECT_NEAR(p.b, c.particle.b, 2) << c.what;
        EXPECT_NEAR(v.r, 128, 2) << c.what;
        // White at half opacity over blue 128 gives 128 + 128 x 127 / 255, about 192. If the
        // additive mode were still in force, the blue would rise to about 255.
        EXPECT_NEAR(v.b, 192, 2) << c.what << ": the sprite after additive particles blends normally";
        EXPECT_EQ(bg.b, 128) << c.what;
        // Each case adds its own nodes to the same scene, so they are removed before the next one
        // is drawn.
        back->removeFromParent();
        ps->removeFromParent();
        veil->removeFromParent();
    }
}

}  // namespace
