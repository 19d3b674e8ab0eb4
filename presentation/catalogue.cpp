// The one place where the catalogue's texts are spelled.
#include "presentation/catalogue.h"

namespace presentation {

namespace {

// The enumerator Count doubles as the number of texts, which holds as long as it stands last in
// TextId and the ids before it run from 0 without gaps. With ids 0, 1 and 2 followed by Count, the
// value is 3. It sizes kRows, bounds the order check and is the length given out by AllTexts, so
// adding an id changes all three together. A surplus row does not compile, because the array has a
// fixed size, but the language accepts a list that is too short and fills the rest from empty
// braces; the order check below is there for that case.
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
    {TextId::SpurChartTitle, "Прямозубые колеса: варианты обработки",
     "Spur gears: machining variants"},
    {TextId::SpurChartLegend,
     "Оба варианта строки считаются по одной формуле: при одних z, m, S у них одно и то же Los, "
     "иного различия программа не описывает. z — число зубьев, m — модуль, мм, S — осевая "
     "подача, мм/об, ее знак — направление подачи; угол β1 в эти формулы не входит. Примеры "
     "записаны с десятичной запятой, программа же пишет Los с разделителем из региональных "
     "настроек пользователя.",
     "Both variants of a row are computed by one formula: for the same z, m and S they have the "
     "same Los, and the program describes no other difference between them. z is the number of "
     "teeth, m the module in mm and S the axial feed per work revolution in mm/rev, its sign the "
     "feed direction; the helix angle β1 does not enter these formulas. The examples are written "
     "with a decimal point; the program writes Los with the decimal separator of the user's "
     "regional settings."},
    {TextId::SpurChartVariantsColumn, "Варианты", "Variants"},
    {TextId::SpurChartLosColumn, "Los, мм =", "Los, mm ="},
    {TextId::SpurChartInputsColumn, "Входят\nв формулу", "Formula\ninputs"},
    {TextId::SpurChartExampleColumn, "Пример: z = %1, m = %2", "Example: z = %1, m = %2"},
    {TextId::SpurChartVariantPair, "%1 и %2", "%1 and %2"},
    {TextId::SpurChartDividesByTeeth, "при z ≠ 0", "for z ≠ 0"},
    {TextId::SpurChartAnyFeed, "при любом S", "for any S"},
    {TextId::HelicalChartTitle, "Косозубые колеса: схемы обработки",
     "Helical gears: machining diagrams"},
    {TextId::HelicalChartHeading, "Фреза %1: %2 подача %3, %4 %5",
     "Hob turning %1: %2 hobbing %3, %4 %5"},
    {TextId::HelicalChartCard, "Вариант %1", "Variant %1"},
    {TextId::HelicalChartRotationLine, "Вращение фрезы", "Hob rotation"},
    {TextId::HelicalChartFeedLine, "Подача", "Hobbing"},
    {TextId::HelicalChartHobHandLine, "Фреза, K0", "Hob hand K0"},
    {TextId::HelicalChartGearHandLine, "Колесо, K1", "Gear hand K1"},
    {TextId::HelicalChartSequenceLine, "Резание", "Cutting sequence"},
    {TextId::HelicalChartExample,
     "Пример: z = %1, β1 = %2, m = %3, S = %4:", "Example: z = %1, β1 = %2, m = %3, S = %4:"},
    {TextId::HelicalChartFormula, "Варианты %1 и %2:", "Variants %1 and %2:"},
    {TextId::HelicalLegendTeeth, "число зубьев колеса", "number of teeth of the gear"},
    {TextId::HelicalLegendHelixAngle, "угол наклона зубьев колеса, град",
     "helix angle of the gear, deg"},
    {TextId::HelicalLegendModule, "модуль, мм", "module, mm"},
    {TextId::HelicalLegendFeed, "осевая подача, мм/об; ее знак задает направление подачи",
     "axial feed per work revolution, mm/rev; its sign gives the feed direction"},
    {TextId::HelicalLegendHobHand, "направление витков фрезы: %1", "hob hand: %1"},
    {TextId::HelicalLegendGearHand, "направление зубьев колеса: %1", "gear hand: %1"},
    {TextId::HelicalLegendSequence,
     "установившийся порядок резания впадины колеса: от зуба фрезы −A до зуба +B; A…H — номера "
     "зубьев фрезы без знака",
     "the steady cutting sequence of a tooth space of the gear: from hob tooth −A to hob tooth "
     "+B; A…H are the numbers of the hob teeth without their signs"},
    {TextId::HelicalLegendLos,
     "длина пути врезания фрезы, мм: вектор %1 или %2, как указано в карточке",
     "approach length of the hob, mm: the vector %1 or %2, as the card gives it"},
    {TextId::HelicalLegendExampleTerm, "Пример", "Example"},
    {TextId::HelicalLegendExample,
     "%1 со знаком подачи варианта; числа записаны с десятичной запятой, программа же пишет Los с "
     "разделителем из региональных настроек пользователя",
     "%1 with the sign of the variant's feed; the numbers are written with a decimal point, while "
     "the program writes Los with the decimal separator of the user's regional settings"},
    {TextId::HelicalLegendSketchTerm, "Эскиз", "Sketch"},
    {TextId::HelicalLegendSketch,
     "условный, положений и направлений на станке не задает: круговая стрелка — вращение фрезы, "
     "прямая — знак подачи (вверх +S, вниз −S), штриховка — направление витков фрезы и зубьев "
     "колеса, зеленая стрелка — порядок резания (зубья со знаком минус — слева от зуба 0)",
     "schematic, it gives no positions or directions on the machine: the circular arrow is the "
     "hob rotation, the straight arrow the sign of the feed (up +S, down −S), the hatching the "
     "hand of the hob and of the gear teeth, the green arrow the cutting sequence (the teeth "
     "with a minus sign stand left of tooth 0)"},
    {TextId::SheetTitle, "Карта наладки", "Setup sheet"},
    {TextId::SheetDate, "Дата", "Date"},
    {TextId::SheetDesignation, "Обозначение детали", "Part number"},
    {TextId::SheetPartName, "Наименование", "Part name"},
    {TextId::SheetMaterial, "Материал", "Material"},
    {TextId::SheetMachine, "Станок", "Machine"},
    {TextId::SheetDesignationLabel, "&Обозначение детали:", "Part &number:"},
    {TextId::SheetPartNameLabel, "&Наименование:", "Part n&ame:"},
    {TextId::SheetMaterialLabel, "&Материал:", "&Material:"},
    {TextId::SheetMachineLabel, "&Станок:", "Mac&hine:"},
    {TextId::SheetDateLabel, "&Дата:", "&Date:"},
    {TextId::SheetGearType, "Тип колеса", "Gear type"},
    {TextId::SheetHelixAngle, "Угол наклона зубьев β1", "Helix angle β1"},
    {TextId::SheetModule, "Модуль m", "Module m"},
    {TextId::SheetVariantHeading, "Вариант обработки %1", "Machining variant %1"},
    {TextId::SetupRotationCaption, "Вращение фрезы", "Hob rotation"},
    {TextId::SetupFeedCaption, "Подача", "Feed direction"},
    {TextId::SetupHobHandCaption, "K0 (витки фрезы)", "K0 (hob hand)"},
    {TextId::SetupGearHandCaption, "K1 (зубья колеса)", "K1 (gear hand)"},
    {TextId::SetupCuttingCaption, "Резание", "Cutting sequence"},
    {TextId::SetupFormulaCaption, "Формула", "Formula"},
    {TextId::SheetFeedSignWarning,
     "Внимание: знак S не соответствует направлению подачи варианта %1",
     "Caution: the sign of S does not match the feed direction of variant %1"},
    {TextId::SheetLosCaption, "Длина врезания Los", "Approach length Los"},
    {TextId::SheetStrokeCaption, "Рабочий ход %1", "Length of cut %1"},
    {TextId::SheetTimeCaption, "Основное время Tₒ (мин:с)", "Machining time Tₒ (min:s)"},
    {TextId::StrokeFormula, "L = b + Los + Lп", "L = b + Los + Lov"},
    {TextId::HobSpeedFormula, "n₀ = 1000·v/(π·dₐ₀)", "n₀ = 1000·v/(π·dₐ₀)"},
    {TextId::TimeFormula, "Tₒ = z·L/(n₀·k·|S|)", "Tₒ = z·L/(n₀·k·|S|)"},
    {TextId::SheetTimeSource,
     "%1, %2: R. Endoy, «Estimating Hobbing Times», Gear Technology, ур. 1; Machinery's Handbook.",
     "%1, %2: R. Endoy, “Estimating Hobbing Times”, Gear Technology, eq. 1; Machinery's "
     "Handbook."},
    {TextId::SheetSingleCut,
     "Время одного прохода: второй (чистовой) проход не учтён — его время рассчитывается так же "
     "и складывается с этим.",
     "The time of a single cut: a second (finishing) cut is not included; its time is worked "
     "out the same way and added to this one."},
    {TextId::SheetTimeInputs, "Исходные данные времени", "Machining time inputs"},
    {TextId::FaceWidthSymbol, "b", "b"},
    {TextId::OverrunSymbol, "Lп", "Lov"},
    {TextId::StartsSymbol, "k", "k"},
    {TextId::HobSpeedSymbol, "n₀", "n₀"},
    {TextId::CuttingSpeedSymbol, "v", "v"},
    {TextId::HobDiameterSymbol, "dₐ₀", "dₐ₀"},
    {TextId::SheetVariantColumn, "Вариант", "Variant"},
    {TextId::SheetMinSecColumn, "мин:с", "min:s"},
    {TextId::SheetShortestColumn, "Мин.", "Shortest"},
    {TextId::SheetPrintButton, "&Печать…", "&Print…"},
    {TextId::SheetSavePdfButton, "Сохранить &PDF…", "Save as PD&F…"},
    {TextId::SheetCloseButton, "&Закрыть", "&Close"},
    {TextId::SheetSaveTitle, "Сохранить карту наладки", "Save the setup sheet"},
    {TextId::SheetFileName, "Карта наладки.pdf", "Setup sheet.pdf"},
    {TextId::SheetPrintTitle, "Печать карты наладки", "Print the setup sheet"},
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
    {TextId::PageNoRequest, "Сначала нажмите «Произвести расчёт Los».",
     "Press “Calculate Los” first."},
    {TextId::PageSetupRotation, "Вращение фрезы", "Hob rotation"},
    {TextId::PageSetupFeed, "Подача", "Feed direction"},
    {TextId::PageSetupCut, "Резание", "Cutting sequence"},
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
    {TextId::PageSheetNoRequest, "Расчёт ещё не произведён.", "No calculation has been made yet."},
    {TextId::PageSheetPlotTitle, "%1 от подачи S", "%1 against the feed S"},
    {TextId::PageSheetPlotAlt, "График %1 от подачи S", "Plot of %1 against the feed S"},
    // The desktop program: the scheme viewer and the variant lists' hints.
    {TextId::ViewerFitToWindow, "вписать в окно", "Fit to window"},
    {TextId::ViewerPictureName, "Схемы обработки: %1", "Machining diagrams: %1"},
    {TextId::SpurVariantsHint, "Варианты %1 и %2: Los = %3", "Variants %1 and %2: Los = %3"},
    {TextId::HelicalVariantHint, "Вариант %1", "Variant %1"},
    {TextId::HintHobRotation, "Вращение фрезы", "Hob rotation"},
    {TextId::HintFeed, "Подача", "Feed direction"},
    {TextId::HintHobHand, "Направление витков фрезы (K0)", "Hob hand (K0)"},
    {TextId::HintGearHand, "Направление зубьев колеса (K1)", "Gear hand (K1)"},
    {TextId::HintCuttingSequence, "Резание", "Cutting sequence"},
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
    // The main window beside its fields and its result.
    {TextId::HelixAngleCaption, "Угол наклона зубьев β1", "Helix angle β1"},
    {TextId::ModuleCaption, "Модуль m", "Module m"},
    {TextId::FeedSignWarning, "знак S не соответствует направлению подачи",
     "the sign of S does not match the feed direction"},
    {TextId::OutsideFormulaWarning, "вне области формулы", "outside the formula's range"},
    {TextId::ResultInputs, "%1, вариант %2, z = %3, β1 = %4°, m = %5 мм, S = %6 мм/об",
     "%1, variant %2, z = %3, β1 = %4°, m = %5 mm, S = %6 mm/rev"},
    {TextId::ResultOfOtherInputs, "%1 для других исходных данных: %2", "%1 for other inputs: %2"},
    {TextId::AllVariantsOfEarlierInputs,
     "Прежние исходные данные: последний расчёт главного окна не выполнен",
     "Earlier inputs: the main window's last calculation did not go through"},
    {TextId::ViewsModuleFault,
     "Окно «Все варианты» не открывается: модуль программы %1 не загружен (%2). Установите "
     "программу заново",
     "The all-variants window cannot open: the program's module %1 did not load (%2). Install "
     "the program again"},
};

// Proves while compiling that the row at position i carries the id with value i, which is what
// lets Text find a row by plain indexing instead of a search. A row left out, doubled or swapped
// breaks the match: without the StartsCaption row, HobSpeedCaption, whose value is 3, would stand
// at position 2. The function has to be constexpr, and kRows too, for the static_assert to be able
// to evaluate it.
constexpr bool InIdOrder() {
  // The bound is the size of the array and not the number of rows written out, so positions at the
  // end that were given no initialiser are compared as well. The cast is needed because the
  // comparison is between an enumerator and an index. The first mismatch settles the answer; the
  // result does not tell which row it was, so look for the first row whose id departs from the
  // order of the enumeration.
  for (size_t i = 0; i < kCount; ++i)
    if (static_cast<size_t>(kRows[i].Id) != i) return false;
  // Reached when every position matched. The result speaks for the ids alone: a row with its
  // Russian and English texts exchanged, or with a placeholder present in one language and absent
  // in the other, passes just the same, so these need a look by eye when a row is edited.
  return true;
}
// A mismatch stops the build here, so no wrong text can be picked at run time through a misplaced
// row, and the check costs nothing when the program runs. To add a text, put its id before Count
// in the enumeration and its row at the same position in kRows; doing one without the other ends
// in a compile error.
static_assert(InIdOrder(), "a row per id, in the order of the ids");

}  // namespace

