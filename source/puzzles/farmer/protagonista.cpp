// Protagonista: see the header.
#include "source/puzzles/farmer/protagonista.h"

#include "source/puzzles/farmer/barca.h"
#include "source/puzzles/farmer/farmer_layout.h"

Protagonista* Protagonista::create(const Boton::Binding& onTap, farmer::TipoProtagonista tipo,
                                   const engine::Vec2& izquierda, const engine::Vec2& derecha, const std::string& image,
                                   int zOrden) {
    auto* p = new Protagonista();
    if (!p->initCrossingPiece(farmer::piece(tipo), onTap, image, izquierda, derecha, zOrden)) {
        // The new object starts with one reference: it is dropped here on failure, or handed to
        // the autorelease pool on success, so the caller must add the piece to a parent to keep
        // it.
        p->release();
        return nullptr;
    }
    p->autorelease();
    p->setTouchPriority(farmer_layout::kCharacterPriorityBase - zOrden);
    return p;
}

bool Protagonista::containsTouchLocation(engine::Touch* touch) {
    if (!touch) return false;
    const farmer_layout::FigureBox& f = farmer_layout::facts(getTipoProtagonista()).figure;
    const engine::Size s = getContentSize();
    // The box in the picture's own space, relative to its anchor (the middle).
    const engine::Rect figure((f.left - 0.5f) * s.width, (f.bottom - 0.5f) * s.height, (f.right - f.left) * s.width,
                              (f.top - f.bottom) * s.height);
    if (!figure.containsPoint(convertToNodeSpaceAR(touch->getLocation()))) return false;
    if (auto* boat = dynamic_cast<Barca*>(getParent())) {
        const engine::Vec2 inBoat = boat->convertToNodeSpace(touch->getLocation());
        // Aboard, the boat's front covers the lower part of the figure, so a touch below its top
        // edge is not the passenger's.
        if (inBoat.y < farmer_layout::kFrontTop * boat->getContentSize().height) return false;
    }
    return true;
}
