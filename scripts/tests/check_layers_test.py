#!/usr/bin/env python3
"""The layer check names each planted breach of docs/architecture.md, and passes the real tree.

Each case writes a small tree (the real docs/architecture.md and CMake files, and a few files)
into a temporary folder and runs the check with that folder as its root. A case changes one of
the real files by giving a function of its text.
"""
import os
import subprocess
import sys
import tempfile
import unittest

TREE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = os.path.join(TREE, "scripts", "check-layers.py")

# (case, files of the tree, what the check must say)
CASES = [
    ("the command-line tool includes a window header",
     {"cli/single.cpp": "#include <ui/windows/SchemeList.h>\n",
      "ui/windows/SchemeList.h": ""},
     "cli/single.cpp: the cli/ row may not include ui/windows/SchemeList.h"),
    ("the set-up sheet includes the chart tool's sketch, above the windows",
     {"ui/views/SetupSheet.cpp": '#include "charts/sketch.h"\n', "charts/sketch.h": ""},
     "ui/views/SetupSheet.cpp: the ui/views/ row may not include charts/sketch.h"),
    ("the main window includes the all-variants window of the views module",
     {"ui/windows/Unit1.cpp": '#include "ui/views/AllVariants.h"\n', "ui/views/AllVariants.h": ""},
     "ui/windows/Unit1.cpp: the ui/windows/ row may not include ui/views/AllVariants.h"),
    ("the kit includes a window that includes it back",
     {"ui/kit/Image.h": "#include <ui/windows/Unit2.h>\n",
      "ui/windows/Unit2.h": '#include "ui/kit/Image.h"\n'},
     "include cycle: ui/kit/Image <-> ui/windows/Unit2"),
    ("one picture format includes another",
     {"ui/pictures/bmp/BmpPicture.cpp": '#include "../jpeg/JpegCodec.h"\n',
      "ui/pictures/jpeg/JpegCodec.h": ""},
     "ui/pictures/bmp/BmpPicture.cpp: the ui/pictures/bmp/ row may not include "
     "ui/pictures/jpeg/JpegCodec.h"),
    ("bitmaps include the device-context emulation",
     {"ui/pictures/bmp/DibHeader.h": "#include <ui/gdi/GdiCanvas.h>\n",
      "ui/gdi/GdiCanvas.h": ""},
     "ui/pictures/bmp/DibHeader.h: the ui/pictures/bmp/ row may not include ui/gdi/GdiCanvas.h"),
    ("a folder without a row",
     {"store/store.cpp": '#include "ui/windows/Unit1.h"\n#include <QWidget>\n',
      "ui/windows/Unit1.h": ""},
     "store/store.cpp: lies in no row of docs/architecture.md"),
    ("the calculation includes the kit from a .hpp header",
     {"calc/extra.hpp": '#include "ui/kit/Controls.h"\n', "ui/kit/Controls.h": ""},
     "calc/extra.hpp: the calc/ row may not include ui/kit/Controls.h"),
    ("the calculation includes Qt in quotes",
     {"calc/model.cpp": '#include "QString"\n'},
     'calc/model.cpp: includes Qt header "QString", and the calc/ row links no Qt'),
    ("a cycle through .hh and .inl files",
     {"ui/windows/Table.hh": '#include "Rows.inl"\n',
      "ui/windows/Rows.inl": '#include "ui/windows/Table.hh"\n'},
     "include cycle: ui/windows/Rows <-> ui/windows/Table"),
    ("Qt Widgets below the kit",
     {"ui/pictures/Picture.h": "#include <QtWidgets/QWidget>\n"},
     "ui/pictures/Picture.h: includes QtWidgets header <QtWidgets/QWidget>, and the "
     "ui/pictures/ row links Qt Gui only"),
    ("an include into the tree that names no file of it",
     {"cli/main.cpp": "#include <calc/gone.h>\n", "calc/calc.h": ""},
     "cli/main.cpp: includes <calc/gone.h>, which names no file of the tree"),
    ("the windows link a library of the chart tool that their row does not name",
     {"ui/windows/CMakeLists.txt":
      lambda text: text + "target_link_libraries(ui_windows PRIVATE charts_core)\n"},
     "ui/windows/CMakeLists.txt: ui_windows links charts_core, which the ui/windows/ row does "
     "not name"),
    ("a test links libjpeg, through a function, where its row does not name it",
     {"ui/kit/CMakeLists.txt": lambda text: text.replace(
         "LIBRARIES ui_kit)", "LIBRARIES ui_kit JPEG::JPEG)", 1)},
     "ui/kit/CMakeLists.txt: tst_designscale links JPEG::JPEG (libjpeg), which the ui/kit/ row "
     "does not name"),
    ("a row names a library that none of its targets links any more",
     {"ui/windows/CMakeLists.txt": lambda text: text.replace(" window_icons ", " ")},
     "docs/architecture.md: the ui/windows/ row names window_icons, which no target of the row "
     "links"),
    ("the command-line tool brings in Qt Gui through the drawing library",
     {"cli/CMakeLists.txt":
      lambda text: text + "target_link_libraries(cli_core PRIVATE drawing)\n"},
     "cli/CMakeLists.txt: cli_core links drawing, which brings in Qt6::Gui, and the cli/ row "
     "links no Qt"),
    ("the windows link Qt Charts again, which only the views module may",
     {"ui/windows/CMakeLists.txt": lambda text: text.replace(
         "window_icons Qt6::Widgets)", "window_icons Qt6::Widgets Qt6::Charts)", 1)},
     "ui/windows/CMakeLists.txt: ui_windows links Qt6::Charts, which the ui/windows/ row does "
     "not name"),
    ("the program links the views module instead of loading it",
     {"app/CMakeLists.txt": lambda text: text + "target_link_libraries(app PRIVATE hobcalc_views)\n"},
     "app/CMakeLists.txt: app links hobcalc_views, a shared library of the tree, which only a "
     "test may link: a program loads it at run time"),
    ("the views module links a library of the tree for itself",
     {"ui/views/CMakeLists.txt": lambda text: text.replace(
         "INTERFACE ui_windows drawing", "PUBLIC ui_windows drawing", 1)},
     "ui/views/CMakeLists.txt: hobcalc_views, a shared library of the tree, links ui_windows "
     "for itself, and would hold a second copy of it: it may link the tree's libraries INTERFACE "
     "only"),
    ("the chart tool links Qt Widgets",
     {"charts/CMakeLists.txt": lambda text: text.replace("Qt6::Gui Qt6::Svg", "Qt6::Widgets")},
     "charts/CMakeLists.txt: chartgen links Qt6::Widgets, and the charts/ row links Qt Gui only"),
]

