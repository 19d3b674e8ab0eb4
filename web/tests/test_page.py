"""The page as a user has it: hobcalc.html opened from file:// in headless chromium, typed into
by the design's element ids, compared with hobcalc-cli; in Russian, and in English for a browser
that asks for English.

HOBCALC_PAGE names the page, HOBCALC_CLI the command-line program, HOBCALC_CHARTS the folder of
the charts the page embeds."""
import base64
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import chromium  # noqa: E402

PAGE = os.environ.get("HOBCALC_PAGE", "")
CLI = os.environ.get("HOBCALC_CLI", "")
# The charts the build drew, beside the page's folder unless HOBCALC_CHARTS names them.
CHARTS = os.environ.get("HOBCALC_CHARTS") or os.path.join(os.path.dirname(os.path.dirname(
    os.path.abspath(PAGE))), "charts")

# gear index, variant, z, beta1, m, S with "." (the comma runs put their separator in)
CASES = [
    (0, "33", "40", "0", "3", "-1.5"),
    (0, "1", "30", "0", "4", "0.25"),
    (0, "44", "17", "0", "1", ".5"),
    (0, "22", "$1F", "0", "2", "1e-2"),
    (1, "5", "40", "20", "3", "1.5"),
    (1, "88", "25", "15", "2", "-2"),
    (1, "11", "60", "30", "5", "3E-1"),
    (1, "7", "120", "45", "12", "-0.125"),
    # Decimal m and beta1, beta1 in degrees and minutes.
    (1, "1", "40", "15°30'", "2.5", "-2"),
    (1, "4", "40", "8:06:34.5", "1.25", "-1"),
]

# The caption and value of each framed field of the set-up sheet as it stands.
SHEET_FIELDS = """return Object.fromEntries(
    [...document.querySelectorAll('#sheetBody .field')]
      .map((f) => [f.querySelector('.label').textContent, f.querySelector('.value').textContent]));"""

# The captions of the set-up sheet's results, as the desktop's sheet has them.
SHEET_LOS = "Длина врезания Los"
SHEET_STROKE = "Рабочий ход L = b + Los + Lп"
SHEET_HOB_SPEED = "Частота вращения фрезы n₀"
SHEET_TIME = "Основное время Tₒ (мин:с)"

# The whole operation of a whole-number case worked by hand (web/tests/operation.test.mjs): the
# request spur, variant 11, z = 40, m = 2, S = 1 roughing; the fields by the page's ids, the
# finishing cut's among them.
OPERATION_CASE = (0, "11", "40", "0", "2", "1")
OPERATION_FIELDS = (
    ("timeB", "20"), ("timeK", "2"), ("op-blanks", "3"), ("op-spacer", "4"), ("timeOver", "3"),
    ("timeN0", "100"), ("op-roughingApproach", "100"), ("op-roughingReturn", "50"),
    ("op-finishingVariant", "33"), ("op-finishingFeed", "0,5"), ("op-finishingHobSpeed", "200"),
    ("op-finishingApproach", "30"), ("op-finishingReturn", "20"), ("op-radialFeed", "0,1"),
    ("op-rapidRate", "1000"), ("op-handlingTime", "1"), ("op-servicingAllowance", "5"),
    ("op-restAllowance", "5"), ("op-setupTime", "60"), ("op-batchSize", "50"),
    ("op-hobGashes", "10"), ("op-shiftLength", "90"), ("op-axialPitch", "6"),
    ("op-toolLife", "2"), ("op-sharpenings", "10"), ("op-hobPrice", "30000"),
    ("op-sharpeningCost", "1500"), ("op-machineRate", "1200"))

# The operation's results as the page shows them: each section's key and values, and the notes.
OPERATION_SHOWN = r"""
const box = document.getElementById('operationResult');
return {
  sections: Object.fromEntries([...box.querySelectorAll('table.op-results')].map((t) =>
    [t.dataset.section, [...t.rows].map((r) => r.cells[1].textContent)])),
  titles: [...box.querySelectorAll('h3')].map((h) => h.textContent),
  notes: [...box.querySelectorAll('.op-notes p')].map((p) => p.textContent),
  text: box.textContent,
};
"""


class Cli:
    """hobcalc-cli with either separator; the comma through a ru_RU locale built once."""

    def __init__(self):
        self.locales = tempfile.TemporaryDirectory(prefix="hobcalc-web-locale-")
        subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8",
                        os.path.join(self.locales.name, "ru_RU.UTF-8")],
                       check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def run(self, args, sep):
        # The Russian page against hobcalc-cli's Russian output, whatever the test's locale.
        env = dict(os.environ, LANGUAGE="ru", LC_ALL="", LC_MESSAGES="", LANG="", LC_NUMERIC="C")
        if sep == ",":
            env.update(LC_NUMERIC="ru_RU.UTF-8", LOCPATH=self.locales.name)
        done = subprocess.run([CLI, *args], env=env, capture_output=True, text=True)
        return done.stdout.strip() if done.returncode == 0 else done.stderr.strip()

    def single(self, case, sep):
        gear, variant, z, beta, m, feed = case
        return self.run(["--gear", "helical" if gear else "spur", "--variant", variant,
                         "--teeth", z, "--helix", beta.replace(".", sep),
                         "--module", m.replace(".", sep), "--feed", feed.replace(".", sep)], sep)

    def all_rows(self, case, sep):
        gear, _, z, beta, m, feed = case
        out = self.run(["--gear", "helical" if gear else "spur", "--teeth", z,
                        "--helix", beta.replace(".", sep), "--module", m.replace(".", sep),
                        "--feed", feed.replace(".", sep), "--all", "--format", "json"], sep)
        return json.loads(out)["variants"]


# Every text the page's canvas receives (the plot's axes and marker), the colour and dashes of
# every line it strokes, and how many pictures are taken of it, from the page's start.
CANVAS_TEXTS = """
window.canvasTexts = [];
window.canvasStrokes = [];
window.canvasPictures = 0;
const toDataURL = HTMLCanvasElement.prototype.toDataURL;
HTMLCanvasElement.prototype.toDataURL = function (...rest) {
  window.canvasPictures += 1;
  return toDataURL.call(this, ...rest);
};
const fillText = CanvasRenderingContext2D.prototype.fillText;
CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
  window.canvasTexts.push(String(text));
  return fillText.call(this, text, ...rest);
};
const stroke = CanvasRenderingContext2D.prototype.stroke;
CanvasRenderingContext2D.prototype.stroke = function (...rest) {
  window.canvasStrokes.push([String(this.strokeStyle), this.getLineDash().length > 0]);
  return stroke.call(this, ...rest);
};"""

# Every Cyrillic character a person can meet on the page as it stands: in the document's text
# (scripts and styles are no text), in any attribute (titles, labels, alternatives), in the
# title and on the plot's canvas; each with where it stands.
CYRILLIC_ON_PAGE = r"""
const cyrillic = /[\u0400-\u052F\u1C80-\u1C8F\u2DE0-\u2DFF\uA640-\uA69F]/;
const found = [];
const where = (element) => element.id || element.tagName;
const walker = document.createTreeWalker(document.documentElement,
                                         NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
for (let node = walker.currentNode; node; node = walker.nextNode()) {
  if (node.nodeType === Node.TEXT_NODE) {
    const parent = node.parentElement;
    if (!['SCRIPT', 'STYLE'].includes(parent.tagName) && cyrillic.test(node.data)) {
      found.push(`${where(parent)}: ${node.data}`);
    }
    continue;
  }
  for (const attribute of node.attributes) {
    if (cyrillic.test(attribute.value)) found.push(`${where(node)}@${attribute.name}: ${attribute.value}`);
  }
}
if (cyrillic.test(document.title)) found.push(`title: ${document.title}`);
for (const text of window.canvasTexts || []) if (cyrillic.test(text)) found.push(`canvas: ${text}`);
return found;
"""

# Every text and attribute of the page, in document order, with the title.
PAGE_TEXTS = r"""
const all = [document.title];
const walker = document.createTreeWalker(document.documentElement,
                                         NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
for (let node = walker.currentNode; node; node = walker.nextNode()) {
  if (node.nodeType === Node.TEXT_NODE) {
    if (!['SCRIPT', 'STYLE'].includes(node.parentElement.tagName)) all.push(node.data);
  } else {
    for (const attribute of node.attributes) {
      if (attribute.name !== 'src') all.push(`@${attribute.name}=${attribute.value}`);
    }
  }
}
return all;
"""


