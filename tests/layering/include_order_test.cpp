// The folders of src/ form layers (the list comes from the build): a source
// may include headers of its own folder and of the folders below it, never
// of a folder above. The data tool in tools/ stands beside the program: it
// may include the files' layers (platform/, text/, records/) and the sales
// journal, nothing of the screens. Every include of every source is read.
// The names are checked too: no two folders differ by a letter or two, and
// no two headers or test files share a name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::map<std::string, int> LayerRanks() {
  std::map<std::string, int> ranks;
  std::istringstream layers(KUMRO_LAYERS);
  std::string layer;
  for (int rank = 0; layers >> layer; ++rank) ranks[layer] = rank;
  return ranks;
}

// The highest layer the data tool may include, and the folders above it that
// it may include as well.
constexpr const char* kToolTopLayer = "records";
const std::set<std::string> kToolFolders = {"journal"};
// Single headers above it the tool may include, each for a reason:
// invoice/invoice_number.h: the tool checks and sets the same last invoice
// number as the program and reads the number of a finished ORDER.FLE; the
// rules are the invoice's own (a copy would drift from them) and draw nothing.
// invoice/finished_invoice.h: journal-repair takes ORDER.FLE only when it ends
// as the program ends a finished invoice, by the same rule.
const std::set<std::string> kToolHeaders = {"invoice/invoice_number.h", "invoice/finished_invoice.h"};
// Files of the tool that may use the whole program: demo_journal.cpp finishes
// the demo's invoices with the program itself, on a scratch copy of the demo
// data set, so that its journal holds what a day's work would leave.
const std::set<std::string> kToolFilesUsingTheProgram = {"demo_journal.cpp"};

const std::regex& IncludeOfAFolder() {
  static const std::regex include(R"(^\s*#\s*include\s*"(([^/"]+)/[^"]+)\")");
  return include;
}

// "file:line: #include ..." for every include under `root` (shown as
// `shown`) whose target folder `allowed` refuses; `folder` is the including
// file's first folder below root ("" for a file directly in it), and `file`
// its path below root.
template <typename Allowed>
std::vector<std::string> RefusedIncludes(const fs::path& root, const std::string& shown, const Allowed& allowed) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), root);
    const std::string folder =
        std::distance(relative.begin(), relative.end()) < 2 ? std::string() : relative.begin()->string();
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, IncludeOfAFolder())) continue;
      if (!allowed(folder, match[2].str(), match[1].str(), relative.string()))
        found.push_back(shown + relative.string() + ":" + std::to_string(number) + ": " + line);
    }
  }
  return found;
}

// Includes in src/ that run back up.
std::vector<std::string> UpwardIncludes(const fs::path& src, const std::map<std::string, int>& ranks) {
  return RefusedIncludes(
      src, "src/", [&](const std::string& folder, const std::string& target, const std::string&, const std::string&) {
        if (folder.empty()) return true;  // main.cpp links everything
        const auto to = ranks.find(target);
        if (to == ranks.end()) return true;  // a system or test header
        const auto own = ranks.find(folder);
        return own != ranks.end() && to->second <= own->second;
      });
}

// Includes in tools/ of a layer the data tool may not use.
std::vector<std::string> ToolIncludesAboveRecords(const fs::path& tools, const std::map<std::string, int>& ranks) {
  const int top = ranks.at(kToolTopLayer);
  return RefusedIncludes(
      tools, "tools/",
      [&](const std::string&, const std::string& target, const std::string& header, const std::string& file) {
        if (kToolFilesUsingTheProgram.count(file) > 0) return true;
        const auto to = ranks.find(target);
        if (to == ranks.end()) return true;  // a system header
        return to->second <= top || kToolFolders.count(target) > 0 || kToolHeaders.count(header) > 0;
      });
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// Letters to insert, delete or change to turn a into b.
size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// "name: path, path" for every file name under the roots that ends in
// `suffix` and is found more than once.
std::vector<std::string> SharedNames(const std::vector<fs::path>& roots, const std::string& suffix) {
  std::map<std::string, std::vector<std::string>> paths;
  for (const auto& root : roots) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && name.ends_with(suffix))
        paths[name].push_back(fs::relative(entry.path(), KUMRO_SOURCE_DIR).string());
    }
  }
  std::vector<std::string> shared;
  for (auto& [name, found] : paths) {
    if (found.size() < 2) continue;
    std::sort(found.begin(), found.end());
    std::string line = name + ":";
    for (const auto& path : found) line += " " + path;
    shared.push_back(line);
  }
  return shared;
}

