// BotellasScene: see the header.
#include "source/puzzles/bottles/botellas_scene.h"

#include <algorithm>
#include <string>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "source/app/language_manager.h"
#include "source/framework/layer_block.h"
#include "source/framework/layer_hint_steps.h"
#include "source/framework/layer_info.h"
#include "source/puzzles/bottles/bottles_layout.h"

namespace bl = bottles_layout;

const LogicPuzzleScene::PuzzleInfo& BotellasScene::puzzleInfo() const {
    static const PuzzleInfo info{MUSIC, IMAGE_BACKGROUND, "HELP_BOTELLAS", "", false};
    return info;
}

void BotellasScene::buildScenery() {
    // Gives back null when the picture cannot be made; the box members then stay null, and the
    // code that measures them tests for it.
    auto place = [this](const char* image, layout::DesignPoint at, int z) {
        engine::Sprite* s = engine::Sprite::create(image);
        if (s) {
            s->setPosition(layout::at(at));
            addChild(s, z);
        }
        return s;
    };
    // A bottle is drawn between a box's back and its front, so it looks as if it stands inside.
    // The back pictures also serve as the areas checkIfIstouching tests to decide which box a
    // bottle is in.
    backBlue = place("bottles/back_box_blue.png", bl::kBackBlue, bl::Z_BOX_BACK);
    backPink = place("bottles/back_box_pink.png", bl::kBackPink, bl::Z_BOX_BACK);
    frontBlue = place("bottles/front_box_blue.png", bl::kFrontBlue, bl::Z_BOX_FRONT);
    frontPink = place("bottles/front_box_pink.png", bl::kFrontPink, bl::Z_BOX_FRONT);
    checkButton = Boton::createBoton(this, &BotellasScene::cargarAnimacionPesaje, "bottles/check.png");
    if (checkButton) {
        checkButton->setPosition(layout::at(bl::kCheck));
        // On a wide window the button grows with the width: keep its top edge on the screen.
        const float over = checkButton->getBoundingBox().maxY() - (engine::Director::getInstance()->getVisibleOrigin().y + visibleSize.height);
        // With the button's top edge at 660 and the visible top at 640, over is 20 and the button
        // moves down by 20.
        if (over > 0.f) checkButton->setPositionY(checkButton->getPositionY() - over);
        addChild(checkButton, bl::Z_CHECK);
    }
}

void BotellasScene::buildPuzzle() {
    for (Bottle*& b : bottlesShown) {
        if (b) b->removeFromParent();
        b = nullptr;
    }
    // Reset before the loop, because each bottle is created with the litres the model holds for
    // it.
    model = bottles::BottlesModel();
    for (int i = 0; i < bottles::NUM_BOTTLES; ++i) {
        // The bottle a drop pours into is found at every move; a drag the system breaks off ends
        // like a release that pours nothing.
        DraggablePiece::Handlers handlers;
        // The bottle in hand comes in front of the others (still behind the box fronts), and
        // stays there when let go: a bottle put down over another never hides behind it, and
        // the next press takes the bottle the player sees on top.
        handlers.mayLift = [this](DraggablePiece* p) {
            reorderChild(p, bl::Z_BOTTLE);
            return true;
        };
        // The target found here is kept on the bottle until the release, where dropped() reads it.
        handlers.moved = [this](DraggablePiece* p) {
            auto* b = static_cast<Bottle*>(p);
            b->setPourTarget(checkIfIstouching(b));
        };
        handlers.dropped = [this](DraggablePiece* p, const engine::Vec2&) { dropped(static_cast<Bottle*>(p)); };
        handlers.cancelled = [this](DraggablePiece* p) {
            auto* b = static_cast<Bottle*>(p);
            // Cleared first, so that dropped() finds no target, pours nothing and only straightens
            // the bottle.
            b->setPourTarget(-1);
            dropped(b);
        };
        Bottle* b = Bottle::create(i, model.contents(i), bl::kFloorLine, std::move(handlers));
        // The slot stays null for a bottle that could not be made; getBottle passes that null on
        // and its callers skip it.
        if (!b) continue;
        b->setPosition(layout::at(bl::kBottleStart[static_cast<std::size_t>(i)]));
        // Set once the bottle exists at its final scale, since floorLineFor measures its height on
        // screen.
        b->setLimitY(floorLineFor(b));
        addChild(b, bl::Z_BOTTLE);
        bottlesShown[static_cast<std::size_t>(i)] = b;
    }
}

