// The quiz rules alone: text to number, the pattern's answers, the typed answer, the reward a
// visit starts with and the countdown's steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/puzzles/quiz/quiz_rules.h"

namespace {

TEST(QuizRulesTest, TextToIntegerFollowsTheCRule) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"17", 17}, {"007", 7}, {"  42", 42}, {"-3", -3}, {"+8", 8}, {"12abc", 12}, {"abc", 0}, {"", 0},
                 {"99999999999999", 2147483647}, {"-99999999999999", -2147483647 - 1}};
    for (const auto& c : cases) EXPECT_EQ(quiz::aEntero(c.text), c.value) << c.text;
}

TEST(QuizRulesTest, SplitKeepsInnerEmptyPartsButNoTrailingOne) {
    const struct {
        const char* text;
        std::vector<std::string> parts;
    } cases[] = {{"A:B:C:D", {"A", "B", "C", "D"}}, {"4::6:8", {"4", "", "6", "8"}}, {"A:B:", {"A", "B"}},
                 {":A", {"", "A"}}, {"", {}}, {"::", {"", ""}}};
    for (const auto& c : cases) EXPECT_EQ(quiz::split(c.text, ':'), c.parts) << c.text;
}

TEST(QuizRulesTest, FruitAnswersAndTheRightOne) {
    const struct {
        const char* pattern;
        const char* solucion;
        int correcta;
        bool incompleto;
        std::vector<std::string> textos;
    } cases[] = {
        {"A:B:C:D", "C", 3, false, {"A", "B", "C", "D"}},
        {"A:B:C:D", "c", 0, false, {"A", "B", "C", "D"}},  // exact and case-sensitive
        {"7:9:7:12", "7", 3, false, {"7", "9", "7", "12"}},  // the later one wins
        {"A:B", "B", 2, true, {"A", "B", "", ""}},
        {"A:B", "", 0, true, {"A", "B", "", ""}},  // a missing part never matches, not even an empty solution
        {"", "", 0, true, {"", "", "", ""}},
        {"1:2:3:4:5", "5", 0, false, {"1", "2", "3", "4"}},
    };
    for (const auto& c : cases) {
        const quiz::Respuestas r = quiz::respuestasFrutas(c.pattern, c.solucion);
        EXPECT_EQ(r.correcta, c.correcta) << c.pattern << " / " << c.solucion;
        EXPECT_EQ(r.incompleto, c.incompleto) << c.pattern;
        EXPECT_EQ(r.textos, c.textos) << c.pattern;
    }
}

TEST(QuizRulesTest, PictureAnswerOutsideOneToFourIsNone) {
    const struct {
        const char* solucion;
        int n;
    } cases[] = {{"1", 1}, {"4", 4}, {"0", 0}, {"5", 0}, {"-2", 0}, {"", 0}, {"3x", 3}};
    for (const auto& c : cases) EXPECT_EQ(quiz::respuestaPsico(c.solucion), c.n) << c.solucion;
}

TEST(QuizRulesTest, TypedAnswerHoldsFiveDigits) {
    quiz::RespuestaTecleada t;
    EXPECT_FALSE(t.borrar());
    for (int d : {0, 0, 7}) EXPECT_TRUE(t.escribir(d));
    EXPECT_EQ(t.texto(), "007");
    EXPECT_EQ(t.valor(), 7);
    EXPECT_TRUE(t.escribir(1));
    EXPECT_TRUE(t.escribir(2));
    EXPECT_FALSE(t.escribir(3));  // a sixth digit
    EXPECT_FALSE(t.escribir(10));
    EXPECT_EQ(t.texto(), "00712");
    EXPECT_TRUE(t.borrar());
    EXPECT_EQ(t.texto(), "0071");
    t.fijar("1234567");
    EXPECT_EQ(t.texto(), "12345");
}

TEST(QuizRulesTest, TheRewardAVisitStartsWith) {
    using quiz::Tipo;
    const struct {
        Tipo tipo;
        int superado, estrellas, intentos;
        bool mostrar;
        int cuenta, iconos;
        bool cuentaAtras, anillo;
    } cases[] = {
        // first visits: 3 and the countdown, or the stars a passed series or picture kept
        {Tipo::Series, 0, 0, 0, true, 3, 3, true, true},
        {Tipo::Series, 1, 2, 0, true, 2, 2, true, true},
        {Tipo::Series, 1, 1, 0, true, 1, 1, false, true},
        {Tipo::Psico, 1, 1, 0, true, 1, 1, false, true},
        {Tipo::Frutas, 1, 1, 0, true, 3, 3, true, true},  // a fruit level's first visit is always 3
        // later visits of an unsolved level: one icon, no ring, a reward of 1
        {Tipo::Series, 0, 0, 2, true, 1, 1, false, false},
        {Tipo::Frutas, 2, 0, 1, true, 1, 1, false, false},  // superado 2 is not passed for fruit levels
        // later visits of a passed level: nothing shown
        {Tipo::Series, 1, 2, 3, false, 2, 0, false, false},
        {Tipo::Psico, 2, 2, 3, false, 3, 0, false, false},
        {Tipo::Frutas, 1, 2, 3, false, 2, 0, false, false},
    };
    for (const auto& c : cases) {
        quiz::Nivel n;
        n.encontrado = true;
        n.superado = c.superado;
        n.estrellas = c.estrellas;
        n.intentos = c.intentos;
        const quiz::Recompensa r = quiz::recompensaInicial(c.tipo, n);
        SCOPED_TRACE(std::to_string(static_cast<int>(c.tipo)) + " " + std::to_string(c.superado) + " " +
                     std::to_string(c.intentos));
        EXPECT_EQ(r.mostrar, c.mostrar);
        EXPECT_EQ(r.cuenta, c.cuenta);
        EXPECT_EQ(r.iconos, c.iconos);
        EXPECT_EQ(r.cuentaAtras, c.cuentaAtras);
        EXPECT_EQ(r.anillo, c.anillo);
    }
}

TEST(QuizRulesTest, TheCountdownSteps) {
    quiz::RelojRecompensa reloj;
    reloj.empezar(3);
    int tics = 0;
    int a2 = -1, a1 = -1;
    while (!reloj.parado() && tics < 100) {
        const auto t = reloj.tic();
        ++tics;
        if (t.a2) a2 = tics;
        if (t.a1) a1 = tics;
    }
    EXPECT_EQ(a2, 25);  // 25 s left
    EXPECT_EQ(a1, 50);  // time up
    // Three penalties use the whole time: both steps fall in the next tick.
    reloj.empezar(3);
    for (int i = 0; i < 3; ++i) reloj.penalizar();
    const auto t = reloj.tic();
    EXPECT_TRUE(t.a2);
    EXPECT_TRUE(t.a1);
    EXPECT_EQ(reloj.cuenta(), 1);
    // The ring's percentages over the first second.
    reloj.empezar(3);
    const auto first = reloj.tic();
    EXPECT_FLOAT_EQ(first.desde, 98.f);
    EXPECT_FLOAT_EQ(first.hasta, 96.f);
}

}  // namespace
