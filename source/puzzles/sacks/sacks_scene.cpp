// SacksScene: see the header.
#include "source/puzzles/sacks/sacks_scene.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/settings.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/variables.h"
#include "source/framework/layer_info.h"
#include "source/puzzles/sacks/sacks_layout.h"

namespace sl = sacks_layout;

namespace {
const engine::Color3B kBlink(100, 200, 100);
const engine::Color3B kFixed(170, 170, 170);
const engine::Color3B kWhite(255, 255, 255);

// Builds a new action at each call, since an action runs on one node at a time and two sacks blink
// together. The tag lets highlight() stop the blinking alone.
engine::Action* blinking() {
    engine::Action* a = engine::RepeatForever::create(
        engine::Sequence::create({engine::TintTo::create(0.5f, kBlink.r, kBlink.g, kBlink.b),
                                  engine::TintTo::create(0.5f, 255, 255, 255)}));
    a->setTag(sl::TAG_BLINK);
    return a;
}
}  // namespace

// The space before the number is part of the stored key; changing it would leave the badges
// already saved unread.
std::string SacksScene::starKey(int i) { return "SacksScene_stars " + std::to_string(i); }

const LogicPuzzleScene::PuzzleInfo& SacksScene::puzzleInfo() const {
    static const PuzzleInfo info{MUSIC, IMAGE_BACKGROUND, "HELP_SACKS", "", true};
    return info;
}

void SacksScene::buildScenery() {
    gameOverMin = true;  // the stage's game over shows the reduced panel
}

// A stored true means locked, and a missing key reads false. A store with no badges therefore
// counts as four earned, which is the state that makes pintarSacos() start a new cycle.
int SacksScene::getNumSuccess() const {
    int n = 0;
    for (int i = 1; i <= sacks::NUM_STAGES; ++i) n += engine::Settings::instance().getBool(starKey(i), false) ? 0 : 1;
    return n;
}

void SacksScene::crearPartida() {
    // A stage built again (the hint's start) leaves nothing of the last one pending.
    unschedule(ENGINE_SELECTOR(SacksScene::delayedCheckFinish));
    unschedule(ENGINE_SELECTOR(SacksScene::dibujarPanelInfo));
    LayerInfo::ocultar();
    // The lit post is forgotten along with the old pieces. If its number stayed, highlight() would
    // return early the first time a new sign came over the same post.
    highlighted = -1;
    // Must run before the badges are drawn: it may lock all four in the settings, and
    // pintarEstrellas() reads them from there.
    pintarSacos();
    pintarEstrellas();
}

void SacksScene::pintarSacos() {
    // Each pointer is cleared as its piece is removed, so a piece that fails to be created below
    // leaves nullptr for the getters and loops to test, not the address of a removed one.
    for (Sack*& s : sacksShown) {
        if (s) s->removeFromParent();
        s = nullptr;
    }
    for (Banderin*& b : signs) {
        if (b) b->removeFromParent();
        b = nullptr;
    }
    for (Palo*& p : posts) {
        if (p) p->removeFromParent();
        p = nullptr;
    }
    // The stage is picked once and kept until a win clears the flag, so building again after a
    // loss or for the hint plays the same signs.
    if (!stageChosen_) {
        const sacks::SackStages stages = storedStages();
        // Taken before the badges are locked again: four earned give set 3, while after the reset
        // the count would be 0 and the set would change to 0.
        signSetPlayed = stages.signSet();
        if (stages.needsReset()) {
            engine::Settings& settings = engine::Settings::instance();
            for (int i = 1; i <= sacks::NUM_STAGES; ++i) settings.setBool(starKey(i), true);
            settings.flush();
        }
        stageChosen_ = true;
    }
    // Replaced before the signs are made, because they take their items from it and their handlers
    // ask it whether they are free.
    model = sacks::SacksModel(signSetPlayed);

    for (int i = 1; i <= sacks::NUM_SACKS; ++i) {
        Sack* s = Sack::create(pieceTap(), i);
        if (!s) continue;
        s->setPosition(layout::at(sl::kSackX[static_cast<std::size_t>(i - 1)], sl::kSackY));
        addChild(s, sl::Z_SACK);
        sacksShown[static_cast<std::size_t>(i - 1)] = s;
    }
    for (int i = 1; i <= sacks::NUM_POSTS; ++i) {
        Palo* p = Palo::create(i);
        if (!p) continue;
        p->setPosition(layout::at(sl::kPostX[static_cast<std::size_t>(i - 1)], sl::kPostY));
        addChild(p, sl::Z_POST);
        posts[static_cast<std::size_t>(i - 1)] = p;
    }
    for (int i = 1; i <= sacks::NUM_SIGNS; ++i) {
        const sacks::Sign& sign = model.signs()[static_cast<std::size_t>(i - 1)];
        DraggablePiece::Handlers h;
        h.moved = [this](DraggablePiece* p) {
            auto* b = static_cast<Banderin*>(p);
            if (b->isFree()) highlight(isInCollisionWithBanderin(b));
        };
        h.dropped = [this](DraggablePiece* p, const engine::Vec2&) {
            auto* b = static_cast<Banderin*>(p);
            // A sign that is not free has not followed the finger, since dragTo() kept its
            // position, so there is nothing to send home and the sound is the only answer.
            if (!b->isFree()) {
                engine::Audio::instance().playEffect(SOUND_REFUSED);
                return;
            }
            // The release is turned into a step that perform() can decode: sign 2 over post 3
            // becomes piece 12 with target 3. Over no post the collision test gives -1, raised
            // here to 0, which the model refuses as NoPost.
            play(puzzle::HintStep::tap(sl::SIGN_PIECE + b->getIndex(), std::max(0, isInCollisionWithBanderin(b))));
        };
        // The system broke the drag off (the app left, say): the sign goes home, unjudged.
        h.cancelled = [this](DraggablePiece* p) {
            auto* b = static_cast<Banderin*>(p);
            b->runAction(engine::MoveTo::create(sl::kMoveSeconds, b->getHome()));
            highlight(-1);
        };
        // Asks the model at each call instead of keeping a copy, so a sign can be dragged from the
        // moment a sack opens and stops as soon as drop() fixes it.
        auto isFree = [this](const Banderin* b) { return model.signState(b->getIndex()) == sacks::SignState::Free; };
        Banderin* b = Banderin::create(sl::SIGN_PIECE + i, i, sign.type1, sign.type2, std::move(isFree), std::move(h));
        if (!b) continue;
        b->setPosition(layout::at(sl::kPostX[static_cast<std::size_t>(i - 1)], sl::kSignY));
        // Has to follow setPosition(), as home is copied from where the sign now stands.
        // nextTurn() moves it up later.
        b->setHome(b->getPosition());
        addChild(b, sl::Z_SIGN);
        signs[static_cast<std::size_t>(i - 1)] = b;
    }
}

