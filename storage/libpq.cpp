/*
 * Opens the PostgreSQL client library at run time and fills a table of function pointers from it.
 * The first call of Pq runs Load and keeps the outcome, good or bad, for the life of the process;
 * later calls return the same table or throw the same fault.
 */
#include "storage/libpq.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "storage/error.h"

namespace storage {

namespace {

// The soname the package depends on (libpq5).
constexpr char kLibPq[] = "libpq.so.5";

template <typename F>
bool Resolve(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

struct Loaded {
  LibPq functions{};
  std::string fault;  // empty when loaded
};

Loaded Load() {
  Loaded loaded;
  // RTLD_NOW makes an unresolved symbol fail here rather than at some later call. The handle is
  // not closed, since the pointers taken from it stay in use.
  void* library = dlopen(kLibPq, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    loaded.fault = why ? why : kLibPq;
    return loaded;
  }
  LibPq& f = loaded.functions;
  // The chain stops at the first missing name and leaves the later pointers null; fault then keeps
  // Pq from returning such a table.
  const bool all =
      Resolve(library, "PQconnectdb", f.connectdb) && Resolve(library, "PQstatus", f.status) &&
      Resolve(library, "PQerrorMessage", f.errorMessage) &&
      Resolve(library, "PQfinish", f.finish) && Resolve(library, "PQreset", f.reset) &&
      Resolve(library, "PQsetClientEncoding", f.setClientEncoding) &&
      Resolve(library, "PQexec", f.exec) && Resolve(library, "PQprepare", f.prepare) &&
      Resolve(library, "PQexecPrepared", f.execPrepared) &&
      Resolve(library, "PQresultStatus", f.resultStatus) &&
      Resolve(library, "PQresultErrorField", f.resultErrorField) &&
      Resolve(library, "PQresultErrorMessage", f.resultErrorMessage) &&
      Resolve(library, "PQclear", f.clear) && Resolve(library, "PQntuples", f.ntuples) &&
      Resolve(library, "PQnfields", f.nfields) && Resolve(library, "PQftype", f.ftype) &&
      Resolve(library, "PQgetisnull", f.getisnull) && Resolve(library, "PQgetvalue", f.getvalue) &&
      Resolve(library, "PQgetlength", f.getlength) && Resolve(library, "PQcmdTuples", f.cmdTuples);
  if (!all) loaded.fault = std::string(kLibPq) + ": a function is missing";
  return loaded;
}

}  // namespace

const LibPq& Pq() {
  // Load reports failure through fault instead of throwing, so the static counts as initialised
  // and a failed load is not tried again.
  static const Loaded loaded = Load();
  if (!loaded.fault.empty()) throw Error(ErrorKind::Unreachable, loaded.fault);
  return loaded.functions;
}

}  // namespace storage
