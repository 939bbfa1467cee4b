#include "source/app/logic_sql_helper.h"

#include <cstdio>

#include "engine/clock.h"
#include "engine/settings.h"
#include "source/app/sqlite_helper.h"

namespace {
engine::Settings& store() { return engine::Settings::instance(); }

// Buffers for formatted statements; the longest statement is about 500 characters.
constexpr std::size_t kStatementBuffer = 1000;

// Only integers are ever formatted into a statement (the formats are literals, checked by the
// compiler).
#define FORMAT_STATEMENT(buffer, ...) std::snprintf(buffer, sizeof buffer, __VA_ARGS__)
}  // namespace

LogicSQLHelper* LogicSQLHelper::getInstance() {
    static LogicSQLHelper instance;
    return &instance;
}

// ---- keys ------------------------------------------------------------------------------------

std::string LogicSQLHelper::keyHint(int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "nivel_%i_hint", n);
    return buf;
}
std::string LogicSQLHelper::keyIntentos(int n) { return std::string("NUMERO_PISTAS") + std::to_string(n); }
std::string LogicSQLHelper::keySuperado(int n) { return std::string("SUP_LOGICA_") + "_" + std::to_string(n); }
std::string LogicSQLHelper::keyStars(int n) { return std::string("STARS_LOGICA_") + "_" + std::to_string(n); }
std::string LogicSQLHelper::keyJugado(int n) { return std::string("LEVEL_JUGADO_") + std::to_string(n); }

// ---- counters --------------------------------------------------------------------------------

int LogicSQLHelper::getElixiresGanados() { return store().getInt("elixires_disponibles", 0); }

void LogicSQLHelper::addElixiresUsuario(int d) { store().setInt("elixires_disponibles", getElixiresGanados() + d); }

int LogicSQLHelper::getHintsUsuario() { return store().getInt("NUMERO_PISTAS", 1); }

int LogicSQLHelper::addHintsUsuario(int d) {
    const int total = getHintsUsuario() + d;
    store().setInt("NUMERO_PISTAS", total);
    return total;
}

void LogicSQLHelper::gastarPista(int n) {
    // The hint and its price are saved together: a hint is never owned unpaid or paid unowned.
    engine::Settings::Batch batch;
    store().setBool(keyHint(n), true);
    addHintsUsuario(-1);
}

bool LogicSQLHelper::userOwnsHint(int n) {
    if (n == 15 || n == 16 || n == 17) return false;
    return store().getBool(keyHint(n), false);
}

// ---- Logic results -----------------------------------------------------------------------------

bool LogicSQLHelper::getNivelSuperadoLogica(int n) { return store().getBool(keySuperado(n), false); }

void LogicSQLHelper::setNivelSuperadoLogica(int n, int stars) {
    engine::Settings::Batch batch;
    store().setBool(keySuperado(n), true);
    store().setInt(keyStars(n), stars);
}

int LogicSQLHelper::getNivelStarsLogica(int n) { return store().getInt(keyStars(n), 0); }

bool LogicSQLHelper::getNivelJugadoAlgunaVezLogica(int n) { return store().getBool(keyJugado(n), false); }

void LogicSQLHelper::setNivelJugadoAlgunaVezLogica(int n) { store().setBool(keyJugado(n), true); }

int LogicSQLHelper::getElixiresRequeridosNivelLogica(int n) {
    static constexpr int kRequired[15] = {0, 0, 6, 12, 18, 24, 30, 34, 38, 40, 45, 50, 55, 60, 75};
    if (n >= 1 && n <= 14) return kRequired[n];
    if (n == 1000) return 1000;
    return -1;
}

int LogicSQLHelper::getElixiresParaSiguienteNivel() {
    const int e = getElixiresGanados();
    int level = 1000;
    for (int i = 2; i <= 14; ++i) {
        if (getElixiresRequeridosNivelLogica(i) > e) {
            level = i;
            break;
        }
    }
    return getElixiresRequeridosNivelLogica(level) - e;
}

// ---- attempts ----------------------------------------------------------------------------------

void LogicSQLHelper::sumarIntento(int n, TipoNivel kind) {
    if (kind != LOGICA) return;
    store().setInt(keyIntentos(n), getIntentos(n, LOGICA) + 1);
}

int LogicSQLHelper::getIntentos(int n, TipoNivel kind) {
    if (kind != LOGICA) return 0;
    return store().getInt(keyIntentos(n), 0);
}

bool LogicSQLHelper::sumarIntentoSQL(int idnivel) {
    char sql[kStatementBuffer];
    FORMAT_STATEMENT(sql, "UPDATE NIVELES SET intentos=intentos+1 WHERE idnivel=%i", idnivel);
    return SQLiteHelper::execute(sql);
}

// ---- Elixir results ------------------------------------------------------------------------------

