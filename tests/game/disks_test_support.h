// Shared by the tower of disks' tests: a position written out as text.
#pragma once

#include <string>

#include "source/puzzles/disks/disks_model.h"

namespace disks_test {

// Sticks written as "left|middle|right", each bottom first, e.g. "01|2|" for a position. The held
// disk, if any, is on none.
inline std::string sticks(const disks::DisksModel& m) {
    std::string out;
    for (int s = 0; s < disks::STICKS; ++s) {
        if (s) out += '|';
        for (int d : m.disksOn(s)) out += static_cast<char>('0' + d);
    }
    return out;
}

}  // namespace disks_test
