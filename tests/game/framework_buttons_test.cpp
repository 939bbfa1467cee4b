// The button widgets through the headless runtime: real scenes, real taps at design points, a
// fixed 1/60 s clock and the recording audio backend.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/touch.h"
#include "engine/view.h"
#include "source/framework/boton.h"
#include "source/framework/label_button.h"
#include "source/framework/sliding_layer.h"
#include "source/app/variables.h"
#include "source/menus/level_button.h"
#include "tests/game/game_test_support.h"

namespace {

using engine::Color3B;
using engine::Vec2;

// Half of this size is 42, which gives the hit area cases their edge at offset 42 and the texts
// their centre at (42, 42); a picture of another size would break both.
const char* const kPicture = "ui/back.png";  // 84 x 84 pixels
const char* const kClick = "sounds/ui/click1.mp3";

// Runs whatever scene a test builds; nothing else of the game starts.
class SceneApp : public engine::Application {
public:
    explicit SceneApp(engine::Scene* scene) : scene_(scene) {}
    bool applicationDidFinishLaunching() override {
        engine::Director* d = engine::Director::getInstance();
        if (!d->getView()) d->setView(engine::View::create("buttons"));
        // The same 960 x 640 that start() asks for as the window size, so a design point in a test
        // is also a window point and needs no scaling.
        d->setDesignResolutionSize(960, 640);
        d->runWithScene(scene_);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    // A counted reference, so the scene stays alive while the application holds it, whatever
    // happens to the reference its creator had.
    engine::RefPtr<engine::Scene> scene_;
};

// A scene-side target recording every call it gets.
class Target : public engine::Layer {
public:
    static Target* create() { return engine::createAutoreleased<Target>(); }
    // Notes the value of CLICKADO at the moment of the call, not after the tap. This is how a test
    // can tell that a label button stores its id before it calls back.
    void onTap(engine::Node* sender) {
        senders.push_back(sender);
        clickadoSeen.push_back(LabelButton::CLICKADO);
    }
    // Plain pointers that keep nothing alive. Compare them with buttons that still exist, and
    // clear the list between cases that share the target.
    std::vector<engine::Node*> senders;
    std::vector<int> clickadoSeen;
};

// A puzzle-piece-like button calling its own member.
class Piece : public Boton {
public:
    // Two-step creation: new leaves one reference, which a failed init gives back at once and a
    // good one hands to the autorelease pool. The caller must add the piece to a parent or retain
    // it to keep it.
    static Piece* create(const std::string& image) {
        auto* p = new Piece();
        // The null target goes together with a member of the button's own class: with nobody else
        // to call, the press ends up on the piece itself.
        if (!p->initBoton(nullptr, &Piece::onTap, image)) {
            p->release();
            return nullptr;
        }
        p->autorelease();
        return p;
    }
    void onTap(engine::Node* sender) { senders.push_back(sender); }
    std::vector<engine::Node*> senders;
};

// A class whose member must never run on anything else.
class SceneOnly : public engine::Layer {
public:
    void Back(engine::Node*) { ++calls; }
    // Static, because the test that uses it has no SceneOnly object at all, just a null pointer of
    // that type.
    static int calls;
};
int SceneOnly::calls = 0;

// A popup whose close button removes the whole popup, the button with it.
class ClosingPopup : public engine::Layer {
public:
    static ClosingPopup* create() { return engine::createAutoreleased<ClosingPopup>(); }
    // The count goes up before the removal, since the removal can drop the last reference to the
    // popup; nothing of the object may be touched after it. The static counter can still be read
    // once the popup is gone.
    void close(engine::Node*) {
        ++closed;
        removeFromParentAndCleanup(true);
    }
    static int closed;
};
int ClosingPopup::closed = 0;

// Common ground for the button and layer tests. SetUp resets only the counters; each test calls
// start() itself, and target_, scene() and recorder() are meant for use after that call.
class ButtonsTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SceneOnly::calls = 0;
        ClosingPopup::closed = 0;
        // These statics outlive a test, so without the reset a result would depend on which test
        // ran before. -1 is none of the ids the tests hand out.
        LabelButton::CLICKADO = -1;
    }
    void TearDown() override {
        // The pointer is cleared before the runtime is destroyed, so it never outlasts the scene
        // that owns the layer. The runtime in turn goes before the base fixture, whose data
        // directory it was started with.
        target_ = nullptr;
        rt_.reset();
        GameTest::TearDown();
    }
    // Starts the runtime on a fresh scene holding a Target layer; the scene is on stage after it.
    void start() {
        platform::Options o;
        o.headless = true;
        o.width = 960;
        o.height = 640;
        o.dataDir = game.data;
        o.language = "en";
        // The runtime is built before any node, and the scene is filled before launch, so the
        // target layer comes on stage together with the scene.
        rt_ = std::make_unique<platform::HeadlessRuntime>(o);
        ASSERT_TRUE(rt_->ok());
        engine::Scene* scene = engine::Scene::create();
        target_ = Target::create();
        scene->addChild(target_);
        ASSERT_TRUE(rt_->launch([scene] { return std::make_unique<SceneApp>(scene); }));
        // Drops whatever was recorded during launch, so the tests count only the sounds their own
        // taps cause.
        recorder()->clearRecords();
    }
    engine::RecordingAudioBackend* recorder() const { return engine::Audio::instance().recorder(); }
    engine::Scene* scene() const { return engine::Director::getInstance()->getRunningScene(); }
    // The button belongs to target_ once it is added; the returned pointer is good until the test
    // removes it. z decides who is in front when two buttons lie on the same spot.
    Boton* addButton(const Vec2& at, int z = 0) {
        Boton* b = Boton::createBoton(target_, &Target::onTap, kPicture);
        b->setPosition(at);
        b->setSound(kClick);
        target_->addChild(b, z);
        return b;
    }
    // Press at a, move to each point in turn (a frame between events), release at the last one.
    void gesture(const Vec2& a, const std::vector<Vec2>& moves) {
        rt_->press(a);
        // With an empty list of moves the finger lifts where it went down, so the gesture is a
        // plain tap.
        Vec2 last = a;
        for (const Vec2& m : moves) {
            rt_->frames(1);
            rt_->move(m);
            last = m;
        }
        rt_->frames(1);
        rt_->release(last);
        rt_->frames(1);
    }
    std::unique_ptr<platform::HeadlessRuntime> rt_;
    // Not an owner: the scene holds the layer. Null until start() has run.
    Target* target_ = nullptr;
};

