#!/usr/bin/env python3
"""Progress survives a kill at any instant of a write.

A new player's road is played headless in steps (the first run with the database copy, its
corrections, the tutorial and the first daily bonus; a Logic level won; hints bought; quizzes
won, through their prize wheel, and paid on the Elixir map; the bonus day after day; an older
install's corrections; a damaged database replaced). A counting run lists every durable-write step
of each step (kill points: each step of an atomic file write, each write, half-write, sync,
truncate and delete SQLite asks for). Then, for each chosen point, the step is played again from
the same stores and the process kills itself with SIGKILL at that point; the stores are checked as
a kill leaves them (the settings file byte for byte the one on disk at that instant, the database
sound after SQLite's own recovery), the game is started again on them (the map pays what is
pending), and every reward is checked against what was won: nothing torn, nothing lost, nothing
paid twice.

usage: kill_test.py QUANDRIX [--stride N] [--report FILE]
  QUANDRIX_KILL_STRIDE=N (default 1 here; ctest passes a larger one) tries every Nth point.
"""
import argparse
import hashlib
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

NOW = 1767000000          # the fixed wall clock of every run (a day later for the last step)
DAY = 86400
BONUS_ELIXIRS = [2, 8, 10, 16, 20, 30, 0]
BONUS_HINT_INDEX = 6

FIXES = {  # the one-time corrections of the shipped rows
    4: ("textonivel", "41, 37, 33, ?, 25, 21, 17, 13"), 88: ("solucion", "208"),
    115: ("textonivel", "4, 1, 5, 6, 11, 17, 28, ?"), 145: ("solucion", "4"),
    137: ("solucion", "C"), 122: ("solucion", "D"),
}


def tutorial_and_first_bonus():
    lines = ["wait 1"]
    for _ in range(9):
        lines += ["wait 4", "tap 768 128"]
    lines += ["wait 1.5", "tap 720 256", "wait 1.5", "tap 480 219", "wait 1", "tap 480 219", "wait 1"]
    return lines


def frogs_won():
    lines = ["wait 1", "tap 720 256", "wait 1.5", "tap 221 278", "wait 2", "tap 917 611", "wait 1"]
    for x in (330, 680, 840, 480, 180, 330, 680, 480):
        lines += ["tap %d 224" % x, "wait 1.5"]
    lines += ["wait 1", "tap 587 192", "wait 1.5"]
    return lines


def quiz_won(row):
    """A quiz's first win as the player sees it: its prize wheel (braked by a tap), the success
    panel, and the map, which pays the result."""
    return ("quiz %d won: the wheel, the success panel, the map pays" % row, ["--scene", "LayerGanarItem:%d" % row],
            ["wait 0.6", "tap 480 64", "wait 8", "tap 587 192", "wait 6"], NOW, None)


def bonus_day(n):
    return ("the bonus of day %d" % n, ["--scene", "Levels"],
            ["wait 1.5", "tap 480 219", "wait 1", "tap 480 219", "wait 1"], NOW + (n - 1) * DAY, None)


def older_install(data):
    """An install from before the corrections: its rows still have the old texts and its flags
    say the corrections have not run yet."""
    con = sqlite3.connect(os.path.join(data, "mundiales.pngs.sqlite"))
    for idn, (col, _) in FIXES.items():
        con.execute("UPDATE niveles SET %s = 'old' WHERE idnivel = ?" % col, (idn,))
    con.execute("UPDATE niveles SET locked = 1 WHERE superado = 0")
    con.commit()
    con.close()
    path = os.path.join(data, "settings.txt")
    text = open(path).read().replace("VERSION_1.30=true", "VERSION_1.30=false").replace("VERSION_1.31=true", "VERSION_1.31=false")
    open(path, "w").write(text)


def damaged_database(data):
    with open(os.path.join(data, "mundiales.pngs.sqlite"), "wb") as f:
        f.write(b"not a database" * 300)


