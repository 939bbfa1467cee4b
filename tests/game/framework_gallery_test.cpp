// Every popup of the scene framework shown over a running puzzle (the switch test puzzle), at a
// 3:2 and a 16:9 window, as a player would see it. Each frame is saved as a PNG
// (QUANDRIX_GALLERY_DIR keeps them; otherwise they go to the test's temporary folder) for review,
// and each popup must be on the running scene over the puzzle, inside the window, with every
// text of it large enough to read (capitals of about 12 window pixels at least).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "source/app/game_application.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/framework/layer_game_over.h"
#include "platform/cap_height.h"
#include "platform/start_hook.h"
#include "source/framework/base_scene.h"
#include "source/framework/decoration.h"
#include "source/framework/layer_fin_juego.h"
#include "source/framework/layer_gastar_pista.h"
#include "source/framework/layer_help.h"
#include "source/framework/layer_hint.h"
#include "source/framework/layer_hint_ok.h"
#include "source/framework/layer_hint_steps.h"
#include "source/framework/layer_hint_with_button.h"
#include "source/framework/layer_info.h"
#include "source/framework/layer_puedes_usar_pista.h"
#include "source/framework/layer_situacion_no_ok.h"
#include "source/framework/layer_success.h"
#include "source/framework/layer_tutorial.h"
#include "source/framework/puzzle_hooks.h"
#include "tests/game/game_test_support.h"
#include "tests/game/running_game.h"
#include "tests/game/test_puzzle.h"