TEST(BotonDistance, ApproximatesTheEuclideanDistanceOnTruncatedPoints) {
    struct Case {
        Vec2 a, b;
        int expected;
    };
    // The values fit the sum of both legs minus half the shorter one, halved in integers: 30 + 40
    // - 15 = 55, 36 + 36 - 18 = 54 and 3 + 3 - 1 = 5. The {3, 3} case matters because the longer
    // leg plus half the shorter would truncate to 4.
    const Case cases[] = {
        {{0, 0}, {30, 40}, 55},       {{0, 0}, {0, 51}, 51},        {{0, 0}, {0, 50}, 50},
        {{30, 40}, {0, 0}, 55},       {{0, 0}, {3, 3}, 5},          {{0, 0}, {36, 36}, 54},
        {{0.9f, 0.9f}, {30.9f, 40.9f}, 55},  // both ends truncate: 0 and 30, 0 and 40
        {{-10.7f, 5.f}, {10.7f, 5.f}, 20},   // truncation goes toward zero: -10 and 10
        {{100, 200}, {100, 200}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.a.x << "," << c.a.y << ")-(" << c.b.x << "," << c.b.y << ")");
        EXPECT_EQ(Boton::GetApproxDistance(c.a, c.b), c.expected);
    }
}

TEST_F(ButtonsTest, ATapFiresOnceAndTravelOf51CancelsIt) {
    start();
    struct Case {
        const char* what;
        std::vector<Vec2> moves;  // relative to the press point
        bool fires;
    };
    // The limit applies to the approximate distance from the press point: 25 and 25 give 50 - 12 =
    // 38 and still fire, 30 and 40 give 55 and do not. Once a move has gone past 50 the tap stays
    // lost, even if the finger returns to where it started.
    const Case cases[] = {
        {"no travel", {}, true},
        {"50 up", {{0, 50}}, true},
        {"51 up", {{0, 51}}, false},
        {"30 and 40: approx 55", {{30, 40}}, false},
        {"25 and 25: approx 38", {{25, 25}}, true},
        {"out to 60 and back to 0", {{0, 60}, {0, 0}}, false},
        {"several small steps adding to 49", {{0, 20}, {0, 35}, {0, 49}}, true},
    };
    const Vec2 at(300, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new button for each case, so no pressed or moved state carries over; the target and
        // the recorder are shared and must be cleared instead.
        Boton* b = addButton(at);
        rt_->frames(1);
        target_->senders.clear();
        recorder()->clearRecords();
        rt_->press(at);
        EXPECT_EQ(b->getColor(), Color3B(230, 230, 230)) << "pressed tint";
        std::vector<Vec2> moves;
        for (const Vec2& m : c.moves) moves.push_back(at + m);
        Vec2 last = at;
        for (const Vec2& m : moves) {
            rt_->frames(1);
            rt_->move(m);
            last = m;
        }
        if (!c.fires) {
            // Checked right after the move, without a frame in between: the tint goes with the
            // event itself and does not wait for the release.
            EXPECT_EQ(b->getColor(), Color3B::white()) << "a drag untints at once";
        }
        rt_->frames(1);
        rt_->release(last);
        EXPECT_EQ(b->getColor(), Color3B::white());
        // The moved mark belongs to one press. If it survived the release, the next tap on the
        // same button would be lost.
        EXPECT_FALSE(b->isMoved());
        EXPECT_EQ(target_->senders.size(), c.fires ? 1u : 0u);
        EXPECT_EQ(recorder()->effectCount(kClick), c.fires ? 1 : 0);
        if (c.fires) {
            EXPECT_EQ(target_->senders[0], b) << "the sender is the pressed button";
            ASSERT_FALSE(recorder()->records().empty());
            // rfind with start position 0 can match only at the very beginning, so this is a
            // prefix test; whatever the record says after the gain is ignored.
            EXPECT_EQ(recorder()->records().back().text().rfind(std::string("effect ") + kClick + " loop=0 pitch=1 pan=0 gain=1", 0),
                      0u)
                << recorder()->records().back().text();
        }
        b->removeFromParent();
    }
}

