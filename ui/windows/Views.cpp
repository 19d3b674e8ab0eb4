#include "ui/windows/Views.h"

#include <dlfcn.h>

#include "base/fault.h"
#include "presentation/catalogue.h"
#include "ui/windows/Application.h"

const ViewFactory* LoadViews(const char* file, std::string& why) {
  // Called from the program itself, dlopen looks a bare name up in the program's RUNPATH. Every
  // symbol is bound now, so that a module of another build fails here rather than in a window.
  // The module stays loaded: its windows and the factory live as long as the process.
  void* module = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* error = dlerror();
    why = error ? error : "dlopen failed";
    return nullptr;
  }
  const auto entry = reinterpret_cast<ViewsEntry>(dlsym(module, kViewsEntryName));
  if (!entry) {
    why = std::string(file) + ": no " + kViewsEntryName;
    dlclose(module);
    return nullptr;
  }
  const ViewFactory* factory = entry(kViewsInterface, HOBCALC_VERSION);
  if (!factory) {
    why = std::string(file) + ": built for another version of the program than " HOBCALC_VERSION;
    dlclose(module);
    return nullptr;
  }
  return factory;
}

const ViewFactory& Views() {
  static const ViewFactory* factory = nullptr;
  if (!factory) {
    std::string why;
    factory = LoadViews(kViewsModuleFile, why);
    if (!factory)
      throw base::Exception(presentation::TextWith(presentation::TextId::ViewsModuleFault,
                                                   ApplicationLanguage(), {kViewsModuleFile, why}));
  }
  return *factory;
}
