// Readable fixed colours: the contrast ratio of two colours as the web's accessibility
// guidelines define it, and a colour moved just far enough in lightness to reach a ratio.
#pragma once

#include <QColor>

class QLabel;

// The least ratio a text keeps against its background (the guidelines' level AA).
inline constexpr double kReadableContrast = 4.5;

// (L1 + 0.05) / (L2 + 0.05) of the relative luminances, the lighter over the darker: 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// colour itself where it keeps minimum against other; otherwise the same hue and saturation
// with its lightness moved away from other (lighter against a dark colour, darker against a
// light one) just far enough, or as far as it goes.
QColor WithContrast(const QColor& colour, const QColor& other, double minimum = kReadableContrast);

// A text colour that reads as greyed on background: halfway from text to background, then back
// towards text as far as reading needs.
QColor GreyedTextColour(const QColor& text, const QColor& background);

// Writes the label's text in colour, moved in lightness where that does not read on the
// label's background.
void SetReadableTextColour(QLabel* label, const QColor& colour);
