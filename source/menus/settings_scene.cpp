/*
 * Lays out the settings as fractions of the visible size and connects each control to a small
 * handler. PlayerSettings, the device language and the view hold the real state; the widgets only
 * mirror it. Handlers for sound and full screen change that state and then call refresh, which
 * repaints switches, bars and pills from it. Choosing a language instead replaces the scene,
 * because its texts are fetched while init runs. Controls that could not be made stay null, so
 * code that uses them checks first.
 */
#include "source/menus/settings_scene.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/nine_slice.h"
#include "engine/sprite.h"
#include "engine/view.h"
#include "source/app/language_manager.h"
#include "source/menus/inicio.h"
#include "source/menus/layer_reset_progress.h"

namespace {
const engine::Color4B kInk(58, 42, 26, 255);             // the outline brown, on the paper panel
// refresh paints with this colour and litSegments recognises lit blocks by it, so both must keep
// using the same constant.
const engine::Color3B kLit(255, 210, 63);                // gold
const engine::Color3B kUnlit(154, 154, 154);             // neutral grey shade
constexpr float kRowLeft = 0.13f;                        // of the width: where the row names start
// With kRowLeft this ends the name box at 0.38 of the width, clear of the switches centred at
// 0.45.
constexpr float kRowNameWidth = 0.25f;
// The scale factor in init is this over the smaller of it and the window's width: 1 at 1280 wide,
// 2 at 480 wide, where pictures come out half as large.
constexpr float kDesignWidth = 960.f;

const char* switchPicture(bool on) { return on ? "ui/ok.png" : "ui/close.png"; }

engine::View* view() { return engine::Director::getInstance()->getView(); }
}  // namespace

// When the layer cannot be built the scene is still returned, without content.
engine::Scene* SettingsScene::scene() {
    engine::Scene* s = engine::Scene::create();
    if (SettingsScene* layer = create()) s->addChild(layer);
    return s;
}

SettingsScene* SettingsScene::create() { return engine::createAutoreleased<SettingsScene>(); }

