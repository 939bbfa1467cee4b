// RiverModel: the rules of Logic level 2, the wolf, the goat and the lettuce, with no engine in
// sight.
//
// Three pieces and a one-seat boat. A piece is on the left bank, aboard, or on the right bank.
// There is no ferryman: the boat crosses whenever it is tapped, loaded or empty; the bank where
// the boat is counts as watched and the other bank does not. The wolf left unwatched with the
// goat eats it, and so does the goat with the lettuce. All three on the right bank win.
//
// How the scene uses it
// - A tap (the player's, the hint script's, or the boat's arrival unloading its passenger) goes
//   to tocarAnimal() or tocarBarca(); the answer is a Cambio, what changed, which the scene turns
//   into its jump or crossing and their sounds. A refusal changes nothing.
// - Pieces and boat are "moving" from the start of their animation until the scene reports its
//   end (finSalto, llegada); a tap on something moving is refused (an animal) or ignored (the
//   boat), and no animal may board or land while the boat is crossing.
// - State changes happen when a movement starts: a boarding piece is aboard at once, a landing
//   piece is on its bank at once, and the boat's side flips when it leaves, so during a crossing
//   the boat already counts as being where it is going.
// - resultado() is the win and loss check; the scene runs it after every finished movement.
//
// Decisions
// - A landing piece stays on the bank it was sent to. The end of its jump only clears its moving
//   flag: reading the boat's side again at that moment would put a goat that landed on the left
//   on the right bank when the boat has sailed off meanwhile.
// - The hint is data (pasosHint()): twelve taps that solve the level from the starting position.
#pragma once

#include <array>
#include <optional>

namespace goat {

/// The three pieces; the numbers index the model's arrays.
enum class Pieza { Cabra = 0, Lobo = 1, Lechuga = 2 };
constexpr int NUM_PIEZAS = 3;
constexpr std::array<Pieza, NUM_PIEZAS> PIEZAS = {Pieza::Cabra, Pieza::Lobo, Pieza::Lechuga};

/// Where a piece is: the bank states of the crossing model (0, 1, 2).
enum class Lugar { Izquierda = 0, Barca = 1, Derecha = 2 };

/// The outcome of a position.
enum class Final {
    Jugando,          ///< nothing decided
    Ganado,           ///< all three on the right bank
    LoboConCabra,     ///< the wolf and the goat on the bank without the boat
    CabraConLechuga,  ///< the goat and the lettuce on the bank without the boat
};

/// What a tap did.
struct Cambio {
    enum class Tipo {
        Ninguno,  ///< nothing at all (a tap on the crossing boat, an arrival with nobody aboard)
        Rechazo,  ///< refused: the refusal sound, nothing else
        Subir,    ///< `pieza` boards the boat
        Bajar,    ///< `pieza` lands on `orilla`
        Cruzar,   ///< the boat leaves for `orilla`, with `pasajero` aboard or empty
    };
    Tipo tipo = Tipo::Ninguno;
    Pieza pieza = Pieza::Cabra;
    Lugar orilla = Lugar::Izquierda;
    std::optional<Pieza> pasajero;

    bool operator==(const Cambio& o) const {
        if (tipo != o.tipo) return false;
        switch (tipo) {
            case Tipo::Subir: return pieza == o.pieza;
            case Tipo::Bajar: return pieza == o.pieza && orilla == o.orilla;
            case Tipo::Cruzar: return orilla == o.orilla && pasajero == o.pasajero;
            default: return true;
        }
    }
    bool operator!=(const Cambio& o) const { return !(*this == o); }
};

/// One step of the hint: a tap on an animal or on the boat.
struct PasoHint {
    enum class Toque { Animal, Barca };
    Toque toque = Toque::Barca;
    Pieza pieza = Pieza::Cabra;  ///< the animal tapped (Toque::Animal)
};
constexpr int NUM_PASOS_HINT = 12;

/// Where everything is, with nothing moving.
struct Posicion {
    std::array<Lugar, NUM_PIEZAS> lugares{Lugar::Izquierda, Lugar::Izquierda, Lugar::Izquierda};
    bool barcaEnIzquierda = true;

    bool operator==(const Posicion& o) const {
        return lugares == o.lugares && barcaEnIzquierda == o.barcaEnIzquierda;
    }
    bool operator!=(const Posicion& o) const { return !(*this == o); }
    bool operator<(const Posicion& o) const {
        if (lugares != o.lugares) return lugares < o.lugares;
        return barcaEnIzquierda < o.barcaEnIzquierda;
    }
};

class RiverModel {
public:
    /// The starting position: everything on the left bank, the boat empty there, nothing moving.
    RiverModel() = default;
    /// A position at rest; nothing when it has more than one piece aboard.
    static std::optional<RiverModel> en(const Posicion& posicion);

    /// The taps that solve the level from the starting position, in order.
    static const std::array<PasoHint, NUM_PASOS_HINT>& pasosHint();
    /// The text key that explains a loss ("GOAT_GAMEOVER_W_SHEEP", "GOAT_GAMEOVER_SH_LETTUCE"),
    /// "" for the other outcomes.
    static const char* claveTexto(Final final);
    /// The name a piece goes by in the scene ("sheep", "wolf", "lettuce").
    static const char* nombre(Pieza pieza);

    // ---- questions -----------------------------------------------------------------------------
    Lugar lugar(Pieza pieza) const { return lugares_[indice(pieza)]; }
    bool barcaEnIzquierda() const { return barcaEnIzquierda_; }
    /// The bank the boat is at, or bound for.
    Lugar orillaBarca() const { return barcaEnIzquierda_ ? Lugar::Izquierda : Lugar::Derecha; }
    std::optional<Pieza> pasajero() const { return pasajero_; }
    bool animalMoviendo(Pieza pieza) const { return moviendo_[indice(pieza)]; }
    bool barcaMoviendo() const { return barcaMoviendo_; }
    /// True when no piece and no boat is moving.
    bool quieto() const;
    Posicion posicion() const { return {lugares_, barcaEnIzquierda_}; }
    /// The win and loss check: the first that holds of all on the right (won), wolf and goat
    /// unwatched, goat and lettuce unwatched.
    Final resultado() const;

    // ---- moves -----------------------------------------------------------------------------------
    /// A tap on an animal: an animal aboard lands on the boat's bank; one on the boat's bank boards
    /// when the seat is free. Refused while it or the boat moves, from the far bank, or with the
    /// seat taken.
    Cambio tocarAnimal(Pieza pieza);
    /// A tap on the boat: it leaves for the other bank (empty or not) unless it is crossing.
    Cambio tocarBarca();
    /// The animal's jump has ended.
    void finSalto(Pieza pieza);
    /// The crossing has ended: the boat stops moving and its passenger, if any, lands on the bank
    /// of arrival exactly as a tap on it would.
    Cambio llegada();

private:
    static int indice(Pieza pieza) { return static_cast<int>(pieza); }

    std::array<Lugar, NUM_PIEZAS> lugares_{Lugar::Izquierda, Lugar::Izquierda, Lugar::Izquierda};
    std::array<bool, NUM_PIEZAS> moviendo_{false, false, false};
    std::optional<Pieza> pasajero_;
    bool barcaEnIzquierda_ = true;
    bool barcaMoviendo_ = false;
};

}  // namespace goat
