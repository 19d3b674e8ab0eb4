// The one place where the catalogue's texts are spelled.
#include "presentation/catalogue.h"

namespace presentation {

namespace {

constexpr size_t kCount = static_cast<size_t>(TextId::Count);

// Russian, English; a row per id, in the order of the ids.
constexpr CatalogueRow kRows[kCount] = {
    {TextId::FaceWidthCaption, "Ширина венца &b", "Face width &b"},
    {TextId::OverrunCaption, "Пере&бег Lп", "&Overtravel Lov"},
    {TextId::StartsCaption, "Число за&ходов фрезы k", "Number of hob &starts k"},
    {TextId::HobSpeedCaption, "&Частота вращения фрезы n₀", "&Hob speed n₀"},
    {TextId::CuttingSpeedCaption, "Скорость резания &v", "Cutting speed &v"},
    {TextId::HobDiameterCaption, "Наружный диаметр фрезы &dₐ₀", "Hob outside &diameter dₐ₀"},
    {TextId::TeethCaption, "Число зубьев z", "Number of teeth z"},
    {TextId::FeedCaption, "Подача S", "Axial feed S"},
    {TextId::UnitMillimetres, "мм", "mm"},
    {TextId::UnitRevolutionsPerMinute, "об/мин", "rpm"},
    {TextId::UnitMinutes, "мин", "min"},
    {TextId::UnitMetresPerMinute, "м/мин", "m/min"},
    {TextId::RuleEmpty, "введите значение", "enter a value"},
    {TextId::RuleNotANumber, "не число (дробная часть — через «%1»)",
     "not a number (the decimal separator is “%1”)"},
    {TextId::RuleTooLarge, "слишком большое значение", "the value is too large"},
    {TextId::RuleNegative, "значение не может быть отрицательным", "the value cannot be negative"},
    {TextId::RuleNotPositive, "значение должно быть больше нуля",
     "the value must be greater than zero"},
    {TextId::RuleNotWhole, "нужно целое число", "must be a whole number"},
    {TextId::RuleLessThanOne, "нужно не меньше 1", "must be at least 1"},
    {TextId::RuleHobSpeedOutOfRange, "частота n₀ = 1000·v/(π·dₐ₀) выходит за пределы чисел",
     "the hob speed n₀ = 1000·v/(π·dₐ₀) is beyond the range of numbers"},
    {TextId::TimeNeedsTeeth, "для основного времени нужно больше нуля",
     "must be greater than zero for the machining time"},
    {TextId::TimeUndefinedAtZeroFeed, "при S = 0 основное время не определено",
     "the machining time is not defined for S = 0"},
    {TextId::ApplicationTitle, "Расчет", "Hobcalc"},
    {TextId::MainWindowTitle, "Расчёт величины врезания", "Hob approach length"},
    {TextId::MainTitleBand, "Расчёт величины врезания при радиально-осевом зубофрезеровании",
     "Hob approach length for radial-axial hobbing"},
    {TextId::GearTypeLabel, "Выберите  тип обрабатываемого колеса", "Gear type"},
    {TextId::TeethLabel, "Число зубьев колеса", "Number of teeth z"},
    {TextId::TeethUnit, "шт.", "teeth"},
    {TextId::HelixAngleLabel, "Угол наклона зубьев  В1", "Helix angle β1"},
    {TextId::HelixAngleUnit, "град.", "deg"},
    {TextId::ModuleLabel, "Модуль", "Module m"},
    {TextId::ModuleUnit, "мм", "mm"},
    {TextId::FeedLabel, "Величина подачи (встречное: -S,  попутное: +S)",
     "Axial feed S (conventional: -S, climb: +S)"},
    {TextId::FeedUnit, "мм/об", "mm/rev"},
    {TextId::SchemeButton, "Выбор схемы", "Machining diagrams…"},
    {TextId::VariantLabel, "Номер варианта обработки", "Machining variant"},
    {TextId::CalculateButton, "Произвести расчёт Los ", "Calculate Los"},
    {TextId::ResultLabel, "Длина вектора Los", "Approach length Los"},
    {TextId::CopyCommand, "Копировать", "Copy"},
    {TextId::AllVariantsCommand, "Все варианты…", "All variants…"},
    {TextId::InputErrorNotice, "Ошибка в исходных данных!",
     "Some input values are invalid. Check the marked fields."},
    // The browser page.
    {TextId::PageSeparatorNote, "Десятичный разделитель: «%1»", "Decimal separator: “%1”"},
    {TextId::PageSeparatorSwitch, "Сменить", "Change"},
    {TextId::PageSeparatorSwitchTitle, "Переключить десятичный разделитель (точка или запятая)",
     "Switch the decimal separator (point or comma)"},
    {TextId::PageLanguageSwitch, "English", "Russian"},
    {TextId::PageLanguageSwitchTitle, "Показать страницу на английском языке",
     "Show the page in Russian"},
    {TextId::PageCompareSection, "Сравнение вариантов", "Comparison of the variants"},
    {TextId::PageCompareTabs, "Сравнение", "Comparison"},
    {TextId::PageTabAllVariants, "Все варианты", "All variants"},
    {TextId::PageTabPlot, "График", "Plot"},
    {TextId::PageTabTime, "Основное время", "Machining time"},
    {TextId::PageTabCharts, "Схемы", "Machining diagrams"},
    {TextId::PageTablePrompt, "Нажмите «Произвести расчёт Los», чтобы сравнить все варианты.",
     "Press “Calculate Los” to compare all the variants."},
    {TextId::PageShortestNote, "✓ — кратчайший Los среди рассчитанных вариантов",
     "✓ — the shortest Los among the calculated variants"},
    {TextId::PageNoRequest, "Сначала нажмите «Произвести расчёт Los».",
     "Press “Calculate Los” first."},
    {TextId::PageColumnVariant, "Вариант", "Variant"},
    {TextId::PageColumnShortest, "Мин.", "Shortest"},
    {TextId::PageColumnFormula, "Формула", "Formula"},
    {TextId::PageColumnHobHand, "K0 (витки фрезы)", "K0 (hob hand)"},
    {TextId::PageColumnGearHand, "K1 (зубья колеса)", "K1 (gear hand)"},
    {TextId::PageColumnMinSec, "мин:с", "min:s"},
    {TextId::PageSetupRotation, "Вращение фрезы", "Hob rotation"},
    {TextId::PageSetupFeed, "Подача", "Feed direction"},
    {TextId::PageSetupCut, "Резание", "Cutting sequence"},
    {TextId::PageShortestTitle, "Кратчайший Los среди рассчитанных вариантов",
     "The shortest Los among the calculated variants"},
    {TextId::PageFeedDisagreesTitle, "Направление подачи этого варианта не совпадает со знаком S",
     "This variant's feed direction does not match the sign of S"},
    {TextId::PageSpurVariantHint, "Варианты %1 и %2: Los = %3", "Variants %1 and %2: Los = %3"},
    {TextId::PageHelicalVariantHint, "Вариант %1", "Variant %1"},
    {TextId::PageHintHobHand, "Направление витков фрезы (K0)", "Hob hand (K0)"},
    {TextId::PageHintGearHand, "Направление зубьев колеса (K1)", "Gear hand (K1)"},
    {TextId::PagePlotFrom, "Подача S от", "Axial feed S from"},
    {TextId::PagePlotTo, "до", "to"},
    {TextId::PagePlotTimeInstead, "вместо Los (поля вкладки «Основное время»)",
     "instead of Los (with the fields of the “Machining time” tab)"},
    {TextId::PagePlotButton, "Построить", "Plot"},
    {TextId::PagePlotLabel, "График %1 от подачи S для каждой пары вариантов",
     "Plot of %1 against the feed S for each pair of variants"},
    {TextId::PagePlotSeries, "Варианты %1", "Variants %1"},
    {TextId::PagePlotRangeOrder, "Начало диапазона должно быть меньше конца",
     "The start of the range must be less than its end"},
    {TextId::PagePlotRangeTooWide, "Диапазон должен быть не шире 1000000 мм/об",
     "The range must be at most 1000000 mm/rev wide"},
    {TextId::PagePlotRangeTooNarrow, "Диапазон слишком узок для 15 значащих цифр",
     "The range is too narrow for 15 significant digits"},
    {TextId::PageSpeedLegend, "Частота вращения фрезы", "Hob speed"},
    {TextId::PageSpeedGiven, "задать n₀", "enter n₀"},
    {TextId::PageSpeedFromCutting, "из скорости резания v и диаметра",
     "from the cutting speed v and the hob diameter"},
    {TextId::PageHobDiameterLabel, "Диаметр фрезы", "Hob diameter"},
    {TextId::PageStartsUnit, "шт.", "starts"},
    {TextId::PageTimeButton, "Рассчитать время", "Calculate the time"},
    {TextId::PageTimeFormulaNote,
     "= z·L/(n₀·k·|S|), L = b + Los + Lп. Второй (чистовой) проход не учитывается: сложите время "
     "проходов сами.",
     "= z·L/(n₀·k·|S|), L = b + Los + Lov. The second (finishing) cut is not counted: add up the "
     "times of the cuts yourself."},
    {TextId::PageTimeNotCalculated, "Время не рассчитано:", "The time was not calculated:"},
    {TextId::PageChartsFit, "вписать в окно", "fit to the window"},
    {TextId::PageSpurChartsAlt, "Схемы обработки прямозубых колёс",
     "Machining diagrams of spur gears"},
    {TextId::PageHelicalChartsAlt, "Схемы обработки косозубых колёс",
     "Machining diagrams of helical gears"},
    {TextId::PageViewerClose, "Закрыть", "Close"},
    {TextId::PageLoading, "Загрузка…", "Loading…"},
    {TextId::PageStartFailed, "Не удалось запустить расчёт: %1",
     "The calculation could not be started: %1"},
    {TextId::PageSheetTitle, "Карта наладки", "Setup sheet"},
    {TextId::PagePartNumber, "Обозначение детали", "Part number"},
    {TextId::PagePartName, "Наименование", "Part name"},
    {TextId::PagePartMaterial, "Материал", "Material"},
    {TextId::PagePartMachine, "Станок", "Machine"},
    {TextId::PagePrintButton, "Печать…", "Print…"},
    {TextId::PagePrintNote,
     "Одна страница A4 с исходными данными, вариантом, Los, временем, таблицей и графиком; "
     "«Сохранить как PDF» — в окне печати браузера.",
     "One A4 page with the inputs, the variant, Los, the time, the table and the plot; “Save as "
     "PDF” is in the browser's print dialog."},
    {TextId::PageSheetDate, "Дата: %1", "Date: %1"},
    {TextId::PageSheetNoRequest, "Расчёт ещё не произведён.", "No calculation has been made yet."},
    {TextId::PageSheetGearType, "Тип колеса", "Gear type"},
    {TextId::PageSheetTeeth, "Число зубьев колеса z", "Number of teeth z"},
    {TextId::PageSheetHelixAngle, "Угол наклона зубьев В1", "Helix angle β1"},
    {TextId::PageSheetModule, "Модуль m", "Module m"},
    {TextId::PageSheetFeed, "Величина подачи S", "Axial feed S"},
    {TextId::PageSheetFeedWarning,
     "Внимание: направление подачи варианта не совпадает со знаком S.",
     "Caution: the variant's feed direction does not match the sign of S."},
    {TextId::PageSheetAllVariants, "Все варианты. %1", "All variants. %1"},
    {TextId::PageSheetPlotTitle, "%1 от подачи S", "%1 against the feed S"},
    {TextId::PageSheetPlotAlt, "График %1 от подачи S", "Plot of %1 against the feed S"},
    {TextId::PageSheetFooter,
     "%1 (hobcalc %2), браузерная версия. Второй (чистовой) проход в основном времени не "
     "учитывается.",
     "%1 (hobcalc %2), browser edition. The second (finishing) cut is not counted in the machining "
     "time."},
};

constexpr bool InIdOrder() {
  for (size_t i = 0; i < kCount; ++i)
    if (static_cast<size_t>(kRows[i].Id) != i) return false;
  return true;
}
static_assert(InIdOrder(), "a row per id, in the order of the ids");

}  // namespace

const char* Text(TextId id, Language language) {
  const CatalogueRow& row = kRows[static_cast<size_t>(id)];
  return language == Language::Russian ? row.Russian : row.English;
}

std::string Caption(TextId id, Language language) {
  std::string caption;
  for (const char* p = Text(id, language); *p; ++p)
    if (*p != '&') caption += *p;
  return caption;
}

CatalogueRows AllTexts() {
  return {kRows, kCount};
}

}  // namespace presentation
