/*
 * Checks the main menu's choices 5, 6 and 7: the first pages KUMRO.HLP on the program's own
 * screen, the other two hand KUMRO.ERR and KUMRO.DOC to an outside viewer. Each test writes its
 * files, runs a key script and then reads the screen as it stood when the keys ran out, so the
 * number of keys after "5{Enter}" picks the page that is looked at. A missing file or viewer shows
 * as a warning on row 25.
 */
#include "help/documents.h"

#include <gtest/gtest.h>

#include "support/fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::Scenario;

constexpr const char* kPrompt = "- PRESS ANY KEY TO CONTINUE";

// The number in each line tells its place in the file, so a test can see which line a page began
// or ended with. Lines end in CR LF here, while other tests use a bare LF; the pager takes both.
std::string NumberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "LINE " + std::to_string(i) + "\r\n";
  return text;
}

class DocumentsTest : public ::testing::Test {
 protected:
  // Written before the test body, since the program looks for its system file when Run starts it.
  void SetUp() override { testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor); }
  Scenario s;
};

// 44 lines: two full pages, each with the prompt, then the prompt on an empty
// screen, then the main menu.
TEST(HelpTextTest, FortyFourLinesShowTwoPagesAndTheFinalPrompt) {
  // Each blank after Enter is one more key at the prompt: none leaves page one, one leaves page
  // two, two the empty screen, and three lead back to the menu.
  struct Case {
    const char* keys;
    const char* row1;
    const char* row22;
    const char* row25;
  } cases[] = {
      {"5{Enter}", "LINE 1", "LINE 22", kPrompt},
      {"5{Enter} ", "LINE 23", "LINE 44", kPrompt},
      {"5{Enter}  ", "", "", kPrompt},
      {"5{Enter}   ", "PROGRAM VO001020 VERSION  6.04", "", ""},
  };
  for (const Case& c : cases) {
    Scenario s;
    testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
    s.dir.Write("KUMRO.HLP", NumberedLines(44));
    EXPECT_FALSE(s.Run(c.keys));
    EXPECT_EQ(s.Line(1), c.row1) << c.keys;
    EXPECT_EQ(s.Line(22), c.row22) << c.keys;
    EXPECT_EQ(s.Line(23), "") << c.keys;
    EXPECT_EQ(s.Line(25), c.row25) << c.keys;
  }
}

TEST_F(DocumentsTest, PageLayoutAndTheBlinkingPrompt) {
  // The end mark counts by how the line begins, so the words after it do not matter, and neither
  // that line nor those below it are shown.
  s.dir.Write("KUMRO.HLP", "FIRST\nSECOND\n/* the rest is not shown\nHIDDEN\n");
  EXPECT_FALSE(s.Run("5{Enter}"));
  EXPECT_EQ(s.Line(1), "FIRST");
  EXPECT_EQ(s.Line(2), "SECOND");
  EXPECT_EQ(s.Line(3), "");
  EXPECT_EQ(s.Line(25), kPrompt);
  EXPECT_EQ(s.console.screen().At(25, 1).fg, 16);  // the "-" blinks
  EXPECT_EQ(s.console.BeepCount(), 1);
}

TEST_F(DocumentsTest, FirstLineEndMarkShowsAnEmptyScreen) {
  s.dir.Write("KUMRO.HLP", "/*\nHIDDEN\n");
  EXPECT_FALSE(s.Run("5{Enter}"));
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(s.Line(row), "") << "row " << row;
  EXPECT_EQ(s.Line(25), kPrompt);
}

// A line of 100 characters takes two rows but counts as one of the 22.
TEST_F(DocumentsTest, LongLineWrapsButCountsAsOne) {
  // The letter changes at column 80, so the wrap shows as a row of A followed by a row of B.
  const std::string long_line = std::string(80, 'A') + std::string(20, 'B');
  s.dir.Write("KUMRO.HLP", long_line + "\n" + NumberedLines(22));
  EXPECT_FALSE(s.Run("5{Enter}"));
  EXPECT_EQ(s.Line(1), std::string(80, 'A'));
  EXPECT_EQ(s.Line(2), std::string(20, 'B'));
  EXPECT_EQ(s.Line(3), "LINE 1");
  EXPECT_EQ(s.Line(23), "LINE 21");
  EXPECT_EQ(s.Line(24), "");
  EXPECT_EQ(s.Line(25), kPrompt);
}

TEST_F(DocumentsTest, NextPageAfterAWrappedLine) {
  const std::string long_line = std::string(100, 'A');
  s.dir.Write("KUMRO.HLP", long_line + "\n" + NumberedLines(22));
  EXPECT_FALSE(s.Run("5{Enter} "));
  EXPECT_EQ(s.Line(1), "LINE 22");
  EXPECT_EQ(s.Line(2), "");
}