// Boton and the Elixir map's LevelButton run one press cycle: every gesture ends alike on both
// (tint while pressed, the colour it returns to, whether it fires and sounds).
TEST_F(ButtonsTest, BotonAndLevelButtonEndEveryGestureAlike) {
    start();
    // The level button takes a texture where Boton takes a path. Using the same picture gives both
    // kinds the same size, so one set of press points serves both.
    engine::Texture* plank = engine::Director::getInstance()->getTextureCache().addImage(kPicture);
    ASSERT_NE(plank, nullptr);
    struct Kind {
        const char* name;
        std::function<PressableSprite*()> make;
    };
    // The closures build a new button per case. The last argument of the level button, 7, is the
    // id looked for in LEVELS_ELIXIR_CLICKADO further down.
    const Kind kinds[] = {
        {"Boton", [this] { return Boton::createBoton(target_, &Target::onTap, kPicture); }},
        {"LevelButton",
         [this, plank] { return LevelButton::createLevelButtonWithTexture(target_, &Target::onTap, plank, 1, 7); }},
    };
    // The ways a press can end. A release is the only one that may fire, and only if the finger
    // did not travel too far before it.
    enum class End { Release, Cancel, DisableThenRelease, LeaveStage };
    struct Case {
        const char* what;
        std::vector<Vec2> moves;  // relative to the press point
        End end;
        bool fires;
    };
    const Case cases[] = {
        {"a tap", {}, End::Release, true},
        {"50 of travel", {{0, 50}}, End::Release, true},
        {"51 of travel", {{0, 51}}, End::Release, false},
        {"out to 60 and back", {{0, 60}, {0, 0}}, End::Release, false},
        {"cancelled by the background", {}, End::Cancel, false},
        {"disabled before the release", {}, End::DisableThenRelease, false},
        {"taken off the stage while pressed", {}, End::LeaveStage, false},
    };
    // Differs from white and from the pressed tint, so the final check can tell a restored colour
    // from a button that was merely untinted.
    const Color3B own(200, 100, 50);
    const Vec2 at(300, 300);
    for (const Kind& kind : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.what);
            // Holds the button for the whole case: the one that leaves the stage loses its
            // parent's reference in the middle of the press and is still questioned afterwards.
            engine::RefPtr<PressableSprite> b(kind.make());
            ASSERT_NE(b.get(), nullptr);
            b->setPosition(at);
            b->setSound(kClick);
            b->setColorBoton(own);
            target_->addChild(b.get());
            rt_->frames(1);
            target_->senders.clear();
            recorder()->clearRecords();
            // Reset for each case, so that a cancelled press has to leave -1 behind and cannot
            // pass on the 7 of an earlier tap.
            Variables::LEVELS_ELIXIR_CLICKADO = -1;

            rt_->press(at);
            EXPECT_TRUE(b->isPressed());
            EXPECT_EQ(b->getColor(), Color3B(230, 230, 230));
            Vec2 last = at;
            for (const Vec2& m : c.moves) {
                rt_->frames(1);
                rt_->move(at + m);
                last = at + m;
            }
            // Picks the drags out of the cases that do not fire, as the other ones have no moves.
            // During a drag the button turns white, not to its own colour; that one comes back
            // when the press ends.
            if (!c.fires && !c.moves.empty()) {
                EXPECT_TRUE(b->isMoved());
                EXPECT_EQ(b->getColor(), Color3B::white()) << "a drag untints at once";
            }
            rt_->frames(1);
            switch (c.end) {
                case End::Release: rt_->release(last); break;
                // Going to the background ends the touch, so no release follows here; returning to
                // the foreground must not bring the press back.
                case End::Cancel:
                    rt_->background();
                    rt_->foreground();
                    break;
                // The finger is still down when the button is disabled, and its release arrives
                // afterwards; it must find no press left to complete.
                case End::DisableThenRelease:
                    b->setEnabled(false);
                    rt_->release(last);
                    break;
                // The frame lets the removal settle before the finger lifts. The button must have
                // cleaned up on leaving, because the release no longer reaches it.
                case End::LeaveStage:
                    b->removeFromParent();
                    rt_->frames(1);
                    rt_->release(last);
                    break;
            }
            EXPECT_FALSE(b->isPressed());
            EXPECT_FALSE(b->isMoved());
            EXPECT_EQ(b->getColor(), own) << "back to its own colour";
            EXPECT_EQ(target_->senders.size(), c.fires ? 1u : 0u);
            if (c.fires) {
                EXPECT_EQ(target_->senders[0], b.get());
            }
            EXPECT_EQ(recorder()->effectCount(kClick), c.fires ? 1 : 0);
            if (kind.name == std::string("LevelButton")) {
                EXPECT_EQ(Variables::LEVELS_ELIXIR_CLICKADO, c.fires ? 7 : -1) << "a cell tells the map its id on a tap";
            }
            // The case that leaves the stage has already removed its button, so it has no parent
            // any more.
            if (b->getParent()) b->removeFromParent();
        }
    }
}

TEST_F(ButtonsTest, CustomColourIsWhatAPressReturnsTo) {
    start();
    Boton* b = addButton({300, 300});
    b->setColorBoton(Color3B(200, 100, 50));
    EXPECT_EQ(b->getColor(), Color3B(200, 100, 50)) << "tinted at once";
    rt_->frames(1);
    // The second end point is 100 above the press, well past the limit of 50, so the two passes
    // take the tap path and the drag path back to the same colour.
    for (const Vec2 end : {Vec2(300, 300), Vec2(300, 400)}) {  // a tap and a dropped drag
        rt_->press({300, 300});
        EXPECT_EQ(b->getColor(), Color3B(230, 230, 230));
        rt_->frames(1);
        rt_->move(end);
        rt_->release(end);
        EXPECT_EQ(b->getColor(), Color3B(200, 100, 50));
    }
    // One call from two presses: the tap counted, the drag did not.
    EXPECT_EQ(target_->senders.size(), 1u);
}

TEST_F(ButtonsTest, SoundAndCallbackVariants) {
    start();
    struct Case {
        const char* what;
        std::string sound;
        bool noAction;
        int sounds, calls;
    };
    // Sound and callback are separate switches: either can be missing while the other still works.
    const Case cases[] = {
        {"sound and callback", kClick, false, 1, 1},
        {"no sound set", "", false, 0, 1},
        {"noActionLaunch plays but never calls", kClick, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boton* b = addButton({300, 300});
        b->setSound(c.sound);
        if (c.noAction) b->noActionLaunch();
        rt_->frames(1);
        target_->senders.clear();
        recorder()->clearRecords();
        rt_->tap({300, 300});
        // Counting all records as well as the click catches a button without a sound that plays
        // something else, which the count for kClick alone would miss.
        EXPECT_EQ(static_cast<int>(recorder()->records().size()), c.sounds);
        EXPECT_EQ(recorder()->effectCount(kClick), c.sounds);
        EXPECT_EQ(static_cast<int>(target_->senders.size()), c.calls);
        b->removeFromParent();
    }
}

// The piece is both receiver and sender here. Its parent is the Target layer, yet that layer hears
// nothing, since being the parent does not make a node the callback target.
TEST_F(ButtonsTest, WithoutATargetTheButtonCallsItsOwnMember) {
    start();
    Piece* p = Piece::create(kPicture);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTarget(), nullptr);
    p->setPosition(500, 200);
    target_->addChild(p);
    rt_->frames(1);
    rt_->tap({500, 200});
    ASSERT_EQ(p->senders.size(), 1u);
    EXPECT_EQ(p->senders[0], p);
    EXPECT_TRUE(target_->senders.empty());
}

