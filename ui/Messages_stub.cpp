// Temporary stand-in for the message forms until their real implementation is in the tree.
#include <QApplication>
#include <QMessageBox>

#include "ui/Messages.h"

void ShowNotice(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(),
                  QString::fromStdString(text), QMessageBox::Ok);
  box.exec();
}

void ReportUnhandledError(const std::exception& fault) {
  ReportUnhandledError(fault.what());
}

void ReportUnhandledError(const std::string& message) {
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                  QString::fromStdString(message), QMessageBox::Ok);
  box.exec();
}