class PageCase(unittest.TestCase):
    """The page in a browser that asks for LANGUAGE."""
    LANGUAGE = "ru-RU"

    @classmethod
    def setUpClass(cls):
        # Opened as a colleague would: a copy of the one file, elsewhere, under another name.
        cls.copy = tempfile.TemporaryDirectory(prefix="hobcalc-web-copy-")
        cls.page = os.path.join(cls.copy.name, "Расчёт копия.html")
        shutil.copyfile(PAGE, cls.page)
        cls.cli = Cli()
        cls.browser = chromium(language=cls.LANGUAGE)
        cls.driver = cls.browser.__enter__()
        cls.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                   {"source": CANVAS_TEXTS})

    @classmethod
    def tearDownClass(cls):
        cls.browser.__exit__(None, None, None)
        cls.cli.locales.cleanup()
        cls.copy.cleanup()

    def setUp(self):
        self.driver.get(pathlib.Path(self.page).as_uri())
        WebDriverWait(self.driver, 10).until(
            lambda d: d.execute_script("return document.body.dataset.ready === 'true'"))

    def el(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def set_separator(self, sep):
        if self.el("sepShown").text != sep:
            self.el("btnSep").click()
        self.assertEqual(self.el("sepShown").text, sep)

    def type_case(self, case, sep):
        gear, variant, z, beta, m, feed = case
        self.set_separator(sep)
        Select(self.el("ComboBox1")).select_by_index(gear)
        Select(self.el("cbKZ" if gear else "cbPZ")).select_by_visible_text(variant)
        for field, text in (("edt2", z), ("edt3", beta.replace(".", sep)),
                            ("edt4", m.replace(".", sep)), ("edt6", feed.replace(".", sep))):
            self.el(field).clear()
            self.el(field).send_keys(text)

    def open_dialog(self):
        return self.js("const d = document.querySelector('dialog[open]'); return d && d.id;")

    def type_into(self, field, text):
        self.el(field).clear()
        self.el(field).send_keys(text)

    def calculate(self, case, sep):
        self.type_case(case, sep)
        self.el("btn1").click()

    def ask_time(self, fields):
        self.el("tabTime").click()
        for field, text in fields:
            self.type_into(field, text)
        self.el("btnTime").click()

    def sheet(self):
        """The set-up sheet as it is about to be printed: the caption and value of each of its
        framed fields."""
        self.js("window.dispatchEvent(new Event('beforeprint'))")
        return self.js(SHEET_FIELDS)

    def print_pdf(self):
        """The page printed on A4 as chromium prints it: pdfinfo's report and the text."""
        pdf = self.driver.execute_cdp_cmd("Page.printToPDF", {
            "paperWidth": 8.27, "paperHeight": 11.69, "preferCSSPageSize": True})
        with tempfile.TemporaryDirectory() as scratch:
            path = os.path.join(scratch, "sheet.pdf")
            with open(path, "wb") as out:
                out.write(base64.b64decode(pdf["data"]))
            info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True)
            text = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True,
                                  text=True, check=True).stdout
        return info.stdout, text

    def ask_operation(self, fields, finishing=True):
        """The time tab with the finishing cut on or off and fields typed, then its button."""
        self.el("tabTime").click()
        if self.el("opFinishing").is_selected() != finishing:
            self.el("opFinishing").click()
        for field, text in fields:
            self.type_into(field, text)
        self.el("btnTime").click()
        return self.js(OPERATION_SHOWN)

    def check_sheet_blocks(self, words):
        """The set-up sheet of a helical variant against S with the whole operation, the hob's
        designation and every signature typed to the field's limit: the operation's cuts, its
        figures and the signatures on the sheet, on one A4 page. The hob's cost by hand:
        q = ⌊2·1000·10·cos 20°·90/(40·20·6)⌋ = 352, (30000 + 10·1500)/(11·352) = 11,62."""
        self.calculate((1, "1", "40", "20", "3", "1.5"), ",")
        self.el("tabTime").click()
        self.el("modeV").click()
        fields = [(f, t) for f, t in OPERATION_FIELDS if f not in ("timeN0", "op-finishingVariant")]
        self.ask_operation(fields + [("timeV", "60"), ("timeD", "80")])
        long_text = "W" * 32767
        for field in ("hobNo", "partNo", "partName", "partMaterial", "partMachine"):
            self.js("arguments[0].value = arguments[1]", self.el(field), long_text)
        for role in ("signPrepared", "signChecked", "signApproved"):
            self.type_into(role + "Name", role)
            self.type_into(role + "Date", "05.01.2027")
        self.js("arguments[0].value = arguments[1]", self.el("signApprovedName"), long_text)
        self.js("window.dispatchEvent(new Event('beforeprint'))")
        cuts = self.js("""return [...document.querySelectorAll('#sheetBody .sheet-cuts tr')]
            .map((tr) => [...tr.cells].map((c) => c.textContent));""")
        self.assertEqual(cuts[0], ["Проход" if words["language"] == "ru" else "Cut",
                                   words["variant"], "S", "Los", "n₀", "v", "L", "Tₒ"])
        self.assertEqual([row[:2] for row in cuts[1:]], [[words["roughing"], "1"],
                                                         [words["finishing"], "1"]])
        self.assertEqual(cuts[1][5], words["v"])
        signatures = self.js("""return [...document.querySelectorAll('#sheetBody .sheet-sign tr')]
            .map((tr) => [...tr.cells].map((c) => c.textContent));""")
        self.assertEqual(signatures[0], ["", *words["signColumns"]])
        self.assertEqual([row[0] for row in signatures[1:]], words["roles"])
        self.assertEqual(signatures[1][1:], ["signPrepared", "", "05.01.2027"])
        lines = self.js("""return [...document.querySelectorAll('#sheetBody .op-line')]
            .map((p) => p.textContent);""")
        self.assertIn(words["cost"], lines)
        self.assertTrue(lines[-1].startswith(words["hob"] + ": WWW"), lines[-1][:40])
        self.assertTrue(lines[-1].endswith("…"))
        info, printed = self.print_pdf()
        self.assertIn("Pages:           1\n", info)
        for expected in (words["heading"], *words["roles"], words["cost"].split(": ")[1],
                         "signChecked"):
            self.assertIn(expected, printed)
        return printed


    def check_views(self, words):
        """The table, the time tab and the plot as the desktop shows them, for a table of
        requests: each as the core's model of it (the desktop's) in the page's language, and in
        the words the desktop uses: a Los at or below zero never marked and noted, the cutting
        sequence with the minus sign, n₀ to whole rev/min with the exact value in its title,
        each series in the desktop's colour, the disagreeing pairs dashed and said so."""
        requests = [
            # gear, variant, z, beta1, m, S; the rows at or below zero, the faulted rows. Each
            # request after one of the same gear type rewrites only its figures and marks: the
            # rows greyed and marked swap and the faults come and go.
            ((1, "1", "40", "15", "3", "-10"), {1, 4, 6, 7}, set()),
            ((0, "33", "40", "0", "3", "-10"), {1, 2, 3, 4}, set()),
            ((0, "1", "0", "0", "3", "2"), set(), {11, 22}),
            ((1, "5", "40", "15", "3", "1.5"), set(), set()),
            ((1, "2", "40", "15", "3", "-10"), {1, 4, 6, 7}, set()),
        ]
        for case, outside, faulted in requests:
            with self.subTest(case=case):
                self.calculate(case, ",")
                self.assertIsNone(self.open_dialog())
                views = self.js(VIEWS, words["language"])
                model = views["table"]
                self.assertEqual(views["caption"], views["tableCaption"])
                self.assertEqual(views["head"], [[c["header"], c["hint"]] for c in model["columns"]])
                self.assertEqual(views["legend"], model["legend"])
                self.assertEqual(len(views["rows"]), len(model["rows"]))
                kinds = [c["kind"] for c in model["columns"]]
                for row, want in zip(views["rows"], model["rows"]):
                    self.assertEqual(row["cells"], [[c["text"], c["hint"]] for c in want["cells"]])
                    self.assertEqual("shortest" in row["classes"], want["shortest"])
                    self.assertEqual("disagrees" in row["classes"], want["greyed"])
                    mark = row["cells"][kinds.index("shortest")][0]
                    variant = want["variant"]
                    if variant in outside:
                        self.assertIn(words["outside"], mark, variant)
                    if variant in outside or variant in faulted or want["greyed"]:
                        self.assertNotEqual(mark, "✓", variant)
                    self.assertEqual("fault" in row["cellClasses"][1], variant in faulted)
                    if "sequence" in kinds:
                        cut = row["cells"][kinds.index("sequence")][0]
                        self.assertIn("\u2212", cut)
                        self.assertNotIn("-", cut)
                self.assertTrue(any(r["shortest"] for r in model["rows"]))

                self.ask_time((("timeB", "30"), ("timeOver", "5")))
                self.el("modeV").click()
                self.ask_time((("timeV", "60"), ("timeD", "80")))
                views = self.js(VIEWS, words["language"])
                times = views["time"]
                self.assertEqual(views["timeHead"], [c["header"] for c in times["table"]["columns"]])
                self.assertEqual(views["timeRows"], [[c["text"] for c in r["cells"]]
                                                     for r in times["table"]["rows"]])
                self.assertEqual(views["hobSpeed"], [words["hobSpeed"], words["hobSpeedExact"]])
                self.assertEqual(times["results"]["hobSpeed"], words["hobSpeed"])
                # The sheet writes n₀ as the tab's visible text (a print has no title) and the
                # cutting sequence with the minus sign too.
                sheet = self.sheet()
                self.assertEqual(sheet[words["sheetHobSpeed"]], words["hobSpeed"])
                if case[0] == 1:
                    cut = [line for line in self.js("""return [...document.querySelectorAll(
                        '#sheetBody .setup-line')].map((p) => p.textContent);""")
                           if line.startswith(words["sheetCut"])]
                    self.assertEqual(len(cut), 1, cut)
                    self.assertIn("\u2212", cut[0])
                    self.assertNotIn("-", cut[0])
                for row in views["timeRows"]:
                    if int(row[0]) in outside:
                        self.assertEqual(row[5], "")
                self.el("modeN0").click()

                self.el("tabPlot").click()
                self.js("window.canvasTexts = []; window.canvasStrokes = [];")
                self.el("btnPlot").click()
                views = self.js(VIEWS, words["language"])
                plot = views["plot"]
                legend = views["legend_series"]
                self.assertEqual(len(legend), len(plot["series"]))
                colours = [s["colour"] for s in plot["series"]]
                self.assertEqual(colours, DESKTOP_COLOURS[:len(colours)])
                strokes = {tuple(x) for x in views["strokes"]}
                for shown, series in zip(legend, plot["series"]):
                    self.assertEqual(shown["label"], series["label"])
                    self.assertEqual(shown["dashed"], series["apart"], series["label"])
                    self.assertEqual(series["label"].endswith(words["apart"]), series["apart"])
                    self.assertEqual(shown["colour"], series["colour"])
                    self.assertIn((series["colour"], series["apart"]), strokes, series["label"])
                self.assertEqual(any(s["apart"] for s in plot["series"]), case[0] == 1)
                self.assertIn(plot["feed"]["label"], views["canvasTexts"])
                self.el("tabTable").click()


# The page's table, time tab and plot against the models the core hands over for them.
VIEWS = r"""
const [lang] = arguments;
const core = window.hobcalc.core, last = window.hobcalc.state.last, t = last.texts;
const dom = (selector) => [...document.querySelectorAll(selector)];
const all = core.variantTable(t.gear, t.teeth, t.helix, t.module, t.feed, last.sep, lang);
const fields = {};
for (const [id, key] of [['timeB', 'faceWidth'], ['timeOver', 'overrun'], ['timeK', 'starts'],
                         ['timeN0', 'hobSpeed'], ['timeV', 'cuttingSpeed'], ['timeD', 'hobDiameter']]) {
  fields[key] = document.getElementById(id).value;
}
fields.byHobSpeed = document.getElementById('modeN0').checked;
const time = core.timeTab(t.gear, t.teeth, t.helix, t.module, t.feed, last.sep, fields,
                          Number(t.variant), lang);
const plot = core.feedPlot(t.gear, t.teeth, t.helix, t.module, t.feed,
                           document.getElementById('plotFrom').value,
                           document.getElementById('plotTo').value, last.sep, null, lang).plot;
const hob = document.getElementById('timeHobSpeed');
const rgb = (colour) => '#' + colour.match(/\d+/g).slice(0, 3)
  .map((n) => Number(n).toString(16).padStart(2, '0')).join('');
return {
  table: all.table, caption: all.caption, time, plot,
  tableCaption: document.getElementById('tableCaption').textContent,
  head: dom('#variantTable thead th').map((th) => [th.textContent, th.title]),
  legend: document.getElementById('tableLegend').textContent,
  rows: dom('#variantTable tbody tr').map((tr) => ({
    classes: [...tr.classList],
    cells: [...tr.cells].map((td) => [td.textContent, td.title]),
    cellClasses: [...tr.cells].map((td) => [...td.classList]),
  })),
  timeHead: dom('#timeTable thead th').map((th) => th.textContent),
  timeRows: dom('#timeTable tbody tr').map((tr) => [...tr.cells].map((td) => td.textContent)),
  hobSpeed: hob ? [hob.textContent, hob.title] : null,
  legend_series: dom('#plot .u-legend .u-series').slice(1).map((row) => {
    const marker = row.querySelector('.u-marker');
    return { label: row.querySelector('.u-label').textContent,
             dashed: marker.style.borderStyle === 'dashed',
             colour: rgb(marker.style.borderColor) };
  }),
  strokes: window.canvasStrokes || [],
  canvasTexts: window.canvasTexts || [],
};
"""

# The colours of the desktop's plot, a series each.
DESKTOP_COLOURS = ["#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b", "#e377c2",
                   "#17becf"]


