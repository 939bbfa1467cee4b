/*
 * Plays the tutorial as a chain of timed actions on one layer. After the transition the logo, the
 * explorer and the first bubble appear in turn; from then on each accepted click raises pagina and
 * click() starts that page's method. Pages share a single bubble, whose text or picture is swapped
 * before pop() animates it, and most of them end in an action that enables next again. Such
 * actions carry the page number they were made for, so late ones are dropped. The last click
 * records completion and opens the title scene.
 */
#include "source/menus/tutorial_scene.h"

#include <algorithm>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/picture_preloader.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/menus/inicio.h"

namespace {

// Marks the bubble's running pop so that a newer one can stop it without touching the bubble's
// moves.
constexpr int TAG_POP = 7301;
const engine::Color4B kTextColour{110, 153, 61, 255};

engine::ActionInterval* eased(engine::ActionInterval* a) { return engine::EaseInOut::create(a, 3.f); }

}  // namespace

engine::Scene* TutorialScene::scene() {
    engine::Scene* s = engine::Scene::create();
    TutorialScene* layer = create();
    if (!s || !layer) return nullptr;
    s->addChild(layer);
    return s;
}

TutorialScene* TutorialScene::create() {
    auto* p = new TutorialScene();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

const char* TutorialScene::logoFor(engine::Language language) {
    switch (language) {
        case engine::Language::Russian: return "inicio/simplelogo_ru.png";
        case engine::Language::Korean: return "inicio/simplelogo_ko.png";
        case engine::Language::German: return "inicio/simplelogo_de.png";
        default: return "inicio/simplelogo.png";
    }
}

bool TutorialScene::init() {
    if (!engine::Layer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float W = visibleSize.width, H = visibleSize.height;

    engine::Audio& audio = engine::Audio::instance();
    // Music that is already playing goes on without a restart, and its volume is left as it is.
    if (!audio.isBackgroundMusicPlaying()) {
        audio.playBackgroundMusic(Inicio::MUSIC, true);
        audio.setBackgroundMusicVolume(Inicio::MUSIC_VOLUME);
    }

    engine::Sprite* fondo = engine::Sprite::create("tutorial/fondo.png");
    if (fondo) {
        fondo->setPosition(origin + engine::Vec2(W / 2.f, H / 2.f));
        const engine::Size fs = fondo->getContentSize();
        // Taking the larger ratio makes the background cover the whole window, cropping rather
        // than leaving bars. A 960 x 640 picture in a 1920 x 1080 window gives 2 and 1.69, so 2 is
        // used and the picture overflows in height. The two world pictures reuse this scale.
        if (fs.width > 0.f && fs.height > 0.f) escalaFondo = std::max(W / fs.width, H / fs.height);
        fondo->setScale(escalaFondo);
        addChild(fondo, 0);
    }

    // The order matters: the background is measured and escalaFondo worked out before the factor
    // changes, while the logo, the button and the later pictures are created after it. A width of
    // 1920 gives 0.5.
    director->setContentScaleFactor(960.f / W);

    logo = engine::Sprite::create(logoFor(engine::Device::language()));
    if (logo) {
        // The logo waits just above the window, its lower edge on the top edge, until animarLogo()
        // brings it down.
        logo->setPosition(engine::Vec2(0.5f * W, H + logo->getContentSize().height / 2.f));
        addChild(logo, 2);
    }

    botonNext = Boton::createBoton(this, &TutorialScene::click, "ui/skip.png");
    if (botonNext) {
        botonNext->setPosition(engine::Vec2(0.8f * W, 0.2f * H));
        // The button starts invisible, and click() ignores it as long as nextEnabled is false;
        // activarNext() changes both.
        botonNext->setOpacity(0);
        botonNext->setSound(SOUND_NEXT);
        addChild(botonNext, 60);
    }
    pagina = 0;
    nextEnabled = false;
    // The comic's panels come one after another as the story plays: decoded while it starts.
    engine::PicturePreloader::instance().preload(
        {"tutorial/", "levelunlocked/explorer_xxl_without_bulb.png", "elixircomun/elixir_m_relieve.png"});
    return true;
}

void TutorialScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // Counted from the end of the transition, the logo drops at 0.5 s and the explorer comes at
    // 1.5 s. aparecerExplorer() then waits one more second, so the first bubble opens at 2.5 s and
    // next is enabled at about 3.1 s.
    runAction(engine::Sequence::create({engine::DelayTime::create(0.5f),
                                        engine::CallFunc::create([this] { animarLogo(); }),
                                        engine::DelayTime::create(1.f),
                                        engine::CallFunc::create([this] { aparecerExplorer(); })}));
}

// ---- the next button ------------------------------------------------------------------------

void TutorialScene::click(engine::Node* /*sender*/) {
    if (!nextEnabled) return;
    // Next is locked before the page changes, so a quick second tap cannot skip a page. The new
    // page has to enable it again.
    desactivarNext();
    // Page 0 is the first bubble, which no click opens, so the cases start at 1. The ninth
    // accepted click makes pagina 9 and falls to the default, which ends the tutorial.
    ++pagina;
    switch (pagina) {
        case 1: mostrarComic2(); break;
        case 2: mostrarComic3(); break;
        case 3: mostrarExplicacionLogicWorld2(); break;
        case 4: actualizarComicPorLogicWorld(); break;
        case 5: mostrarElixirNecesario(); break;
        case 6: ocultarExploradorYMostrarBrujo(); break;
        case 7: mostrarComicBrujo2(); break;
        case 8: mostrarComicBrujo3(); break;
        default:
            LogicSQLHelper::getInstance()->setTutorialSuperado();
            irAInicio();
            break;
    }
}

void TutorialScene::activarNext() {
    visibleSize = engine::Director::getInstance()->getVisibleSize();
    if (botonNext) {
        // A fade-out from desactivarNext() may still be running; left alone, its final Place would
        // throw the button off the screen after it had been shown here.
        botonNext->stopAllActions();
        // The position has to be set each time because desactivarNext() leaves the button at
        // (-1000, -1000).
        botonNext->setPosition(engine::Vec2(0.8f * visibleSize.width, 0.2f * visibleSize.height));
        botonNext->runAction(engine::FadeIn::create(0.1f));
    }
    nextEnabled = true;
}

void TutorialScene::activarNextEnPagina(int page) {
    if (page == pagina) activarNext();
}

engine::FiniteTimeAction* TutorialScene::activarNextAction() {
    // The page is read now, when the action is built, and not when it runs. An action built on
    // page 5 that fires on page 6 compares 5 with 6 and does nothing.
    const int page = pagina;
    return engine::CallFunc::create([this, page] { activarNextEnPagina(page); });
}

void TutorialScene::desactivarNext() {
    if (botonNext) {
        botonNext->stopAllActions();
        // The button moves away only after the fade, which would otherwise not be seen. Clicks are
        // refused at once through nextEnabled, without waiting for either step.
        botonNext->runAction(engine::Sequence::create(
            {engine::FadeOut::create(0.1f), engine::Place::create(engine::Vec2(-1000.f, -1000.f))}));
    }
    nextEnabled = false;
}

void TutorialScene::irAInicio() {
    engine::Audio::instance().playEffect("sounds/ui/elegirnivel.mp3");
    engine::Scene* next = Inicio::scene();
    if (next) engine::Director::getInstance()->replaceSceneWithFade(next, 0.5f);
}

// ---- the bubble -----------------------------------------------------------------------------

engine::Label* TutorialScene::getTexto() const {
    // Null both when there is no bubble and when the bubble has no text at the moment, as on the
    // page that shows only the Logic picture.
    return bocadillo ? dynamic_cast<engine::Label*>(bocadillo->getChildByTag(TAG_TEXTO)) : nullptr;
}

float TutorialScene::escalaBocadillo() const {
    // A window 1920 wide gives 0.5 and one 1280 wide gives 0.75; at 960 or less the bubble keeps
    // scale 1.
    return visibleSize.width > 960.f ? 960.f / visibleSize.width : 1.f;
}

float TutorialScene::alturaBocadillo(float designada) const {
    constexpr float kHueco = 8.f;  // between the bubble's top and the logo's bottom
    if (!logo || !bocadillo) return designada;
    // Where the logo comes to rest (animarLogo), its bottom edge.
    const float h = logo->getContentSize().height;
    // The logo's centre rests 0.75 of its height below the top, so its lower edge is 1.25 heights
    // down. In a window 640 high with a logo of 100 that is 515; a bubble 300 high at scale 1 may
    // then be centred at 515 - 8 - 150 = 357 at most, so a designed height of 384 becomes 357.
    const float baseLogo = visibleSize.height - 0.75f * h - 0.5f * h;
    // Uses the scale at rest rather than the current one, since the bubble may be at 0 or in the
    // middle of a pop when its place is worked out.
    const float medioAlto = 0.5f * escalaBocadillo() * bocadillo->getContentSize().height;
    return std::min(designada, baseLogo - kHueco - medioAlto);
}

void TutorialScene::escribirTexto(const std::string& key, float size) {
    if (!bocadillo) return;
    // The old label goes first, so the bubble holds one text under this tag and getTexto() finds
    // the current one.
    bocadillo->removeChildByTag(TAG_TEXTO);
    // This is the bubble's unscaled size: the label is its child, so it is laid out in the
    // bubble's own coordinates and grows and shrinks with it.
    const engine::Size bs = bocadillo->getContentSize();
    engine::Label* texto = engine::Label::createWithTTF(LanguageManager::getInstance()->getStringForKey(key), GetFont(),
                                                        size, engine::Size(0.8f * bs.width, 0.7f * bs.height),
                                                        engine::TextHAlign::Center, engine::TextVAlign::Center);
    if (!texto) return;
    texto->setTextColor(kTextColour);
    // Only the first page's text is known to fit; the others shrink into the box.
    if (pagina > 0) texto->setOverflow(engine::LabelOverflow::Shrink);
    texto->setPosition(engine::Vec2(0.5f * bs.width, 0.6f * bs.height));
    bocadillo->addChild(texto, 1, TAG_TEXTO);
}

void TutorialScene::pop(bool enableNext) {
    // With no bubble there is no animation to wait for, so next is enabled at once.
    if (!bocadillo) {
        if (enableNext) activarNext();
        return;
    }
    // Two pops at once would both drive the scale. Stopping the old one also cancels its sound and
    // its enabling of next if they have not run yet.
    bocadillo->stopActionByTag(TAG_POP);
    const float k = escalaBocadillo();
    // The sequence runs in order, so the sound and then next come 0.6 s after the start. On a
    // window 1920 wide the scale goes to 0.55 and settles at 0.5.
    std::vector<engine::FiniteTimeAction*> steps = {eased(engine::ScaleTo::create(0.3f, 1.1f * k)),
                                                    eased(engine::ScaleTo::create(0.3f, k)), getActionPlaySonido()};
    if (enableNext) steps.push_back(activarNextAction());
    engine::Action* a = bocadillo->runAction(engine::Sequence::create(steps));
    a->setTag(TAG_POP);
}

void TutorialScene::playSonido() { engine::Audio::instance().playEffect(SOUND_BUBBLE); }

engine::FiniteTimeAction* TutorialScene::getActionPlaySonido() {
    return engine::CallFunc::create([this] { playSonido(); });
}

// ---- the explorer's pages ---------------------------------------------------------------------

void TutorialScene::animarLogo() {
    if (!logo) return;
    const float h = logo->getContentSize().height;
    // The negative jump height bends the path downwards: the logo drops below its resting place
    // and comes back up to it. alturaBocadillo() relies on this same end point, so the two must
    // change together.
    logo->runAction(eased(engine::JumpTo::create(
        0.5f, engine::Vec2(0.5f * visibleSize.width, visibleSize.height - 0.75f * h), -h, 1)));
}

void TutorialScene::aparecerExplorer() {
    engine::ColorLayer* sombra =
        engine::ColorLayer::create(engine::Color4B{0, 0, 0, 0}, visibleSize.width, visibleSize.height);
    if (sombra) {
        // The background and this shade over it stay still: one picture of both once faded in.
        sombra->setFlattensWhatIsBehind(true);
        // Order 1 puts the shade over the background at 0 and under the logo and worlds at 2, the
        // characters at 3 and the bubble at 4.
        addChild(sombra, 1);
        sombra->runAction(engine::FadeTo::create(1.f, 150));
    }
    engine::Sprite* explorer = engine::Sprite::create("levelunlocked/explorer_xxl_without_bulb.png");
    if (explorer) {
        const engine::Size es = explorer->getContentSize();
        // Starts wholly outside the left edge and slides in until it stands flush with the left
        // and bottom edges.
        explorer->setPosition(engine::Vec2(-es.width / 2.f, es.height / 2.f));
        addChild(explorer, 3, TAG_EXPLORER);
        explorer->runAction(engine::MoveTo::create(0.5f, engine::Vec2(es.width / 2.f, es.height / 2.f)));
    }
    // By then the shade has finished its 1 s fade and the explorer its 0.5 s slide.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.f), engine::CallFunc::create([this] { mostrarComic1(); })}));
}

void TutorialScene::mostrarComic1() {
    bocadillo = engine::Sprite::create("tutorial/comic.png");
    if (!bocadillo) return;
    bocadillo->setPosition(engine::Vec2(0.6f * visibleSize.width, alturaBocadillo(0.6f * visibleSize.height)));
    // Starting from nothing lets the first pop open the bubble. This must come before the scale
    // actions run.
    bocadillo->setScale(0.f);
    addChild(bocadillo, 4);
    escribirTexto("TUTORIAL_PASO_1");
    // The first page enables next before its sound.
    const float k = escalaBocadillo();
    engine::Action* a = bocadillo->runAction(engine::Sequence::create(
        {eased(engine::ScaleTo::create(0.3f, 1.1f * k)), eased(engine::ScaleTo::create(0.3f, k)), activarNextAction(),
         getActionPlaySonido()}));
    a->setTag(TAG_POP);
}

void TutorialScene::mostrarComic2() {
    escribirTexto("TUTORIAL_PASO_2");
    pop(true);
}

void TutorialScene::mostrarComic3() {
    if (engine::Node* explorer = getChildByTag(TAG_EXPLORER)) {
        const engine::Size es = explorer->getContentSize();
        // The explorer steps partly out of view: with these fractions the left quarter and the
        // lowest tenth of the picture lie outside the window.
        explorer->runAction(engine::MoveTo::create(0.5f, engine::Vec2(0.25f * es.width, 0.4f * es.height)));
    }
    if (bocadillo)
        bocadillo->runAction(
            engine::MoveTo::create(0.5f, engine::Vec2(0.4f * visibleSize.width, alturaBocadillo(0.6f * visibleSize.height))));
    // The world enters at 0.5 s, when the explorer and the bubble have stopped, and its slide
    // takes 0.6 s. The text follows at 1.1 s, and its pop enables next at about 1.7 s.
    runAction(engine::Sequence::create({engine::DelayTime::create(0.5f),
                                        engine::CallFunc::create([this] { mostrarLogicWorld(); }),
                                        engine::DelayTime::create(0.6f),
                                        engine::CallFunc::create([this] { mostrarExplicacionLogicWorld(); })}));
}

void TutorialScene::mostrarExplicacionLogicWorld() {
    escribirTexto("TUTORIAL_PASO_2_EXPLICARLOGIC");
    pop(true);
}

void TutorialScene::mostrarExplicacionLogicWorld2() {
    escribirTexto("TUTORIAL_PASO_2_EXPLICARLOGIC2");
    pop(true);
}

void TutorialScene::actualizarComicPorLogicWorld() {
    // This page has a picture in place of words, so the text is removed and none is written; the
    // next escribirTexto() brings a label back.
    if (bocadillo) {
        bocadillo->setTexture("tutorial/comic_logic.png");
        bocadillo->removeChildByTag(TAG_TEXTO);
    }
    pop(true);
}

// Puts back the plain bubble that the Logic page replaced, before writing the new text.
void TutorialScene::actualizarComicPorDefecto() {
    if (bocadillo) bocadillo->setTexture("tutorial/comic.png");
    escribirTexto("TUTORIAL_PASO_3_ELIXIR_NECESARIO", 35.f);
    pop(true);
}

void TutorialScene::mostrarElixirNecesario() {
    actualizarComicPorDefecto();
    if (!bocadillo) return;
    engine::Sprite* elixir = engine::Sprite::create("elixircomun/elixir_m_relieve.png");
    if (!elixir) return;
    elixir->setScale(0.6f);
    // The icon is a child of the bubble, so this place is in the bubble's coordinates and the icon
    // shrinks away with it. It stays there until actualizarComicPorDefectoBrujo() clears the
    // children.
    elixir->setPosition(
        engine::Vec2(0.5f * bocadillo->getContentSize().width, 0.82f * elixir->getContentSize().height));
    bocadillo->addChild(elixir, 2);
    // The wait and the two scalings take 1.5 + 0.3 + 0.3 = 2.1 s, the same as the delay below, so
    // the sound falls at the end of the icon's pulse. Change both together.
    elixir->runAction(engine::Sequence::create({engine::DelayTime::create(1.5f),
                                                eased(engine::ScaleTo::create(0.3f, 0.7f)),
                                                eased(engine::ScaleTo::create(0.3f, 0.6f))}));
    // The icon's sound and the second enable belong to this page only.
    const int page = pagina;
    // The pop has already enabled next after 0.6 s, so the player may turn the page before this
    // runs; the comparison then keeps the sound and the button out of the wizard's page.
    runAction(engine::Sequence::create({engine::DelayTime::create(2.1f), engine::CallFunc::create([this, page] {
                                            if (page != pagina) return;
                                            playSonido();
                                            activarNextEnPagina(page);
                                        })}));
}

void TutorialScene::ocultarExploradorYMostrarBrujo() {
    if (bocadillo) bocadillo->runAction(engine::ScaleTo::create(0.5f, 0.f));
    if (logicWorld)
        logicWorld->runAction(eased(engine::MoveTo::create(
            0.6f, engine::Vec2(visibleSize.width + logicWorld->getContentSize().width / 2.f, 0.5f * visibleSize.height))));
    if (engine::Node* explorer = getChildByTag(TAG_EXPLORER))
        explorer->runAction(engine::Sequence::create({engine::DelayTime::create(0.5f), engine::RemoveSelf::create()}));
    // The wizard enters at 0.5 s, his text is set at 1 s and next is enabled at 2 s. That last
    // step is needed because the wizard's first bubble uses pop(false). The page number is taken
    // here, while pagina is still 6.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { mostrarBrujo(); }),
         engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { mostrarComicBrujo1(); }),
         engine::DelayTime::create(1.f), activarNextAction()}));
}

