#!/usr/bin/env python3
r"""Checks the language files under assets/locate/.

Every file must be UTF-8 JSON holding one object whose values are all strings,
with exactly the keys of KEYS below, in that order, written with 2-space
indentation and real characters (no \u escapes).  Format and concatenation
rules that the game code relies on are checked too.

Usage: python3 tools/check_texts.py [--chars] [locate_dir]
Exit status 0 when every file passes, 1 otherwise.
"""

import json
import os
import re
import sys
import unicodedata

LANGUAGES = ["en", "sp", "fr", "de", "ru", "ko"]

# Every key the game looks up, in file order.
KEYS = [
    "LOCAL_NOTIFICATION_REMMEBER",
    "RATE_PREMIO_CONGRATS_CONTENT",
    "RATE_PREMIO_CONGRATS_TITLE",
    "NOTIFICATION_GIFT_OWNED",
    "NOTIFICATION_GIFT_OWNED_TITLE",
    "PROGRESS_NOTICE_TITLE",
    "PROGRESS_NOT_SAVED",
    "PROGRESS_DATABASE_IN_USE",
    "PROGRESS_SETTINGS_REBUILT",
    "ALREADY_RUNNING",
    "LAYERGANARPISTA_DESEAS_GASTAR",
    "LAYERGANARPISTA_DESEAS_GASTAR_QUIZ",
    "YOU_CAN_USE_HINT",
    "LAYER_SUCCESS_LEVEL_CLEARED",
    "GAMEOVER",
    "NO_WAY_FORWARD",
    "FIN_JUEGO_TITULO",
    "FIN_JUEGO_SUBTITULO",
    "FIN_JUEGO_NEXT_UPDATE",
    "OK_REDIRECT_ME_GOOGLE",
    "FIN_JUEGO_RATE",
    "RATE_PREMIO_IR",
    "LEVELS_V2_YOU_NEED",
    "LEVELS_V2_TO_UNLOCK",
    "LOGIC_MODE",
    "LEVELS_V2_ALL_OPEN",
    "LAYER_NECESITAS_ITEM_LEVEL",
    "ELIXIR_REQUIRED",
    "Completed",
    "NEED_TO_PASS_PREVIOUS",
    "UNLOCKED_ELIXIR",
    "EXPLICACION_CAFE",
    "EXPLICACION_ENERGY",
    "DAY",
    "DAILY_PRICE",
    "COLLECT",
    "CONTINUE",
    "LAYER_PUEDES_VOTAR_TEXTO",
    "NO_THANKS",
    "SETTINGS_TITLE",
    "SETTINGS_MUSIC",
    "SETTINGS_SOUNDS",
    "SETTINGS_LANGUAGE",
    "SETTINGS_FULLSCREEN",
    "SETTINGS_RESET",
    "SETTINGS_RESET_QUESTION",
    "RATE_PREMIO_TITLE",
    "RATE_PREMIO_CONTENT",
    "TUTORIAL_PASO_1",
    "TUTORIAL_PASO_2",
    "TUTORIAL_PASO_2_EXPLICARLOGIC",
    "TUTORIAL_PASO_2_EXPLICARLOGIC2",
    "TUTORIAL_PASO_3_ELIXIR_NECESARIO",
    "TUTORIAL_PASO_1_BRUJO",
    "TUTORIAL_PASO_2_BRUJO",
    "TUTORIAL_PASO_3_BRUJO",
    "HELP_GOAT",
    "GOAT_GAMEOVER_W_SHEEP",
    "GOAT_GAMEOVER_SH_LETTUCE",
    "GOAT_BOAT_FULL",
    "HELP_CANIBAL",
    "CANIBALS_TOUCH_TO_MOVE",
    "CANIBALS_BOAT_EMPTY",
    "CANIBAL_GAMEOVER_MORE_C_THAN_E",
    "CANIBAL_SUCCESS",
    "HELP_HARDBRIDGE",
    "HARDBRIDGE_BOAT_EMPTY",
    "HARDBRIDGE_MOVER",
    "HARDBRIDGE_DONT_FOLLOW_HINT",
    "HELP_BRIDGE",
    "BRIDGE_CHOOSE_CHARS",
    "BRIDGE_WALKER_SECONDS",
    "GAME_OVER_BRIDGE",
    "HELP_VOLCAN",
    "VOLCAN_TOUCH",
    "VOLCAN_BALLOON_EMPTY",
    "VOLCAN_BASKET_FULL",
    "LEFT_BABY",
    "HELP_TWO_FROGS",
    "SUCCESS_MESSAGE",
    "HELP_FIVE_FROGS",
    "HELP_DISKS",
    "HANOI_GAMEOVER",
    "HELP_ELEVATORS",
    "ELEVATORS_PICK_2_ELEVATORS",
    "ELEVATORS_PICK_ANOTHER",
    "ELEVATORS_CLICK_LEFT",
    "ELEVATORS_WAIT",
    "ELEVATORS_UP_49",
    "ELEVATORS_UNDER_0",
    "HELP_LIGHTSOUT",
    "LIGHTSOUT_NO_MORE_MOVES",
    "LIGHTSOUT_SUCESS",
    "LIGHTSOUT_TOUCH_BLINKING",
    "HINT_TAP_GLOWING",
    "HELP_BOTELLAS",
    "POURS_TO",
    "BOTTLE_TEXTO_VERTER",
    "DISTRIBUTE_BOTELLAS",
    "GAME_OVER_BOTELLAS",
    "HELP_SANDCLOCK",
    "SANDCLOCK_GIRAR_RELOJES",
    "SANDCLOCK_HINT_0",
    "SANDCLOCK_HINT_2",
    "SANDCLOCK_HINT_5",
    "SANDCLOCK_GAMEOVER",
    "SANDCLOCK_TUTORIAL0",
    "SANDCLOCK_TUTORIAL1",
    "SANDCLOCK_TUTORIAL2",
    "SANDCLOCK_TUTORIAL3",
    "SANDCLOCK_TUTORIAL4",
    "HELP_BALANZAS",
    "HINT_BALANZAS",
    "BALANZAS_SELECT_DIFFERENT",
    "BALANZAS_HEAVIER_LIGHTER",
    "BALANZAS_WRONG",
    "BALANZAS_HEAVIER",
    "BALANZAS_LIGHTER",
    "BALANZAS_NEVER_WEIGHED",
    "HELP_SACKS",
    "SACKS_ASIGNA",
    "SACKS_NO_OF_THESIGNALS",
    "SACKS_NOT_CORRECT_SIGNAL",
    "SACKSSCENE_EXITO_MAS_VECES",
    "SACKSCENE_HINT_0",
    "SACKSCENE_HINT_1",
    "SACKSCENE_HINT_2",
    "SACKSCENE_HINT_4",
    "SACKSCENE_HINT_5",
    "SACKS_NO_SEGUISTE_LA_PISTA",
    "HELP_SERIES",
    "PSICOSCENE_HELP",
    "PSICOSCENE_BUTTON",
    "PSICOSCENE_GAMEOVER",
    "HELP_FRUTAS",
    "SOLVE_BUTTON",
    "FrutasScene_GAMEOVER",
]

