#include "engine/node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/touch.h"

namespace engine {

namespace {
unsigned long g_arrival = 0;
// Veils that flatten what is behind them, alive now: while there is none, no parent looks for one.
std::size_t g_flatteningVeils = 0;

bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return false;  // ties keep their order of arrival (stable insertion)
}

// Keeps a snapshot of children alive while hooks run (hooks may add or remove children).
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& v) { return {v.begin(), v.end()}; }
}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node() {
    if (backdropKey_) --g_flatteningVeils;
    Director* d = Director::getInstance();
    d->getScheduler().unscheduleAll(this);
    d->getTouchDispatcher().removeListenersForNode(this);
    for (Node* c : children_) {
        c->parent_ = nullptr;
        c->release();
    }
}

bool Node::init() { return true; }

// ---- children ------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int localZ) { addChild(child, localZ, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int localZ, int tag) {
    assert(child && "addChild(null)");
    assert(!child->parent_ && "child already has a parent");
    if (!child || child->parent_ || child == this) return;
    child->retain();
    child->localZ_ = localZ;
    child->tag_ = tag;
    child->parent_ = this;
    child->arrival_ = ++g_arrival;
    insertChild(child);
    if (running_) {
        child->onEnter();
        if (entryFinished_) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child) {
    auto pos = std::upper_bound(children_.begin(), children_.end(), child, drawsBefore);
    children_.insert(pos, child);
}

void Node::detachChild(Node* child, bool cleanupChild) {
    RefPtr<Node> keep(child);
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanupChild) child->cleanup();
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;  // a hook already removed it
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanupChild);
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanupChild);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanupSelf) {
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanupChildren) {
    for (auto& c : snapshot(children_))
        if (c->parent_ == this) detachChild(c.get(), cleanupChildren);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

void Node::reorderChild(Node* child, int localZ) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->localZ_ = localZ;
    child->arrival_ = ++g_arrival;
    insertChild(child);
}

void Node::setLocalZOrder(int z) {
    if (parent_)
        parent_->reorderChild(this, z);
    else
        localZ_ = z;
}

// ---- geometry --------------------------------------------------------------------------

void Node::setPosition(const Vec2& p) { position_ = p; }
void Node::setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }
void Node::setContentSize(const Size& size) { size_ = size; }

Transform Node::nodeToParentTransform() const {
    const Vec2 ap = getAnchorPointInPoints();
    const Vec2 origin = ignoreAnchor_ ? position_ + ap : position_;
    return Transform::translation(origin.x, origin.y) * Transform::rotation(rotation_) *
           Transform::scale(scaleX_, scaleY_) * Transform::translation(-ap.x, -ap.y);
}

Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Transform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToWorldSpace(const Vec2& local) const { return nodeToWorldTransform().apply(local); }

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const { return convertToWorldSpace(local + getAnchorPointInPoints()); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0.f, 0.f, size_.width, size_.height));
}

Rect Node::getWorldBoundingBox() const {
    return nodeToWorldTransform().applyToRect(Rect(0.f, 0.f, size_.width, size_.height));
}

// ---- colour ------------------------------------------------------------------------------

uint8_t Node::getDisplayedOpacity() const {
    float o = opacity_ / 255.f;
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) o *= p->opacity_ / 255.f;
    return static_cast<uint8_t>(o * 255.f + 0.5f);
}

Color3B Node::getDisplayedColor() const {
    float r = color_.r / 255.f, g = color_.g / 255.f, b = color_.b / 255.f;
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
        r *= p->color_.r / 255.f;
        g *= p->color_.g / 255.f;
        b *= p->color_.b / 255.f;
    }
    auto to8 = [](float v) { return static_cast<uint8_t>(v * 255.f + 0.5f); };
    return {to8(r), to8(g), to8(b)};
}

// ---- lifecycle ---------------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    resume();
    for (auto& c : snapshot(children_))
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    entryFinished_ = true;
    for (auto& c : snapshot(children_))
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    entryFinished_ = false;
    for (auto& c : snapshot(children_))
        if (c->parent_ == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    running_ = false;
    for (auto& c : snapshot(children_))
        if (c->parent_ == this && c->running_) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (auto& c : snapshot(children_)) c->cleanup();
}

