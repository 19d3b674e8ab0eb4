// The parts of the library as the page has them. The page cannot open the library itself; it
// imports the interchange file that the desktop's parts window and hobcalc-cli --export write,
// and exports one they import (core.importLibrary: the storage library's own reader and writer,
// its rules and its messages). The parts imported are listed with a search as you type over
// their designation, name, material and machine; choosing one fills the main form, the
// operation's fields and the set-up sheet's part fields and signatures, and calculates it. The
// list is kept in the browser's storage where the browser gives a page opened from a file one,
// and the page says whether it will outlive a reload.
import { fieldId } from './time.js';
import { language, text } from './texts.js';

const STORAGE_KEY = 'hobcalc-library';
const FILE_NAME = 'hobcalc-library.json';
// The rows laid out at once; a search narrows the rest down.
const SHOWN_AT_MOST = 200;
// Stands between the texts of a row's search key: no search can match across two of them.
const APART = '\u001f';

// The browser's storage for the page, or null where the browser refuses it: some refuse it to a
// page opened from a file, by throwing when it is asked for or written to.
function pageStorage() {
  try {
    const storage = window.localStorage;
    const probe = STORAGE_KEY + '.probe';
    storage.setItem(probe, '');
    storage.removeItem(probe);
    return storage;
  } catch {
    return null;
  }
}

// The same text in either case, Cyrillic as Latin.
const fold = (value) => value.toLowerCase();

