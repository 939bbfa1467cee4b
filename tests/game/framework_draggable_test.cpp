// The framework's draggable piece through real touches: two pieces stacked on a plain scene, the
// front one with a floor it never goes below. What the four drag levels share is tested here
// once: the press that lifts or is refused (and keeps its touch either way), following the finger,
// the drop with the finger's point, the lift sound, and a drag the system breaks off.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/director.h"
#include "engine/scene.h"
#include "source/framework/draggable_piece.h"
#include "tests/game/running_game.h"

namespace {

using engine::Vec2;

constexpr const char* kLift = "sounds/pop.mp3";

/// A piece with a floor line (in its parent's space) its centre never goes below.
class FloorPiece : public DraggablePiece {
public:
    static FloorPiece* create(int id, float floorY, Handlers h) {
        auto* p = new FloorPiece();
        if (!p->initDraggable(id, "ui/levels/star_on.png", std::move(h))) {
            p->release();
            return nullptr;
        }
        p->autorelease();
        p->floor_ = floorY;
        return p;
    }

protected:
    Vec2 dragTo(const Vec2& finger) const override { return Vec2(finger.x, std::max(finger.y, floor_)); }

private:
    float floor_ = 0.f;
};

class DraggableTest : public gametest::RunningGameTest {
protected:
    struct Log {
        std::vector<std::string> calls;
        bool allowLift = true;
        bool withCancel = true;
        Vec2 droppedAt;
    };

    void SetUp() override {
        gametest::RunningGameTest::SetUp();
        launchGame();
        build();
    }

    /// A new scene with the two pieces, their handlers made from `log` as it is now.
    void build() {
        engine::Scene* s = engine::Scene::create();
        ASSERT_NE(s, nullptr);
        back_ = FloorPiece::create(1, 0.f, handlers("back"));
        front_ = FloorPiece::create(2, kFloor, handlers("front"));
        ASSERT_NE(back_, nullptr);
        ASSERT_NE(front_, nullptr);
        front_->setLiftSound(kLift);
        back_->setPosition(kStart);
        front_->setPosition(kStart);
        s->addChild(back_, 1);
        s->addChild(front_, 2);
        engine::Director::getInstance()->replaceScene(s);
        rt->frames(2);
    }

    DraggablePiece::Handlers handlers(const std::string& who) {
        DraggablePiece::Handlers h;
        h.mayLift = [this, who](DraggablePiece*) {
            log.calls.push_back(who + " lift?");
            return log.allowLift;
        };
        h.moved = [this, who](DraggablePiece*) {
            if (log.calls.empty() || log.calls.back() != who + " moved") log.calls.push_back(who + " moved");
        };
        h.dropped = [this, who](DraggablePiece*, const Vec2& at) {
            log.calls.push_back(who + " dropped");
            log.droppedAt = at;
        };
        if (log.withCancel) h.cancelled = [this, who](DraggablePiece*) { log.calls.push_back(who + " cancelled"); };
        return h;
    }

    static constexpr float kFloor = 250.f;
    const Vec2 kStart{480.f, 320.f};
    Log log;
    FloorPiece* back_ = nullptr;
    FloorPiece* front_ = nullptr;
};

TEST_F(DraggableTest, ALiftedPieceFollowsTheFingerAboveItsFloorAndDropsWhereItIsLetGo) {
    rt->press(kStart);
    rt->frames(1);
    EXPECT_TRUE(front_->isDragged());
    EXPECT_EQ(gametest::effects(kLift), 1);
    rt->move(Vec2(600.f, 400.f));
    rt->frames(1);
    EXPECT_FLOAT_EQ(front_->getPositionX(), 600.f);
    EXPECT_FLOAT_EQ(front_->getPositionY(), 400.f);
    rt->move(Vec2(650.f, 100.f));
    rt->frames(1);
    EXPECT_FLOAT_EQ(front_->getPositionX(), 650.f);
    EXPECT_FLOAT_EQ(front_->getPositionY(), kFloor) << "the piece's own rule bends the drag";
    rt->release(Vec2(650.f, 100.f));
    rt->frames(1);
    EXPECT_FALSE(front_->isDragged());
    EXPECT_EQ(log.calls, (std::vector<std::string>{"front lift?", "front moved", "front dropped"}));
    EXPECT_FLOAT_EQ(log.droppedAt.x, 650.f);
    EXPECT_FLOAT_EQ(log.droppedAt.y, 100.f) << "the finger's point, for the scene to find the target";
    EXPECT_FLOAT_EQ(back_->getPositionX(), kStart.x) << "the piece behind never heard the touch";
}

TEST_F(DraggableTest, ARefusedLiftKeepsTheTouchAndMovesNothing) {
    log.allowLift = false;
    rt->drag(kStart, Vec2(700.f, 500.f), 0.2);
    rt->frames(1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"front lift?"})) << "only the front piece is asked";
    EXPECT_FLOAT_EQ(front_->getPositionX(), kStart.x);
    EXPECT_FLOAT_EQ(back_->getPositionX(), kStart.x);
    EXPECT_EQ(gametest::effects(kLift), 0);
}

TEST_F(DraggableTest, ADragTheSystemBreaksOffIsCancelledOrDropped) {
    for (bool withCancel : {true, false}) {
        SCOPED_TRACE(withCancel ? "with cancelled" : "without cancelled");
        log = Log();
        log.withCancel = withCancel;
        build();
        rt->press(kStart);
        rt->frames(1);
        rt->move(Vec2(600.f, 400.f));
        rt->frames(1);
        rt->background();
        rt->frames(1);
        rt->foreground();
        rt->frames(1);
        EXPECT_FALSE(front_->isDragged());
        const std::string end = withCancel ? "front cancelled" : "front dropped";
        EXPECT_EQ(log.calls, (std::vector<std::string>{"front lift?", "front moved", end}));
        rt->release(Vec2(600.f, 400.f));
        rt->frames(1);
        EXPECT_EQ(log.calls.size(), 3u) << "the finger let go afterwards: nothing more";
    }
}

}  // namespace