@unittest.skipUnless(PAGE and CLI, "HOBCALC_PAGE and HOBCALC_CLI name the page and the cli")
class PageTest(PageCase):
    def test_table_time_and_plot_are_the_desktops(self):
        self.check_views({"language": "ru", "outside": "вне области формулы",
                          "apart": "— не тот знак S", "hobSpeed": "239 об/мин",
                          "hobSpeedExact": "238,732414637843 об/мин",
                          "sheetHobSpeed": SHEET_HOB_SPEED, "sheetCut": "Резание"})

    def test_results_match_the_cli_under_both_separators(self):
        for sep in (".", ","):
            self.set_separator(sep)
            for case in CASES:
                with self.subTest(sep=sep, case=case):
                    self.type_case(case, sep)
                    self.el("btn1").click()
                    self.assertIsNone(self.open_dialog())
                    self.assertEqual(self.el("lbl9").text, self.cli.single(case, sep))

    def test_the_other_separator_is_an_input_error(self):
        self.type_case(CASES[0], ".")
        self.set_separator(",")
        self.el("btn1").click()
        self.assertEqual(self.open_dialog(), "notice")

    def test_notice_for_unusable_input(self):
        self.assertEqual(self.el("lbl9").text, "---")
        self.el("btn1").click()
        self.assertEqual(self.open_dialog(), "notice")
        self.assertEqual(self.el("noticeText").text, "Ошибка в исходных данных!")
        self.assertEqual(self.el("noticeCaption").text, "Расчет")
        self.assertEqual(self.el("noticeOk").text, "OK")
        # Enter on the focused OK closes it, and the button has the focus again.
        self.driver.switch_to.active_element.send_keys(Keys.ENTER)
        self.assertIsNone(self.open_dialog())
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "btn1")
        self.assertEqual(self.el("lbl9").text, "---")
        # Esc closes it too.
        self.el("btn1").click()
        self.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
        self.assertIsNone(self.open_dialog())

    def test_fault_is_reported_and_the_result_stays(self):
        self.type_case(CASES[0], ".")
        self.el("btn1").click()
        before = self.el("lbl9").text
        self.type_case((0, "11", "0", "0", "3", "2"), ".")
        self.el("btn1").click()
        self.assertEqual(self.open_dialog(), "errorBox")
        self.assertEqual(self.el("errorText").text, "Floating point division by zero.")
        self.driver.switch_to.active_element.send_keys(Keys.ENTER)
        self.assertEqual(self.el("lbl9").text, before)
        caption = self.el("tableCaption").get_attribute("textContent")
        self.type_case((0, "1", "30", "0", "4", "1e400"), ".")
        self.el("btn1").click()
        self.assertEqual(self.el("errorText").text, "Floating point overflow.")
        # A feed that does not convert leaves the comparison with the last inputs that did.
        self.assertEqual(self.el("tableCaption").get_attribute("textContent"), caption)

    def test_keyboard_order_and_enter(self):
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "edt2")
        order = []
        for _ in range(8):
            order.append(self.driver.switch_to.active_element.get_attribute("id"))
            self.driver.switch_to.active_element.send_keys(Keys.TAB)
        self.assertEqual(order, ["edt2", "edt3", "edt4", "edt6", "btn1", "btn2", "ComboBox1",
                                 "cbPZ"])
        # Enter in a field starts nothing; Enter on btn1 calculates.
        self.type_case(CASES[0], ".")
        self.el("edt6").send_keys(Keys.ENTER)
        self.assertEqual(self.el("lbl9").text, "---")
        self.js("document.getElementById('btn1').focus()")
        self.driver.switch_to.active_element.send_keys(Keys.ENTER)
        self.assertEqual(self.el("lbl9").text, self.cli.single(CASES[0], "."))
        self.assertEqual(self.el("lbl9").get_attribute("aria-live"), "polite")
        for field in ("edt2", "edt3", "edt4", "edt6"):
            label = self.js(f"return document.getElementById('{field}').labels[0].id")
            self.assertTrue(label.startswith("lbl"), field)

    def test_variant_hints_on_focus(self):
        self.js("document.getElementById('cbPZ').focus()")
        self.assertEqual(self.el("variantHint").text,
                         "Варианты 1 и 2: Los = " + self.js(
                             "return window.hobcalc.core.variants('ru').spurPairs[0].formula"))
        Select(self.el("ComboBox1")).select_by_index(1)
        Select(self.el("cbKZ")).select_by_visible_text("6")
        self.js("document.getElementById('cbKZ').focus()")
        hint = self.el("variantHint").text.split("\n")
        self.assertEqual(hint[0], "Вариант 6")
        self.assertEqual(hint[1:3], ["Вращение фрезы: по часовой стрелке", "Подача: попутная, +S"])
        self.js("document.getElementById('edt2').focus()")
        self.assertEqual(self.el("variantHint").text, "")

    def test_table_of_every_variant(self):
        for case in (CASES[0], CASES[4]):
            with self.subTest(case=case):
                self.type_case(case, ".")
                self.el("btn1").click()
                rows = self.driver.find_elements(By.CSS_SELECTOR, "#variantTable tbody tr")
                expected = self.cli.all_rows(case, ".")
                self.assertEqual(len(rows), len(expected))
                # The row hobcalc-cli marks, and every row that ties with it.
                least = [w["value"] for w in expected if w["shortest"]]
                for row, want in zip(rows, expected):
                    cells = row.find_elements(By.TAG_NAME, "td")
                    self.assertEqual(cells[0].text, str(want["variant"]))
                    self.assertEqual(cells[1].text,
                                     want["los"] if want["error"] is None else want["error"])
                    if want["shortest"]:
                        self.assertEqual(cells[2].text, "✓")
                    if cells[2].text == "✓":
                        self.assertEqual(want["value"], least[0])

    def test_plot_of_every_formula_pair(self):
        self.type_case(CASES[4], ",")
        self.el("btn1").click()
        self.el("tabPlot").click()
        plot = self.el("plot")
        self.assertEqual(plot.get_attribute("data-curves"), "8")
        self.assertEqual(plot.get_attribute("data-points"), "241")
        self.assertEqual(self.el("plotFrom").get_attribute("value"), "-1,5")
        self.assertEqual(self.el("plotTo").get_attribute("value"), "4,5")
        inked = self.js("""
            const c = document.querySelector('#plot canvas');
            const px = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let n = 0; for (let i = 3; i < px.length; i += 4) if (px[i]) ++n; return n;""")
        self.assertGreater(inked, 1000)
        # A range the wrong way round, too narrow or too wide is refused beside the fields.
        narrow = "Диапазон слишком узок для 15 значащих цифр"
        wide = "Диапазон должен быть не шире 1000000 мм/об"
        for start, end, refusal in (("5", "4,5", "Начало диапазона должно быть меньше конца"),
                                    ("0", "1e-300", narrow), ("-1e308", "1e308", wide),
                                    ("1e307", "1,0000000001e307", wide)):
            with self.subTest(start=start, end=end):
                self.type_into("plotFrom", start)
                self.type_into("plotTo", end)
                self.el("btnPlot").click()
                self.assertEqual(self.el("plotError").text, refusal)
                self.assertEqual(self.el("plotFrom").get_attribute("aria-invalid"), "true")

    def test_time_tab(self):
        self.type_case((0, "33", "40", "0", "3", "2"), ".")
        self.el("btn1").click()
        self.el("tabTime").click()
        self.el("btnTime").click()
        self.assertNotEqual(self.el("timeBErr").text, "")
        for field, text in (("timeB", "30"), ("timeOver", "5"), ("timeK", "1")):
            self.el(field).clear()
            self.el(field).send_keys(text)
        self.el("modeV").click()
        self.el("timeV").send_keys("60")
        self.el("timeD").send_keys("80")
        self.el("btnTime").click()
        self.assertEqual(self.el("timeBErr").text, "")
        rows = self.driver.find_elements(By.CSS_SELECTOR, "#timeTable tbody tr")
        self.assertEqual(len(rows), 8)
        # Every tie of the least time is marked, and only ties.
        times = [[c.text for c in r.find_elements(By.TAG_NAME, "td")] for r in rows]
        marked = {cells[3] for cells in times if cells[5] == "✓"}
        self.assertEqual(len(marked), 1)
        # n₀ to whole rev/min, the exact value in its title.
        self.assertEqual(self.el("timeHobSpeed").text, "239 об/мин")
        self.assertEqual(self.el("timeHobSpeed").get_attribute("title"), "238.732414637843 об/мин")
        out = self.cli.run(["--gear", "spur", "--teeth", "40", "--helix", "0", "--module", "3",
                            "--feed", "2", "--all", "--format", "csv", "--face-width", "30",
                            "--overrun", "5", "--starts", "1", "--cutting-speed", "60",
                            "--hob-diameter", "80"], ".").splitlines()
        head = out[0].split(",")
        for row, line in zip(rows, out[1:]):
            cells = [c.text for c in row.find_elements(By.TAG_NAME, "td")]
            want = dict(zip(head, line.split(",")))
            self.assertEqual(cells[0], want["variant"])
            self.assertEqual(cells[2], want["stroke"])
            self.assertEqual(cells[3], want["time_min"])
        # The plot of T_o against S takes the same fields; S = 0 is where its curves break.
        self.el("tabPlot").click()
        self.el("plotTime").click()
        self.assertEqual(self.el("plotError").text, "")
        self.assertEqual(self.el("plot").get_attribute("data-quantity"), "time")
        self.assertEqual(self.el("plot").get_attribute("data-curves"), "4")
        self.el("tabTime").click()
        self.el("timeB").clear()
        self.el("tabPlot").click()
        self.el("btnPlot").click()
        self.assertTrue(self.el("plotError").text.startswith("Ширина венца b"))

    def test_charts_and_viewer(self):
        # Each language's charts, the very files the chart tool drew, in the tab and the viewer.
        def chart(name):
            with open(os.path.join(CHARTS, name), "rb") as f:
                return "data:image/jpeg;base64," + base64.b64encode(f.read()).decode()

        drawn = {"ru": (chart("Прямозубые.jpg"), chart("Косозубые.jpg")),
                 "en": (chart("spur-gears.jpg"), chart("helical-gears.jpg"))}
        self.assertNotEqual(drawn["ru"], drawn["en"])
        self.el("tabCharts").click()
        Select(self.el("ComboBox1")).select_by_index(1)
        for language, caption in (("ru", "Косозубое колесо"), ("en", "Helical gear")):
            with self.subTest(language=language):
                if self.js("return document.documentElement.lang") != language:
                    self.el("btnLang").click()
                for element, src in zip(("chartSpur", "chartHelical"), drawn[language]):
                    self.assertTrue(self.el(element).get_attribute("src") == src, element)
                    self.assertGreater(
                        self.js(f"return document.getElementById('{element}').naturalWidth"), 100)
                self.el("btn2").click()
                self.assertEqual(self.open_dialog(), "Form2")
                self.assertEqual(self.el("viewerCaption").text, caption)
                self.assertTrue(self.el("Image1").get_attribute("src") == drawn[language][1])
                self.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
                self.assertIsNone(self.open_dialog())

    def test_no_request_leaves_the_page(self):
        # The log so far holds the browser's own start page; from here on only this page.
        self.driver.get_log("performance")
        self.setUp()
        self.type_case(CASES[4], ".")
        self.el("btn1").click()
        self.el("tabPlot").click()
        self.el("tabCharts").click()
        self.driver.execute_cdp_cmd("Page.printToPDF", {})
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        self.assertTrue(urls, "the log holds the page's own load")
        self.assertEqual([u for u in urls if not u.startswith(("file://", "data:"))], [])
        problems = [e["message"] for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(problems, [])
        # The page's policy refuses a request even where no network is needed for one.
        outcome = self.driver.execute_async_script(
            "const done = arguments[0];"
            "fetch('data:text/plain,x').then(() => done('fetched'), () => done('refused'));")
        self.assertEqual(outcome, "refused")

    def test_a_browser_without_decompression_says_the_core_did_not_start(self):
        # The core is embedded gzip-compressed: a browser older than DecompressionStream shows
        # why it cannot calculate instead of a form that never answers.
        script = self.driver.execute_cdp_cmd(
            "Page.addScriptToEvaluateOnNewDocument",
            {"source": "delete window.DecompressionStream;"})["identifier"]
        try:
            self.driver.get(pathlib.Path(self.page).as_uri())
            WebDriverWait(self.driver, 10).until(
                lambda d: self.el("loading").text.startswith("Не удалось запустить расчёт: "))
            self.assertIn("DecompressionStream", self.el("loading").text)
            self.assertIsNone(self.js("return document.body.dataset.ready || null"))
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                        {"identifier": script})

    def test_print_gives_one_page_with_inputs_and_los(self):
        self.type_case(CASES[5], ",")
        self.el("btn1").click()
        los = self.el("lbl9").text
        # With the time asked for, the sheet carries the chosen variant's L and Tₒ too.
        self.el("tabTime").click()
        for field, text in (("timeB", "30"), ("timeOver", "5"), ("timeN0", "240")):
            self.el(field).send_keys(text)
        self.el("btnTime").click()
        chosen = self.driver.find_element(By.CSS_SELECTOR, '#timeTable tr[data-variant="88"]')
        stroke, minutes = [c.text for c in chosen.find_elements(By.TAG_NAME, "td")][2:4]
        info, text = self.print_pdf()
        self.assertIn("Pages:           1\n", info)
        self.assertRegex(info, r"Page size:\s+59[45]\.\d+ x 841\.\d+ pts \(A4\)")
        for expected in ("Карта наладки", "Косозубое колесо", "25 шт.", "15 град.", "2 мм",
                         "-2 мм/об", los, stroke, minutes, "240 об/мин"):
            self.assertIn(expected, text)

    def test_sheet_follows_the_request_of_the_comparison_views(self):
        # The time asked for, then a request whose Los faults: the sheet is the new request's,
        # with the fault in place of Los, L and Tₒ, and nothing of the request before.
        self.calculate((0, "33", "40", "0", "3", "-1.5"), ",")
        self.assertEqual(self.el("lbl9").text, "9,858 мм")
        self.ask_time((("timeB", "30"), ("timeOver", "5"), ("timeN0", "100")))
        self.assertEqual(self.sheet()[SHEET_STROKE], "44,858 мм")
        self.calculate((0, "11", "0", "0", "3", "-1.5"), ",")
        self.assertEqual(self.open_dialog(), "errorBox")
        self.driver.switch_to.active_element.send_keys(Keys.ENTER)
        self.assertEqual(self.el("lbl9").text, "9,858 мм")
        sheet = self.sheet()
        self.assertEqual(sheet["Число зубьев z"], "0 шт.")
        self.assertEqual(self.el("sheetBody").find_element(By.CSS_SELECTOR, ".sheet-variant h2")
                         .get_attribute("textContent"), "Вариант обработки 11")
        for caption in (SHEET_LOS, SHEET_STROKE, SHEET_TIME):
            self.assertEqual(sheet[caption], "Floating point division by zero", caption)
        # The table is the new request's too: its Los faults across L, Tₒ and min:s.
        cells = self.js("""return [...document.querySelectorAll(
            '#sheetBody .sheet-table tr[data-variant="11"] td')].map((td) => td.colSpan);""")
        self.assertEqual(cells, [1, 1, 3, 1])

    def test_sheet_prints_no_time_after_a_time_field_error(self):
        self.calculate((0, "33", "40", "0", "3", "-1.5"), ",")
        self.ask_time((("timeB", "30"), ("timeOver", "5"), ("timeN0", "100")))
        self.assertRegex(self.sheet()[SHEET_TIME], r"^\d")
        self.ask_time((("timeOver", "abc"),))
        sheet = self.sheet()
        self.assertEqual(sheet[SHEET_LOS], "9,858 мм")
        self.assertEqual({sheet[c] for c in (SHEET_STROKE, SHEET_HOB_SPEED, SHEET_TIME)}, {"—"})
        self.assertEqual(self.js("""return [...document.querySelectorAll(
            '#sheetBody .sheet-table td')].filter((td) => /мин/.test(td.textContent)).length"""), 0)
        self.assertIn("Перебег Lп: не число (дробная часть — через «,»)",
                      self.el("sheetBody").get_attribute("textContent"))

    def test_sheet_plot_is_of_the_sheets_request(self):
        self.calculate((0, "33", "40", "0", "3", "-1.5"), ",")
        self.sheet()
        self.assertIsNotNone(self.js("return document.querySelector('#sheetBody .sheet-plot')"))
        # A feed so large that the range around it cannot be drawn: no plot is left of the
        # request before, neither on the page nor on the sheet.
        self.calculate((0, "33", "40", "0", "3", "1e300"), ",")
        self.assertIsNone(self.open_dialog())
        self.el("tabPlot").click()
        self.assertEqual(self.el("plotError").get_attribute("textContent"),
                         "Начало диапазона должно быть меньше конца")
        self.assertIsNone(self.js("return document.querySelector('#plot canvas')"))
        self.assertEqual(self.sheet()["Подача S"], "1E300 мм/об")
        self.assertIsNone(self.js("return document.querySelector('#sheetBody .sheet-plot')"))

    def test_views_hidden_at_a_calculation_are_drawn_when_shown(self):
        # A request in every view, then another calculated with them all hidden: nothing of
        # them, nor of the sheet, is drawn or written (the plot's range waits too), and each
        # shows the new request once its tab shows.
        self.calculate(CASES[0], ",")
        self.ask_time((("timeB", "30"), ("timeOver", "5"), ("timeN0", "100")))
        self.el("tabPlot").click()
        self.js("window.dispatchEvent(new Event('beforeprint'))")
        self.el("tabCharts").click()
        self.js("""window.changed = [];
            window.canvasStrokes = []; window.canvasPictures = 0;
            const seen = new MutationObserver((records) => {
              for (const r of records) window.changed.push(r.target.closest('[id]').id);
            });
            for (const id of ['pageTable', 'pagePlot', 'pageTime', 'sheet']) {
              seen.observe(document.getElementById(id),
                           { subtree: true, childList: true, characterData: true, attributes: true });
            }""")
        self.calculate(CASES[1], ",")
        drawn = self.js("""return { changed: [...new Set(window.changed)],
                                     strokes: window.canvasStrokes.length,
                                     pictures: window.canvasPictures };""")
        self.assertEqual(drawn, {"changed": [], "strokes": 0, "pictures": 0})
        for tab in ("tabTable", "tabTime", "tabPlot"):
            self.el(tab).click()
        # The operation too, its roughing cut the new request's variant and feed.
        self.assertEqual([self.el(i).get_attribute("value")
                          for i in ("op-roughingVariant", "op-roughingFeed")], ["1", "0,25"])
        self.assertEqual(self.js(OPERATION_SHOWN)["sections"]["roughing"][:2], ["1", "0,25 мм/об"])
        views = self.js(VIEWS, "ru")
        self.assertEqual(views["tableCaption"], views["caption"])
        self.assertIn("z = 30", views["caption"])
        self.assertEqual([[text for text, _ in row["cells"]] for row in views["rows"]],
                         [[c["text"] for c in row["cells"]] for row in views["table"]["rows"]])
        self.assertEqual(views["timeRows"], [[c["text"] for c in r["cells"]]
                                             for r in views["time"]["table"]["rows"]])
        range_ = self.js("""const t = window.hobcalc.state.last.texts;
            return window.hobcalc.core.defaultRange(t.gear, t.teeth, t.helix, t.module, t.feed, ',');""")
        self.assertEqual([self.el(i).get_attribute("value") for i in ("plotFrom", "plotTo")],
                         [range_["from"], range_["to"]])
        self.assertEqual([s["label"] for s in views["legend_series"]],
                         [s["label"] for s in views["plot"]["series"]])
        self.assertGreater(self.js("return window.canvasStrokes.length"), 0)

    def test_the_same_request_again_writes_nothing_of_the_views(self):
        # With the table shown and a plot drawn before: the table has nothing to change, and
        # the hidden plot keeps what it shows until its tab shows again.
        self.calculate(CASES[0], ",")
        self.el("tabPlot").click()
        self.el("tabTable").click()
        self.js("""window.changed = [];
            const seen = new MutationObserver((records) => {
              for (const r of records) window.changed.push(r.target.closest('[id]').id);
            });
            for (const id of ['pageTable', 'pagePlot', 'pageTime', 'sheet']) {
              seen.observe(document.getElementById(id),
                           { subtree: true, childList: true, characterData: true, attributes: true });
            }""")
        self.el("btn1").click()
        self.assertEqual(self.js("return [...new Set(window.changed)]"), [])

    def test_printing_makes_the_sheet_as_things_stand(self):
        # Each way to print after a new calculation and a new part number: the browser's own
        # print (its event, and chromium's printing to PDF) and «Печать…» (the last, since
        # headless chromium's window.print() leaves the page printing).
        for way, case in (("beforeprint", CASES[0]), ("printToPDF", CASES[1]),
                          ("btnPrint", CASES[2])):
            with self.subTest(way=way):
                self.calculate(case, ",")
                self.type_into("partNo", way)
                if way == "beforeprint":
                    self.js("window.dispatchEvent(new Event('beforeprint'))")
                elif way == "printToPDF":
                    _, printed = self.print_pdf()
                    self.assertIn(self.el("lbl9").text, printed)
                else:
                    self.el("btnPrint").click()
                sheet = self.js(SHEET_FIELDS)
                self.assertEqual(sheet["Число зубьев z"], f"{case[2]} шт.")
                self.assertIn(way, sheet.values())
                self.assertEqual(sheet[SHEET_LOS], self.el("lbl9").text)
                self.assertEqual(len(self.driver.find_elements(
                    By.CSS_SELECTOR, "#sheetBody .sheet-plot img")), 1)

    def test_sheet_writes_minutes_and_seconds_only_where_there_are_some(self):
        self.calculate((0, "33", "40", "0", "3", "-1.5"), ",")
        for hob_speed, minutes in (("100", None), ("1e-300", "1,19621333333333E303 мин")):
            with self.subTest(hob_speed=hob_speed):
                self.ask_time((("timeB", "30"), ("timeOver", "5"), ("timeN0", hob_speed)))
                row = self.driver.find_element(By.CSS_SELECTOR, '#timeTable tr[data-variant="33"]')
                cells = [c.text for c in row.find_elements(By.TAG_NAME, "td")]
                if minutes is None:
                    self.assertRegex(cells[4], r"^\d+:\d\d$")
                    minutes = f"{cells[3]} ({cells[4]})"
                else:
                    self.assertEqual((cells[3], cells[4]), (minutes, ""))
                self.assertEqual(self.sheet()[SHEET_TIME], minutes)

    def test_sheet_shows_the_document_of_its_request(self):
        # The sheet shows every text of the document the core makes for its request, the one
        # the desktop's sheet draws, and the figures of the page's own views: a helical variant
        # against S with its time, a spur request whose Los faults with unusable time fields.
        requests = (((1, "66", "40", "20", "3", "1.5"), (("timeB", "30"), ("timeOver", "5"),
                                                         ("timeN0", "240"))),
                    ((0, "11", "0", "0", "3", "-1.5"), (("timeB", ""), ("timeOver", "x"))))
        for case, time in requests:
            with self.subTest(case=case):
                self.calculate(case, ",")
                if self.open_dialog():
                    self.driver.switch_to.active_element.send_keys(Keys.ENTER)
                self.ask_time(time)
                self.js("window.dispatchEvent(new Event('beforeprint'))")
                model = self.js("""
                    const { core, state } = window.hobcalc;
                    const fields = Object.fromEntries(
                      [['faceWidth', 'timeB'], ['overrun', 'timeOver'], ['starts', 'timeK'],
                       ['hobSpeed', 'timeN0'], ['cuttingSpeed', 'timeV'], ['hobDiameter', 'timeD']]
                        .map(([key, id]) => [key, document.getElementById(id).value]));
                    fields.byHobSpeed = document.getElementById('modeN0').checked;
                    const now = new Date();
                    return core.setupSheet(state.last.texts, state.last.sep, fields, {},
                      { year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate() },
                      'ru');""")
                shown = self.el("sheet").get_attribute("textContent")
                inline = lambda f: f["label"] + (" = " if f["joint"] == "equals" else ": ") + f["value"]
                texts = [model["title"], inline(model["date"]), model["setup"]["heading"],
                         model["timeInputs"]["heading"], model["footer"],
                         *(inline(f) for f in model["setup"]["fields"] + model["timeInputs"]["fields"]),
                         *(n["text"] for n in model["warnings"] + model["timeErrors"] + model["notes"]),
                         *model["table"]["columns"]]
                for section in ("part", "gear", "results"):
                    texts += [t for f in model[section]["fields"] for t in (f["label"], f["value"])]
                self.assertEqual([t for t in texts if t not in shown], [])
                self.assertEqual(self.sheet(), {f["label"]: f["value"] for section in
                                                ("part", "gear", "results")
                                                for f in model[section]["fields"]})
                rows = self.js("""return [...document.querySelectorAll('#sheetBody .sheet-table tbody tr')]
                    .map((tr) => [Number(tr.dataset.variant), tr.classList.contains('shortest'),
                                  tr.classList.contains('disagrees'),
                                  [...tr.cells].map((td) => [td.textContent, td.colSpan])]);""")
                self.assertEqual(rows, [[r["variant"], r["shortest"], r["disagrees"],
                                         [[c["text"], c["span"]] for c in r["cells"]]]
                                        for r in model["table"]["rows"]])
                self.assertEqual(bool(model["warnings"]), case[1] == "66")
                # The figures are the page's: Los as the all-variants table writes it, L and Tₒ
                # as the time tab does.
                los = {r[0]: r[3][1][0] for r in rows}
                self.el("tabTable").click()
                for row in self.driver.find_elements(By.CSS_SELECTOR, "#variantTable tbody tr"):
                    cells = [c.get_attribute("textContent") for c in row.find_elements(By.TAG_NAME, "td")]
                    if "fault" not in row.find_elements(By.TAG_NAME, "td")[1].get_attribute("class"):
                        self.assertEqual(los[int(cells[0])], cells[1])
                for row in self.driver.find_elements(By.CSS_SELECTOR, "#timeTable tbody tr"):
                    cells = [c.get_attribute("textContent") for c in row.find_elements(By.TAG_NAME, "td")]
                    self.assertEqual([c for r in rows if r[0] == int(cells[0]) for c, _ in r[3][2:5]],
                                     cells[2:5])

    def test_sheet_sketch_of_every_helical_variant(self):
        # The sketch draws what its variant's set-up says: the feed arrow up for +S, the hob's
        # sense of rotation, the hands by the slope of the hatching, the cutting sequence's
        # teeth either side of tooth 0 by their sign, and the words of the document.
        Select(self.el("ComboBox1")).select_by_index(1)
        variants = self.js("return window.hobcalc.core.variants('ru').helical")
        self.assertEqual(len(variants), 16)
        for variant in variants:
            with self.subTest(variant=variant):
                self.calculate((1, str(variant), "40", "20", "3", "1.5"), ".")
                self.js("window.dispatchEvent(new Event('beforeprint'))")
                sketch, drawn = self.js("""
                    const { core, state } = window.hobcalc;
                    const sketch = core.setupSheet(state.last.texts, '.', { byHobSpeed: true }, {},
                                                   { year: 0, month: 0, day: 0 }, 'ru').sketch;
                    const svg = document.querySelector('#sheetBody svg');
                    const slope = (id) => {
                      const l = svg.querySelector(`g[clip-path="url(#${id})"] line`);
                      return Math.sign((l.y1.baseVal.value - l.y2.baseVal.value) *
                                       (l.x2.baseVal.value - l.x1.baseVal.value));
                    };
                    const feedHead = [...svg.querySelectorAll('polygon')]
                      .find((p) => p.getAttribute('fill') === '#1f6fb2').points[0];
                    const labels = [...svg.querySelectorAll('text')].map(
                      (t) => [t.textContent, Number(t.getAttribute('x'))]);
                    return [sketch, {
                      variant: Number(svg.dataset.variant),
                      feedUp: feedHead.y < 66,
                      clockwise: svg.querySelector('path').getAttribute('d').split(' ')[8] === '1',
                      gear: slope('sketchGearTeeth'), hob: slope('sketchHobThread'),
                      labels }];""")
                self.assertEqual(drawn["variant"], variant)
                self.assertEqual(drawn["feedUp"], sketch["feedSign"] > 0)
                self.assertEqual(drawn["clockwise"], sketch["clockwise"])
                self.assertEqual((drawn["gear"], drawn["hob"]), (sketch["k1"], -sketch["k0"]))
                side = lambda tooth: "left" if tooth.startswith("−") else "right"
                labels = {text: "left" if x < 118 else "right" if x > 118 else "0"
                          for text, x in drawn["labels"]}
                self.assertEqual(labels, {sketch["feedSignText"]: "left", "0": "0",
                                          sketch["cutFrom"]: side(sketch["cutFrom"]),
                                          sketch["cutTo"]: side(sketch["cutTo"])})
        # A spur gear's sheet has no sketch.
        self.calculate(CASES[0], ".")
        self.js("window.dispatchEvent(new Event('beforeprint'))")
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "#sheetBody svg"), [])

    def test_part_fields_keep_the_desktop_limit_and_the_sheet_one_page(self):
        self.calculate(CASES[5], ",")
        los = self.el("lbl9").text
        fields = ("partNo", "partName", "partMaterial", "partMachine")

        def paste(field, text):
            self.js("arguments[0].select()", self.el(field))
            self.driver.execute_cdp_cmd("Input.insertText", {"text": text})

        for field in fields:
            paste(field, "Ж" * 40000)
            self.assertEqual(self.js("return arguments[0].value.length", self.el(field)), 32767)
        # Full fields, of ordinary words or of one word, still print as one page, each field
        # on its line and elided.
        words = ("зубчатое колесо " * 2048)[:32767]
        for text in (words, "Ж" * 32767):
            with self.subTest(words=text is words):
                for field in fields:
                    paste(field, text)
                info, printed = self.print_pdf()
                self.assertIn("Pages:           1\n", info)
                self.assertIn(los, printed)
                self.assertIn("Станок", printed)
                self.assertGreaterEqual(printed.count("…"), 4)
                self.assertLess(printed.count("Ж"), 4000)

    def test_phone_keeps_the_page_within_its_width(self):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
        self.addCleanup(self.driver.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})
        width = "return document.scrollingElement.scrollWidth"
        self.calculate(CASES[4], ",")
        self.assertIsNone(self.open_dialog())
        self.assertLessEqual(self.js(width), 390)
        # The table is not cut off: it scrolls in its own box.
        self.assertTrue(self.js("""const t = document.getElementById('variantTable');
            const box = t.parentElement;
            return box.scrollWidth >= t.offsetWidth && box.clientWidth < t.offsetWidth &&
                   ['auto', 'scroll'].includes(getComputedStyle(box).overflowX);"""))
        self.ask_time((("timeB", "30"), ("timeOver", "5"), ("timeN0", "240")))
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#timeTable tbody tr")), 16)
        self.assertLessEqual(self.js(width), 390)
        for tab in ("tabPlot", "tabCharts"):
            self.el(tab).click()
            self.assertLessEqual(self.js(width), 390, tab)

    def test_signed_fields_have_a_keyboard_with_a_minus(self):
        # β1, S and the plot's range take a sign; numeric and decimal keyboards have none.
        signed = ("edt3", "edt6", "plotFrom", "plotTo")
        modes = {field: self.el(field).get_attribute("inputmode") for field in signed}
        self.assertEqual(modes, dict.fromkeys(signed, "text"))

    def test_time_tab_and_plot_tell_a_screen_reader(self):
        first = "Сначала нажмите «Произвести расчёт Los»."
        self.el("tabTime").click()
        self.el("btnTime").click()
        self.assertEqual(self.el("timeResult").text, first)
        self.el("tabPlot").click()
        self.el("btnPlot").click()
        self.assertEqual(self.el("plotError").text, first)
        # Each field's message describes its field, and the live region says what went wrong.
        self.calculate(CASES[0], ".")
        self.ask_time((("timeB", "30"), ("timeOver", "abc"), ("timeN0", "100")))
        for field in ("timeB", "timeOver", "timeK", "timeN0", "timeV", "timeD"):
            described = (self.el(field).get_attribute("aria-describedby") or "").split()
            self.assertIn(field + "Err", described, field)
        message = self.el("timeOverErr").text
        self.assertTrue(message.startswith("Перебег Lп: не число"), message)
        self.assertIn(message, self.el("timeResult").text)
        self.assertEqual(self.el("timeResult").get_attribute("aria-live"), "polite")
        self.type_into("timeOver", "5")
        self.el("btnTime").click()
        self.assertIn("частота вращения фрезы n₀", self.el("timeResult").text)

    def test_operation_from_its_fields(self):
        self.calculate(OPERATION_CASE, ",")
        self.el("tabTime").click()
        # The roughing cut's variant and feed are the request's, not typed.
        for field, text in (("op-roughingVariant", "11"), ("op-roughingFeed", "1")):
            self.assertEqual(self.el(field).get_attribute("value"), text)
            self.assertEqual(self.el(field).get_attribute("readonly"), "true")
        shown = self.ask_operation(OPERATION_FIELDS)
        self.assertEqual(shown["titles"], ["Черновой проход", "Чистовой проход",
                                           "Радиальное врезание", "Быстрые перемещения",
                                           "Штучное время",
                                           "Стойкость фрезы и стоимость операции"])
        # The figures worked by hand (web/tests/operation.test.mjs).
        self.assertEqual(shown["sections"]["roughing"][2:6],
                         ["7,02 мм", "100 об/мин (100,0000)", "78,02 мм", "15,6040 мин"])
        self.assertEqual(shown["sections"]["pieceTime"],
                         ["13,3728 мин", "1,0667 мин", "14,4395 мин", "15,8834 мин",
                          "17,0834 мин"])
        self.assertEqual(shown["sections"]["cost"][-1], "352,58 руб.")
        self.assertEqual(shown["notes"], [])
        # The time of every variant beside it, from the same fields.
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#timeTable tbody tr")), 8)

        # A new calculation with the tab shown: the roughing cut follows the form's variant and
        # feed at once.
        self.type_case((0, "33", "40", "0", "2", "0.5"), ",")
        self.el("btn1").click()
        self.assertEqual(self.el("op-roughingVariant").get_attribute("value"), "33")
        self.assertEqual(self.el("op-roughingFeed").get_attribute("value"), "0,5")
        shown = self.js(OPERATION_SHOWN)
        self.assertEqual(shown["sections"]["roughing"][:3], ["33", "0,5 мм/об", "6,572 мм"])

        # A refused field: its message beside it, and the result says why there is none.
        shown = self.ask_operation((("op-blanks", "0"),))
        message = self.el("op-blanksErr").text
        self.assertTrue(message.startswith("Заготовок в пакете p: "), message)
        self.assertEqual(self.el("op-blanks").get_attribute("aria-invalid"), "true")
        self.assertIn("op-blanksErr", self.el("op-blanks").get_attribute("aria-describedby"))
        self.assertIn("Операция не рассчитана:", shown["text"])
        self.assertIn(message, shown["text"])
        self.assertEqual(shown["sections"], {})

        # Empty fields are left out and said so.
        shown = self.ask_operation((("op-blanks", "3"), ("op-radialFeed", "")))
        self.assertEqual(self.el("op-blanksErr").text, "")
        self.assertEqual(shown["notes"], ["Не задано: Радиальная подача Sᵣ",
                                          "Не учтено: радиальное врезание"])
        self.assertEqual(shown["sections"]["plunge"][1], "—")

        # Without the finishing cut: its fields are not read, its section is gone.
        self.type_into("op-finishingFeed", "x")
        shown = self.ask_operation((), finishing=False)
        self.assertEqual(self.js("return document.getElementById('op-section-finishing').disabled"),
                         True)
        self.assertNotIn("finishing", shown["sections"])
        self.assertEqual(self.el("op-finishingFeedErr").text, "")

    def test_sheet_operation_and_signature_blocks_on_one_page(self):
        self.check_sheet_blocks({
            "language": "ru", "variant": "Вариант", "roughing": "Черновой проход",
            "finishing": "Чистовой проход", "v": "60 м/мин",
            "signColumns": ["Фамилия", "Подпись", "Дата"],
            "roles": ["Разработал", "Проверил", "Утвердил"],
            "cost": "Стоимость фрезы на деталь: 11,62 руб.", "hob": "Обозначение фрезы",
            "heading": "Операция зубофрезерования"})
        # Nothing typed of the operation beyond one cut's time: no block of it on the sheet.
        self.setUp()
        self.calculate(CASES[0], ",")
        self.js("window.dispatchEvent(new Event('beforeprint'))")
        self.assertIsNone(self.js("return document.querySelector('#sheetBody .sheet-operation')"))
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR,
                                                       "#sheetBody .sheet-sign tbody tr")), 3)

    def test_worked_case_of_a_fractional_module(self):
        # m = 2,5 and β1 = 15°30', as a drawing gives them.
        self.calculate((1, "1", "40", "15°30'", "2,5", "-2"), ",")
        self.assertNotEqual(self.open_dialog(), "notice")
        self.el("tabTime").click()
        self.el("modeV").click()
        shown = self.ask_operation((
            ("timeB", "30"), ("timeK", "1"), ("timeD", "80"), ("op-blanks", "2"), ("op-spacer", "5"),
            ("timeOver", "5"), ("timeV", "60"), ("op-roughingApproach", "20"),
            ("op-roughingReturn", "20"), ("op-finishingFeed", "-1"),
            ("op-finishingApproach", "20"), ("op-finishingReturn", "20"), ("op-radialFeed", "0,5"),
            ("op-rapidRate", "2000"), ("op-handlingTime", "0,5"), ("op-servicingAllowance", "4"),
            ("op-restAllowance", "4"), ("op-setupTime", "30"), ("op-batchSize", "100"),
            ("op-hobGashes", "12"), ("op-shiftLength", "100"), ("op-axialPitch", "7,86"),
            ("op-toolLife", "4"), ("op-sharpenings", "15"), ("op-hobPrice", "60000"),
            ("op-sharpeningCost", "3000"), ("op-machineRate", "1800")))
        self.el("finV").click()
        shown = self.ask_operation((("op-finishingCuttingSpeed", "80"),))
        got = shown["sections"]
        self.assertEqual([got["roughing"][i] for i in (2, 3, 4, 5)],
                         ["5,9055 мм", "239 об/мин (238,7324)", "75,9055 мм", "6,3590 мин"])
        self.assertEqual([got["finishing"][i] for i in (2, 3, 4, 5)],
                         ["6,88975 мм", "318 об/мин (318,3099)", "76,88975 мм", "9,6623 мин"])
        self.assertEqual(got["plunge"], ["5,625 мм (по умолчанию 2,25·m)", "1,8850 мин"])
        self.assertEqual(got["pieceTime"], ["8,9531 мин", "0,5200 мин", "9,4731 мин",
                                            "10,2310 мин", "10,5310 мин"])
        self.assertEqual(got["cost"], ["490 (490,397)", "0,2041 мм", "0,4082 мм", "13,39 руб.",
                                       "315,93 руб.", "329,32 руб."])
        self.js("window.dispatchEvent(new Event('beforeprint'))")
        cuts = self.js("""return [...document.querySelectorAll('#sheetBody .sheet-cuts tbody tr')]
            .map((tr) => [...tr.cells].map((c) => c.textContent));""")
        self.assertEqual([row[6:] for row in cuts], [["75,9055 мм", "6,3590 мин"],
                                                     ["76,88975 мм", "9,6623 мин"]])

    def test_language_switch_keeps_the_results(self):
        # A helical request with its time and plot, and the hint of its variant.
        self.calculate(CASES[5], ",")
        self.ask_time((("timeB", "30"), ("timeOver", "5"), ("timeN0", "240")))
        self.el("tabPlot").click()
        self.js("window.dispatchEvent(new Event('beforeprint'))")
        russian = self.js(PAGE_TEXTS)

        def figures():
            cells = self.driver.find_elements(
                By.CSS_SELECTOR, "#lbl9, #variantTable td.num, #timeTable td, #timeSummary, "
                                 "#sheetBody .value, #sheetBody td, #sheetBody p, "
                                 "#sheetBody text")
            return [re.findall(r"-?\d[\d,]*(?:E[-+]?\d+)?", c.get_attribute("textContent"))
                    for c in cells]

        before = figures()
        self.assertEqual(self.js("return document.documentElement.lang"), "ru")
        self.js("window.canvasTexts = []")
        self.el("btnLang").click()
        self.js("window.dispatchEvent(new Event('beforeprint'))")
        # English at once, every figure as it was, nothing of the Russian left.
        self.assertEqual(self.js("return document.documentElement.lang"), "en")
        self.assertEqual(self.el("lbl14").text, "Approach length Los")
        self.assertEqual(self.el("sepShown").text, ",")
        self.assertEqual(figures(), before)
        self.assertEqual(self.el("plot").get_attribute("data-curves"), "8")
        self.assertEqual(self.js(CYRILLIC_ON_PAGE), [])
        # And back: the page reads again exactly as it did.
        self.el("btnLang").click()
        self.js("window.dispatchEvent(new Event('beforeprint'))")
        self.assertEqual(self.js(PAGE_TEXTS), russian)


