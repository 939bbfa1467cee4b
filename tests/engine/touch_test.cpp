// Touch dispatch: the order listeners are offered a touch, claiming, swallowing, and
// listeners changing while a touch is being dispatched.
#include <gtest/gtest.h>

#include "engine/actions.h"
#include "engine/touch.h"
#include "test_support.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::step;

namespace {

// Runs each test with the dispatcher's trace switched on, so that two records can be checked:
// offered() reads the trace for who was offered a touch and with what result, and ended holds the
// names of listeners whose end handler ran. A listener missing from the first was never asked; one
// missing from the second never had an end delivered.
class TouchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        td().setTraceEnabled(true);
    }
    TouchDispatcher& td() { return Director::getInstance()->getTouchDispatcher(); }

    // A listener that records its name and claims (or not), swallowing (or not).
    TouchListener* listener(const std::string& name, bool claim, bool swallow) {
        // The handlers capture by value what they need from the arguments, because they run long
        // after this call has returned. The end handler also captures the fixture, to write into
        // ended.
        TouchListener* l = TouchListener::create();
        l->traceName = name;
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [claim](Touch*) { return claim; };
        l->onTouchEnded = [this, name](Touch*) { ended.push_back(name); };
        return l;
    }
    // A child of the running scene runs at once, so its listeners can be offered touches straight
    // away; z decides whether it lies before or behind its siblings, and behind its parent when
    // negative.
    Node* child(Node* parent, int z) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    // Covers the whole trace since it was last cleared, not just the latest touch, so a test with
    // several touches has to call clearTrace() between them.
    std::vector<std::string> offered() const {
        std::vector<std::string> names;
        // The search starts at 6, just past "began ", so it finds the space after the next word,
        // and the name and result are what follows. With "began 0 first refused" the space is at 7
        // and "first refused" is kept.
        for (const std::string& line : Director::getInstance()->getTouchDispatcher().trace())
            if (line.rfind("began", 0) == 0) names.push_back(line.substr(line.find(' ', 6) + 1));
        return names;
    }
    std::vector<std::string> ended;
};

// Every listener refuses, so the offer runs through all nine although each is set to swallow: only
// a claim can swallow. They are registered out of order, so the result can't come from
// registration order, except between the two at -60, where the earlier one goes first.
TEST_F(TouchTest, OrderIsNegativeFixedThenFrontToBackSceneGraphThenPositiveFixed) {
    Node* back = child(scene(), 0);
    Node* front = child(scene(), 5);
    Node* frontKid = child(front, 1);
    // Drawn behind its parent, so offered after front, yet still before back: front's whole
    // subtree at z 5 lies above back at z 0.
    Node* behindKid = child(front, -1);
    td().addListenerWithFixedPriority(listener("fixed+100", false, true), 100);
    td().addListenerWithSceneGraphPriority(listener("back", false, true), back);
    td().addListenerWithFixedPriority(listener("fixed-102", false, true), -102);
    td().addListenerWithSceneGraphPriority(listener("front", false, true), front);
    td().addListenerWithSceneGraphPriority(listener("frontKid", false, true), frontKid);
    td().addListenerWithSceneGraphPriority(listener("behindKid", false, true), behindKid);
    td().addListenerWithFixedPriority(listener("fixed-60", false, true), -60);
    td().addListenerWithFixedPriority(listener("fixed-60-later", false, true), -60);
    td().addListenerWithFixedPriority(listener("fixed+89", false, true), 89);

    td().touchBegan(0, {10, 10});
    EXPECT_EQ(offered(), (std::vector<std::string>{"fixed-102 refused", "fixed-60 refused", "fixed-60-later refused",
                                                   "frontKid refused", "front refused", "behindKid refused",
                                                   "back refused", "fixed+89 refused", "fixed+100 refused"}));
}