// The order matters: size_ is filled before rowLabel and levelBar read it, the scale factor is set
// before pictures are made and measured, and refresh comes after the controls it paints.
bool SettingsScene::init() {
    if (!engine::Layer::init()) return false;
    size_ = engine::Director::getInstance()->getVisibleSize();
    const float w = size_.width, h = size_.height;
    // The title screen grows its pictures with the width; here the rows are spaced by the height,
    // so pictures keep their design size on a wide window (and shrink on a narrower one), as the
    // puzzles' do, or the switches and the language pills would run into each other.
    if (w > 0.f) engine::Director::getInstance()->setContentScaleFactor(kDesignWidth / std::min(w, kDesignWidth));

    if (engine::Sprite* background = engine::Sprite::create("inicio/background.png")) {
        background->setPosition(0.5f * w, 0.5f * h);
        const engine::Size bs = background->getContentSize();
        // The larger ratio makes the picture cover the window, cropping the other direction:
        // ratios of 2 and 1.33 give a scale of 2. An empty size is skipped to avoid dividing by
        // zero.
        if (bs.width > 0.f && bs.height > 0.f) background->setScale(std::max(w / bs.width, h / bs.height));
        addChild(background, 0);
    }
    if (engine::NineSliceSprite* panel = engine::NineSliceSprite::create("ui/levels/panel.png")) {
        panel->setPreferredSize(engine::Size(0.86f * w, 0.9f * h));
        panel->setPosition(0.5f * w, 0.5f * h);
        addChild(panel, 1);
    }
    LanguageManager* texts = LanguageManager::getInstance();
    texts_[0] = engine::Label::createWithTTF(texts->getStringForKey("SETTINGS_TITLE"), GetFont(), 46.f,
                                             engine::Size(0.5f * w, 0.1f * h), engine::TextHAlign::Center,
                                             engine::TextVAlign::Center);
    if (texts_[0]) {
        texts_[0]->setOverflow(engine::LabelOverflow::Shrink);
        texts_[0]->setTextColor(kInk);
        texts_[0]->setPosition(0.5f * w, 0.87f * h);
        addChild(texts_[0], 2);
    }
    back_ = smallButton(&SettingsScene::back, "ui/back.png", 0.1f * w, 0.87f * h, 1.f);

    // Music and sounds: the switch, then minus, the bar and plus.
    const float musicY = 0.73f * h, soundsY = 0.6f * h;
    texts_[1] = rowLabel("SETTINGS_MUSIC", musicY);
    texts_[2] = rowLabel("SETTINGS_SOUNDS", soundsY);
    // The pictures given to the switches here are provisional; refresh at the end of init puts in
    // those that match the settings.
    musicSwitch_ = smallButton(&SettingsScene::toggleMusic, switchPicture(true), 0.45f * w, musicY, 0.8f);
    soundsSwitch_ = smallButton(&SettingsScene::toggleSounds, switchPicture(true), 0.45f * w, soundsY, 0.8f);
    musicDown_ = smallButton(&SettingsScene::musicDown, "ui/back.png", 0.55f * w, musicY, 0.65f);
    soundsDown_ = smallButton(&SettingsScene::soundsDown, "ui/back.png", 0.55f * w, soundsY, 0.65f);
    // The bar takes 0.2 of the width from its start at 0.6, so its blocks end just short of 0.8,
    // leaving room for plus at 0.85.
    levelBar(musicBar_, 0.6f * w, musicY);
    levelBar(soundsBar_, 0.6f * w, soundsY);
    musicUp_ = smallButton(&SettingsScene::musicUp, "ui/skip.png", 0.85f * w, musicY, 0.65f);
    soundsUp_ = smallButton(&SettingsScene::soundsUp, "ui/skip.png", 0.85f * w, soundsY, 0.65f);

    // The languages, three to a line, each named in itself and in a font that has its letters.
    texts_[3] = rowLabel("SETTINGS_LANGUAGE", 0.43f * h);
    for (int i = 0; i < PlayerSettings::LANGUAGE_COUNT; ++i) {
        // Index 4, for example, falls in the second column of the second line: x is 0.63 of the
        // width and y 0.38 of the height.
        const float x = (0.465f + 0.165f * static_cast<float>(i % 3)) * w;
        const float y = (i < 3 ? 0.47f : 0.38f) * h;
        Boton* pill = smallButton(&SettingsScene::chooseLanguage, "ui/pill.png", x, y, 0.72f);
        if (!pill) continue;
        // chooseLanguage gets only the sender, so the tag must be the index into LANGUAGES.
        pill->setTag(i);
        const engine::Size ps = pill->getContentSize();
        const PlayerSettings::LanguageChoice& lang = PlayerSettings::LANGUAGES[i];
        if (engine::Label* name = engine::Label::createWithTTF(lang.name, FontForLanguage(lang.language), 30.f,
                                                               engine::Size(0.8f * ps.width, 0.8f * ps.height),
                                                               engine::TextHAlign::Center, engine::TextVAlign::Center)) {
            name->setOverflow(engine::LabelOverflow::Shrink);
            name->setTextColor(kInk);
            name->setPosition(0.5f * ps.width, 0.5f * ps.height);
            // As a child of the pill the name is placed in the pill's own coordinates and shrinks
            // with its 0.72 scale.
            pill->addChild(name, 1);
        }
        languages_[static_cast<size_t>(i)] = pill;
    }

    texts_[4] = rowLabel("SETTINGS_FULLSCREEN", 0.25f * h);
    fullscreenSwitch_ = smallButton(&SettingsScene::toggleFullscreen, switchPicture(false), 0.45f * w, 0.25f * h, 0.8f);

    // The scale of 1.25 applies to the label inside too, so its size of 28 appears as 35.
    reset_ = smallButton(&SettingsScene::askReset, "ui/pill_bad.png", 0.5f * w, 0.12f * h, 1.25f);
    if (reset_) {
        const engine::Size rs = reset_->getContentSize();
        texts_[5] = engine::Label::createWithTTF(texts->getStringForKey("SETTINGS_RESET"), GetFont(), 28.f,
                                                 engine::Size(0.84f * rs.width, 0.7f * rs.height),
                                                 engine::TextHAlign::Center, engine::TextVAlign::Center);
        if (texts_[5]) {
            texts_[5]->setOverflow(engine::LabelOverflow::Shrink);
            texts_[5]->setTextColor(engine::Color4B(255, 255, 255, 255));
            texts_[5]->enableOutline(kInk, 2);
            texts_[5]->setPosition(0.5f * rs.width, 0.5f * rs.height);
            reset_->addChild(texts_[5], 1);
        }
    }
    refresh();
    setKeypadEnabled(true);
    return true;
}

