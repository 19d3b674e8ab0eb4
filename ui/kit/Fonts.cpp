#include "ui/kit/Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace {
// fonts-wine installs its faces here and does not register them with fontconfig.
constexpr char kWineFontDir[] = "/usr/share/wine/fonts/";
}  // namespace

void InstallWindowFonts() {
  static bool done = false;
  if (done) return;
  done = true;
  // The family itself among those the database lists, read when it was filled: asking
  // hasFamily() would first have fontconfig substitute the name, another pass over its rules.
  if (QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive)) return;
  for (const char* file : {"tahoma.ttf", "tahomabd.ttf"})
    QFontDatabase::addApplicationFont(QString::fromLatin1(kWineFontDir) + QLatin1String(file));
}

QFont WindowFont() {
  QFont font(QStringLiteral("Tahoma"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

QFont TitleBandFont() {
  // The design's face where it is installed, else the first installed of those fontconfig
  // takes in its place (the metric aliases, in fontconfig's order), named as it is listed:
  // a name the database does not list sends Qt through a sorted fallback list from fontconfig.
  // With none of them the name is left to fontconfig.
  QString family = QStringLiteral("Times New Roman");
  const QStringList installed = QFontDatabase::families();
  for (const char* face :
       {"Times New Roman", "Tinos", "Liberation Serif", "Thorndale", "Thorndale AMT"})
    if (installed.contains(QLatin1String(face), Qt::CaseInsensitive)) {
      family = QLatin1String(face);
      break;
    }
  QFont font(family);
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(16);
  font.setBold(true);
  return font;
}

namespace {
bool AllFit(const QFont& font, const QList<QPair<QString, int>>& texts) {
  const QFontMetrics metrics(font);
  for (const auto& [text, room] : texts)
    if (metrics.horizontalAdvance(text) > room) return false;
  return true;
}
}  // namespace

QFont CondensedToFit(const QFont& font, const QList<QPair<QString, int>>& texts) {
  QFont condensed = font;
  // Below half the width a text is no longer worth reading; it is then clipped instead.
  for (int stretch = 99; !AllFit(condensed, texts) && stretch >= 50; --stretch)
    condensed.setStretch(stretch);
  return condensed;
}
