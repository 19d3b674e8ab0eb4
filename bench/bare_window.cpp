// The start-up baseline: a bare Qt Widgets window of the main window's size that shows one line
// of text in a label, so that it starts the font system as well: the main window's title band,
// taken from the catalogue as the main window takes it, in the Russian it starts in by default.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "presentation/catalogue.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(568, 273);
  QLabel label(QString::fromStdString(presentation::Caption(presentation::TextId::MainTitleBand,
                                                            presentation::Language::Russian)),
               &window);
  label.move(0, 0);
  window.show();
  return QApplication::exec();
}
