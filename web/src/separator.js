// The decimal separator of the browser's language, as Intl.NumberFormat writes 1.5; "." when
// that is not a single "," or ".".
export function browserSeparator(languages = navigator.languages) {
  try {
    const parts = new Intl.NumberFormat(languages && languages.length ? languages : undefined)
      .formatToParts(1.5);
    const decimal = parts.find((part) => part.type === 'decimal');
    if (decimal && (decimal.value === ',' || decimal.value === '.')) return decimal.value;
  } catch (error) {
    // An unknown language tag: the default below.
  }
  return '.';
}