// ---- actions -------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director* d = Director::getInstance();
    d->getActionManager().addAction(action, this, d->getFrameCount());
    return action;
}

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager().removeActionFromTarget(action, this); }

void Node::stopAllActions() { Director::getInstance()->getActionManager().removeAllActionsFromTarget(this); }

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return Director::getInstance()->getActionManager().getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager().numberOfRunningActionsInTarget(this);
}

// ---- timers --------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    Director* d = Director::getInstance();
    d->getScheduler().scheduleUpdate(this, d->getFrameCount());
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler().unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(ScheduleSelector sel, float interval, unsigned repeat, float delay) {
    Director* d = Director::getInstance();
    d->getScheduler().schedule(this, sel, interval, repeat, delay, d->getFrameCount());
}

void Node::scheduleOnce(ScheduleSelector sel, float delay) { schedule(sel, 0.f, 0, delay); }

void Node::unschedule(ScheduleSelector sel) { Director::getInstance()->getScheduler().unschedule(this, sel); }

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler().unscheduleAll(this); }

bool Node::isScheduled(ScheduleSelector sel) const { return Director::getInstance()->getScheduler().isScheduled(this, sel); }

void Node::pause() { paused_ = true; }

void Node::resume() { paused_ = false; }

// ---- drawing -------------------------------------------------------------------------------

DrawContext Node::selfContext(const DrawContext& parent) const {
    DrawContext self;
    self.world = parent.world * nodeToParentTransform();
    self.opacity = parent.opacity * (opacity_ / 255.f);
    self.red = parent.red * (color_.r / 255.f);
    self.green = parent.green * (color_.g / 255.f);
    self.blue = parent.blue * (color_.b / 255.f);
    return self;
}

DrawContext Node::childContext(const DrawContext& parent, const DrawContext& self) const {
    DrawContext c;
    c.world = self.world;
    c.opacity = cascadeOpacity_ ? self.opacity : parent.opacity;
    if (cascadeColor_) {
        c.red = self.red;
        c.green = self.green;
        c.blue = self.blue;
    } else {
        c.red = parent.red;
        c.green = parent.green;
        c.blue = parent.blue;
    }
    return c;
}

void Node::visit(Renderer& renderer, const DrawContext& parent) {
    if (!visible_) return;
    if (pictureKey_ && (scaleX_ != 1.f || scaleY_ != 1.f) && visitAsPicture(renderer, parent)) return;
    const DrawContext self = selfContext(parent);
    visitChildren(renderer, self, childContext(parent, self));
}

void DrawSignature::add(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    add(uint64_t{bits});
}

void DrawSignature::add(const std::string& text) { add(static_cast<uint64_t>(std::hash<std::string>{}(text))); }

void Node::visitChildren(Renderer& renderer, const DrawContext& self, const DrawContext& kids) {
    if (g_flatteningVeils > 0 && visitOverBackdrop(renderer, self, kids)) return;
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->visit(renderer, kids);
    draw(renderer, self);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, kids);
}

void Node::setDrawnWholeWhileScaled(bool on) {
    static uint64_t nextKey = 0;
    if (!on) pictureKey_ = 0;
    else if (!pictureKey_) pictureKey_ = ++nextKey;
}

