#include "source/menus/layer_explicar_items.h"

bool LayerExplicarItems::estaAbierto() { return openPopup<LayerExplicarItems>(TAG_EXPLICACION_ITEM) != nullptr; }

void LayerExplicarItems::ocultar(engine::Node*) {
    if (LayerExplicarItems* panel = openPopup<LayerExplicarItems>(TAG_EXPLICACION_ITEM))
        panel->removeFromParentAndCleanup(true);
}
