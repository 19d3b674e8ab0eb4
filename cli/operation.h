// The whole hobbing operation of one calculation on the command line (calc/operation.h): its
// options, the request they make, and the result in text, CSV, TSV or JSON.
//
// The options the program already has stand for the fields they mean: --face-width, --starts
// and --hob-diameter for b, k and dₐ₀, and --variant, --feed, --overrun, --hob-speed and
// --cutting-speed for the roughing cut's. Every other field has an option of its own, named by
// the presentation library (presentation/operation_texts.h: --spacer, --finishing-feed, ...).
// Any of those, --finishing or --currency asks for the operation, and so does --format in a
// single calculation; each needs the machining time's options. A --finishing-* option implies
// the finishing cut, which --finishing asks for with its defaults alone.
#pragma once

#include <CLI/CLI.hpp>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/operation.h"
#include "cli/calculation.h"
#include "cli/machining.h"
#include "cli/table.h"
#include "presentation/language.h"

namespace cli {

// The texts of the operation's own options, and what CheckOperationOptions made of them.
struct OperationOptions {
  // Indexed by calc::TOperationField; the fields of the options the program already has stay
  // empty here.
  std::array<std::string, calc::kOperationFieldCount> texts;
  bool finishingFlag = false;  // --finishing
  std::string currency;        // --currency; empty: the language's default
  // After parsing.
  bool wanted = false;     // the run is the operation
  bool finishing = false;  // with a finishing cut
  calc::THobSpeedSource finishingSpeed = calc::THobSpeedSource::HobSpeed;
};

// Whether a field has an option of the operation's own.
bool IsOwnOperationOption(calc::TOperationField field);
// The option a field is given with: "--spacer", "--feed" for the roughing cut's feed.
std::string_view OperationOptionName(calc::TOperationField field);

// The options declared before the operation's that its rules refer to.
struct OperationLinks {
  CLI::Option* all;
  CLI::Option* sweep;
  CLI::Option* batch;
  CLI::Option* faceWidth;
  CLI::Option* hobSpeed;
  CLI::Option* cuttingSpeed;
  CLI::Option* hobDiameter;
};
// Declares the operation's options in a group of their own, with the rules CLI11 can express.
// The hob diameter then serves the cutting speed of either cut, so that the roughing cut may
// give n0 and the finishing cut v: --hob-speed no longer excludes it.
void DeclareOperationOptions(CLI::App& app, OperationOptions& o, const OperationLinks& links);

// After parsing, outside a batch: whether the operation is wanted (single: a single
// calculation), whether it has a finishing cut and how that cut's speed is given, and the rules
// CLI11 cannot express (the hob diameter needs a cutting speed of either cut; the operation's
// text takes no --raw). Throws UsageError.
void CheckOperationOptions(const CLI::App& app, bool single, const std::optional<Format>& format,
                           bool raw, OperationOptions& o);

// The operation's request from the option texts: the plunge calculation's variant and feed and
// the machining time's texts for the fields they stand for, the operation's own for the rest.
calc::TOperationRequest OperationRequest(const std::string& variant, const std::string& feed,
                                         const TimeTexts& time, const OperationOptions& o,
                                         char point);

// The columns of the data formats, their CSV and TSV header and their JSON keys alike, ASCII
// and the same in every language.
const std::vector<Column>& OperationColumns();
// A result's cells under them: a figure as the result shows it in the data formats' words (or
// FormatRaw with raw) and as a number in JSON; a figure not worked out is an empty cell and null.
std::vector<Cell> OperationCells(const calc::TOperationResult& result, bool raw, char point,
                                 std::string_view currency);
// The texts of those cells alone, into texts (resized to the columns; its strings reused).
void OperationCellTexts(const calc::TOperationResult& result, bool raw, char point,
                        std::string_view currency, std::vector<std::string>& texts);

// What stopped a figure of a result (a cut's Los, a cut's time, z <= 0, an overflow), each
// message once in the order the single calculation writes them, with the kind the batch's
// error_kind names; the fields named as given (the options, or a batch's columns).
struct OperationFault {
  std::string message;
  ErrorKind kind;
};
struct OperationFaultNames {
  std::string_view teeth, roughingFeed, finishingFeed;
};
std::vector<OperationFault> OperationFaults(const calc::TOperationResult& result,
                                            const OperationFaultNames& names);
// The result as text: each section's title, its lines indented, its warnings, then the notes.
std::string OperationText(const calc::TOperationResult& result, char point,
                          presentation::Language language, std::string_view currency);

struct OperationOutput {
  Format format = Format::Text;
  bool raw = false;
  char point = '.';
  presentation::Language language = presentation::Language::English;
  std::string currency;
};
struct OperationRun {
  bool failed = false;
  // Each refused field (nothing is written then), or each fault that stopped a figure.
  std::vector<std::string> messages;
};
// Converts the request, calculates the operation for the converted plunge inputs and writes it.
// A finishing variant the gear type does not offer is a UsageError, as --variant's is.
OperationRun RunOperation(std::FILE* out, calc::TGearType gear, const calc::TPlungeInput& plunge,
                          const calc::TOperationRequest& request, const OperationOutput& how);

}  // namespace cli
