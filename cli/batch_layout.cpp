/*
 * Buffers the input until its header line ends, keeping the scan position and the quote state
 * between calls, so that the byte-order mark, a quoted field or a line end may be cut anywhere.
 */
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
  for (; scanned_ < text_.size(); ++scanned_) {
    const char c = text_[scanned_];
    // A doubled quote flips this twice, so the field stays quoted.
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
      // A lone CR ends the line too, but leaves eol at "\n".
      if (text_[scanned_ + 1] == '\n') layout_.eol = "\r\n";
      done_ = true;
      return;
    }
  }
  // Reached only while the line is unfinished, so text_ holds nothing beyond it.
  if (text_.size() > maxLine_)
    throw std::runtime_error("--batch: the header row is longer than " + SizeText(maxLine_));
}

}  // namespace cli
