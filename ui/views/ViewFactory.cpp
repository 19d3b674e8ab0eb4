// The module's entry point: the factory of its windows, handed to a program of the same build.
#include <cstring>

#include "ui/views/AllVariants.h"
#include "ui/windows/Views.h"

namespace {

class Factory final : public ViewFactory {
 public:
  AllVariantsDialog* NewAllVariants(calc::TGearType gear, const calc::TPlungeInput& input,
                                    char point, QWidget* parent,
                                    presentation::Language language) const override {
    return new AllVariantsForm(gear, input, point, parent, language);
  }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const ViewFactory* hobcalc_views_factory(
    int interfaceVersion, const char* programVersion) {
  static const Factory factory;
  if (interfaceVersion != kViewsInterface || !programVersion ||
      std::strcmp(programVersion, HOBCALC_VERSION) != 0)
    return nullptr;
  return &factory;
}