// Gives the text exactly as the table spells it, with its & marks, %1 placeholders and line breaks
// still in it; Caption and TextWith start from this result and each treat one kind of mark. The
// pointer leads to a string literal, so it stays valid for the whole run, the caller must not free
// or write to it, and calling again gives the same text without any allocation.
const char* Text(TextId id, Language language) {
  // The id itself is the index, so the lookup takes the same time for any text: StartsCaption has
  // the value 2 and reads the third row. Nothing checks the range here. The caller must pass a
  // real id, below TextId::Count; Count itself would index one past the last row.
  const CatalogueRow& row = kRows[static_cast<size_t>(id)];
  // Russian is the language tested for, and every other value of Language gets the English column.
  // If a language is added to the enumeration, it will show English texts until this choice and
  // the table's columns are extended. For UnitMinutes the two outcomes are "мин" and "min".
  return language == Language::Russian ? row.Russian : row.English;
}

// Gives a label without its access-key marks, for places that show or write the words but have no
// key to underline. "Face width &b" becomes "Face width b", and a text with no mark comes back
// unchanged. Placeholders are not filled in: a %1 in the text is still there in the result.
std::string Caption(TextId id, Language language) {
  // The filtered text is built in a string of its own because the table's literal is constant and
  // shared by all callers. It starts empty, so an empty text, or one consisting of & alone, gives
  // an empty string.
  std::string caption;
  // Every & is dropped, wherever it stands and however many there are, so the doubled && that some
  // toolkits read as one visible ampersand would vanish too; a text that must show an ampersand
  // cannot go through here. Comparing byte by byte does not damage Cyrillic letters or signs such
  // as ₀ in UTF-8, since no byte of a multi-byte character equals an ASCII character.
  for (const char* p = Text(id, language); *p; ++p)
    if (*p != '&') caption += *p;
  // The caller receives a string that it owns, unlike the pointer from Text. Code that needs a
  // char pointer from it has to keep the string alive for as long as the pointer is in use.
  return caption;
}

