// kumro-data's command table against what is written about it elsewhere: the
// man page's synopsis and the usage lines each command's help shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "tool_runner.h"

namespace kumro::testing {
namespace {

using datatool::Command;
using datatool::Commands;
using datatool::Form;

// The roff of `text` as a reader sees it: no font changes, \- a hyphen.
std::string PlainText(std::string text) {
  text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
  return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

// The lines of the man page's SYNOPSIS after its first paragraph: one per
// form of a command, each ended by .br (other requests are ignored).
std::vector<std::string> ManPageSynopses() {
  std::istringstream page(ReadFile(std::string(KUMRO_SOURCE_DIR) + "/docs/kumro-data.1"));
  std::vector<std::string> synopses;
  std::string line, entry;
  bool in_synopsis = false, after_paragraph = false;
  auto end_entry = [&] {
    if (!entry.empty()) synopses.push_back(PlainText(entry));
    entry.clear();
  };
  while (std::getline(page, line)) {
    if (line.rfind(".SH", 0) == 0) {
      if (in_synopsis) break;
      in_synopsis = line == ".SH SYNOPSIS";
      continue;
    }
    if (!in_synopsis) continue;
    if (line == ".PP") {
      after_paragraph = true;
    } else if (!after_paragraph) {
      continue;
    } else if (line == ".br") {
      end_entry();
    } else if (line.rfind(".", 0) != 0) {
      entry += (entry.empty() ? "" : " ") + line;
    }
  }
  end_entry();
  return synopses;
}

TEST(ToolCommandTable, ManPageSynopsisHasEveryFormOfEveryCommand) {
  std::vector<std::string> expected;
  for (const Command& c : Commands()) {
    for (const Form& form : c.forms) expected.push_back(datatool::Synopsis(c, form));
  }
  EXPECT_EQ(ManPageSynopses(), expected);
}

// The options a synopsis names ("[--date YYMMDD]" names --date).
std::set<std::string> NamedOptions(const std::string& text) {
  std::set<std::string> names;
  const std::regex option(R"(--[a-z-]+)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
    names.insert(it->str());
  return names;
}

TEST(ToolCommandTable, EachCommandTakesTheOptionsItsUsageShows) {
  for (const Command& c : Commands()) {
    std::set<std::string> shown;
    for (const Form& form : c.forms) {
      for (const std::string& name : NamedOptions(form.options)) shown.insert(name);
      EXPECT_TRUE(NamedOptions(form.arguments).empty()) << c.name << ": " << form.arguments;
    }
    std::set<std::string> taken;
    for (datatool::Option o : c.options) taken.insert(datatool::InfoOf(o).name);
    EXPECT_EQ(shown, taken) << c.name;
  }
}

TEST(ToolCommandTable, HelpAndOverviewNameEveryCommand) {
  const std::string overview = datatool::Overview();
  for (const Command& c : Commands()) {
    EXPECT_NE(overview.find(std::string("\n  ") + c.name + " "), std::string::npos) << c.name;
    const std::string help = datatool::HelpText(c);
    EXPECT_EQ(help.rfind("usage: " + datatool::Synopsis(c, c.forms.front()).substr(0, 11), 0), 0u) << help;
    EXPECT_NE(help.find("\n\n"), std::string::npos) << c.name;
    EXPECT_EQ(help.back(), '\n') << c.name;
  }
}

}  // namespace
}  // namespace kumro::testing
