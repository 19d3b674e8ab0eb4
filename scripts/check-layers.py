#!/usr/bin/env python3
"""Checks the include structure of the tree against the table in docs/architecture.md.

Every C++ file must lie in a row of the table; each of its includes, in either form, that names
a file of the tree must be one its row may include; a Qt header is refused in a row that links no
Qt, and a header of Qt Widgets (or of a module built on it) in a row that links only Qt Gui; an
include that looks into the tree but names no file of it is refused too. No include cycle: a
header and its source count as one unit, and no two units may reach each other.

The check fails closed: without the table, or without Qt's headers to tell a Qt include from
another, it refuses rather than passes. Exits 1 and lists every offence, 2 when it cannot check.

Usage: check-layers.py [--root DIR] [--qt-include DIR]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys

SCRIPT_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CPP_SUFFIXES = (".h", ".hpp", ".hh", ".cpp", ".cc", ".cxx", ".inl")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"\n]+)[>"]', re.M)
# Generated next to the build, never part of the tree.
GENERATED = re.compile(r"(^|/)(moc_[^/]*\.cpp|[^/]*\.moc|ui_[^/]*\.h|qrc_[^/]*\.cpp)$")
# The Qt modules that need Qt Widgets; a row on Qt Gui alone may use none of them.
WIDGETS_MODULES = {"QtWidgets", "QtCharts", "QtSvgWidgets", "QtPrintSupport", "QtOpenGLWidgets"}


class CannotCheck(Exception):
    pass


# ------------------------------------------------------------------------------------------------
# The rows of docs/architecture.md.


class Row:
    def __init__(self, patterns, qt_level, allowed):
        self.patterns = patterns  # the folder column: what the row holds
        self.qt_level = qt_level
        self.allowed = allowed  # the "may include" column
        self.name = patterns[0]


def matches(pattern, path):
    """How specific pattern is for path (its length), or -1 when it does not match.

    `dir/` is the folder and all below it, `dir/*` the files directly in it, else one file."""
    if pattern.endswith("/*"):
        folder = pattern[:-1]
        ok = path.startswith(folder) and "/" not in path[len(folder):]
        return len(pattern) if ok else -1
    if pattern.endswith("/"):
        return len(pattern) if path.startswith(pattern) else -1
    return len(pattern) + 1 if path == pattern else -1


def read_rows(root):
    doc = os.path.join(root, "docs", "architecture.md")
    try:
        with open(doc, encoding="utf-8") as f:
            lines = f.read().split("\n")
    except OSError as e:
        raise CannotCheck(f"cannot read docs/architecture.md: {e.strerror}")
    rows, header = [], None
    for line in lines:
        if not line.startswith("|"):
            if header and rows:
                break
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if header is None:
            if "folder" in cells and "may include" in cells:
                header = {name: i for i, name in enumerate(cells)}
            continue
        if set("".join(cells)) <= set("-: "):
            continue
        folder, links, may = (cells[header[k]] for k in ("folder", "links", "may include"))
        patterns = re.findall(r"`([^`]+)`", folder)
        if not patterns:
            raise CannotCheck(f"docs/architecture.md: a row names no folder: {line}")
        if re.search(r"\bno Qt\b", links):
            level = 0
        elif "Qt Widgets" in links:
            level = 2
        elif "Qt Gui" in links:
            level = 1
        else:
            raise CannotCheck(f"docs/architecture.md: row {patterns[0]} says neither \"no Qt\", "
                              "\"Qt Gui\" nor \"Qt Widgets\"")
        rows.append(Row(patterns, level, re.findall(r"`([^`]+)`", may)))
    if not rows:
        raise CannotCheck("docs/architecture.md has no table with the columns folder and "
                          "may include")
    by_name = {}
    for row in rows:
        for p in row.patterns:
            by_name.setdefault(p, row)
    # One folder in two rows is fine only when both say the same.
    for p, first in by_name.items():
        for row in rows:
            if p in row.patterns and row is not first and (
                    row.allowed != first.allowed or row.qt_level != first.qt_level):
                raise CannotCheck(f"docs/architecture.md: {p} stands in two rows that differ")
    return rows


def row_of(rows, path):
    best, length = None, -1
    for row in rows:
        for p in row.patterns:
            n = matches(p, path)
            if n > length:
                best, length = row, n
    return best


# ------------------------------------------------------------------------------------------------
# The tree and Qt.


def tree_files(root):
    """Every file of the tree: git's tracked and not ignored ones in a work tree, else all."""
    try:
        top = subprocess.run(["git", "rev-parse", "--show-toplevel"], cwd=root, check=True,
                             capture_output=True, text=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        top = None
    if top and os.path.samefile(top, root):
        out = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                             cwd=root, check=True, capture_output=True, text=True).stdout
        return sorted(p for p in out.split("\0") if p and os.path.isfile(os.path.join(root, p)))
    files = []
    for folder, dirs, names in os.walk(root):
        # Hidden folders, build folders and installed packages hold no source of the tree.
        dirs[:] = [d for d in dirs
                   if not d.startswith((".", "build")) and d != "node_modules"]
        rel = os.path.relpath(folder, root)
        files += [n if rel == "." else f"{rel}/{n}" for n in names]
    return sorted(files)


