/*
 * Runs the command-line program as a child process and cuts its aligned text output into cells for
 * the tests. RunProgram puts the input in a temporary file, points the child's three standard
 * streams at files, waits for it to end and only then reads back what it wrote. With files instead
 * of pipes, neither side can block on a full pipe, however much is written. TitleStarts and
 * AlignedCells work as a pair: the first finds the column starts in the header, the second cuts
 * the other lines there, both counting UTF-8 characters rather than bytes.
 */
#include "run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TempFile::TempFile(const std::string& content) {
  std::string templ = std::filesystem::temp_directory_path() / "hobcalc-cli-XXXXXX";
  // mkdtemp replaces the X's in place, so templ holds the real folder name only after this call.
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = templ;
  path_ = dir_ + "/file";
  // The unnamed stream is closed at the end of this statement, so the content is in the file
  // before a child opens it.
  std::ofstream(path_, std::ios::binary) << content;
}

TempFile::~TempFile() {
  std::filesystem::remove_all(dir_);
}

ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& input,
                      const std::map<std::string, std::string>& env, const std::string& outPath) {
  TempFile in(input), out(""), err("");
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // Cut at the first '=' only, as a value may itself contain one.
    const size_t eq = entry.find('=');
    if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  vars["LC_ALL"] = "C";
  for (const char* name : {"LANGUAGE", "LC_MESSAGES", "LANG"}) vars.erase(name);
  // Applied after the defaults above, so that a caller can override or remove even LC_ALL.
  for (const auto& [name, value] : env) {
    if (value.empty())
      vars.erase(name);
    else
      vars[name] = value;
  }
  std::vector<std::string> entries;
  for (const auto& [name, value] : vars) entries.push_back(name + "=" + value);
  std::vector<char*> envp, argv;
  // These pointers lead into the strings of entries, as those of argv do into words; neither
  // vector may change from here until the spawn.
  for (std::string& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> words;
#ifdef HOBCALC_CLI_EMULATOR
  // A cross build: the program runs under the emulator that runs the tests (';' between words).
  const std::string emulator = HOBCALC_CLI_EMULATOR;
  // For "a;b" the words start at 0 and 2; the last end is clamped to the size, 3, so start becomes
  // 4 and the loop ends.
  for (size_t start = 0; start <= emulator.size();) {
    const size_t end = std::min(emulator.find(';', start), emulator.size());
    words.push_back(emulator.substr(start, end - start));
    start = end + 1;
  }
#endif
  words.push_back(HOBCALC_CLI);
  words.insert(words.end(), args.begin(), args.end());
  const std::string program = words[0];
  for (std::string& a : words) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.path().c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, (outPath.empty() ? out.path() : outPath).c_str(),
                                   O_WRONLY | (outPath.empty() ? O_TRUNC : 0), 0);
  posix_spawn_file_actions_addopen(&actions, 2, err.path().c_str(), O_WRONLY | O_TRUNC, 0);
  pid_t pid;
  ProgramRun run;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    // A child ended by a signal has no exit status and gives -1, as does a failed spawn.
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = Slurp(out.path());
  run.err = Slurp(err.path());
  return run;
}

namespace {

// The UTF-8 characters of a text, one sequence each.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> chars;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !chars.empty())
      chars.back() += c;
    else
      chars.emplace_back(1, c);
  return chars;
}

}  // namespace

std::vector<std::string> AlignedCells(const std::string& line, const std::vector<size_t>& starts) {
  const std::vector<std::string> chars = Characters(line);
  std::vector<std::string> cells;
  for (size_t k = 0; k < starts.size(); ++k) {
    std::string cell;
    // Columns are two blanks apart: with starts 0 and 6, the first cell is characters 0 to 3.
    const size_t end = k + 1 < starts.size() ? starts[k + 1] - 2 : chars.size();
    for (size_t i = starts[k]; i < end && i < chars.size(); ++i) cell += chars[i];
    // For a cell of blanks only, npos + 1 wraps to 0 and the cell becomes empty.
    cells.push_back(cell.substr(0, cell.find_last_not_of(' ') + 1));
  }
  return cells;
}

std::vector<size_t> TitleStarts(const std::string& header, const std::vector<std::string>& titles) {
  const std::vector<std::string> chars = Characters(header);
  std::string ascii;  // the header with one byte per character, for finding the titles
  // One byte per character makes an index in ascii equal to one in chars, so the starts fit
  // AlignedCells.
  for (const std::string& c : chars) ascii += c.size() == 1 ? c[0] : '?';
  std::vector<size_t> starts;
  size_t at = 0;
  for (const std::string& title : titles) {
    at = ascii.find_first_not_of(' ', at);
    if (at == std::string::npos || ascii.compare(at, title.size(), title) != 0) break;
    starts.push_back(at);
    at += title.size();
  }
  return starts;
}