// The button is offered first, being in front of its parent; it claims without swallowing, so the
// scroll gets its turn and swallows. The listener at 5 would come next and must not appear.
TEST_F(TouchTest, SwallowingClaimStopsTheOfferButNonSwallowingLetsItGoOn) {
    Node* view = child(scene(), 0);
    Node* button = child(view, 1);
    td().addListenerWithSceneGraphPriority(listener("scroll", true, true), view);
    td().addListenerWithSceneGraphPriority(listener("button", true, false), button);
    td().addListenerWithFixedPriority(listener("after", true, true), 5);

    td().touchBegan(0, {1, 1});
    EXPECT_EQ(offered(), (std::vector<std::string>{"button claimed", "scroll swallowed"}));
    td().touchEnded(0, {1, 1});
    EXPECT_EQ(ended, (std::vector<std::string>{"button", "scroll"}));  // only claimers, in claim order
    EXPECT_EQ(td().activeTouches(), 0u);
}

// The offstage listener would claim and swallow if asked, so its absence from the trace comes from
// its node not running.
TEST_F(TouchTest, RefusedTouchesGetNoEndAndPausedNodesAreSkipped) {
    Node* offstage = Node::create();  // never added: not running
    td().addListenerWithSceneGraphPriority(listener("offstage", true, true), offstage);
    Node* on = child(scene(), 0);
    td().addListenerWithSceneGraphPriority(listener("refuses", false, true), on);
    td().touchBegan(0, {1, 1});
    td().touchEnded(0, {1, 1});
    EXPECT_EQ(offered(), (std::vector<std::string>{"refuses refused"}));
    EXPECT_TRUE(ended.empty());
}

// The listener is registered once. The first touch finds its node not running and leaves no end
// behind; adding the node to the scene is enough for the second, hence a single entry.
TEST_F(TouchTest, ListenerAddedBeforeItsNodeEntersWaitsUntilItRuns) {
    Node* later = Node::create();
    td().addListenerWithSceneGraphPriority(listener("later", true, true), later);
    td().touchBegan(0, {0, 0});
    td().touchEnded(0, {0, 0});
    EXPECT_TRUE(ended.empty());
    scene()->addChild(later);
    td().touchBegan(1, {0, 0});
    td().touchEnded(1, {0, 0});
    EXPECT_EQ(ended, (std::vector<std::string>{"later"}));
}

// Node a at z 2 lies in front of b at z 1, so first runs while second is still waiting for its
// turn.
TEST_F(TouchTest, HandlersMayRemoveAndAddListenersDuringDispatch) {
    Node* a = child(scene(), 2);
    Node* b = child(scene(), 1);
    TouchListener* second = listener("second", true, true);
    TouchListener* first = TouchListener::create();
    first->traceName = "first";
    TouchListener* added = listener("added", true, true);
    first->onTouchBegan = [&](Touch*) {
        td().removeListener(second);                            // removed before its turn
        td().addListenerWithFixedPriority(added, -1);           // only offered the next touch
        return false;
    };
    td().addListenerWithSceneGraphPriority(first, a);
    td().addListenerWithSceneGraphPriority(second, b);
    td().touchBegan(0, {0, 0});
    EXPECT_EQ(offered(), (std::vector<std::string>{"first refused"}));
    td().touchEnded(0, {0, 0});
    td().clearTrace();
    // The new listener at -1 now comes ahead of the scene's nodes and swallows, so first isn't
    // asked and its handler doesn't remove and add a second time.
    td().touchBegan(1, {0, 0});
    EXPECT_EQ(offered(), (std::vector<std::string>{"added swallowed"}));
    td().touchEnded(1, {0, 0});
}

// The popup's listener has claimed the touch, so it would normally get the end. Its node leaves
// the scene during the move, and from then on the dispatcher must neither call the handler nor
// keep the touch active.
TEST_F(TouchTest, NodeRemovedByItsOwnHandlerIsSafeAndGetsNothingMore) {
    Node* popup = child(scene(), 0);
    TouchListener* l = TouchListener::create();
    int endedCalls = 0;
    l->setSwallowTouches(true);
    l->onTouchBegan = [](Touch*) { return true; };
    l->onTouchMoved = [popup](Touch*) { popup->removeFromParent(); };  // last reference goes
    l->onTouchEnded = [&](Touch*) { ++endedCalls; };
    td().addListenerWithSceneGraphPriority(l, popup);
    td().touchBegan(0, {0, 0});
    td().touchMoved(0, {1, 1});
    step(1);  // drains the pool: the popup is gone now
    td().touchEnded(0, {1, 1});
    EXPECT_EQ(endedCalls, 0);
    EXPECT_EQ(td().activeTouches(), 0u);
}

