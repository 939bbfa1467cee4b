// How tall a label's capital letters are drawn: the height a reader sees, for checking that
// no text is too small to read.
#pragma once

namespace engine {
class Label;
}

namespace platform {

/// The height of the label's capital letters in its own content points (its node scale not
/// applied): a TrueType font's "H" above the baseline at the size the text is laid out at, or
/// the inked height of a bitmap font's "H" (its digits when it has none). 0 when the font did
/// not load.
float capHeightPoints(const engine::Label& label);

}  // namespace platform
