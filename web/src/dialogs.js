// The two message forms: the notice ("OK", default and cancel) and the general error report.
// Both are modal; the element that had the focus gets it back when they close, and the text
// goes with them (it was the language's of its moment).

function showModal(dialog, textElement, text) {
  return new Promise((resolve) => {
    const before = document.activeElement;
    textElement.textContent = text;
    const done = () => {
      dialog.removeEventListener('close', done);
      textElement.textContent = '';
      if (before && typeof before.focus === 'function') before.focus();
      resolve();
    };
    dialog.addEventListener('close', done);
    dialog.returnValue = '';
    dialog.showModal();
    dialog.querySelector('button').focus();
  });
}

export function showNotice(text) {
  return showModal(document.getElementById('notice'), document.getElementById('noticeText'), text);
}

// text is the report's text as the core writes it (the message with its full stop).
export function reportUnhandledError(text) {
  return showModal(document.getElementById('errorBox'), document.getElementById('errorText'), text);
}

export function isModalOpen() {
  return document.querySelector('dialog[open]') !== null;
}