# The one text used as a printf format: one integer placeholder, no other '%'.
FORMAT_KEYS = {"SACKSSCENE_EXITO_MAS_VECES", "BRIDGE_WALKER_SECONDS"}

# Texts the code glues to other text.
MUST_END_WITH_SPACE = {"LAYER_NECESITAS_ITEM_LEVEL"}   # "Level " + number
MUST_START_WITH_SPACE = {"Completed"}                   # "3/8" + " Completed!"
# "DAY" is followed by the code's own space and the number: no outer spaces.

# Only the scrolling hint text may hold line breaks.
MULTILINE_KEYS = {"HINT_BALANZAS"}

# Upper bounds in characters for texts that sit on small buttons and labels.
MAX_LEN = {
    "CANIBALS_TOUCH_TO_MOVE": 20,
    "HARDBRIDGE_MOVER": 12,
    "VOLCAN_TOUCH": 20,
    "PSICOSCENE_BUTTON": 14,
    "SOLVE_BUTTON": 14,
    "COLLECT": 14,
    "CONTINUE": 14,
    "NO_THANKS": 16,
    "SETTINGS_TITLE": 16,
    "SETTINGS_MUSIC": 16,
    "SETTINGS_SOUNDS": 16,
    "SETTINGS_LANGUAGE": 16,
    "SETTINGS_FULLSCREEN": 20,
    "SETTINGS_RESET": 20,
    "RATE_PREMIO_IR": 16,
    "OK_REDIRECT_ME_GOOGLE": 24,
    "DAY": 8,
    "LAYER_NECESITAS_ITEM_LEVEL": 12,
    "Completed": 16,
    "GAMEOVER": 20,
    "LAYER_SUCCESS_LEVEL_CLEARED": 24,
    "DAILY_PRICE": 24,
    "ELIXIR_REQUIRED": 24,
    "ELEVATORS_WAIT": 16,
    "BOTTLE_TEXTO_VERTER": 28,
    "POURS_TO": 24,
    "FIN_JUEGO_TITULO": 24,
    "FIN_JUEGO_NEXT_UPDATE": 40,
    "LEVELS_V2_YOU_NEED": 24,
    "LEVELS_V2_TO_UNLOCK": 28,
    "LOGIC_MODE": 30,
    "LEVELS_V2_ALL_OPEN": 60,
    "BALANZAS_SELECT_DIFFERENT": 50,
    "NOTIFICATION_GIFT_OWNED_TITLE": 24,
    "RATE_PREMIO_CONGRATS_TITLE": 24,
    "RATE_PREMIO_TITLE": 24,
}
HELP_KEYS = {k for k in KEYS if k.startswith("HELP_")} | {"PSICOSCENE_HELP"}
HELP_MAX_LEN = 420      # help board: 30 pt on a scrolling board, keep it compact
DEFAULT_MAX_LEN = 200   # any other single-line text
HINT_MAX_LEN = 1600     # the scrolling text hint

