/*
 * Keeps the registered touch and key listeners and decides which of them hear each input event. A
 * new touch walks the list built by dispatchOrder, and the listeners that accept it are stored in
 * claims_ under the touch id; later moves and the end look up that id. The lists and the claims
 * hold separate references, so a listener can leave its list while a claim still holds it.
 * Handlers may change the lists during a dispatch, so the loops that call them run over copies and
 * test registered_ before each call.
 */
#include "engine/touch.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace engine {

TouchListener* TouchListener::create() {
    auto* l = new TouchListener();
    l->autorelease();
    return l;
}

KeyListener* KeyListener::create() {
    auto* l = new KeyListener();
    l->autorelease();
    return l;
}

TouchDispatcher::~TouchDispatcher() { clear(); }

void TouchDispatcher::clear() {
    for (auto& [id, c] : claims_)
        for (TouchListener* l : c.claimers) l->release();
    claims_.clear();
    // Each list is moved into a local before its listeners are released, so code run by a
    // listener's destruction finds that list already empty. Clearing registered_ makes a dispatch
    // still in progress skip them.
    auto ls = std::move(listeners_);
    listeners_.clear();
    for (TouchListener* l : ls) {
        l->registered_ = false;
        l->release();
    }
    auto ks = std::move(keys_);
    keys_.clear();
    for (KeyListener* k : ks) {
        k->registered_ = false;
        k->release();
    }
}

void TouchDispatcher::addListenerWithSceneGraphPriority(TouchListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->registered_) removeListener(listener);
    listener->retain();
    listener->registered_ = true;
    listener->sceneGraph_ = true;
    listener->node_ = node;
    listener->priority_ = 0;
    listener->order_ = ++nextOrder_;
    if (listener->traceName.empty()) listener->traceName = std::string(node->typeName()) + "#" + std::to_string(node->getTag());
    listeners_.push_back(listener);
}

void TouchDispatcher::addListenerWithFixedPriority(TouchListener* listener, int priority, Node* owner) {
    if (!listener) return;
    if (listener->registered_) removeListener(listener);
    listener->retain();
    listener->registered_ = true;
    listener->sceneGraph_ = false;
    // The owner lets removeListenersForNode and listenersOf find the listener and supplies its
    // default label; it does not affect the order, and touchBegan does not ask whether it is
    // running.
    listener->node_ = owner;
    listener->priority_ = priority;
    listener->order_ = ++nextOrder_;
    if (listener->traceName.empty())
        listener->traceName = (owner ? std::string(owner->typeName()) + "#" + std::to_string(owner->getTag()) : "fixed") +
                              "@" + std::to_string(priority);
    listeners_.push_back(listener);
}

// The release comes last because it may destroy the listener. Claims are left alone: an active
// claim keeps its own reference, and the cleared flag stops further calls.
void TouchDispatcher::removeListener(TouchListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    listener->registered_ = false;
    listener->release();
}