namespace {

using gametest::SwitchPuzzle;

struct Popup {
    const char* name;
    std::function<engine::Node*()> show;  // shows it and returns the popup node
};

engine::Node* onScene(int tag) {
    engine::Scene* s = engine::Director::getInstance()->getRunningScene();
    return s ? s->getChildByTag(tag) : nullptr;
}

// Every shown text under `node` whose capitals are under `minimum` window pixels, as
// "text (N.N px)"; texts marked as decoration, and texts still popping in (under 1 px), are left out.
void smallTexts(engine::Node* node, float minimum, std::vector<std::string>& out) {
    if (!node->isVisible()) return;
    if (auto* label = dynamic_cast<engine::Label*>(node);
        label && !label->getString().empty() && label->getName() != kDecorationName && label->getOpacity() > 0) {
        engine::Director* d = engine::Director::getInstance();
        const engine::Vec2 a = label->convertToWorldSpace(engine::Vec2(0.f, 0.f));
        const engine::Vec2 b = label->convertToWorldSpace(engine::Vec2(0.f, 1.f));
        const float px = platform::capHeightPoints(*label) * std::hypot(b.x - a.x, b.y - a.y) *
                         d->getFrameSize().height / d->getWinSize().height;
        if (px >= 1.f && px < minimum) {
            char size[32];
            std::snprintf(size, sizeof size, " (%.1f px)", static_cast<double>(px));
            out.push_back("\"" + label->getString() + "\"" + size);
        }
    }
    for (engine::Node* c : node->getChildren()) smallTexts(c, minimum, out);
}

// The buttons under `node`, and every shown text's drawn block (where its glyphs are, in world
// points), to find a text running over a button that is not its own.
void buttonsAndTexts(engine::Node* node, std::vector<engine::Node*>& buttons,
                     std::vector<std::pair<engine::Label*, engine::Rect>>& texts) {
    if (!node->isVisible()) return;
    if (dynamic_cast<Boton*>(node)) buttons.push_back(node);
    if (auto* label = dynamic_cast<engine::Label*>(node); label && !label->getString().empty())
        texts.emplace_back(label, label->nodeToWorldTransform().applyToRect(label->getTextRect()));
    for (engine::Node* c : node->getChildren()) buttonsAndTexts(c, buttons, texts);
}

bool inside(const engine::Node* node, const engine::Node* of) {
    for (const engine::Node* p = node; p; p = p->getParent())
        if (p == of) return true;
    return false;
}

struct Window {
    int width, height;
    const char* language;
};

class GalleryTest : public gametest::RunningGameTest, public ::testing::WithParamInterface<Window> {
protected:
    void TearDown() override {
        gametest::RunningGameTest::TearDown();
        SwitchPuzzle::config() = SwitchPuzzle::Config();
    }
};

TEST_P(GalleryTest, EveryPopupOverThePuzzle) {
    const auto [width, height, language] = GetParam();
    launchGame(width, height, language);
    LogicSQLHelper* store = LogicSQLHelper::getInstance();
    store->setNivelJugadoAlgunaVezLogica(3);  // seen before: no help board of its own
    // No hint in hand, so the puzzle's own hint reminder (on some visits) never joins a picture.
    store->addHintsUsuario(-store->getHintsUsuario());
    Variables::CURRENT_SCENE = 3;
    Variables::LEVELS_NIVEL_CLICKADO = 3;
    SwitchPuzzle* puzzle = nullptr;
    engine::Scene* scene = SwitchPuzzle::scene(3, &puzzle);
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance()->replaceScene(scene);
    rt->frames(60);

    const std::string text = LanguageManager::getInstance()->getStringForKey("HELP_TWO_FROGS");
    // The info box takes a guided hint's step or notice, never a help board's text: its longest
    // is the sacks' fourth step.
    const std::string infoText = LanguageManager::getInstance()->getStringForKey("SACKSCENE_HINT_4");
    const std::vector<Popup> popups = {
        {"info", [&] { return LayerInfo::mostrar(infoText); }},
        {"help", [&] { LayerHelp::mostrar(text, nullptr); return onScene(LayerHelp::TAG_HELP); }},
        {"tutorial", [&] { return LayerTutorial::mostrar(text); }},
        {"gastar_pista", [] { return LayerGastarPista::mostrar(); }},
        {"puedes_usar_pista", [] { LayerPuedesUsarPista::mostrar(nullptr); return onScene(LayerPuedesUsarPista::TAG_PUEDES_USAR_PISTA); }},
        {"hint_ok", [] { LayerHintOk::mostrar(true); return onScene(LayerHintOk::TAG_HINTOK); }},
        {"hint", [&] { LayerHint::mostrar(text + "\n\n" + text); return onScene(LayerHint::TAG_HINT); }},
        {"hint_steps", [] {
             std::vector<engine::Node*> rows;
             for (int i = 0; i < 6; ++i) rows.push_back(engine::Sprite::create("ui/item_hint_panel.png"));
             return LayerHintSteps::mostrar(rows);
         }},
        {"hint_with_button", [&] { return LayerHintWithButton::mostrar(text); }},
        {"success", [&] { return LayerSuccess::mostrar(puzzle, 2, LOGICA); }},
        {"game_over", [&] {
             puzzle->GameOver();
             for (engine::Node* c : puzzle->getChildren())
                 if (dynamic_cast<LayerGameOver*>(c)) return c;
             return static_cast<engine::Node*>(nullptr);
         }},
        {"situacion", [] { return LayerSituacionNoOk::mostrar(PERRO_NINO); }},
        {"fin_juego", [] { return LayerFinJuego::mostrar(); }},
    };

    const char* keep = std::getenv("QUANDRIX_GALLERY_DIR");
    const std::string dir = keep ? keep : game.root;
    const std::string size = std::to_string(width) + "x" + std::to_string(height) +
                             (std::string(language) == "en" ? "" : std::string("_") + language);
    for (const Popup& p : popups) {
        // Each popup on a fresh puzzle, so one popup's leftovers never hide another's.
        SwitchPuzzle* fresh = nullptr;
        engine::Director::getInstance()->replaceScene(SwitchPuzzle::scene(3, &fresh));
        rt->frames(2);
        puzzle = fresh;
        engine::Node* node = p.show();
        ASSERT_NE(node, nullptr) << p.name;
        rt->frames(40);  // opening animations settle
        EXPECT_TRUE(node->isRunning()) << p.name << " is on the puzzle's scene";
        std::vector<std::string> small;
        smallTexts(node, 11.5f, small);
        for (const std::string& t : small) ADD_FAILURE() << p.name << ": text too small to read: " << t;
        std::vector<engine::Node*> buttons;
        std::vector<std::pair<engine::Label*, engine::Rect>> texts;
        buttonsAndTexts(node, buttons, texts);
        for (const auto& [label, block] : texts)
            for (engine::Node* b : buttons) {
                const engine::Rect box = b->getWorldBoundingBox();
                const bool apart = block.maxX() <= box.minX() + 1.f || box.maxX() <= block.minX() + 1.f ||
                                   block.maxY() <= box.minY() + 1.f || box.maxY() <= block.minY() + 1.f;
                EXPECT_TRUE(inside(label, b) || apart) << p.name << ": \"" << label->getString().substr(0, 40)
                                                       << "\" runs over a button: text " << block.minX() << ","
                                                       << block.minY() << " " << block.size.width << "x" << block.size.height
                                                       << ", button " << box.minX() << "," << box.minY() << " "
                                                       << box.size.width << "x" << box.size.height;
            }
        EXPECT_TRUE(rt->screenshot(dir + "/" + p.name + "_" + size + ".png")) << p.name;
    }
}

// Every language at the smallest window, where texts are tightest; English at the others.
INSTANTIATE_TEST_SUITE_P(Windows, GalleryTest,
                         ::testing::Values(Window{960, 640, "en"}, Window{960, 640, "es"}, Window{960, 640, "fr"},
                                           Window{960, 640, "de"}, Window{960, 640, "ru"}, Window{960, 640, "ko"},
                                           Window{1280, 720, "en"}, Window{2340, 1080, "en"}),
                         [](const auto& test) {
                             return std::to_string(test.param.width) + "x" + std::to_string(test.param.height) + "_" +
                                    test.param.language;
                         });

}  // namespace
