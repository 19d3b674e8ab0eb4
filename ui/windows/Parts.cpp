#include "ui/windows/Parts.h"

#include <dlfcn.h>

#include "base/fault.h"
#include "presentation/parts_texts.h"
#include "ui/windows/Application.h"

const PartsFactory* LoadPartsModule(const char* file, std::string& why) {
  // As the views module is loaded (Views.cpp): every symbol bound now, the module kept loaded.
  void* module = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* error = dlerror();
    why = error ? error : "dlopen failed";
    return nullptr;
  }
  const auto entry = reinterpret_cast<PartsEntry>(dlsym(module, kPartsEntryName));
  if (!entry) {
    why = std::string(file) + ": no " + kPartsEntryName;
    dlclose(module);
    return nullptr;
  }
  const PartsFactory* factory = entry(kPartsInterface, HOBCALC_VERSION);
  if (!factory) {
    why = std::string(file) + ": built for another version of the program than " HOBCALC_VERSION;
    dlclose(module);
    return nullptr;
  }
  return factory;
}

const PartsFactory& PartsModule() {
  static const PartsFactory* factory = nullptr;
  if (!factory) {
    std::string why;
    factory = LoadPartsModule(kPartsModuleFile, why);
    if (!factory)
      throw base::Exception(presentation::PartsTextWith(
          presentation::PartsTextId::ModuleFault, ApplicationLanguage(), {kPartsModuleFile, why}));
  }
  return *factory;
}