void TouchDispatcher::removeListenersForNode(Node* node) {
    std::vector<TouchListener*> doomed;
    for (TouchListener* l : listeners_)
        if (l->node_ == node) doomed.push_back(l);
    for (TouchListener* l : doomed) {
        l->node_ = nullptr;  // the node is going away; never call back into it
        removeListener(l);
    }
    std::vector<KeyListener*> keys;
    for (KeyListener* k : keys_)
        if (k->node_ == node) keys.push_back(k);
    for (KeyListener* k : keys) {
        k->node_ = nullptr;
        removeKeyListener(k);
    }
    // Claims held by this node's listeners are dropped too.
    for (auto& [id, c] : claims_) {
        auto& v = c.claimers;
        for (auto it = v.begin(); it != v.end();) {
            // By now doomed may hold pointers to destroyed listeners, so it serves only to compare
            // addresses; the fields are read through the claim, whose reference keeps the listener
            // alive. The claim entry itself stays here even when its claimers run out.
            if (!(*it)->registered_ && (*it)->node_ == nullptr && std::find(doomed.begin(), doomed.end(), *it) != doomed.end()) {
                (*it)->release();
                it = v.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void TouchDispatcher::addKeyListener(KeyListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->registered_) removeKeyListener(listener);
    listener->retain();
    listener->registered_ = true;
    listener->node_ = node;
    keys_.push_back(listener);
}

void TouchDispatcher::removeKeyListener(KeyListener* listener) {
    auto it = std::find(keys_.begin(), keys_.end(), listener);
    if (it == keys_.end()) return;
    keys_.erase(it);
    listener->registered_ = false;
    listener->release();
}

std::vector<TouchListener*> TouchDispatcher::listenersOf(const Node* node) const {
    std::vector<TouchListener*> out;
    for (TouchListener* l : listeners_)
        if (l->node_ == node) out.push_back(l);
    return out;
}

// A fixed priority of 0 falls in the later group: with -5, 0 and 3, the -5 listener comes first,
// then the scene graph, then 0 and 3. Scene-graph listeners are absent when no scene is running or
// their node is not among those collected for drawing.
std::vector<TouchListener*> TouchDispatcher::dispatchOrder() const {
    std::vector<TouchListener*> fixedLow, fixedHigh, graph;
    for (TouchListener* l : listeners_) {
        if (l->sceneGraph_) continue;
        (l->priority_ < 0 ? fixedLow : fixedHigh).push_back(l);
    }
    // std::sort is not stable, so order_ has to settle equal priorities.
    auto byPriority = [](const TouchListener* a, const TouchListener* b) {
        return a->priority_ != b->priority_ ? a->priority_ < b->priority_ : a->order_ < b->order_;
    };
    std::sort(fixedLow.begin(), fixedLow.end(), byPriority);
    std::sort(fixedHigh.begin(), fixedHigh.end(), byPriority);

    if (Scene* scene = Director::getInstance()->getRunningScene()) {
        std::vector<Node*> drawn;
        scene->collectInDrawOrder(drawn);
        std::map<const Node*, std::vector<TouchListener*>> byNode;
        for (TouchListener* l : listeners_)
            if (l->sceneGraph_) byNode[l->node_].push_back(l);  // registration order within a node
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
            auto found = byNode.find(*it);
            if (found != byNode.end()) graph.insert(graph.end(), found->second.begin(), found->second.end());
        }
    }
    std::vector<TouchListener*> out = std::move(fixedLow);
    out.insert(out.end(), graph.begin(), graph.end());
    out.insert(out.end(), fixedHigh.begin(), fixedHigh.end());
    return out;
}

// An empty result still leaves the separating space: a move of touch 1 for "fixed@-5" gives "moved
// 1 fixed@-5 ". Lines pile up until clearTrace.
void TouchDispatcher::note(const char* phase, int id, const TouchListener* l, const char* result) {
    if (tracing_) trace_.push_back(std::string(phase) + " " + std::to_string(id) + " " + l->traceName + " " + result);
}

// A transition turns away new touches only; touchMoved and endTouch make no such check, so touches
// claimed earlier carry on.
void TouchDispatcher::touchBegan(int id, const Vec2& p) {
    if (Director::getInstance()->isTransitionInProgress()) return;
    if (claims_.count(id)) endTouch(id, nullptr, true);  // a stale touch with the same id
    Claim& claim = claims_[id];
    claim.touch.id = id;
    claim.touch.location = claim.touch.previous = claim.touch.start = p;

    std::vector<RefPtr<TouchListener>> order;
    for (TouchListener* l : dispatchOrder()) order.emplace_back(l);
    for (auto& l : order) {
        if (!l->registered_ || !l->enabled_ || !l->onTouchBegan) continue;
        if (l->sceneGraph_ && (!l->node_ || !l->node_->isRunning() || l->node_->isPausedForUpdates())) continue;
        Touch copy = claims_[id].touch;
        const bool claimed = l->onTouchBegan(&copy);
        if (!claimed) {
            note("began", id, l.get(), "refused");
            continue;
        }
        // A listener that is gone by now gets no claim, and the offer goes on even if it swallows
        // touches.
        if (!l->registered_) {  // it unregistered itself while claiming
            note("began", id, l.get(), "claimed-gone");
            continue;
        }
        l->retain();
        claims_[id].claimers.push_back(l.get());
        if (l->swallow_) {
            note("began", id, l.get(), "swallowed");
            break;
        }
        note("began", id, l.get(), "claimed");
    }
    // An unclaimed touch keeps no entry, so its later moves and end are ignored and activeTouches
    // does not count it.
    if (claims_[id].claimers.empty()) claims_.erase(id);
}

// Moving from (10, 10) to (14, 12) makes previous (10, 10), so getDelta gives (4, 2). Each handler
// gets its own copy, so edits to it do not reach the next one. enabled_ is not tested here: a
// listener disabled after claiming still gets its moves.
void TouchDispatcher::touchMoved(int id, const Vec2& p) {
    auto it = claims_.find(id);
    if (it == claims_.end()) return;
    it->second.touch.previous = it->second.touch.location;
    it->second.touch.location = p;
    std::vector<RefPtr<TouchListener>> claimers(it->second.claimers.begin(), it->second.claimers.end());
    const Touch touch = it->second.touch;
    for (auto& l : claimers) {
        if (!l->registered_ || !l->onTouchMoved) continue;
        Touch copy = touch;
        note("moved", id, l.get(), "");
        l->onTouchMoved(&copy);
    }
}

void TouchDispatcher::endTouch(int id, const Vec2* p, bool cancelled) {
    auto it = claims_.find(id);
    if (it == claims_.end()) return;
    // The claim leaves the map before any handler runs, so a handler that ends or cancels the same
    // id again finds nothing, and one that starts a new touch with that id gets a fresh entry.
    Claim claim = std::move(it->second);
    claims_.erase(it);
    if (p) {
        claim.touch.previous = claim.touch.location;
        claim.touch.location = *p;
    }
    for (TouchListener* raw : claim.claimers) {
        RefPtr<TouchListener> l(raw);
        raw->release();  // the claim's own reference; `l` keeps it alive for the call
        auto& handler = cancelled ? l->onTouchCancelled : l->onTouchEnded;
        if (!l->registered_ || !handler) continue;
        Touch copy = claim.touch;
        note(cancelled ? "cancelled" : "ended", id, l.get(), "");
        handler(&copy);
    }
}

void TouchDispatcher::touchEnded(int id, const Vec2& p) { endTouch(id, &p, false); }

void TouchDispatcher::touchCancelled(int id) { endTouch(id, nullptr, true); }

// The ids are copied first because endTouch erases from claims_; an id that a handler has already
// ended is simply not found.
void TouchDispatcher::cancelAll() {
    std::vector<int> ids;
    for (auto& [id, c] : claims_) ids.push_back(id);
    for (int id : ids) touchCancelled(id);
}

// Keys are not claimed: one listener's handler cannot stop the event from reaching the next.
void TouchDispatcher::keyEvent(KeyCode key, bool released) {
    std::vector<RefPtr<KeyListener>> order(keys_.begin(), keys_.end());
    for (auto& k : order) {
        if (!k->registered_ || !k->node_ || !k->node_->isRunning()) continue;
        auto& handler = released ? k->onKeyReleased : k->onKeyPressed;
        if (handler) handler(key);
    }
}

void TouchDispatcher::keyPress(const KeyPress& press) {
    std::vector<RefPtr<KeyListener>> order(keys_.begin(), keys_.end());
    for (auto& k : order)
        if (k->registered_ && k->node_ && k->node_->isRunning() && k->onKeyPress) k->onKeyPress(press);
}

}  // namespace engine
