#include "cli/sweep.h"

#include "calc/arithmetic.h"
#include "cli/gear.h"
#include "cli/machining.h"

namespace cli {

namespace {

// One cell of a row as calculated: enough to write it in any form.
struct SweepCell {
  double los = 0.0;
  ErrorKind kind = ErrorKind::None;
  bool hasStroke = false, hasTime = false;  // with the machining time
};

// Its machining time, kept apart so that a sweep without one holds 16 bytes a cell.
struct TimeCell {
  double stroke = 0.0, time = 0.0;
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

std::vector<Column> Columns(calc::TGearType gear, bool timed) {
  std::vector<Column> columns = {{"feed", "feed"}};
  ForEachVariant(gear, [&](int32_t v) {
    columns.push_back({std::to_string(v), "los", kInAll, true});
  });
  ForEachVariant(gear, [&](int32_t) { columns.push_back({"", "value", kInJson, true}); });
  if (timed) {
    ForEachVariant(gear, [&](int32_t v) {
      columns.push_back({"stroke " + std::to_string(v), "stroke", kInAll, true});
    });
    ForEachVariant(gear, [&](int32_t v) {
      columns.push_back({"time_min " + std::to_string(v), "time_min", kInAll, true});
    });
  }
  ForEachVariant(gear, [&](int32_t v) {
    columns.push_back({"error " + std::to_string(v), "error", kInAll, true, true});
  });
  return columns;
}

// The cells of one feed, written into cells (one per variant).
void Calculate(calc::TGearType gear, InputTexts texts, const std::string& feed,
               const std::optional<calc::TTimeInput>& time, char point, SweepCell* cells,
               TimeCell* times) {
  texts.feed = feed;
  const Outcome numbers = ConvertNumbers(texts, point);
  const size_t n = VariantCount(gear);
  if (!numbers.ok()) {  // a feed beyond the double range faults every cell
    for (size_t i = 0; i < n; ++i) cells[i] = {0.0, numbers.kind};
    return;
  }
  // The model for each variant, as CalcAllVariants runs it, without the result texts that
  // table writes (a sweep writes its own) or its marks.
  calc::TPlungeInput input = numbers.input;
  size_t i = 0;
  ForEachVariant(gear, [&](int32_t v) {
    input.VariantNo = v;
    SweepCell& cell = cells[i++];
    try {
      cell = {calc::CalcPlungeLength(gear, input), ErrorKind::None};
    } catch (const calc::EMathError& fault) {
      cell = {0.0, KindOfFault(calc::FaultKindOf(fault))};
    }
  });
  for (i = 0; i < n; ++i) {
    SweepCell& cell = cells[i];
    if (!time || cell.kind != ErrorKind::None) continue;
    const calc::TMachiningTime t =
        calc::CalcMachiningTime(*time, numbers.input.Teeth, numbers.input.Feed, cell.los);
    cell.hasStroke = t.HasStroke();
    cell.hasTime = t.Succeeded();
    times[i] = {t.Stroke, t.Time};
  }
}

}  // namespace

bool WriteSweep(std::FILE* out, Format format, calc::TGearType gear, const InputTexts& inputs,
                const calc::FeedSweep& range, const std::optional<calc::TTimeInput>& time, bool raw,
                char point) {
  const size_t n = VariantCount(gear);
  const bool timed = time.has_value();
  const size_t groups = timed ? 5 : 3;  // los, value, [stroke, time_min,] error
  // Only JSON writes the values; the other formats write the texts alone, so the values' copies
  // of the texts are not made for them.
  const bool json = format == Format::Json;
  auto textValue = [json](const std::string& text) { return json ? Json(text) : Json(); };
  auto cellsOf = [&](const std::string& feed, const SweepCell* row, const TimeCell* times) {
    std::vector<Cell> cells(1 + groups * n);
    Cell* los = &cells[1];
    Cell* value = los + n;
    Cell* stroke = value + n;
    Cell* minutes = stroke + n;
    Cell* error = &cells[1 + (groups - 1) * n];
    for (size_t i = 0; i < n; ++i) {
      const SweepCell& c = row[i];
      if (timed) {
        const TimeCell& t = times[i];
        stroke[i] =
            c.hasStroke ? Cell{StrokeText(t.stroke, raw, point), t.stroke} : Cell{"", Json()};
        minutes[i] = c.hasTime ? Cell{TimeText(t.time, raw, point), t.time} : Cell{"", Json()};
      }
      if (c.kind == ErrorKind::None) {
        const std::string text = LosText(c.los, raw, point);
        los[i] = {text, textValue(text)};
        value[i] = {"", c.los};
        error[i] = {"", Json()};
      } else {
        const std::string message = c.kind == ErrorKind::Input
                                        ? InputErrorMessage("--feed", feed, true, point)
                                        : FaultMessage(c.kind);
        los[i] = {"", Json()};
        value[i] = {"", Json()};
        error[i] = {message, textValue(message)};
      }
    }
    cells[0] = {feed, textValue(feed)};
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
  TableWriter writer(out, format, Columns(gear, timed), frame);
  bool faulted = false;
  calc::detail::ArithmeticScope scope;  // one floating-point environment for every row
  if (format != Format::Text) {         // streamed: the rows are never held together
    std::vector<SweepCell> row(n);
    std::vector<TimeCell> times(timed ? n : 0);
    writer.Start();
    for (size_t i = 0; i < range.Count(); ++i) {
      const std::string feed = range.FeedText(i);
      Calculate(gear, inputs, feed, time, point, row.data(), times.data());
      faulted |= faultedIn(row.data());
      writer.Write(cellsOf(feed, row.data(), times.data()));
    }
    writer.Finish();
    return faulted;
  }
  // Aligned text needs every row's width before the first line: the rows are calculated once
  // and kept as numbers and fault kinds, then written.
  std::vector<SweepCell> all(range.Count() * n);
  std::vector<TimeCell> times(timed ? all.size() : 0);
  auto timesAt = [&](size_t i) { return timed ? &times[i * n] : nullptr; };
  for (size_t i = 0; i < range.Count(); ++i) {
    const std::string feed = range.FeedText(i);
    Calculate(gear, inputs, feed, time, point, &all[i * n], timesAt(i));
    faulted |= faultedIn(&all[i * n]);
    writer.Measure(cellsOf(feed, &all[i * n], timesAt(i)));
  }
  writer.Start();
  for (size_t i = 0; i < range.Count(); ++i)
    writer.Write(cellsOf(range.FeedText(i), &all[i * n], timesAt(i)));
  writer.Finish();
  return faulted;
}

}  // namespace cli
