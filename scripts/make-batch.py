#!/usr/bin/env python3
"""Writes a reproducible batch file for hobcalc-cli --batch: ROWS rows (default 100000) of
every gear type and variant number, whole numbers from small to the ends of their range, feeds
written in every way the reading accepts and a few it refuses, and the rows that fault (z = 0
in the dividing formulas, feeds whose Los or whose own value is beyond the double range).
Used to compare the output of two builds byte for byte."""
import random
import sys

SPUR = [1, 2, 3, 4, 11, 22, 33, 44]
HELICAL = [1, 2, 3, 4, 5, 6, 7, 8, 11, 22, 33, 44, 55, 66, 77, 88]


def whole(rng):
    kind = rng.randrange(8)
    if kind == 0:
        return str(rng.randrange(-5, 200))
    if kind == 1:
        return str(rng.randrange(-2**31, 2**31))
    if kind == 2:
        return rng.choice(["0", "-2147483648", "2147483647", "$7F", "0x1F", "007"])
    return str(rng.randrange(1, 150))


def feed(rng):
    kind = rng.randrange(10)
    sign = rng.choice(["", "", "-", "+"])
    if kind == 0:  # far from the usual: every magnitude of the double and beyond
        return "%s%d.%de%d" % (sign, rng.randrange(10), rng.randrange(10**6), rng.randrange(-330, 330))
    if kind == 1:  # many digits
        digits = "".join(rng.choice("0123456789") for _ in range(rng.randrange(1, 40)))
        cut = rng.randrange(len(digits) + 1)
        return sign + digits[:cut] + "." + digits[cut:]
    if kind == 2:
        return rng.choice(["1e160", "-1e160", "1e400", "1e-400", "1e4999", ".", "1 5", "abc", "0",
                           "-0", "1.7976931348623157e308", "4.9e-324", "1e"])
    return "%s%.*f" % (sign, rng.randrange(0, 5), rng.uniform(0, 6))


def main():
    rows = int(sys.argv[1]) if len(sys.argv) > 1 else 100000
    rng = random.Random(18)
    out = ["gear,variant,teeth,helix,module,feed"]
    for _ in range(rows):
        gear = rng.choice(["spur", "helical"])
        variants = SPUR if gear == "spur" else HELICAL
        variant = str(rng.choice(variants)) if rng.randrange(20) else str(rng.randrange(-3, 100))
        teeth = "0" if rng.randrange(25) == 0 else whole(rng)
        out.append(",".join([gear, variant, teeth, whole(rng), whole(rng), feed(rng)]))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
