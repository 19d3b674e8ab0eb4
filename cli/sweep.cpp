#include "cli/sweep.h"

#include <nlohmann/json.hpp>

#include "cli/single.h"

namespace cli {

namespace {

struct SweepRow {
  std::string feed;
  std::vector<std::string> los, error;
  std::vector<double> value;
  bool faulted = false;
};

size_t VariantCount(calc::TGearType gear) {
  return gear == calc::gtSpur ? calc::SpurVariants.size() : calc::HelicalVariants.size();
}

int32_t VariantAt(calc::TGearType gear, size_t i) {
  return gear == calc::gtSpur ? calc::SpurVariants[i] : calc::HelicalVariants[i];
}

void Compute(const SweepInputs& in, const std::string& feed, bool raw, SweepRow& row) {
  const size_t n = VariantCount(in.gear);
  row.feed = feed;
  row.los.assign(n, "");
  row.error.assign(n, "");
  row.value.assign(n, 0.0);
  row.faulted = false;
  calc::TAllVariants all;
  try {
    all = calc::CalcAllVariants(in.gear, calc::ConvertInputs(in.teeth, in.helix, in.module, feed));
  } catch (const base::Exception& fault) {  // a feed beyond the double range faults every cell
    const std::string message =
        dynamic_cast<const calc::EConvertError*>(&fault) ? calc::InputErrorText : fault.what();
    row.error.assign(n, message);
    row.faulted = true;
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    const calc::TVariantOutcome& cell = all.Rows[i];
    if (cell.Succeeded) {
      row.los[i] = raw ? FormatRaw(cell.Los) : cell.Text;
      row.value[i] = cell.Los;
    } else {
      row.error[i] = cell.Text;
      row.faulted = true;
    }
  }
}

Row Header(calc::TGearType gear) {
  Row header = {"feed"};
  for (size_t i = 0; i < VariantCount(gear); ++i)
    header.push_back(std::to_string(VariantAt(gear, i)));
  for (size_t i = 0; i < VariantCount(gear); ++i)
    header.push_back("error " + std::to_string(VariantAt(gear, i)));
  return header;
}

Row Cells(const SweepRow& row) {
  Row cells = {row.feed};
  cells.insert(cells.end(), row.los.begin(), row.los.end());
  cells.insert(cells.end(), row.error.begin(), row.error.end());
  return cells;
}

void Put(std::FILE* out, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), out);
}

std::string JsonRow(const SweepRow& row) {
  using Json = nlohmann::ordered_json;
  Json los = Json::array(), value = Json::array(), error = Json::array();
  for (size_t i = 0; i < row.los.size(); ++i) {
    const bool ok = row.error[i].empty();
    los.push_back(ok ? Json(row.los[i]) : Json());
    value.push_back(ok ? Json(row.value[i]) : Json());
    error.push_back(ok ? Json() : Json(row.error[i]));
  }
  Json item;
  item["feed"] = row.feed;
  item["los"] = std::move(los);
  item["value"] = std::move(value);
  item["error"] = std::move(error);
  return item.dump();
}

}  // namespace

void CheckSweepInputs(const SweepInputs& inputs) {
  calc::ConvertInputs(inputs.teeth, inputs.helix, inputs.module, "0");
}

bool WriteSweep(std::FILE* out, Format format, const SweepInputs& inputs, const FeedRange& range,
                bool raw) {
  SweepRow row;
  bool faulted = false;
  if (format == Format::Json) {  // streamed: the rows are never held together
    nlohmann::ordered_json variants = nlohmann::ordered_json::array();
    for (size_t i = 0; i < VariantCount(inputs.gear); ++i)
      variants.push_back(VariantAt(inputs.gear, i));
    Put(out, "{\"gear\":\"" + std::string(GearName(inputs.gear)) +
                 "\",\"variants\":" + variants.dump() + ",\"rows\":[\n");
    for (size_t i = 0; i < range.Count(); ++i) {
      Compute(inputs, range.FeedText(i), raw, row);
      faulted |= row.faulted;
      Put(out, JsonRow(row) + (i + 1 < range.Count() ? ",\n" : "\n"));
    }
    Put(out, "]}\n");
    return faulted;
  }
  const Row header = Header(inputs.gear);
  if (format != Format::Text) {
    const char delimiter = format == Format::Tsv ? '\t' : ',';
    Put(out, DelimitedLine(header, delimiter));
    for (size_t i = 0; i < range.Count(); ++i) {
      Compute(inputs, range.FeedText(i), raw, row);
      faulted |= row.faulted;
      Put(out, DelimitedLine(Cells(row), delimiter));
    }
    return faulted;
  }
  // Aligned text: a first pass measures the columns (and finds the error columns that stay
  // empty, which are left out); the second computes the rows again and writes them.
  Widths widths;
  Widths content;
  for (size_t i = 0; i < range.Count(); ++i) {
    Compute(inputs, range.FeedText(i), raw, row);
    widths.Measure(Cells(row));
    content.Measure(Cells(row));
  }
  widths.Measure(header);
  std::vector<bool> keep(header.size(), true);
  for (size_t c = 1 + VariantCount(inputs.gear); c < header.size(); ++c) keep[c] = content[c] > 0;
  Put(out, AlignedLine(header, widths, keep));
  for (size_t i = 0; i < range.Count(); ++i) {
    Compute(inputs, range.FeedText(i), raw, row);
    faulted |= row.faulted;
    Put(out, AlignedLine(Cells(row), widths, keep));
  }
  return faulted;
}

}  // namespace cli
