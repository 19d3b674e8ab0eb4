"""Size and speed of the browser edition in Debian's headless chromium, from file://:

- the file's size, against the JPEG bytes of the scheme charts it embeds (both gear types in
  Russian and in English);
- navigation to the usable form (the core started, the focus in edt2), against the same
  page's markup and styles without its script;
- one calculation through the page's binding, against the plain way in JavaScript (parseInt
  four times, Number, one formula in doubles, toPrecision), which is neither exact nor the
  model's, but is the least any page must do for a result;
- a click on «Произвести расчёт Los»: the main thread's busy time from the click to the end of
  the frame that shows it (the handler, style, layout and paint), against a page that makes the
  same binding call and writes only lbl9 (the same file, whose click does only that). With the
  table shown, as the page opens (the goal), and for information with the charts shown (none of
  the views comparing the variants) and with the plot shown;
- printing the set-up sheet (chromium's PDF of the page, after a helical calculation and its
  time) with the four part fields full, 32,767 characters of words each, against the same
  print with them empty.

Repetitions of a figure and its baseline alternate; each figure is the median.

    /usr/bin/python3 bench/web_page.py build/web/hobcalc.html [build/release]
"""
import os
import re
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "tests"))
from browser import chromium  # noqa: E402

SIZE_GOAL = 3_000_000
LOAD_GOAL_MS = 300.0
CALC_GOAL_MS = 1.0
PRINT_GOAL = 1.5
CLICK_GOAL = 1.5
CLICK_ROUNDS = 15
CLICKS = 24
CLICK_TABS = (("table shown", "tabTable"), ("charts shown", "tabCharts"), ("plot shown", "tabPlot"))
LOADS = 25
ROUNDS = 41
CALLS = 400
PRINTS = 11
PART_FIELDS = ("partNo", "partName", "partMaterial", "partMachine")

CALC_LOOP = """
const [calls, plain] = arguments;
const core = window.hobcalc.core;
const cases = [['40', '0', '3', '-1.5', '33'], ['30', '0', '4', '0.25', '1'],
               ['17', '0', '1', '.5', '44'], ['25', '15', '2', '-2', '11']];
let sink = 0;
const t0 = performance.now();
for (let i = 0; i < calls; ++i) {
  const c = cases[i & 3];
  if (plain) {
    const z = parseInt(c[0], 10), b = parseInt(c[1], 10), m = parseInt(c[2], 10);
    const v = parseInt(c[4], 10), s = Number(c[3]);
    const los = (0.0014 * z + 3.23) * m;
    sink += (los.toPrecision(15) + ' мм').length + b + v + s;
  } else {
    sink += core.calculate(0, c[0], c[1], c[2], c[3], c[4], '.', 'ru').text.length;
  }
}
return [(performance.now() - t0) / calls, sink];
"""


# The baseline of a click: the page's own markup, styles and core, whose click on btn1 only makes
# the binding call that the page's makes and writes its result into lbl9 (a listener that
# runs first and keeps the page's own from running). The policy goes, for this script to run.
BASELINE_CLICK = """<script>
window.addEventListener('click', (event) => {
  const $ = (id) => document.getElementById(id);
  if (event.target !== $('btn1') || !window.hobcalc) return;
  event.stopImmediatePropagation();
  const gear = $('ComboBox1').selectedIndex;
  const outcome = window.hobcalc.core.calculate(
    gear, $('edt2').value, $('edt3').value, $('edt4').value, $('edt6').value,
    (gear === 0 ? $('cbPZ') : $('cbKZ')).value, $('sepShown').textContent,
    document.documentElement.lang);
  $('lbl9').textContent = outcome.text;
}, true);
</script>"""

