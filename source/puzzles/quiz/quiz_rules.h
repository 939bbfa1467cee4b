// The rules the three quiz kinds share, with no engine in sight: the level's row as the scenes
// read it, the answers of a picture or fruit level, the series' typed answer, and the reward
// clock that turns a first visit's speed into one, two or three wheel sectors.
//
// Decisions
// - A NULL column reads as "" (text) and 0 (number), so an unsolved row with NULL stars or
//   pattern is an ordinary row, not a crash.
// - A pattern with fewer than four parts still gives four answers: the missing ones are blank
//   and never right, so a short pattern has a right answer only among its real parts.
// - The right answer of a fruit level is the last of the four parts equal to the solution
//   (exact, case-sensitive); none equal means no answer is right (0).
// - A picture test's solution outside 1..4 means no answer is right.
#pragma once

#include <string>
#include <vector>

namespace quiz {

/// One row of the level table as a quiz scene uses it.
struct Nivel {
    bool encontrado = false;  ///< false when no row had the id (nothing else is then meaningful)
    int idnivel = 0;
    std::string textonivel;
    std::string solucion;
    std::string pattern;
    int superado = 0;
    int estrellas = 0;
    int intentos = 0;
};

/// The C library's text-to-integer rule: leading blanks, an optional sign, then digits; 0 when
/// there are none. Values beyond int saturate instead of overflowing.
int aEntero(const std::string& text);

/// Cuts text at every separator; an empty part between two separators is kept, a separator at
/// the very end adds no part.
std::vector<std::string> split(const std::string& text, char separator);

/// The four answers of a fruit level: parts 1 to 4 of the pattern, blank where it has fewer.
struct Respuestas {
    std::vector<std::string> textos;  ///< always four
    int correcta = 0;                 ///< 1..4, or 0 when none is right
    bool incompleto = false;          ///< the pattern had fewer than four parts
};
Respuestas respuestasFrutas(const std::string& pattern, const std::string& solucion);

/// The right button (1..4) of a picture test, 0 when the solution names none.
int respuestaPsico(const std::string& solucion);

/// The answer typed on the series keypad: at most five digits.
class RespuestaTecleada {
public:
    static constexpr int MAX_DIGITOS = 5;
    /// Appends a digit (0..9); false (and nothing changes) when full or not a digit.
    bool escribir(int digito);
    /// Removes the last digit; false when empty.
    bool borrar();
    void fijar(const std::string& texto);
    bool vacia() const { return texto_.empty(); }
    const std::string& texto() const { return texto_; }
    /// The typed digits as a number ("007" is 7).
    int valor() const { return aEntero(texto_); }

private:
    std::string texto_;
};

/// What the reward display shows when the scene opens.
struct Recompensa {
    bool mostrar = false;  ///< the display is built at all
    int cuenta = 3;        ///< the reward count (wheel sectors)
    int iconos = 0;        ///< elixir icons drawn (0 when not shown)
    bool cuentaAtras = false;  ///< the countdown ticks
    bool anillo = false;       ///< the energy ring is shown
    bool anilloLleno = false;  ///< the ring starts full (else empty)
};

/// The kinds differ in small ways on a passed level's second visit and on a first visit.
enum class Tipo { Series, Psico, Frutas };
Recompensa recompensaInicial(Tipo tipo, const Nivel& nivel);

/// The 50 s countdown of a first visit: 3 sectors while more than half the time is left, then
/// 2 until the time is up, then 1.
class RelojRecompensa {
public:
    static constexpr float TOTAL = 50.f;
    struct Tic {
        float desde = 0.f, hasta = 0.f;  ///< the ring's percentages over the next second
        bool a2 = false;                 ///< the count fell from 3 to 2 in this tick
        bool a1 = false;                 ///< the count fell from 2 to 1 in this tick (the clock stops)
    };
    void empezar(int cuenta) { cuenta_ = cuenta; restante_ = TOTAL; }
    /// One second passes.
    Tic tic();
    /// A wrong series answer: a third of the total at once; the count follows at the next tick.
    void penalizar() { restante_ -= TOTAL / 3.f; }
    int cuenta() const { return cuenta_; }
    float restante() const { return restante_; }
    bool parado() const { return cuenta_ <= 1; }

private:
    int cuenta_ = 3;
    float restante_ = TOTAL;
};

}  // namespace quiz
