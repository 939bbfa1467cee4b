// A text picture of a node tree, for tests and bug reports.
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace platform {

/// One node a line, indented two spaces per depth, in children order:
/// class tag z world-position world-bounding-box scale rotation opacity visible texture, then
/// for what has them ink (a label's colours), cap (a label's capital-letter height in world
/// points) and name, and last text ('-' where there is none). Texts and names are quoted with
/// C-style escapes.
std::string dumpNodeTree(const engine::Node* root);

}  // namespace platform