const fs::path kSource = fs::path(KUMRO_SOURCE_DIR);

TEST(IncludeOrder, EveryFolderOfSrcIsALayer) {
  const auto ranks = LayerRanks();
  for (const auto& entry : fs::directory_iterator(kSource / "src")) {
    if (!entry.is_directory()) continue;
    EXPECT_TRUE(ranks.count(entry.path().filename().string())) << entry.path();
  }
}

TEST(IncludeOrder, NoIncludeRunsBackUp) {
  const auto found = UpwardIncludes(kSource / "src", LayerRanks());
  EXPECT_TRUE(found.empty()) << "includes against the layer order:\n" << Lines(found);
}

TEST(IncludeOrder, TheDataToolUsesOnlyTheFilesLayers) {
  const auto found = ToolIncludesAboveRecords(kSource / "tools", LayerRanks());
  EXPECT_TRUE(found.empty()) << "includes of the data tool above " << kToolTopLayer << ":\n" << Lines(found);
}

TEST(IncludeOrder, AnUpwardIncludeIsFound) {
  // A scratch tree in which the lowest layer includes the highest, and the
  // data tool a screen.
  const fs::path tree = fs::temp_directory_path() / ("kumro-layers-" + std::to_string(::getpid()));
  fs::create_directories(tree / "src" / "platform");
  fs::create_directories(tree / "src" / "frame");
  fs::create_directories(tree / "tools");
  std::ofstream(tree / "src" / "platform" / "clock.cpp") << "#include \"platform/clock.h\"\n#include \"frame/run.h\"\n";
  std::ofstream(tree / "src" / "frame" / "run.cpp") << "#include \"platform/clock.h\"\n";
  std::ofstream(tree / "tools" / "check.cpp")
      << "#include \"check.h\"\n#include \"records/mbf.h\"\n"
         "#include \"invoice/invoice_number.h\"\n#include \"menu/main_menu.h\"\n";
  const auto upward = UpwardIncludes(tree / "src", LayerRanks());
  const auto tool = ToolIncludesAboveRecords(tree / "tools", LayerRanks());
  fs::remove_all(tree);
  ASSERT_EQ(upward.size(), 1u);
  EXPECT_EQ(upward[0], "src/platform/clock.cpp:2: #include \"frame/run.h\"");
  ASSERT_EQ(tool.size(), 1u);
  EXPECT_EQ(tool[0], "tools/check.cpp:4: #include \"menu/main_menu.h\"");
}

TEST(Names, NoTwoFoldersDifferByALetterOrTwo) {
  std::vector<std::string> folders = {"tools"};
  for (const auto& entry : fs::directory_iterator(kSource / "src"))
    if (entry.is_directory()) folders.push_back(entry.path().filename().string());
  std::sort(folders.begin(), folders.end());
  for (size_t i = 0; i < folders.size(); ++i)
    for (size_t j = i + 1; j < folders.size(); ++j)
      EXPECT_GT(EditDistance(folders[i], folders[j]), 2u) << folders[i] << " and " << folders[j];
}

TEST(Names, NoTwoHeadersShareAName) {
  const auto shared = SharedNames({kSource / "src", kSource / "tools"}, ".h");
  EXPECT_TRUE(shared.empty()) << "headers of the same name:\n" << Lines(shared);
}

TEST(Names, TestsMirrorTheSourceFolders) {
  // Besides a folder per layer: whole-program runs, the data tool, this
  // test, the shared helpers.
  const std::set<std::string> others = {"scenarios", "e2e", "tools", "layering", "support"};
  const auto ranks = LayerRanks();
  for (const auto& entry : fs::directory_iterator(kSource / "tests")) {
    if (!entry.is_directory()) continue;
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(ranks.count(name) || others.count(name)) << entry.path();
  }
}

TEST(Names, NoTwoTestFilesShareAName) {
  const auto shared = SharedNames({kSource / "tests"}, "_test.cpp");
  EXPECT_TRUE(shared.empty()) << "test files of the same name:\n" << Lines(shared);
}

TEST(Names, EditDistanceCountsLetters) {
  EXPECT_EQ(EditDistance("order", "orders"), 1u);
  EXPECT_EQ(EditDistance("order", "order_entry"), 6u);
  EXPECT_EQ(EditDistance("menu", "help"), 3u);
  EXPECT_EQ(EditDistance("", "ui"), 2u);
}

}  // namespace