GAME_NAME = "Quandrix"
FORBIDDEN = [
    re.compile(r"[\u2122\u00a9\u00ae]"),   # trademark signs: no company is named in the texts
    re.compile(r"\b(TODO|FIXME|XXX)\b"),   # upper case only: "todo" is Spanish
    re.compile(r"\blorem ipsum\b", re.I),
]
PLACEHOLDER = re.compile(r"%[-+ #0]*\d*(?:\.\d+)?(?:hh|h|ll|l)?[a-zA-Z%]")


def check_text(lang, key, text):
    """Returns the list of problems of one text."""
    problems = []
    where = "%s: %s" % (lang, key)
    if not text.strip():
        return [where + ": empty text"]
    # Whitespace and concatenation rules.
    if key in MUST_END_WITH_SPACE:
        if not text.endswith(" ") or text.endswith("  ") or text[0].isspace():
            problems.append(where + ": must end with exactly one space and not start with one")
    elif key in MUST_START_WITH_SPACE:
        if not text.startswith(" ") or text.startswith("  ") or text[-1].isspace():
            problems.append(where + ": must start with exactly one space and not end with one")
    elif text != text.strip():
        problems.append(where + ": leading or trailing whitespace")
    if "  " in text.replace("\n", ""):
        problems.append(where + ": double space")
    for ch in text:
        if ch == "\n" and key in MULTILINE_KEYS:
            continue
        if unicodedata.category(ch) in ("Cc", "Cf", "Co", "Cs") or ch in "\u2028\u2029":
            problems.append(where + ": control or invisible character U+%04X" % ord(ch))
            break
    if "\ufffd" in text:
        problems.append(where + ": replacement character")
    # Placeholders.
    found = PLACEHOLDER.findall(text)
    if key in FORMAT_KEYS:
        if len(found) != 1 or found[0] not in ("%d", "%i") or text.count("%") != 1:
            problems.append(where + ": needs exactly one %d (or %i) and no other '%'")
    elif "%" in text:
        problems.append(where + ": '%' is not allowed here")
    # Lengths.
    if key in MAX_LEN:
        limit = MAX_LEN[key]
    elif key in HELP_KEYS:
        limit = HELP_MAX_LEN
    elif key in MULTILINE_KEYS:
        limit = HINT_MAX_LEN
    else:
        limit = DEFAULT_MAX_LEN
    if len(text) > limit:
        problems.append(where + ": %d characters, more than %d" % (len(text), limit))
    # Words that never belong in the texts, and the game's name.
    for pattern in FORBIDDEN:
        if pattern.search(text):
            problems.append(where + ": forbidden word matching %r" % pattern.pattern)
    for word in re.findall(r"quandri[A-Za-z]*", text, re.I):
        if word != GAME_NAME:
            problems.append(where + ": game name written as %r" % word)
    return problems