// Example with a shown share of 0.4: if the front's top edge is at 300 and the bottle is 200 tall,
// its lower edge may go down to 300 - 0.6 * 200 = 180. Its top is then at 380, leaving 80 points,
// 0.4 of its height, in sight.
float BotellasScene::floorLineFor(const Bottle* b) const {
    // A boxed bottle stands behind the box's front: its upper part must stay in sight above the
    // front's top edge, or the small 3-litre vanishes into the box.
    float floor = bl::kFloorLine;
    // One front is measured for both boxes: the blue one, or the pink one if the blue picture is
    // absent.
    const engine::Sprite* front = frontBlue ? frontBlue : frontPink;
    if (b && front) {
        const float height = b->getBoundingBox().size.height;
        // The max keeps a tall bottle from being allowed below the deck.
        floor = std::max(floor, front->getBoundingBox().maxY() - (1.f - bl::kShownAboveBox) * height);
    }
    return floor;
}

Bottle* BotellasScene::getBottle(int bottle) const {
    return bottle >= 0 && bottle < bottles::NUM_BOTTLES ? bottlesShown[static_cast<std::size_t>(bottle)] : nullptr;
}

engine::Sprite* BotellasScene::getBox(bool pink, bool front) const {
    return pink ? (front ? frontPink : backPink) : (front ? frontBlue : backBlue);
}

// Runs at every move of a drag and does three things in turn: it writes the box into the model,
// tilts or straightens the bottle, and returns the pour target. The box and the target are
// independent, so a bottle can be in a box and over another bottle at once.
int BotellasScene::checkIfIstouching(Bottle* dragged) {
    if (!dragged) return -1;
    const engine::Vec2 p = dragged->getPosition();
    // For a bottle at (300, 400) with a bounding box of 100 by 200, the probe spans 275 to 325
    // across and 280 to 520 upwards.
    const engine::Size s = dragged->getBoundingBox().size;
    // A slim, tall probe around the bottle's axis.
    const engine::Rect probe(p.x - s.width * 0.25f, p.y - s.height * 0.6f, s.width * 0.5f, s.height * 1.2f);
    bottles::Box box = bottles::Box::None;
    // Blue is tested first, so a probe touching both boxes counts as blue.
    if (backBlue && probe.intersectsRect(backBlue->getBoundingBox()))
        box = bottles::Box::Blue;
    else if (backPink && probe.intersectsRect(backPink->getBoundingBox()))
        box = bottles::Box::Pink;
    // Written even when the box is None: dragging a bottle out of a box must take it out in the
    // model too, or the weighing would still count it.
    model.setBox(dragged->getPieceId(), box);

    // With several bottles under the probe, the one with the lowest index is the target.
    for (int i = 0; i < bottles::NUM_BOTTLES; ++i) {
        Bottle* other = getBottle(i);
        if (!other || other == dragged) continue;
        if (probe.intersectsRect(other->getBoundingBox())) {
            // A bottle to the right of the other tilts left, towards it. Bottle keeps its first
            // side until it touches none, so the tilt does not flip as the drag crosses the
            // other's axis.
            dragged->setInCollision(true, p.x > other->getPositionX());
            return i;
        }
    }
    dragged->setInCollision(false, false);
    return -1;
}

// The target is cleared before the pour, so it cannot carry over into the next drag. The bottle is
// straightened whether or not anything was poured.
void BotellasScene::dropped(Bottle* bottle) {
    const int target = bottle->getPourTarget();
    bottle->setPourTarget(-1);
    if (target >= 0) play(puzzle::HintStep::tap(bottle->getPieceId(), target));
    bottle->setInCollision(false, false);
}

// The step's piece is the bottle that pours and its target the one that receives. A step without a
// target, or a pour the model does not allow, changes no picture.
void BotellasScene::perform(const puzzle::HintStep& step) {
    if (step.target < 0) return;
    const bottles::Pour p = model.pour(step.piece, step.target);
    if (!p.allowed()) return;
    if (p.sound) engine::Audio::instance().playEffect(SOUND_POUR);
    // Both levels are read back from the model after the pour, so the pictures show its litres and
    // not a sum made here.
    if (Bottle* from = getBottle(p.from)) from->showLevel(model.contents(p.from));
    if (Bottle* to = getBottle(p.to)) to->showLevel(model.contents(p.to));
    checkFinish();  // no verdict before the weighing, but a pour may leave no way on
}

// A bottle that does not exist leaves its place at the default value; restore() skips the same
// bottle, so that value is not used.
std::unique_ptr<LogicPuzzleScene::Snapshot> BotellasScene::snapshot() const {
    Placed p{model.position(), {}};
    for (int i = 0; i < bottles::NUM_BOTTLES; ++i)
        if (Bottle* b = getBottle(i)) p.places[static_cast<std::size_t>(i)] = b->getPosition();
    return snapshotOf(p);
}