// page: separator() and setSeparator(sep), the decimal separator of the form; calculate(), the
// calculate command of the form as it stands.
export function setUpLibrary(core, page) {
  const $ = (id) => document.getElementById(id);
  const storage = pageStorage();
  let held = '';  // the interchange document of the parts held, as the core wrote it; '' for none
  let list = { columns: [], rows: [], shown: '' };  // core.partList of held
  let keys = [];  // each row's search key, folded
  let fits = true;  // whether the list fitted in the storage when it was last kept
  let exported = null;  // the address of the file the last export handed the browser

  const say = (message) => { $('libraryStatus').textContent = message; };

  // What outlives a reload: the document as it stands, or nothing where it does not fit.
  function keep() {
    if (!storage) return;
    try {
      if (held) storage.setItem(STORAGE_KEY, held);
      else storage.removeItem(STORAGE_KEY);
      fits = true;
    } catch {
      fits = false;
      try {
        storage.removeItem(STORAGE_KEY);
      } catch {
        // Nothing is kept either way.
      }
    }
  }

  function showNote() {
    const id = !storage ? 'PageLibraryNotKept' : fits ? 'PageLibraryKept' : 'PageLibraryTooLarge';
    const note = $('libraryStorage');
    note.dataset.text = id;
    note.textContent = text(id);
  }

  function render() {
    const search = fold($('librarySearch').value).replaceAll(APART, '');
    const matching = [];
    for (let i = 0; i < keys.length; ++i) if (keys[i].includes(search)) matching.push(i);
    const body = $('partsTable').tBodies[0];
    body.replaceChildren();
    for (const index of matching.slice(0, SHOWN_AT_MOST)) {
      const tr = body.insertRow();
      tr.dataset.index = String(index);
      list.rows[index].forEach((value, column) => {
        const td = tr.insertCell();
        if (column === 0) {
          const choose = document.createElement('button');
          choose.type = 'button';
          choose.className = 'part-choose';
          choose.textContent = value;
          choose.title = text('PageLibraryChoose', value);
          td.append(choose);
        } else {
          td.textContent = value;
        }
        if (column >= 5) td.className = 'num';
      });
    }
    const shown = Math.min(matching.length, SHOWN_AT_MOST);
    $('libraryShown').textContent = list.shown.replace(
      /%([12])/g, (place, n) => String(n === '1' ? shown : keys.length));
    $('libraryList').hidden = keys.length === 0;
    $('btnLibraryExport').disabled = $('btnLibraryClear').disabled = !held;
  }

  // The list of what is held, in the page's language and separator.
  function relist() {
    list = core.partList(held, page.separator(), language());
    keys = list.rows.map((row) => fold(row.slice(0, 4).join(APART)));
    const head = $('partsTable').tHead.rows[0];
    head.replaceChildren(...list.columns.map((name) => {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = name;
      return th;
    }));
    $('librarySearchLabel').textContent = list.search;
    $('librarySearch').placeholder = list.searchHint;
    render();
  }

  function hold(next) {
    held = next;
    keep();
    showNote();
    relist();
  }

  // The part's texts in the form, then its calculation, as a user would type them and press it.
  function choose(index) {
    const form = core.partForm(held, index);
    if (!form) return;
    if (form.point && form.point !== page.separator()) {
      page.setSeparator(form.point);
      relist();
    }
    const gear = $('ComboBox1');
    gear.selectedIndex = form.gear;
    gear.dispatchEvent(new Event('change'));
    for (const [id, key] of [['edt2', 'teeth'], ['edt3', 'helix'], ['edt4', 'module'],
                             ['edt6', 'feed']]) {
      $(id).value = form[key];
    }
    // The variant is chosen when the gear type's list holds its number, as on the desktop.
    const variants = $(form.gear === 0 ? 'cbPZ' : 'cbKZ');
    if ([...variants.options].some((option) => option.value === form.variant)) {
      variants.value = form.variant;
    }
    // The operation's fields the part holds; the others keep what they hold.
    for (const [key, value] of Object.entries(form.fields)) {
      const input = $(fieldId(key));
      if (input && !input.readOnly) input.value = value;
    }
    const pick = (speed, byHobSpeed, byCuttingSpeed) => {
      if (!speed) return;
      const radio = $(speed === 'hob' ? byHobSpeed : byCuttingSpeed);
      radio.checked = true;
      radio.dispatchEvent(new Event('change'));
    };
    pick(form.roughingSpeed, 'modeN0', 'modeV');
    pick(form.finishingSpeed, 'finN0', 'finV');
    const finishing = $('opFinishing');
    if (finishing.checked !== form.finishing) {
      finishing.checked = form.finishing;
      finishing.dispatchEvent(new Event('change'));
    }
    for (const [id, key] of [['partNo', 'designation'], ['partName', 'name'],
                             ['partMaterial', 'material'], ['partMachine', 'machine']]) {
      $(id).value = form.part[key];
    }
    ['signPrepared', 'signChecked', 'signApproved'].forEach((role, i) => {
      $(role + 'Name').value = form.signatures[i].name;
      $(role + 'Date').value = form.signatures[i].date;
    });
    say(text('PageLibraryFilled', form.part.designation));
    page.calculate();
  }

  async function importFile() {
    const input = $('libraryFile');
    const file = input.files[0];
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    input.value = '';  // the same file again is a new import
    const result = core.importLibrary(held, bytes, file.name, language());
    if (!result.ok) {
      say(result.message);
      return;
    }
    hold(result.document);
    say(result.summary);
  }

  // The document as a file the browser saves: a download of it.
  function exportFile() {
    if (!held) return;
    if (exported) URL.revokeObjectURL(exported);
    exported = URL.createObjectURL(new Blob([held], { type: 'application/json' }));
    const link = document.createElement('a');
    link.href = exported;
    link.download = FILE_NAME;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
  }

  // What the storage kept from the last visit, read as an imported file is.
  let stored = null;
  try {
    stored = storage && storage.getItem(STORAGE_KEY);
  } catch {
    stored = null;
  }
  if (stored) {
    const result = core.importLibrary('', stored, '', language());
    if (result.ok) held = result.document;
    else say(text('PageLibraryUnreadable', result.message));
  }
  showNote();
  relist();

  $('btnLibraryImport').addEventListener('click', () => $('libraryFile').click());
  $('libraryFile').addEventListener('change', importFile);
  $('btnLibraryExport').addEventListener('click', exportFile);
  $('btnLibraryClear').addEventListener('click', () => {
    hold('');
    say('');
  });
  $('librarySearch').addEventListener('input', render);
  $('partsTable').tBodies[0].addEventListener('click', (event) => {
    const button = event.target.closest('button.part-choose');
    if (button) choose(Number(button.closest('tr').dataset.index));
  });

  return {
    // The list in the page's separator, after the form's switch.
    relist,
    // The list in the page's language; what was said last was said in the other.
    relabel() {
      relist();
      say('');
    },
  };
}
