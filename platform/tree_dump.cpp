/*
 * Walks a node tree depth first and writes each parent before its children into a single string
 * stream. dumpNodeTree owns that stream and starts dumpNode at depth 0; dumpNode then calls itself
 * for the children, with the helpers formatting its text and numbers. The soak player hashes the
 * result to see whether a scene changed, so an unchanged tree has to give identical text.
 */
#include "platform/tree_dump.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/label.h"
#include "engine/node.h"
#include "platform/cap_height.h"

namespace platform {

namespace {
std::string quoted(const std::string& s) {
    std::string out = "\"";
    // Unsigned, so that UTF-8 bytes from 0x80 up are copied as they are instead of counting as
    // control characters below 0x20; a tab becomes \x09.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// One decimal place; -0.04 would round to "-0.0", so the sign is dropped to print both zeros
// alike.
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    std::string s = buf;
    return s == "-0.0" ? "0.0" : s;
}

// A label's capital letters in world points: their height in the label times its world scale
// on the label's own vertical axis.
std::string capHeight(const engine::Node* n) {
    const auto* label = dynamic_cast<const engine::Label*>(n);
    if (!label || label->getString().empty()) return {};
    // Subtracting the mapped origin cancels translation, and the length ignores rotation: a unit
    // that maps to (0, 2) or (2, 0) gives scale 2.
    const engine::Vec2 a = n->convertToWorldSpace(engine::Vec2(0.f, 0.f));
    const engine::Vec2 b = n->convertToWorldSpace(engine::Vec2(0.f, 1.f));
    const float scale = std::hypot(b.x - a.x, b.y - a.y);
    return " cap=" + num(capHeightPoints(*label) * scale);
}

void dumpNode(const engine::Node* n, int depth, std::ostringstream& out) {
    const engine::Node* parent = n->getParent();
    // A node's position is in its parent's space, so the parent converts it; a root's is used
    // unchanged.
    const engine::Vec2 world = parent ? parent->convertToWorldSpace(n->getPosition()) : n->getPosition();
    const engine::Rect box = n->getWorldBoundingBox();
    const std::string texture = n->describeTexture();
    const std::string text = n->describeText();
    const std::string ink = n->describeInk();
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << n->typeName() << " tag=" << n->getTag()
        << " z=" << n->getLocalZOrder() << " pos=(" << num(world.x) << "," << num(world.y) << ")"
        << " box=(" << num(box.minX()) << "," << num(box.minY()) << "," << num(box.size.width) << ","
        << num(box.size.height) << ")"
        << " scale=(" << num(n->getScaleX()) << "," << num(n->getScaleY()) << ")"
        << " rot=" << num(n->getRotation()) << " opacity=" << static_cast<int>(n->getOpacity())
        << " visible=" << (n->isVisible() ? 1 : 0) << " texture=" << (texture.empty() ? "-" : texture)
        << (ink.empty() ? "" : " ink=" + ink) << capHeight(n)
        << (n->getName().empty() ? "" : " name=" + quoted(n->getName())) << " text=" << (text.empty() ? "-" : quoted(text)) << '\n';
    // Children of hidden nodes are written too; visible= shows only the node's own flag.
    for (const engine::Node* c : n->getChildren()) dumpNode(c, depth + 1, out);
}
}  // namespace

// A null root gives an empty string.
std::string dumpNodeTree(const engine::Node* root) {
    std::ostringstream out;
    if (root) dumpNode(root, 0, out);
    return out.str();
}

}  // namespace platform
