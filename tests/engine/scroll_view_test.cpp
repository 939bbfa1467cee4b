// Scroll views: the offset convention, the offsets the help board, the hint panels and the
// Elixir map compute, dragging, bouncing, flinging, animated scrolls, child buttons under a
// scrolling finger, and clipping to the view on real pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/scroll_view.h"
#include "engine/touch.h"
#include "platform/views.h"
#include "test_support.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::step;

namespace {

// Remembers every offset it is told of.
struct Recorder : ScrollViewDelegate {
    std::vector<Vec2> offsets;
    void scrollViewDidScroll(ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
};

// The hint panel's bullet position: p = -offset.y / content height / 0.8, clamped to [0, 1].
struct HintIndicator : ScrollViewDelegate {
    float p = -1.f;
    void scrollViewDidScroll(ScrollView* view) override {
        p = std::clamp(-view->getContentOffset().y / view->getContentSize().height / 0.8f, 0.f, 1.f);
    }
};

Node* sizedNode(float w, float h, Vec2 anchor) {
    Node* n = Node::create();
    n->setContentSize({w, h});
    n->setAnchorPoint(anchor);
    return n;
}

class ScrollViewTest : public EngineTest {
protected:
    TouchDispatcher& td() { return Director::getInstance()->getTouchDispatcher(); }
    // A vertical view of 300 x 200 at (40, 60) in the scene over a plain container.
    ScrollView* view(float contentW, float contentH, Node* parent = nullptr) {
        ScrollView* v = ScrollView::create({300, 200}, sizedNode(contentW, contentH, {0, 0}));
        v->setPosition(40, 60);
        (parent ? parent : scene())->addChild(v);
        v->setDelegate(&recorder);
        return v;
    }
    // Steps frames until the offset has not changed for 10 frames (at most max frames).
    void settle(ScrollView* v, int max = 600) {
        int still = 0;
        for (int i = 0; i < max && still < 10; ++i) {
            const Vec2 before = v->getContentOffset();
            step();
            still = v->getContentOffset() == before ? still + 1 : 0;
        }
    }
    Recorder recorder;
};

TEST_F(ScrollViewTest, OffsetPlacesTheContainersBottomLeftWhateverItsAnchor) {
    struct Case {
        const char* what;
        Vec2 anchor;
        bool layer;  // a layer ignores its anchor for position
        float scale;
    };
    const Case cases[] = {
        {"plain node", {0, 0}, false, 1.f},
        {"node anchored at its centre", {0.5f, 0.5f}, false, 1.f},
        {"node anchored at its top-right", {1, 1}, false, 1.f},
        {"layer anchored at its centre", {0.5f, 0.5f}, true, 1.f},
        {"node anchored at its centre, scaled 2", {0.5f, 0.5f}, false, 2.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* content = c.layer ? static_cast<Node*>(Layer::create()) : Node::create();
        content->setContentSize({400, 1000});
        content->setAnchorPoint(c.anchor);
        content->setScale(c.scale);
        ScrollView* v = ScrollView::create({300, 200}, content);
        v->setPosition(40, 60);
        scene()->addChild(v);

        EXPECT_FLOAT_EQ(v->minContainerOffset().x, 300 - 400 * c.scale);
        EXPECT_FLOAT_EQ(v->minContainerOffset().y, 200 - 1000 * c.scale);
        EXPECT_EQ(v->maxContainerOffset(), Vec2(0, 0));
        // A new container starts with its top-left corner at the view's top-left.
        EXPECT_EQ(v->getContentOffset(), Vec2(0, v->minContainerOffset().y));
        EXPECT_NEAR(content->getWorldBoundingBox().minX(), 40, 1e-3);
        EXPECT_NEAR(content->getWorldBoundingBox().maxY(), 260, 1e-3);

        for (const Vec2 offset : {Vec2(-30, -500), Vec2(0, 0), Vec2(25, 120)}) {  // the last is out of range, kept
            v->setContentOffset(offset);
            EXPECT_EQ(v->getContentOffset(), offset);
            const Vec2 corner = content->convertToWorldSpace({0, 0});
            EXPECT_NEAR(corner.x, 40 + offset.x, 1e-3);
            EXPECT_NEAR(corner.y, 60 + offset.y, 1e-3);
            EXPECT_NEAR(content->getWorldBoundingBox().minX(), 40 + offset.x, 1e-3);
            EXPECT_NEAR(content->getWorldBoundingBox().minY(), 60 + offset.y, 1e-3);
        }
        v->removeFromParent();
    }
}

TEST_F(ScrollViewTest, ContentSizeMeansTheContainersAndAContainerIsAlwaysThere) {
    ScrollView* v = ScrollView::create({300, 200});
    scene()->addChild(v);
    ASSERT_NE(v->getContainer(), nullptr);
    EXPECT_EQ(v->getContentSize(), Size(300, 200));  // the empty container has the view's size
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));

