#!/usr/bin/env python3
"""Compares two builds of hobcalc-cli byte for byte on ROWS random requests (default 1000000)
whose z, beta1 and m are whole numbers in every form the whole-number reading takes (decimal
with a sign, leading blanks and zeros, hexadecimal with each prefix, the ends of the 32-bit
range), with every gear type and variant number and feeds of every kind: the batch's text and
its --raw digits, in Russian and in English.
    compare-builds.py OLD_CLI NEW_CLI [ROWS] [SEED]
Exits 1 and names the first differing row when the outputs differ."""
import os
import random
import subprocess
import sys
import tempfile

SPUR = [1, 2, 3, 4, 11, 22, 33, 44]
HELICAL = [1, 2, 3, 4, 5, 6, 7, 8, 11, 22, 33, 44, 55, 66, 77, 88]


def whole(rng):
    kind = rng.randrange(10)
    if kind == 0:
        return str(rng.randrange(-5, 200))
    if kind == 1:
        return str(rng.randrange(-2**31, 2**31))
    if kind == 2:  # hexadecimal, also as a 32-bit pattern
        prefix = rng.choice(["$", "x", "X", "0x", "0X"])
        sign = rng.choice(["", "", "-", "+"])
        return sign + prefix + "%0*X" % (rng.randrange(1, 9), rng.randrange(2**rng.choice([4, 8, 32])))
    if kind == 3:
        return rng.choice(["0", "-0", "+0", "-2147483648", "2147483647", "007", "  12", " -3",
                           "+90", "-$80000000", "$FFFFFFFF", "0000000000000000000015"])
    return str(rng.randrange(1, 150))


def feed(rng):
    kind = rng.randrange(10)
    sign = rng.choice(["", "", "-", "+"])
    if kind == 0:
        return "%s%d.%de%d" % (sign, rng.randrange(10), rng.randrange(10**6), rng.randrange(-330, 330))
    if kind == 1:
        digits = "".join(rng.choice("0123456789") for _ in range(rng.randrange(1, 40)))
        cut = rng.randrange(len(digits) + 1)
        return sign + digits[:cut] + "." + digits[cut:]
    if kind == 2:
        return rng.choice(["1e160", "-1e160", "1e400", "1e-400", "1e4999", ".", "abc", "0", "-0",
                           "1.7976931348623157e308", "4.9e-324", "1e"])
    return "%s%.*f" % (sign, rng.randrange(0, 5), rng.uniform(0, 6))


def write_requests(path, rows, seed):
    rng = random.Random(seed)
    with open(path, "w") as out:
        out.write("gear,variant,teeth,helix,module,feed\n")
        for _ in range(rows):
            gear = rng.choice(["spur", "helical"])
            variants = SPUR if gear == "spur" else HELICAL
            variant = str(rng.choice(variants)) if rng.randrange(20) else str(rng.randrange(-3, 100))
            teeth = "0" if rng.randrange(25) == 0 else whole(rng)
            out.write(",".join([gear, variant, teeth, whole(rng), whole(rng), feed(rng)]) + "\n")


def run(cli, batch, options, language):
    env = dict(os.environ, LC_ALL="C.UTF-8", LANGUAGE=language)
    done = subprocess.run([cli, "--batch", batch] + options, env=env, capture_output=True)
    return done.returncode, done.stdout


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    old, new = sys.argv[1], sys.argv[2]
    rows = int(sys.argv[3]) if len(sys.argv) > 3 else 1000000
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else 29
    with tempfile.TemporaryDirectory() as folder:
        batch = os.path.join(folder, "requests.csv")
        write_requests(batch, rows, seed)
        for options in ([], ["--raw"]):
            for language in ("ru", "en"):
                before, after = run(old, batch, options, language), run(new, batch, options, language)
                what = "%s %s" % (" ".join(options) or "text", language)
                if before != after:
                    lines = zip(before[1].split(b"\n"), after[1].split(b"\n"))
                    row = next((i for i, (a, b) in enumerate(lines) if a != b), None)
                    sys.exit("%s: the outputs differ (status %d, %d), first at line %s"
                             % (what, before[0], after[0], row))
                print("%s: %d rows, %d bytes, the same" % (what, rows, len(after[1])))


if __name__ == "__main__":
    main()
