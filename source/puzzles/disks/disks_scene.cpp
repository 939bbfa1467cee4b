// DisksScene: see the header.
#include "source/puzzles/disks/disks_scene.h"

#include <cstddef>
#include <string>
#include <utility>

#include "engine/audio.h"
#include "engine/director.h"
#include "source/app/language_manager.h"
#include "source/puzzles/disks/disks_layout.h"

namespace L = disks_layout;
using disks::DisksModel;

namespace {

// Shows the tower and turns drags and hint steps into moves of the model. A drag starts in
// liftDisk() and ends in dropDisk() or cancelDrag(), while a hint step does both halves in
// perform(). Each ending passes the model's answer to putDown(), which redraws the disk and, for a
// counted move, updates the counter and checks for the end. Disks are positioned from the model's
// stacks, so the model has to change before place() is called.
const engine::Color4B kCounterColour(174, 66, 23, 255);
const engine::Color4B kFewMoves(245, 93, 10, 255);
const engine::Color4B kLastMoves(255, 0, 0, 255);

}  // namespace

const LogicPuzzleScene::PuzzleInfo& DisksScene::puzzleInfo() const {
    static const PuzzleInfo info{MUSIC, IMAGE_BACKGROUND, "HELP_DISKS", "", true};
    return info;
}

void DisksScene::buildScenery() {
    ground = engine::Sprite::create(IMAGE_GROUND);
    if (ground) {
        const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
        // Half the picture's height above the visible bottom puts the strip's lower edge exactly
        // on it.
        ground->setPosition(engine::Vec2(layout::at(480.f, 0.f).x, origin.y + 0.5f * ground->getContentSize().height));
        addChild(ground, L::Z_GROUND);
    }
    for (int s = 0; s < disks::STICKS; ++s) {
        engine::Sprite* stick = engine::Sprite::create(IMAGE_STICK);
        varillas[static_cast<std::size_t>(s)] = stick;
        if (!stick) continue;
        stick->setPosition(layout::at(L::kSticks[s]));
        addChild(stick, L::Z_STICKS);
    }
    etiquetaMovimientos = engine::Label::createWithTTF("", GetFont(), COUNTER_SIZE,
                                                       engine::Size(layout::width(L::kCounterWidth), 0.f));
    if (etiquetaMovimientos) {
        etiquetaMovimientos->setOverflow(engine::LabelOverflow::ResizeHeight);
        etiquetaMovimientos->enableOutline(engine::Color4B(255, 255, 255, 255), 4);
        etiquetaMovimientos->setPosition(layout::at(L::kCounter));
        addChild(etiquetaMovimientos, L::Z_COUNTER);
    }
}

void DisksScene::colocarDisks() {
    for (Disk* d : discos)
        if (d) d->removeFromParent();
    // The model is reset before the disks are made, because place() below looks up each one's
    // stick and height in it.
    model.reset();
    discos.assign(static_cast<std::size_t>(model.count()), nullptr);
    for (int n = 0; n < model.count(); ++n) {
        DraggablePiece::Handlers h;
        h.mayLift = [this](DraggablePiece* p) { return liftDisk(p->getPieceId()); };
        h.dropped = [this](DraggablePiece* p, const engine::Vec2& at) { dropDisk(p->getPieceId(), at); };
        h.cancelled = [this](DraggablePiece* p) { cancelDrag(p->getPieceId()); };
        Disk* d = Disk::create(n, DisksModel::width(n), std::move(h));
        // A disk that could not be made leaves a null in its slot, which the users of getDisk()
        // check for.
        if (!d) continue;
        addChild(d, L::Z_DISKS + n);
        discos[static_cast<std::size_t>(n)] = d;
        place(n);
    }
    updateCounter();
}

void DisksScene::updateCounter() {
    if (!etiquetaMovimientos) return;
    const int left = model.movesLeft();
    etiquetaMovimientos->setString(std::to_string(left));
    // Ten or more moves left show the normal colour, 9 to 5 the warning colour, and 4 or fewer the
    // last one.
    etiquetaMovimientos->setTextColor(left <= 4 ? kLastMoves : left <= 9 ? kFewMoves : kCounterColour);
}

Disk* DisksScene::getDisk(int n) const {
    if (n < 0 || n >= static_cast<int>(discos.size())) return nullptr;
    return discos[static_cast<std::size_t>(n)];
}

engine::Sprite* DisksScene::getStick(int n) const {
    if (n < 0 || n >= disks::STICKS) return nullptr;
    return varillas[static_cast<std::size_t>(n)];
}

engine::Vec2 DisksScene::restingPlace(int stick, int k) const {
    const engine::Vec2 at = layout::at(L::kSticks[stick]);
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Sprite* s = getStick(stick);
    const float stickHeight = s ? s->getContentSize().height : 0.f;
    // Disks differ in horizontal scale only, so the height of disk 0 serves for the whole stack.
    const Disk* any = getDisk(0);
    const float diskHeight = any ? any->getContentSize().height : 0.f;
    // With a stick 300 high, a disk 40 high and the origin at 0, the third disk (k = 2) is centred
    // at 45 + 20 + 48 = 113.
    return engine::Vec2(at.x, origin.y + L::kFootOnStick * stickHeight + 0.5f * diskHeight +
                                  static_cast<float>(k) * L::kStackStep * diskHeight);
}

