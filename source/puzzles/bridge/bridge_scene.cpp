// BridgeScene: see the header.
#include "source/puzzles/bridge/bridge_scene.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "source/app/language_manager.h"
#include "source/framework/layer_info.h"
#include "source/puzzles/bridge/bridge_layout.h"

using bridge::Person;

// Builds the bridge scene's pictures and plays out whatever the model reports. A tap or hint step
// reaches perform, which asks the model for a Change, and show turns that Change into sounds,
// pulses and timed actions. A crossing runs as parallel actions plus a one-second timer; their
// callbacks finMoveAntorcha, finMove and descenderSegundos report back to the model, then redraw
// from it. Pictures may be null when an image cannot be made, so they are tested before use.
// crearPersonajes and restore must silence running callbacks before they change the model, or a
// late one would act on the new state.
BridgeGo* BridgeGo::create(const Boton::Binding& onTap, const std::string& image) {
    auto* go = new BridgeGo();
    if (!go->initPiece(bridge::GO_PIECE, onTap, image)) {
        // The reference taken by new is given back here, as the piece never reaches the
        // autorelease pool.
        go->release();
        return nullptr;
    }
    // From here the caller must add the piece to a parent to keep it; the pool drops its own
    // reference later.
    go->autorelease();
    return go;
}

const LogicPuzzleScene::PuzzleInfo& BridgeScene::puzzleInfo() const {
    // Built once and shared, so the returned reference stays valid after the call.
    static const PuzzleInfo info{MUSIC, IMAGE_BACKGROUND, "HELP_BRIDGE", "", true};
    return info;
}

void BridgeScene::buildScenery() {
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Color4B black(0, 0, 0, 255);

    // Added without a position: crearPersonajes puts the lamp at its left spot, on set-up and on
    // each reset.
    lampara = engine::Sprite::create(IMAGE_LAMP);
    if (lampara) addChild(lampara, bridge_layout::Z_LAMP);

    botonGo = BridgeGo::create(pieceTap(), IMAGE_GO);
    if (botonGo) {
        // The anchor is also the pivot of every later turn, so the arrow swings about this point
        // and not about the picture's middle.
        botonGo->setAnchorPoint(engine::Vec2(bridge_layout::kGoAnchorX, 0.5f));
        botonGo->setPosition(layout::at(bridge_layout::kGo));
        addChild(botonGo, bridge_layout::Z_GO);
    }
    if (botonGo) {
        const engine::Size a = botonGo->getContentSize();
        etiquetaGo = engine::Label::createWithTTF(
            "GO!", GetFont(), bridge_layout::kGoLabelSize,
            engine::Size(bridge_layout::kGoLabelWidth * a.width, bridge_layout::kGoLabelHeight * a.height),
            engine::TextHAlign::Center, engine::TextVAlign::Center);
    }
    if (etiquetaGo) {
        etiquetaGo->setOverflow(engine::LabelOverflow::Shrink);
        etiquetaGo->enableOutline(black, 2);
        etiquetaGo->setTextColor(engine::Color4B(255, 255, 255, 255));
        const engine::Size a = botonGo->getContentSize();
        // Placed exactly on the arrow's pivot, in the arrow's own coordinates. As a child the
        // label turns with the arrow, and at the pivot it stays in place while its counter-turn
        // keeps it upright.
        etiquetaGo->setPosition(engine::Vec2(bridge_layout::kGoAnchorX * a.width, 0.5f * a.height));
        botonGo->addChild(etiquetaGo, bridge_layout::Z_GO_LABEL);
    }

    clock = engine::Sprite::create(IMAGE_CLOCK);
    if (clock) {
        const engine::Size cs = clock->getContentSize();
        // Flush with the right edge of the visible area: with a width of 1000 and a clock 200
        // wide, the centre falls at 900 from the origin and the right edge at 1000.
        clock->setPosition(engine::Vec2(origin.x + vs.width - cs.width / 2.f, origin.y + bridge_layout::kClockY));
        addChild(clock, bridge_layout::Z_CLOCK);
        etiquetaTiempo = engine::Label::createWithTTF(
            bridge::BridgeModel::clockText(bridge::BridgeModel::START_SECONDS), GetFont(),
            bridge_layout::kClockTextSize,
            engine::Size(bridge_layout::kClockTextShare * cs.width, bridge_layout::kClockTextShare * cs.height),
            engine::TextHAlign::Center, engine::TextVAlign::Center);
        if (etiquetaTiempo) {
            etiquetaTiempo->enableOutline(black, 2);
            etiquetaTiempo->setTextColor(engine::Color4B(216, 216, 189, 255));
            etiquetaTiempo->setPosition(engine::Vec2(cs.width / 2.f, cs.height / 2.f));
            clock->addChild(etiquetaTiempo, 2);
        }
    }

    panel = engine::Sprite::create(IMAGE_PANEL);
    if (panel) {
        panel->setPosition(
            engine::Vec2(origin.x + vs.width / 2.f, origin.y + vs.height - panel->getContentSize().height / 2.f));
        addChild(panel, bridge_layout::Z_PANEL);
    }

    hyena = engine::Sprite::create(IMAGE_HYENA);
    if (hyena) {
        // Half its height above the visible bottom, so the picture stands on the screen's lower
        // edge.
        const float y = origin.y + hyena->getContentSize().height / 2.f;
        hyena->setPosition(engine::Vec2(origin.x + bridge_layout::kHyenaStart * vs.width, y));
        const float s = bridge_layout::kHyenaSeconds;
        engine::Sprite* h = hyena;
        // An endless patrol: the picture faces one way on the trip right and is mirrored before
        // the trip left. Each trip takes the same time, so the very first, from the start point,
        // runs at its own pace. The callbacks hold the bare sprite pointer, which works because
        // the sprite itself runs the action.
        hyena->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::CallFunc::create([h] { h->setScaleX(1.f); }),
             engine::MoveTo::create(s, engine::Vec2(origin.x + bridge_layout::kHyenaRight * vs.width, y)),
             engine::CallFunc::create([h] { h->setScaleX(-1.f); }),
             engine::MoveTo::create(s, engine::Vec2(origin.x + bridge_layout::kHyenaLeft * vs.width, y))})));
        addChild(hyena, bridge_layout::Z_HYENA);
    }
}

