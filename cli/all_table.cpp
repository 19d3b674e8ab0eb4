#include "cli/all_table.h"

#include <nlohmann/json.hpp>

#include "cli/single.h"

namespace cli {

namespace {

std::string Hand(int k) {
  return k > 0 ? "+1" : "-1";
}

std::string LosCell(const calc::TVariantOutcome& row, bool raw) {
  if (!row.Succeeded) return "";
  return raw ? FormatRaw(row.Los) : row.Text;
}

void WriteJson(std::FILE* out, calc::TGearType gear, const calc::TAllVariants& all, bool raw) {
  nlohmann::ordered_json doc;
  doc["gear"] = GearName(gear);
  doc["shortest"] = all.Shortest < 0 ? nlohmann::ordered_json()
                                     : nlohmann::ordered_json(all.Rows[all.Shortest].VariantNo);
  nlohmann::ordered_json& rows = doc["variants"] = nlohmann::ordered_json::array();
  for (size_t i = 0; i < all.Rows.size(); ++i) {
    const calc::TVariantOutcome& row = all.Rows[i];
    nlohmann::ordered_json item;
    item["variant"] = row.VariantNo;
    item["los"] =
        row.Succeeded ? nlohmann::ordered_json(LosCell(row, raw)) : nlohmann::ordered_json();
    item["value"] = row.Succeeded ? nlohmann::ordered_json(row.Los) : nlohmann::ordered_json();
    item["error"] = row.Succeeded ? nlohmann::ordered_json() : nlohmann::ordered_json(row.Text);
    item["shortest"] = static_cast<int>(i) == all.Shortest;
    if (const calc::TVariantInfo* info =
            gear == calc::gtHelical ? calc::FindVariantInfo(row.VariantNo) : nullptr) {
      const SetupWords words = DescribeSetup(*info);
      item["rotation"] = words.rotation;
      item["feed"] = words.feed;
      item["feed_sign"] = words.feed_sign;
      item["k0"] = info->K0;
      item["k1"] = info->K1;
      item["sequence"] = words.sequence;
      item["los_is"] = words.los_is;
    }
    rows.push_back(std::move(item));
  }
  const std::string text = doc.dump(2) + "\n";
  std::fwrite(text.data(), 1, text.size(), out);
}

}  // namespace

SetupWords DescribeSetup(const calc::TVariantInfo& info) {
  return {info.Rotation == calc::THobRotation::Clockwise ? "clockwise" : "anticlockwise",
          info.Feed == calc::TFeedDirection::Conventional ? "conventional" : "climb",
          info.FeedSign < 0 ? "-" : "+",
          Hand(info.K0),
          Hand(info.K1),
          std::string(info.CutFrom) + " to " + info.CutTo,
          info.Los == calc::TLosVector::In ? "L_in" : "L_out"};
}

void WriteAllVariants(std::FILE* out, Format format, calc::TGearType gear,
                      const calc::TAllVariants& all, bool raw) {
  if (format == Format::Json) return WriteJson(out, gear, all, raw);
  const bool text = format == Format::Text;
  const bool helical = gear == calc::gtHelical;
  // Aligned text shows the fault in the Los column; the delimited formats keep it apart.
  std::vector<Row> rows;
  Row header = {"variant", "los"};
  if (!text) header.push_back("error");
  header.push_back("shortest");
  if (helical)
    header.insert(header.end(),
                  {"rotation", "feed", "feed sign", "K0", "K1", "sequence", "los is"});
  rows.push_back(std::move(header));
  for (size_t i = 0; i < all.Rows.size(); ++i) {
    const calc::TVariantOutcome& row = all.Rows[i];
    Row cells = {std::to_string(row.VariantNo),
                 text && !row.Succeeded ? row.Text : LosCell(row, raw)};
    if (!text) cells.push_back(row.Succeeded ? "" : row.Text);
    cells.push_back(static_cast<int>(i) == all.Shortest ? "*" : "");
    if (const calc::TVariantInfo* info = helical ? calc::FindVariantInfo(row.VariantNo) : nullptr) {
      const SetupWords w = DescribeSetup(*info);
      cells.insert(cells.end(),
                   {w.rotation, w.feed, w.feed_sign, w.k0, w.k1, w.sequence, w.los_is});
    }
    rows.push_back(std::move(cells));
  }
  WriteTable(out, format, rows);
}

}  // namespace cli