bool LogicSQLHelper::setNivelSuperadoElixir(int idnivel, int estrellas) {
    char sql[kStatementBuffer];
    FORMAT_STATEMENT(sql, "UPDATE NIVELES SET superado=1,estrellas=%i WHERE idnivel=%i", estrellas, idnivel);
    return SQLiteHelper::execute(sql);
}

bool LogicSQLHelper::setNivelDesbloqueado(int idnivel) {
    char sql[kStatementBuffer];
    FORMAT_STATEMENT(sql, "UPDATE NIVELES SET locked=0 WHERE idnivel=%i", idnivel);
    return SQLiteHelper::execute(sql);
}

void LogicSQLHelper::setAnimacionDesbloqueoPendiente(bool pending, int idnivel, int estrellas) {
    // One record: a pending flag saved without its level and stars would pay the wrong result.
    engine::Settings::Batch batch;
    store().setBool("animacion_desbloqueo_pendiente", pending);
    store().setInt("animacion_desbloqueo_pendiente_idnivel", idnivel);
    store().setInt("animacion_desbloqueo_pendiente_estrellas", estrellas);
}

bool LogicSQLHelper::getAnimacionDesbloqueoPendiente() { return store().getBool("animacion_desbloqueo_pendiente", false); }

int LogicSQLHelper::getAnimacionDesbloqueoPendienteIdNivel() {
    return store().getInt("animacion_desbloqueo_pendiente_idnivel", 0);
}

int LogicSQLHelper::getAnimacionDesbloqueoPendienteEstrellas() {
    return store().getInt("animacion_desbloqueo_pendiente_estrellas", 0);
}

// ---- flags and small records --------------------------------------------------------------------------

void LogicSQLHelper::setTutorialSuperado() { store().setBool("TUTORIAL_SUPERADO", true); }
bool LogicSQLHelper::getTutorialSuperado() { return store().getBool("TUTORIAL_SUPERADO", false); }

void LogicSQLHelper::setRegaloVoto(bool due, int elixirs) {
    engine::Settings::Batch batch;
    store().setBool("RATE_REGALO", due);
    store().setInt("FLAG_REGALO_VOTO_NUMERO", elixirs);
}
bool LogicSQLHelper::getRegaloVoto() { return store().getBool("RATE_REGALO", false); }
int LogicSQLHelper::getRegaloNumero() { return store().getInt("FLAG_REGALO_VOTO_NUMERO", 0); }
void LogicSQLHelper::setRegaloGastado(bool spent) { store().setBool("FLAG_REGALO_VOTO_USADO", spent); }
bool LogicSQLHelper::getRegaloGastado() { return store().getBool("FLAG_REGALO_VOTO_USADO", false); }

void LogicSQLHelper::setRegaloNotif(bool granted) { store().setBool("NOTIFICATIONS_GIFT_KEY", granted); }
bool LogicSQLHelper::getRegaloNotifGastado() { return store().getBool("NOTIFICATIONS_GIFT_KEY", false); }

void LogicSQLHelper::setUnixTimeUltimoCollect() {
    // The stored value is 32 bits, as every earlier release wrote it; it runs out in 2038.
    const int64_t now = engine::Clock::nowSeconds();
    store().setInt("DAILYPRIZES_UNIX_TIME_ULTIMO_COLLECT", static_cast<int>(now));
}
int LogicSQLHelper::getUnixTimeUltimoCollect() { return store().getInt("DAILYPRIZES_UNIX_TIME_ULTIMO_COLLECT", 0); }

void LogicSQLHelper::setNumeroPremioUltimoObtenido(int index) { store().setInt("DAILYPRIZES_ULTIMO_PREMIO_OBTENIDO", index); }
int LogicSQLHelper::getNumeroPremioUltimoObtenido() { return store().getInt("DAILYPRIZES_ULTIMO_PREMIO_OBTENIDO", 0); }

// ---- migrations ----------------------------------------------------------------------------------------

bool LogicSQLHelper::updateVersions() {
    static const char* const kStatements =
        "UPDATE niveles SET textonivel='41, 37, 33, ?, 25, 21, 17, 13' WHERE idnivel=4;"
        "UPDATE niveles SET textonivel='15, 29, 56, 108, ?' WHERE idnivel=88;"
        "UPDATE niveles SET solucion='208' WHERE idnivel=88;"
        "UPDATE niveles SET textonivel='4, 1, 5, 6, 11, 17, 28, ?' WHERE idnivel=115;"
        "UPDATE niveles SET textonivel='?, 16, 80, 480, 3360' WHERE idnivel=145;"
        "UPDATE niveles SET solucion='4' WHERE idnivel=145;"
        "UPDATE niveles SET solucion='C' WHERE idnivel=137;"
        "UPDATE niveles SET solucion='D' WHERE idnivel=122;";
    return SQLiteHelper::execute(kStatements);
}

bool LogicSQLHelper::updateVersions131() { return SQLiteHelper::execute("UPDATE niveles SET locked=0 WHERE 1"); }