void BotellasScene::restore(const Snapshot& s) {
    const Placed& p = valueOf<Placed>(s);
    // The model goes first, because showLevel below takes its litres from it.
    model.restore(p.position);
    for (int i = 0; i < bottles::NUM_BOTTLES; ++i)
        if (Bottle* b = getBottle(i)) {
            b->setPosition(p.places[static_cast<std::size_t>(i)]);
            b->showLevel(model.contents(i));
            b->setPourTarget(-1);
            b->setInCollision(false, false);
        }
    // The weighing's veil and totals stay under the game-over panel; an undo takes them away.
    for (engine::Node* child : std::vector<engine::Node*>(getChildren())) {
        // The loop runs over a copy of the child list, since removeFromParent changes the scene's
        // own list. The veil must match by both depth and type; the totals go by depth alone and
        // the blocker by its tag.
        const bool veil = child->getLocalZOrder() == bl::Z_VEIL && dynamic_cast<engine::ColorLayer*>(child);
        if (veil || child->getLocalZOrder() == bl::Z_WEIGHT || child->getTag() == bl::TAG_BLOCKER)
            child->removeFromParent();
    }
}

bool BotellasScene::deadEnd() {
    // The search starts from a fresh model, not the current position, so one object is kept and
    // asked about later positions, also after buildPuzzle has reset the level.
    if (!deadEnds_) deadEnds_ = std::make_unique<puzzle::DeadEnds<bottles::BottlesModel>>(bottles::BottlesModel());
    return deadEnds_->isDeadEnd(model.position());
}

void BotellasScene::cargarAnimacionPesaje(engine::Node* sender) {
    (void)sender;
    // Taken before startCheck changes the model, so that undoing a lost weighing leads back to the
    // position in which the button was pressed. If no weighing starts, it is simply dropped.
    std::unique_ptr<Snapshot> before = snapshot();
    const bottles::Check check = model.startCheck();
    if (check.kind == bottles::Check::Kind::NeedsBoxes) {
        InfomoverBotellaBasket();
        return;
    }
    if (check.kind != bottles::Check::Kind::Weighing) return;
    const engine::Size vs = visibleSize;
    if (engine::ColorLayer* veil = engine::ColorLayer::create(engine::Color4B(0, 0, 0, 200), vs.width, vs.height)) {
        veil->setPosition(layout::at(0.f, 0.f));
        addChild(veil, bl::Z_VEIL);
    }
    // Pairs each icon's place with the litres the model found in that box.
    const std::pair<layout::DesignPoint, int> icons[] = {{bl::kWeightBlue, check.blue}, {bl::kWeightPink, check.pink}};
    for (const auto& [at, litres] : icons) {
        engine::Sprite* icon = engine::Sprite::create("bottles/weight_icon.png");
        if (!icon) continue;
        icon->setPosition(layout::at(at));
        const engine::Size is = icon->getContentSize();
        engine::Label* label = engine::Label::createWithTTF(std::to_string(litres) + " L", GetFont(), 40.f,
                                                            engine::Size(100.f, 100.f));
        if (label) {
            label->setTextColor(engine::Color4B(255, 255, 255, 255));
            label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
            // In the icon's own coordinates, since the label is its child.
            label->setPosition(engine::Vec2(is.width * 0.5f, is.height * 0.4f));
            icon->addChild(label);
        }
        addChild(icon, bl::Z_WEIGHT);
    }
    // The tag is how judgeWeighing and restore find the blocker again.
    if (LayerBlock* blocker = LayerBlock::create()) {
        blocker->setPosition(engine::Vec2(0.f, 0.f));
        addChild(blocker, bl::Z_BLOCKER, bl::TAG_BLOCKER);
    }
    engine::Audio::instance().playEffect(SOUND_WEIGH);
    // Held across the delay, until judgeWeighing logs it.
    beforeCheck_ = std::move(before);
    scheduleOnce(ENGINE_SELECTOR(BotellasScene::judgeWeighing), bl::kWeighingSeconds);
}

// The order matters: finishCheck settles the verdict, the move is logged so that a loss can be
// undone, and only then does checkFinish look at the outcome.
void BotellasScene::judgeWeighing(float dt) {
    (void)dt;
    // The veil and the icons stay under the panel; the blocker goes.
    if (engine::Node* blocker = getChildByTag(bl::TAG_BLOCKER)) blocker->removeFromParent();
    model.finishCheck();
    // The check is the move a loss is undone from.
    if (!estaEnHint()) recordMove(std::move(beforeCheck_));
    // During a hint the snapshot was not handed on, so it is let go here; otherwise it is already
    // empty.
    beforeCheck_.reset();
    checkFinish();
}