// Draws the subtree from its picture at scale 1 (taken when the renderer has none for this node
// at that size); false when the renderer cannot, and the node is drawn the usual way.
bool Node::visitAsPicture(Renderer& renderer, const DrawContext& parent) {
    if (rotation_ != 0.f || !renderer.picturesWhileScaled()) return false;
    const DrawContext self = selfContext(parent);
    // Pixels per point of this node at scale 1, upright.
    const float px = std::fabs(parent.world.a), py = std::fabs(parent.world.d);
    if (parent.world.b != 0.f || parent.world.c != 0.f || px <= 0.f || py <= 0.f) return false;
    // The content rect and a margin for children that reach past it (a close button on a corner).
    const float margin = 0.1f * std::max(size_.width, size_.height);
    const Rect box(-margin, -margin, size_.width + 2.f * margin, size_.height + 2.f * margin);
    const int w = static_cast<int>(std::ceil(box.size.width * px)), h = static_cast<int>(std::ceil(box.size.height * py));
    bool fresh = false;
    SDL_Texture* picture = renderer.picture(pictureKey_, w, h, fresh);
    if (!picture) return false;
    if (fresh) {
        if (!renderer.beginPicture(picture)) return false;
        DrawContext at1;  // this node's local points to the picture's pixels, y down
        at1.world = Transform::translation(-box.minX() * px, box.maxY() * py) * Transform::scale(px, -py);
        at1.red = self.red;
        at1.green = self.green;
        at1.blue = self.blue;
        DrawContext kids = childContext(DrawContext{}, at1);
        visitChildren(renderer, at1, kids);
        renderer.endPicture();
    }
    renderer.drawPicture(picture, self.world, box, Renderer::colorOf(DrawContext{Transform{}, self.opacity}));
    return true;
}

void Node::draw(Renderer&, const DrawContext&) {}

void Node::setFlattensWhatIsBehind(bool on) {
    static uint64_t nextKey = 0;
    if (on == (backdropKey_ != 0)) return;
    backdropKey_ = on ? ++nextKey : 0;
    backdropSignature_ = 0;
    if (on) ++g_flatteningVeils;
    else --g_flatteningVeils;
}

bool Node::signOwnDrawing(DrawSignature&) const { return true; }

void DrawChanges::touch(const Rect& pixels) {
    if (pixels.size.width <= 0.f || pixels.size.height <= 0.f) return;
    area = any ? area.unionWith(pixels) : pixels;
    any = true;
}

Rect Node::ownDrawingBounds() const { return Rect(0.f, 0.f, size_.width, size_.height); }

bool Node::signSubtree(DrawChanges& changes, const DrawContext& parent) {
    changes.shape.add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this)));
    changes.shape.add(static_cast<uint64_t>(visible_) << 32 | static_cast<uint32_t>(localZ_));
    if (!visible_) return true;
    if (pictureKey_ && (scaleX_ != 1.f || scaleY_ != 1.f)) return false;  // from a picture taken earlier
    const DrawContext self = selfContext(parent);
    DrawSignature state;
    for (float v : {self.world.a, self.world.b, self.world.c, self.world.d, self.world.tx, self.world.ty, self.opacity,
                    self.red, self.green, self.blue, size_.width, size_.height})
        state.add(v);
    if (!signOwnDrawing(state)) return false;
    if (state.value != signedState_) {
        // Where it was and where it is now both need drawing again. A pixel of margin each side
        // for the rounding of edges.
        const Rect now = self.world.applyToRect(ownDrawingBounds());
        const Rect padded(now.minX() - 2.f, now.minY() - 2.f, now.size.width + 4.f, now.size.height + 4.f);
        changes.touch(signedArea_);
        changes.touch(padded);
        signedState_ = state.value;
        signedArea_ = padded;
    }
    const DrawContext kids = childContext(parent, self);
    changes.shape.add(static_cast<uint64_t>(children_.size()));
    for (Node* child : children_)
        if (!child->signSubtree(changes, kids)) return false;
    return true;
}

