// Runs the built hobcalc-cli with arguments, a standard input and locale settings.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ProgramRun {
  int status = -1;  // the exit status
  std::string out, err;
};

// The environment is the test's own with LC_ALL=C and without the other variables that choose
// the language of the output (LANGUAGE, LC_MESSAGES, LANG), unless env says otherwise (an empty
// value removes a variable). Standard output goes to outPath when one is given (out stays
// empty).
ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& input = "",
                      const std::map<std::string, std::string>& env = {},
                      const std::string& outPath = "");

// The cells of a line of aligned text, cut at the columns' starts (counted in characters) and
// without their trailing blanks.
std::vector<std::string> AlignedCells(const std::string& line, const std::vector<size_t>& starts);
// Where each of the titles, which follow one another, starts in the header line of aligned text,
// in characters; the result ends before the first title the header does not hold there.
std::vector<size_t> TitleStarts(const std::string& header, const std::vector<std::string>& titles);

// A file in a fresh temporary folder that is removed with the object.
class TempFile {
 public:
  explicit TempFile(const std::string& content);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string dir_, path_;
};
