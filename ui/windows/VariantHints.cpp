/*
 * Turns a variant number into tooltip text by looking it up in the calculation tables and wording
 * the entry found in Russian; a number the tables lack gives an empty string.
 */
#include "ui/windows/VariantHints.h"

#include "calc/variants.h"
#include "vocabulary/words.h"

std::string SpurVariantHint(int32_t number) {
  // Both numbers of a pair find the same entry, so variants 1 and 2 give one identical text.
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
  text += vocabulary::RotationWord(info->Rotation, vocabulary::Language::Russian);
  text += "\nПодача: ";
  text += vocabulary::FeedWord(info->Feed, vocabulary::Language::Russian);
  // Anything but a negative FeedSign is worded as +S, zero included.
  text += info->FeedSign < 0 ? ", -S" : ", +S";
  text += "\nНаправление витков фрезы (K0): ";
  text += vocabulary::HandWord(info->K0, vocabulary::Language::Russian);
  text += "\nНаправление зубьев колеса (K1): ";
  text += vocabulary::HandWord(info->K1, vocabulary::Language::Russian);
  text += "\nРезание: ";
  text += vocabulary::CuttingSequence(info->CutFrom, info->CutTo, vocabulary::Language::Russian);
  text += "\nLos = ";
  text += vocabulary::LosVectorWord(info->Los);
  return text;
}