# (name, extra arguments, script lines, clock, how the stores are changed before the step)
STEPS = [
    ("first run: database copy, corrections, tutorial, first bonus", [], tutorial_and_first_bonus(), NOW, None),
    ("Logic level 1 won", [], frogs_won(), NOW, None),
    ("hint bought", ["--scene", "GoatLettuceWolf"],
     ["wait 1", "tap 917 611", "wait 1", "tap 864 576", "wait 1", "tap 595 220", "wait 3"], NOW, None),
    quiz_won(1),
    quiz_won(2),
    quiz_won(3),
    quiz_won(4),
    quiz_won(5),
    quiz_won(6),
    ("a hint bought on level 1", ["--scene", "TwoFrogs"],
     ["wait 1", "tap 864 576", "wait 1", "tap 595 220", "wait 3"], NOW, None),
    bonus_day(2), bonus_day(3), bonus_day(4), bonus_day(5), bonus_day(6), bonus_day(7),
    ("an older install gets its corrections", [], ["wait 1.5"], NOW + 6 * DAY, older_install),
    ("a damaged database is set aside and copied again", [], ["wait 1.5"], NOW + 6 * DAY, damaged_database),
]

SETTLE = ["wait 8"]   # the map, where a pending result is paid


def run(binary, data, args, script, clock, env_extra=None, timeout=120):
    env = dict(os.environ)
    env.update({"SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy", "QUANDRIX_TEST_NOW": str(clock)})
    env.pop("QUANDRIX_TEST_KILL_AT", None)
    env.pop("QUANDRIX_TEST_KILL_LOG", None)
    if env_extra:
        env.update(env_extra)
    path = os.path.join(os.path.dirname(data), "script.txt")
    with open(path, "w") as f:
        f.write("\n".join(script) + "\n")
    cmd = [binary, "--headless", "--size", "960x640", "--seed", "7", "--data-dir", data] + args + ["--script", path]
    return subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)


def parse_settings(path):
    """The settings file's values, or None when it is not a complete file."""
    try:
        text = open(path, "rb").read().decode("latin-1")
    except FileNotFoundError:
        return {}
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if len(lines) < 2 or lines[0] != "# quandrix settings 1" or lines[-1] != "# end":
        return None
    out = {}
    for line in lines[1:-1]:
        if "=" not in line:
            return None
        k, v = line.split("=", 1)
        out[k] = v
    return out


def fnv(path):
    try:
        data = open(path, "rb").read()
    except FileNotFoundError:
        return "-"
    h = 1469598103934665603
    for b in data:
        h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % h


def db_rows(data):
    """The rows of a copy of the database after SQLite's own recovery, or an error text."""
    path = os.path.join(data, "mundiales.pngs.sqlite")
    if not os.path.exists(path):
        return None, None
    with tempfile.TemporaryDirectory() as tmp:
        for suffix in ("", "-journal"):
            if os.path.exists(path + suffix):
                shutil.copy(path + suffix, os.path.join(tmp, "db" + suffix))
        try:
            con = sqlite3.connect(os.path.join(tmp, "db"))
            check = con.execute("PRAGMA integrity_check").fetchone()[0]
            if check != "ok":
                return None, "integrity_check: " + check
            rows = con.execute("SELECT idnivel, tiponivel, superado, locked, estrellas, textonivel, solucion "
                               "FROM niveles ORDER BY idnivel").fetchall()
            con.close()
        except sqlite3.DatabaseError as e:
            return None, "database: %s" % e
    return rows, None