# The worked case of the whole operation (m = 2,5, beta1 = 15°30', two cuts, a stack of two) as a
# batch CSV with a designation, the part's fields and a signature, for hobcalc-cli --import.
WORKED_PART_CSV = (
    "designation,name,material,machine,gear,variant,teeth,helix,module,feed,face_width,overrun,"
    "starts,cutting_speed,hob_diameter,finishing_feed,finishing_cutting_speed,roughing_approach,"
    "roughing_return,finishing_approach,finishing_return,radial_feed,rapid_rate,blanks,spacer,"
    "handling_time,servicing_allowance,rest_allowance,setup_time,batch_size,hob_gashes,"
    "shift_length,axial_pitch,tool_life,sharpenings,hob_price,sharpening_cost,machine_rate,"
    "prepared_by,prepared_on\n"
    "Ш-29,Колесо зубчатое,40Х,5К324,helical,1,40,15°30',\"2,5\",-2,30,5,1,60,80,-1,80,20,20,20,"
    "20,\"0,5\",2000,2,5,\"0,5\",4,4,30,100,12,100,\"7,86\",4,15,60000,3000,1800,Иванов,"
    "05.01.2027\n")
# The same case as hobcalc-cli's options of a single calculation, the separator ",".
WORKED_PART_OPTIONS = (
    "--gear", "helical", "--variant", "1", "--teeth", "40", "--helix", "15°30'", "--module", "2,5",
    "--feed", "-2", "--face-width", "30", "--overrun", "5", "--starts", "1", "--cutting-speed",
    "60", "--hob-diameter", "80", "--finishing-feed", "-1", "--finishing-cutting-speed", "80",
    "--roughing-approach", "20", "--roughing-return", "20", "--finishing-approach", "20",
    "--finishing-return", "20", "--radial-feed", "0,5", "--rapid-rate", "2000", "--blanks", "2",
    "--spacer", "5", "--handling-time", "0,5", "--servicing-allowance", "4", "--rest-allowance",
    "4", "--setup-time", "30", "--batch-size", "100", "--hob-gashes", "12", "--shift-length",
    "100", "--axial-pitch", "7,86", "--tool-life", "4", "--sharpenings", "15", "--hob-price",
    "60000", "--sharpening-cost", "3000", "--machine-rate", "1800")