# Clicks on btn1 with the tab given shown, each with new inputs typed before it; each click is
# made in a frame's animation callback and ends with a message posted from there, which runs
# once that frame is drawn. The mean over the clicks after the first four, in milliseconds.
CLICK_LOOP = """
const [tab, clicks] = arguments;
const done = arguments[arguments.length - 1];
const $ = (id) => document.getElementById(id);
const sep = $('sepShown').textContent;
const cases = [['40', '0', '3', '-1.5'], ['30', '0', '4', '0.25'], ['17', '0', '1', '.5'],
               ['25', '0', '2', '-2'], ['64', '0', '6', '3.75']];
$(tab).click();
const channel = new MessageChannel();
let i = 0, t0 = 0, busy = 0;
channel.port1.onmessage = () => {
  if (i > 4) busy += performance.now() - t0;
  next();
};
function next() {
  if (i === clicks + 4) {
    done([busy / clicks, $('lbl9').textContent]);
    return;
  }
  const c = cases[i++ % cases.length];
  [['edt2', c[0]], ['edt3', c[1]], ['edt4', c[2]], ['edt6', c[3].replace('.', sep)]]
    .forEach(([id, v]) => { $(id).value = v; });
  document.body.offsetHeight;
  requestAnimationFrame(() => {
    t0 = performance.now();
    $('btn1').click();
    channel.port2.postMessage(null);
  });
}
next();
"""


# The page's start is asynchronous (the core's module compiles after the load event that
# driver.get waits for): what follows waits until the page says it is ready.
READY = """
const done = arguments[arguments.length - 1];
const wait = () => (window.hobcalc ? done(true) : setTimeout(wait, 5));
wait();
"""


def open_ready(driver, url):
    driver.get(url)
    driver.execute_async_script(READY)


def click_ms(driver, url, tab):
    open_ready(driver, url)
    busy, result = driver.execute_async_script(CLICK_LOOP, tab, CLICKS)
    if result in ("", "---"):
        raise RuntimeError(f"the click calculated nothing on {url}")
    return busy


# A helical calculation with its time, as the user prints it; the fields get their texts.
PRINT_SETUP = """
const [fields] = arguments;
const $ = (id) => document.getElementById(id);
$('ComboBox1').selectedIndex = 1;
$('ComboBox1').dispatchEvent(new Event('change'));
const sep = $('sepShown').textContent;
for (const [id, text] of [['edt2', '25'], ['edt3', '15'], ['edt4', '2'], ['edt6', '-2'],
                          ['timeB', '30'], ['timeOver', '5'], ['timeN0', '240']]) {
  $(id).value = text;
}
$('btn1').click();
$('btnTime').click();
return sep;
"""


