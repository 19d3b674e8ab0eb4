// The scheme charts the build drew, embedded in the page in both languages: in their tab and in
// the viewer that the scheme button opens for the selected gear type, each the chart of the
// page's language. Natural size with scroll bars, or fitted.
import charts from 'hobcalc-charts';
import { language, text } from './texts.js';

// The chart of a gear type in the page's language.
function chartFor(helical) {
  const drawn = charts[language()];
  return helical ? drawn.helical : drawn.spur;
}

// gearNames() gives the gear names in the page's language; relabel() writes the captions again
// and shows the charts of the page's language.
export function setUpCharts(gearNames) {
  const $ = (id) => document.getElementById(id);
  let viewing = null;  // whether the viewer last showed the helical chart
  let drawnIn = null;  // the language of the charts in the tab
  const label = () => {
    if (drawnIn !== language()) {
      drawnIn = language();
      $('chartSpur').src = chartFor(false);
      $('chartHelical').src = chartFor(true);
    }
    $('chartSpurCaption').textContent = gearNames()[0];
    $('chartHelicalCaption').textContent = gearNames()[1];
    if (viewing === null) return;
    const name = gearNames()[viewing ? 1 : 0];
    $('viewerCaption').textContent = name;
    $('Form2').setAttribute('aria-label', name);
    $('Image1').alt = text(viewing ? 'PageHelicalChartsAlt' : 'PageSpurChartsAlt');
  };
  label();
  $('chartsFit').addEventListener('change', () => {
    $('pageCharts').classList.toggle('fit', $('chartsFit').checked);
  });
  const viewer = $('Form2');
  $('CheckBox1').addEventListener('change', () => {
    viewer.classList.toggle('fit', $('CheckBox1').checked);
  });
  $('btn2').addEventListener('click', () => {
    if (document.querySelector('dialog[open]')) return;
    viewing = $('ComboBox1').selectedIndex !== 0;
    label();
    $('Image1').src = chartFor(viewing);
    const before = document.activeElement;
    viewer.addEventListener('close', () => before && before.focus(), { once: true });
    viewer.showModal();
    $('CheckBox1').focus();
  });
  return { relabel: label };
}
