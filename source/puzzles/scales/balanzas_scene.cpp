// BalanzasScene: see the header.
#include "source/puzzles/scales/balanzas_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/actions.h"
#include "engine/audio.h"
#include "source/app/language_manager.h"
#include "source/framework/layer_block.h"
#include "source/framework/layer_info.h"
#include "source/puzzles/scales/scales_layout.h"

namespace sl = scales_layout;

namespace {
// The lower bound of 0 means the cast to unsigned has no negative number to wrap.
scales::Draw gameDraw() {
    return [] { return static_cast<unsigned int>(BaseScene::randomInt(0, 1 << 30)); };
}
}  // namespace

const LogicPuzzleScene::PuzzleInfo& BalanzasScene::puzzleInfo() const {
    static const PuzzleInfo info{MUSIC, IMAGE_BACKGROUND, "HELP_BALANZAS", "", false};
    return info;
}

// Nests the pictures: the button hangs on the stand, the badge on the button and the count on the
// badge, so they scale and move as one. A picture that can't be loaded ends its branch and leaves
// its pointer null, which is why the other methods test these pointers before use.
void BalanzasScene::buildScenery() {

    stand = engine::Sprite::create("balanzas/balanza_centro.png");
    if (!stand) return;
    const engine::Size ss = stand->getContentSize();
    weighButton = Boton::createBoton(this, &BalanzasScene::pesar, "balanzas/boton_balanza.png");
    // The stand is as tall as the design asks, but short enough that the button on its top,
    // swinging, stays whole on the screen (both scale with the stand).
    float scale = visibleSize.height * sl::kStandHeight / ss.height;
    if (weighButton) {
        const engine::Size bs = weighButton->getContentSize();
        const float swing = sl::kSwingDegrees * 3.14159265f / 180.f;
        // Half the height of the button's box when tilted by the swing angle. A button of 100 by
        // 100 tilted by 30 degrees would reach 0.5 * (50 + 86.6) = 68.3 from its centre, more than
        // the 50 it needs upright.
        const float halfSwung = 0.5f * (bs.width * std::sin(swing) + bs.height * std::cos(swing));
        // Both heights are in the stand's own unscaled units, so dividing the free screen height
        // by their sum gives the largest scale at which both fit.
        scale = std::min(scale, (visibleSize.height - sl::kTopMargin) / (ss.height + halfSwung));
    }
    stand->setScale(scale);
    // Raised by half the scaled height, so that the stand's foot rests on the bottom of the design
    // area.
    stand->setPosition(layout::at(480.f, 0.f) + engine::Vec2(0.f, scale * ss.height * 0.5f));
    addChild(stand, sl::Z_STAND);
    if (!weighButton) return;
    weighButton->setSound(SOUND_WEIGH);
    weighButton->setPosition(engine::Vec2(ss.width * 0.5f, ss.height));
    // pesar() hides the button through its opacity; with the cascade on here and on the badge, the
    // badge and its number fade with it.
    weighButton->setCascadeOpacityEnabled(true);
    stand->addChild(weighButton, sl::Z_BUTTON);
    swing();
    if (engine::Sprite* badge = engine::Sprite::create("balanzas/numero_intentos.png")) {
        const engine::Size bs = weighButton->getContentSize();
        badge->setPosition(engine::Vec2(bs.width * 0.5f, 0.f));
        badge->setCascadeOpacityEnabled(true);
        weighButton->addChild(badge, 1);
        attemptsLabel = engine::Label::createWithTTF(std::to_string(scales::WEIGHINGS), GetFont(), 50.f);
        if (attemptsLabel) {
            attemptsLabel->setTextColor(engine::Color4B(255, 54, 97, 255));
            attemptsLabel->enableOutline(engine::Color4B(0, 0, 0, 255), 3);
            const engine::Size gs = badge->getContentSize();
            attemptsLabel->setPosition(engine::Vec2(gs.width * 0.5f, gs.height * 0.4f));
            badge->addChild(attemptsLabel);
        }
    }
}

// The two rotations cancel out, so each round ends at the angle it began with. The tag lets
// pesar() stop the swing, and finMove() calls this again to resume it.
void BalanzasScene::swing() {
    if (!weighButton) return;
    engine::Action* a = engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateBy::create(0.8f, sl::kSwingDegrees), engine::RotateBy::create(0.8f, -sl::kSwingDegrees)}));
    a->setTag(sl::TAG_SWING);
    weighButton->runAction(a);
}

