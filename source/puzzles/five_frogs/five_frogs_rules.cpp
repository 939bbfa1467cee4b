// The five frogs' hint script; see the header.
#include "source/puzzles/five_frogs/five_frogs_rules.h"

namespace five_frogs {

const puzzle::HintScript& hintScript() {
    // Green frogs by their starting stones 0..3, brown ones by 5..8.
    static const int frogs[] = {5, 3, 2, 5, 6, 7, 3, 2, 1, 0, 5, 6, 7, 8, 3, 2, 1, 0, 6, 7, 8, 1, 0, 8};
    static const puzzle::HintScript script = [] {
        puzzle::HintScript s;
        for (int f : frogs) s.push_back(puzzle::HintStep::tap(f));
        return s;
    }();
    return script;
}

}  // namespace five_frogs