def find_qt_include(given):
    candidates = [given] if given else []
    if not given:
        qtpaths = shutil.which("qtpaths6") or shutil.which("qtpaths")
        if qtpaths:
            try:
                candidates.append(subprocess.run(
                    [qtpaths, "--query", "QT_INSTALL_HEADERS"], check=True,
                    capture_output=True, text=True).stdout.strip())
            except (OSError, subprocess.CalledProcessError):
                pass
        candidates += ["/usr/include/x86_64-linux-gnu/qt6", "/usr/include/aarch64-linux-gnu/qt6",
                       "/usr/include/qt6"]
    for c in candidates:
        if c and os.path.isfile(os.path.join(c, "QtCore", "QString")):
            return c
    raise CannotCheck("cannot find Qt's headers (looked in " + ", ".join(candidates) +
                      "); without them no Qt include can be told apart, so nothing passes")


def qt_header_modules(qt_include):
    """Maps each name a Qt header is included by to its module ("QString" -> "QtCore")."""
    modules = {}
    for module in sorted(os.listdir(qt_include)):
        folder = os.path.join(qt_include, module)
        if not (module.startswith("Qt") and os.path.isdir(folder)):
            continue
        modules.setdefault(module, module)
        for name in os.listdir(folder):
            modules.setdefault(name, module)
            modules[f"{module}/{name}"] = module
    return modules


def qt_module(name, modules):
    if name in modules:
        return modules[name]
    first = name.split("/")[0]
    return first if first in modules and first.startswith("Qt") else None


# ------------------------------------------------------------------------------------------------


def unit(path):
    return os.path.splitext(path)[0]


def resolve(path, kind, name, known):
    """The tree file an include names, or None. Quoted names are looked up beside the including
    file first, then from the top of the tree; angle-bracket names from the top only."""
    candidates = []
    if kind == '"':
        candidates.append(os.path.join(os.path.dirname(path), name))
    candidates.append(name)
    for c in candidates:
        c = os.path.normpath(c)
        if not c.startswith("..") and c in known:
            return c
    return None


def cycles_of(edges):
    """The strongly connected components of more than one unit (Tarjan, without recursion)."""
    index, low, on_stack, stack, found, counter = {}, {}, set(), [], [], 0
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            v, children = work[-1]
            advanced = False
            for w in children:
                if w not in index:
                    index[w] = low[w] = counter
                    counter += 1
                    stack.append(w)
                    on_stack.add(w)
                    work.append((w, iter(sorted(edges.get(w, ())))))
                    advanced = True
                    break
                if w in on_stack:
                    low[v] = min(low[v], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                component = []
                while True:
                    w = stack.pop()
                    on_stack.discard(w)
                    component.append(w)
                    if w == v:
                        break
                if len(component) > 1:
                    found.append(sorted(component))
    return sorted(found)


def check(root, qt_include):
    rows = read_rows(root)
    modules = qt_header_modules(find_qt_include(qt_include))
    files = tree_files(root)
    known = set(files)
    sources = [p for p in files if p.endswith(CPP_SUFFIXES)]
    top_folders = {p.split("/")[0] for p in sources if "/" in p}
    problems, edges, count = [], {}, 0
    for path in sources:
        row = row_of(rows, path)
        if row is None:
            problems.append(f"{path}: lies in no row of docs/architecture.md")
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for kind, name in INCLUDE.findall(text):
            name = name.strip()
            shown = f"<{name}>" if kind == "<" else f'"{name}"'
            target = resolve(path, kind, name, known)
            if target is None:
                module = qt_module(name, modules)
                if module:
                    if row and row.qt_level == 0:
                        problems.append(f"{path}: includes Qt header {shown}, and the "
                                        f"{row.name} row links no Qt")
                    elif row and row.qt_level == 1 and module in WIDGETS_MODULES:
                        problems.append(f"{path}: includes {module} header {shown}, and the "
                                        f"{row.name} row links Qt Gui only")
                elif (kind == '"' and not GENERATED.search(name)) or \
                        name.split("/")[0] in top_folders:
                    problems.append(f"{path}: includes {shown}, which names no file of the tree")
                continue
            count += 1
            if row and not any(matches(a, target) >= 0 for a in row.allowed):
                problems.append(f"{path}: the {row.name} row may not include {target}")
            if unit(target) != unit(path):
                edges.setdefault(unit(path), set()).add(unit(target))
    for c in cycles_of(edges):
        problems.append("include cycle: " + " <-> ".join(c))
    return problems, len(sources), count


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=SCRIPT_ROOT, help="the top of the tree to check")
    parser.add_argument("--qt-include", help="Qt's include folder (found by itself otherwise)")
    args = parser.parse_args()
    try:
        problems, files, includes = check(os.path.abspath(args.root), args.qt_include)
    except CannotCheck as e:
        print(f"check-layers: {e}", file=sys.stderr)
        return 2
    for p in problems:
        print(p)
    if problems:
        return 1
    print(f"layers: {files} files, {includes} includes within the tree, no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
