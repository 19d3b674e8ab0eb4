/*
 * Builds the Russian hint text for a variant from what calc finds under its number; an unknown
 * number gives an empty string.
 */
#include "ui/VariantHints.h"

#include "calc/calc.h"

namespace {

// Only a positive k gives the right-hand word, so zero counts as left.
const char* Hand(int k) {
  return k > 0 ? "правое" : "левое";
}

}  // namespace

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
  text += info->Rotation == calc::THobRotation::Clockwise ? "по часовой стрелке"
                                                          : "против часовой стрелки";
  text += "\nПодача: ";
  text += info->Feed == calc::TFeedDirection::Conventional ? "встречная" : "попутная";
  // The sign shown comes from FeedSign alone, whatever Feed says, and zero gives +S.
  text += info->FeedSign < 0 ? ", -S" : ", +S";
  text += "\nНаправление витков фрезы (K0): ";
  text += Hand(info->K0);
  text += "\nНаправление зубьев колеса (K1): ";
  text += Hand(info->K1);
  text += "\nРезание: от ";
  text += info->CutFrom;
  text += " по ";
  text += info->CutTo;
  // Any value but In is shown as L_out.
  text += info->Los == calc::TLosVector::In ? "\nLos = L_in" : "\nLos = L_out";
  return text;
}