void DisksScene::place(int disk) {
    Disk* d = getDisk(disk);
    const int stick = model.stickOf(disk);
    // A held disk is on no stick, so it stays where the drag has it.
    if (!d || stick == DisksModel::NONE) return;
    const std::vector<int>& on = model.disksOn(stick);
    for (std::size_t k = 0; k < on.size(); ++k) {
        if (on[k] != disk) continue;
        d->setPosition(restingPlace(stick, static_cast<int>(k)));
        d->setTexture(Disk::IMAGE_ON_STICK);
        // Depth follows the place in the stack, so a higher disk is drawn over the one below it.
        reorderChild(d, L::Z_DISKS + static_cast<int>(k));
    }
}

bool DisksScene::liftDisk(int disk) {
    const disks::LiftRefusal r = model.lift(disk);
    // Only a covered disk makes the refusal sound; the other refusals are silent.
    if (r == disks::LiftRefusal::NotOnTop) engine::Audio::instance().playEffect(SOUND_REFUSED);
    if (r != disks::LiftRefusal::None) return false;
    if (Disk* d = getDisk(disk)) {
        d->setTexture(Disk::IMAGE_LIFTED);
        reorderChild(d, L::Z_LIFTED);
    }
    engine::Audio::instance().playEffect(SOUND_LIFT);
    return true;
}

void DisksScene::dropDisk(int disk, const engine::Vec2& at) {
    // Ignores a release for a disk the model no longer holds, for instance after restore() has
    // cleared the held disk.
    if (model.held() != disk) return;
    const engine::Director* director = engine::Director::getInstance();
    // stickAt() measures from the window's left edge: a touch at 500 with the visible origin at 50
    // gives 450.
    const float x = at.x - director->getVisibleOrigin().x;
    // Taken before the drop, while position() still counts the held disk on its home stick, so
    // undo returns to the tower as it was before the lift.
    std::unique_ptr<Snapshot> before = snapshot();
    putDown(model.drop(DisksModel::stickAt(x, director->getVisibleSize().width)));
    recordMove(std::move(before));
}

void DisksScene::restore(const Snapshot& s) {
    model.restore(valueOf<disks::TowerPosition>(s));
    for (int n = 0; n < model.count(); ++n) {
        // A running action could move the disk away again after place() has set it down.
        if (Disk* d = getDisk(n)) d->stopAllActions();
        place(n);
    }
    updateCounter();
}

bool DisksScene::deadEnd() {
    // Built at the first question and then kept. It gets a model of its own with the same disks
    // and moves, so exploring leaves the one in play untouched.
    if (!deadEnds_) deadEnds_ = std::make_unique<puzzle::DeadEnds<DisksModel>>(DisksModel(model.count(), model.movesAllowed()));
    return deadEnds_->isDeadEnd(model.position());
}

void DisksScene::cancelDrag(int disk) {
    if (model.held() != disk) return;
    putDown(model.cancel());
}

void DisksScene::onKeyReleased(engine::KeyCode key) {
    const int held = model.held();
    // During a drag the back key only sends the disk home; the base class sees the key when
    // nothing is held.
    if (key == engine::KeyCode::Back && held != DisksModel::NONE) {
        if (Disk* d = getDisk(held)) d->endDrag();
        cancelDrag(held);
        return;
    }
    LogicPuzzle<DisksScene>::onKeyReleased(key);
}

void DisksScene::perform(const puzzle::HintStep& step) {
    // A step names the disk and the stick it goes to: lifted as a finger would, then dropped.
    if (step.target < 0 || !liftDisk(step.piece)) return;
    // The hint names its stick directly, so no touch position is converted, and unlike dropDisk()
    // no move is recorded here.
    putDown(model.drop(step.target));
}

void DisksScene::putDown(const disks::Drop& drop) {
    if (drop.disk < 0) return;
    engine::Audio::instance().playEffect(SOUND_DROP);
    place(drop.disk);
    // A disk that went back home has been redrawn, but neither the counter nor the outcome has
    // changed.
    if (!drop.counted) return;
    updateCounter();
    checkFinish();
}

// Without a back button its height is taken as 0.13 of the window's: for a height of 640, h is
// 83.2 and y is 576 - 91.52 = 484.48.
engine::Vec2 DisksScene::undoButtonPlace() const {
    // One button's height and a little below the top row's.
    const float h = botonBack ? botonBack->getBoundingBox().size.height : 0.13f * visibleSize.height;
    return engine::Vec2(0.1f * visibleSize.width, 0.9f * visibleSize.height - 1.1f * h);
}