# Its figures to the digits shown: Los, n0, the strokes and the cuts' times, Tr and h; To, Tv,
# Top, Tp and Tpc per piece; q, the shifts and the costs.
WORKED_PART_FIGURES = (
    "5,9055", "6,88975", "239", "318", "75,9055", "76,88975", "6,3590", "9,6623", "1,8850",
    "5,625", "8,9531", "0,5200", "9,4731", "10,2310", "10,5310", "490", "0,2041", "0,4082",
    "13,39", "315,93", "329,32")

# Two more parts beside the worked case, for the list and its search: a spur part with its
# operation under the operation's own column names and "." for its separator, its Tpc stored,
# and one with quotes and a semicolon.
MORE_PARTS = {
    "format": "hobcalc-library", "version": 1,
    "machines": [{"name": "ЕЗ-40", "rapid_rate": "1500"}],
    "hobs": [{"designation": "2510-4187", "outside_diameter": "80", "hand": "right"}],
    "parts": [
        {"designation": "g-7", "name": "Gear", "material": "Steel 45", "machine": "ЕЗ-40",
         "inputs": {"gear": "spur", "variant": "33", "teeth": "17", "helix": "0",
                    "module": "1.25", "feed": "0.5", "face_width": "12",
                    "roughing_overrun": "3", "roughing_hob_speed": "200"},
         "piece_time": 4.25},
        {"designation": 'Q "1"; 2', "name": "Вал-шестерня", "material": "a;b",
         "inputs": {"gear": "helical", "variant": "5", "teeth": "25", "helix": "8:06:34",
                    "module": "3", "feed": "1"}},
    ],
}

