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
