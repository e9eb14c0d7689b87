// The folders of src/ form layers (the list comes from the build): a source
// may include headers of its own folder and of the folders below it, never
// of a folder above. Every include of every source is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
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

// "file:line: #include ..." for every include that runs back up.
std::vector<std::string> UpwardIncludes(const fs::path& src, const std::map<std::string, int>& ranks) {
  static const std::regex include(R"(^\s*#\s*include\s*"([^/"]+)/)");
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), src);
    if (std::distance(relative.begin(), relative.end()) < 2) continue;  // main.cpp links everything
    const auto own = ranks.find(relative.begin()->string());
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      const auto target = ranks.find(match[1].str());
      if (target == ranks.end()) continue;  // a system or test header
      if (own == ranks.end() || target->second > own->second)
        found.push_back("src/" + relative.string() + ":" + std::to_string(number) + ": " + line);
    }
  }
  return found;
}

TEST(IncludeOrder, EveryFolderOfSrcIsALayer) {
  const auto ranks = LayerRanks();
  for (const auto& entry : fs::directory_iterator(fs::path(KUMRO_SOURCE_DIR) / "src")) {
    if (!entry.is_directory()) continue;
    EXPECT_TRUE(ranks.count(entry.path().filename().string())) << entry.path();
  }
}

TEST(IncludeOrder, NoIncludeRunsBackUp) {
  const auto found = UpwardIncludes(fs::path(KUMRO_SOURCE_DIR) / "src", LayerRanks());
  std::string report;
  for (const auto& line : found) report += line + "\n";
  EXPECT_TRUE(found.empty()) << "includes against the layer order:\n" << report;
}

TEST(IncludeOrder, AnUpwardIncludeIsFound) {
  // A scratch tree in which the lowest layer includes the highest.
  const fs::path tree = fs::temp_directory_path() / ("kumro-layers-" + std::to_string(::getpid()));
  fs::create_directories(tree / "platform");
  fs::create_directories(tree / "frame");
  std::ofstream(tree / "platform" / "clock.cpp") << "#include \"platform/clock.h\"\n#include \"frame/run.h\"\n";
  std::ofstream(tree / "frame" / "run.cpp") << "#include \"platform/clock.h\"\n";
  const auto found = UpwardIncludes(tree, LayerRanks());
  fs::remove_all(tree);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], "src/platform/clock.cpp:2: #include \"frame/run.h\"");
}

}  // namespace