# The list of parts as the page shows it.
PARTS_SHOWN = r"""
const table = document.getElementById('partsTable');
return {
  head: [...table.tHead.rows[0].cells].map((th) => th.textContent),
  rows: [...table.tBodies[0].rows].map((tr) => [...tr.cells].map((td) => td.textContent)),
  shown: document.getElementById('libraryShown').textContent,
  listed: !document.getElementById('libraryList').hidden,
  note: document.getElementById('libraryStorage').textContent,
  status: document.getElementById('libraryStatus').textContent,
};
"""


class LibraryCase(PageCase):
    """The page with the browser's storage emptied before and after each test."""

    def setUp(self):
        super().setUp()
        self.js("localStorage.clear()")
        self.reload()
        self.addCleanup(self.js, "localStorage.clear()")
        self.scratch = tempfile.TemporaryDirectory(prefix="hobcalc-web-library-")
        self.addCleanup(self.scratch.cleanup)

    def reload(self):
        PageCase.setUp(self)

    def path(self, name):
        return os.path.join(self.scratch.name, name)

    def search(self, typed):
        """Types into the list's search field as a user does, key by key, erasing first."""
        field = self.el("librarySearch")
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.BACKSPACE)
        if typed:
            field.send_keys(typed)

    def cli_library(self, library, *args):
        """hobcalc-cli on a library of the scratch folder, in Russian: its status and output."""
        env = dict(os.environ, LC_ALL="", LANG="", LC_NUMERIC="C")
        done = subprocess.run([CLI, "--lang", "ru", "--library", self.path(library), *args],
                              env=env, capture_output=True, text=True)
        return done.returncode, done.stdout, done.stderr

    def exported_library(self, library, *imports):
        """A library of hobcalc-cli holding the files imported, and the file it exports."""
        for name, content in imports:
            with open(self.path(name), "w", encoding="utf-8") as out:
                out.write(content)
            status, _, stderr = self.cli_library(library, "--import", self.path(name))
            self.assertEqual(status, 0, stderr)
        exported = self.path(library + ".json")
        self.assertEqual(self.cli_library(library, "--export", exported)[0], 0)
        return exported

    def import_file(self, path):
        """Chooses a file for the import as a user does; the list once the import has said what
        it did."""
        self.js("document.getElementById('libraryStatus').textContent = ''")
        self.el("libraryFile").send_keys(path)
        WebDriverWait(self.driver, 10).until(lambda d: self.el("libraryStatus").text)
        return self.js(PARTS_SHOWN)

    def choose(self, designation):
        for button in self.driver.find_elements(By.CSS_SELECTOR, "#partsTable button.part-choose"):
            if button.text == designation:
                button.click()
                return
        self.fail(f"no part {designation} listed")

    def download_export(self):
        """The file the export button has the browser save."""
        folder = self.path("downloads")
        os.makedirs(folder)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": folder})
        self.el("btnLibraryExport").click()
        saved = os.path.join(folder, "hobcalc-library.json")
        WebDriverWait(self.driver, 10).until(lambda d: os.path.exists(saved))
        with open(saved, "rb") as f:
            return f.read()