// A null target normally means that the button calls the member on itself. That holds only if the
// button is of the member's class; a Boton is no SceneOnly, so running Back on it would treat the
// object as something it is not.
TEST_F(ButtonsTest, AMemberOfAnotherClassNeverRunsOnTheButton) {
    start();
    // The null pointer keeps its type, so createBoton still knows which class the member belongs
    // to.
    SceneOnly* none = nullptr;  // e.g. a scene pointer that is not set yet
    Boton* b = Boton::createBoton(none, &SceneOnly::Back, kPicture);
    ASSERT_NE(b, nullptr);
    b->setSound(kClick);
    b->setPosition(300, 300);
    target_->addChild(b);
    rt_->frames(1);
    ::testing::internal::CaptureStderr();
    rt_->tap({300, 300});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(SceneOnly::calls, 0);
    // The test looks for these words in the message on stderr; rewording the message means
    // changing this line too.
    EXPECT_NE(err.find("nothing called"), std::string::npos) << err;
    EXPECT_EQ(recorder()->effectCount(kClick), 1) << "the tap itself still happened";
}

// Two sides of disabling: before a press the touch passes to the button underneath, while during a
// press the touch is simply dropped and nobody gets it.
TEST_F(ButtonsTest, DisabledButtonsLetTouchesThroughAndDropAPressInProgress) {
    start();
    Boton* below = addButton({300, 300}, 0);
    Boton* above = addButton({300, 300}, 1);
    rt_->frames(1);
    above->setEnabled(false);
    rt_->tap({300, 300});
    ASSERT_EQ(target_->senders.size(), 1u);
    EXPECT_EQ(target_->senders[0], below);
    EXPECT_EQ(above->getColor(), Color3B::white());

    above->setEnabled(true);
    target_->senders.clear();
    recorder()->clearRecords();
    rt_->press({300, 300});
    EXPECT_TRUE(above->isPressed());
    // The press already belongs to the upper button. The release must not fire it, nor the lower
    // one, which never saw the press begin.
    above->setEnabled(false);
    rt_->frames(1);
    rt_->release({300, 300});
    EXPECT_TRUE(target_->senders.empty());
    EXPECT_EQ(recorder()->effectCount(kClick), 0);
    EXPECT_EQ(above->getColor(), Color3B::white());
}

TEST_F(ButtonsTest, HitAreaFollowsScaleAndRotationAroundTheAnchor) {
    start();
    struct Case {
        const char* what;
        float scaleX, scaleY, rotation;
        Vec2 anchor;
        Vec2 offset;  // from the button's position
        bool hit;
    };
    // The picture reaches 42 from its centre, times the scale: at scale 2 that is 84, so 80 hits
    // and 86 misses. Width 2 turned by 90 degrees reaches 84 along y but only 42 along x. With the
    // anchor at a corner the area still spans -42 to 42 around the position, so (-40, -40) hits
    // and (80, 80) misses, although the picture itself covers the latter.
    const Case cases[] = {
        {"centre", 1, 1, 0, {0.5f, 0.5f}, {0, 0}, true},
        {"edge", 1, 1, 0, {0.5f, 0.5f}, {42, 0}, true},
        {"just outside", 1, 1, 0, {0.5f, 0.5f}, {43, 0}, false},
        {"scaled 2: inside", 2, 2, 0, {0.5f, 0.5f}, {80, -80}, true},
        {"scaled 2: outside", 2, 2, 0, {0.5f, 0.5f}, {86, 0}, false},
        {"wide and rotated 90: along y", 2, 1, 90, {0.5f, 0.5f}, {0, 80}, true},
        {"wide and rotated 90: along x", 2, 1, 90, {0.5f, 0.5f}, {80, 0}, false},
        // The area is centred on the anchor, whatever the anchor is.
        {"anchor at a corner: around it", 1, 1, 0, {0.f, 0.f}, {-40, -40}, true},
        {"anchor at a corner: far corner of the picture", 1, 1, 0, {0.f, 0.f}, {80, 80}, false},
    };
    const Vec2 at(400, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Scale, rotation and anchor are changed after the button is on stage, so the hit area has
        // to be worked out from the current values and not from those at creation.
        Boton* b = addButton(at);
        b->setScale(c.scaleX, c.scaleY);
        b->setRotation(c.rotation);
        b->setAnchorPoint(c.anchor);
        rt_->frames(1);
        target_->senders.clear();
        rt_->tap(at + c.offset);
        EXPECT_EQ(target_->senders.size(), c.hit ? 1u : 0u);
        b->removeFromParent();
    }
}

