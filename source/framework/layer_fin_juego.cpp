/*
 * Builds and shows the popup for the end of the game: a darkened layer with a picture, texts, a
 * calendar page and two buttons. mostrar() goes through showPopup, which calls initLayer() only
 * when the tag is free; that creates the layer and then has dibujarContent() fill it. One button
 * closes the popup, the other opens the review prompt and fades to the LOGICA selector. Nearly
 * everything hangs on the background sprite, so positions are fractions of that sprite's size.
 */
#include "source/framework/layer_fin_juego.h"

#include "engine/label.h"
#include "engine/review_prompt.h"
#include "source/app/language_manager.h"
#include "source/framework/puzzle_hooks.h"

namespace {

// Makes a centred label and adds it to `parent`, or returns null with nothing added when the label
// cannot be made. The result lets a caller adjust overflow or alignment afterwards. With an
// outlineWidth of 0 or less the outline colour is ignored.
engine::Label* addLabel(engine::Node* parent, const std::string& text, const std::string& font, float size,
                        const engine::Size& box, engine::Color4B colour, engine::Color4B outline, int outlineWidth,
                        engine::Vec2 position) {
    engine::Label* label =
        engine::Label::createWithTTF(text, font, size, box, engine::TextHAlign::Center, engine::TextVAlign::Center);
    if (!label) return nullptr;
    label->setTextColor(colour);
    if (outlineWidth > 0) label->enableOutline(outline, outlineWidth);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

const engine::Color4B kBlack{0, 0, 0, 255};
const engine::Color4B kWhite{255, 255, 255, 255};

}  // namespace

LayerFinJuego* LayerFinJuego::create() { return createPopup<LayerFinJuego>(); }

// Black at alpha 100 of 255, about 39 %, so the scene stays visible below. Going through
// LayerBase::initWithColor also registers the touch listener.
bool LayerFinJuego::init() { return initWithColor(engine::Color4B{0, 0, 0, 100}); }

LayerFinJuego* LayerFinJuego::initLayer() {
    return buildPopup<LayerFinJuego>([](LayerFinJuego* screen) {
        screen->dibujarContent();
    });
}

LayerFinJuego* LayerFinJuego::mostrar() {
    return showPopup<LayerFinJuego>(TAG_DESBLOQUEADO, Z_ORDER, [] { return initLayer(); }, SOUND_OPEN);
}

// No closing sound is passed, so a direct call hides the popup silently; close() is the route that
// plays it.
void LayerFinJuego::ocultar(engine::Node*) { hidePopup<LayerFinJuego>(TAG_DESBLOQUEADO); }

void LayerFinJuego::close(engine::Node*) {
    // The sound comes first because ocultar() removes this popup and may destroy it, so nothing
    // should touch the object afterwards.
    playSound(SOUND_CLOSE);
    ocultar(nullptr);
}

void LayerFinJuego::dibujarContent() {
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    setContentRect(vs);
    LanguageManager* texts = LanguageManager::getInstance();
    const std::string font = GetFont();

    // Added to the layer itself and before the background is tried, so it is there even when the
    // background picture is missing.
    botonClose_ = Boton::createBoton(this, &LayerFinJuego::close, "ui/close.png");
    if (botonClose_) {
        botonClose_->setPosition(0.9f * vs.width, 0.9f * vs.height);
        // The button starts fully transparent, so its picture is not seen.
        botonClose_->setOpacity(0);
        addChild(botonClose_, 3);
    }

    fondo_ = engine::Sprite::create("finjuego/fondo_naranja.png");
    // Everything below is a child of the background or measured from it, so without it the drawing
    // stops here.
    if (!fondo_) return;
    fondo_->setPosition(0.5f * vs.width, 0.5f * vs.height);
    fondo_->setScale(0.9f);
    addChild(fondo_);
    // This is the size before the 0.9 scale, and children are placed in that unscaled space: on a
    // 1000 x 600 picture the medal goes to (100, 480), then shrinks along with its parent.
    const engine::Size fs = fondo_->getContentSize();

    if (engine::Sprite* medal = engine::Sprite::create("finjuego/medal_fin.png")) {
        medal->setPosition(0.1f * fs.width, 0.8f * fs.height);
        fondo_->addChild(medal);
    }
    // The box is 0.7 of the width centred at 0.6, so on a 1000 wide picture it runs from 250 to
    // 950 and clears the medal's centre at 100. Shrink lets a long translation get smaller to fit.
    if (engine::Label* title = addLabel(fondo_, texts->getStringForKey("FIN_JUEGO_TITULO"), font, 80.f,
                                        engine::Size(0.7f * fs.width, 0.f), kWhite, kBlack, 4,
                                        engine::Vec2(0.6f * fs.width, 0.92f * fs.height)))
        title->setOverflow(engine::LabelOverflow::Shrink);
    // addLabel centres text vertically, so top alignment has to be set afterwards, and only if the
    // label exists.
    if (engine::Label* subtitle = addLabel(fondo_, texts->getStringForKey("FIN_JUEGO_SUBTITULO"), font, 35.f,
                                           engine::Size(0.75f * fs.width, 0.f), engine::Color4B{194, 238, 178, 255},
                                           kBlack, 1, engine::Vec2(0.6f * fs.width, 0.7f * fs.height)))
        subtitle->setVerticalAlignment(engine::TextVAlign::Top);
    // A narrow column, 375 to 625 on a 1000 wide picture, at the same height as the calendar page
    // centred at 750.
    addLabel(fondo_, texts->getStringForKey("FIN_JUEGO_NEXT_UPDATE"), font, 30.f, engine::Size(0.25f * fs.width, 0.f),
             engine::Color4B{176, 23, 23, 255}, kWhite, 4, engine::Vec2(0.5f * fs.width, 0.4f * fs.height));

    // The page is optional. Month and day are its children, placed by its own size, so they move
    // with it and are absent when it is.
    if (engine::Sprite* page = engine::Sprite::create("finjuego/fecha.png")) {
        page->setPosition(0.75f * fs.width, 0.4f * fs.height);
        fondo_->addChild(page);
        const engine::Size ps = page->getContentSize();
        if (engine::Label* month = engine::Label::createWithSystemFont("OCT", "Arial", 30.f)) {
            month->setTextColor(kWhite);
            month->setPosition(0.5f * ps.width, 0.85f * ps.height);
            page->addChild(month);
        }
        if (engine::Label* day = engine::Label::createWithSystemFont("21", "Arial", 90.f)) {
            day->setTextColor(kBlack);
            day->setPosition(0.5f * ps.width, 0.4f * ps.height);
            page->addChild(day);
        }
    }

    botonMain_ = Boton::createBoton(this, &LayerFinJuego::irALogicMode, "finjuego/boton_abajo.png");
    if (botonMain_) {
        markDefaultButton(botonMain_);
        botonMain_->setPosition(0.5f * fs.width, 0.15f * fs.height);
        fondo_->addChild(botonMain_);
        // The text box is 0.8 of the button each way: a 300 x 100 button gives 240 x 80, and
        // longer translations shrink to fit.
        const engine::Size bs = botonMain_->getContentSize();
        if (engine::Label* label = addLabel(
                botonMain_, texts->getStringForKey("OK_REDIRECT_ME_GOOGLE", "OK_REDIRECT_ME_GOOGLE"), font, 30.f,
                engine::Size(0.8f * bs.width, 0.8f * bs.height), kWhite, kBlack, 3,
                engine::Vec2(0.5f * bs.width, 0.5f * bs.height)))
            label->setOverflow(engine::LabelOverflow::Shrink);
    }
}

// The prompt is given its texts before it is shown, and the scene change is asked for last. The
// popup is a child of the running scene, so it goes away with that scene, without ocultar() or the
// closing sound.
void LayerFinJuego::irALogicMode(engine::Node*) {
    LanguageManager* texts = LanguageManager::getInstance();
    engine::ReviewPrompt::init();
    engine::ReviewPrompt::setTexts(REVIEW_TITLE, texts->getStringForKey("FIN_JUEGO_RATE"),
                                   texts->getStringForKey("RATE_PREMIO_IR"), "", "Cancel");
    engine::ReviewPrompt::show(true);
    engine::Scene* next = LevelSelectors::sceneFor(LOGICA);
    // When no selector can be made the current scene stays, with this popup still open.
    if (next) engine::Director::getInstance()->replaceSceneWithFade(next, 0.5f);
}
