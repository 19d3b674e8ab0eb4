// The application object: Qt's own dialogs speak Russian.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ui/windows/Application.h"

class TestApplication : public QObject {
  Q_OBJECT

 private slots:
  void qtDialogsSpeakRussian();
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

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  TestApplication test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