// Clears any cakes and pans already on the scene before drawing a new model, so it can run again
// without leaving old pieces behind. The stand and its button belong to buildScenery() and stay;
// only the count on the badge is refreshed.
void BalanzasScene::buildPuzzle() {
    for (Cake*& c : cakes) {
        if (c) c->removeFromParent();
        c = nullptr;
    }
    for (Balanza** p : {&panLeft, &panRight}) {
        if (*p) (*p)->removeFromParent();
        *p = nullptr;
    }
    model = scales::ScalesModel::drawn(gameDraw());
    panLeft = Balanza::create(scales::SLOTS_PER_PAN, "izquierda");
    panRight = Balanza::create(scales::SLOTS_PER_PAN, "derecha");
    if (panLeft) {
        panLeft->setPosition(layout::at(sl::kPanLeft));
        addChild(panLeft, sl::Z_PAN);
    }
    if (panRight) {
        panRight->setPosition(layout::at(sl::kPanRight));
        addChild(panRight, sl::Z_PAN);
    }
    for (int n = 0; n < scales::NUM_CAKES; ++n) {
        DraggablePiece::Handlers h;
        // The model is asked at the moment of each lift, so the answer follows the current state
        // of the weighing and not the state at creation.
        h.mayLift = [this](DraggablePiece* c) { return model.mayLift(c->getPieceId()); };
        h.dropped = [this](DraggablePiece* c, const engine::Vec2&) { released(static_cast<Cake*>(c)); };
        Cake* c = Cake::create(n, std::move(h));
        if (!c) continue;
        // The layout point marks the cake's foot; half the height is added because the position is
        // that of its centre.
        c->setPosition(layout::at(sl::kCakeLine[static_cast<std::size_t>(n)]) +
                       engine::Vec2(0.f, c->getContentSize().height * 0.5f));
        addChild(c, sl::Z_CAKE);
        cakes[static_cast<std::size_t>(n)] = c;
    }
    if (attemptsLabel) attemptsLabel->setString(std::to_string(model.weighingsLeft()));
}

// Null for a number out of range and also for a cake that could not be created, so callers must
// test the result.
Cake* BalanzasScene::getCake(int n) const {
    return n >= 0 && n < scales::NUM_CAKES ? cakes[static_cast<std::size_t>(n)] : nullptr;
}

Balanza* BalanzasScene::checkIfIstouching(Cake* cake) const {
    if (!cake) return nullptr;
    const engine::Vec2 p = cake->getPosition();
    const engine::Size s = cake->getBoundingBox().size;
    // The probe is narrower than the cake and a little taller: half its width and 1.2 times its
    // height, centred on it. A cake of 100 by 100 at (200, 300) probes x from 175 to 225 and y
    // from 240 to 360, so a mere brush with its side does not count.
    const engine::Rect probe(p.x - s.width * 0.25f, p.y - s.height * 0.6f, s.width * 0.5f, s.height * 1.2f);
    if (panLeft && probe.intersectsRect(panLeft->getBoundingBox())) return panLeft;
    if (panRight && probe.intersectsRect(panRight->getBoundingBox())) return panRight;
    return nullptr;
}

void BalanzasScene::released(Cake* cake) {
    Balanza* under = checkIfIstouching(cake);
    // The step carries the pan as a number, 0 for left, 1 for right and -1 for none; perform()
    // turns it back into a scales::Pan.
    const int target = under == panLeft ? 0 : under == panRight ? 1 : -1;
    play(puzzle::HintStep::tap(cake->getNumber(), target));
}

void BalanzasScene::perform(const puzzle::HintStep& step) {
    Cake* cake = getCake(step.piece);
    if (!cake) return;
    const scales::Pan under = step.target == 0 ? scales::Pan::Left : step.target == 1 ? scales::Pan::Right : scales::Pan::None;
    // The model decides first and the picture then follows its answer, so no rule about full pans
    // or the pick is repeated here.
    const scales::Release r = model.release(step.piece, under);
    switch (r.kind) {
        case scales::Release::Kind::Picked: selectDifferentCake(cake); return;
        case scales::Release::Kind::Fell:
            cake->runAction(engine::MoveBy::create(0.2f, engine::Vec2(0.f, -sl::kFallDistance)));
            return;
        case scales::Release::Kind::Placed:
            // The slot comes from the model, and the pan works out the spot from its own current
            // position.
            if (Balanza* pan = getPan(r.pan)) cake->setPosition(pan->getSitio(r.slot));
            engine::Audio::instance().playEffect(SOUND_DROP);
            return;
        case scales::Release::Kind::Stays:
        case scales::Release::Kind::Ignored: return;
    }
}

// The cakes are children of the scene, not of the pans, so a pan's move does not carry them. They
// get a move of their own that must match the pan's in distance and in time, or they would drift
// off it.
void BalanzasScene::cakesOnPansBy(scales::Pan pan, float dy) {
    for (int c : model.cakesOn(pan))
        if (Cake* cake = getCake(c)) cake->runAction(engine::MoveBy::create(sl::kPanSeconds, engine::Vec2(0.f, dy)));
}

