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
    // The all-variants window. The access keys lie on distinct keys in either layout, also
    // against the time tab's captions (b, Lп/Lov, k/s, n₀/h, v, dₐ₀).
    {TextId::AllVariantsTitle, "Все варианты", "All variants"},
    {TextId::InputsCaption, "%1: z = %2, β1 = %3°, m = %4 мм, S = %5 мм/об",
     "%1: z = %2, β1 = %3°, m = %4 mm, S = %5 mm/rev"},
    {TextId::TableTab, "&Таблица", "&Table"},
    {TextId::PlotTab, "&График", "&Plot"},
    {TextId::TimeTab, "&Основное время", "&Machining time"},
    {TextId::SheetButton, "Карта на&ладки…", "Setup sh&eet…"},
    {TextId::SheetButtonHint,
     "Лист A4 с исходными данными, вариантом и результатами: просмотр, печать и PDF",
     "An A4 page with the inputs, the variant and the results: preview, print and PDF"},
    {TextId::CloseButton, "&Закрыть", "C&lose"},
    {TextId::VariantTableName, "Таблица вариантов", "Table of variants"},
    {TextId::CopyTableButton, "&Копировать таблицу", "&Copy table"},
    {TextId::CopyTableHint, "Все строки как текст с табуляциями; Ctrl+C — выделенные",
     "Every row as tab-separated text; Ctrl+C copies the selected rows"},
    {TextId::CopyAllCommand, "Копировать всё", "Copy all"},
    {TextId::ColumnVariant, "Вариант", "Variant"},
    {TextId::ColumnLos, "Los", "Los"},
    {TextId::ColumnShortest, "Мин.", "Shortest"},
    {TextId::ColumnFormula, "Формула", "Formula"},
    {TextId::ColumnRotation, "Вращение фрезы", "Hob rotation"},
    {TextId::ColumnFeed, "Подача", "Feed direction"},
    {TextId::ColumnHobHand, "K0 (витки фрезы)", "K0 (hob hand)"},
    {TextId::ColumnGearHand, "K1 (зубья колеса)", "K1 (gear hand)"},
    {TextId::ColumnSequence, "Резание", "Cutting sequence"},
    {TextId::ColumnLosVector, "Los =", "Los ="},
    {TextId::ColumnStroke, "L", "L"},
    {TextId::ColumnTime, "Tₒ", "Tₒ"},
    {TextId::ColumnMinSec, "мин:с", "min:s"},
    {TextId::ColumnShortestTime, "Мин. Tₒ", "Shortest Tₒ"},
    {TextId::ShortestHint, "Кратчайший Los среди рассчитанных вариантов; равные отмечены все",
     "The shortest Los among the calculated variants; every tie is marked"},
    {TextId::SignNote, "знак S не соответствует направлению подачи",
     "the sign of S does not match the feed direction"},
    {TextId::SignNoteOfVariant, "Вариант %1: %2", "Variant %1: %2"},
    {TextId::LosOutsideFormula, "вне области формулы", "outside the formula's domain"},
    {TextId::TableLegend, "✓ — кратчайший Los среди рассчитанных вариантов",
     "✓ — the shortest Los among the calculated variants"},
    {TextId::TableLegendHelical,
     "✓ — кратчайший Los среди рассчитанных вариантов с подходящим знаком S; серым — %1",
     "✓ — the shortest Los among the calculated variants whose feed direction matches the sign "
     "of S; grayed — %1"},
    {TextId::TeethFromMainWindow, "Число зубьев z (из главного окна)",
     "Number of teeth z (from the main window)"},
    {TextId::FeedFromMainWindow, "Подача S (из главного окна)",
     "Axial feed S (from the main window)"},
    {TextId::CalculateTimeButton, "&Рассчитать время", "C&alculate time"},
    {TextId::ChosenVariant,
     "Вариант %1 (выбран в главном окне):", "Variant %1 (chosen in the main window):"},
    {TextId::StrokeResult, "рабочий ход L = b + Los + Lп", "length of cut L = b + Los + Lov"},
    {TextId::HobSpeedResult, "частота вращения фрезы n₀", "hob speed n₀"},
    {TextId::TimeResult, "основное время Tₒ (мин:с)", "machining time Tₒ (min:s)"},
    {TextId::ShortestTimeResult, "Кратчайшее время:", "Shortest time:"},
    {TextId::ShortestTimeVariant, "вариант %1 — %2", "variant %1 — %2"},
    {TextId::ShortestTimeVariants, "вариант %1 — %2", "variants %1 — %2"},
    {TextId::NoValue, "—", "—"},
    {TextId::TimeNote,
     "Tₒ = z·L/(n₀·k·|S|), n₀ = 1000·v/(π·dₐ₀) — время одного прохода (R. Endoy, «Estimating "
     "Hobbing Times», Gear Technology; Machinery's Handbook). Второй (чистовой) проход не "
     "учитывается: рассчитайте его время так же и сложите.",
     "Tₒ = z·L/(n₀·k·|S|), n₀ = 1000·v/(π·dₐ₀) — the time of one cut (R. Endoy, “Estimating "
     "Hobbing Times”, Gear Technology; Machinery's Handbook). A second (finishing) cut is not "
     "included: work out its time the same way and add it."},
    {TextId::DrawButton, "&Построить", "Dra&w"},
    {TextId::SavePngButton, "&Сохранить PNG…", "Save P&NG…"},
    {TextId::SaveSvgButton, "Сохранить &SVG…", "Save SV&G…"},
    {TextId::ValuesButton, "Таблица з&начений", "Table of val&ues"},
    {TextId::ValuesTableName, "Таблица значений", "Table of values"},
    {TextId::TimeSwitch, "&Tₒ вместо Los", "Tₒ &instead of Los"},
    {TextId::TimeSwitchHint,
     "Основное время против подачи; сначала рассчитайте его на вкладке «Основное время»",
     "The machining time against the feed; first calculate it on the “Machining time” tab"},
    {TextId::RangeFrom, "Подача S от", "Feed S from"},
    {TextId::RangeTo, "до", "to"},
    {TextId::RangeFromName, "Подача S от, мм/об", "Feed S from, mm/rev"},
    {TextId::RangeToName, "Подача S до, мм/об", "Feed S to, mm/rev"},
    {TextId::PlotName, "График Los от подачи S", "Plot of Los against the feed S"},
    {TextId::FeedAxis, "S, мм/об", "S, mm/rev"},
    {TextId::LosAxis, "Los, мм", "Los, mm"},
    {TextId::TimeAxis, "Tₒ, мин", "Tₒ, min"},
    {TextId::FeedMarker, "S = %1 мм/об", "S = %1 mm/rev"},
    {TextId::ApartSeries, "%1 — не тот знак S", "%1 — wrong sign of S"},
    {TextId::PlotHover, "Варианты %1\nS = %2 мм/об\n%3 = %4",
     "Variants %1\nS = %2 mm/rev\n%3 = %4"},
    {TextId::SavePlotTitle, "Сохранить график", "Save the plot"},
    {TextId::SavePlotName, "график", "plot"},
    {TextId::RangeReversed, "Начало диапазона должно быть меньше конца",
     "The start of the range must be below its end"},
    {TextId::RangeTooWide, "Диапазон должен быть не шире 1000000 мм/об",
     "The range must be no wider than 1000000 mm/rev"},
    {TextId::RangeTooNarrow, "Диапазон слишком узок для 15 значащих цифр",
     "The range is too narrow for 15 significant digits"},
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

std::string TextWith(TextId id, Language language, std::initializer_list<std::string_view> values) {
  std::string text;
  for (const char* p = Text(id, language); *p; ++p) {
    if (p[0] == '%' && p[1] >= '1' && p[1] <= '9' && size_t(p[1] - '1') < values.size()) {
      text += values.begin()[p[1] - '1'];
      ++p;
    } else {
      text += *p;
    }
  }
  return text;
}

CatalogueRows AllTexts() {
  return {kRows, kCount};
}

}  // namespace presentation
