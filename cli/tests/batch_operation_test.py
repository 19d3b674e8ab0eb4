#!/usr/bin/env python3
"""The batch's operation cells are the single calculation's, row by row.

Rows of make-batch.py --mix operation go through hobcalc-cli --batch; each row is then run
alone as the single calculation of the options its cells stand for (the plunge's and the time's
cells always, an operation cell only when it is not empty, as the batch leaves an empty one
out) with --format csv, and the batch's operation cells must be the bytes of that CSV's row,
its error the single calculation's messages (the options named by their columns), with and
without --raw.

    batch_operation_test.py HOBCALC-CLI MAKE-BATCH.PY [ROWS]
"""
import csv
import io
import os
import re
import subprocess
import sys

PLUNGE = {"gear": "--gear", "variant": "--variant", "teeth": "--teeth", "helix": "--helix",
          "module": "--module", "feed": "--feed"}
TIME = ["face_width", "overrun", "starts", "hob_speed", "cutting_speed", "hob_diameter"]


def option(column):
    return PLUNGE.get(column, "--" + column.replace("_", "-"))


def column_of(match):
    name = match.group(1)
    return {v[2:]: k for k, v in PLUNGE.items()}.get(name, name.replace("-", "_"))


# Rows of the worked case, each with some cells changed: the figures, what the single
# calculation refuses or reports, and cells left empty.
WORKED = dict(gear="helical", variant="1", teeth="40", helix="15:30", module="2.5", feed="-2",
              face_width="30", overrun="5", starts="1", cutting_speed="60", hob_diameter="80",
              blanks="2", spacer="5", roughing_approach="20", roughing_return="20",
              finishing_feed="-1", finishing_cutting_speed="80", finishing_approach="20",
              finishing_return="20", radial_feed="0.5", rapid_rate="2000", handling_time="0.5",
              servicing_allowance="4", rest_allowance="4", setup_time="30", batch_size="100",
              hob_gashes="12", shift_length="100", axial_pitch="7.86", tool_life="4",
              sharpenings="15", hob_price="60000", sharpening_cost="3000", machine_rate="1800")
CHANGES = [
    {},
    {"blanks": "0", "spacer": "-1", "batch_size": "2.5"},  # three refused, each said
    {"finishing_variant": "9"},                            # not a variant of the gear type
    {"finishing_feed": "0"},                               # no time for S = 0
    {"finishing_feed": "1e160"},                           # the model overflows
    {"hob_price": "1e400"},
    {"teeth": "0"},
    {"finishing_feed": "", "finishing_cutting_speed": "", "finishing_approach": "",
     "finishing_return": "", "radial_feed": "", "servicing_allowance": "", "hob_price": ""},
    {"finishing_overrun": "8", "finishing_variant": "2", "plunge_depth": "6"},
]


def crafted(names):
    rows = []
    for change in CHANGES:
        cells = dict(WORKED, **change)
        rows.append([cells.get(name, "") for name in names])
    return rows


def main():
    # The program, behind the emulator of a cross build when one is given (a list split on ";").
    emulator = [a for a in os.environ.get("HOBCALC_CLI_EMULATOR", "").split(";") if a]
    program, make_batch = sys.argv[1], sys.argv[2]
    rows = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    env = dict(os.environ, LC_ALL="C", LANGUAGE="", LANG="", LC_MESSAGES="")
    text = subprocess.run([sys.executable, make_batch, str(rows), "--mix", "operation"],
                          check=True, capture_output=True, text=True).stdout
    inputs = list(csv.reader(io.StringIO(text)))
    names = inputs[0]
    inputs += crafted(names)
    text = "".join(",".join(row) + "\n" for row in inputs)
    failures = 0
    compared = 0
    for raw in ([], ["--raw"]):
        run = subprocess.run(emulator + [program, "--batch", "-"] + raw, input=text, capture_output=True,
                             text=True, env=env)
        out = list(csv.reader(io.StringIO(run.stdout)))
        header = out[0]
        first = header.index("finishing_cut")
        last = header.index("error")
        assert header[:len(names)] == names, header
        assert len(out) == len(inputs), (len(out), len(inputs))
        for number, (row, written) in enumerate(zip(inputs[1:], out[1:]), 1):
            args = []
            for name, cell in zip(names, row):
                if name in PLUNGE or name in TIME or cell:
                    args.append(option(name) + "=" + cell)
            single = subprocess.run(emulator + [program] + args + ["--format", "csv"] + raw,
                                    capture_output=True, text=True, env=env)
            error, kind = written[last], written[last + 1]
            messages = []
            for line in single.stderr.splitlines():
                line = line.removeprefix("hobcalc-cli: ")
                if line == "Run with --help for more information.":
                    continue
                if kind == "variant":  # a usage error there, the row's variant error here
                    line = line.removeprefix("--variant: ")
                messages.append(re.sub(r"--([a-z][a-z-]*)", lambda m: column_of(m), line))
            problems = []
            if "; ".join(messages) != error:
                problems.append("error %r, the single calculation's %r" % (error, messages))
            if (single.returncode != 0) != (error != ""):
                problems.append("exit %d with error %r" % (single.returncode, error))
            lines = single.stdout.splitlines()
            want = list(csv.reader(io.StringIO(lines[1])))[0] if len(lines) == 2 else \
                [""] * (last - first)
            if written[first:last] != want:
                diff = [(header[first + i], a, b)
                        for i, (a, b) in enumerate(zip(written[first:last], want)) if a != b]
                problems.append("cells differ: %r" % diff[:4])
            compared += 1
            if problems:
                failures += 1
                if failures <= 10:
                    print("row %d%s: %s" % (number, " --raw" if raw else "", "; ".join(problems)))
    print("%d rows compared, %d differ" % (compared, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
