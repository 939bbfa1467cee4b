"""What the quiz definition checkers (frutas_check, psico_check) share: reading a definitions
file, the error that names a level by its number, and the command line that reports it."""
import sys
import tomllib


class DefinitionError(Exception):
    """A definition refused: "<what> <number>: <reason>"; each checker names what it checks."""

    what = "level"

    def __init__(self, number, reason):
        super().__init__(f"{self.what} {number}: {reason}")
        self.number = number
        self.reason = reason


def load(path, table):
    """The entries of the TOML array of tables `table` in the file at `path`, in order."""
    with open(path, "rb") as f:
        return tomllib.load(f).get(table, [])


def check_all(path, table, check):
    """check(entry, n) for every entry of `table`, n counting from 1; its results in order."""
    return [check(entry, n) for n, entry in enumerate(load(path, table), 1)]


def main(name, usage, check_file, summary):
    """Checks the one file named on the command line; prints summary(results) or the refusal."""
    if len(sys.argv) != 2:
        print(usage, file=sys.stderr)
        return 2
    try:
        results = check_file(sys.argv[1])
    except (DefinitionError, OSError, tomllib.TOMLDecodeError) as e:
        print(f"{name}: {sys.argv[1]}: {e}", file=sys.stderr)
        return 1
    print(f"{name}: {summary(results)}")
    return 0
