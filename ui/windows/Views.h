// The windows of the views module, hobcalc-views (ui/views/): the all-variants window with its
// plot and its set-up sheet. They need Qt Charts, Qt Print Support and Qt SVG, which the main
// window and the message forms do not, so the program loads the module, and those libraries with
// it, the first time one of its windows opens (Views()), never at start. The module takes
// everything else it uses from the program that loads it.
#pragma once

#include <QDialog>
#include <map>
#include <string>

#include "calc/model.h"
#include "presentation/equipment_checks.h"
#include "presentation/language.h"

// The all-variants window as the main window drives it (AllVariantsForm in the module).
class AllVariantsDialog : public QDialog {
 public:
  using QDialog::QDialog;

  // Shows the inputs of another calculation, no longer marked as earlier inputs.
  virtual void Follow(calc::TGearType gear, const calc::TPlungeInput& input, char point) = 0;
  // Marks the inputs shown as earlier ones than the main window's, or no longer.
  virtual void SetEarlier(bool earlier) = 0;
  virtual bool ShowsEarlierInputs() const = 0;

  // A saved part's operation, its texts under the part's keys (presentation/part_inputs.h:
  // "face_width", "hob_speed", "finishing", …, with the record's "machine", "blank_diameter" and
  // the signatures): every field the window has takes its text, emptied where the key is not
  // given; keys it has no field for are left to the caller. PartInputs gives back the texts of
  // every field it has, an empty one too, for saving.
  virtual void ShowPartInputs(const std::map<std::string, std::string>& texts) = 0;
  virtual std::map<std::string, std::string> PartInputs() const = 0;
  // Where the operation's tab reads the library's hobs and machines from when the user wants
  // them (the tab first shown, a list opened); none leaves the lists empty.
  virtual void SetEquipmentSource(presentation::EquipmentSource source) = 0;
};

// What the module makes; it lives as long as the process.
class ViewFactory {
 public:
  // The all-variants window for the inputs of one calculation, in its opener's language.
  virtual AllVariantsDialog* NewAllVariants(calc::TGearType gear, const calc::TPlungeInput& input,
                                            char point, QWidget* parent,
                                            presentation::Language language) const = 0;

 protected:
  ~ViewFactory() = default;
};

// The module's file, found through the program's RUNPATH, and its one exported function, which
// hands out the factory when the module was built for this interface and this program's
// version, else nullptr.
inline constexpr char kViewsModuleFile[] = "libhobcalc-views.so";
inline constexpr char kViewsEntryName[] = "hobcalc_views_factory";
inline constexpr int kViewsInterface = 3;
extern "C" {
using ViewsEntry = const ViewFactory* (*)(int interfaceVersion, const char* programVersion);
}

// The factory, the module loaded on the first call. A module that is missing, that does not
// load or that was built for another program throws a base::Exception that names the file and
// why, in the application's language; the next call tries again.
const ViewFactory& Views();

// Loads the module from file (a name without a slash is looked up as the dynamic loader does
// for the program); the factory, or nullptr with why set to the loader's reason.
const ViewFactory* LoadViews(const char* file, std::string& why);
