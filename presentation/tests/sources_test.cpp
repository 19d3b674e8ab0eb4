// No source outside the presentation library spells a text in Russian: every C++, JavaScript and
// HTML file of the tree, beside presentation/ and the tests' folders, is free of Cyrillic
// characters, comments included, but for the calculate command's own two texts.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "presentation/tests/cyrillic.h"

namespace fs = std::filesystem;

namespace {

// A text that may hold Cyrillic characters outside the presentation library, by file and text.
struct Exemption {
  const char* Path;  // from the top of the tree
  const char* Text;
};

// The calculate command's texts, which RunCalculation returns and FormatResultText writes: part
// of the calculation's contract with the programs built against it.
const std::vector<Exemption> kExemptions = {
    {"calc/text.h", "InputErrorText = \"Ошибка в исходных данных!\""},
    {"calc/text.h", "UnitSuffix = \" мм\""},
};

bool IsScanned(const fs::path& file) {
  static const std::set<std::string> extensions = {".h",    ".hpp", ".hh",  ".c",
                                                   ".cpp",  ".cc",  ".cxx", ".inl",  // C++
                                                   ".js",   ".mjs", ".cjs",          // JavaScript
                                                   ".html", ".htm"};
  return extensions.count(file.extension().string()) > 0;
}

// A folder the check leaves out: the presentation library, the tests (they state the texts they
// expect), a build tree, the packages npm installs, and hidden folders such as .git.
bool IsLeftOut(const fs::path& folder, const fs::path& root) {
  const std::string name = folder.filename().string();
  return name == "tests" || name == "node_modules" || (!name.empty() && name[0] == '.') ||
         fs::relative(folder, root) == "presentation" || fs::exists(folder / "CMakeCache.txt");
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every line of the scanned sources under root that holds a Cyrillic character once the
// exemptions' texts are taken out, as "path:line"; then "path: no «text»" for an exemption whose
// file holds its text no longer, so that none outlives its reason and a tree not read at all
// cannot pass.
std::vector<std::string> CyrillicOutsidePresentation(const fs::path& root,
                                                     const std::vector<Exemption>& exemptions) {
  std::set<std::string> paths;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->is_directory()) {
      if (IsLeftOut(it->path(), root)) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && IsScanned(it->path()))
      paths.insert(fs::relative(it->path(), root).generic_string());
  }
  std::vector<std::string> found;
  std::vector<bool> used(exemptions.size());
  for (const std::string& path : paths) {
    std::string text = ReadAll(root / path);
    for (size_t i = 0; i < exemptions.size(); ++i) {
      const std::string exempt = exemptions[i].Text;
      const size_t at = path == exemptions[i].Path ? text.find(exempt) : std::string::npos;
      if (at == std::string::npos) continue;
      text.replace(at, exempt.size(), exempt.size(), ' ');  // keeps the lines where they are
      used[i] = true;
    }
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
      if (FirstCyrillic(line) != 0) found.push_back(path + ":" + std::to_string(number));
  }
  for (size_t i = 0; i < exemptions.size(); ++i)
    if (!used[i])
      found.push_back(std::string(exemptions[i].Path) + ": no «" + exemptions[i].Text + "»");
  return found;
}

// A small tree in a temporary folder, removed with the object.
class PlantedTree {
 public:
  PlantedTree() {
    std::string pattern = (fs::temp_directory_path() / "hobcalc-sources-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
  }
  ~PlantedTree() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  PlantedTree(const PlantedTree&) = delete;
  PlantedTree& operator=(const PlantedTree&) = delete;

  void Plant(const std::string& path, const std::string& text) const {
    fs::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path, std::ios::binary) << text;
  }
  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
};

}  // namespace

// The tree as it is: every folder, the one exemption of calc/text.h.
TEST(Sources, NoCyrillicOutsidePresentation) {
  const fs::path root = HOBCALC_SOURCE_DIR;
  ASSERT_TRUE(fs::exists(root / "presentation/catalogue.cpp")) << root;
  for (const std::string& line : CyrillicOutsidePresentation(root, kExemptions))
    ADD_FAILURE() << line << " holds a Cyrillic character: its text belongs to presentation/";
}

