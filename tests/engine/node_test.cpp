// Nodes: child order, lifecycle propagation, space conversions through scaled, rotated and
// mirrored parents, bounding boxes, colour cascading, the content scale factor, and reference
// counting.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sprite.h"
#include "engine/texture.h"
#include "test_support.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::step;

namespace {

// Compares each component within 1e-3, because sines, cosines and float products leave rounding;
// the label names the conversion in a failure.
void expectNear(const Vec2& a, const Vec2& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}

Texture* blankTexture(int w, int h) {
    std::vector<uint32_t> px(static_cast<std::size_t>(w * h), 0xffffffffu);
    return Texture::createFromPixels(w, h, px.data(), "test/blank");
}

class NodeTest : public EngineTest {};

TEST_F(NodeTest, ChildrenSortByZThenArrivalAndTagLookupTakesTheFirst) {
    Node* p = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    p->addChild(a, 1, 7);
    p->addChild(b, -1, 7);
    p->addChild(c, 1, 8);
    p->addChild(d, 0, 9);
    EXPECT_EQ(p->getChildren(), (std::vector<Node*>{b, d, a, c}));
    // Both a and b carry tag 7. The lookup follows the sorted child list, so b at z -1 wins
    // although a was added first.
    EXPECT_EQ(p->getChildByTag(7), b);
    EXPECT_EQ(p->getChildByTag(42), nullptr);
    a->setLocalZOrder(1);  // a new arrival: last among z 1
    EXPECT_EQ(p->getChildren(), (std::vector<Node*>{b, d, c, a}));
    // One call removes one match: b goes, while a, which also has tag 7, stays.
    p->removeChildByTag(7);
    EXPECT_EQ(p->getChildren(), (std::vector<Node*>{d, c, a}));
    std::vector<Node*> order;
    p->collectInDrawOrder(order);
    EXPECT_EQ(order, (std::vector<Node*>{p, d, c, a}));
}

TEST_F(NodeTest, EnterAndExitReachTheSubtreeAndGateActions) {
    Node* parent = Node::create();
    Node* kid = Node::create();
    parent->addChild(kid);
    // Having a parent is not enough to run; the parent must itself be under the running scene.
    EXPECT_FALSE(kid->isRunning());
    scene()->addChild(parent);
    EXPECT_TRUE(kid->isRunning());
    EXPECT_TRUE(kid->isEntryTransitionFinished());
    // This reference keeps the parent alive between its removal and its return to the scene; the
    // release at the end balances it.
    parent->retain();
    parent->removeFromParentAndCleanup(false);  // kept for re-adding
    EXPECT_FALSE(kid->isRunning());
    EXPECT_TRUE(kid->isPausedForUpdates());
    scene()->addChild(parent);
    EXPECT_FALSE(kid->isPausedForUpdates());
    parent->release();
}

TEST_F(NodeTest, ConversionsComposeScaleRotationAndMirroring) {
    // A 100 x 50 layer-like parent at (200, 100), scaled 2, rotated 90 degrees clockwise about
    // its centre, with a mirrored child sprite-like node anchored at its centre.
    Node* parent = Node::create();
    parent->setContentSize({100, 50});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setIgnoreAnchorPointForPosition(true);
    parent->setPosition(200, 100);
    scene()->addChild(parent);
    // With the anchor ignored for positioning, (200, 100) places the lower-left corner. The anchor
    // is still the pivot, at (200 + 50, 100 + 25) = (250, 125).
    expectNear(parent->convertToWorldSpace({0, 0}), {200, 100}, "unrotated corner");
    parent->setScale(2.f);
    parent->setRotation(90.f);
    // The centre stays at (250, 125); content x now runs downwards, y runs to the right.
    expectNear(parent->convertToWorldSpace({50, 25}), {250, 125}, "pivot");
    // Ten units right of the centre become 20 at scale 2 and turn to point down: 125 - 20 = 105.
    // Ten units up turn right in the same way: 250 + 20 = 270.
    expectNear(parent->convertToWorldSpace({60, 25}), {250, 105}, "x axis turned clockwise");
    expectNear(parent->convertToWorldSpace({50, 35}), {270, 125}, "y axis turned clockwise");

    Node* kid = Node::create();
    kid->setContentSize({10, 10});
    kid->setAnchorPoint({0.5f, 0.5f});
    kid->setPosition(60, 25);
    kid->setScaleX(-1.f);
    parent->addChild(kid);
    expectNear(kid->convertToWorldSpaceAR({0, 0}), {250, 105}, "child anchor");
    // One unit right in the mirrored child is one unit left in the parent, or two after scaling.
    // The parent's left now points up, so y goes from 105 to 107.
    expectNear(kid->convertToWorldSpaceAR({1, 0}), {250, 107}, "mirrored x");
    // The inverse must undo the negative scale too, so the points lie on both sides of the anchor
    // in x.
    for (Vec2 p : {Vec2(3, 4), Vec2(-20, 7.5f)})
        expectNear(kid->convertToNodeSpaceAR(kid->convertToWorldSpaceAR(p)), p, "round trip");
}

TEST_F(NodeTest, BoundingBoxesOfRotatedAndAnchoredNodes) {
    Node* n = Node::create();
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(100, 100);
    const Rect a = n->getBoundingBox();
    // The position is the centre here, so the box starts at 100 - 40 / 2 = 80 and 100 - 20 / 2 =
    // 90.
    EXPECT_FLOAT_EQ(a.minX(), 80);
    EXPECT_FLOAT_EQ(a.minY(), 90);
    n->setRotation(90);
    const Rect b = n->getBoundingBox();
    // A quarter turn swaps the sides of the box while its centre stays at the node's position.
    EXPECT_NEAR(b.size.width, 20, 1e-3);
    EXPECT_NEAR(b.size.height, 40, 1e-3);
    EXPECT_NEAR(b.midX(), 100, 1e-3);
    n->setScale(-2.f, 1.f);
    n->setRotation(0);
    // A mirrored node must still report a positive width: 40 x 2 = 80.
    EXPECT_NEAR(n->getBoundingBox().size.width, 80, 1e-3);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* p = Node::create();
    Node* c = Node::create();
    p->addChild(c);
    p->setOpacity(128);
    p->setColor({255, 0, 0});
    c->setOpacity(128);
    // Cascading is off by default, so the child shows its own opacity and colour whatever the
    // parent has.
    EXPECT_EQ(c->getDisplayedOpacity(), 128);
    EXPECT_EQ(c->getDisplayedColor(), Color3B::white());
    p->setCascadeOpacityEnabled(true);
    p->setCascadeColorEnabled(true);
    // Enabling the cascade updates the existing child at once: 128 x 128 / 255 = 64, and white
    // times red is red.
    EXPECT_EQ(c->getDisplayedOpacity(), 64);
    EXPECT_EQ(c->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST_F(NodeTest, ContentScaleFactorSizesSpritesTakenAfterItIsSet) {
    Texture* tex = blankTexture(200, 100);
    Sprite* before = Sprite::createWithTexture(tex);
    // The factor changes between the two sprites, so 200 x 100 pixels measure 200 x 100 for the
    // first and 100 x 50 for the second.
    Director::getInstance()->setContentScaleFactor(2.f);
    Sprite* after = Sprite::createWithTexture(tex);
    EXPECT_EQ(before->getContentSize(), Size(200, 100)) << "a sprite keeps the size it was made with";
    EXPECT_EQ(after->getContentSize(), Size(100, 50));
    EXPECT_EQ(after->getTextureRect().size, Size(200, 100)) << "the texture rect stays in pixels";
    before->setTexture(blankTexture(60, 40));  // taking a texture again uses the factor now in force
    EXPECT_EQ(before->getContentSize(), Size(30, 20));
    // The Director is a shared instance, so the factor goes back to 1 before the test ends.
    Director::getInstance()->setContentScaleFactor(1.f);
}

TEST_F(NodeTest, MissingPictureIsAPlaceholderNotACrash) {
    Sprite* s = Sprite::create("no/such/picture.png");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->getTexture()->isPlaceholder());
    EXPECT_EQ(s->getContentSize(), Size(64, 64));
    EXPECT_EQ(s->describeTexture(), "no/such/picture.png");
}

TEST_F(NodeTest, AutoreleasedObjectsLiveUntilTheFrameEndsUnlessRetained) {
    // Other objects may already be alive, so the checks compare against this baseline.
    const long live = Ref::liveCount();
    Node* loose = Node::create();
    Node* kept = Node::create();
    kept->retain();
    EXPECT_EQ(Ref::liveCount(), live + 2);
    (void)loose;
    // Ending the frame drops the references held for autoreleased objects: loose dies, and kept
    // survives on its retain.
    step(1);
    EXPECT_EQ(Ref::liveCount(), live + 1);
    kept->release();
    EXPECT_EQ(Ref::liveCount(), live);
}

TEST_F(NodeTest, RefPtrHoldsAndLetsGo) {
    const long live = Ref::liveCount();
    {
        RefPtr<Node> a = Node::create();
        RefPtr<Node> b = a;
        step(1);
        // After the step the reference from create is gone, so the count is just the two holders.
        EXPECT_EQ(a->referenceCount(), 2);
        a = b;  // self-assignment through another holder is safe
        b.reset();
        EXPECT_EQ(a->referenceCount(), 1);
    }
    // The last holder went out of scope with the block, which frees the node without another step.
    EXPECT_EQ(Ref::liveCount(), live);
}

}  // namespace