// Fills the numbered placeholders of a text: %1 takes the first value, %2 the second, up to %9. As
// the number and not the position in the sentence picks the value, a translation may put its
// placeholders in another order or repeat one, and callers pass the values alike for both
// languages. SpurChartVariantPair with the values 3 and 4 gives "3 and 4" in English and "3 и 4"
// in Russian. Access-key marks stay in. The views must remain valid during the call; their
// characters are copied into the result.
std::string TextWith(TextId id, Language language, std::initializer_list<std::string_view> values) {
  // Values go into this separate string while the loop reads the table's text, so an inserted
  // value is never scanned for placeholders. A value that itself contains "%2", such as something
  // typed by a user, appears as it is and does not draw in the second value.
  std::string text;
  // The loop ends at the terminating zero of the literal and moves one byte per round; a replaced
  // placeholder takes two bytes and makes up the difference in the body.
  for (const char* p = Text(id, language); *p; ++p) {
    // The order of the tests matters. p[1] is read after p[0] proved to be a percent sign, so it
    // is at worst the terminating zero, which fails the digit test. The digit is known to be 1 to
    // 9 before the subtraction, so the index runs from 0 to 8 and the cast to an unsigned type
    // cannot wrap. The comparison with the size then refuses a number that has no value: with one
    // value, %2 gives index 1, which is not below 1. One digit is read, so "%12" means %1 followed
    // by a 2.
    if (p[0] == '%' && p[1] >= '1' && p[1] <= '9' && size_t(p[1] - '1') < values.size()) {
      // An initializer_list has no subscript operator, but its elements lie in one array, so the
      // pointer from begin() can be indexed. For "Example: z = %1, m = %2" with the values 20 and
      // 3, the character 2 gives index 1 and appends 3. The view is appended by its length, so it
      // needs no terminating zero, and an empty view simply removes the placeholder.
      text += values.begin()[p[1] - '1'];
      // Steps over the digit, and the loop's own increment then leaves the placeholder behind.
      // Without this step the digit would be copied as ordinary text after the value, and %1
      // filled with 7 would read "71".
      ++p;
    } else {
      // Takes ordinary bytes, and also a percent sign that starts no usable placeholder. In that
      // case the digit after it follows in the next round, so a placeholder without a value
      // remains visible as "%2" in the result instead of disappearing or raising an error.
      // Multi-byte characters pass through whole, one byte at a time.
      text += *p;
    }
  }
  // With an empty list of values this is the text of the table unchanged, as a string owned by the
  // caller.
  return text;
}

// Gives other code a way to walk through the whole catalogue, which it could not otherwise reach
// because kRows has internal linkage. The rows come in the order of the ids, so a row's position
// equals the value of its id, and each holds both languages in their raw form, with the marks that
// Caption removes and the placeholders that TextWith fills.
CatalogueRows AllTexts() {
  // The array turns into a pointer to its first row here and loses its length, which is why the
  // count goes with it; the last valid index is kCount - 1. The table has static storage, so the
  // pointer is still good after the return and at any later time in the run.
  return {kRows, kCount};
}

}  // namespace presentation