    v->setContentSize({300, 900});
    EXPECT_EQ(v->getContainer()->getContentSize(), Size(300, 900));
    EXPECT_EQ(v->getViewSize(), Size(300, 200));
    EXPECT_EQ(static_cast<Node*>(v)->getContentSize(), Size(300, 200));  // the node's own size is the view's
    EXPECT_FLOAT_EQ(v->minContainerOffset().y, -700);

    Node* other = sizedNode(500, 500, {0.5f, 0.5f});
    v->setContainer(other);
    EXPECT_EQ(v->getContainer(), other);
    EXPECT_EQ(other->getParent(), v);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -300));
    v->setContainer(nullptr);
    EXPECT_NE(v->getContainer(), nullptr);
    EXPECT_EQ(other->getParent(), nullptr);
}

// Content shorter than the view reads from the top: its top edge is pinned to the view's top.
TEST_F(ScrollViewTest, SmallContentIsPinnedToTheViewsTop) {
    for (const bool bounceable : {true, false}) {
        SCOPED_TRACE(bounceable ? "bounceable" : "not bounceable");
        ScrollView* v = view(100, 50);
        v->setBounceable(bounceable);
        EXPECT_EQ(v->minContainerOffset(), Vec2(0, 150));
        EXPECT_EQ(v->maxContainerOffset(), Vec2(0, 150));
        EXPECT_EQ(v->getContentOffset(), Vec2(0, 150));
        EXPECT_NEAR(v->getContainer()->getWorldBoundingBox().maxY(), v->getWorldBoundingBox().maxY(), 1e-3);

        td().touchBegan(0, {100, 100});
        td().touchMoved(0, {100, 20});
        EXPECT_FLOAT_EQ(v->getContentOffset().y, bounceable ? 110 : 150);
        step(4);
        td().touchEnded(0, {100, 20});
        settle(v);
        EXPECT_EQ(v->getContentOffset(), Vec2(0, 150));
        v->removeFromParent();
    }
}

// The help board: a label as the container of a view of 0.85 W x 0.85 H at (50, 30) in the board,
// scrolled to (0, 0.85 H - label height) so its first line is at the top; the board grows from 0.
TEST_F(ScrollViewTest, HelpTextAtTheGamesOffsetShowsItsTopWhileTheBoardGrows) {
    const float W = 960, H = 640, labelH = 1500;
    Node* board = sizedNode(0.95f * W, 0.95f * H, {0.5f, 0.5f});
    board->setPosition(0.2f * W, 0.9f * H);
    board->setScale(0.f);
    scene()->addChild(board);
    Node* label = sizedNode(0.8f * W, labelH, {0.5f, 0.5f});  // labels are anchored at their centre
    ScrollView* v = ScrollView::create({0.85f * W, 0.85f * H}, label);
    v->setPosition(50, 30);
    board->addChild(v, 1);
    v->setContentOffset({0, 0.85f * H - labelH});
    EXPECT_FLOAT_EQ(v->getContentOffset().y, v->minContainerOffset().y);  // the top of the range

    board->runAction(ScaleTo::create(0.2f, 1.f));
    board->runAction(MoveTo::create(0.2f, {0.5f * W, 0.5f * H}));
    for (int frame = 0; frame <= 12; ++frame) {
        SCOPED_TRACE(frame);
        const Rect viewBox = v->getWorldBoundingBox();
        const Rect labelBox = label->getWorldBoundingBox();
        EXPECT_NEAR(labelBox.maxY(), viewBox.maxY(), 1e-3);  // first line at the top of the view
        EXPECT_LT(labelBox.minY(), viewBox.minY() + 1e-3f);  // the rest hangs below, to scroll to
        step();
    }
    EXPECT_FLOAT_EQ(board->getScale(), 1.f);
}