void SacksScene::pintarEstrellas() {
    for (StarLocked*& b : badges) {
        if (b) b->removeFromParent();
        b = nullptr;
    }
    for (int i = 1; i <= sacks::NUM_STAGES; ++i) {
        StarLocked* star = StarLocked::create(engine::Settings::instance().getBool(starKey(i), false));
        if (!star) continue;
        star->setPosition(layout::at(sl::badgeX(i), sl::kBadgeY));
        addChild(star, sl::Z_BADGE, sl::TAG_BADGE_BASE + i);
        badges[static_cast<std::size_t>(i - 1)] = star;
    }
}

sacks::SackStages SacksScene::storedStages() {
    sacks::SackStages stages;
    for (int i = 1; i <= sacks::NUM_STAGES; ++i)
        stages.locked[static_cast<std::size_t>(i - 1)] = engine::Settings::instance().getBool(starKey(i), false);
    return stages;
}

puzzle::Outcome SacksScene::outcome() const {
    puzzle::Outcome o = model.outcome();
    if (o.isWon()) o.stars = std::max(1, storedStages().stars());
    return o;
}

// The lowest locked badge is the one earned, whichever sign set was played. With none locked
// nothing is written.
void SacksScene::sumarNivelSuperado() {
    sacks::SackStages stages = storedStages();
    const int earned = stages.earnNext();
    if (earned == 0) return;
    engine::Settings::instance().setBool(starKey(earned), false);
    engine::Settings::instance().flush();
    if (StarLocked* b = getBadge(earned)) b->unlock();
}

Sack* SacksScene::getSack(int index) const {
    return index >= 1 && index <= sacks::NUM_SACKS ? sacksShown[static_cast<std::size_t>(index - 1)] : nullptr;
}
Banderin* SacksScene::getBanderin(int index) const {
    return index >= 1 && index <= sacks::NUM_SIGNS ? signs[static_cast<std::size_t>(index - 1)] : nullptr;
}
Palo* SacksScene::getPalo(int index) const {
    return index >= 1 && index <= sacks::NUM_POSTS ? posts[static_cast<std::size_t>(index - 1)] : nullptr;
}
StarLocked* SacksScene::getBadge(int i) const {
    return i >= 1 && i <= sacks::NUM_STAGES ? badges[static_cast<std::size_t>(i - 1)] : nullptr;
}