@unittest.skipUnless(PAGE and CLI, "HOBCALC_PAGE and HOBCALC_CLI name the page and the cli")
class LibraryPageTest(LibraryCase):
    def library(self):
        return self.exported_library("parts", ("worked.csv", WORKED_PART_CSV),
                                     ("more.json", json.dumps(MORE_PARTS, ensure_ascii=False)))

    def test_import_list_search_choose_and_export(self):
        exported = self.library()
        self.assertEqual(self.js(PARTS_SHOWN)["note"],
                         "Список хранится в этом браузере и останется после перезагрузки "
                         "страницы.")
        self.assertFalse(self.js(PARTS_SHOWN)["listed"])
        shown = self.import_file(exported)
        self.assertEqual(shown["status"], "импортировано: деталей 3, фрез 1, станков 2")
        self.assertEqual(shown["head"], ["Обозначение", "Наименование", "Материал", "Станок",
                                         "Колесо", "z", "m, мм", "β1", "Вариант", "Tшт-к, мин"])
        # In the order the file has them, the designations' bytes.
        self.assertEqual(shown["rows"], [
            ['Q "1"; 2', "Вал-шестерня", "a;b", "", "Косозубое колесо", "25", "3", "8:06:34",
             "5", ""],
            ["g-7", "Gear", "Steel 45", "ЕЗ-40", "Прямозубое колесо", "17", "1.25", "0", "33",
             "4,2500"],
            ["Ш-29", "Колесо зубчатое", "40Х", "5К324", "Косозубое колесо", "40", "2,5", "15°30'",
             "1", ""]])
        self.assertEqual(shown["shown"], "Показано 3 из 3")

        # A search as you type over the designation, name, material and machine, in either
        # case, Cyrillic as Latin; never across two of them.
        for typed, found in (("ш-", ["Ш-29"]), ("КОЛЕСО", ["Ш-29"]), ("вАЛ", ['Q "1"; 2']),
                             ("gear", ["g-7"]), ("STEEL", ["g-7"]), ("ез-40", ["g-7"]),
                             ("40х", ["Ш-29"]), ('"1";', ['Q "1"; 2']), ("зубчатое40", []),
                             ("", ['Q "1"; 2', "g-7", "Ш-29"])):
            with self.subTest(search=typed):
                self.search(typed)
                shown = self.js(PARTS_SHOWN)
                self.assertEqual([row[0] for row in shown["rows"]], found)
                self.assertEqual(shown["shown"], f"Показано {len(found)} из 3")

        # A file the command line refuses is refused in its words, and the list stays.
        too_long = dict(MORE_PARTS, parts=[MORE_PARTS["parts"][0],
                                           dict(MORE_PARTS["parts"][1], name="Ж" * 32768)])
        with open(self.path("refused.json"), "w", encoding="utf-8") as out:
            json.dump(too_long, out, ensure_ascii=False)
        status, _, stderr = self.cli_library("parts", "--import", self.path("refused.json"))
        self.assertEqual((status, stderr),
                         (1, "hobcalc-cli: деталь, строка 2: поле name длиннее 32767 символов\n"))
        shown = self.import_file(self.path("refused.json"))
        self.assertEqual(shown["status"],
                         "refused.json: деталь, строка 2: поле name длиннее 32767 символов")
        self.assertEqual(len(shown["rows"]), 3)

        # Choosing a part types its texts into the form, the operation and the sheet's fields,
        # with the separator they are written with, and calculates it.
        self.set_separator(".")
        self.choose("Ш-29")
        self.assertEqual(self.el("sepShown").text, ",")
        self.assertEqual(self.el("lbl9").text,
                         self.cli.single((1, "1", "40", "15°30'", "2.5", "-2"), ","))
        self.assertEqual(Select(self.el("ComboBox1")).first_selected_option.text,
                         "Косозубое колесо")
        values = {field: self.el(field).get_attribute("value") for field in (
            "edt2", "edt3", "edt4", "edt6", "cbKZ", "timeB", "timeOver", "timeV", "timeD",
            "op-blanks", "op-finishingFeed", "op-finishingCuttingSpeed", "op-machineRate",
            "partNo", "partName", "partMaterial", "partMachine", "signPreparedName",
            "signPreparedDate", "signCheckedName")}
        self.assertEqual(values, {
            "edt2": "40", "edt3": "15°30'", "edt4": "2,5", "edt6": "-2", "cbKZ": "1",
            "timeB": "30", "timeOver": "5", "timeV": "60", "timeD": "80", "op-blanks": "2",
            "op-finishingFeed": "-1", "op-finishingCuttingSpeed": "80", "op-machineRate": "1800",
            "partNo": "Ш-29", "partName": "Колесо зубчатое", "partMaterial": "40Х",
            "partMachine": "5К324", "signPreparedName": "Иванов",
            "signPreparedDate": "05.01.2027", "signCheckedName": ""})
        self.assertEqual([self.el(r).is_selected() for r in ("modeV", "finV", "opFinishing")],
                         [True, True, True])
        self.assertEqual(self.el("libraryStatus").text, "Форма заполнена деталью «Ш-29».")
        # A part of the other separator, one cut at n₀: the form follows it.
        self.choose("g-7")
        self.assertEqual(self.el("sepShown").text, ".")
        self.assertEqual(self.el("lbl9").text,
                         self.cli.single((0, "33", "17", "0", "1.25", "0.5"), "."))
        self.assertEqual([self.el(f).get_attribute("value") for f in ("timeB", "timeOver", "timeN0")],
                         ["12", "3", "200"])
        self.assertEqual([self.el(r).is_selected() for r in ("modeN0", "opFinishing")],
                         [True, False])
        self.assertEqual(self.js(PARTS_SHOWN)["rows"][1][9], "4.2500")

        # The export is the file imported, byte for byte, and hobcalc-cli imports it.
        saved = self.download_export()
        with open(exported, "rb") as f:
            self.assertEqual(saved, f.read())
        with open(self.path("saved.json"), "wb") as out:
            out.write(saved)
        self.assertEqual(self.cli_library("again", "--import", self.path("saved.json"))[0], 0)
        listed = [[p["designation"], p["name"]] for p in json.loads(
            self.cli_library("again", "--list", "--format", "json")[1])["parts"]]
        self.assertEqual(listed, [[row[0], row[1]] for row in self.js(PARTS_SHOWN)["rows"]])

        # The list outlives a reload, in either language; cleared, it is gone.
        self.reload()
        shown = self.js(PARTS_SHOWN)
        self.assertEqual(len(shown["rows"]), 3)
        self.assertEqual(shown["status"], "")
        self.el("btnLang").click()
        shown = self.js(PARTS_SHOWN)
        self.assertEqual(shown["head"][:5], ["Designation", "Name", "Material", "Machine", "Gear"])
        self.assertEqual(shown["rows"][0][4], "Helical gear")
        self.assertEqual(shown["note"],
                         "The list is kept in this browser and stays after the page is reloaded.")
        self.el("btnLang").click()
        self.el("btnLibraryClear").click()
        self.assertFalse(self.js(PARTS_SHOWN)["listed"])
        self.reload()
        self.assertFalse(self.js(PARTS_SHOWN)["listed"])
        self.assertTrue(self.el("btnLibraryExport").get_attribute("disabled"))

    def test_note_says_when_the_list_will_not_outlive_a_reload(self):
        exported = self.library()
        cases = (
            # the browser's storage as the page finds it, the note before and after an import
            ("refused", "Object.defineProperty(window, 'localStorage', { get() { throw new "
                        "DOMException('no storage for a file', 'SecurityError'); } });",
             "Браузер не даёт хранилища странице, открытой из файла: после перезагрузки список "
             "пропадёт. Сохраните его кнопкой экспорта.", None),
            ("full", "const set = Storage.prototype.setItem; Storage.prototype.setItem = "
                     "function (key, value) { if (key === 'hobcalc-library') throw new "
                     "DOMException('full', 'QuotaExceededError'); return set.call(this, key, "
                     "value); };",
             "Список хранится в этом браузере и останется после перезагрузки страницы.",
             "Список не помещается в хранилище браузера: после перезагрузки он пропадёт. "
             "Сохраните его кнопкой экспорта."),
        )
        for name, storage, before, after in cases:
            with self.subTest(storage=name):
                script = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                                     {"source": storage})["identifier"]
                try:
                    self.reload()
                    self.assertEqual(self.js(PARTS_SHOWN)["note"], before)
                    shown = self.import_file(exported)
                    self.assertEqual(len(shown["rows"]), 3)
                    self.assertEqual(shown["note"], after or before)
                    self.reload()
                    self.assertFalse(self.js(PARTS_SHOWN)["listed"])
                finally:
                    self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                                {"identifier": script})

    def test_a_part_saved_by_the_cli_prints_the_cli_figures(self):
        """A part saved by hobcalc-cli from a batch row is listed and calculated by it, exported,
        imported into the page and chosen: the sheet the page prints shows the figures the
        command line gives for it."""
        with open(self.path("worked.csv"), "w", encoding="utf-8") as out:
            out.write(WORKED_PART_CSV)
        status, _, stderr = self.cli_library("cli", "--import", self.path("worked.csv"))
        self.assertEqual(status, 0, stderr)
        status, listed, _ = self.cli_library("cli", "--list", "--format", "json")
        self.assertEqual([p["designation"] for p in json.loads(listed)["parts"]], ["Ш-29"])
        # The command line's figures: of the saved part (--part), and of the same texts as a
        # single calculation's options.
        single = self.cli.run(WORKED_PART_OPTIONS, ",")
        outputs = [single, self.cli.run(["--library", self.path("cli"), "--part", "Ш-29"], ",")]
        for output in outputs:
            for figure in WORKED_PART_FIGURES:
                self.assertRegex(output, rf"(?<![\d,]){re.escape(figure)}(?![\d,])")
        exported = self.path("cli.json")
        self.assertEqual(self.cli_library("cli", "--export", exported)[0], 0)

        self.import_file(exported)
        self.choose("Ш-29")
        self.assertIsNone(self.open_dialog())
        info, printed = self.print_pdf()
        self.assertIn("Pages:           1\n", info)
        for figure in WORKED_PART_FIGURES:
            self.assertRegex(printed, rf"(?<![\d,]){re.escape(figure)}(?![\d,])")
        for text in ("Ш-29", "Колесо зубчатое", "40Х", "5К324", "Иванов", "05.01.2027"):
            self.assertIn(text, printed)


