#include "platform/scene_names.h"

#include <cstdio>
#include <cstdlib>

#include "engine/director.h"
#include "engine/scene.h"
#include "source/app/sqlite_helper.h"
#include "source/app/variables.h"
#include "source/framework/base_scene.h"
#include "source/framework/layer_base.h"
#include "source/menus/inicio.h"
#include "source/menus/layer_ganar_item.h"
#include "source/menus/level_table.h"
#include "source/menus/levels.h"
#include "source/menus/levelsv2.h"
#include "source/menus/tutorial_scene.h"

namespace platform {

namespace {
constexpr const char* kMenus[] = {"Inicio", "Levels", "Levelsv2", "TutorialScene", "LayerGanarItem[:ID]"};

// The one place that knows how the Elixir map opens a level of a quiz kind by id.
engine::Scene* quizScene(int escena, int idNivel) {
    const LevelEntry* kind = level_table::byNumber(escena);
    if (!kind || kind->kind != ELIXIR) return nullptr;
    Variables::LEVELS_ELIXIR_CLICKADO = idNivel;
    Variables::CURRENT_SCENE = escena;
    return kind->create(*kind);
}

// The quiz kind (15..17) a row of the level database belongs to, 0 when there is no such row.
int quizKindOfRow(int idNivel) {
    int tipo = 0;
    char sql[80];
    std::snprintf(sql, sizeof sql, "SELECT tiponivel FROM niveles WHERE idnivel=%i", idNivel);
    SQLiteHelper::execute(sql, [&](const SQLRow& row) {
        tipo = row.integer("tiponivel");
        return 0;
    });
    return Levelsv2::escenaDeTipo(tipo);
}

// One integer from the level database (0 when there is no row).
int queryInt(const char* sql) {
    int v = 0;
    SQLiteHelper::execute(sql, [&](const SQLRow& row) {
        v = row.integer("v");
        return 0;
    });
    return v;
}

int firstUnsolvedRow() { return queryInt("SELECT min(idnivel) AS v FROM niveles WHERE superado=0"); }

bool rowSolved(int idNivel) {
    char sql[80];
    std::snprintf(sql, sizeof sql, "SELECT superado AS v FROM niveles WHERE idnivel=%i", idNivel);
    return queryInt(sql) != 0;
}

std::string listOfNames() {
    std::string out;
    for (const std::string& n : sceneNames()) out += "  " + n + "\n";
    return out;
}

bool parseId(const std::string& s, int& out) {
    if (s.empty() || s.size() > 6) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    out = std::atoi(s.c_str());
    return true;
}

engine::Scene* build(const std::string& name, std::string& why) {
    if (const LevelEntry* level = level_table::byName(name); level && level->kind == LOGICA) {
        // What the selector sets when the level's cell is tapped and the level opens.
        Variables::LEVELS_NIVEL_CLICKADO = level->number;
        Variables::CURRENT_SCENE = level->number;
        return level->create(*level);
    }
    if (name == "Inicio") return Inicio::scene();
    if (name == "Levels") return Levels::createScene();
    if (name == "Levelsv2") return Levelsv2::scene();
    if (name == "TutorialScene") return TutorialScene::scene();
    const std::size_t colon = name.find(':');
    const std::string kind = name.substr(0, colon);
    if (kind == "LayerGanarItem") {
        // The wheel over the quiz of a level, as the level's first win opens it: only on a level
        // not solved yet (the first such one unless an id is given). A wheel over a solved level
        // would pay that level a second time, which the game itself never offers.
        int id = firstUnsolvedRow();
        if (colon != std::string::npos && !parseId(name.substr(colon + 1), id)) {
            why = "LayerGanarItem takes a level id: LayerGanarItem:ID";
            return nullptr;
        }
        const int escena = quizKindOfRow(id);
        if (escena == 0) {
            why = id == 0 ? std::string("every quiz level is solved: no wheel is left to open")
                          : "the level database has no quiz level " + std::to_string(id);
            return nullptr;
        }
        if (rowSolved(id)) {
            why = "level " + std::to_string(id) + " is solved: its wheel opens only on a first win";
            return nullptr;
        }
        return quizScene(escena, id);
    }
    for (const LevelEntry& row : level_table::rows()) {
        if (row.kind != ELIXIR || kind != row.sceneName) continue;
        const int escena = row.number;
        int id = 0;
        if (colon == std::string::npos || !parseId(name.substr(colon + 1), id)) {
            why = kind + " needs a level id: " + kind + ":ID";
            return nullptr;
        }
        const int actual = quizKindOfRow(id);
        if (actual == 0) {
            why = "the level database has no quiz level " + std::to_string(id);
            return nullptr;
        }
        if (actual != escena) {
            const std::string other = level_table::byNumber(actual)->sceneName;
            why = "level " + std::to_string(id) + " is a " + other + " level (" + other + ":" + std::to_string(id) + ")";
            return nullptr;
        }
        return quizScene(escena, id);
    }
    why = "unknown scene '" + name + "'";
    return nullptr;
}
}  // namespace

std::vector<std::string> sceneNames() {
    std::vector<std::string> out;
    for (const LevelEntry& row : level_table::rows())
        if (row.kind == LOGICA) out.emplace_back(row.sceneName);
    for (const LevelEntry& row : level_table::rows())
        if (row.kind == ELIXIR) out.push_back(std::string(row.sceneName) + ":ID");
    for (const char* m : kMenus) out.emplace_back(m);
    return out;
}

bool openNamedScene(const std::string& name, std::string& error) {
    std::string why;
    engine::Scene* scene = build(name, why);
    if (!scene) {
        if (why.empty()) why = "the scene '" + name + "' could not be built";
        error = why + "; the scenes are:\n" + listOfNames();
        return false;
    }
    engine::Director* d = engine::Director::getInstance();
    d->replaceScene(scene);
    if (name.rfind("LayerGanarItem", 0) == 0) {
        // The wheel opens on the running scene: the replacement happens at the end of the next
        // frame, so it is shown at the start of the one after.
        d->runOnMainThread([d] { d->runOnMainThread([] { LayerGanarItem::mostrar(3); }); });
    }
    return true;
}

std::string sceneLabel(engine::Scene* s) {
    if (!s) return "-";
    if (!s->getName().empty()) return s->getName();
    for (engine::Node* child : s->getChildren()) {
        if (!child) continue;
        // A puzzle's or a stand-in's own name (a stand-in is named for what it stands in for).
        if (const auto* puzzle = dynamic_cast<const BaseScene*>(child)) {
            const std::string& n = puzzle->getNombreEscena();
            if (!n.empty() && n != "BaseScene") return n;
        }
        return child->typeName();
    }
    return s->typeName();
}

std::string runningSceneName() { return sceneLabel(engine::Director::getInstance()->getRunningScene()); }

std::string frameLabel() {
    engine::Director* d = engine::Director::getInstance();
    engine::Scene* running = d->getRunningScene();
    if (d->isTransitionInProgress()) return sceneLabel(d->getOutgoingScene()) + ">" + sceneLabel(running);
    std::string label = sceneLabel(running);
    if (!running) return label;
    // The popup on top, when one is open: its frames are its own, not the scene's.
    const auto& children = running->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (*it && (*it)->isVisible() && dynamic_cast<const LayerBase*>(*it)) return label + "+" + (*it)->typeName();
    return label;
}

}  // namespace platform
