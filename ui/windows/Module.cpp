#include "ui/windows/Module.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The program's own search path for libraries, as the dynamic loader would walk it for a name
// the program opens: dlopen searches the RUNPATH of the object that calls it, and a build with
// the sanitizers calls it from their runtime, whose RUNPATH is not the program's.
std::string FindInProgramPath(const char* file) {
  void* program = dlopen(nullptr, RTLD_NOW);
  if (!program) return {};
  Dl_serinfo size;
  if (dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0) return {};
  std::unique_ptr<char, decltype(&std::free)> buffer(static_cast<char*>(std::malloc(size.dls_size)),
                                                     &std::free);
  if (!buffer) return {};
  auto* info = reinterpret_cast<Dl_serinfo*>(buffer.get());
  info->dls_size = size.dls_size;
  info->dls_cnt = size.dls_cnt;
  if (dlinfo(program, RTLD_DI_SERINFO, info) != 0) return {};
  for (unsigned i = 0; i < info->dls_cnt; ++i) {
    std::string path = std::string(info->dls_serpath[i].dls_name) + "/" + file;
    if (access(path.c_str(), F_OK) == 0) return path;
  }
  return {};
}

}  // namespace

void* LoadModuleEntry(const char* file, const char* entryName, std::string& why) {
  // A path is opened as it is; a bare name is looked up as the loader would for the program.
  const std::string found = std::strchr(file, '/') ? std::string() : FindInProgramPath(file);
  // Not found: dlopen of the bare name, for the loader's own words on why.
  void* module = dlopen(found.empty() ? file : found.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* error = dlerror();
    why = error ? error : "dlopen failed";
    return nullptr;
  }
  void* entry = dlsym(module, entryName);
  if (!entry) {
    why = std::string(file) + ": no " + entryName;
    dlclose(module);
  }
  return entry;
}

std::string OtherVersionOfModule(const char* file) {
  return std::string(file) + ": built for another version of the program than " HOBCALC_VERSION;
}