def check_stores(data, settled, carried=0, damaged=False, quiz_hints=False):
    """Every problem found in the stores of a data directory (empty when they are sound). Only
    a database that was damaged on purpose may have been set aside, once."""
    problems = []
    aside = [n for n in os.listdir(data) if ".corrupt-" in n and not n.endswith("-journal")]
    for n in aside:
        if not (damaged and n.startswith("mundiales.pngs.sqlite.") and len(aside) == 1):
            problems.append("a store was set aside as unreadable: " + n)
    s = parse_settings(os.path.join(data, "settings.txt"))
    if s is None:
        return problems + ["the settings file is torn"]
    rows, err = db_rows(data)
    if err:
        return problems + [err]
    if rows is None and damaged and not settled:
        # Killed between setting the damaged copy aside and copying it again: the next start
        # finishes the replacement (checked after the restart).
        return problems
    if s.get("bd_cargada") == "true" and rows is None:
        problems.append("bd_cargada is set but there is no working copy")
    rows = rows or []
    if rows and len(rows) != 150:
        problems.append("the database has %d rows" % len(rows))
    paid = 0
    byid = {}
    for r in rows:
        idn, _, sup, locked, stars, text, sol = r
        byid[idn] = r
        if sup not in (0, 1) or (sup == 0 and stars != 0) or (sup == 1 and not 1 <= stars <= 3):
            problems.append("row %d: superado %s with %s stars" % (idn, sup, stars))
        if sup == 1:
            paid += stars
    if settled or s.get("VERSION_1.30") == "true":
        if s.get("VERSION_1.30") == "true":
            for idn, (col, want) in FIXES.items():
                if idn not in byid:
                    problems.append("row %d is missing" % idn)
                    continue
                got = byid[idn][5] if col == "textonivel" else byid[idn][6]
                if got != want:
                    problems.append("row %d keeps its old %s although the correction is marked done" % (idn, col))
        if s.get("VERSION_1.31") == "true" and any(r[3] for r in rows):
            problems.append("rows are still locked although the unlock is marked done")
    # Logic results: solved and stars come together.
    for n in range(1, 15):
        solved = s.get("SUP_LOGICA__%d" % n) == "true"
        stars = s.get("STARS_LOGICA__%d" % n)
        if solved != (stars is not None and stars in ("1", "2", "3")):
            problems.append("Logic level %d: solved=%s stars=%s" % (n, solved, stars))
    # The economy: every elixir and hint owned comes from a reward that was won.
    bonus_elixirs = 0
    bonus_hints = 0
    if s.get("DAILYPRIZES_UNIX_TIME_ULTIMO_COLLECT", "0") != "0":
        last = int(s.get("DAILYPRIZES_ULTIMO_PREMIO_OBTENIDO", "0"))
        for i in range(0, last + 1):
            bonus_elixirs += BONUS_ELIXIRS[i]
            bonus_hints += 1 if i == BONUS_HINT_INDEX else 0
    pending = s.get("animacion_desbloqueo_pendiente") == "true"
    pid = int(s.get("animacion_desbloqueo_pendiente_idnivel", "0"))
    pstars = int(s.get("animacion_desbloqueo_pendiente_estrellas", "0"))
    owed = paid
    if pending and pid in byid and byid[pid][2] == 1:
        owed -= byid[pid][4]   # recorded on the row, not paid yet: the map pays it
    elixirs = int(s.get("elixires_disponibles", "0"))
    # Elixirs paid for rows of a database that was damaged and copied again stay owned.
    owed += carried
    if elixirs != owed + bonus_elixirs:
        problems.append("elixirs %d, but the rewards won pay %d (rows %d, bonus %d, pending %s)"
                        % (elixirs, owed + bonus_elixirs, paid, bonus_elixirs, pending))
    if pending and not 1 <= pstars <= 3:
        problems.append("a pending result of %d stars" % pstars)
    if settled and pending:
        problems.append("the result is still pending after the map was opened")
    bought = sum(1 for n in range(1, 15) if s.get("nivel_%d_hint" % n) == "true")
    hints = int(s.get("NUMERO_PISTAS", "1"))
    if quiz_hints:
        # A quiz's hint costs one each time and leaves no key: fewer hints may be left.
        if hints > 1 + bonus_hints - bought:
            problems.append("hints %d, more than the %d won" % (hints, 1 + bonus_hints - bought))
    elif hints != 1 + bonus_hints - bought:
        problems.append("hints %d, expected %d (bonus %d, bought %d)" % (hints, 1 + bonus_hints - bought, bonus_hints, bought))
    for key in ("elixires_disponibles", "NUMERO_PISTAS"):
        if int(s.get(key, "0")) < 0:
            problems.append(key + " is negative")
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--stride", type=int, default=int(os.environ.get("QUANDRIX_KILL_STRIDE", "1")))
    ap.add_argument("--report")
    ap.add_argument("--only", help="try the points of these steps only, e.g. 7-12 or 3")
    a = ap.parse_args()
    binary = os.path.abspath(a.binary)
    work = tempfile.mkdtemp(prefix="quandrix-kill-")
    failures = []
    tried = 0
    by_kind = {}
    try:
        # The uninterrupted road: the stores before each step, and the points of each step.
        snapshots, points = [], []
        data = os.path.join(work, "ref", "data")
        os.makedirs(data)
        carried = []
        for i, (name, args, script, clock, prepare) in enumerate(STEPS):
            carry = 0
            if prepare is damaged_database:
                rows, _ = db_rows(data)
                carry = sum(r[4] for r in rows if r[2] == 1)
            if prepare:
                prepare(data)
            carried.append(carry)
            snap = os.path.join(work, "snap%d" % i)
            shutil.copytree(data, snap)
            snapshots.append(snap)
            log = os.path.join(work, "log%d.txt" % i)
            r = run(binary, data, args, script, clock, {"QUANDRIX_TEST_KILL_LOG": log})
            if r.returncode != 0:
                print("FAIL: step '%s' exits %d\n%s" % (name, r.returncode, r.stderr.decode()[-2000:]))
                return 1
            problems = check_stores(data, False, carried[i], STEPS[i][4] is damaged_database)
            if problems:
                print("FAIL: the uninterrupted step '%s' leaves: %s" % (name, "; ".join(problems)))
                return 1
            pts = [line.split() for line in open(log)] if os.path.exists(log) else []
            points.append(pts)
            print("step %d '%s': %d kill points" % (i + 1, name, len(pts)))
        final = parse_settings(os.path.join(data, "settings.txt"))
        if int(final.get("elixires_disponibles", "0")) < 90 or final.get("nivel_2_hint") != "true" \
                or final.get("NUMERO_PISTAS") != "1" or final.get("SUP_LOGICA__1") != "true":
            print("FAIL: the road did not win what it should: %s" % final)
            return 1

        total = sum(len(p) for p in points)
        chosen = [(i, int(p[0]), p[1], p[3]) for i, pts in enumerate(points) for p in pts]
        if a.only:
            lo, _, hi = a.only.partition("-")
            chosen = [c for c in chosen if int(lo) <= c[0] + 1 <= int(hi or lo)]
        chosen = chosen[::max(1, a.stride)]
        print("trying %d of %d kill points" % (len(chosen), total))
        for i, k, kind, disk_hash in chosen:
            name, args, script, clock, _ = STEPS[i]
            trial = os.path.join(work, "trial")
            shutil.rmtree(trial, ignore_errors=True)
            os.makedirs(trial)
            tdata = os.path.join(trial, "data")
            shutil.copytree(snapshots[i], tdata)
            r = run(binary, tdata, args, script, clock, {"QUANDRIX_TEST_KILL_AT": str(k)})
            tried += 1
            by_kind[kind] = by_kind.get(kind, 0) + 1
            where = "step %d '%s', point %d (%s)" % (i + 1, name, k, kind)
            if r.returncode != -9:
                failures.append("%s: the run was not killed (exit %d)" % (where, r.returncode))
                continue
            # As the kill left it: the settings file is exactly the one on disk at that instant.
            got = fnv(os.path.join(tdata, "settings.txt"))
            if got != disk_hash:
                failures.append("%s: the settings file differs from the one on disk at that instant" % where)
            problems = check_stores(tdata, False, carried[i], STEPS[i][4] is damaged_database)
            # Started again: it recovers, the map pays what is pending, and everything adds up.
            r2 = run(binary, tdata, ["--scene", "Levelsv2"], SETTLE, clock)
            if r2.returncode != 0:
                problems.append("the restart exits %d: %s" % (r2.returncode, r2.stderr.decode()[-500:]))
            err = r2.stderr.decode()
            for bad in ("SQL error", "could not", "unreadable", "Level database", "set aside"):
                # A kill inside the replacement of a damaged copy leaves it to be finished.
                if bad == "Level database" and STEPS[i][4] is damaged_database:
                    continue
                if bad in err:
                    problems.append("the restart says: " + err.strip().splitlines()[-1])
                    break
            problems += ["after the restart: " + p for p in check_stores(tdata, True, carried[i], STEPS[i][4] is damaged_database)]
            for p in problems:
                failures.append("%s: %s" % (where, p))
            if problems:
                keep = os.path.join(work, "failed-%d-%d" % (i, k))
                shutil.copytree(snapshots[i], os.path.join(keep, "data"))
                with open(os.path.join(keep, "script.txt"), "w") as f:
                    f.write("\n".join(script) + "\n")
                failures.append("  replay: QUANDRIX_TEST_KILL_AT=%d QUANDRIX_TEST_NOW=%d %s --headless --size 960x640 "
                                "--seed 7 --data-dir %s/data %s --script %s/script.txt"
                                % (k, clock, binary, keep, " ".join(args), keep))
    finally:
        if not failures:
            shutil.rmtree(work, ignore_errors=True)
    summary = "kill points tried: %d; torn or inconsistent stores, lost or doubled rewards: %d\nby kind: %s" % (
        tried, len([f for f in failures if not f.startswith("  ")]),
        ", ".join("%s %d" % kv for kv in sorted(by_kind.items())))
    print(summary)
    if a.report:
        with open(a.report, "w") as f:
            f.write(summary + "\n" + "\n".join(failures) + "\n")
    for f in failures[:50]:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
