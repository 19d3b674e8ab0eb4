/*
 * Turns a variant number into tooltip text by looking it up in the calculation's tables and
 * filling catalogue wording in the requested language. A spur hint is one template filled from the
 * formula pair; a helical hint opens with a template and gains a line for each further item. A
 * number the tables do not hold gives an empty string, and nothing is kept between calls.
 */
#include "ui/windows/VariantHints.h"

#include <QString>

#include "calc/variants.h"
#include "presentation/catalogue.h"
#include "presentation/words.h"

namespace {

using presentation::TextId;

QString Wording(TextId id, presentation::Language language) {
  return QString::fromUtf8(presentation::Text(id, language));
}

// "caption: value" on a line of its own.
QString Line(TextId caption, const std::string& value, presentation::Language language) {
  // The break comes first, so a line can be appended to the text so far without leaving an empty
  // last line.
  return '\n' + Wording(caption, language) + QStringLiteral(": ") + QString::fromStdString(value);
}

}  // namespace

std::string SpurVariantHint(int32_t number, presentation::Language language) {
  const calc::TFormulaPair* pair = calc::FindFormula(calc::gtSpur, number);
  if (!pair) return {};
  // One arg call with three values fills the places in a single pass, so a percent sign inside the
  // formula is not taken for a placeholder.
  return Wording(TextId::SpurVariantsHint, language)
      .arg(QString::number(pair->First), QString::number(pair->Second),
           QString::fromUtf8(pair->Formula))
      .toStdString();
}

std::string HelicalVariantHint(int32_t number, presentation::Language language) {
  const calc::TVariantInfo* info = calc::FindVariantInfo(number);
  if (!info) return {};
  QString text = Wording(TextId::HelicalVariantHint, language).arg(info->Number);
  text += Line(TextId::HintHobRotation,
               presentation::RotationWord(info->Rotation, language, presentation::Spelling::Shown),
               language);
  // The sign as the variant lists have always written it, with an ASCII minus.
  text += Line(TextId::HintFeed,
               std::string(presentation::FeedWord(info->Feed, language)) +
                   (info->FeedSign < 0 ? ", -S" : ", +S"),
               language);
  text += Line(TextId::HintHobHand,
               presentation::HandWord(info->K0, language, presentation::Spelling::Shown), language);
  text += Line(TextId::HintGearHand,
               presentation::HandWord(info->K1, language, presentation::Spelling::Shown), language);
  text += Line(TextId::HintCuttingSequence,
               presentation::CuttingSequence(info->CutFrom, info->CutTo, language), language);
  text += QStringLiteral("\nLos = ") + QString::fromUtf8(presentation::LosVectorWord(info->Los));
  return text.toStdString();
}