def print_seconds(driver, text):
    """One print of the sheet with each part field holding text; in seconds."""
    driver.execute_script(
        "for (const id of arguments[0]) document.getElementById(id).value = arguments[1];"
        "return document.body.offsetHeight;", list(PART_FIELDS), text)
    t0 = time.perf_counter()
    driver.execute_cdp_cmd("Page.printToPDF", {
        "paperWidth": 8.27, "paperHeight": 11.69, "preferCSSPageSize": True})
    return time.perf_counter() - t0


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    page = os.path.abspath(sys.argv[1])
    native = sys.argv[2] if len(sys.argv) > 2 else "build/release"
    charts = [os.path.join(native, "charts", n)
              for n in ("Прямозубые.jpg", "Косозубые.jpg", "spur-gears.jpg", "helical-gears.jpg")]
    size = os.path.getsize(page)
    chart_bytes = sum(os.path.getsize(c) for c in charts if os.path.exists(c))

    with open(page, encoding="utf-8") as f:
        html = f.read()
    markup = re.sub(r"<script>.*?</script>", "", html, flags=re.S)
    with tempfile.TemporaryDirectory(prefix="hobcalc-bench-") as scratch:
        bare = os.path.join(scratch, "markup.html")
        with open(bare, "w", encoding="utf-8") as f:
            f.write(markup)
        baseline = os.path.join(scratch, "click.html")
        with open(baseline, "w", encoding="utf-8") as f:
            f.write(re.sub(r'<meta http-equiv="Content-Security-Policy"[^>]*>', "", html)
                    .replace("</body>", BASELINE_CLICK + "</body>"))
        clicks = {tab: ([], []) for _, tab in CLICK_TABS}
        loads, bares, calcs, plains = [], [], [], []
        with chromium() as driver:
            driver.set_script_timeout(60)
            for i in range(LOADS + 1):
                open_ready(driver, "file://" + page)
                ready = driver.execute_script(
                    "return performance.getEntriesByName('hobcalc-ready')[0].startTime")
                driver.get("file://" + bare)
                dom = driver.execute_script(
                    "return performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd")
                if i:  # the first pair warms the browser's own caches
                    loads.append(ready)
                    bares.append(dom)
            open_ready(driver, "file://" + page)
            for _ in range(ROUNDS):
                calcs.append(driver.execute_script(CALC_LOOP, CALLS, False)[0])
                # The plain loop is so short that it needs more calls for the timer's grain.
                plains.append(driver.execute_script(CALC_LOOP, CALLS * 50, True)[0])
            for _ in range(CLICK_ROUNDS):
                for _, tab in CLICK_TABS:
                    clicks[tab][0].append(click_ms(driver, "file://" + page, tab))
                    clicks[tab][1].append(click_ms(driver, "file://" + baseline, tab))
            open_ready(driver, "file://" + page)
            driver.execute_script(PRINT_SETUP, list(PART_FIELDS))
            full = ("зубчатое колесо " * 2048)[:32767]
            fulls, empties = [], []
            for i in range(PRINTS + 1):
                f, e = print_seconds(driver, full), print_seconds(driver, "")
                if i:
                    fulls.append(f)
                    empties.append(e)

    load, bare_load = statistics.median(loads), statistics.median(bares)
    calc, plain = statistics.median(calcs), statistics.median(plains)
    print("browser edition, headless chromium, file://, medians")
    print(f"  file size              {size:>12,} B    goal <= {SIZE_GOAL:,} B    "
          f"x{size / chart_bytes:.2f} the embedded charts' JPEG bytes ({chart_bytes:,} B)"
          if chart_bytes else f"  file size              {size:>12,} B    goal <= {SIZE_GOAL:,} B")
    print(f"  navigation to usable   {load:>12.1f} ms   goal <= {LOAD_GOAL_MS:.0f} ms        "
          f"x{load / bare_load:.2f} the markup without script ({bare_load:.1f} ms)")
    print(f"  one calculation        {calc * 1000:>12.2f} us   goal <= {CALC_GOAL_MS * 1000:.0f} us       "
          f"x{calc / plain:.1f} plain JavaScript ({plain * 1000:.3f} us)")
    click_ok = True
    for name, tab in CLICK_TABS:
        ours, base = (statistics.median(x) for x in clicks[tab])
        ratio = ours / base
        goal = tab == CLICK_TABS[0][1]
        click_ok = click_ok and (not goal or ratio <= CLICK_GOAL)
        verdict = ("met" if ratio <= CLICK_GOAL else "NOT MET") if goal else "for information"
        print(f"  click, {name:<15} {ours:>12.2f} ms   " +
              (f"goal <= x{CLICK_GOAL:.1f}          " if goal else " " * 23) +
              f"x{ratio:.2f} a click writing only lbl9 ({base:.2f} ms)   {verdict}")
    full, empty = statistics.median(fulls), statistics.median(empties)
    print(f"  print, full part fields {full * 1000:>11.1f} ms   goal <= x{PRINT_GOAL:.1f}          "
          f"x{full / empty:.2f} the same print with them empty ({empty * 1000:.1f} ms)")
    ok = (size <= SIZE_GOAL and load <= LOAD_GOAL_MS and calc <= CALC_GOAL_MS
          and click_ok and full <= PRINT_GOAL * empty)
    print("  all goals met" if ok else "  GOAL MISSED")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
