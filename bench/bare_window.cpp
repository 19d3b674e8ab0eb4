// The start-up baseline: a bare Qt Widgets window of the main window's size that shows one line
// of text in a label, so that it starts the font system as well.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(568, 273);
  QLabel label(QStringLiteral("Расчёт величины врезания при радиально-осевом зубофрезеровании"),
               &window);
  label.move(0, 0);
  window.show();
  return QApplication::exec();
}