TEST_F(ButtonsTest, PrioritiesAndSwallowing) {
    start();
    engine::TouchDispatcher& td = engine::Director::getInstance()->getTouchDispatcher();
    // A fixed priority below 0 is served before any scene-graph listener, even one in front.
    Boton* front = addButton({300, 300}, 5);
    // It sits at z 0 behind the front button at z 5, so nothing but the fixed priority can let it
    // win the tap.
    Boton* fixed = Boton::createBotonWithPriority(target_, &Target::onTap, kPicture, -102);
    fixed->setPosition(300, 300);
    target_->addChild(fixed, 0);
    rt_->frames(1);
    ASSERT_TRUE(fixed->getListener());
    EXPECT_EQ(fixed->getListener()->getFixedPriority(), -102);
    EXPECT_TRUE(fixed->getListener()->isSwallowTouches());
    rt_->tap({300, 300});
    ASSERT_EQ(target_->senders.size(), 1u);
    EXPECT_EQ(target_->senders[0], fixed);

    // setTouchPriority re-registers at once: back to the scene graph, the front one wins.
    target_->senders.clear();
    // -1 means no fixed priority: the listener reports 0, which is the scene graph's value, and
    // drawing order decides again.
    fixed->setTouchPriority(-1);
    EXPECT_EQ(fixed->getListener()->getFixedPriority(), 0);
    // A leftover listener at -102 would still take the tap first, so replacing must remove the old
    // one and not just add another.
    EXPECT_EQ(td.listenersOf(fixed).size(), 1u) << "the old listener is gone";
    rt_->tap({300, 300});
    ASSERT_EQ(target_->senders.size(), 1u);
    EXPECT_EQ(target_->senders[0], front);

    // A non-swallowing button lets the one below have the same tap.
    front->removeFromParent();
    fixed->removeFromParent();
    target_->senders.clear();
    Boton* below = addButton({600, 300}, 0);
    // -1 keeps the button in the scene graph order and false turns swallowing off, so both buttons
    // see the tap, the front one first.
    Boton* share = Boton::createBotonWithPriorityAndSwallow(target_, &Target::onTap, kPicture, -1, false);
    share->setPosition(600, 300);
    target_->addChild(share, 1);
    rt_->frames(1);
    EXPECT_FALSE(share->getListener()->isSwallowTouches());
    rt_->tap({600, 300});
    ASSERT_EQ(target_->senders.size(), 2u);
    EXPECT_EQ(target_->senders[0], share);
    EXPECT_EQ(target_->senders[1], below);

    // setSwallowTouches waits for the next entry on stage.
    share->setSwallowTouches(true);
    EXPECT_FALSE(share->getListener()->isSwallowTouches());
    // Without this reference the removal could free the button before it is added again. It is
    // given back as soon as the parent holds the button once more.
    share->retain();
    share->removeFromParentAndCleanup(false);
    target_->addChild(share, 1);
    share->release();
    // The flag set earlier takes effect now, because entering the stage builds a new listener from
    // the stored settings.
    EXPECT_TRUE(share->getListener()->isSwallowTouches());
    target_->senders.clear();
    rt_->tap({600, 300});
    ASSERT_EQ(target_->senders.size(), 1u);
    EXPECT_EQ(target_->senders[0], share);
}

// Follows one button on and off the stage: settings made before entry are stored, entry creates
// the listener, and leaving takes away listener, actions and press together.
TEST_F(ButtonsTest, TheListenerLivesOnlyWhileOnStage) {
    start();
    Boton* b = Boton::createBoton(target_, &Target::onTap, kPicture);
    b->setPosition(300, 300);
    b->setTouchPriority(-50);  // off stage: stored for the entry
    EXPECT_EQ(b->getListener(), nullptr);
    // Keeps the button alive past its removal, so that its state can still be read; the release at
    // the end balances it.
    b->retain();
    target_->addChild(b);
    ASSERT_NE(b->getListener(), nullptr);
    EXPECT_EQ(b->getListener()->getFixedPriority(), -50);
    // Ten seconds is far longer than the test runs, so a count of 0 later means the action was
    // stopped and not that it ran out.
    b->runAction(engine::DelayTime::create(10.f));
    // Leaving mid-press: the listener goes, the actions stop, the colour comes back.
    rt_->press({300, 300});
    EXPECT_EQ(b->getColor(), Color3B(230, 230, 230));
    b->removeFromParent();
    EXPECT_EQ(b->getListener(), nullptr);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(b->getColor(), Color3B::white());
    EXPECT_TRUE(engine::Director::getInstance()->getTouchDispatcher().listenersOf(b).empty());
    rt_->frames(1);
    rt_->release({300, 300});
    EXPECT_TRUE(target_->senders.empty());
    b->release();
}

// No release is sent at all: the trip to the background has to end the press by itself, giving
// back the button's own colour without sound or callback.
TEST_F(ButtonsTest, ACancelledTouchUntintsAndFiresNothing) {
    start();
    Boton* b = addButton({300, 300});
    b->setColorBoton(Color3B(10, 20, 30));
    rt_->frames(1);
    rt_->press({300, 300});
    rt_->background();
    rt_->foreground();
    rt_->frames(1);
    EXPECT_EQ(b->getColor(), Color3B(10, 20, 30));
    EXPECT_TRUE(target_->senders.empty());
    EXPECT_EQ(recorder()->effectCount(kClick), 0);
}

TEST_F(ButtonsTest, ACallbackMayRemoveTheButtonWithItsPopup) {
    start();
    struct Case {
        const char* what;
        bool labelButton;
    };
    for (const Case& c : {Case{"Boton", false}, Case{"LabelButton", true}}) {
        SCOPED_TRACE(c.what);
        // Each round expects exactly one close, so the count of the round before must not remain.
        ClosingPopup::closed = 0;
        ClosingPopup* popup = ClosingPopup::create();
        Boton* close = c.labelButton
                           ? static_cast<Boton*>(LabelButton::create(popup, &ClosingPopup::close, kPicture, "x", 77))
                           : Boton::createBoton(popup, &ClosingPopup::close, kPicture);
        ASSERT_NE(close, nullptr);
        close->setSound(kClick);
        close->setPosition(480, 320);
        popup->addChild(close);
        // The tag lets the test ask for the popup after the tap without touching the pointer,
        // which may dangle by then. z 10 puts the popup in front of the target layer.
        scene()->addChild(popup, 10, 4242);
        rt_->frames(2);  // autoreleased owners are gone: the scene holds the popup, the popup the button
        const long live = engine::Ref::liveCount();
        rt_->tap({480, 320});  // under the sanitizers a write after the callback would be reported here
        EXPECT_EQ(ClosingPopup::closed, 1);
        EXPECT_EQ(scene()->getChildByTag(4242), nullptr);
        rt_->frames(1);
        // Only a lower count is asked for, because the number of objects freed with the popup
        // depends on what its button is made of.
        EXPECT_LT(engine::Ref::liveCount(), live) << "the popup and its button were freed";
    }
}

