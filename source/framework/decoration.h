// Marks a text as decoration: a flourish drawn as letters that no one needs to read (the layout
// check then leaves its size alone). Say at the call why the text is only decoration; anything
// a player reads to play, or to know what a button does, is not.
#pragma once

#include "engine/node.h"

inline constexpr const char* kDecorationName = "decoration";

inline void markAsDecoration(engine::Node* node) {
    if (node) node->setName(kDecorationName);
}
