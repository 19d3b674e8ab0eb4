#include "cli/batch_layout.h"

#include <stdexcept>

#include "cli/batch_limits.h"

namespace cli {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

bool LayoutSniffer::Add(std::string_view bytes) {
  text_.append(bytes);
  if (!done_) Scan();
  return done_;
}

void LayoutSniffer::End() {
  // A whole mark has been taken by Scan already; a part of one is text.
  bomKnown_ = true;
  done_ = true;
}

void LayoutSniffer::Scan() {
  if (!bomKnown_) {
    const size_t n = std::min(text_.size(), kBom.size());
    if (text_.compare(0, n, kBom.substr(0, n)) == 0 && n < kBom.size()) return;  // wait
    if (n == kBom.size() && text_.compare(0, n, kBom) == 0) {
      layout_.bom = true;
      text_.erase(0, kBom.size());
    }
    bomKnown_ = true;
  }
  if (!lineStarted_) {
    // Empty lines before the header are no rows (libcsv skips them too): they are dropped, so
    // that the delimiter and the line end come from the header line and the empty lines do
    // not count towards its length. A line end is LF, CR LF or a CR alone.
    size_t at = 0;
    while (at < text_.size() && (text_[at] == '\n' || text_[at] == '\r')) {
      if (text_[at] == '\r' && at + 1 == text_.size()) break;  // whether LF follows is not known
      at += text_[at] == '\r' && text_[at + 1] == '\n' ? 2 : 1;
    }
    text_.erase(0, at);
    if (text_.empty() || text_[0] == '\r') return;
    lineStarted_ = true;
  }
  for (; scanned_ < text_.size(); ++scanned_) {
    const char c = text_[scanned_];
    if (c == '"') quoted_ = !quoted_;
    if (quoted_) continue;
    if ((c == ';' || c == ',') && !delimiterKnown_) {
      layout_.delimiter = c;
      delimiterKnown_ = true;
    }
    if (c == '\n') {
      done_ = true;
      return;
    }
    if (c == '\r') {
      if (scanned_ + 1 == text_.size()) return;  // whether "\r\n" follows is not known yet
      if (text_[scanned_ + 1] == '\n') layout_.eol = "\r\n";
      done_ = true;
      return;
    }
  }
  if (text_.size() > maxLine_)
    throw std::runtime_error("--batch: the header row is longer than " + SizeText(maxLine_));
}

}  // namespace cli
