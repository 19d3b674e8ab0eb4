// The page's texts in its language: the presentation library's catalogue as the core hands it
// (core.texts), put into the markup by its data attributes and taken by the scripts by name.
// Russian or English; the figures are the same in both.

// The language the browser asks for: the first of its languages that is Russian or English
// (by the tag's language subtag: "ru-RU", "en-GB", "EN"), else Russian.
export function browserLanguage(languages = navigator.languages) {
  for (const tag of languages || []) {
    const subtag = String(tag).toLowerCase().split(/[-_]/)[0];
    if (subtag === 'ru' || subtag === 'en') return subtag;
  }
  return 'ru';
}

let current = 'ru';
let texts = {};

// The page's language from now on, "ru" or "en", with its texts from the core.
export function setLanguage(core, language) {
  current = language;
  texts = core.texts(language);
}

export function language() {
  return current;
}

// The text of a name, each %1, %2, ... replaced by the value in its place. A name the
// catalogue does not hand the page is the page's own fault.
export function text(name, ...values) {
  const found = texts[name];
  if (typeof found !== 'string') throw new Error(`the page has no text "${name}"`);
  return found.replace(/%([1-9])/g,
                       (place, n) => (Number(n) <= values.length ? String(values[n - 1]) : place));
}

const ATTRIBUTES = [['data-title', 'title'], ['data-aria-label', 'aria-label'],
                    ['data-alt', 'alt']];

// The markup's texts: data-text names an element's text, in which a child marked data-slot
// takes the place of %1; data-title, data-aria-label and data-alt name those attributes.
export function applyTexts(root = document) {
  for (const element of root.querySelectorAll('[data-text]')) {
    const slot = element.querySelector('[data-slot]');
    const value = text(element.dataset.text);
    if (slot) {
      const [before, after = ''] = value.split('%1');
      element.replaceChildren(before, slot, after);
    } else {
      element.textContent = value;
    }
  }
  for (const [from, to] of ATTRIBUTES) {
    for (const element of root.querySelectorAll(`[${from}]`)) {
      element.setAttribute(to, text(element.getAttribute(from)));
    }
  }
}