// Returns the first post touched, in the order 1 to 3, or -1. A sign lying across posts 1 and 2
// counts for post 1 even if it covers more of post 2. The sign's rectangle is built from its
// unrotated size around its position, so the swing does not change what it touches.
int SacksScene::isInCollisionWithBanderin(Banderin* sign) const {
    if (!sign) return -1;
    const engine::Size s = sign->getContentSize();
    const engine::Rect r(sign->getPosition() - engine::Vec2(s.width * 0.5f, s.height * 0.5f), s);
    for (int p = 1; p <= sacks::NUM_POSTS; ++p)
        if (Palo* post = getPalo(p); post && r.intersectsRect(post->getBoundingBox())) return p;
    return -1;
}

// Any value below 1 only clears the lighting. The old pulse and blink are removed from every post
// and sack before new ones start, so at most one post and its pair are lit.
void SacksScene::highlight(int post) {
    // Drag events repeat while the finger stays over one post; without this return each of them
    // would restart the pulse and the blinking.
    if (post == highlighted) return;
    for (int p = 1; p <= sacks::NUM_POSTS; ++p) {
        if (Palo* palo = getPalo(p)) {
            palo->stopActionByTag(sl::TAG_PULSE);
            // Stopping the pulse leaves the post at whatever size it had reached, so the scale is
            // put back by hand. The sacks' colour below needs the same.
            palo->setScale(1.f);
        }
    }
    for (Sack* s : sacksShown)
        if (s) {
            s->stopActionByTag(sl::TAG_BLINK);
            s->setColor(kWhite);
        }
    highlighted = post;
    if (post < 1) return;
    if (Palo* palo = getPalo(post)) {
        engine::Action* pulse = engine::RepeatForever::create(
            engine::Sequence::create({engine::ScaleBy::create(0.2f, 1.3f), engine::ScaleBy::create(0.2f, 0.7f)}));
        pulse->setTag(sl::TAG_PULSE);
        palo->runAction(pulse);
    }
    // The pair under a post, by the model's numbering: post 3 gives sacks 5 and 6.
    for (int s : {2 * post - 1, 2 * post})
        if (Sack* sack = getSack(s)) sack->runAction(blinking());
}

// Numbers 1..6 are sacks and 11..13 signs; anything else finds no piece and does nothing.
// lastTaken_ starts false and turns true only once the model has accepted the move, so a refused
// drop or a second sack tap leaves it false.
void SacksScene::perform(const puzzle::HintStep& step) {
    lastTaken_ = false;
    if (step.piece >= 1 && step.piece <= sacks::NUM_SACKS) {
        nextTurn(getSack(step.piece));
        return;
    }
    const int sign = step.piece - sl::SIGN_PIECE;
    if (Banderin* b = getBanderin(sign)) setBanderin(b, step.target);
}

// The random number is the game's choice of item, and the model uses only whether it is even. The
// sack then shows what the model answered, and the signs rise.
void SacksScene::nextTurn(Sack* sack) {
    if (!sack) return;
    const sacks::Opening o = model.open(sack->getIndex(), static_cast<unsigned>(BaseScene::randomInt(0, 1 << 30)));
    if (!o.done) return;  // one sack only
    lastTaken_ = true;
    sack->setType(o.item);
    engine::Audio::instance().playEffect(SOUND_OPEN);
    for (Banderin* b : signs) {
        if (!b) continue;
        const engine::Vec2 raised(b->getPositionX(), layout::at(0.f, sl::kSignRaisedY).y);
        // From now on a refused or broken-off drag returns the sign to its raised place and not to
        // the post it started on.
        b->setHome(raised);
        b->runAction(engine::MoveTo::create(sl::kMoveSeconds, raised));
        // The two turns cancel out, so the sign rocks between 0 and 10 degrees without drifting,
        // one swing every 0.8 seconds.
        engine::Action* swing = engine::RepeatForever::create(
            engine::Sequence::create({engine::RotateBy::create(0.4f, 10.f), engine::RotateBy::create(0.4f, -10.f)}));
        swing->setTag(sl::TAG_SWING);
        b->runAction(swing);
    }
    if (estaEnHint()) return;  // the hint says what to do next
    // The tip is limited by the attempts recorded for this level: with more than two it no longer
    // appears.
    if (LogicSQLHelper::getInstance()->getIntentos(levelNumber, LOGICA) <= 2)
        scheduleOnce(ENGINE_SELECTOR(SacksScene::dibujarPanelInfo), sl::kTipDelay);
}

void SacksScene::dibujarPanelInfo(float dt) {
    (void)dt;
    // The tip comes after a delay, and the player may have been quicker. Opening the sack makes
    // the turn 1 and the first accepted drop makes it 2, so a higher count means the advice is no
    // longer needed.
    if (!model.outcome().isPlaying() || model.turn() > 1) return;
    LayerInfo* info = LayerInfo::mostrar(LanguageManager::getInstance()->getStringForKey("SACKS_ASIGNA"));
    if (!info) return;
    info->setSprite(engine::Sprite::create("sacks/paso2.png"));
    // The box's own close button is a small corner mark; here it is the way on, so it gets the
    // size of the help board's.
    if (Boton* close = info->getCloseButton()) close->setScale(sl::kTipCloseScale);
}

