/*
 * Reports whether the item panel is open and removes it by tag.
 */
#include "source/menus/layer_explicar_items.h"

bool LayerExplicarItems::estaAbierto() { return isPopupOpen<LayerExplicarItems>(TAG_EXPLICACION_ITEM); }

void LayerExplicarItems::ocultar(engine::Node*) { hidePopup<LayerExplicarItems>(TAG_EXPLICACION_ITEM); }
