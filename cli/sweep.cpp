#include "cli/sweep.h"

#include "cli/gear.h"

namespace cli {

namespace {

// One cell of a row as calculated: enough to write it in any form.
struct SweepCell {
  double los = 0.0;
  ErrorKind kind = ErrorKind::None;
};

template <typename F>
void ForEachVariant(calc::TGearType gear, F f) {
  if (gear == calc::gtSpur)
    for (const int32_t v : calc::SpurVariants) f(v);
  else
    for (const int32_t v : calc::HelicalVariants) f(v);
}

size_t VariantCount(calc::TGearType gear) {
  return gear == calc::gtSpur ? calc::SpurVariants.size() : calc::HelicalVariants.size();
}

std::vector<Column> Columns(calc::TGearType gear) {
  std::vector<Column> columns = {{"feed", "feed"}};
  ForEachVariant(gear, [&](int32_t v) {
    columns.push_back({std::to_string(v), "los", kInAll, true});
  });
  ForEachVariant(gear, [&](int32_t) { columns.push_back({"", "value", kInJson, true}); });
  ForEachVariant(gear, [&](int32_t v) {
    columns.push_back({"error " + std::to_string(v), "error", kInAll, true, true});
  });
  return columns;
}

// The cells of one feed, written into cells (one per variant).
void Calculate(calc::TGearType gear, InputTexts texts, const std::string& feed, char point,
               SweepCell* cells) {
  texts.feed = feed;
  const Outcome numbers = ConvertNumbers(texts, point);
  const size_t n = VariantCount(gear);
  if (!numbers.ok()) {  // a feed beyond the double range faults every cell
    for (size_t i = 0; i < n; ++i) cells[i] = {0.0, numbers.kind};
    return;
  }
  const calc::TAllVariants all = calc::CalcAllVariants(gear, numbers.input, point);
  for (size_t i = 0; i < n; ++i) {
    const calc::TVariantOutcome& row = all.Rows[i];
    cells[i] = row.Succeeded ? SweepCell{row.Los, ErrorKind::None}
                             : SweepCell{0.0, KindOfFaultMessage(row.Text)};
  }
}

}  // namespace

bool WriteSweep(std::FILE* out, Format format, calc::TGearType gear, const InputTexts& inputs,
                const calc::FeedSweep& range, bool raw, char point) {
  const size_t n = VariantCount(gear);
  auto cellsOf = [&](const std::string& feed, const SweepCell* row) {
    std::vector<Cell> cells(1 + 3 * n);
    cells[0] = {feed, feed};
    for (size_t i = 0; i < n; ++i) {
      const SweepCell& c = row[i];
      if (c.kind == ErrorKind::None) {
        const std::string los = LosText(c.los, raw, point);
        cells[1 + i] = {los, los};
        cells[1 + n + i] = {"", c.los};
        cells[1 + 2 * n + i] = {"", Json()};
      } else {
        const std::string message = c.kind == ErrorKind::Input
                                        ? InputErrorMessage("--feed", feed, true, point)
                                        : FaultMessage(c.kind);
        cells[1 + i] = {"", Json()};
        cells[1 + n + i] = {"", Json()};
        cells[1 + 2 * n + i] = {message, message};
      }
    }
    return cells;
  };
  auto faultedIn = [n](const SweepCell* row) {
    for (size_t i = 0; i < n; ++i)
      if (row[i].kind != ErrorKind::None) return true;
    return false;
  };

  JsonFrame frame;
  frame.head["gear"] = GearName(gear);
  Json& variants = frame.head["variants"] = Json::array();
  ForEachVariant(gear, [&](int32_t v) { variants.push_back(v); });
  TableWriter writer(out, format, Columns(gear), frame);
  bool faulted = false;
  if (format != Format::Text) {  // streamed: the rows are never held together
    std::vector<SweepCell> row(n);
    writer.Start();
    for (size_t i = 0; i < range.Count(); ++i) {
      const std::string feed = range.FeedText(i);
      Calculate(gear, inputs, feed, point, row.data());
      faulted |= faultedIn(row.data());
      writer.Write(cellsOf(feed, row.data()));
    }
    writer.Finish();
    return faulted;
  }
  // Aligned text needs every row's width before the first line: the rows are calculated once
  // and kept as numbers and fault kinds, then written.
  std::vector<SweepCell> all(range.Count() * n);
  for (size_t i = 0; i < range.Count(); ++i) {
    const std::string feed = range.FeedText(i);
    Calculate(gear, inputs, feed, point, &all[i * n]);
    faulted |= faultedIn(&all[i * n]);
    writer.Measure(cellsOf(feed, &all[i * n]));
  }
  writer.Start();
  for (size_t i = 0; i < range.Count(); ++i) writer.Write(cellsOf(range.FeedText(i), &all[i * n]));
  writer.Finish();
  return faulted;
}

}  // namespace cli
