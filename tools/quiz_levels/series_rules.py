"""The simple rules a player is likely to try on a number series, each fitted to the shown terms
on its own: which answers could a series with one '?' also have?

    other_answers([2, 4, None, 8]) -> {"arithmetic": 6, ...}

A family fits when one choice of its parameters gives every shown term; its answer is the term
it gives at the '?'. The level builder uses this to name the rows where a second simple rule
fits the shown terms with a different answer."""
from fractions import Fraction


def _verify(full):
    return all(isinstance(v, int) for v in full)


def arithmetic(terms):
    known = [(i, t) for i, t in enumerate(terms) if t is not None]
    (i, a), (j, b) = known[0], known[1]
    d = Fraction(b - a, j - i)
    full = [a + d * (k - i) for k in range(len(terms))]
    return full


def geometric(terms):
    for i in range(len(terms) - 1):
        if terms[i] and terms[i + 1] is not None:
            r = Fraction(terms[i + 1], terms[i])
            return [terms[i] * r ** (k - i) for k in range(len(terms))]
    return None


def quadratic(terms):
    known = [(i, t) for i, t in enumerate(terms) if t is not None][:3]
    if len(known) < 3:
        return None

    def at(x):
        total = Fraction(0)
        for i, (xi, yi) in enumerate(known):
            term = Fraction(yi)
            for j, (xj, _) in enumerate(known):
                if i != j:
                    term *= Fraction(x - xj, xi - xj)
            total += term
        return total
    return [at(k) for k in range(len(terms))]


def fibonacci(terms):
    full = list(terms)
    h = full.index(None)
    if h >= 2:
        full[h] = full[h - 1] + full[h - 2]
    elif h + 2 < len(full):
        full[h] = full[h + 2] - full[h + 1]
    else:
        return None
    return full


def affine_recurrence(terms):
    """t(n) = k t(n-1) + c, fitted on the first three consecutive shown terms."""
    for i in range(len(terms) - 2):
        a, b, c = terms[i:i + 3]
        if None in (a, b, c) or a == b:
            continue
        k = Fraction(c - b, b - a)
        add = b - k * a
        full = list(terms)
        for _ in range(2):  # forwards then backwards fills the hole wherever it is
            for n in range(1, len(full)):
                if full[n] is None and full[n - 1] is not None:
                    full[n] = k * full[n - 1] + add
            for n in range(len(full) - 2, -1, -1):
                if full[n] is None and full[n + 1] is not None and k:
                    full[n] = (full[n + 1] - add) / k
        if any(v is None for v in full):
            return None
        if all(full[n] == k * full[n - 1] + add for n in range(1, len(full))):
            return full
        return None
    return None


FAMILIES = {"arithmetic": arithmetic, "geometric": geometric, "quadratic": quadratic, "fibonacci": fibonacci,
            "affine recurrence": affine_recurrence}


def fits(name, full, terms):
    if full is None or any(v is None for v in full):
        return False
    if any(Fraction(v).denominator != 1 for v in full):
        return False
    if name == "fibonacci":
        return all(full[n] == full[n - 1] + full[n - 2] for n in range(2, len(full)))
    return all(t is None or Fraction(v) == t for v, t in zip(full, terms))


def other_answers(terms):
    hole = terms.index(None)
    out = {}
    for name, family in FAMILIES.items():
        try:
            full = family(terms)
        except (ZeroDivisionError, IndexError):
            continue
        if fits(name, full, terms) and full[hole] >= 0:
            out[name] = int(full[hole])
    return out