void BotellasScene::InfomoverBotellaBasket() {
    LayerInfo* info = LayerInfo::mostrar(LanguageManager::getInstance()->getStringForKey("DISTRIBUTE_BOTELLAS"));
    if (!info || !info->getCanvas()) return;
    engine::Sprite* canvas = info->getCanvas();
    const engine::Size cs = canvas->getContentSize();
    engine::Sprite* b = engine::Sprite::create(Bottle::IMAGE);
    engine::Sprite* box = engine::Sprite::create("bottles/front_box_blue.png");
    if (b) {
        b->setScale(0.15f);
        const engine::Vec2 start(cs.width * 0.5f, cs.height * 0.2f);
        // On a canvas 500 high the bottle rises from 100 to 200 and returns, one second each way.
        // Ending with MoveTo on the start point keeps the repeats from drifting.
        b->setPosition(start);
        b->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(1.f, engine::Vec2(0.f, cs.height * 0.2f)), engine::MoveTo::create(1.f, start)})));
        canvas->addChild(b, 1);
    }
    if (box) {
        box->setScale(0.2f);
        box->setPosition(engine::Vec2(cs.width * 0.5f, cs.height * 0.15f));
        // Drawn over the bottle, which therefore seems to move in and out behind the box's front.
        canvas->addChild(box, 2);
    }
}

engine::Sprite* BotellasScene::hintPanel(const bottles::HintPanel& panel) {
    engine::Sprite* row = engine::Sprite::create(LayerHintSteps::ROW_IMAGE);
    if (!row) return nullptr;
    const engine::Size rs = row->getContentSize();
    // The two bottles as they look in the level, sized to the row (their sizes keep the level's
    // proportions) and carrying their capacity as a number readable at any of those sizes.
    auto bottleAt = [&](int bottle, float fx) {
        // A real Bottle, empty, without handlers and disabled, so it looks like the level's but
        // cannot be dragged.
        Bottle* b = Bottle::create(bottle, 0, 0.f, DraggablePiece::Handlers{});
        if (!b) return;
        b->setEnabled(false);
        // The share is relative to the 8-litre bottle. With level scales of 0.3 and 0.6 it is 0.5,
        // so the smaller bottle is drawn half as high as the 8-litre one, whatever the row's size.
        const float share = bl::kBottleScale[static_cast<std::size_t>(bottle)] / bl::kBottleScale[bottles::B8];
        const float height = b->getContentSize().height;
        if (height > 0.f) b->setScale(bl::kPanelBottleHeight * rs.height * share / height);
        // Must follow setScale: the number's text size is divided by the bottle's scale at this
        // moment.
        b->setNumberBig();
        // Half the scaled height is added so that the lower edges of both bottles stand on the
        // same line.
        b->setPosition(engine::Vec2(rs.width * fx, rs.height * bl::kPanelFloor + 0.5f * b->getBoundingBox().size.height));
        row->addChild(b);
    };
    bottleAt(panel.from, bl::kPanelFromX);
    bottleAt(panel.to, bl::kPanelToX);
    // One wording for every row, in the player's language, in the room between the bottles.
    const std::string text = LanguageManager::getInstance()->getStringForKey("POURS_TO");
    // With the bottles at 0.2 and 0.8 of the row's width, the text gets 0.8 - 0.2 - 0.12 = 0.48 of
    // it. Longer translations shrink to fit.
    if (engine::Label* label = engine::Label::createWithTTF(
            text, GetFont(), 30.f, engine::Size((bl::kPanelToX - bl::kPanelFromX - 0.12f) * rs.width, 0.8f * rs.height),
            engine::TextHAlign::Center, engine::TextVAlign::Center)) {
        label->setOverflow(engine::LabelOverflow::Shrink);
        label->setTextColor(engine::Color4B(167, 126, 88, 255));
        label->setPosition(engine::Vec2(rs.width * 0.5f, rs.height * 0.5f));
        row->addChild(label);
    }
    return row;
}

// Only the number of panels is given here; drawHintPanel makes each one by its index.
puzzle::Hint BotellasScene::hint() const {
    return puzzle::Hint::drawn(static_cast<int>(bottles::BottlesModel::hintPanels().size()));
}

engine::Node* BotellasScene::drawHintPanel(int index) {
    const auto& panels = bottles::BottlesModel::hintPanels();
    if (index < 0 || index >= static_cast<int>(panels.size())) return nullptr;
    // Index 0 marks a new hint, so the last hint's panels are let go. The list matches the panel
    // order only if the indices are asked for in turn from 0.
    if (index == 0) hintPanels.clear();
    engine::Sprite* row = hintPanel(panels[static_cast<std::size_t>(index)]);
    // The list holds its own reference to the row. A row that could not be made is stored as null,
    // which keeps the later ones at their index.
    hintPanels.emplace_back(row);
    return row;
}
