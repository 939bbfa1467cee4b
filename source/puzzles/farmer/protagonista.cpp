// Protagonista: see the header.
#include "source/puzzles/farmer/protagonista.h"

#include "source/puzzles/farmer/farmer_layout.h"

Protagonista* Protagonista::create(const Boton::Binding& onTap, farmer::TipoProtagonista tipo,
                                   const engine::Vec2& izquierda, const engine::Vec2& derecha, const std::string& image,
                                   int zOrden) {
    auto* p = new Protagonista();
    if (!p->initCrossingPiece(farmer::piece(tipo), onTap, image, izquierda, derecha, zOrden)) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    p->setTouchPriority(farmer_layout::kCharacterPriorityBase - zOrden);
    return p;
}
