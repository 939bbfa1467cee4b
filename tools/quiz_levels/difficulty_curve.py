"""The ordering rule every quiz kind's difficulty follows along the map, and the curve the build
prints.

Levels rise: each level is at least as hard as the hardest earlier level, less a small dip
(DIP), and each quarter of the kind is harder on average than the quarter before. A few levels
are marked "aha": harder peaks that stand at least PEAK_ABOVE over the levels before them, at
least PEAK_GAP levels apart, one in PEAK_SHARE at most; they do not raise the bar for the levels
after them, so the curve may drop back after a peak.
"""
DIP = 1.0
PEAK_ABOVE = 1.0
PEAK_GAP = 5
PEAK_SHARE = 8
BARS = " .:-=+*#%@"


def check(what, entries, error):
    """entries: (number, difficulty, aha) in map order; raises error(number, reason)."""
    bar = None
    last_peak = None
    peaks = 0
    for i, (number, d, aha) in enumerate(entries):
        if aha:
            peaks += 1
            if bar is not None and d < bar + PEAK_ABOVE:
                raise error(number, f"an 'aha' level must stand {PEAK_ABOVE} over the levels before it "
                                    f"({d} against {bar})")
            if last_peak is not None and i - last_peak < PEAK_GAP:
                raise error(number, f"'aha' levels stand at least {PEAK_GAP} levels apart")
            last_peak = i
            continue
        if bar is not None and d < bar - DIP:
            raise error(number, f"difficulty {d} drops more than {DIP} under the levels before it ({bar})")
        bar = d if bar is None else max(bar, d)
    if peaks > max(1, len(entries) // PEAK_SHARE):
        raise error("set", f"{peaks} 'aha' levels; at most one in {PEAK_SHARE}")
    plain = [d for _, d, aha in entries if not aha]
    if len(plain) >= 8:
        quarter = len(plain) / 4
        means = [sum(plain[int(q * quarter):int((q + 1) * quarter)]) / len(plain[int(q * quarter):int((q + 1) * quarter)])
                 for q in range(4)]
        for q in range(1, 4):
            if means[q] <= means[q - 1]:
                raise error("set", f"quarter {q + 1} is not harder on average than quarter {q} "
                                   f"({means[q]:.1f} against {means[q - 1]:.1f})")


def render(kind, entries):
    """The curve as text: one character per level (a taller mark is harder, '^' an aha
    peak), then the figures."""
    top = max(d for _, d, _ in entries) or 1
    marks = "".join("^" if aha else BARS[min(len(BARS) - 1, int(d / top * (len(BARS) - 1) + 0.5))]
                    for _, d, aha in entries)
    figures = " ".join(f"{d:g}{'^' if aha else ''}" for _, d, aha in entries)
    return f"{kind} difficulty along the map: |{marks}|\n  {figures}"
