// The module's entry point: the factory of the parts window, handed to a program of the same
// build. The library is where the location file says, else the XDG data folder's file.
#include <cstdlib>
#include <cstring>

#include "presentation/parts_texts.h"
#include "storage/location.h"
#include "ui/parts/PartRecord.h"
#include "ui/parts/PartsWindow.h"
#include "ui/windows/Parts.h"

namespace {

class Factory final : public PartsFactory {
 public:
  QDialog* NewPartsWindow(PartsHost& host, QWidget* parent,
                          presentation::Language language) const override {
    return new PartsWindow(host, storage::DefaultLocation(std::getenv), parent, language);
  }
  presentation::EquipmentChoices LoadEquipment(presentation::Language language) const override {
    try {
      return ::LoadEquipment(storage::DefaultLocation(std::getenv), language);
    } catch (const storage::Error& error) {
      presentation::EquipmentChoices none;
      none.fault = presentation::LibraryErrorText(error, language);
      return none;
    }
  }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const PartsFactory* hobcalc_parts_factory(
    int interfaceVersion, const char* programVersion) {
  static const Factory factory;
  if (interfaceVersion != kPartsInterface || !programVersion ||
      std::strcmp(programVersion, HOBCALC_VERSION) != 0)
    return nullptr;
  return &factory;
}
