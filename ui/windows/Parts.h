// The parts window (Parts (library)), in the module hobcalc-parts (ui/parts/): the library of parts
// on SQLite or PostgreSQL. The program loads the module, and with it libsqlite3 and libpq, the
// first time the window opens (PartsModule()), never at start; the module takes everything else
// it uses from the program that loads it, as the views module does (Views.h).
#pragma once

#include <QDialog>
#include <map>
#include <string>

#include "calc/request.h"
#include "presentation/equipment_checks.h"
#include "presentation/language.h"

// The texts of a part's operation and of its record's fields that the windows hold, under the
// part's keys (presentation/part_inputs.h: "face_width", "hob_speed", "finishing", "machine",
// "prepared_by", …), as typed.
using OperationTexts = std::map<std::string, std::string>;

// What the parts window reads from and writes to the main window.
class PartsHost {
 public:
  // The main window's inputs as typed (gear index, z, β1, m, S and the variant shown).
  virtual calc::TCalcRequest PartRequest() const = 0;
  // Shows a part's inputs in the main window: the gear type by its index, the texts as they
  // were stored, the variant chosen in the gear type's list when it holds that number.
  virtual void ShowPartRequest(const calc::TCalcRequest& request) = 0;
  // The operation's texts: those of the part last opened, overlaid with what the all-variants
  // window holds now.
  virtual OperationTexts PartOperation() const = 0;
  // Hands a part's operation to the all-variants window, now or when it is made.
  virtual void ShowPartOperation(const OperationTexts& texts) = 0;

 protected:
  ~PartsHost() = default;
};

// What the module makes; it lives as long as the process.
class PartsFactory {
 public:
  // The parts window for the host, in its language; modeless, one a session.
  virtual QDialog* NewPartsWindow(PartsHost& host, QWidget* parent,
                                  presentation::Language language) const = 0;
  // The library's hobs and machines, read now from where the parts window opens it; a fault
  // is said in the language given, in the result's fault.
  virtual presentation::EquipmentChoices LoadEquipment(presentation::Language language) const = 0;

 protected:
  ~PartsFactory() = default;
};

inline constexpr char kPartsModuleFile[] = "libhobcalc-parts.so";
inline constexpr char kPartsEntryName[] = "hobcalc_parts_factory";
inline constexpr int kPartsInterface = 2;
extern "C" {
using PartsEntry = const PartsFactory* (*)(int interfaceVersion, const char* programVersion);
}

// The factory, the module loaded on the first call; a module that cannot be loaded throws a
// base::Exception naming the file and why, and the next call tries again.
const PartsFactory& PartsModule();
// Loads the module from file; the factory, or nullptr with why set.
const PartsFactory* LoadPartsModule(const char* file, std::string& why);
