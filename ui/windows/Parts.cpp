/*
 * Fetches the parts module's factory through its entry point and keeps the first one obtained for
 * the life of the process.
 */
#include "ui/windows/Parts.h"

#include "base/fault.h"
#include "presentation/parts_texts.h"
#include "ui/windows/Application.h"
#include "ui/windows/Module.h"

const PartsFactory* LoadPartsModule(const char* file, std::string& why) {
  const auto entry = reinterpret_cast<PartsEntry>(LoadModuleEntry(file, kPartsEntryName, why));
  // LoadModuleEntry has already set why on each of its failures.
  if (!entry) return nullptr;
  const PartsFactory* factory = entry(kPartsInterface, HOBCALC_VERSION);
  if (!factory) why = OtherVersionOfModule(file);
  return factory;
}

const PartsFactory& PartsModule() {
  static const PartsFactory* factory = nullptr;
  // Only a success is kept, so why starts empty on every attempt.
  if (!factory) {
    std::string why;
    factory = LoadPartsModule(kPartsModuleFile, why);
    if (!factory)
      throw base::Exception(presentation::PartsTextWith(
          presentation::PartsTextId::ModuleFault, ApplicationLanguage(), {kPartsModuleFile, why}));
  }
  return *factory;
}