// ---- the wizard's pages -----------------------------------------------------------------------

void TutorialScene::mostrarBrujo() {
    const float W = visibleSize.width, H = visibleSize.height;
    engine::Sprite* brujo = engine::Sprite::create("tutorial/brujo_xxl.png");
    if (brujo) {
        const engine::Size bs = brujo->getContentSize();
        brujo->setPosition(engine::Vec2(W + bs.width / 2.f, bs.height / 2.f));
        addChild(brujo, 3, TAG_BRUJO);
        // His slide and pause end 1 s after he enters, about 1.5 s into the page. The text is then
        // set again, and the new pop replaces the one started at 1 s.
        brujo->runAction(engine::Sequence::create(
            {engine::MoveTo::create(0.5f, engine::Vec2(W - bs.width / 2.f, bs.height / 2.f)),
             engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { mostrarComicBrujo1(); }),
             getActionPlaySonido()}));
    }
    // The Elixir world hangs on the bubble's move: it slides in from the left once the bubble has
    // moved for 0.5 s, and without a bubble it does not come.
    if (bocadillo)
        bocadillo->runAction(engine::Sequence::create({engine::MoveTo::create(0.5f, engine::Vec2(0.6f * W, alturaBocadillo(0.5f * H))),
                                                       engine::CallFunc::create([this] { mostrarElixirWorld(); }),
                                                       engine::DelayTime::create(0.6f)}));
}

