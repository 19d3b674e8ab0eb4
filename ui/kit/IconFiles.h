// An icon made of files of pixels of known sizes, each read the first time it is needed.
#pragma once

#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>

// One image of an icon: a file of its pixels, rows from the top, each pixel an ARGB32 word, not
// premultiplied, in this machine's byte order (QImage::Format_ARGB32 without padding, as
// icon_pixels writes them), and its size. The pixmaps keep that format, the one the X window
// icon property takes, so that handing them to the window system converts nothing.
struct IconFile {
  QString Path;
  QSize Size;
};

// The icon of the files, for the normal mode and the off state. It lists their sizes without
// reading any; a pixmap asked for reads the one file that serves it, the one an icon holding all
// the images would take (the smallest at least as large as asked, else the largest), and keeps
// it. What it gives is what that icon gives: scaled down to the size asked, the other modes
// made by the style, at any device pixel ratio. A file that cannot be read, or whose length is
// not its size's, drops out, as Qt's own icon drops an image it cannot load.
QIcon IconOfFiles(const QList<IconFile>& files);
