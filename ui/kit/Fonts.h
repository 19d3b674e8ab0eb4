// The faces of the main window.
#pragma once

#include <QFont>
#include <QList>
#include <QPair>
#include <QString>

// Adds the Tahoma that Debian's fonts-wine installs when the font database lacks the family;
// without it the desktop's sans face stands in.
void InstallWindowFonts();

// "Tahoma", 11 pixels (8 points at 96 dpi).
QFont WindowFont();

// "Times New Roman" bold, 16 pixels (12 points at 96 dpi); where it is not installed, the first
// installed of the faces fontconfig takes for it (Tinos, Liberation Serif, Thorndale), else the
// desktop's serif face stands in.
QFont TitleBandFont();

// font, condensed just enough that each text fits into the room (in pixels) paired with it;
// font itself when all fit. A stand-in face is often wider than the one the layout is made for.
QFont CondensedToFit(const QFont& font, const QList<QPair<QString, int>>& texts);
