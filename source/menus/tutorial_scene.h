// TutorialScene: the comic shown on the first start. An explorer introduces the game and the
// Logic world, a wizard the Elixir world; a single "next" button turns the ten pages. A page
// accepts "next" only once its animation has reached the point where it enables the button.
// The last click stores the tutorial as completed and opens the title screen. Taps elsewhere
// and the back key do nothing here.
#pragma once

#include <string>

#include "engine/action.h"
#include "engine/device.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "source/framework/boton.h"

class TutorialScene : public engine::Layer {
public:
    /// A new autoreleased scene holding a new TutorialScene (null when it cannot be built).
    static engine::Scene* scene();
    /// A new autoreleased tutorial layer, or null.
    static TutorialScene* create();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    const char* typeName() const override { return "TutorialScene"; }

    /// The next button's action: ignored while next is not enabled.
    void click(engine::Node* sender);
    /// Shows the next button and accepts the next click.
    void activarNext();
    /// Hides the next button and refuses clicks.
    void desactivarNext();
    /// The title screen through a 0.5 s cross-fade.
    void irAInicio();

    // The pages and their pieces.
    void animarLogo();
    void aparecerExplorer();
    void mostrarComic1();
    void mostrarComic2();
    void mostrarComic3();
    void mostrarExplicacionLogicWorld();
    void mostrarExplicacionLogicWorld2();
    void actualizarComicPorLogicWorld();
    void actualizarComicPorDefecto();
    void mostrarElixirNecesario();
    void ocultarExploradorYMostrarBrujo();
    void mostrarBrujo();
    void mostrarComicBrujo1();
    void actualizarComicPorDefectoBrujo();
    void mostrarComicBrujo2();
    void mostrarComicBrujo3();
    void mostrarLogicWorld();
    void mostrarElixirWorld();
    /// The bubble sound.
    void playSonido();
    /// playSonido as a call-back action.
    engine::FiniteTimeAction* getActionPlaySonido();

    /// The small logo of a language.
    static const char* logoFor(engine::Language language);

    int getPagina() const { return pagina; }
    bool isNextEnabled() const { return nextEnabled; }
    Boton* getBotonNext() const { return botonNext; }
    engine::Sprite* getBocadillo() const { return bocadillo; }
    engine::Sprite* getLogo() const { return logo; }
    engine::Sprite* getLogicWorld() const { return logicWorld; }
    engine::Sprite* getElixirWorld() const { return elixirWorld; }
    /// The bubble's text, or null.
    engine::Label* getTexto() const;
    /// The bubble's scale at rest: its design size in points, however wide the window (the
    /// height is what it has to fit in, under the logo).
    float escalaBocadillo() const;
    /// The bubble's centre height: as designed, or lower where its top would reach the logo.
    float alturaBocadillo(float designada) const;

    static constexpr int TAG_TEXTO = 2942;
    static constexpr int TAG_EXPLORER = 2943;
    static constexpr int TAG_BRUJO = 2944;
    static constexpr int PAGINAS = 9;
    static constexpr const char* SOUND_BUBBLE = "sounds/serieslogic/insert_letter1.mp3";
    static constexpr const char* SOUND_NEXT = "sounds/serieslogic/insert_letter.mp3";

    /// Use create(); public only so it can allocate.
    TutorialScene() = default;

protected:
    ~TutorialScene() override = default;

private:
    /// Enables next only if the page that asked for it is still the one shown: a delay left over
    /// from a page the player has already turned must not enable next on a later page.
    void activarNextEnPagina(int page);
    engine::FiniteTimeAction* activarNextAction();
    /// Writes the bubble's text (a new label replaces the old one).
    void escribirTexto(const std::string& key, float size = 45.f);
    /// The bubble grows to 1.1 and settles at 1 (times its scale at rest), then its sound; then
    /// next when asked.
    void pop(bool enableNext);

    float escalaFondo = 1.f;
    engine::Size visibleSize;
    engine::Sprite* logo = nullptr;
    engine::Sprite* elixirWorld = nullptr;
    engine::Sprite* logicWorld = nullptr;
    Boton* botonNext = nullptr;
    int pagina = 0;
    engine::Sprite* bocadillo = nullptr;
    bool nextEnabled = false;
};
