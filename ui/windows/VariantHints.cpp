#include "ui/windows/VariantHints.h"

#include "calc/variants.h"
#include "presentation/words.h"

std::string SpurVariantHint(int32_t number) {
  const calc::TFormulaPair* pair = calc::FindFormula(calc::gtSpur, number);
  if (!pair) return {};
  return "Варианты " + std::to_string(pair->First) + " и " + std::to_string(pair->Second) +
         ": Los = " + pair->Formula;
}

std::string HelicalVariantHint(int32_t number) {
  const calc::TVariantInfo* info = calc::FindVariantInfo(number);
  if (!info) return {};
  std::string text = "Вариант " + std::to_string(info->Number) + "\n";
  text += "Вращение фрезы: ";
  text += presentation::RotationWord(info->Rotation, presentation::Language::Russian);
  text += "\nПодача: ";
  text += presentation::FeedWord(info->Feed, presentation::Language::Russian);
  text += info->FeedSign < 0 ? ", -S" : ", +S";
  text += "\nНаправление витков фрезы (K0): ";
  text += presentation::HandWord(info->K0, presentation::Language::Russian);
  text += "\nНаправление зубьев колеса (K1): ";
  text += presentation::HandWord(info->K1, presentation::Language::Russian);
  text += "\nРезание: ";
  text +=
      presentation::CuttingSequence(info->CutFrom, info->CutTo, presentation::Language::Russian);
  text += "\nLos = ";
  text += presentation::LosVectorWord(info->Los);
  return text;
}