@unittest.skipUnless(PAGE and CLI, "HOBCALC_PAGE and HOBCALC_CLI name the page and the cli")
class EnglishPageTest(PageCase):
    LANGUAGE = "en-US"

    def test_table_time_and_plot_are_the_desktops(self):
        self.check_views({"language": "en", "outside": "outside the formula's domain",
                          "apart": "— wrong sign of S", "hobSpeed": "239 rpm",
                          "hobSpeedExact": "238,732414637843 rpm",
                          "sheetHobSpeed": "Hob speed n₀", "sheetCut": "Cutting sequence"})

    def test_no_cyrillic_in_any_state(self):
        found = {}

        def look(state):
            # The set-up sheet as it would print in this state, too.
            self.js("window.dispatchEvent(new Event('beforeprint'))")
            cyrillic = self.js(CYRILLIC_ON_PAGE)
            if cyrillic:
                found[state] = cyrillic

        self.assertEqual(self.el("sepShown").text, ".")
        look("start")
        self.ask_time(())
        self.el("tabPlot").click()
        self.el("btnPlot").click()
        look("asked before a calculation")
        self.el("btn1").click()
        self.assertEqual(self.open_dialog(), "notice")
        look("the notice")
        self.driver.switch_to.active_element.send_keys(Keys.ENTER)

        self.calculate(CASES[0], ".")
        self.el("tabTable").click()
        self.js("document.getElementById('cbPZ').focus()")
        look("a spur gear's table and hint")
        self.el("tabPlot").click()
        look("the plot")
        for start, end in (("5", "4"), ("0", "1e-300"), ("-1e308", "1e308"), ("x", "1")):
            self.type_into("plotFrom", start)
            self.type_into("plotTo", end)
            self.el("btnPlot").click()
            look(f"the plot from {start} to {end}")
        self.ask_time((("timeOver", "abc"),))
        look("the time's field errors")
        self.ask_time((("timeB", "30"), ("timeOver", "5"), ("timeN0", "100")))
        look("the time")
        self.el("tabPlot").click()
        self.el("plotTime").click()
        look("the plot of the time")
        self.el("tabTime").click()
        self.el("modeV").click()
        self.ask_time((("timeV", "60"), ("timeD", "0")))
        look("the hob speed from v and d")

        self.calculate(CASES[4], ".")
        self.js("document.getElementById('cbKZ').focus()")
        self.el("tabTable").click()
        look("a helical gear's table and hint")
        # A variant whose feed direction disagrees with S, its time from v and dₐ₀: the sheet's
        # warning, sketch, set-up and time.
        self.calculate((1, "1", "40", "20", "3", "1.5"), ".")
        self.ask_time((("timeB", "30"), ("timeOver", "5"), ("timeV", "60"), ("timeD", "80")))
        look("the set-up sheet of a helical variant against S")
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#sheetBody svg")), 1)
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, ".sheet-warning")), 1)
        self.ask_time((("timeB", ""), ("timeOver", "abc")))
        look("the set-up sheet with the time's field errors")
        self.el("tabCharts").click()
        self.el("btn2").click()
        self.assertEqual(self.open_dialog(), "Form2")
        look("the viewer")
        self.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
        self.calculate((1, "55", "0", "20", "3", "1"), ".")
        self.assertEqual(self.open_dialog(), "errorBox")
        look("the error report")
        self.driver.switch_to.active_element.send_keys(Keys.ENTER)
        self.sheet()
        look("the set-up sheet of a faulted request")
        _, printed = self.print_pdf()
        self.assertIn("Setup sheet", printed)
        self.assertIsNone(re.search("[\u0400-\u04FF]", printed), printed)
        self.assertEqual(found, {})

    def test_sheet_operation_and_signature_blocks_on_one_page(self):
        printed = self.check_sheet_blocks({
            "language": "en", "variant": "Variant", "roughing": "Roughing cut",
            "finishing": "Finishing cut", "v": "60 m/min",
            "signColumns": ["Name", "Signature", "Date"],
            "roles": ["Prepared", "Checked", "Approved"],
            "cost": "Hob cost per part: 11,62 RUB", "hob": "Hob designation",
            "heading": "Hobbing operation"})
        self.assertIsNone(re.search("[\u0400-\u04FF]", printed), printed)
        # The operation's form, results, a refused field and the notes, in English only.
        self.assertEqual(self.js(CYRILLIC_ON_PAGE), [])
        self.ask_operation((("op-blanks", "0"), ("op-radialFeed", "")))
        self.assertEqual(self.js(CYRILLIC_ON_PAGE), [])
        shown = self.ask_operation((("op-blanks", "3"),))
        self.assertEqual(shown["notes"], ["Not given: Radial feed per work revolution Sr",
                                          "Left out: radial infeed"])
        self.assertEqual(self.js(CYRILLIC_ON_PAGE), [])

    def test_english_words(self):
        self.assertEqual(self.js("return document.documentElement.lang"), "en")
        self.assertEqual(self.driver.title, "Hob approach length")
        self.el("btn1").click()
        self.assertEqual(self.el("noticeCaption").text, "Hobcalc")
        self.assertEqual(self.el("noticeText").text,
                         "Some input values are invalid. Check the marked fields.")
        self.driver.switch_to.active_element.send_keys(Keys.ENTER)
        self.calculate(CASES[0], ".")
        self.assertEqual(self.el("lbl9").text, "9.858 mm")
        self.assertEqual(self.el("tableCaption").text,
                         "Spur gear: z = 40, β1 = 0°, m = 3 mm, S = -1.5 mm/rev")
        self.ask_time((("timeB", "30"), ("timeOver", "abc"), ("timeN0", "100")))
        self.assertEqual(self.el("timeOverErr").text,
                         "Overtravel Lov: not a number (the decimal separator is “.”)")
        self.el("tabPlot").click()
        self.type_into("plotFrom", "5")
        self.el("btnPlot").click()
        self.assertEqual(self.el("plotError").text,
                         "The start of the range must be below its end")
        Select(self.el("ComboBox1")).select_by_index(1)
        Select(self.el("cbKZ")).select_by_visible_text("6")
        self.js("document.getElementById('cbKZ').focus()")
        self.assertEqual(self.el("variantHint").text.split("\n")[:5],
                         ["Variant 6", "Hob rotation: clockwise", "Feed direction: climb, +S",
                          "Hob hand (K0): +1, right-hand", "Gear hand (K1): −1, left-hand"])
        self.assertEqual(self.el("btnLang").text, "Russian")


@unittest.skipUnless(PAGE and CLI, "HOBCALC_PAGE and HOBCALC_CLI name the page and the cli")
class EnglishLibraryPageTest(LibraryCase):
    LANGUAGE = "en-US"

    def test_library_in_english(self):
        latin = dict(MORE_PARTS, machines=[{"name": "EZ-40"}],
                     parts=[dict(MORE_PARTS["parts"][0], machine="EZ-40")])
        exported = self.exported_library("latin", ("latin.json", json.dumps(latin)))
        self.assertEqual(self.js(CYRILLIC_ON_PAGE), [])
        shown = self.import_file(exported)
        self.assertEqual(shown["status"], "imported: 1 parts, 1 hobs, 1 machines")
        self.assertEqual(shown["head"], ["Designation", "Name", "Material", "Machine", "Gear", "z",
                                         "m, mm", "β1", "Variant", "Tpc, min"])
        self.assertEqual(shown["rows"], [["g-7", "Gear", "Steel 45", "EZ-40", "Spur gear", "17",
                                          "1.25", "0", "33", "4.2500"]])
        self.assertEqual(shown["note"],
                         "The list is kept in this browser and stays after the page is reloaded.")
        self.assertEqual(self.el("librarySearchLabel").text, "Search:")
        self.assertEqual(self.el("librarySearch").get_attribute("placeholder"),
                         "designation, name, material or machine")
        self.assertEqual(self.js(CYRILLIC_ON_PAGE), [])
        self.choose("g-7")
        self.assertEqual(self.el("libraryStatus").text, "The form holds the part “g-7”.")
        self.assertEqual(self.el("lbl9").text, self.js(
            "return window.hobcalc.core.calculate(0, '17', '0', '1.25', '0.5', '33', '.', 'en')"
            ".text"))
        self.assertEqual(self.js(CYRILLIC_ON_PAGE), [])
        shown = self.import_file(self.path("latin"))  # the library file itself
        self.assertTrue(shown["status"].startswith(
            "latin: the interchange file cannot be read: "), shown["status"])
        self.assertEqual(self.js(CYRILLIC_ON_PAGE), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
