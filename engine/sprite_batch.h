// Sprite batches: holders of one shared texture.
//
// Decisions
// - The game uses a batch mostly to load a picture once and hand its texture to other sprites
//   (Sprite::createWithTexture(batch->getTexture())); those sprites live elsewhere in the tree.
// - A batch draws nothing itself and draws its children like any node; the renderer already
//   sends a run of quads of one texture in one call, so children of one batch cost one call.
// - Only sprites of the batch's own texture may be children. Anything else (a plain node, a
//   sprite of another texture) is refused: it is not added, and one line on stderr says so. A
//   child that later changes its own texture is not checked again.
// - The capacity is kept as given (a sizing hint, as the game passes one) and limits nothing.
// - Like a plain node, a batch has anchor (0, 0) and an empty content size.
// - A missing picture gives the texture cache's placeholder; with a strict cache, create fails.
#pragma once

#include <cstddef>
#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

/// A node that owns a shared texture and accepts only sprites of it as children.
class SpriteBatch : public Node {
public:
    /// A batch of the picture at a resource path; null only when the cache gives no texture.
    static SpriteBatch* create(const std::string& path, std::size_t capacity = 29);
    /// Initialises with a texture and a capacity hint.
    bool initWithTexture(Texture* texture, std::size_t capacity);
    /// Class name shown in tree dumps.
    const char* typeName() const override { return "SpriteBatch"; }

    /// The shared texture.
    Texture* getTexture() const { return texture_.get(); }
    /// The capacity hint given at creation.
    std::size_t getCapacity() const { return capacity_; }

    /// Adds a child only if it is a sprite of this batch's texture (see the header comment).
    void addChild(Node* child, int localZ, int tag) override;
    /// The shorter addChild forms, which all end in the checked one above.
    using Node::addChild;
    /// The picture's path, for dumps.
    std::string describeTexture() const override;

    /// Use create(); public only so factories can allocate (the destructor stays protected).
    SpriteBatch();

protected:
    ~SpriteBatch() override;

private:
    RefPtr<Texture> texture_;
    std::size_t capacity_ = 0;
};

}  // namespace engine
