#include "source/app/logic_sql_helper.h"

#include <climits>
#include <cstdint>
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

// Counters saturate: a hand-edited or very large total plus a reward stays the largest total
// instead of wrapping round (which would also be undefined behaviour).
int saturatingAdd(int total, int d, int lo = INT_MIN, int hi = INT_MAX) {
    const int64_t sum = static_cast<int64_t>(total) + d;
    return static_cast<int>(sum < lo ? lo : sum > hi ? hi : sum);
}

constexpr const char* kPendingFlag = "animacion_desbloqueo_pendiente";
constexpr const char* kPendingId = "animacion_desbloqueo_pendiente_idnivel";
constexpr const char* kPendingStars = "animacion_desbloqueo_pendiente_estrellas";
// The row whose pending result has been written to the database but not paid yet: a start after
// a kill between the two pays it, while a record for a row paid long ago is not paid again.
constexpr const char* kPendingRecorded = "animacion_desbloqueo_pendiente_grabado";
constexpr const char* kCollectTime = "DAILYPRIZES_UNIX_TIME_ULTIMO_COLLECT";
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

// Elixirs are never spent, so the total is never below 0.
int LogicSQLHelper::getElixiresGanados() { return store().getInt("elixires_disponibles", 0, 0, INT_MAX); }

void LogicSQLHelper::addElixiresUsuario(int d) {
    store().setInt("elixires_disponibles", saturatingAdd(getElixiresGanados(), d, 0, INT_MAX));
}

int LogicSQLHelper::getHintsUsuario() { return store().getInt("NUMERO_PISTAS", 1); }

int LogicSQLHelper::addHintsUsuario(int d) {
    const int total = saturatingAdd(getHintsUsuario(), d);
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

int LogicSQLHelper::getNivelStarsLogica(int n) { return store().getInt(keyStars(n), 0, 0, 3); }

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
    store().setInt(keyIntentos(n), saturatingAdd(getIntentos(n, LOGICA), 1, 0, INT_MAX));
}

int LogicSQLHelper::getIntentos(int n, TipoNivel kind) {
    if (kind != LOGICA) return 0;
    return store().getInt(keyIntentos(n), 0, 0, INT_MAX);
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
    store().setBool(kPendingFlag, pending);
    store().setInt(kPendingId, idnivel);
    store().setInt(kPendingStars, estrellas);
    // A new record (or none) has not been written to the database yet.
    if (store().has(kPendingRecorded) && store().getInt(kPendingRecorded, 0) != 0) store().setInt(kPendingRecorded, 0);
}

bool LogicSQLHelper::getAnimacionDesbloqueoPendiente() { return store().getBool(kPendingFlag, false); }

int LogicSQLHelper::getAnimacionDesbloqueoPendienteIdNivel() { return store().getInt(kPendingId, 0); }

int LogicSQLHelper::getAnimacionDesbloqueoPendienteEstrellas() { return store().getInt(kPendingStars, 0); }

bool LogicSQLHelper::comprobarResultadoPendiente() {
    if (!getAnimacionDesbloqueoPendiente()) return false;
    const int id = getAnimacionDesbloqueoPendienteIdNivel();
    const int n = getAnimacionDesbloqueoPendienteEstrellas();
    auto drop = [&](const char* why) {
        std::fprintf(stderr, "Pending result of level %i with %i elixirs dropped: %s\n", id, n, why);
        setAnimacionDesbloqueoPendiente(false, 0, 0);
        return false;
    };
    if (n < 1 || n > 3) return drop("a level pays 1 to 3 elixirs");
    bool found = false;
    bool solved = false;
    char sql[kStatementBuffer];
    FORMAT_STATEMENT(sql, "SELECT superado FROM niveles WHERE idnivel=%i", id);
    const bool read = SQLiteHelper::execute(sql, [&](const SQLRow& row) {
        found = true;
        solved = row.integer("superado") != 0;
        return 0;
    });
    // The database cannot say now (locked, say): the record waits for a later visit.
    if (!read) return false;
    if (!found) return drop("the level database has no such level");
    if (solved && store().getInt(kPendingRecorded, 0) != id) return drop("the level is solved and was paid already");
    return true;
}

bool LogicSQLHelper::grabarResultadoPendiente(int idnivel, int estrellas) {
    store().setInt(kPendingRecorded, idnivel);
    return setNivelSuperadoElixir(idnivel, estrellas);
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

void LogicSQLHelper::setUnixTimeUltimoCollect() { store().setInt64(kCollectTime, engine::Clock::nowSeconds()); }

int64_t LogicSQLHelper::getUnixTimeUltimoCollect() {
    const int64_t stored = store().getInt64(kCollectTime, 0);
    // Earlier releases stored the time in 32 bits, which after January 2038 wrapped round to a
    // negative number; unwrapped it is the time they meant.
    if (stored < 0 && stored >= INT32_MIN) return stored + (int64_t{1} << 32);
    return stored < 0 ? 0 : stored;
}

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