TEST_F(TouchTest, CancelReachesOnlyCancelHandlersAndMovesGoToClaimers) {
    Node* n = child(scene(), 0);
    TouchListener* l = TouchListener::create();
    std::vector<std::string> calls;
    l->onTouchBegan = [](Touch*) { return true; };
    // The cast to int keeps the text at "moved 7"; a float would be written with decimals.
    l->onTouchMoved = [&](Touch* t) { calls.push_back("moved " + std::to_string(int(t->getDelta().x))); };
    l->onTouchEnded = [&](Touch*) { calls.push_back("ended"); };
    l->onTouchCancelled = [&](Touch*) { calls.push_back("cancelled"); };
    td().addListenerWithSceneGraphPriority(l, n);
    td().touchBegan(0, {0, 0});
    td().touchMoved(0, {7, 0});
    Director::getInstance()->stopAnimation();  // the app went to the background mid-touch
    Director::getInstance()->startAnimation();
    // The cancel has already closed the touch, so this late end must add nothing to calls.
    td().touchEnded(0, {7, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"moved 7", "cancelled"}));
}

// The listener would claim if asked, so an empty offer can only come from the fade, which the
// assertion confirms is under way.
TEST_F(TouchTest, NoTouchesDuringACrossFade) {
    Node* n = child(scene(), 0);
    td().addListenerWithSceneGraphPriority(listener("old", true, true), n);
    Director::getInstance()->replaceSceneWithFade(Scene::create(), 0.5f);
    step(1);
    ASSERT_TRUE(Director::getInstance()->isTransitionInProgress());
    td().touchBegan(0, {0, 0});
    EXPECT_TRUE(offered().empty());
    // Runs past the end of the half-second fade, which takes 30 frames, so that the test doesn't
    // finish in the middle of it.
    step(40);
}

// Both owners get the same handler and count into one total, so exactly 1 means that just one of
// them heard the key.
TEST_F(TouchTest, BackKeyReachesRunningListenersOnly) {
    Node* n = child(scene(), 0);
    Node* offstage = Node::create();
    int heard = 0;
    for (Node* owner : {n, offstage}) {
        KeyListener* k = KeyListener::create();
        k->onKeyReleased = [&](KeyCode key) { heard += key == KeyCode::Back; };
        td().addKeyListener(k, owner);
    }
    td().keyEvent(KeyCode::Back, true);
    EXPECT_EQ(heard, 1);
}

// Input is no step of the frame: a handler runs when the platform hands the touch over, between
// frames, sees the last frame's number, and what it starts or posts belongs to the next frame
// (after the main-thread work posted before it, in the order it was posted).
TEST_F(TouchTest, InputRunsBetweenFramesAndWhatItStartsBelongsToTheNextFrame) {
    Director* d = Director::getInstance();
    Node* piece = child(scene(), 0);
    std::vector<std::string> log;
    uint64_t frameInHandler = 0;
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) {
        frameInHandler = d->getFrameCount();
        log.push_back("touch");
        // Ten units over ten frames is one unit a frame, which is why the position reads 0 before
        // the next step and 1 after it.
        piece->runAction(MoveBy::create(10.f * enginetest::kFrame, Vec2(10.f, 0.f)));
        d->runOnMainThread([&] { log.push_back("posted by the handler"); });
        return true;
    };
    td().addListenerWithSceneGraphPriority(l, piece);
    // Lets some frames pass first, so the frame number compared below isn't simply the 0 that
    // frameInHandler starts with.
    step(3);
    const uint64_t before = d->getFrameCount();
    d->runOnMainThread([&] { log.push_back("posted before"); });

    td().touchBegan(0, {1, 1});
    EXPECT_EQ(frameInHandler, before);
    EXPECT_EQ(log, std::vector<std::string>{"touch"}) << "the handler ran at once, the queue waits for the frame";
    EXPECT_FLOAT_EQ(piece->getPositionX(), 0.f);

    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"touch", "posted before", "posted by the handler"}));
    EXPECT_FLOAT_EQ(piece->getPositionX(), 1.f) << "the action started by the handler took one step";
    td().touchEnded(0, {1, 1});
}

}  // namespace
