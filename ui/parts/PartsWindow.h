// The parts window (Parts (library)): the library's parts in a table with a search that filters as
// the user types, and the commands that open a part into the main window, save the main window's
// inputs and operation as a part, save them as a copy, delete a part (asked first) and restore
// one deleted in this session. A part changed by someone else since it was opened is never
// written over: the window says who changed it and when and offers to reload it or to save a
// copy. Every fault of the library is said in the window's language, and nothing is written.
// The library's hobs and machines are edited in a window of their own (EquipmentWindow.h).
#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <string>

#include "presentation/language.h"
#include "storage/library.h"
#include "ui/windows/Parts.h"

class PartListModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

class PartsWindow : public QDialog {
  Q_OBJECT
 public:
  // Opens the library at location, and lists it. A chosen file that is missing is offered to
  // be made; a fault is said, and the window stays open, empty.
  PartsWindow(PartsHost& host, storage::Location location, QWidget* parent = nullptr,
              presentation::Language language = presentation::Language::Russian);
  ~PartsWindow() override;

  QLabel* lblLocation = nullptr;
  QLineEdit* edtSearch = nullptr;
  QLabel* lblShown = nullptr;
  QTableView* Table = nullptr;
  PartListModel* Model = nullptr;
  QLineEdit* edtDesignation = nullptr;
  QLineEdit* edtName = nullptr;
  QLineEdit* edtMaterial = nullptr;
  QLineEdit* edtMachine = nullptr;
  QPushButton* btnOpen = nullptr;
  QPushButton* btnSave = nullptr;
  QPushButton* btnSaveCopy = nullptr;
  QPushButton* btnDelete = nullptr;
  QToolButton* btnRestore = nullptr;    // its menu: the parts deleted in this session
  QPushButton* btnEquipment = nullptr;  // the editor of the library's hobs and machines
  QPushButton* btnClose = nullptr;
  QLabel* lblStatus = nullptr;

  // The commands, each guarded: a fault of the library is said, never thrown on.
  void OpenClick();  // the part chosen in the table
  void SaveClick();
  void SaveCopyClick();
  void DeleteClick();  // the part chosen in the table, asked first
  void Restore(const std::string& designation);
  // The editor of the library's hobs and machines, modal.
  void EquipmentClick();

  // The part last opened or saved, as stored then (its version is what a save checks).
  const std::optional<storage::Part>& CurrentPart() const { return current_; }
  // The library, once open.
  storage::Library* Library() const { return library_.get(); }
  // Reads the list again, keeping the search and the chosen row.
  void ReloadList();

 private:
  void OpenLibrary();
  void OpenPart(const std::string& designation);
  // Saves part (the record fields and the inputs of the windows): on a conflict asks to reload
  // or to save a copy; returns whether something was saved.
  bool Save(storage::Part part);
  bool SaveAsCopy(const storage::Part& part);
  // The part of the windows: the record's fields of this window, and the machine chosen in the
  // operation's tab where it was changed there since this window last looked (shown here then).
  storage::Part FromWindows();
  std::optional<std::string> ChosenDesignation() const;
  void ShowStatus(const QString& text);
  void ShowFault(const storage::Error& error);
  void UpdateShown();
  void UpdateRestoreMenu();

  PartsHost& host_;
  storage::Location location_;
  presentation::Language language_;
  char point_;
  std::unique_ptr<storage::Library> library_;
  std::optional<storage::Part> current_;
  // The operation's machine as this window last handed it over or read it.
  std::string tabMachine_;
};
