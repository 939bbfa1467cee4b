// PuzzlePlaceholder: stands in for a Logic level's puzzle scene until that puzzle is built. It
// names the level and the puzzle, and leads back to the Logic selector with its back button or
// the back key (0.5 s cross-fade).
#pragma once
#include <string>

#include "engine/scene.h"
#include "source/framework/boton.h"

class PuzzlePlaceholder : public engine::Layer {
public:
    /// A new scene holding a placeholder for Logic level n named `puzzle` (e.g. "TwoFrogs").
    static engine::Scene* scene(int n, const std::string& puzzle);
    static PuzzlePlaceholder* create(int n, const std::string& puzzle);
    const char* typeName() const override { return "PuzzlePlaceholder"; }

    void Back(engine::Node* sender);
    void onKeyReleased(engine::KeyCode key) override;

    int getNivel() const { return nivel_; }
    const std::string& getPuzzle() const { return puzzle_; }
    Boton* getBotonBack() const { return botonBack_; }

    PuzzlePlaceholder() = default;

protected:
    ~PuzzlePlaceholder() override = default;

private:
    bool initPlaceholder(int n, const std::string& puzzle);
    int nivel_ = 0;
    std::string puzzle_;
    Boton* botonBack_ = nullptr;
    bool leaving_ = false;
};
