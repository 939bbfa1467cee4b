#include "source/puzzles/goat/river_model.h"

namespace goat {

namespace {

using Toque = PasoHint::Toque;

// Goat over; back empty; lettuce over; goat back; wolf over; back empty; goat over.
constexpr std::array<PasoHint, NUM_PASOS_HINT> kPasosHint = {{
    {Toque::Animal, Pieza::Cabra},
    {Toque::Barca, Pieza::Cabra},
    {Toque::Barca, Pieza::Cabra},
    {Toque::Animal, Pieza::Lechuga},
    {Toque::Barca, Pieza::Cabra},
    {Toque::Animal, Pieza::Cabra},
    {Toque::Barca, Pieza::Cabra},
    {Toque::Animal, Pieza::Lobo},
    {Toque::Barca, Pieza::Cabra},
    {Toque::Barca, Pieza::Cabra},
    {Toque::Animal, Pieza::Cabra},
    {Toque::Barca, Pieza::Cabra},
}};

Cambio rechazo() {
    Cambio c;
    c.tipo = Cambio::Tipo::Rechazo;
    return c;
}

}  // namespace

std::optional<RiverModel> RiverModel::en(const Posicion& posicion) {
    RiverModel m;
    m.lugares_ = posicion.lugares;
    m.barcaEnIzquierda_ = posicion.barcaEnIzquierda;
    for (Pieza p : PIEZAS) {
        if (m.lugar(p) != Lugar::Barca) continue;
        if (m.pasajero_) return std::nullopt;
        m.pasajero_ = p;
    }
    return m;
}

const std::array<PasoHint, NUM_PASOS_HINT>& RiverModel::pasosHint() { return kPasosHint; }

const char* RiverModel::claveTexto(Final final) {
    switch (final) {
        case Final::LoboConCabra: return "GOAT_GAMEOVER_W_SHEEP";
        case Final::CabraConLechuga: return "GOAT_GAMEOVER_SH_LETTUCE";
        default: return "";
    }
}

const char* RiverModel::nombre(Pieza pieza) {
    switch (pieza) {
        case Pieza::Cabra: return "sheep";
        case Pieza::Lobo: return "wolf";
        case Pieza::Lechuga: return "lettuce";
    }
    return "";
}

bool RiverModel::quieto() const {
    if (barcaMoviendo_) return false;
    for (bool m : moviendo_)
        if (m) return false;
    return true;
}

Final RiverModel::resultado() const {
    if (lugar(Pieza::Cabra) == Lugar::Derecha && lugar(Pieza::Lobo) == Lugar::Derecha &&
        lugar(Pieza::Lechuga) == Lugar::Derecha)
        return Final::Ganado;
    // A piece aboard is on neither bank, so it is never alone with another.
    const Lugar sinBarca = barcaEnIzquierda_ ? Lugar::Derecha : Lugar::Izquierda;
    const bool cabraSola = lugar(Pieza::Cabra) == sinBarca;
    if (cabraSola && lugar(Pieza::Lobo) == sinBarca) return Final::LoboConCabra;
    if (cabraSola && lugar(Pieza::Lechuga) == sinBarca) return Final::CabraConLechuga;
    return Final::Jugando;
}

Cambio RiverModel::tocarAnimal(Pieza pieza) {
    const int i = indice(pieza);
    if (moviendo_[i] || barcaMoviendo_) return rechazo();
    Cambio c;
    c.pieza = pieza;
    if (lugares_[i] == Lugar::Barca) {
        pasajero_.reset();
        lugares_[i] = orillaBarca();
        moviendo_[i] = true;
        c.tipo = Cambio::Tipo::Bajar;
        c.orilla = lugares_[i];
        return c;
    }
    if (lugares_[i] != orillaBarca()) return rechazo();  // the boat is at the other bank
    if (pasajero_) return rechazo();                      // one seat only
    pasajero_ = pieza;
    lugares_[i] = Lugar::Barca;
    moviendo_[i] = true;
    c.tipo = Cambio::Tipo::Subir;
    return c;
}

Cambio RiverModel::tocarBarca() {
    if (barcaMoviendo_) return {};
    barcaEnIzquierda_ = !barcaEnIzquierda_;
    barcaMoviendo_ = true;
    Cambio c;
    c.tipo = Cambio::Tipo::Cruzar;
    c.orilla = orillaBarca();
    c.pasajero = pasajero_;
    return c;
}

void RiverModel::finSalto(Pieza pieza) { moviendo_[indice(pieza)] = false; }

Cambio RiverModel::llegada() {
    barcaMoviendo_ = false;
    if (!pasajero_) return {};
    return tocarAnimal(*pasajero_);
}

}  // namespace goat