// The text is a child label made on the first call. A second call changes the string of the same
// label, so the pointer stays valid and the button keeps a single child.
TEST_F(ButtonsTest, SetTextoPutsATextOnTheButtonAndPassesOpacityOn) {
    start();
    Boton* b = addButton({300, 300});
    b->setTexto("PLAY");
    engine::Label* l = b->getTexto();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getParent(), b);
    EXPECT_EQ(l->getLocalZOrder(), 3);
    EXPECT_EQ(l->getString(), "PLAY");
    EXPECT_EQ(l->getFontPath(), GetFont());
    EXPECT_EQ(l->getFontSize(), 50.f);
    // The label is as large as the button and centred both ways, so the text stays in the middle
    // whatever its length in letters; (42, 42) is the centre of the 84 x 84 picture.
    EXPECT_EQ(l->getDimensions(), b->getContentSize());
    EXPECT_EQ(l->getHorizontalAlignment(), engine::TextHAlign::Center);
    EXPECT_EQ(l->getVerticalAlignment(), engine::TextVAlign::Center);
    EXPECT_EQ(l->getOutlineWidth(), 2);
    EXPECT_EQ(l->getOutlineColor(), engine::Color4B(0, 0, 0, 255));
    EXPECT_EQ(l->getPosition(), Vec2(42, 42));
    b->setOpacity(100);
    EXPECT_EQ(l->getDisplayedOpacity(), 100);
    b->setTexto("AGAIN");
    EXPECT_EQ(b->getTexto(), l);
    EXPECT_EQ(l->getString(), "AGAIN");
    EXPECT_EQ(b->getChildrenCount(), 1u);
}

// Several label buttons share one callback, which tells them apart through the static CLICKADO.
// The id given to create is also the node's tag.
TEST_F(ButtonsTest, LabelButtonsTellTheCallbackWhichOneWasReleased) {
    start();
    LabelButton* one = LabelButton::create(target_, &Target::onTap, kPicture, "1", 11);
    LabelButton* two = LabelButton::create(target_, &Target::onTap, kPicture, "2", 12);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(LabelButton::isLocked());
    EXPECT_EQ(one->getTag(), 11);
    ASSERT_NE(one->getLabel(), nullptr);
    EXPECT_EQ(one->getLabel()->getFontPath(), "fonts/KGBlankSpaceSketch.ttf");
    EXPECT_EQ(one->getLabel()->getFontSize(), 60.f);
    EXPECT_EQ(one->getLabel()->getLocalZOrder(), 4);
    EXPECT_EQ(one->getLabel()->getPosition(), Vec2(42, 42));
    one->setPosition(200, 300);
    two->setPosition(400, 300);
    target_->addChild(one);
    target_->addChild(two);
    rt_->frames(1);
    EXPECT_EQ(LabelButton::CLICKADO, -1);
    rt_->tap({400, 300});
    rt_->tap({200, 300});
    rt_->tap({400, 300});
    // The values were read inside the callback, so the id must be stored before the call; stored
    // after it, the list would read -1, 12, 11.
    EXPECT_EQ(target_->clickadoSeen, (std::vector<int>{12, 11, 12}));
    EXPECT_EQ(target_->senders, (std::vector<engine::Node*>{two, one, two}));
    // A dropped tap still names the label button released last.
    gesture({200, 300}, {{200, 400}});
    // The last tap came from 12, so 11 shows that a dropped press writes its id too, though the
    // callback count stays at 3. CLICKADO is therefore meaningful inside the callback and is no
    // proof of a tap elsewhere, unlike the level button's variable, which changes only on a real
    // tap.
    EXPECT_EQ(LabelButton::CLICKADO, 11);
    EXPECT_EQ(target_->senders.size(), 3u);
}

// A missing file does not make createBoton return null, so callers cannot notice it that way; the
// texture's placeholder mark is what shows it.
TEST_F(ButtonsTest, AMissingPictureGivesAWorkingPlaceholderButton) {
    start();
    ::testing::internal::CaptureStderr();
    Boton* b = Boton::createBoton(target_, &Target::onTap, "ui/no_such_picture.png");
    ::testing::internal::GetCapturedStderr();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->getTexture(), nullptr);
    EXPECT_TRUE(b->getTexture()->isPlaceholder());
    b->setPosition(300, 300);
    target_->addChild(b);
    rt_->frames(1);
    // Tapped at the button's very position, so the test does not depend on the size of the
    // placeholder picture.
    rt_->tap({300, 300});
    EXPECT_EQ(target_->senders.size(), 1u);
}

// ---- the sliding layer ----------------------------------------------------------------------

class SlidingTest : public ButtonsTest {
protected:
    // A vertical layer of 400 x 1000 in the full 960 x 640 window, on the scene.
    SlidingLayer* addLayer(float height = 1000.f) {
        // The content starts with its top at the top of the window, so its resting y is window
        // height minus content height: 640 - 1000 = -360 with the default.
        SlidingLayer* l = SlidingLayer::create(SlideDirection::Vertical, {400, height}, engine::Rect(0, 0, 960, 640),
                                               engine::Color4B(0, 0, 0, 0));
        scene()->addChild(l, 1);
        rt_->frames(1);
        return l;
    }
};

