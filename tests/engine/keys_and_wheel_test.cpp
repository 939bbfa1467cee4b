// Keys that press nodes and the wheel's dispatch: a key presses the front-most shown node that
// answers to it, at its centre, through the ordinary touch dispatch (so a cover takes the touch);
// the wheel goes to the front-most listener that takes it.
#include <gtest/gtest.h>

#include "engine/touch.h"
#include "test_support.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class KeysAndWheelTest : public EngineTest {
protected:
    TouchDispatcher& td() { return Director::getInstance()->getTouchDispatcher(); }
    // A 100 x 100 node at (x, y) whose listener claims touches inside it and logs them.
    Node* button(const std::string& name, float x, float y, int z, bool swallow = true) {
        Node* n = Node::create();
        n->setContentSize({100.f, 100.f});
        n->setPosition({x, y});
        scene()->addChild(n, z);
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, n, name](Touch* t) {
            const Vec2 p = n->convertToNodeSpace(t->getLocation());
            if (p.x < 0 || p.y < 0 || p.x > 100 || p.y > 100) return false;
            log.push_back("down " + name);
            return true;
        };
        l->onTouchEnded = [this, name](Touch*) { log.push_back("up " + name); };
        td().addListenerWithSceneGraphPriority(l, n);
        return n;
    }
    std::vector<std::string> log;
};

TEST_F(KeysAndWheelTest, AKeyPressesTheFrontMostShownNodeThatAnswersToIt) {
    Node* back = button("back", 0, 0, 0);
    Node* front = button("front", 300, 0, 1);
    back->addKeyShortcut(KeyCode::Enter);
    front->addKeyShortcut(KeyCode::Enter);
    td().keyEvent(KeyCode::Enter, false);
    EXPECT_EQ(log, (std::vector<std::string>{"down front"}));
    td().keyEvent(KeyCode::Enter, true);
    EXPECT_EQ(log.back(), "up front");
    log.clear();
    // Hidden (itself or through a parent): the next one answers.
    front->setVisible(false);
    td().keyEvent(KeyCode::Enter, false);
    td().keyEvent(KeyCode::Enter, true);
    EXPECT_EQ(log, (std::vector<std::string>{"down back", "up back"}));
    log.clear();
    // A key no node answers to presses nothing; a release without a press does nothing.
    td().keyEvent(KeyCode::Space, false);
    td().keyEvent(KeyCode::Digit3, true);
    EXPECT_TRUE(log.empty());
}

TEST_F(KeysAndWheelTest, WhatCoversTheNodeTakesTheKeysPressInstead) {
    Node* key = button("key", 0, 0, 0);
    key->addKeyShortcut(digitKey(7));
    button("cover", 0, 0, 5);
    td().keyEvent(KeyCode::Digit7, false);
    td().keyEvent(KeyCode::Digit7, true);
    EXPECT_EQ(log, (std::vector<std::string>{"down cover", "up cover"}));
    EXPECT_EQ(keyDigit(digitKey(7)), 7);
    EXPECT_EQ(keyDigit(KeyCode::Enter), -1);
    EXPECT_EQ(digitKey(10), KeyCode::Other);
}

TEST_F(KeysAndWheelTest, TheWheelGoesToTheFrontMostListenerThatTakesIt) {
    std::vector<std::string> heard;
    auto wheel = [&](const std::string& name, int z, bool takes) {
        Node* n = Node::create();
        scene()->addChild(n, z);
        TouchListener* l = TouchListener::create();
        l->onScroll = [&heard, name, takes](const Vec2&, const Vec2& drag) {
            heard.push_back(name + " " + std::to_string(static_cast<int>(drag.y)));
            return takes;
        };
        td().addListenerWithSceneGraphPriority(l, n);
    };
    wheel("list", 0, true);
    wheel("label", 2, false);
    button("plain", 0, 0, 3);  // a listener without a wheel handler is passed over
    EXPECT_TRUE(td().scroll({10, 10}, {0, 64}));
    EXPECT_EQ(heard, (std::vector<std::string>{"label 64", "list 64"}));
    heard.clear();
    wheel("modal", 4, true);
    EXPECT_TRUE(td().scroll({10, 10}, {0, -64}));
    EXPECT_EQ(heard, (std::vector<std::string>{"modal -64"}));
}

}  // namespace
