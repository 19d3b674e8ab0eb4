// The two scheme charts the build drew, embedded in the page: in their tab and in the viewer
// that «Выбор схемы» opens for the selected gear type. Natural size with scroll bars, or fitted.
import charts from 'hobcalc-charts';

export function setUpCharts(gearNames) {
  const $ = (id) => document.getElementById(id);
  $('chartSpur').src = charts.spur;
  $('chartSpurCaption').textContent = gearNames[0];
  $('chartHelicalCaption').textContent = gearNames[1];
  $('chartHelical').src = charts.helical;
  $('chartsFit').addEventListener('change', () => {
    $('pageCharts').classList.toggle('fit', $('chartsFit').checked);
  });
  const viewer = $('Form2');
  $('CheckBox1').addEventListener('change', () => {
    viewer.classList.toggle('fit', $('CheckBox1').checked);
  });
  $('btn2').addEventListener('click', () => {
    if (document.querySelector('dialog[open]')) return;
    const box = $('ComboBox1');
    const helical = box.selectedIndex !== 0;
    $('viewerCaption').textContent = box.options[box.selectedIndex].text;
    viewer.setAttribute('aria-label', box.options[box.selectedIndex].text);
    $('Image1').src = helical ? charts.helical : charts.spur;
    $('Image1').alt = helical ? 'Схемы обработки косозубых колёс' : 'Схемы обработки прямозубых колёс';
    const before = document.activeElement;
    viewer.addEventListener('close', () => before && before.focus(), { once: true });
    viewer.showModal();
    $('CheckBox1').focus();
  });
}