void TutorialScene::actualizarComicPorDefectoBrujo() {
    if (!bocadillo) return;
    bocadillo->setTexture("tutorial/comic_reverse.png");
    // Clears the elixir icon as well as the text, so the new text must be written after this.
    bocadillo->removeAllChildrenWithCleanup(true);
    bocadillo->setPosition(engine::Vec2(0.5f * visibleSize.width, alturaBocadillo(0.6f * visibleSize.height)));
    escribirTexto("TUTORIAL_PASO_1_BRUJO");
    // Next is left alone here: the sequence in ocultarExploradorYMostrarBrujo() enables it.
    pop(false);
}

void TutorialScene::mostrarComicBrujo1() {
    actualizarComicPorDefectoBrujo();
    escribirTexto("TUTORIAL_PASO_1_BRUJO");
}

void TutorialScene::mostrarComicBrujo2() {
    escribirTexto("TUTORIAL_PASO_2_BRUJO", 35.f);
    pop(true);
}

void TutorialScene::mostrarComicBrujo3() {
    escribirTexto("TUTORIAL_PASO_3_BRUJO");
    pop(true);
}

// ---- the two worlds ---------------------------------------------------------------------------

void TutorialScene::mostrarLogicWorld() {
    logicWorld = engine::Sprite::create("inicio/derecha.png");
    if (!logicWorld) return;
    const float w = logicWorld->getContentSize().width;
    // Shares the background's scale so that the world keeps its proportion to it.
    logicWorld->setScale(escalaFondo);
    logicWorld->setPosition(engine::Vec2(visibleSize.width + w / 2.f, 0.5f * visibleSize.height));
    addChild(logicWorld, 2);
    // Rests 0.34 of its width right of the middle, mirrored by the Elixir world on the left. With
    // a window 960 wide and a picture 600 wide the centres are 684 and 276.
    logicWorld->runAction(eased(
        engine::MoveTo::create(0.6f, engine::Vec2(0.5f * visibleSize.width + 0.34f * w, 0.5f * visibleSize.height))));
}

void TutorialScene::mostrarElixirWorld() {
    elixirWorld = engine::Sprite::create("inicio/izquierda.png");
    if (!elixirWorld) return;
    const float w = elixirWorld->getContentSize().width;
    elixirWorld->setScale(escalaFondo);
    elixirWorld->setPosition(engine::Vec2(-w / 2.f, 0.5f * visibleSize.height));
    addChild(elixirWorld, 2);
    elixirWorld->runAction(
        eased(engine::MoveTo::create(0.6f, engine::Vec2(0.5f * visibleSize.width - 0.34f * w, 0.5f * visibleSize.height))));
}