void BridgeScene::crearPersonajes() {
    // Whatever a crossing left running stops here: the lamp's trip, the arrow's turn and the
    // clock's ticks. Removing the people stops their walks.
    unschedule(ENGINE_SELECTOR(BridgeScene::descenderSegundos));
    if (lampara) {
        // Stopping the trip also discards the callback at its end, so finMoveAntorcha cannot
        // report an arrival to the model made below.
        lampara->stopAllActions();
        lampara->setPosition(layout::at(bridge_layout::kLampLeft));
    }
    if (botonGo) {
        // Only the turn is stopped, by its tag, leaving other actions on the button alone. A
        // stopped turn leaves the arrow at whatever angle it had reached, hence the explicit
        // rotation.
        botonGo->stopActionByTag(TAG_GO_TURN);
        botonGo->setRotation(0.f);
    }
    if (etiquetaGo) {
        etiquetaGo->stopActionByTag(TAG_GO_TURN);
        etiquetaGo->setRotation(0.f);
    }
    // Taken by reference so that the array entry itself is cleared; a person who cannot be made
    // again below then stays null instead of pointing at a removed piece.
    for (HumanB*& h : people) {
        if (h) h->removeFromParent();
        h = nullptr;
    }
    model = bridge::BridgeModel();
    // Must follow the new model: both calls read it, emptying the panel and showing the starting
    // time.
    syncSeats();
    showClock();

    for (const bridge_layout::PersonFacts& f : bridge_layout::kPeople) {
        HumanB* h = HumanB::create(pieceTap(), f.person, layout::at(f.left), layout::at(f.right), f.image);
        if (!h) continue;
        h->showTime(walkerSeconds(f.person), engine::Vec2(f.plateX, f.plateY));
        addChild(h, f.z);
        people[static_cast<std::size_t>(f.person)] = h;
    }
}

// Puts the person's time in place of the two characters of the mark, so a translation may set the
// number anywhere: "%d s" with 3 gives "3 s".
std::string BridgeScene::walkerSeconds(Person p) {
    std::string text = LanguageManager::getInstance()->getStringForKey("BRIDGE_WALKER_SECONDS", "%d s");
    const std::size_t at = text.find("%d");
    const std::string n = std::to_string(bridge::BridgeModel::tiempo(p));
    if (at == std::string::npos) return n;  // a damaged text still shows the number
    return text.replace(at, 2, n);
}