// The check finds what is planted wherever it is planted, in code or in a comment, and only the
// exemptions' own texts pass; what it leaves out stays out.
TEST(Sources, PlantedCyrillicIsFound) {
  const PlantedTree tree;
  // Found.
  tree.Plant("bench/window.cpp", "#include <QLabel>\n\nQLabel label(\"Расчёт\");\n");
  tree.Plant("fuzz/target.cpp", "int x;  // the Cyrillic а, which reads as a Latin one\n");
  tree.Plant("web/src/main.js", "const a = 1;\nconst feed = 'Подача';\n");
  tree.Plant("web/tools/bundle.mjs", "export const unit = `мм`;\n");
  tree.Plant("web/src/index.html", "<!doctype html>\n<title>Расчет</title>\n");
  tree.Plant("ui/kit/widgets/Form.h", "\n\n\n// Форма\n");
  tree.Plant("calc/text.h",
             "inline constexpr const char* InputErrorText = \"Ошибка в исходных данных!\";\n"
             "inline constexpr const char* UnitSuffix = \" мм\";\n"
             "inline constexpr const char* Other = \"Ошибка в исходных данных!\";\n");
  // Not found: ASCII, escapes, the presentation library, tests, a build tree, npm's packages,
  // hidden folders and files of other kinds.
  tree.Plant("bench/clean.cpp", "const char16_t* glyph = u\"A\\u044F\";\n");
  tree.Plant("presentation/catalogue.cpp", "\"Ширина венца\"\n");
  tree.Plant("calc/tests/text_test.cpp", "\"Ошибка\"\n");
  tree.Plant("web/tests/page.test.mjs", "'Подача'\n");
  tree.Plant("build/release/CMakeCache.txt", "\n");
  tree.Plant("build/release/ui/qrc_icons.cpp", "// Расчет\n");
  tree.Plant("web/node_modules/uplot/dist/uPlot.esm.js", "'Ось'\n");
  tree.Plant(".git/hooks/hook.js", "'Ось'\n");
  tree.Plant("data/hobcalc.desktop", "Name[ru]=Расчет\n");
  tree.Plant("scripts/tool.py", "'Расчет'\n");

  const std::vector<std::string> expected = {
      "bench/window.cpp:3",      "calc/text.h:3",        "fuzz/target.cpp:1",
      "ui/kit/widgets/Form.h:4", "web/src/index.html:2", "web/src/main.js:2",
      "web/tools/bundle.mjs:1",
  };
  EXPECT_EQ(CyrillicOutsidePresentation(tree.Root(), kExemptions), expected);

  // An exemption whose text is gone is reported, and no longer excuses anything.
  tree.Plant("calc/text.h", "inline constexpr const char* UnitSuffix = \" mm\";  // мм\n");
  const std::vector<std::string> stale = {
      "bench/window.cpp:3",
      "calc/text.h:1",
      "fuzz/target.cpp:1",
      "ui/kit/widgets/Form.h:4",
      "web/src/index.html:2",
      "web/src/main.js:2",
      "web/tools/bundle.mjs:1",
      "calc/text.h: no «InputErrorText = \"Ошибка в исходных данных!\"»",
      "calc/text.h: no «UnitSuffix = \" мм\"»",
  };
  EXPECT_EQ(CyrillicOutsidePresentation(tree.Root(), kExemptions), stale);
  // So is one whose file is not there to read.
  fs::remove(tree.Root() / "calc/text.h");
  EXPECT_EQ(CyrillicOutsidePresentation(tree.Root(), {{"calc/text.h", "UnitSuffix"}}),
            std::vector<std::string>({"bench/window.cpp:3", "fuzz/target.cpp:1",
                                      "ui/kit/widgets/Form.h:4", "web/src/index.html:2",
                                      "web/src/main.js:2", "web/tools/bundle.mjs:1",
                                      "calc/text.h: no «UnitSuffix»"}));
}
