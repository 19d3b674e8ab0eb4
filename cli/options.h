// The command line: the options, their groups, and the rules between them.
#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "calc/calc.h"
#include "cli/library.h"
#include "cli/machining.h"
#include "cli/operation.h"
#include "cli/table.h"
#include "presentation/language.h"

namespace cli {

enum class Mode { Single, All, Sweep, Batch, Library };

struct Options {
  std::optional<calc::TGearType> gear;
  std::string variant, teeth, helix, module, feed, batch, sweep;
  std::optional<Format> format;
  bool all = false, raw = false;
  std::optional<presentation::Language> language;  // --lang
  TimeTexts time;
  bool timeWanted = false;  // a time option was given
  LibraryCommand library;   // --library with one of its commands
  OperationOptions operation;
  Mode mode = Mode::Single;
};

// Declares the options on app, the rules CLI11 can express among them (which options exclude
// or need which) included. The option values land in options.
void DeclareOptions(CLI::App& app, Options& options);

// After parsing: sets the mode and checks the rules that depend on it or on a value (the helix
// angle for helical gears only, --format only with a table, a hob speed for the time). Throws
// UsageError.
void CheckOptions(const CLI::App& app, Options& options);

}  // namespace cli