TEST_F(SlidingTest, StacksChildrenTopToBottomAndGrowsToFit) {
    start();
    SlidingLayer* l = SlidingLayer::create(SlideDirection::Vertical, {400, 300}, engine::Rect(0, 0, 960, 640),
                                           engine::Color4B(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(l->getMarginV(), 16.f);
    EXPECT_FLOAT_EQ(l->getMarginH(), 38.4f);
    // 640 - 300 = 340: content shorter than the window rests above zero, content taller than it
    // below.
    EXPECT_EQ(l->getPosition(), Vec2(0, 340)) << "the top of the content at the top of the window";
    struct Case {
        Alignment align;
        Vec2 anchor;
        float x;
        float slotTopToY;  // y minus the slot's top edge
    };
    // In a layer 400 wide the middle is 200, the left edge is the margin 38.4 and the right one
    // 400 - 38.4 = 361.6. The anchor follows the alignment, so in a slot 100 high a centred child
    // lies 50 below the slot's top, a top one at 0 and a bottom one 100 below.
    const Case cases[] = {
        {Alignment::Center, {0.5f, 0.5f}, 200.f, -50.f}, {Alignment::Left, {0.f, 0.5f}, 38.4f, -50.f},
        {Alignment::Right, {1.f, 0.5f}, 361.6f, -50.f},  {Alignment::Top, {0.5f, 1.f}, 200.f, 0.f},
        {Alignment::Bottom, {0.5f, 0.f}, 200.f, -100.f},
    };
    std::vector<engine::Node*> added;
    for (const Case& c : cases) {
        engine::Node* n = engine::Node::create();
        l->addChildWithSize(n, {100, 100}, c.align);
        added.push_back(n);
        EXPECT_EQ(n->getAnchorPoint(), c.anchor);
        EXPECT_FLOAT_EQ(n->getPositionX(), c.x);
    }
    // 16 + 5 x 100 = 516 > 300: the layer grew, and every child kept its slot from the top.
    EXPECT_FLOAT_EQ(l->getContentSize().height, 516.f);
    EXPECT_EQ(l->getStackedCount(), 5);
    for (std::size_t i = 0; i < added.size(); ++i) {
        SCOPED_TRACE(i);
        // Slots are counted down from the top margin: for i = 2 the top is 516 - 16 - 200 = 300,
        // so the right-aligned child sits at y 250. Children added before the layer grew must have
        // been moved up with the new height.
        const float slotTop = 516.f - 16.f - 100.f * static_cast<float>(i);
        EXPECT_FLOAT_EQ(added[i]->getPositionY() - slotTop, cases[i].slotTopToY);
    }
    EXPECT_FLOAT_EQ(l->getPositionY(), 640.f - 516.f) << "back at rest after growing";
    // No frame has run so far, so the layer has been stacking and growing off stage; only now does
    // the scene take hold of it.
    scene()->addChild(l);
}

TEST_F(SlidingTest, DraggingStopsAtTheLimits) {
    start();
    SlidingLayer* l = addLayer();
    // 640 - 1000 = -360 is the resting place and the lowest y; -10 is the highest. A drag moves
    // the layer between these two.
    EXPECT_FLOAT_EQ(l->lowerLimit(), -360.f);
    EXPECT_FLOAT_EQ(l->upperLimit(), -10.f);
    // Up by 200 in small steps: followed exactly while the finger is down.
    rt_->press({480, 100});
    for (float y : {150.f, 200.f, 300.f}) {
        rt_->frames(1);
        rt_->move({480, y});
    }
    rt_->frames(1);
    // The finger went up 50 + 50 + 100 = 200, and -360 + 200 = -160.
    EXPECT_FLOAT_EQ(l->getPositionY(), -160.f);
    rt_->release({480, 300});
    // Ten seconds at 1/60 s per frame, enough for the fling and the bounce to end before the
    // position is checked.
    rt_->frames(600);  // the fling coasts, bounces off the top and settles
    EXPECT_FLOAT_EQ(l->getPositionY(), -10.f);
    // Far past the top: stops at -10.
    rt_->press({480, 100});
    for (int y = 150; y <= 600; y += 50) {
        rt_->frames(1);
        rt_->move({480, static_cast<float>(y)});
    }
    EXPECT_FLOAT_EQ(l->getPositionY(), -10.f);
    // And back down far past the start: stops at the resting place.
    for (int y = 550; y >= -400; y -= 50) {
        rt_->frames(1);
        rt_->move({480, static_cast<float>(y)});
    }
    EXPECT_FLOAT_EQ(l->getPositionY(), -360.f);
    // Standing at a limit does not end the drag; only lifting the finger does.
    EXPECT_TRUE(l->isDragging());
    rt_->release({480, -400});
    EXPECT_FALSE(l->isDragging());
}

TEST_F(SlidingTest, AFlingCoastsWithDecayAndStopsBelowATenth) {
    start();
    // Tall content keeps the limits out of the way: the layer rests at 640 - 3000 = -2360, and a
    // fling starting at 20 with factor 0.96 covers less than 500 points, so no bounce disturbs the
    // decay.
    SlidingLayer* l = addLayer(3000.f);
    // A quick 40-point flick in the last frame before release.
    rt_->press({480, 100});
    rt_->frames(1);
    rt_->move({480, 110});
    rt_->frames(1);
    rt_->move({480, 150});
    rt_->frames(1);  // the velocity sees the last 40 points
    // Half of the 40 points moved last; the 10 points of the frame before leave no trace.
    EXPECT_FLOAT_EQ(l->getVelocity(), 20.f);
    rt_->release({480, 150});
    float previous = l->getVelocity();
    float y = l->getPositionY();
    int frames = 0;
    // The cap on frames ends the loop even if the speed never reaches 0; the frame count after it
    // then fails the test.
    while (l->getVelocity() != 0.f && frames < 1000) {
        rt_->frames(1);
        ++frames;
        const float v = l->getVelocity();
        if (v == 0.f) break;
        // Each frame first multiplies the speed by 0.96 and then moves the layer by the new value:
        // the first step after a speed of 20 is 19.2, not 20.
        EXPECT_NEAR(v, previous * 0.96f, 1e-4f);
        EXPECT_NEAR(l->getPositionY(), y + v, 1e-3f);
        previous = v;
        y = l->getPositionY();
    }
    // 20 * 0.96^n < 0.1 first at n = 130: that step still moves the layer, and the next frame
    // starts by setting the speed to 0.
    EXPECT_EQ(frames, 131);
    EXPECT_LT(std::fabs(previous), 0.1f);
    EXPECT_NEAR(previous, 20.f * std::pow(0.96f, 130.f), 1e-4f);
    EXPECT_EQ(l->getBounceState(), SlidingLayer::BOUNCE_NONE);
    const float rest = l->getPositionY();
    rt_->frames(10);
    EXPECT_FLOAT_EQ(l->getPositionY(), rest);
}

TEST_F(SlidingTest, AFlingPastTheTopBouncesBackToTheLimit) {
    start();
    SlidingLayer* l = addLayer();
    // Drag close to the top, then flick: the coast carries the layer past -10.
    rt_->press({480, 100});
    rt_->frames(1);
    rt_->move({480, 400});  // -60
    rt_->frames(1);
    rt_->move({480, 440});  // -20
    rt_->frames(1);
    // The last 40 points leave a speed of 20, so the first coasting step is 19.2 and takes the
    // layer from -20 to -0.8, already past the limit of -10.
    rt_->release({480, 440});
    float peak = l->getPositionY();
    bool bounced = false;
    for (int i = 0; i < 300; ++i) {
        rt_->frames(1);
        peak = std::max(peak, l->getPositionY());
        // The bounce is a passing state, over long before the 300 frames are, so it has to be
        // looked for in every frame. Its speed is negative because the layer has to come back
        // down.
        if (l->getBounceState() == SlidingLayer::BOUNCE_TO_UPPER) {
            bounced = true;
            EXPECT_LT(l->getVelocity(), 0.f);
        }
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(peak, -10.f);
    EXPECT_FLOAT_EQ(l->getPositionY(), -10.f) << "ends on the limit";
    EXPECT_EQ(l->getBounceState(), SlidingLayer::BOUNCE_NONE);
    EXPECT_EQ(l->getVelocity(), 0.f);
}

TEST_F(SlidingTest, TouchesOutsideTheRectanglePassAndShortContentDoesNotScroll) {
    start();
    // Only the left half of the window scrolls; a button on the right keeps its taps.
    SlidingLayer* l = SlidingLayer::create(SlideDirection::Vertical, {400, 1000}, engine::Rect(0, 0, 480, 640),
                                           engine::Color4B(0, 0, 0, 0));
    scene()->addChild(l, 5);
    Boton* b = addButton({700, 300});
    rt_->frames(1);
    rt_->tap({700, 300});
    EXPECT_EQ(target_->senders.size(), 1u);
    // A drag of 200 points outside the rectangle: the layer has to stay at 640 - 1000 = -360.
    gesture({700, 100}, {{700, 300}});
    EXPECT_FLOAT_EQ(l->getPositionY(), -360.f);
    (void)b;

    SlidingLayer* shortOne = SlidingLayer::create(SlideDirection::Vertical, {400, 300}, engine::Rect(0, 0, 960, 640),
                                                  engine::Color4B(0, 0, 0, 0));
    scene()->addChild(shortOne, 6);
    rt_->frames(1);
    gesture({100, 100}, {{100, 200}, {100, 300}});
    // A second of frames after the drag, so a fling or a late bounce would show as well as the
    // drag itself.
    rt_->frames(60);
    // 300 of content fits into 640 of window, so there is nothing to scroll and the layer stays at
    // 640 - 300 = 340.
    EXPECT_FLOAT_EQ(shortOne->getPositionY(), 340.f);
    l->retain();
    EXPECT_TRUE(l->isTouchEnabled());
    l->removeFromParent();
    EXPECT_FALSE(l->isTouchEnabled()) << "off stage the layer hears nothing";
    l->release();
}

TEST_F(SlidingTest, ButtonsInsideScrollWhenTheyDoNotSwallow) {
    start();
    SlidingLayer* l = addLayer();
    // Without swallowing, the same touch reaches the cell and the layer behind it. A swallowing
    // button would keep the finger for itself, and the list could not be dragged from its cells.
    Boton* cell = Boton::createBotonWithPriorityAndSwallow(target_, &Target::onTap, kPicture, -1, false);
    l->addChildWithSize(cell, {400, 100}, Alignment::Center);
    rt_->frames(1);
    // The cell's place on the screen depends on how far the layer is scrolled, so it is asked for
    // while the layer is at rest; the drag below starts from the same point.
    const Vec2 at = cell->convertToWorldSpaceAR({0, 0});
    rt_->tap(at);
    EXPECT_EQ(target_->senders.size(), 1u) << "a tap on the cell";
    rt_->press(at);
    for (float dy : {30.f, 60.f, 100.f}) {
        rt_->frames(1);
        rt_->move(at + Vec2(0, dy));
    }
    EXPECT_FLOAT_EQ(l->getPositionY(), -260.f) << "the layer follows a finger that started on the cell";
    rt_->frames(1);
    rt_->release(at + Vec2(0, 100));
    // The 100 points that moved the layer from -360 to -260 are past the cell's limit of 50, so
    // the cell gives up its tap and the count stays at one.
    EXPECT_EQ(target_->senders.size(), 1u) << "a scroll is no tap";
}

// One look at the widgets together: saved for the developer, checked for a drawn frame.
TEST_F(SlidingTest, Screenshot) {
    start();
    SlidingLayer* l = SlidingLayer::create(SlideDirection::Vertical, {480, 100}, engine::Rect(0, 0, 480, 640),
                                           engine::Color4B(20, 40, 60, 255));
    engine::Sprite* map = engine::Sprite::create("level_selector.png");
    map->setScale(0.5f);
    // The slot of 1200 is far taller than the 100 given at creation, so the layer grows to fit it
    // as in the stacking test.
    l->addChildWithSize(map, {480, 1200}, Alignment::Center);
    scene()->addChild(l, 0);
    Boton* normal = addButton({600, 500});
    Boton* pressed = addButton({750, 500});
    Boton* withText = Boton::createBoton(target_, &Target::onTap, "ui/play_button.png");
    withText->setPosition(675, 300);
    withText->setTexto("GO");
    target_->addChild(withText, 1);
    LabelButton* lb = LabelButton::create(target_, &Target::onTap, "ui/play_button.png", "7", 7);
    lb->setPosition(850, 300);
    target_->addChild(lb, 1);
    (void)normal;
    rt_->frames(1);
    // The finger stays down until the picture is taken, so the pressed tint appears next to the
    // normal button; it is lifted only afterwards.
    rt_->press({750, 500});
    EXPECT_EQ(pressed->getColor(), Color3B(230, 230, 230));
    // Without the variable the picture goes to the game's own test directory, so the test needs no
    // setup to run.
    const char* dir = std::getenv("QUANDRIX_SHOT_DIR");
    const std::string path = (dir ? std::string(dir) : game.root) + "/framework_buttons.png";
    ASSERT_TRUE(rt_->screenshot(path));
    EXPECT_TRUE(gametest::fileExists(path));
    rt_->release({750, 500});
}

}  // namespace