engine::Label* SettingsScene::rowLabel(const char* key, float y) {
    engine::Label* l = engine::Label::createWithTTF(LanguageManager::getInstance()->getStringForKey(key), GetFont(), 32.f,
                                                    engine::Size(kRowNameWidth * size_.width, 0.1f * size_.height),
                                                    engine::TextHAlign::Left, engine::TextVAlign::Center);
    if (!l) return nullptr;
    l->setOverflow(engine::LabelOverflow::Shrink);
    l->setTextColor(kInk);
    // Anchored at the left middle, so names of different lengths start on the same vertical line.
    l->setAnchorPoint({0.f, 0.5f});
    l->setPosition(kRowLeft * size_.width, y);
    addChild(l, 2);
    return l;
}

// Makes, places and adds one button. The layer keeps it as a child; the returned pointer is for
// later updates only and is null if creation failed.
Boton* SettingsScene::smallButton(void (SettingsScene::*action)(engine::Node*), const char* image, float x, float y,
                                  float scale) {
    Boton* b = Boton::createBoton(this, action, image);
    if (!b) return nullptr;
    b->setScale(scale);
    b->setSound(SOUND_CLICK);
    b->setPosition(x, y);
    addChild(b, 2);
    return b;
}

void SettingsScene::levelBar(std::array<engine::Node*, SEGMENTS>& bar, float x, float y) {
    // At a width of 960 a step is 19.2: a block of 13.44 and a gap of 5.76.
    const float step = 0.2f * size_.width / static_cast<float>(SEGMENTS);
    for (int i = 0; i < SEGMENTS; ++i) {
        const float height = 14.f + 2.6f * static_cast<float>(i);  // rising, as volume does
        engine::ColorLayer* block = engine::ColorLayer::create(engine::Color4B(255, 255, 255, 255), 0.7f * step, height);
        if (!block) continue;
        // Blocks share the bottom line y - 20 and grow upward from 14 to 37.4, so the row's centre
        // line passes through the taller ones.
        block->setPosition(x + step * static_cast<float>(i), y - 20.f);
        addChild(block, 2);
        bar[static_cast<size_t>(i)] = block;
    }
}

// Counts what is painted, not what is stored, so the result is that of the last refresh; blocks
// that could not be made count as unlit.
int SettingsScene::litSegments(bool music) const {
    const auto& bar = music ? musicBar_ : soundsBar_;
    int lit = 0;
    for (engine::Node* n : bar) lit += n && n->getColor() == kLit;
    return lit;
}

