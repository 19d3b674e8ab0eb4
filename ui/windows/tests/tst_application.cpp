// The application object: Qt's own dialogs speak Russian, and the icon theme's 32 x 32 icon is
// the window's design icon.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ui/windows/Application.h"

class TestApplication : public QObject {
  Q_OBJECT

 private slots:
  void qtDialogsSpeakRussian();
  void themeIconAt32IsTheDesignIcon();
};

void TestApplication::qtDialogsSpeakRussian() {
  QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Перейти к:"));
  // The file dialog as Qt draws it where the desktop offers none of its own.
  QFileDialog dialog(nullptr, QString(), QDir::tempPath());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  const auto* buttons = dialog.findChild<QDialogButtonBox*>();
  QVERIFY(buttons);
  QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
  QStringList labels;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
  QVERIFY2(labels.contains(QStringLiteral("Перейти к:")), qPrintable(labels.join('|')));
}

// The package installs data/icons/hobcalc-32.png as the theme's 32 x 32 icon: the same pixels
// as the window's own design icon.
void TestApplication::themeIconAt32IsTheDesignIcon() {
  const QImage installed(QStringLiteral(HOBCALC_TEST_DATA "/hobcalc-32.png"));
  const QImage design(QStringLiteral(":/icons/hobcalc.xpm"));
  QCOMPARE(installed.size(), QSize(32, 32));
  QCOMPARE(installed.convertToFormat(QImage::Format_ARGB32),
           design.convertToFormat(QImage::Format_ARGB32));
}

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  TestApplication test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