TEST_F(DocumentsTest, TabsMoveToTheNextStopOfEight) {
  s.dir.Write("KUMRO.HLP", "F1\tHELP\n");
  EXPECT_FALSE(s.Run("5{Enter}"));
  // "F1" fills columns 1 and 2, so the tab moves to column 9 and leaves six blanks.
  EXPECT_EQ(s.Line(1), "F1      HELP");
}

TEST_F(DocumentsTest, MissingHelpFileIsWarnedAbout) {
  EXPECT_FALSE(s.Run("5{Enter}"));
  EXPECT_EQ(s.Line(25), "FILE KUMRO.HLP IS MISSING - PRESS ANY KEY TO CONTINUE");
  EXPECT_EQ(s.Line(3), "0 - RETURN TO DOS");  // over the menu

  // A second scenario presses one key more, to see the state after the warning is answered.
  Scenario t;
  testing::WriteSystemFile(t.dir.path(), testing::TypicalDistributor);
  EXPECT_FALSE(t.Run("5{Enter} "));
  EXPECT_EQ(t.Line(25), "");
  // The warning's table entry is another warning's: its text is put back.
  EXPECT_EQ(t.program.tables.Messages[0], "ORDER IS FULL -");
}

TEST_F(DocumentsTest, InstalledDocumentsAreFoundWhenTheDataDirectoryHasNone) {
  s.program.settings.InstalledDocumentDir = s.dir.File("share");
  std::filesystem::create_directory(s.dir.path() / "share");
  s.dir.Write("share/KUMRO.HLP", "INSTALLED HELP\n");
  EXPECT_FALSE(s.Run("5{Enter}"));
  EXPECT_EQ(s.Line(1), "INSTALLED HELP");
  // The second run finds both copies, and the one in the data directory wins.
  s.dir.Write("KUMRO.HLP", "LOCAL HELP\n");
  EXPECT_FALSE(s.Run("5{Enter}"));
  EXPECT_EQ(s.Line(1), "LOCAL HELP");
}

// The viewer gets the terminal and the file name as its one argument.
TEST_F(DocumentsTest, ViewerShowsTheErrorCodesAndTheManual) {
  struct Case {
    const char* keys;
    const char* file;
  } cases[] = {{"6{Enter}", "KUMRO.ERR"}, {"7{Enter}", "KUMRO.DOC"}};
  for (const Case& c : cases) {
    Scenario run;
    testing::WriteSystemFile(run.dir.path(), testing::TypicalDistributor);
    run.dir.Write(c.file, "TEXT\r\n");
    run.processes.Install("less");
    bool handed_over = false;
    // Samples the console while the viewer runs, the only time the hand-over can be seen; after
    // Run the terminal has been taken back.
    run.processes.OnRun([&](const RecordingProcessRunner::Call&) { handed_over = run.console.suspended(); });
    EXPECT_FALSE(run.Run(c.keys));
    ASSERT_EQ(run.processes.calls().size(), 1u) << c.file;
    EXPECT_EQ(run.processes.calls()[0], (RecordingProcessRunner::Call{"less", {c.file}}));
    EXPECT_TRUE(handed_over) << c.file;
    EXPECT_FALSE(run.console.suspended()) << c.file;  // taken back afterwards
    EXPECT_EQ(run.Line(12), "ENTER OPTION  0") << c.file;
  }
}

TEST_F(DocumentsTest, ViewerNamedByTheSetting) {
  s.environment.Set("KUMRO_VIEWER", "/opt/bin/see");
  s.processes.Install("/opt/bin/see");
  s.dir.Write("KUMRO.DOC", "TEXT\n");
  EXPECT_FALSE(s.Run("7{Enter}"));
  ASSERT_EQ(s.processes.calls().size(), 1u);
  EXPECT_EQ(s.processes.calls()[0].program, "/opt/bin/see");
}

// With neither viewer nor terminal hand-over, the warning names the viewer although the document
// is there.
TEST_F(DocumentsTest, MissingViewerIsNamedEvenWhenTheDocumentExists) {
  s.dir.Write("KUMRO.ERR", "TEXT\n");
  EXPECT_FALSE(s.Run("6{Enter}"));
  EXPECT_EQ(s.Line(25), "FILE less IS MISSING - PRESS ANY KEY TO CONTINUE");
  EXPECT_TRUE(s.processes.calls().empty());
  EXPECT_EQ(s.console.SuspendCount(), 0);
}

TEST_F(DocumentsTest, MissingDocumentIsNamed) {
  // The viewer has to be installed here, or the warning would name it and not the document.
  s.processes.Install("less");
  EXPECT_FALSE(s.Run("7{Enter}"));
  EXPECT_EQ(s.Line(25), "FILE KUMRO.DOC IS MISSING - PRESS ANY KEY TO CONTINUE");
  EXPECT_TRUE(s.processes.calls().empty());
}

}  // namespace
}  // namespace kumro
