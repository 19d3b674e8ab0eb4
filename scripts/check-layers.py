#!/usr/bin/env python3
"""Checks the includes and the links of the tree against the table in docs/architecture.md.

Every C++ file must lie in a row of the table; each of its includes, in either form, that names
a file of the tree must be one its row may include; a Qt header is refused in a row that links no
Qt, and a header of Qt Widgets (or of a module built on it) in a row that links only Qt Gui; an
include that looks into the tree but names no file of it is refused too. No include cycle: a
header and its source count as one unit, and no two units may reach each other.

The links column is checked against the CMake files, read as text from the top CMakeLists.txt
down its add_subdirectory() and include() calls, with their variables and functions: every
library a target of a row links must be named in the row (a target of the row itself, the
include root and a test's own tools excepted), every one the row names must be linked by a
target of the row, and no target may bring in, itself or through the libraries it links, more
of Qt than its row links. A target lies in the row of its C++ sources. A shared library of the
tree (SHARED or MODULE), which a program loads at run time, links the tree's libraries only
INTERFACE, and only a test links it.

The check fails closed: without the table, without Qt's headers to tell a Qt include from
another, or with a CMake file, a link or a links cell it cannot read, it refuses rather than
passes. Exits 1 and lists every offence, 2 when it cannot check.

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


# The libraries from outside the tree that a links cell may name, by the word it names them with,
# and the CMake names they are linked by.
EXTERNAL = {
    "libjpeg": {"JPEG::JPEG"},
    "libcsv": {"csv::csv"},
    "nlohmann-json": {"nlohmann_json::nlohmann_json"},
    "CLI11": {"CLI11::CLI11"},
    "threads": {"Threads::Threads"},
    "Google Benchmark": {"benchmark::benchmark"},
    "SQLite": {"SQLite::SQLite3"},
    "libpq": {"PostgreSQL::PostgreSQL"},
    "the dynamic loader": {"dl"},
}
# What a test links without its row naming it: its framework, and the calculation tests'
# reference arithmetic (find_library results are written "find_library:NAME").
TEST_TOOLS = {"GTest::gtest", "GTest::gtest_main", "GTest::gmock", "GTest::gmock_main",
              "Qt6::Test", "find_library:mpfr", "find_library:gmp"}
# Linked by every library for the include root; no row names it.
IMPLICIT_LINKS = {"hobcalc_include_root"}
# The libraries of the tree that a shared library holds for itself because no program that
# loads it links them: the parts module holds the library of parts, so that the program loads
# SQLite and libpq only with the parts window.
HELD_BY_MODULE = {("hobcalc_parts", "storage")}
# The Qt modules each level of the links column takes in without naming them.
QT_LEVEL_MODULES = {0: set(), 1: {"Core", "Gui"}, 2: {"Core", "Gui", "Widgets"}}
LEVEL_WORDS = {0: "links no Qt", 1: "links Qt Gui only", 2: "links Qt Widgets"}


class CannotCheck(Exception):
    pass


# ------------------------------------------------------------------------------------------------
# The rows of docs/architecture.md.


class Row:
    def __init__(self, patterns, qt_level, allowed, links):
        self.patterns = patterns  # the folder column: what the row holds
        self.qt_level = qt_level
        self.allowed = allowed  # the "may include" column
        self.targets, self.qt_modules, self.external = links  # what the links column names
        self.name = patterns[0]


def qt_module_level(module):
    """1 for a module on Qt Gui, 2 for one on Qt Widgets ("Charts")."""
    return 2 if "Qt" + module in WIDGETS_MODULES else 1


def read_links(cell, name):
    """The Qt level and the targets, further Qt modules and outside libraries a links cell names.

    The cell is a list separated by commas; remarks in parentheses are left out."""
    text = cell
    while True:
        shorter = re.sub(r"\([^()]*\)", "", text)
        if shorter == text:
            break
        text = shorter
    if "(" in text or ")" in text:
        raise CannotCheck(f"docs/architecture.md: row {name}: unbalanced parentheses in the "
                          f"links column: {cell}")
    levels, targets, modules, external = set(), set(), set(), set()
    for item in (i.strip() for i in text.split(",")):
        target = re.fullmatch(r"`([^`]+)`", item)
        module = re.fullmatch(r"Qt ([A-Za-z]+)", item)
        if not item:
            continue
        if item == "no Qt":
            levels.add(0)
        elif item in ("Qt Gui", "Qt Widgets"):
            levels.add(1 if item == "Qt Gui" else 2)
        elif module:
            modules.add(module.group(1))
        elif target:
            targets.add(target.group(1))
        elif item in EXTERNAL:
            external.add(item)
        else:
            raise CannotCheck(f"docs/architecture.md: row {name}: the links column names "
                              f"\"{item}\", which is neither a target in backticks, \"no Qt\", "
                              "\"Qt <module>\" nor a library the check knows ("
                              + ", ".join(sorted(EXTERNAL)) + ")")
    if not levels:
        raise CannotCheck(f"docs/architecture.md: row {name} says neither \"no Qt\", "
                          "\"Qt Gui\" nor \"Qt Widgets\"")
    if 0 in levels and (len(levels) > 1 or modules):
        raise CannotCheck(f"docs/architecture.md: row {name} says \"no Qt\" and names Qt")
    level = max(levels)
    for m in sorted(modules):
        if qt_module_level(m) > level:
            raise CannotCheck(f"docs/architecture.md: row {name} names Qt {m}, which needs Qt "
                              "Widgets, and does not say \"Qt Widgets\"")
    return level, (targets, modules, external)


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
        level, named = read_links(links, patterns[0])
        rows.append(Row(patterns, level, re.findall(r"`([^`]+)`", may), named))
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


# ------------------------------------------------------------------------------------------------
# What the targets link, read from the CMake files as text.

UNSET = "\0"  # marks in a value where a variable nobody set was expanded
IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
VARIABLE = re.compile(r"\$\{([^${}]*)\}")
BRACKET_OPEN = re.compile(r"\[(=*)\[")
BUILD = "\1build"  # the build folder, which holds no file of the tree


class Command:
    def __init__(self, name, args, path, line):
        self.name, self.args, self.path, self.line = name, args, path, line

    def where(self):
        return f"{self.path}:{self.line}"


def parse_cmake(text, path):
    """The commands of a CMake file, each argument as (text, kind): kind is "quoted",
    "bracket" or "unquoted". Raises CannotCheck on what it cannot read."""
    commands, i, line, n = [], 0, 1, len(text)

    def skip_comment(i, line):
        bracket = BRACKET_OPEN.match(text, i + 1)
        if bracket:
            close = "]" + bracket.group(1) + "]"
            end = text.find(close, bracket.end())
            if end < 0:
                raise CannotCheck(f"{path}:{line}: a bracket comment is never closed")
            return end + len(close), line + text.count("\n", i, end)
        end = text.find("\n", i)
        return (n if end < 0 else end), line

    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif c in " \t\r":
            i += 1
        elif c == "#":
            i, line = skip_comment(i, line)
        else:
            name = IDENTIFIER.match(text, i)
            if not name:
                raise CannotCheck(f"{path}:{line}: cannot read {text[i:i + 20]!r}")
            i = name.end()
            while i < n and text[i] in " \t":
                i += 1
            if i >= n or text[i] != "(":
                raise CannotCheck(f"{path}:{line}: {name.group(0)} is not followed by \"(\"")
            i += 1
            start, args, depth = line, [], 0
            while True:
                if i >= n:
                    raise CannotCheck(f"{path}:{start}: {name.group(0)}( is never closed")
                c = text[i]
                if c == "\n":
                    line += 1
                    i += 1
                elif c in " \t\r":
                    i += 1
                elif c == "#":
                    i, line = skip_comment(i, line)
                elif c == "(":
                    depth += 1
                    args.append(("(", "unquoted"))
                    i += 1
                elif c == ")":
                    i += 1
                    if depth == 0:
                        break
                    depth -= 1
                    args.append((")", "unquoted"))
                elif c == '"':
                    j, value = i + 1, []
                    while j < n and text[j] != '"':
                        if text[j] == "\\" and j + 1 < n:
                            value.append({"n": "\n", "t": "\t", ";": "\\;"}.get(text[j + 1],
                                                                               text[j + 1]))
                            j += 2
                            continue
                        line += text[j] == "\n"
                        value.append(text[j])
                        j += 1
                    if j >= n:
                        raise CannotCheck(f"{path}:{start}: a quoted argument is never closed")
                    args.append(("".join(value), "quoted"))
                    i = j + 1
                elif BRACKET_OPEN.match(text, i):
                    bracket = BRACKET_OPEN.match(text, i)
                    close = "]" + bracket.group(1) + "]"
                    end = text.find(close, bracket.end())
                    if end < 0:
                        raise CannotCheck(f"{path}:{line}: a bracket argument is never closed")
                    args.append((text[bracket.end():end], "bracket"))
                    line += text.count("\n", i, end)
                    i = end + len(close)
                else:
                    j = i
                    while j < n and text[j] not in " \t\r\n()#":
                        if text[j] == '"':  # a quoted part inside, as in -DNAME="value"
                            end = text.find('"', j + 1)
                            if end < 0:
                                raise CannotCheck(f"{path}:{line}: a quotation mark is never "
                                                  "closed")
                            j = end
                        j += 2 if text[j] == "\\" else 1
                    args.append((text[i:j], "unquoted"))
                    i = j
            commands.append(Command(name.group(0).lower(), args, path, start))
    return commands


class Scope:
    def __init__(self, values, parent=None, argv=None):
        self.values, self.parent, self.argv = dict(values), parent, argv

    def expand(self, text):
        while True:
            match = VARIABLE.search(text)
            if not match:
                return text
            value = self.values.get(match.group(1), UNSET + match.group(1) + UNSET)
            text = text[:match.start()] + value + text[match.end():]

    def arguments(self, command):
        values = []
        for text, kind in command.args:
            if kind == "bracket":
                values.append(text)
            elif kind == "quoted":
                values.append(self.expand(text))
            else:
                values += [v for v in self.expand(text).split(";") if v]
        return values


class Target:
    def __init__(self, name, path, folder, imported):
        self.name, self.path, self.folder, self.imported = name, path, folder, imported
        self.sources, self.links = [], []
        self.shared = False  # a SHARED or MODULE library, which a program loads at run time
        self.own_links = []  # what it links for itself: all but its INTERFACE links


def unresolved(values, command, what):
    for v in values:
        if UNSET in v:
            names = ", ".join(sorted(set(v.split(UNSET)[1::2]) - {""}))
            raise CannotCheck(f"{command.where()}: {command.name}() {what} through ${{{names}}}, "
                              "which the check cannot tell the value of")


class CMakeTree:
    """Runs the CMake files of the tree as far as targets, their sources and links go: every
    branch of an if() is taken, foreach() runs over its items, function() and macro() run
    their bodies with their arguments, set(), list(APPEND) and find_library() keep values."""

    BLOCKS = {"function": "endfunction", "macro": "endmacro", "foreach": "endforeach",
              "while": "endwhile"}

    def __init__(self, root):
        self.root, self.functions, self.targets, self.aliases = root, {}, {}, {}
        self.folders = set()  # added once each, though two branches of an if() may add one
        top = os.path.join(root, "CMakeLists.txt")
        if not os.path.isfile(top):
            raise CannotCheck("no CMakeLists.txt at the top of the tree: nothing to check the "
                              "links column against")
        self.run_file("CMakeLists.txt", Scope({}), "")

    def read(self, rel):
        try:
            with open(os.path.join(self.root, rel), encoding="utf-8") as f:
                return parse_cmake(f.read(), rel)
        except OSError as e:
            raise CannotCheck(f"cannot read {rel}: {e.strerror}")

    def run_file(self, rel, scope, folder):
        listing = "CMakeLists.txt" if not folder else f"{folder}/CMakeLists.txt"
        where = os.path.join(self.root, folder) if folder else self.root
        for name, value in (("CMAKE_CURRENT_SOURCE_DIR", where), ("CMAKE_CURRENT_LIST_DIR", where),
                            ("CMAKE_CURRENT_BINARY_DIR", BUILD + "/" + folder)):
            scope.values[name] = value
        if not folder:
            for name in ("PROJECT_SOURCE_DIR", "CMAKE_SOURCE_DIR"):
                scope.values[name] = self.root
            for name in ("PROJECT_BINARY_DIR", "CMAKE_BINARY_DIR"):
                scope.values[name] = BUILD
        self.run(self.read(rel), scope, folder, listing)

    def tree_path(self, value, folder):
        """The path of the tree a CMake path names, or None outside it and in the build."""
        if value.startswith(BUILD) or UNSET in value:
            return None
        path = value if os.path.isabs(value) else os.path.join(self.root, folder, value)
        path = os.path.relpath(os.path.normpath(path), self.root)
        return None if path.startswith("..") else path

    def run(self, commands, scope, folder, listing):
        i = 0
        while i < len(commands):
            command = commands[i]
            end = self.BLOCKS.get(command.name)
            if end:
                depth, j = 0, i + 1
                while j < len(commands):
                    if commands[j].name == command.name:
                        depth += 1
                    elif commands[j].name == end:
                        if depth == 0:
                            break
                        depth -= 1
                    j += 1
                if j == len(commands):
                    raise CannotCheck(f"{command.where()}: {command.name}() has no {end}()")
                self.block(command, commands[i + 1:j], scope, folder, listing)
                i = j + 1
                continue
            self.command(command, scope, folder, listing)
            i += 1

    def block(self, command, body, scope, folder, listing):
        args = scope.arguments(command)
        if command.name in ("function", "macro"):
            if not args:
                raise CannotCheck(f"{command.where()}: {command.name}() without a name")
            self.functions[args[0].lower()] = (args[1:], body)
        elif command.name == "foreach":
            if not args:
                raise CannotCheck(f"{command.where()}: foreach() without a variable")
            items = args[1:]
            if items[:1] == ["IN"]:
                items, mode = [], None
                for a in args[2:]:
                    if a in ("LISTS", "ITEMS"):
                        mode = a
                    elif mode == "LISTS":
                        items += [v for v in scope.values.get(a, "").split(";") if v]
                    else:
                        items.append(a)
            elif items[:1] == ["RANGE"]:
                items = [UNSET + args[0] + UNSET]
            for item in items:
                scope.values[args[0]] = item
                self.run(body, scope, folder, listing)
        else:  # while: its body once
            self.run(body, scope, folder, listing)

    def command(self, command, scope, folder, listing):
        name = command.name
        if name in self.functions:
            params, body = self.functions[name]
            args = scope.arguments(command)
            inner = Scope(scope.values, scope, args)
            inner.values.update({"ARGC": str(len(args)), "ARGV": ";".join(args),
                                 "ARGN": ";".join(args[len(params):])})
            for k, a in enumerate(args):
                inner.values[f"ARGV{k}"] = a
            for k, p in enumerate(params):
                if k < len(args):
                    inner.values[p] = args[k]
            self.run(body, inner, folder, listing)
            return
        if name in ("if", "elseif", "else", "endif", "return", "message"):
            return
        args = scope.arguments(command)
        if name == "set" and args:
            values = args[1:]
            parent = "PARENT_SCOPE" in values
            if "CACHE" in values:
                values = values[:values.index("CACHE")]
            values = [v for v in values if v != "PARENT_SCOPE"]
            target = scope.parent if parent else scope
            if target:
                target.values[args[0]] = ";".join(values)
        elif name == "unset" and args:
            scope.values.pop(args[0], None)
        elif name == "list" and len(args) >= 2:
            if args[0] in ("APPEND", "PREPEND"):
                old = [v for v in scope.values.get(args[1], "").split(";") if v]
                new = args[2:] + old if args[0] == "PREPEND" else old + args[2:]
                scope.values[args[1]] = ";".join(new)
            else:  # what another subcommand leaves is not followed
                reads = args[0] in ("LENGTH", "GET", "JOIN", "SUBLIST", "FIND")
                for v in {args[-1]} if reads else {args[1], args[-1]}:
                    scope.values[v] = UNSET + v + UNSET
        elif name == "find_library" and len(args) >= 2:
            names = args[2:] if args[1] == "NAMES" else args[1:2]
            scope.values[args[0]] = "find_library:" + (names[0] if names else "")
        elif name == "cmake_parse_arguments":
            self.parse_arguments(command, args, scope)
        elif name in ("add_library", "add_executable"):
            self.add_target(command, args, scope, folder, listing)
        elif name in ("target_link_libraries", "target_sources"):
            unresolved(args[:1], command, "names its target")
            target = self.targets.get(self.aliases.get(args[0], args[0]) if args else None)
            if target is None:
                raise CannotCheck(f"{command.where()}: {name}() of {args[0] if args else '?'}, "
                                  "which no add_library() or add_executable() defines before")
            keywords = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE",
                        "LINK_INTERFACE_LIBRARIES", "debug", "optimized", "general"}
            items = [a for a in args[1:] if a not in keywords]
            if name == "target_sources":
                unresolved(items, command, "names a source")
                target.sources += [p for p in (self.tree_path(a, folder) for a in items) if p]
                return
            unresolved(items, command, "names a library")
            interface = False
            for item in args[1:]:
                if item in keywords:
                    interface = item in ("INTERFACE", "LINK_INTERFACE_LIBRARIES")
                    continue
                if "$<" in item:
                    raise CannotCheck(f"{command.where()}: {item} is a generator expression, "
                                      "which the check cannot follow")
                target.links.append((item, listing))  # named where the call is
                if not interface:
                    target.own_links.append((item, listing))
        elif name == "add_subdirectory" and args:
            unresolved(args[:1], command, "names a folder")
            sub = self.tree_path(args[0], folder)
            if sub is None:
                return  # a project from outside the tree
            if not os.path.isfile(os.path.join(self.root, sub, "CMakeLists.txt")):
                raise CannotCheck(f"{command.where()}: {sub} has no CMakeLists.txt")
            if sub in self.folders:
                return
            self.folders.add(sub)
            self.run_file(os.path.join(sub, "CMakeLists.txt"), Scope(scope.values, scope), sub)
        elif name == "include" and args:
            path = self.tree_path(args[0], folder)
            if path and os.path.isfile(os.path.join(self.root, path)):
                self.run(self.read(path), scope, folder, listing)

    def parse_arguments(self, command, args, scope):
        if args[:1] == ["PARSE_ARGV"]:
            if len(args) < 6 or scope.argv is None or not args[1].isdigit():
                raise CannotCheck(f"{command.where()}: cmake_parse_arguments(PARSE_ARGV) the "
                                  "check cannot follow")
            prefix, lists, given = args[2], args[3:6], scope.argv[int(args[1]):]
        else:
            if len(args) < 4:
                raise CannotCheck(f"{command.where()}: cmake_parse_arguments() the check cannot "
                                  "follow")
            prefix, lists, given = args[0], args[1:4], args[4:]
        options, single, multi = ([k for k in l.split(";") if k] for l in lists)
        keywords = set(options) | set(single) | set(multi)
        found = {k: [] for k in keywords}
        for k in options:
            scope.values[f"{prefix}_{k}"] = "FALSE"
        current, unparsed = None, []
        for a in given:
            if a in options:
                scope.values[f"{prefix}_{a}"] = "TRUE"
                current = None
            elif a in keywords:
                current = a
                found[a] = []
            elif current is None:
                unparsed.append(a)
            else:
                found[current].append(a)
                if current in single:
                    current = None
        for k in single + multi:
            scope.values[f"{prefix}_{k}"] = ";".join(found[k])
        scope.values[f"{prefix}_UNPARSED_ARGUMENTS"] = ";".join(unparsed)

    def add_target(self, command, args, scope, folder, listing):
        unresolved(args[:1], command, "names its target")
        if not args:
            raise CannotCheck(f"{command.where()}: {command.name}() without a name")
        name, rest = args[0], args[1:]
        if rest[:1] == ["ALIAS"]:
            self.aliases[name] = rest[1] if len(rest) > 1 else ""
            return
        # A target defined in two branches of an if() is one target with the sources of both.
        target = self.targets.setdefault(name, Target(name, listing, folder, "IMPORTED" in rest))
        target.shared = target.shared or (command.name == "add_library" and
                                          bool({"SHARED", "MODULE"} & set(rest)))
        kinds = {"STATIC", "SHARED", "MODULE", "OBJECT", "INTERFACE", "UNKNOWN", "IMPORTED",
                 "GLOBAL", "EXCLUDE_FROM_ALL", "WIN32", "MACOSX_BUNDLE"}
        sources = [a for a in rest if a not in kinds]
        if not target.imported:
            unresolved(sources, command, "names a source")
            target.sources += [p for p in (self.tree_path(a, folder) for a in sources) if p]


def target_row(rows, target):
    """The row of a target: the one its C++ sources lie in; where they lie in several (or it has
    none), the row of its CMake file's folder. None when there is no such row."""
    found = []
    for source in target.sources:
        row = row_of(rows, source) if source.endswith(CPP_SUFFIXES) else None
        if row and row not in found:
            found.append(row)
    if len(found) == 1:
        return found[0]
    own = row_of(rows, target.path)
    return own if not found or own in found else None


