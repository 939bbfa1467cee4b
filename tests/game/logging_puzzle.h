// A stand-in puzzle for the popup tests: a full-screen layer that claims every touch and notes
// what reaches it (touches and the puzzle hooks) in a log the test reads. Each test derives its
// own, overriding the hooks whose effect it wants to see.
#pragma once

#include <string>
#include <vector>

#include "engine/scene.h"
#include "source/framework/puzzle_hooks.h"

namespace gametest {

template <class Derived>
class LoggingPuzzle : public engine::Layer, public PuzzleHooks {
public:
    /// A new puzzle, made the current one, writing into `log` (which may be null).
    static Derived* create(std::vector<std::string>* log) {
        auto* p = new Derived();
        p->init();
        p->log_ = log;
        p->setTouchEnabled(true);
        PuzzleHooks::setCurrent(p);
        p->autorelease();
        return p;
    }
    bool onTouchBegan(engine::Touch*) override {
        note("touch");
        return true;
    }
    void Retry(engine::Node*) override { note("Retry"); }
    void HelpClose(engine::Node*) override { note("HelpClose"); }
    void TutorialNext(engine::Node*) override { note("TutorialNext"); }
    void TutorialStop(engine::Node*) override { note("TutorialStop"); }

protected:
    void note(const std::string& s) {
        if (log_) log_->push_back(s);
    }

private:
    std::vector<std::string>* log_ = nullptr;
};

}  // namespace gametest