void BridgeScene::restore(const Snapshot& s) {
    // The timer goes first, so no tick of the abandoned crossing is counted against the restored
    // clock.
    unschedule(ENGINE_SELECTOR(BridgeScene::descenderSegundos));
    // The snapshot must hold a BridgePosition, the type that snapshot() stores.
    model.restore(valueOf<bridge::BridgePosition>(s));
    const bool lampLeft = model.estaAntorchaEnIzquierda();
    if (lampara) {
        lampara->stopAllActions();
        lampara->setPosition(layout::at(lampLeft ? bridge_layout::kLampLeft : bridge_layout::kLampRight));
    }
    if (botonGo) {
        botonGo->stopActionByTag(TAG_GO_TURN);
        botonGo->setRotation(lampLeft ? 0.f : 180.f);
    }
    for (Person p : bridge::PEOPLE)
        if (HumanB* h = getHuman(p)) {
            // Drops a walk together with its closing finMove, which would otherwise report to the
            // restored model. Deselecting then resets the scale and colour that a cut-off bounce
            // or pulse leaves half way.
            h->stopAllActions();
            h->setSelected(false);
            h->setPosition(h->spot(model.lado(p)));
        }
    syncSeats();
    showClock();
}

bool BridgeScene::deadEnd() {
    // The search starts from a fresh model, not from the current play, so one result serves every
    // later question; only the position asked about changes.
    if (!deadEnds_) deadEnds_ = std::make_unique<puzzle::DeadEnds<bridge::BridgeModel>>(bridge::BridgeModel());
    return deadEnds_->isDeadEnd(model.position());
}

// Piece numbers below NUM_PEOPLE are people and GO has its own. The range check comes before the
// cast because the person later indexes the people array; other numbers do nothing.
void BridgeScene::perform(const puzzle::HintStep& step) {
    if (step.piece == bridge::GO_PIECE) {
        show(model.go());
    } else if (step.piece >= 0 && step.piece < bridge::NUM_PEOPLE) {
        show(model.tap(static_cast<Person>(step.piece)));
    }
}

void BridgeScene::Go(engine::Node* sender) {
    (void)sender;
    // Goes through play rather than straight to the model, so the button obeys the same path as a
    // tap or a hint.
    play(puzzle::HintStep::tap(bridge::GO_PIECE));
}

// The model has already applied the change when this runs, so syncSeats reads the new seats, and
// only pictures and sounds remain to be done here.
void BridgeScene::show(const bridge::Change& change) {
    using Kind = bridge::Change::Kind;
    engine::Audio& audio = engine::Audio::instance();
    HumanB* who = getHuman(change.person);
    switch (change.kind) {
        case Kind::None: return;
        case Kind::Refused: audio.playEffect(SOUND_REFUSED); return;
        case Kind::Deselect:
            if (who) who->setSelected(false);
            syncSeats();
            audio.playEffect(SOUND_REFUSED);
            return;
        case Kind::Select:
            // A new choice can push out an earlier one; that person's pulse has to be ended here,
            // as the change's main person is the newcomer.
            if (change.dropped) {
                if (HumanB* d = getHuman(*change.dropped)) d->setSelected(false);
            }
            if (who) {
                // The bounce works on scale and the pulse on colour, so the two run side by side.
                who->bounce();
                who->setSelected(true);
            }
            syncSeats();
            audio.playEffect(SOUND_SELECT);
            return;
        case Kind::NoSelection: {
            LayerInfo* box = LayerInfo::mostrar(LanguageManager::getInstance()->getStringForKey("BRIDGE_CHOOSE_CHARS"));
            if (box) box->setSprite(engine::Sprite::create(IMAGE_TOUCH));
            audio.playEffect(SOUND_REFUSED);
            return;
        }
        case Kind::Cross: {
            const auto seconds = static_cast<float>(change.seconds);
            // The count is of repeats after the first firing: a crossing of 10 seconds passes 9
            // and ticks 10 times.
            schedule(ENGINE_SELECTOR(BridgeScene::descenderSegundos), 1.f,
                     static_cast<unsigned>(change.seconds - 1));
            audio.playEffect(SOUND_GO);
            if (lampara) {
                const engine::Vec2 to = layout::at(change.to == bridge::Side::Right ? bridge_layout::kLampRight
                                                                                     : bridge_layout::kLampLeft);
                // The arrival callback is part of the sequence, so it runs only if the whole trip
                // does.
                engine::Action* trip = lampara->runAction(engine::Sequence::create(
                    {engine::MoveTo::create(seconds, to), engine::CallFunc::create([this] { finMoveAntorcha(); })}));
                trip->setTag(TAG_LAMP_TRIP);
            }
            // The deck's ends are swapped for the way back, since move expects them in walking
            // order.
            const bool over = change.to == bridge::Side::Right;
            const engine::Vec2 deckFrom = layout::at(over ? bridge_layout::kDeckLeft : bridge_layout::kDeckRight);
            const engine::Vec2 deckTo = layout::at(over ? bridge_layout::kDeckRight : bridge_layout::kDeckLeft);
            // Each walker carries its own number by value into its callback, so two walkers
            // finishing together are reported separately.
            for (Person p : change.walkers)
                if (HumanB* h = getHuman(p)) h->move(change.to, deckFrom, deckTo, seconds, [this, p] { finMove(p); });
            return;
        }
    }
}

