#!/usr/bin/env python3
"""Writes a reproducible batch file for hobcalc-cli --batch, ROWS rows (default 100000).

The default mix (--mix edges) has every gear type and variant number, whole numbers from small
to the ends of their range, feeds written in every way the reading accepts and a few it
refuses, and the rows that fault (z = 0 in the dividing formulas, feeds whose Los or whose own
value is beyond the double range); used to compare the output of two builds byte for byte.

--mix timed is a workshop's parts list with the machining time's columns: 60 % helical gears,
z 10-150, beta1 5-45, m 1-8, S within +-3 with 1 to 3 decimals, face width 10-80, overrun
2-10, 1 to 3 starts, cutting speed 30-90 and a hob of 63, 80 or 100 mm; about 1 % of the rows
are unusable (a variant the gear type does not offer, z = 0, the feed "abc", an empty module).
--mix plain is the same rows without the time's columns.
--mix operation is the timed mix's rows with the whole operation's columns after them, drawn
from a generator of their own: a finishing cut in 40 % of the rows (its feed of the roughing
feed's sign, 0.3-1.5, at 40-120 m/min; now and then its own variant and overtravel), stacks of
1-4 blanks with spacers of 0-10 mm, the plunge depth mostly by default, radial feed 0.2-1,
rapids of 0-50 mm each way at 1000-10000 mm/min, handling 0.2-2 min, allowances 0-8 %, set-up
10-60 min for 1-500 parts, a hob of 8-16 gashes, 60-200 mm of shift length and 3-25 mm of
axial pitch, a tool life of 1-8 m, 5-20 sharpenings and prices; each of these cells is left
empty in about 2 % of the rows, and each refused (0 blanks, a negative radial feed) in about
0.1 %.

--point , writes the decimals with a comma and separates the fields with ';', as a spreadsheet
of such a locale does.
"""
import argparse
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


def edges(rows):
    rng = random.Random(18)
    out = ["gear,variant,teeth,helix,module,feed"]
    for _ in range(rows):
        gear = rng.choice(["spur", "helical"])
        variants = SPUR if gear == "spur" else HELICAL
        variant = str(rng.choice(variants)) if rng.randrange(20) else str(rng.randrange(-3, 100))
        teeth = "0" if rng.randrange(25) == 0 else whole(rng)
        out.append(",".join([gear, variant, teeth, whole(rng), whole(rng), feed(rng)]))
    return out


def parts(rows, timed):
    rng = random.Random(28)
    names = ["gear", "variant", "teeth", "helix", "module", "feed"]
    if timed:
        names += ["face_width", "overrun", "starts", "cutting_speed", "hob_diameter"]
    out = [names]
    for _ in range(rows):
        helical = rng.random() < 0.6
        gear = "helical" if helical else "spur"
        variant = str(rng.choice(HELICAL if helical else SPUR))
        teeth = str(rng.randint(10, 150))
        helix = str(rng.randint(5, 45)) if helical else "0"
        module = str(rng.randint(1, 8))
        decimals = rng.randint(1, 3)
        s = "%.*f" % (decimals, rng.uniform(-3, 3))
        bad = rng.randrange(400)  # four kinds, each a quarter of a percent of the rows
        if bad == 0:
            variant = "9" if helical else "5"
        elif bad == 1:
            teeth = "0"
        elif bad == 2:
            s = "abc"
        elif bad == 3:
            module = ""
        row = [gear, variant, teeth, helix, module, s]
        if timed:
            row += [str(rng.randint(10, 80)), str(rng.randint(2, 10)), str(rng.randint(1, 3)),
                    str(rng.randint(30, 90)), rng.choice(["63", "80", "100"])]
        out.append(row)
    return out


OPERATION = ["blanks", "spacer", "roughing_approach", "roughing_return", "finishing_variant",
             "finishing_feed", "finishing_overrun", "finishing_cutting_speed", "finishing_approach",
             "finishing_return", "plunge_depth", "radial_feed", "rapid_rate", "handling_time",
             "servicing_allowance", "rest_allowance", "setup_time", "batch_size", "hob_gashes",
             "shift_length", "axial_pitch", "tool_life", "sharpenings", "hob_price",
             "sharpening_cost", "machine_rate"]


def operation(rows):
    """The timed mix's rows with the operation's columns."""
    timed = parts(rows, True)
    rng = random.Random(29)
    out = [timed[0] + OPERATION]
    for row in timed[1:]:
        variant, s = row[1], row[5]
        negative = s.startswith("-")
        decimal = lambda low, high, places: "%.*f" % (places, rng.uniform(low, high))
        cells = {
            "blanks": str(rng.randint(1, 4)),
            "spacer": decimal(0, 10, 1),
            "roughing_approach": str(rng.randint(0, 50)),
            "roughing_return": str(rng.randint(0, 50)),
            "plunge_depth": decimal(2, 18, 3) if rng.random() < 0.1 else "",
            "radial_feed": decimal(0.2, 1, 2),
            "rapid_rate": str(rng.randint(1000, 10000)),
            "handling_time": decimal(0.2, 2, 2),
            "servicing_allowance": decimal(0, 8, 1),
            "rest_allowance": decimal(0, 8, 1),
            "setup_time": str(rng.randint(10, 60)),
            "batch_size": str(rng.randint(1, 500)),
            "hob_gashes": str(rng.randint(8, 16)),
            "shift_length": str(rng.randint(60, 200)),
            "axial_pitch": decimal(3, 25, 2),
            "tool_life": decimal(1, 8, 1),
            "sharpenings": str(rng.randint(5, 20)),
            "hob_price": str(rng.randint(10, 150) * 1000),
            "sharpening_cost": str(rng.randint(5, 50) * 100),
            "machine_rate": str(rng.randint(500, 4000)),
        }
        if rng.random() < 0.4:
            cells["finishing_feed"] = ("-" if negative else "") + decimal(0.3, 1.5, 2)
            cells["finishing_cutting_speed"] = str(rng.randint(40, 120))
            cells["finishing_approach"] = str(rng.randint(0, 50))
            cells["finishing_return"] = str(rng.randint(0, 50))
            if rng.random() < 0.1:
                cells["finishing_variant"] = variant
            if rng.random() < 0.1:
                cells["finishing_overrun"] = str(rng.randint(2, 10))
        for name in OPERATION:
            kind = rng.randrange(1000)
            if kind < 20:
                cells[name] = ""
            elif kind == 20 and name in ("blanks", "radial_feed"):
                cells[name] = "0" if name == "blanks" else "-0.5"
        out.append(row + [cells.get(name, "") for name in OPERATION])
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("rows", nargs="?", type=int, default=100000)
    parser.add_argument("--mix", choices=["edges", "timed", "plain", "operation"], default="edges")
    parser.add_argument("--point", choices=[".", ","], default=".")
    args = parser.parse_args()
    if args.mix == "edges":
        lines = edges(args.rows)
        if args.point == ",":  # the fields as they are, the feed's point a comma
            lines = [";".join(f.replace(".", ",") if i == 5 else f
                              for i, f in enumerate(line.split(","))) for line in lines]
    else:
        delimiter = ";" if args.point == "," else ","
        lines = [delimiter.join(f.replace(".", ",") if args.point == "," else f for f in row)
                 for row in (operation(args.rows) if args.mix == "operation"
                             else parts(args.rows, args.mix == "timed"))]
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