def check_file(path, lang):
    """Returns (problems, texts or None)."""
    where = lang
    try:
        raw_bytes = open(path, "rb").read()
    except OSError as error:
        return ["%s: cannot read %s (%s)" % (where, path, error)], None
    if raw_bytes.startswith(b"\xef\xbb\xbf"):
        return [where + ": starts with a byte order mark"], None
    try:
        raw = raw_bytes.decode("utf-8")
    except UnicodeDecodeError as error:
        return ["%s: not UTF-8 (%s)" % (where, error)], None

    problems = []
    duplicates = []

    def pairs_hook(pairs):
        seen = set()
        for name, _ in pairs:
            if name in seen:
                duplicates.append(name)
            seen.add(name)
        return pairs

    try:
        pairs = json.loads(raw, object_pairs_hook=pairs_hook)
    except ValueError as error:
        return ["%s: JSON does not parse (%s)" % (where, error)], None
    if not isinstance(pairs, list):
        return [where + ": top level is not an object"], None
    for name in duplicates:
        problems.append("%s: duplicate key %s" % (where, name))

    texts = {}
    order = []
    for name, value in pairs:
        if not isinstance(value, str):
            problems.append("%s: %s is not a string" % (where, name))
            continue
        texts[name] = value
        order.append(name)

    missing = [k for k in KEYS if k not in texts]
    extra = [k for k in order if k not in KEYS]
    for name in missing:
        problems.append("%s: missing key %s" % (where, name))
    for name in extra:
        problems.append("%s: unknown key %s" % (where, name))
    if not missing and not extra and not duplicates and order != KEYS:
        problems.append(where + ": keys are not in the order of the key list")

    if "\\u" in raw:
        problems.append(where + ": \\u escape found; write real characters")
    canonical = json.dumps(dict(pairs), ensure_ascii=False, indent=2) + "\n"
    if raw != canonical:
        problems.append(where + ": layout differs from 2-space indented JSON "
                        "with real characters and a final newline")

    for name in KEYS:
        if name in texts:
            problems.extend(check_text(lang, name, texts[name]))
    return problems, texts


def main(argv):
    show_chars = "--chars" in argv
    args = [a for a in argv if not a.startswith("--")]
    here = os.path.dirname(os.path.abspath(__file__))
    folder = args[0] if args else os.path.join(here, "..", "assets", "locate")

    if len(KEYS) != len(set(KEYS)):
        print("key list holds duplicates")
        return 1

    all_problems = []
    summary = []
    for lang in LANGUAGES:
        path = os.path.join(folder, "Localized_%s.json" % lang)
        problems, texts = check_file(path, lang)
        all_problems.extend(problems)
        if texts:
            longest = max(texts, key=lambda k: len(texts[k]))
            longest_single = max((k for k in texts if k not in MULTILINE_KEYS),
                                 key=lambda k: len(texts[k]))
            chars = sorted({c for t in texts.values() for c in t if ord(c) > 126})
            summary.append((lang, len(texts), longest, len(texts[longest]),
                            longest_single, len(texts[longest_single]), chars))

    print("%-4s %5s  %-28s %6s  %-28s %6s" % ("file", "keys", "longest text", "chars",
                                             "longest one-line text", "chars"))
    for lang, count, lkey, llen, skey, slen, chars in summary:
        print("%-4s %5d  %-28s %6d  %-28s %6d" % (lang, count, lkey, llen, skey, slen))
    if show_chars:
        for lang, _, _, _, _, _, chars in summary:
            print("%s non-ASCII characters: %s" % (lang, "".join(chars)))

    if all_problems:
        print("\n%d problem(s):" % len(all_problems))
        for problem in all_problems:
            print("  " + problem)
        return 1
    print("\nall %d files pass (%d keys each)" % (len(LANGUAGES), len(KEYS)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