// The last child that flattens what is behind it is drawn over its backdrop: the children before
// it, this node and the veil itself, kept as one picture from the veil's first frame, and again
// once the same nodes have been there for two frames running; a node among them that changes is
// drawn again into the picture where it was and where it is. False when there is no such child or it cannot be done here; the children
// are then drawn the usual way.
bool Node::visitOverBackdrop(Renderer& renderer, const DrawContext& self, const DrawContext& kids) {
    std::size_t k = children_.size();
    for (std::size_t i = children_.size(); i-- > 0;)
        if (children_[i]->backdropKey_) {
            k = i;
            break;
        }
    if (k == children_.size()) return false;
    Node* veil = children_[k];
    if (!veil->visible_ || veil->localZ_ < 0 || !renderer.canStartBackdrop()) return false;
    if (!veil->children_.empty() && veil->children_.front()->localZ_ < 0) return false;
    if (veil->pictureKey_ && (veil->scaleX_ != 1.f || veil->scaleY_ != 1.f)) return false;
    const DrawContext veilSelf = veil->selfContext(kids);

    // This node and the veil are part of the shape: a change in either redraws it all.
    DrawChanges changes;
    const Size out = renderer.outputSize();
    for (float v : {out.width, out.height, self.world.a, self.world.b, self.world.c, self.world.d, self.world.tx,
                    self.world.ty, self.opacity, self.red, self.green, self.blue, size_.width, size_.height,
                    veilSelf.world.a, veilSelf.world.b, veilSelf.world.c, veilSelf.world.d, veilSelf.world.tx,
                    veilSelf.world.ty, veilSelf.opacity, veilSelf.red, veilSelf.green, veilSelf.blue,
                    veil->size_.width, veil->size_.height})
        changes.shape.add(v);
    if (!signOwnDrawing(changes.shape) || !veil->signOwnDrawing(changes.shape)) return false;
    for (std::size_t i = 0; i < k; ++i)
        if (!children_[i]->signSubtree(changes, kids)) {
            veil->backdropSignature_ = 0;
            renderer.forgetBackdrop();
            return false;
        }

    // A veil's first frame takes its backdrop at once (a popup has just opened on a scene that
    // was standing); after that the shape must hold for two frames running.
    const bool first = veil->backdropSignature_ == 0;
    const bool steady = changes.shape.value == veil->backdropSignature_;
    veil->backdropSignature_ = changes.shape.value;
    if (!steady && !first) {
        // Next frame, if the shape holds, the same pixels come from the backdrop: they may
        // differ by a rounding, so that frame is drawn rather than skipped.
        renderer.forgetBackdrop();
        renderer.noteDrawsDifferentlyNextFrame();
        return false;
    }
    // A large part behind changes (something big moves): drawn the usual way, nothing kept, so a
    // scene that keeps changing much costs no more than before.
    if (!first && changes.any && changes.area.size.width * changes.area.size.height >= 0.25f * out.width * out.height) {
        renderer.forgetBackdrop();
        renderer.noteDrawsDifferentlyNextFrame();
        return false;
    }
    // Kept and nothing changed: lay it on. Kept and a few nodes changed (a ring that counts
    // down): draw what is behind again only where they were and are. Otherwise take it whole.
    const bool kept = renderer.hasBackdrop(veil->backdropKey_);
    if (!(kept && !changes.any && renderer.drawBackdrop(veil->backdropKey_))) {
        const bool part = kept && changes.any;
        SDL_Rect area{0, 0, 0, 0};
        if (part) {
            area.x = static_cast<int>(std::floor(changes.area.minX()));
            area.y = static_cast<int>(std::floor(changes.area.minY()));
            area.w = static_cast<int>(std::ceil(changes.area.maxX())) - area.x;
            area.h = static_cast<int>(std::ceil(changes.area.maxY())) - area.y;
        }
        if (!renderer.beginBackdrop(veil->backdropKey_, part ? &area : nullptr)) {
            veil->backdropSignature_ = 0;
            return false;
        }
        std::size_t i = 0;
        for (; i < k && children_[i]->localZ_ < 0; ++i) children_[i]->visit(renderer, kids);
        draw(renderer, self);
        for (; i < k; ++i) children_[i]->visit(renderer, kids);
        veil->draw(renderer, veilSelf);
        renderer.endBackdrop();
    }
    const DrawContext veilKids = veil->childContext(kids, veilSelf);
    for (Node* child : veil->children_) child->visit(renderer, veilKids);
    for (std::size_t i = k + 1; i < children_.size(); ++i) children_[i]->visit(renderer, kids);
    return true;
}

void Node::addKeyShortcut(KeyCode key) {
    if (!hasKeyShortcut(key)) keyShortcuts_.push_back(key);
}

bool Node::hasKeyShortcut(KeyCode key) const {
    return std::find(keyShortcuts_.begin(), keyShortcuts_.end(), key) != keyShortcuts_.end();
}

void Node::collectInDrawOrder(std::vector<Node*>& out) {
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->collectInDrawOrder(out);
    out.push_back(this);
    for (; i < children_.size(); ++i) children_[i]->collectInDrawOrder(out);
}

}  // namespace engine
