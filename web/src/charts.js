// The two scheme charts the build drew, embedded in the page: in their tab and in the viewer
// that the scheme button opens for the selected gear type. Natural size with scroll bars, or
// fitted. The charts are drawn in Russian; chartFor is where a language's own chart would be
// chosen.
import charts from 'hobcalc-charts';
import { text } from './texts.js';

function chartFor(helical) {
  return helical ? charts.helical : charts.spur;
}

// gearNames() gives the gear names in the page's language; relabel() writes the captions again.
export function setUpCharts(gearNames) {
  const $ = (id) => document.getElementById(id);
  let viewing = null;  // whether the viewer last showed the helical chart
  const label = () => {
    $('chartSpurCaption').textContent = gearNames()[0];
    $('chartHelicalCaption').textContent = gearNames()[1];
    if (viewing === null) return;
    const name = gearNames()[viewing ? 1 : 0];
    $('viewerCaption').textContent = name;
    $('Form2').setAttribute('aria-label', name);
    $('Image1').alt = text(viewing ? 'PageHelicalChartsAlt' : 'PageSpurChartsAlt');
  };
  $('chartSpur').src = chartFor(false);
  $('chartHelical').src = chartFor(true);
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