void SettingsScene::refresh() {
    const bool music = PlayerSettings::musicOn(), sounds = PlayerSettings::soundsOn();
    if (musicSwitch_) musicSwitch_->setTexture(switchPicture(music));
    if (soundsSwitch_) soundsSwitch_->setTexture(switchPicture(sounds));
    // A level of 70 lights blocks 0 to 6. A switched-off row lights none, whatever its stored
    // level. Results outside 0 to 10 do no harm to the loop: 11 lights all blocks and -1 none.
    const int musicLit = music ? PlayerSettings::musicLevel() / LEVEL_STEP : 0;
    const int soundsLit = sounds ? PlayerSettings::soundsLevel() / LEVEL_STEP : 0;
    for (int i = 0; i < SEGMENTS; ++i) {
        if (engine::Node* n = musicBar_[static_cast<size_t>(i)]) n->setColor(i < musicLit ? kLit : kUnlit);
        if (engine::Node* n = soundsBar_[static_cast<size_t>(i)]) n->setColor(i < soundsLit ? kLit : kUnlit);
    }
    // A language without texts of its own is shown in English.
    engine::Language current = engine::Device::language();
    if (current == engine::Language::Other) current = engine::Language::English;
    for (int i = 0; i < PlayerSettings::LANGUAGE_COUNT; ++i)
        if (Boton* pill = languages_[static_cast<size_t>(i)])
            pill->setTexture(PlayerSettings::LANGUAGES[i].language == current ? "ui/pill_on.png" : "ui/pill.png");
    // Without a view the switch shows off; the test order keeps isFullscreen from being called on
    // null.
    if (fullscreenSwitch_) fullscreenSwitch_->setTexture(switchPicture(view() && view()->isFullscreen()));
}

// Only the switch changes here. The level is left alone, so with 70 stored the bar goes dark and
// later shows seven blocks again.
void SettingsScene::toggleMusic(engine::Node*) {
    PlayerSettings::setMusicOn(!PlayerSettings::musicOn());
    refresh();
}

void SettingsScene::toggleSounds(engine::Node*) {
    PlayerSettings::setSoundsOn(!PlayerSettings::soundsOn());
    refresh();
}

// Raising the level of a switched-off row switches it on: the player wants to hear it.
void SettingsScene::musicDown(engine::Node*) {
    PlayerSettings::setMusicLevel(PlayerSettings::musicLevel() - LEVEL_STEP);
    refresh();
}

// Switching on does not replace the raise: from off with 30 stored, one tap switches on and asks
// for 40. Minus, by contrast, leaves the switch as it is.
void SettingsScene::musicUp(engine::Node*) {
    if (!PlayerSettings::musicOn()) PlayerSettings::setMusicOn(true);
    PlayerSettings::setMusicLevel(PlayerSettings::musicLevel() + LEVEL_STEP);
    refresh();
}

void SettingsScene::soundsDown(engine::Node*) {
    PlayerSettings::setSoundsLevel(PlayerSettings::soundsLevel() - LEVEL_STEP);
    refresh();
}

void SettingsScene::soundsUp(engine::Node*) {
    if (!PlayerSettings::soundsOn()) PlayerSettings::setSoundsOn(true);
    PlayerSettings::setSoundsLevel(PlayerSettings::soundsLevel() + LEVEL_STEP);
    refresh();
}

void SettingsScene::chooseLanguage(engine::Node* sender) {
    if (!sender) return;
    const int index = sender->getTag();
    // The index goes on to PlayerSettings, so a sender whose tag is not a language index is
    // ignored here.
    if (index < 0 || index >= PlayerSettings::LANGUAGE_COUNT) return;
    // Must come before scene() is called below, as init looks up its texts during that call.
    PlayerSettings::chooseLanguage(index);
    // The screen comes back in the new language, laid out for its texts.
    engine::Director::getInstance()->replaceScene(scene());
}

void SettingsScene::toggleFullscreen(engine::Node*) {
    if (engine::View* v = view()) v->setFullscreen(!v->isFullscreen());
    // Reads the state back from the view instead of assuming that the change took effect.
    refresh();
}

void SettingsScene::askReset(engine::Node*) { LayerResetProgress::mostrar(); }

void SettingsScene::back(engine::Node*) {
    engine::Director::getInstance()->replaceSceneWithFade(Inicio::scene(), 0.5f);
}

void SettingsScene::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back) return;
    // One press does one thing: with the question open it closes that and stays on this screen,
    // and the next press leaves for the title.
    if (LayerResetProgress::abierto()) {
        LayerResetProgress::ocultar();
        return;
    }
    back(nullptr);
}