# What the check cannot follow: (case, files of the tree, what it must say on refusing).
UNREADABLE = [
    ("a link through a variable nobody sets",
     {"ui/windows/CMakeLists.txt":
      lambda text: text + "target_link_libraries(ui_windows PRIVATE ${PLOT_LIBRARY})\n"},
     "${PLOT_LIBRARY}"),
    ("a command that is never closed",
     {"drawing/CMakeLists.txt": lambda text: text + "target_link_libraries(drawing PRIVATE\n"},
     "target_link_libraries( is never closed"),
    ("no CMake file at the top", {"CMakeLists.txt": None}, "no CMakeLists.txt at the top"),
    ("a links cell that names what the check does not know",
     {"docs/architecture.md":
      lambda text: text.replace("CLI11, threads |", "CLI11, threads, zlib |")},
     'the links column names "zlib"'),
]


def real_files():
    """docs/architecture.md and every CMake file of the real tree, by path."""
    paths = ["docs/architecture.md"]
    for folder, dirs, names in os.walk(TREE):
        dirs[:] = [d for d in dirs if not d.startswith((".", "build")) and d != "node_modules"]
        rel = os.path.relpath(folder, TREE)
        paths += [os.path.normpath(os.path.join(rel, n)) for n in names
                  if n == "CMakeLists.txt" or n.endswith(".cmake")]
    texts = {}
    for path in paths:
        with open(os.path.join(TREE, path), encoding="utf-8") as f:
            texts[path] = f.read()
    return texts


def write_tree(root, files):
    """The real files with files over them: a text, a function of the real text, or None for a
    file left out."""
    tree = real_files()
    for path, change in files.items():
        if callable(change):
            changed = change(tree[path])
            assert changed != tree[path], f"the case changes nothing in {path}"
            change = changed
        tree[path] = change
    for path, text in tree.items():
        if text is None:
            continue
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)


def run_check(*args):
    return subprocess.run([sys.executable, CHECK, *args], capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def test_each_planted_breach_is_named(self):
        for case, files, expected in CASES:
            with self.subTest(case), tempfile.TemporaryDirectory() as root:
                write_tree(root, files)
                result = run_check("--root", root)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(expected, result.stdout.split("\n"))

    def test_refuses_what_it_cannot_follow(self):
        for case, files, expected in UNREADABLE:
            with self.subTest(case), tempfile.TemporaryDirectory() as root:
                write_tree(root, files)
                result = run_check("--root", root)
                self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
                self.assertIn(expected, result.stderr)

    def test_fails_without_qt_headers(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {"calc/model.cpp": "#include <cmath>\n"})
            result = run_check("--root", root, "--qt-include", os.path.join(root, "no-qt"))
            self.assertEqual(result.returncode, 2)
            self.assertIn("cannot find Qt's headers", result.stderr)

    def test_fails_without_the_table(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "calc"))
            with open(os.path.join(root, "calc", "model.cpp"), "w") as f:
                f.write("#include <cmath>\n")
            result = run_check("--root", root)
            self.assertEqual(result.returncode, 2)
            self.assertIn("docs/architecture.md", result.stderr)

    def test_real_tree_passes(self):
        result = run_check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
