/*
 * Keeps one texture from the director's cache and admits as children only sprites that use it.
 * Adding a child compares texture pointers first and passes the child on to Node only when they
 * match.
 */
#include "engine/sprite_batch.h"

#include <cstdio>

#include "engine/director.h"
#include "engine/sprite.h"

namespace engine {

SpriteBatch::SpriteBatch() = default;
SpriteBatch::~SpriteBatch() = default;

SpriteBatch* SpriteBatch::create(const std::string& path, std::size_t capacity) {
    Texture* t = Director::getInstance()->getTextureCache().addImage(path);
    if (!t) return nullptr;
    auto* b = new SpriteBatch();
    b->initWithTexture(t, capacity);
    b->autorelease();
    return b;
}

bool SpriteBatch::initWithTexture(Texture* texture, std::size_t capacity) {
    texture_ = texture;
    capacity_ = capacity;
    return texture != nullptr;
}

void SpriteBatch::addChild(Node* child, int localZ, int tag) {
    if (!child) return;
    auto* sprite = dynamic_cast<Sprite*>(child);
    // Objects are compared, not paths: if the picture is dropped from the cache and loaded again,
    // sprites of the new texture are refused by a batch still holding the old one.
    if (!sprite || sprite->getTexture() != texture_.get()) {
        std::fprintf(stderr, "sprite batch %s: refused a %s child that does not use its texture\n",
                     texture_ ? texture_->path().c_str() : "-", child->typeName());
        return;
    }
    Node::addChild(child, localZ, tag);
}

std::string SpriteBatch::describeTexture() const { return texture_ ? texture_->path() : std::string(); }

}  // namespace engine
