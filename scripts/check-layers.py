#!/usr/bin/env python3
"""Checks the include structure of the tree against docs/architecture.md.

- No include cycle between files: a header and its source count as one unit, and no two units
  may reach each other through their includes.
- Each layer includes only the layers below it, and Qt Widgets only in the window layer and
  above.
Exits 1 and lists every offence.
"""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)

# (folder prefix, project folders it may include). The longest matching prefix applies.
LAYERS = [
    ("base/", ["base/"]),
    ("calc/", ["base/", "calc/"]),
    ("ui/gdi/", ["ui/gdi/"]),
    ("ui/pictures/", ["base/", "ui/gdi/", "ui/pictures/"]),
    ("ui/kit/", ["base/", "ui/kit/", "ui/pictures/"]),
    ("ui/windows/", ["base/", "calc/", "ui/"]),
    ("ui/", ["base/", "calc/", "ui/"]),
    ("app/", ["base/", "calc/", "ui/"]),
    ("charts/tests/", ["base/", "calc/", "charts/", "ui/pictures/"]),
    # The chart tool writes JPEG with the same libjpeg error discipline as the reader.
    ("charts/", ["base/", "calc/", "charts/", "ui/pictures/jpeg/JpegErrors.h"]),
    ("cli/", ["base/", "calc/", "cli/"]),
    ("bench/", ["base/", "bench/", "calc/", "cli/", "ui/"]),
    ("fuzz/", ["base/", "calc/", "fuzz/", "ui/pictures/"]),
]
NO_QT = ("base/", "calc/", "cli/")
NO_WIDGETS = ("ui/gdi/", "ui/pictures/", "charts/", "fuzz/")


def tracked_sources():
    out = subprocess.run(["git", "ls-files", "*.cpp", "*.h"], cwd=ROOT, check=True,
                         capture_output=True, text=True).stdout
    return [p for p in out.split("\n") if p]


def widgets_headers():
    names = set()
    for base in ("/usr/include/x86_64-linux-gnu/qt6/QtWidgets", "/usr/include/qt6/QtWidgets"):
        if os.path.isdir(base):
            names.update(n for n in os.listdir(base) if n.startswith("Q"))
    return names


def layer_of(path):
    best = None
    for prefix, allowed in LAYERS:
        if path.startswith(prefix) and (best is None or len(prefix) > len(best[0])):
            best = (prefix, allowed)
    return best


def unit(path):
    return os.path.splitext(path)[0]


def main():
    files = tracked_sources()
    known = set(files)
    widgets = widgets_headers()
    problems = []
    edges = {}
    for path in files:
        with open(os.path.join(ROOT, path), encoding="utf-8") as f:
            text = f.read()
        for kind, name in INCLUDE.findall(text):
            if kind == "<":
                top = name.split("/")[-1]
                if path.startswith(NO_QT) and re.match(r"Qt|Q[A-Z]", name):
                    problems.append(f"{path}: includes Qt header <{name}>")
                if path.startswith(NO_WIDGETS) and (name.startswith("QtWidgets") or top in widgets):
                    problems.append(f"{path}: includes Qt Widgets header <{name}>")
                continue
            target = name
            if target not in known:
                local = os.path.normpath(os.path.join(os.path.dirname(path), name))
                if local in known:
                    target = local
                else:
                    continue  # generated (moc) or system
            layer = layer_of(path)
            if layer and not any(target.startswith(a) for a in layer[1]):
                problems.append(f"{path}: the {layer[0]} layer may not include {target}")
            if unit(target) != unit(path):
                edges.setdefault(unit(path), set()).add(unit(target))

    # Tarjan's strongly connected components over the units.
    index, low, on_stack, stack, counter = {}, {}, set(), [], [0]
    cycles = []

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in edges.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                cycles.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(edges):
        if v not in index:
            visit(v)
    for c in cycles:
        problems.append("include cycle: " + " <-> ".join(c))

    for p in problems:
        print(p)
    if problems:
        return 1
    print(f"layers: {len(files)} files, {sum(len(e) for e in edges.values())} includes, no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