// The hint panels' bullet: p = -offset.y / content height / 0.8. With the top of a text at the
// minimum y, the top gives (1 - view / content) / 0.8 (1 for a text five views long or more) and
// the end (offset 0) gives 0.
TEST_F(ScrollViewTest, HintIndicatorAtTheStartAndTheEndOfTheText) {
    struct Case {
        float labelH;
        float atStart, atEnd;
    };
    const float viewH = 0.85f * 640;  // 544
    const Case cases[] = {
        {1500, (1500 - viewH) / 1500 / 0.8f, 0.f},
        {5000, 1.f, 0.f},
        {400, 0.f, 0.f},  // shorter than the view: pinned at the top, offset 144
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labelH);
        HintIndicator bullet;
        ScrollView* v = ScrollView::create({0.85f * 960, viewH}, sizedNode(768, c.labelH, {0.5f, 0.5f}));
        v->setPosition(50, 30);
        scene()->addChild(v);
        v->setDelegate(&bullet);
        v->setContentOffset({0, viewH - c.labelH});  // "scrolled to the label's top"
        EXPECT_NEAR(bullet.p, c.atStart, 1e-5);

        // Drag the text up past its end and let it settle at the end.
        td().touchBegan(0, {400, 100});
        for (int i = 1; i <= 60; ++i) td().touchMoved(0, {400, 100.f + 100.f * static_cast<float>(i)});
        td().touchEnded(0, {400, 6100});
        settle(v);
        EXPECT_EQ(v->getContentOffset(), v->maxContainerOffset());
        EXPECT_NEAR(bullet.p, c.atEnd, 1e-5);
        v->setDelegate(nullptr);
        v->removeFromParent();
    }
}

// The Elixir map: a centre-anchored container of 50 rows of 120 points, cells centred at
// y = container height - (120 row + 60); the first cell to play gives offsetInicial = 60 - y and the
// map scrolls (animated) to (0, 120 / 2 + offsetInicial), which is also the counter animation's and
// the row unlock's (0, 120 - y). That row must then be the lowest one fully in view.
TEST_F(ScrollViewTest, ElixirMapScrollsTheRowItComputesIntoView) {
    const float W = 960, H = 640, panelW = 260, altoFila = 120;
    const int rows = 50;
    const float contentW = 0.95f * W - panelW, contentH = altoFila * rows;
    ColorLayer* container = ColorLayer::create({0, 0, 0, 0}, contentW, contentH);
    container->setAnchorPoint({0.5f, 0.5f});
    std::vector<Node*> cells;  // index = cell id - 1
    for (int id = 1; id <= rows * 3; ++id) {
        const int fila = (id - 1) / 3, columna = (id - 1) % 3;
        Node* cell = sizedNode(contentW / 3, altoFila, {0.5f, 0.5f});
        const float xs[] = {0.165f, 0.5f, 0.835f};
        cell->setPosition(contentW * xs[columna], contentH - (altoFila * static_cast<float>(fila) + altoFila / 2));
        container->addChild(cell, 3, id);
        cells.push_back(cell);
    }
    ScrollView* v = ScrollView::create({W - panelW, 0.9f * H}, container);
    v->setPosition(panelW, 0);
    scene()->addChild(v, 1);

    // Rows scroll vertically; the cells' 0.165 / 0.835 columns overhang the sides by a point.
    auto fullyVisible = [&](int row) {
        const Rect viewBox = v->getWorldBoundingBox();
        for (int c = 0; c < 3; ++c) {
            const Rect cell = cells[static_cast<std::size_t>(row * 3 + c)]->getWorldBoundingBox();
            if (cell.minY() < viewBox.minY() - 1e-3f || cell.maxY() > viewBox.maxY() + 1e-3f) return false;
        }
        return true;
    };
    for (const int cellId : {1, 31, 76, 148, 150}) {
        SCOPED_TRACE(cellId);
        const int row = (cellId - 1) / 3;
        const float y = cells[static_cast<std::size_t>(cellId - 1)]->getPositionY();
        const float offsetInicial = static_cast<float>(static_cast<int>(altoFila) / 2) - y;
        v->setContentOffset({0, altoFila / 2 + offsetInicial}, true);
        step(10);
        EXPECT_FLOAT_EQ(v->getContentOffset().y, altoFila - y);
        EXPECT_TRUE(fullyVisible(row));
        if (row + 1 < rows) {
            EXPECT_FALSE(fullyVisible(row + 1));
        }
        // The cell's centre stands one row height above the view's bottom.
        EXPECT_NEAR(cells[static_cast<std::size_t>(cellId - 1)]->convertToWorldSpaceAR({0, 0}).y, altoFila, 1e-2);
    }
}

