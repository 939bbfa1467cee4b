/*
 * Holds one shared view factory in a function-local static, built on first use; create returns
 * null while it is unset.
 */
#include "engine/view.h"

namespace engine {

namespace {
std::function<View*(const std::string&)>& factory() {
    static std::function<View*(const std::string&)> f;
    return f;
}
}  // namespace

void View::setFactory(std::function<View*(const std::string& title)> f) { factory() = std::move(f); }

View* View::create(const std::string& title) { return factory() ? factory()(title) : nullptr; }

}  // namespace engine
