// LayerExplicarItems: the panel explaining the items. No screen opens it any more; the Logic
// selector only closes it on the back key in case it is open, so only the closing half is here.
//
// Tag TAG_EXPLICACION_ITEM (12115), z 10 on the running scene.
#pragma once

#include "source/app/tags.h"
#include "source/framework/layer_base.h"

class LayerExplicarItems : public LayerBase {
public:
    static constexpr int TAG_EXPLICACION_ITEM = tags::TAG_EXPLICACION_ITEM;
    static constexpr int Z_ORDER = 10;

    /// True when the running scene holds the panel.
    static bool estaAbierto();
    /// Removes the open panel (with cleanup); nothing when none is open, and never a node of
    /// another class that happens to carry the tag.
    static void ocultar(engine::Node* sender = nullptr);

    const char* typeName() const override { return "LayerExplicarItems"; }

    LayerExplicarItems() = default;

protected:
    ~LayerExplicarItems() override = default;
};
