// The editor of the library's hobs and machines (Hobs and machines (library)), opened from the
// parts window: a page for each, the record chosen by its key from the library's list or typed
// new, its figures as typed, saved (a new record, or the one chosen if no one has changed it
// since) or deleted (asked first). A record changed or deleted by someone else is never written
// over: the page says so and shows the record as stored now. Every fault of the library is said
// in the window's language.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "presentation/language.h"
#include "storage/library.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class EquipmentWindow : public QDialog {
  Q_OBJECT
 public:
  EquipmentWindow(storage::Library& library, QWidget* parent = nullptr,
                  presentation::Language language = presentation::Language::Russian);

  // A page: the key chosen or typed, the other fields in the record's order.
  struct Page {
    QComboBox* Key = nullptr;
    std::vector<QLineEdit*> Fields;
    QPushButton* Save = nullptr;
    QPushButton* Delete = nullptr;
  };
  QTabWidget* Tabs = nullptr;
  Page Hobs, Machines;
  QLabel* lblStatus = nullptr;
  QPushButton* btnClose = nullptr;

  // The commands of a page, each guarded: a fault is said, never thrown on.
  void SaveClick(bool hob);
  void DeleteClick(bool hob);
  // Reads both lists again, keeping what is typed.
  void Reload();

 private:
  Page MakePage(bool hob);
  Page& PageOf(bool hob) { return hob ? Hobs : Machines; }
  void Show(bool hob, int index);
  int IndexOf(bool hob, const std::string& key) const;
  // The texts of the page, the key first.
  std::vector<std::string> Typed(bool hob) const;
  void Fault(const storage::Error& error, bool hob);

  storage::Library& library_;
  presentation::Language language_;
  std::vector<storage::Hob> hobs_;
  std::vector<storage::Machine> machines_;
};
