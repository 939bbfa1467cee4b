/*
 * Holds the quiz rules that need no scene: reading numbers and answers from a level's text,
 * limiting typed digits, and working out the reward and its countdown. Bad input gives a defined
 * value, such as 0 for no right answer, rather than an error.
 */
#include "source/puzzles/quiz/quiz_rules.h"

#include <cctype>
#include <climits>

namespace quiz {

// Skips leading spaces, takes one sign and stops at the first other character: " 12ab" gives 12,
// and text without digits gives 0.
int aEntero(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negativo = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativo = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        v = v * 10 + (text[i] - '0');
        // Capping in the loop keeps v from overflowing however long the text is. The cap is
        // INT_MAX + 1 so that its negative is exactly INT_MIN.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negativo) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    return static_cast<int>(v);
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> partes;
    std::string actual;
    for (char c : text) {
        if (c == separator) {
            partes.push_back(actual);
            actual.clear();
        } else {
            actual += c;
        }
    }
    // An empty last part is dropped but inner ones are kept: "a::b" gives three parts, "a:b:" two.
    if (!actual.empty()) partes.push_back(actual);
    return partes;
}

Respuestas respuestasFrutas(const std::string& pattern, const std::string& solucion) {
    Respuestas r;
    std::vector<std::string> partes = split(pattern, ':');
    r.incompleto = partes.size() < 4;
    for (int i = 0; i < 4; ++i) {
        const bool real = i < static_cast<int>(partes.size());
        r.textos.push_back(real ? partes[static_cast<size_t>(i)] : std::string());
        // Padded blanks are never compared, parts after the fourth are ignored, and if two parts
        // match the later one is kept.
        if (real && partes[static_cast<size_t>(i)] == solucion) r.correcta = i + 1;
    }
    return r;
}

int respuestaPsico(const std::string& solucion) {
    const int n = aEntero(solucion);
    // "3" gives 3, while "7" gives 0, which matches no button.
    return n >= 1 && n <= 4 ? n : 0;
}

bool RespuestaTecleada::escribir(int digito) {
    if (digito < 0 || digito > 9 || static_cast<int>(texto_.size()) >= MAX_DIGITOS) return false;
    texto_ += static_cast<char>('0' + digito);
    return true;
}

bool RespuestaTecleada::borrar() {
    if (texto_.empty()) return false;
    texto_.pop_back();
    return true;
}

// Cuts to the first MAX_DIGITOS characters without checking that they are digits.
void RespuestaTecleada::fijar(const std::string& texto) { texto_ = texto.substr(0, MAX_DIGITOS); }

Recompensa recompensaInicial(Tipo tipo, const Nivel& nivel) {
    Recompensa r;
    const bool pasado = tipo == Tipo::Frutas ? nivel.superado == 1 : nivel.superado != 0;
    if (nivel.intentos > 0 && pasado) {
        // Nothing is shown; the stored stars stand, except that the picture test keeps the
        // base's 3.
        r.cuenta = tipo == Tipo::Psico ? 3 : nivel.estrellas;
        return r;
    }
    r.mostrar = true;
    // Visited before but not passed: the reward is down to 1, with no countdown.
    if (nivel.intentos > 0) {
        r.cuenta = 1;
        r.iconos = 1;
        return r;
    }
    // First visit: stored stars count only for a passed level that isn't Frutas, and are held to
    // 1..3, so 0 becomes 1. A count of 1 has nothing to lose, so no countdown runs.
    r.cuenta = (tipo != Tipo::Frutas && pasado) ? nivel.estrellas : 3;
    if (r.cuenta < 1) r.cuenta = 1;
    if (r.cuenta > 3) r.cuenta = 3;
    r.iconos = r.cuenta;
    r.anillo = true;
    r.anilloLleno = true;
    r.cuentaAtras = r.cuenta > 1;
    if (!r.cuentaAtras) r.anilloLleno = false;
    return r;
}

RelojRecompensa::Tic RelojRecompensa::tic() {
    Tic t;
    restante_ -= 1.f;
    t.desde = restante_ / TOTAL * 100.f;
    t.hasta = (restante_ - 1.f) / TOTAL * 100.f;
    // With a TOTAL of 60 the count drops to 2 at 30 left and to 1 at 0. Testing cuenta_ makes each
    // drop happen once.
    if (restante_ <= TOTAL * 0.5f && cuenta_ == 3) {
        t.a2 = true;
        cuenta_ = 2;
    }
    if (restante_ <= 0.f && cuenta_ == 2) {
        t.a1 = true;
        cuenta_ = 1;
    }
    return t;
}

}  // namespace quiz
