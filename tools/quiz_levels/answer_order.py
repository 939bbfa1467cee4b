"""The order of a quiz level's four answer buttons: shuffled by a seed stored with the level, so
the right answer is not given away by where it stands (sorted numbers put it second or third far
too often), and the same seed always gives the same buttons.

The shuffle starts from a canonical order (the options sorted), so the order an author writes
them in changes nothing. Over a kind, each button must hold the answer about a quarter of the
time: between SHARE_MIN and SHARE_MAX of the levels once a kind has MIN_LEVELS of them.
"""
import random

SHARE_MIN = 0.15
SHARE_MAX = 0.35
MIN_LEVELS = 8


def shuffled(options, seed, key=str):
    """The options in button order for this seed."""
    if not isinstance(seed, int) or isinstance(seed, bool) or seed < 0:
        raise ValueError(f"the answer buttons need a whole-number seed to shuffle them, not {seed!r}")
    out = sorted(options, key=key)
    random.Random(seed).shuffle(out)
    return out


def check_spread(positions, error):
    """positions: (level number, the answer's button 1-4); raises error('set', reason)."""
    if len(positions) < MIN_LEVELS:
        return
    counts = spread(p for _, p in positions)
    for button, n in enumerate(counts, 1):
        share = n / len(positions)
        if not SHARE_MIN <= share <= SHARE_MAX:
            raise error("set", f"button {button} holds the answer in {n} of {len(positions)} levels; "
                               f"each should hold it about a quarter of the time")


def spread(positions):
    counts = [0, 0, 0, 0]
    for p in positions:
        counts[p - 1] += 1
    return counts


def render(kind, positions):
    counts = spread(positions)
    return f"{kind} answer on buttons 1-4: " + " ".join(f"{n}" for n in counts) + f" (of {len(positions)})"