// Asks the model for the result, then plays it as a chain of timed moves. A balanced result goes
// on through finMoveB(), a tilted one through the callback below, and both end in finMove(), which
// undoes what is set up here: the blocker, the hidden button, the dial and the needle.
void BalanzasScene::pesar(engine::Node* sender) {
    (void)sender;
    const scales::Weighing w = model.weigh(gameDraw());
    if (!w.done) return;
    if (attemptsLabel) attemptsLabel->setString(std::to_string(w.weighingsLeft));
    if (LayerBlock* blocker = LayerBlock::create()) addChild(blocker, sl::Z_BLOCKER, sl::TAG_BLOCKER);
    engine::Sprite* needle = nullptr;
    if (weighButton && stand) {
        weighButton->setOpacity(0);
        weighButton->stopActionByTag(sl::TAG_SWING);
        // The swing can be stopped at any angle and its rotations are relative, so without this
        // reset the next swing would start crooked and stay so.
        weighButton->setRotation(0.f);
        if (engine::Sprite* dial = engine::Sprite::create("balanzas/boton_balanza_pesaje.png")) {
            dial->setPosition(weighButton->getPosition());
            // Dial and needle hang on the stand and not on the button, whose zero opacity cascades
            // to its children. Their tags are how finMove() finds them again.
            stand->addChild(dial, sl::Z_BUTTON + 1, sl::TAG_DIAL);
        }
        needle = engine::Sprite::create("balanzas/boton_balanza_aguja.png");
        if (needle) {
            needle->setPosition(weighButton->getPosition());
            stand->addChild(needle, sl::Z_BUTTON + 2, sl::TAG_NEEDLE);
        }
    }
    using engine::MoveBy;
    using engine::Vec2;
    const float t = sl::kPanSeconds;
    if (w.tilt == scales::Tilt::Balanced) {
        if (panRight) panRight->runAction(MoveBy::create(t, Vec2(0.f, -sl::kPanDown)));
        cakesOnPansBy(scales::Pan::Left, -sl::kPanDown);
        cakesOnPansBy(scales::Pan::Right, -sl::kPanDown);
        if (needle) needle->runAction(engine::RotateBy::create(t, 0.f));
        // Just the left pan carries the callback: both pans take the same time, and one callback
        // keeps finMoveB() from running twice.
        if (panLeft)
            panLeft->runAction(engine::Sequence::create({MoveBy::create(t, Vec2(0.f, -sl::kPanDown)),
                                                         engine::DelayTime::create(sl::kPanHold),
                                                         engine::CallFunc::create([this] { finMoveB(); })}));
        return;
    }
    // The heavier side goes down and comes back up where it was.
    const scales::Pan heavy = w.tilt == scales::Tilt::LeftDown ? scales::Pan::Left : scales::Pan::Right;
    Balanza* pan = getPan(heavy);
    if (needle) needle->runAction(engine::RotateBy::create(t, heavy == scales::Pan::Left ? -sl::kNeedleDegrees : sl::kNeedleDegrees));
    cakesOnPansBy(heavy, -sl::kPanTip);
    if (!pan) return;
    pan->runAction(engine::Sequence::create(
        {MoveBy::create(t, Vec2(0.f, -sl::kPanTip)), engine::DelayTime::create(sl::kPanHold),
         engine::CallFunc::create([this, heavy] {
             // The way up repeats the way down with the opposite sign, so pan and cakes end
             // exactly where they started and the slot positions still hold for the next weighing.
             cakesOnPansBy(heavy, sl::kPanTip);
             if (Balanza* p = getPan(heavy))
                 p->runAction(engine::Sequence::create({engine::MoveBy::create(sl::kPanSeconds, engine::Vec2(0.f, sl::kPanTip)),
                                                        engine::CallFunc::create([this] { finMove(); })}));
         })}));
}

void BalanzasScene::finMoveB() {
    // Back up from a balanced dip.
    if (panRight) panRight->runAction(engine::MoveBy::create(sl::kPanSeconds, engine::Vec2(0.f, sl::kPanDown)));
    cakesOnPansBy(scales::Pan::Left, sl::kPanDown);
    cakesOnPansBy(scales::Pan::Right, sl::kPanDown);
    if (panLeft)
        panLeft->runAction(engine::Sequence::create({engine::MoveBy::create(sl::kPanSeconds, engine::Vec2(0.f, sl::kPanDown)),
                                                     engine::CallFunc::create([this] { finMove(); })}));
}

