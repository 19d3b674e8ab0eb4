/*
 * Loads the views module on demand: LoadViews() finds the entry function and asks it for a
 * factory, and Views() keeps the first one obtained and turns a failure into an exception.
 */
#include "ui/windows/Views.h"

#include "base/fault.h"
#include "presentation/catalogue.h"
#include "ui/windows/Application.h"
#include "ui/windows/Module.h"

const ViewFactory* LoadViews(const char* file, std::string& why) {
  const auto entry = reinterpret_cast<ViewsEntry>(LoadModuleEntry(file, kViewsEntryName, why));
  if (!entry) return nullptr;
  const ViewFactory* factory = entry(kViewsInterface, HOBCALC_VERSION);
  // The file did load here but its entry declined, so the reason has to be worded by the program.
  if (!factory) why = OtherVersionOfModule(file);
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
