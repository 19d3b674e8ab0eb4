// The byte-order mark, delimiter and line end of a batch, found in its header line: the first
// line that is not empty.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

struct TextLayout {
  bool bom = false;        // the input starts with a UTF-8 byte-order mark
  char delimiter = ',';    // ';' or ',', whichever comes first outside quotes in the header line
  std::string eol = "\n";  // "\r\n" when the header line ends so
};

// Gathers the input up to the end of its header line, looking at each byte once, however the
// input is cut into pieces.
class LayoutSniffer {
 public:
  // A header line longer than maxLine bytes is refused.
  explicit LayoutSniffer(size_t maxLine) : maxLine_(maxLine) {}

  // Takes the next piece of input; returns whether the header line has ended. Throws
  // std::runtime_error once the line is longer than maxLine.
  bool Add(std::string_view bytes);
  // The input has ended: the layout is what was found so far.
  void End();

  const TextLayout& layout() const { return layout_; }
  // Every byte taken, without the byte-order mark and the empty lines before the header; the
  // header line and what followed it.
  std::string& text() { return text_; }

 private:
  void Scan();

  const size_t maxLine_;
  std::string text_;
  TextLayout layout_;
  size_t scanned_ = 0;
  bool bomKnown_ = false, lineStarted_ = false, quoted_ = false, delimiterKnown_ = false,
       done_ = false;
};

}  // namespace cli
