// The progress store: counters, Logic results, attempts, flags and small records, kept in the
// settings store, and the Elixir rows of the level database. It holds no state of its own:
// every getter reads the stores and every setter writes through at once.
//
// Settings keys are a stored format; they are kept exactly as older installs wrote them,
// including the ones that look odd: attempts on Logic level n live under "NUMERO_PISTAS" + n
// (the hint counter's key followed directly by the number), and the solved and stars keys put
// two underscores before the number ("SUP_LOGICA__3").
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "source/app/variables.h"

class LogicSQLHelper {
public:
    /// The process's one instance.
    static LogicSQLHelper* getInstance();

    // ---- counters ----------------------------------------------------------------------
    /// Elixirs owned ("elixires_disponibles"), 0 or more.
    int getElixiresGanados();
    /// Adds d (any sign) to the elixirs owned, saturating at 0 and at the largest int.
    void addElixiresUsuario(int d);
    /// Hints owned ("NUMERO_PISTAS", 1 on a fresh store).
    int getHintsUsuario();
    /// Adds d to the hints owned, saturating at the int range; returns the new total.
    int addHintsUsuario(int d);
    /// Marks scene n's hint as paid and spends one hint (callers check the counter first).
    void gastarPista(int n);
    /// True when scene n's hint has been paid for good; the quiz kinds 15 to 17 never are.
    bool userOwnsHint(int n);

    // ---- Logic results -------------------------------------------------------------------
    bool getNivelSuperadoLogica(int n);
    /// Marks level n solved, then stores its stars (overwriting; the caller keeps the first result).
    void setNivelSuperadoLogica(int n, int stars);
    int getNivelStarsLogica(int n);
    bool getNivelJugadoAlgunaVezLogica(int n);
    void setNivelJugadoAlgunaVezLogica(int n);
    /// Elixirs needed to open Logic level n (1000 for the sentinel 1000, -1 for no such level).
    static int getElixiresRequeridosNivelLogica(int n);
    /// Elixirs still missing to the next requirement (1000 - elixirs once every level is affordable).
    int getElixiresParaSiguienteNivel();

    // ---- attempts ------------------------------------------------------------------------
    /// Logic: one more attempt on level n. Elixir: nothing (the quiz scenes count attempts on
    /// the played row themselves, and 15..17 are scene kinds, not row ids).
    void sumarIntento(int n, TipoNivel kind);
    /// Logic: the attempts on level n. Elixir: 0.
    int getIntentos(int n, TipoNivel kind);
    /// One more attempt on the row idnivel.
    bool sumarIntentoSQL(int idnivel);

    // ---- Elixir results ------------------------------------------------------------------
    /// Records a solved row with its elixirs won; false when the update failed.
    bool setNivelSuperadoElixir(int idnivel, int estrellas);
    /// Unlocks a row; false when the update failed.
    bool setNivelDesbloqueado(int idnivel);
    void setAnimacionDesbloqueoPendiente(bool pending, int idnivel, int estrellas);
    bool getAnimacionDesbloqueoPendiente();
    int getAnimacionDesbloqueoPendienteIdNivel();
    int getAnimacionDesbloqueoPendienteEstrellas();
    /// True when a pending record may be recorded and paid: 1 to 3 elixirs on a row the database
    /// has and has not recorded solved (unless this record was written to it but not paid yet).
    /// A record that can never be paid is dropped with a line on stderr; a database that cannot
    /// be read now leaves it pending.
    bool comprobarResultadoPendiente();
    /// Records the pending result on its row, remembering that it is written but not yet paid
    /// (cleared with the record); false when the update failed.
    bool grabarResultadoPendiente(int idnivel, int estrellas);

    // ---- flags and small records -----------------------------------------------------------
    void setTutorialSuperado();
    bool getTutorialSuperado();
    void setRegaloVoto(bool due, int elixirs);
    bool getRegaloVoto();
    int getRegaloNumero();
    void setRegaloGastado(bool spent);
    bool getRegaloGastado();
    void setRegaloNotif(bool granted);
    bool getRegaloNotifGastado();
    /// Stores the current time in seconds since 1970 (64 bits).
    void setUnixTimeUltimoCollect();
    /// The stored time; a negative one written by an older 32-bit release is unwrapped.
    int64_t getUnixTimeUltimoCollect();
    void setNumeroPremioUltimoObtenido(int index);
    int getNumeroPremioUltimoObtenido();

    // ---- one-time data migrations -------------------------------------------------------------
    /// Corrects eight texts and answers of the shipped rows; true when SQLite reported no error.
    bool updateVersions();
    /// Unlocks every row; true when SQLite reported no error.
    bool updateVersions131();

    // ---- the key forms (a stored format) ---------------------------------------------------------
    static std::string keyHint(int n);       ///< "nivel_%i_hint"
    static std::string keyIntentos(int n);   ///< "NUMERO_PISTAS" + n
    static std::string keySuperado(int n);   ///< "SUP_LOGICA_" "_" + n
    static std::string keyStars(int n);      ///< "STARS_LOGICA_" "_" + n
    static std::string keyJugado(int n);     ///< "LEVEL_JUGADO_" + n

private:
    LogicSQLHelper() = default;
};