void BridgeScene::descenderSegundos(float dt) {
    (void)dt;
    const bridge::Tick t = model.tick();
    // A tick the model does not count leaves both sound and display untouched.
    if (!t.counted) return;
    engine::Audio::instance().playEffect(SOUND_TICK);
    // Running out of time goes straight to the finish step, without redrawing the clock.
    if (t.lostNow) {
        checkFinish();
        return;
    }
    showClock();
}

void BridgeScene::finMoveAntorcha() {
    if (botonGo) {
        // A relative turn, so the same action serves both directions: the first crossing takes the
        // arrow from 0 to 180 degrees, the next from 180 to 360, pointing as at the start.
        engine::Action* turn = botonGo->runAction(engine::RotateBy::create(GO_TURN_SECONDS, 180.f));
        turn->setTag(TAG_GO_TURN);
    }
    if (etiquetaGo) {
        // The word turns back as the arrow turns, so it reads upright all along.
        engine::Action* back = etiquetaGo->runAction(engine::RotateBy::create(GO_TURN_SECONDS, -180.f));
        back->setTag(TAG_GO_TURN);
    }
    // The model hears of the arrival before the finish step, which needs the outcome with the lamp
    // already across.
    model.lampArrived();
    checkFinish();
}

void BridgeScene::finMove(Person p) {
    // Told to the model first, so that the panel is redrawn from the seats as they are after the
    // walk.
    model.walkEnded(p);
    if (HumanB* h = getHuman(p)) h->setSelected(false);
    syncSeats();
}

void BridgeScene::showClock() {
    // A negative time is never written; the label keeps its last text.
    if (etiquetaTiempo && model.segundos() >= 0) etiquetaTiempo->setString(bridge::BridgeModel::clockText(model.segundos()));
}

void BridgeScene::syncSeats() {
    // The panel shows who the model has in each seat; a seat's picture is made anew only when
    // its person changes.
    for (int seat = 0; seat < bridge::BridgeModel::SLOTS; ++seat) {
        const std::optional<Person> who = model.slot(seat);
        const int shown = who ? static_cast<int>(*who) : -1;
        // References to the members, so the assignments below update the seat's own picture and
        // record.
        engine::Sprite*& foto = seat == 0 ? fotoAsiento0 : fotoAsiento1;
        int& current = fotoPersona[static_cast<std::size_t>(seat)];
        // Skips only when the record matches and a picture exists exactly when someone is seated.
        // A seat whose picture could not be made thus fails the second test and is tried again at
        // the next call.
        if (current == shown && (foto != nullptr) == (shown >= 0)) continue;
        if (foto) foto->removeFromParent();
        foto = nullptr;
        // Recorded even if no picture follows; -1 stands for an empty seat.
        current = shown;
        HumanB* h = who ? getHuman(*who) : nullptr;
        if (!h) continue;
        foto = engine::Sprite::create(h->getNameOfHuman());
        if (!foto) continue;
        foto->setScale(bridge_layout::kSeatScale);
        foto->setPosition(layout::at(seat == 0 ? bridge_layout::kSeat0 : bridge_layout::kSeat1));
        // Added to the scene and not to the panel, because the seat spots are converted as scene
        // positions.
        addChild(foto, bridge_layout::Z_SEAT_PICTURE);
    }
}