def is_test(target):
    # A test, or a benchmark, which is never installed either and may drive a module directly.
    sources = [s for s in target.sources if s.endswith(CPP_SUFFIXES)]
    return bool(sources) and all("tests" in s.split("/")[:-1] or s.split("/")[0] == "bench"
                                 for s in sources)


def check_links(root, rows):
    """The offences of the CMake links against the links column, and the number of targets."""
    cmake = CMakeTree(root)
    targets = {n: t for n, t in cmake.targets.items() if not t.imported}
    external_word = {name: word for word, names in EXTERNAL.items() for name in names}
    problems, placed, linked = [], {}, {}
    for name, target in targets.items():
        row = target_row(rows, target)
        if row is not None:
            placed[name] = row
        elif any(item not in IMPLICIT_LINKS for item, _ in target.links):
            problems.append(f"{target.path}: {name} lies in no row of docs/architecture.md")

    def qt_of(item):
        match = re.fullmatch(r"Qt6?::(\w+)", item)
        return match.group(1) if match else None

    # The Qt modules each target brings in, itself or through the targets it links, with the
    # target it comes through.
    reach = {}

    def reached(name):
        if name not in reach:
            reach[name] = found = {}  # empty while it is being found: a link cycle ends here
            for item, _ in targets[name].links:
                item = cmake.aliases.get(item, item)
                if qt_of(item):
                    found.setdefault(qt_of(item), item)
                elif item in targets:
                    for module in reached(item):
                        found.setdefault(module, item)
        return reach[name]

    for name, row in placed.items():
        target, test = targets[name], is_test(targets[name])
        done = linked.setdefault(id(row), set())
        for item, path in target.links:
            item = cmake.aliases.get(item, item)
            done.add(item)
            module = qt_of(item)
            if item in IMPLICIT_LINKS or (test and item in TEST_TOOLS):
                continue
            if module:
                if qt_module_level(module) > row.qt_level:
                    problems.append(f"{path}: {name} links {item}, and the {row.name} row "
                                    f"{LEVEL_WORDS[row.qt_level]}")
                elif module not in QT_LEVEL_MODULES[row.qt_level] and module not in row.qt_modules:
                    problems.append(f"{path}: {name} links {item}, which the {row.name} row does "
                                    "not name")
            elif item in targets:
                if placed.get(item) is not row and item not in row.targets:
                    problems.append(f"{path}: {name} links {item}, which the {row.name} row does "
                                    "not name")
            elif item in external_word:
                if external_word[item] not in row.external:
                    problems.append(f"{path}: {name} links {item} ({external_word[item]}), which "
                                    f"the {row.name} row does not name")
            else:
                problems.append(f"{path}: {name} links {item}, which is no target of the tree and "
                                "no library the check knows (EXTERNAL in scripts/check-layers.py)")
        for module, through in sorted(reached(name).items()):
            if qt_of(through) is None and qt_module_level(module) > row.qt_level:
                problems.append(f"{target.path}: {name} links {through}, which brings in Qt6::"
                                f"{module}, and the {row.name} row {LEVEL_WORDS[row.qt_level]}")
    # A shared library of the tree is loaded by the program at run time and binds to the program's
    # own copy of the tree's libraries: it links none of them for itself (only INTERFACE, for a
    # test that links it), and nothing but a test links it.
    for name, target in targets.items():
        for item, path in target.links:
            item = cmake.aliases.get(item, item)
            if item in targets and targets[item].shared and not is_test(target):
                problems.append(f"{path}: {name} links {item}, a shared library of the tree, "
                                "which only a test may link: a program loads it at run time")
        if target.shared:
            for item, path in target.own_links:
                item = cmake.aliases.get(item, item)
                if item in targets and item not in IMPLICIT_LINKS and \
                        (name, item) not in HELD_BY_MODULE:
                    problems.append(f"{path}: {name}, a shared library of the tree, links {item} "
                                    "for itself, and would hold a second copy of it: it may "
                                    "link the tree's libraries INTERFACE only")
    for row in rows:
        done = linked.get(id(row), set())
        named = sorted(row.targets) + [f"Qt {m}" for m in sorted(row.qt_modules)] + \
            sorted(row.external)
        for word in named:
            names = ({"Qt6::" + word[3:]} if word.startswith("Qt ") else
                     EXTERNAL.get(word, {word}))
            if not names & done:
                problems.append(f"docs/architecture.md: the {row.name} row names {word}, which no "
                                "target of the row links")
    return list(dict.fromkeys(problems)), len(placed)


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
    link_problems, targets = check_links(root, rows)
    return problems + link_problems, len(sources), count, targets


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=SCRIPT_ROOT, help="the top of the tree to check")
    parser.add_argument("--qt-include", help="Qt's include folder (found by itself otherwise)")
    args = parser.parse_args()
    try:
        problems, files, includes, targets = check(os.path.abspath(args.root), args.qt_include)
    except CannotCheck as e:
        print(f"check-layers: {e}", file=sys.stderr)
        return 2
    for p in problems:
        print(p)
    if problems:
        return 1
    print(f"layers: {files} files, {includes} includes within the tree, no cycle; the links "
          f"of {targets} targets as the table says")
    return 0


if __name__ == "__main__":
    sys.exit(main())