// The model judges first and the scene follows its answer. Past the refusal branch the post is
// known to be 1..3, which the position lookup below relies on.
void SacksScene::setBanderin(Banderin* sign, int post) {
    const sacks::Drop d = model.drop(sign->getIndex(), post);
    if (d.kind == sacks::Drop::Kind::Refused) {
        // Only an occupied post gets the sound; a drop over no post goes home silently.
        if (d.refusal == sacks::Drop::Refusal::Occupied) engine::Audio::instance().playEffect(SOUND_REFUSED);
        sign->runAction(engine::MoveTo::create(sl::kMoveSeconds, sign->getHome()));
        highlight(-1);
        return;
    }
    lastTaken_ = true;
    // Fixed on the post, right or wrong.
    sign->stopAllActions();
    // Stopping the swing leaves the sign at the angle it had reached, so it is set upright here.
    sign->setRotation(0.f);
    sign->setColor(kFixed);
    sign->setPosition(layout::at(sl::kPostX[static_cast<std::size_t>(post - 1)], sl::kSignY));
    highlight(-1);
    engine::Audio::instance().playEffect(SOUND_FILL);
    // Both sacks are read back from the model, so they show the sign named by filledFrom, which
    // after a wrong drop is not the one the player placed. A sack already open gets the same item
    // again.
    for (int s : {2 * post - 1, 2 * post})
        if (Sack* sack = getSack(s)) sack->setType(model.item(s));
    if (d.kind == sacks::Drop::Kind::Wrong) {
        scheduleOnce(ENGINE_SELECTOR(SacksScene::delayedCheckFinish), sl::kFinishDelay);
        return;
    }
    if (d.stageWon) {
        // The badge is earned with the last right drop; the text counts what is left after it.
        sumarNivelSuperado();
        stageChosen_ = false;  // the next build plays the next stage
        // Counted from the settings after the new badge is stored: the first win of a cycle leaves
        // 4 - 1 = 3. At 0 the success text is left as it was.
        const int left = sacks::NUM_STAGES - getNumSuccess();
        if (left > 0)
            textoExito = sacks::formatCount(
                LanguageManager::getInstance()->getStringForKey("SACKSSCENE_EXITO_MAS_VECES"), left);
        scheduleOnce(ENGINE_SELECTOR(SacksScene::delayedCheckFinish), sl::kFinishDelay);
    }
}

void SacksScene::delayedCheckFinish(float dt) {
    (void)dt;
    // Comes first because the test below reads exito and estrellas as they stand after the finish
    // check.
    checkFinish();
    // The level is recorded with its first stage won; later stages raise its stars to what the
    // panel showed.
    LogicSQLHelper* store = LogicSQLHelper::getInstance();
    // Stars are only ever raised, and only on a level already recorded as passed, so a lower
    // result cannot replace a better one.
    if (exito && store && store->getNivelSuperadoLogica(levelNumber) && store->getNivelStarsLogica(levelNumber) < estrellas)
        store->setNivelSuperadoLogica(levelNumber, estrellas);
}

// ---- the hint ---------------------------------------------------------------------------------------

puzzle::Hint SacksScene::hint() const {
    using Step = puzzle::Hint::Step;
    using puzzle::HintStep;
    // What the first opening reveals decides the sign to place first: the guide asks again after it.
    const int sack = sacks::SacksModel::hintSackToOpen(signSetPlayed);
    // Sack 2 is used for sets 0 to 2 and sack 1 for set 3, where signs 2 and 3 share the same
    // right item. Both stand under post 1.
    const int post = sacks::SacksModel::postOfSack(sack);
    // Before the opening hintFirstSign() is 0, so the sign step carries piece 10, which matches no
    // sign; it gets its real number when the guide asks again. In set 0, bananas in sack 2 match
    // sign 2's right item, giving piece 12 on post 1, while tomatoes give piece 13.
    std::vector<Step> steps = {
        puzzle::Hint::say("SACKSCENE_HINT_0"),
        puzzle::Hint::say("SACKSCENE_HINT_1"),
        Step{HintStep::tap(sack), "SACKSCENE_HINT_2"},
        puzzle::Hint::say("SACKSCENE_HINT_4"),
        Step{HintStep::tap(sl::SIGN_PIECE + model.hintFirstSign(), post), ""},
        puzzle::Hint::say("SACKSCENE_HINT_5"),
    };
    // The texts say which sack and which sign blink: no notice of its own.
    puzzle::Hint h = puzzle::Hint::guide(std::move(steps), "");
    h.leavingWith("SACKS_NO_SEGUISTE_LA_PISTA");
    return h;
}