// Brings the scene back to rest after either kind of weighing. The model is told that the show has
// ended before it is asked whether the weighings are used up; if they are, the choice of the odd
// cake begins.
void BalanzasScene::finMove() {
    if (engine::Node* b = getChildByTag(sl::TAG_BLOCKER)) b->removeFromParent();
    if (stand) {
        if (engine::Node* d = stand->getChildByTag(sl::TAG_DIAL)) d->removeFromParent();
        if (engine::Node* n = stand->getChildByTag(sl::TAG_NEEDLE)) n->removeFromParent();
    }
    if (weighButton) weighButton->setOpacity(255);
    swing();
    model.weighingEnded();
    if (model.weighingsOver()) mostrarPanelEleccionCake(true);
}

void BalanzasScene::mostrarPanelEleccionCake(bool show) {
    // The old band goes first in either case, so repeated calls don't stack bands and a call with
    // false only removes.
    if (engine::Node* old = getChildByTag(sl::TAG_BAND)) old->removeFromParent();
    if (!show) return;
    engine::ColorLayer* band = engine::ColorLayer::create(engine::Color4B(185, 68, 96, 78), visibleSize.width,
                                                          visibleSize.height * sl::kBandHeight);
    if (band) {
        band->setPosition(layout::at(0.f, sl::kBandY));
        if (engine::Label* l = engine::Label::createWithTTF(
                LanguageManager::getInstance()->getStringForKey("BALANZAS_SELECT_DIFFERENT", "BALANZAS_SELECT_DIFFERENT"),
                GetFont(), 23.f, engine::Size(visibleSize.width * 0.6f, visibleSize.height * sl::kBandHeight))) {
            l->setTextColor(engine::Color4B(255, 255, 255, 255));
            l->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
            l->setPosition(engine::Vec2(visibleSize.width * 0.5f, visibleSize.height * sl::kBandHeight * 0.5f));
            band->addChild(l);
        }
        addChild(band, sl::Z_BAND, sl::TAG_BAND);
    }
    for (Cake* c : cakes) {
        if (!c) continue;
        // A jump with no offset comes down where it began, so the cakes hop on the spot, 20 points
        // high every half second, until selectDifferentCake() stops them by tag.
        engine::Action* jump = engine::RepeatForever::create(engine::JumpBy::create(0.5f, engine::Vec2(0.f, 0.f), 20.f, 1));
        jump->setTag(sl::TAG_JUMP);
        c->runAction(jump);
    }
}

// An ignored pick returns early and leaves the cakes hopping. The right cake does not settle the
// level yet, since the question of its weight comes next; a wrong one goes straight to
// checkFinish().
void BalanzasScene::selectDifferentCake(Cake* cake) {
    if (!cake) return;
    const scales::Pick p = model.pick(cake->getNumber());
    if (p == scales::Pick::Ignored) return;
    for (Cake* c : cakes)
        if (c) c->stopActionByTag(sl::TAG_JUMP);
    if (p == scales::Pick::Right) {
        mostrarPanelEleccionPeso(true);
        return;
    }
    checkFinish();
}

void BalanzasScene::mostrarPanelEleccionPeso(bool show) {
    if (!show) {
        LayerInfo::ocultar();
        return;
    }
    LayerInfo* info = LayerInfo::mostrar(
        LanguageManager::getInstance()->getStringForKey("BALANZAS_HEAVIER_LIGHTER", "BALANZAS_HEAVIER_LIGHTER"));
    if (!info || !info->getCanvas()) return;
    info->setNoOcultable();
    engine::Sprite* canvas = info->getCanvas();
    canvas->setScale(1.6f);
    canvas->setOpacity(180);
    // The question must be answered: a closed box would leave the level waiting for ever.
    if (Boton* close = info->getCloseButton()) {
        close->setVisible(false);
        close->setEnabled(false);
    }
    const engine::Size cs = canvas->getContentSize();
    Boton* h = Boton::createBoton(this, &BalanzasScene::heavier, "balanzas/weighter.png");
    Boton* l = Boton::createBoton(this, &BalanzasScene::lighter, "balanzas/lighter.png");
    // One loop places both answers, heavier at 30% of the box's width and lighter at 70%. As
    // children of the canvas they also take its scale: 0.5 * 1.6 shows them at 0.8 of their
    // picture size.
    for (auto [b, fx] : {std::pair<Boton*, float>{h, 0.3f}, std::pair<Boton*, float>{l, 0.7f}}) {
        if (!b) continue;
        b->setScale(0.5f);
        b->setPosition(engine::Vec2(cs.width * fx, cs.height * 0.45f));
        canvas->addChild(b, 5);
    }
}

// The box is closed and the answer handed to the model before checkFinish(), because outcome()
// reads its verdict from the model.
void BalanzasScene::heavier(engine::Node* sender) {
    (void)sender;
    mostrarPanelEleccionPeso(false);
    model.answer(true);
    checkFinish();
}

void BalanzasScene::lighter(engine::Node* sender) {
    (void)sender;
    mostrarPanelEleccionPeso(false);
    model.answer(false);
    checkFinish();
}