TEST_F(ScrollViewTest, DraggingMovesTheContentWithTheFingerInTheViewsSpace) {
    struct Case {
        const char* what;
        float parentScale;
        ScrollDirection direction;
        Vec2 expectPerMove;  // view-space travel of the content for a finger move of (15, 40)
    };
    const Case cases[] = {
        {"vertical", 1.f, ScrollDirection::Vertical, {0, 40}},
        {"vertical in a parent scaled 0.5", 0.5f, ScrollDirection::Vertical, {0, 80}},
        {"horizontal", 1.f, ScrollDirection::Horizontal, {15, 0}},
        {"both", 1.f, ScrollDirection::Both, {15, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* parent = Node::create();
        parent->setPosition(100, 50);
        parent->setScale(c.parentScale);
        scene()->addChild(parent);
        ScrollView* v = view(1000, 1000, parent);
        v->setDirection(c.direction);
        v->setContentOffset({-350, -400});  // well inside the range
        recorder.offsets.clear();
        const Vec2 centre = v->convertToWorldSpace({150, 100});

        // A press outside the view is not claimed; neither is one on a view scaled to 0.
        td().touchBegan(0, v->convertToWorldSpace({-5, 100}));
        EXPECT_EQ(td().activeTouches(), 0u);
        td().touchEnded(0, {0, 0});
        parent->setScale(0.f);
        td().touchBegan(0, parent->convertToWorldSpace({0, 0}));
        EXPECT_EQ(td().activeTouches(), 0u);
        td().touchEnded(0, {0, 0});
        parent->setScale(c.parentScale);

        td().touchBegan(1, centre);
        ASSERT_EQ(td().activeTouches(), 1u);
        EXPECT_TRUE(v->isDragging());
        Vec2 finger = centre, expected = Vec2(-350, -400);
        for (int i = 0; i < 3; ++i) {
            finger += Vec2(15, 40);
            expected += c.expectPerMove;
            td().touchMoved(1, finger);
            EXPECT_NEAR(v->getContentOffset().x, expected.x, 1e-3);
            EXPECT_NEAR(v->getContentOffset().y, expected.y, 1e-3);
            step();
        }
        ASSERT_EQ(recorder.offsets.size(), 3u);
        EXPECT_EQ(recorder.offsets.back(), v->getContentOffset());
        step(3);  // the finger rests: no fling on release
        td().touchEnded(1, finger);
        step(30);
        EXPECT_NEAR(v->getContentOffset().y, expected.y, 1e-3);
        EXPECT_FALSE(v->isDragging());
        EXPECT_FALSE(v->isScrolling());
        EXPECT_EQ(recorder.offsets.size(), 3u);
        parent->removeFromParent();
    }
}

TEST_F(ScrollViewTest, DraggedPastAnEdgeTheContentBouncesBackOrClamps) {
    struct Case {
        const char* what;
        bool bounceable;
        float fingerDy;   // finger travel from the edge, outwards
        bool topEdge;     // start at the top of the range (min y) or at the end (max y)
        float overshoot;  // how far past the edge the drag takes the content
    };
    const Case cases[] = {
        {"top pulled down, bounceable", true, -100, true, -50},
        {"end pushed up, bounceable", true, 100, false, 50},
        {"top pulled down, clamped", false, -100, true, 0},
        {"end pushed up, clamped", false, 100, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollView* v = view(300, 1000);
        v->setBounceable(c.bounceable);
        const float edge = c.topEdge ? v->minContainerOffset().y : v->maxContainerOffset().y;
        v->setContentOffset({0, edge});
        recorder.offsets.clear();
        td().touchBegan(0, {190, 160});
        td().touchMoved(0, {190, 160 + c.fingerDy});
        EXPECT_FLOAT_EQ(v->getContentOffset().y, edge + c.overshoot);  // half the travel past the edge
        step(3);
        td().touchEnded(0, {190, 160 + c.fingerDy});
        const std::size_t beforeBounce = recorder.offsets.size();
        step(30);  // 0.5 s
        EXPECT_FLOAT_EQ(v->getContentOffset().y, edge);
        EXPECT_FALSE(v->isScrolling());
        if (c.bounceable) {
            ASSERT_GT(recorder.offsets.size(), beforeBounce + 2);
            for (std::size_t i = beforeBounce; i + 1 < recorder.offsets.size(); ++i) {
                const float y = recorder.offsets[i].y;
                EXPECT_TRUE(c.overshoot < 0 ? (y > edge + c.overshoot && y < edge) : (y < edge + c.overshoot && y > edge));
            }
        } else {
            EXPECT_TRUE(recorder.offsets.empty());  // it never moved
        }
        v->removeFromParent();
    }
}

TEST_F(ScrollViewTest, AFlingDeceleratesFrameByFrameAndStops) {
    ScrollView* v = view(300, 10000);
    v->setContentOffset({0, -5000});
    td().touchBegan(0, {190, 100});
    for (int i = 1; i <= 5; ++i) {
        td().touchMoved(0, {190, 100.f + 10.f * static_cast<float>(i)});  // 600 points a second
        step();
    }
    td().touchEnded(0, {190, 150});
    const float released = v->getContentOffset().y;
    EXPECT_TRUE(v->isScrolling());
    std::vector<float> y{released};
    for (int i = 0; i < 240; ++i) {
        step();
        y.push_back(v->getContentOffset().y);
    }
    EXPECT_NEAR(y[1] - y[0], 10.f, 1e-2);  // the release speed, one frame's worth
    for (std::size_t i = 1; i < 6; ++i) EXPECT_NEAR((y[i + 1] - y[i]) / (y[i] - y[i - 1]), 0.95f, 1e-3);
    EXPECT_FALSE(v->isScrolling());
    EXPECT_EQ(y[y.size() - 1], y[y.size() - 20]);  // stopped
    const float travel = y.back() - released;      // 10 / (1 - 0.95) = 200 at most
    EXPECT_GT(travel, 180.f);
    EXPECT_LT(travel, 200.f);
}

TEST_F(ScrollViewTest, AFlingIntoAnEdgeEndsOnIt) {
    for (const bool bounceable : {true, false}) {
        SCOPED_TRACE(bounceable ? "bounceable" : "not bounceable");
        ScrollView* v = view(300, 1000);
        v->setBounceable(bounceable);
        v->setContentOffset({0, -60});
        td().touchBegan(0, {190, 100});
        for (int i = 1; i <= 5; ++i) {
            td().touchMoved(0, {190, 100.f + 10.f * static_cast<float>(i)});
            step();
        }
        recorder.offsets.clear();
        td().touchEnded(0, {190, 150});
        settle(v);
        EXPECT_EQ(v->getContentOffset().y, 0.f);
        const float highest = std::max_element(recorder.offsets.begin(), recorder.offsets.end(),
                                               [](Vec2 a, Vec2 b) { return a.y < b.y; })->y;
        if (bounceable) {
            EXPECT_GT(highest, 0.f);  // it went past and came back
        } else {
            EXPECT_EQ(highest, 0.f);
        }
        v->removeFromParent();
    }
}

TEST_F(ScrollViewTest, AnAnimatedScrollEasesToItsTargetReportingEveryFrame) {
    struct Case {
        const char* what;
        float seconds;  // < 0: setContentOffset(target, true)
        Vec2 target;
        int frames;
    };
    const Case cases[] = {
        {"default duration", -1.f, {0, -300}, 9},
        {"0.5 s", 0.5f, {0, -700}, 30},
        {"out of range, as the game computes it", -1.f, {5, 100}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollView* v = view(300, 1000);
        v->setContentOffset({0, -800});
        recorder.offsets.clear();
        if (c.seconds < 0) {
            v->setContentOffset(c.target, true);
        } else {
            v->setContentOffsetInDuration(c.target, c.seconds);
        }
        EXPECT_TRUE(recorder.offsets.empty());  // it first moves in the next frame
        step(c.frames - 1);
        EXPECT_NE(v->getContentOffset(), c.target);
        step();
        EXPECT_EQ(v->getContentOffset(), c.target);
        EXPECT_FALSE(v->isScrolling());
        ASSERT_EQ(recorder.offsets.size(), static_cast<std::size_t>(c.frames));
        for (std::size_t i = 0; i + 1 < recorder.offsets.size(); ++i) {
            EXPECT_GT(recorder.offsets[i].y, i == 0 ? -800.f : recorder.offsets[i - 1].y);
            EXPECT_LT(recorder.offsets[i].y, c.target.y);
        }
        const std::size_t n = recorder.offsets.size();
        EXPECT_GT(recorder.offsets[1].y - recorder.offsets[0].y, recorder.offsets[n - 1].y - recorder.offsets[n - 2].y);
        step(10);
        EXPECT_EQ(v->getContentOffset(), c.target);  // kept, even out of range
        EXPECT_EQ(recorder.offsets.size(), n);
        v->removeFromParent();
    }
}

TEST_F(ScrollViewTest, ImmediateSetsAlwaysTellTheDelegateAndAPressCatchesAnAnimation) {
    ScrollView* v = view(300, 1000);
    recorder.offsets.clear();
    v->setContentOffset({0, -400});
    v->setContentOffset({0, -400});
    EXPECT_EQ(recorder.offsets.size(), 2u);

    v->setContentOffset({0, 0}, true);
    step(3);
    const Vec2 caught = v->getContentOffset();
    EXPECT_GT(caught.y, -400.f);
    td().touchBegan(0, {190, 160});
    step(20);
    EXPECT_EQ(v->getContentOffset(), caught);
    td().touchEnded(0, {190, 160});
    step(20);
    EXPECT_EQ(v->getContentOffset(), caught);
}

// A child that claims without swallowing (the map's level cells) keeps its touch while the view
// scrolls under the same finger; one that swallows keeps the view still.
TEST_F(ScrollViewTest, AChildButtonInsideTheViewStillGetsItsTouch) {
    for (const bool swallow : {false, true}) {
        SCOPED_TRACE(swallow ? "swallowing child" : "non-swallowing child");
        ScrollView* v = view(300, 1000);
        v->setContentOffset({0, -400});
        Node* button = sizedNode(100, 100, {0.5f, 0.5f});
        button->setPosition(150, 500);
        v->getContainer()->addChild(button);
        std::vector<std::string> heard;
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [&, button](Touch* t) {
            const Vec2 p = button->convertToNodeSpace(t->getLocation());
            const bool in = Rect(0, 0, 100, 100).containsPoint(p);
            if (in) heard.push_back("began");
            return in;
        };
        l->onTouchMoved = [&](Touch*) { heard.push_back("moved"); };
        l->onTouchEnded = [&](Touch*) { heard.push_back("ended"); };
        td().addListenerWithSceneGraphPriority(l, button);
        recorder.offsets.clear();

        const Vec2 at = button->convertToWorldSpaceAR({0, 0});
        td().touchBegan(0, at);
        td().touchMoved(0, at + Vec2(0, 60));
        step(4);  // the finger rests: no fling on release
        td().touchEnded(0, at + Vec2(0, 60));
        EXPECT_EQ(heard, (std::vector<std::string>{"began", "moved", "ended"}));
        EXPECT_FLOAT_EQ(v->getContentOffset().y, swallow ? -400.f : -340.f);
        EXPECT_EQ(recorder.offsets.size(), swallow ? 0u : 1u);
        td().removeListener(l);
        v->removeFromParent();
    }
}

TEST_F(ScrollViewTest, LeavingTheStageDropsTheDragAndNothingArrivesWhileAway) {
    ScrollView* v = view(300, 1000);
    v->retain();
    v->setContentOffset({0, -400});
    recorder.offsets.clear();
    td().touchBegan(0, {190, 160});
    td().touchMoved(0, {190, 200});
    EXPECT_EQ(recorder.offsets.size(), 1u);
    v->removeFromParentAndCleanup(false);
    EXPECT_FALSE(v->isDragging());
    td().touchMoved(0, {190, 260});
    td().touchEnded(0, {190, 260});
    step(30);
    EXPECT_EQ(recorder.offsets.size(), 1u);
    EXPECT_FLOAT_EQ(v->getContentOffset().y, -360.f);
    scene()->addChild(v);
    v->release();
    td().touchBegan(1, {190, 160});
    td().touchMoved(1, {190, 170});
    EXPECT_FLOAT_EQ(v->getContentOffset().y, -350.f);  // works again once back on stage
    td().touchEnded(1, {190, 170});
}

// ---- clipping on real pixels ----------------------------------------------------------------------

class ScrollViewDrawTest : public EngineTest {
protected:
    ScrollViewDrawTest() {
        viewWidth_ = 960;  // one pixel a point
        viewHeight_ = 640;
    }
};

TEST_F(ScrollViewDrawTest, ContentShowsOnlyInsideTheViewAlsoUnderAScaledMovedParent) {
    struct Case {
        const char* what;
        float scale;
        Vec2 parentAt;
    };
    const Case cases[] = {
        {"plain", 1.f, {0, 0}},
        {"parent scaled 0.5 and moved", 0.5f, {200, 100}},
        {"parent scaled 0", 0.f, {300, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* parent = Node::create();
        parent->setPosition(c.parentAt);
        parent->setScale(c.scale);
        scene()->addChild(parent);
        ScrollView* v = ScrollView::create({300, 200}, ColorLayer::create({255, 0, 0, 255}, 2000, 2000));
        v->setPosition(100, 80);
        v->setDirection(ScrollDirection::Both);
        v->setContentOffset({-500, -500});
        parent->addChild(v);
        // Drawn after the view: must not be clipped by it.
        ColorLayer* after = ColorLayer::create({0, 255, 0, 255}, 20, 20);
        after->setPosition(900, 600);
        scene()->addChild(after);

        Director::getInstance()->drawFrame();
        SDL_Surface* f = view_->readPixels();
        ASSERT_NE(f, nullptr);
        const float x0 = c.parentAt.x + 100 * c.scale, y0 = c.parentAt.y + 80 * c.scale;
        const float x1 = x0 + 300 * c.scale, y1 = y0 + 200 * c.scale;
        int red = 0, wrong = 0;
        for (int y = 0; y < 640; ++y) {
            for (int x = 0; x < 960; ++x) {
                const uint8_t* p = static_cast<const uint8_t*>(f->pixels) + (639 - y) * f->pitch + x * 4;
                const bool isRed = p[0] == 255 && p[1] == 0 && p[2] == 0;
                const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
                const bool in = cx > x0 && cx < x1 && cy > y0 && cy < y1;
                red += isRed;
                if (isRed != in) ++wrong;
            }
        }
        const uint8_t* g = static_cast<const uint8_t*>(f->pixels) + (639 - 610) * f->pitch + 910 * 4;
        EXPECT_EQ(g[1], 255);
        EXPECT_EQ(g[0], 0);
        SDL_FreeSurface(f);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(red, static_cast<int>(std::lround((x1 - x0) * (y1 - y0))));
        parent->removeFromParent();
        after->removeFromParent();
    }
}

}  // namespace
