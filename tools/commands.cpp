/*
 * Takes a kumro-data command line from its words to the exit status. RunCommandLine parses it,
 * finds the command's row in kCommands, checks options and argument counts against that row, takes
 * the data set's lock if the row asks for one and calls the row's Run function. The Run functions
 * turn option texts into dates and numbers, hand the work to other modules and print what came of
 * it. Usage lines, help and overview are built from the same rows, so a row both describes a
 * command and steers it. A UsageError thrown on the way is left to the caller.
 */
#include "commands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>

#include "account_csv.h"
#include "backorder_list.h"
#include "backup.h"
#include "check.h"
#include "create.h"
#include "demo_journal.h"
#include "document_copy.h"
#include "journal_commands.h"
#include "journal_reports.h"
#include "product_csv.h"
#include "records/product_index_service.h"
#include "repair.h"
#include "suite_system.h"
#include "system_settings.h"
#include "tool_error.h"

namespace kumro::datatool {

namespace {

// The documents beside a new demo data set; a missing one is said, not fatal.
void CopyDemoDocuments(const DataSet& set, const std::string& docs) {
  // A directory given with --docs takes the place of the default ones instead of being searched
  // before them.
  const std::vector<std::string> dirs = docs.empty() ? DefaultDocumentDirs() : std::vector<std::string>{docs};
  const DocumentCopy copy = CopyDocuments(set, dirs);
  if (copy.missing.empty()) return;
  std::string names;
  for (const std::string& name : copy.missing) names += (names.empty() ? "" : ", ") + name;
  std::string where;
  for (const std::string& dir : dirs) where += (where.empty() ? "" : " or ") + dir;
  // Standard error keeps this notice apart from the command's own report, and the caller goes on
  // to exit status 0. `where` is empty when there were no default directories to look in, hence
  // the other wording.
  std::fprintf(stderr,
               "kumro-data: %s not found in %s; the program will say so when asked for them (menu choices 5 "
               "to 7)\n",
               names.c_str(), where.empty() ? "any directory" : where.c_str());
}

// A positional DIR of init and demo stands for --dir.
DataSet TargetOf(const CommandLine& cl) {
  // Works on a copy, so that a layout chosen with --suite stays while only the directory changes.
  DataSet set = cl.set;
  if (!cl.args.empty()) {
    // The two are compared as texts: --dir data data passes, --dir ./data data is refused though
    // both name one directory. Without --dir the argument wins over the "." that the parser sets.
    if (cl.dir_given && cl.args[0] != cl.set.dir) throw UsageError(cl.command + ": give the directory once");
    set.dir = cl.args[0];
  }
  return set;
}

// The command's only argument, or `otherwise` when it has none.
std::string ArgumentOr(const Invocation& in, const std::string& otherwise) {
  return in.line.args.empty() ? otherwise : in.line.args[0];
}

// A working date or first month not given is passed on as nullopt, which leaves the default to
// InitDataSet. The lines printed read the record it returns, not the options, so they show the
// defaults too.
int RunInit(const Invocation& in) {
  InitSettings settings;
  settings.audit_trail = in.line.Has(Option::kAuditTrail);
  settings.working_date = in.line.Value(Option::kWorkingDate);
  settings.first_month = in.line.Value(Option::kFirstMonth);
  const SystemRecord sys = InitDataSet(in.set, in.line.Has(Option::kForce), settings);
  std::printf("made an empty %s data set in %s\n", in.set.suite() ? "suite" : "standalone", in.set.dir.c_str());
  // lround makes the date the long that %06ld needs, and the zero padding keeps a year below 10
  // readable: 50312 is printed as 050312.
  if (in.set.suite())
    std::printf(
        "working date %06ld (%s), first month %d, audit trail %s; import-accounts and import-products add "
        "accounts and products\n",
        std::lround(sys.sys_date), sys.sys_date_text.c_str(), sys.sys_first_month, AuditTrailOn(sys) ? "on" : "off");
  return 0;
}

// The data set comes first, since the journal and the documents are put beside its files. Only the
// standalone layout gets a journal, and a missing document does not change the exit status.
int RunDemo(const Invocation& in) {
  DemoDataSet(in.set, in.line.Has(Option::kForce));
  std::printf("made the %s demo data set in %s\n", in.set.suite() ? "suite" : "standalone", in.set.dir.c_str());
  if (!in.set.suite()) std::printf("with a sales journal of %d invoices\n", WriteDemoJournal(in.set));
  CopyDemoDocuments(in.set, in.line.Value(Option::kDocs).value_or(""));
  return 0;
}

// args[0] is there because the row asks for at least one argument. The call's outcome is not
// looked at, so a failed import has to arrive as an exception to give a status other than 0.
int RunImportProducts(const Invocation& in) {
  ImportProducts(in.set, in.line.args[0], in.line.Has(Option::kReplace));
  return 0;
}

int RunExportProducts(const Invocation& in) {
  ExportProducts(in.set, ArgumentOr(in, "-"));
  return 0;
}

int RunImportAccounts(const Invocation& in) {
  RequireSuite(in.set, "import-accounts");
  ImportAccounts(in.set, in.line.args[0], in.line.Has(Option::kReplace));
  return 0;
}

int RunExportAccounts(const Invocation& in) {
  RequireSuite(in.set, "export-accounts");
  ExportAccounts(in.set, ArgumentOr(in, "-"));
  return 0;
}

// An account not given stays nullopt, which lists them all. The range begins at 1 here, as the
// record number is the account number; invoices lets 0 through as well.
int RunBackorders(const Invocation& in) {
  std::optional<int> account;
  if (in.line.Has(Option::kAccount))
    account = WholeNumberArgument("--account", *in.line.Value(Option::kAccount), 1, 32767);
  ListBackorders(in.set, account, stdout);
  return 0;
}

int RunShowSystem(const Invocation& in) {
  ShowSystem(in.set);
  return 0;
}

// Dereferences the lock, so the row of set-system must not say Writes::kNothing: RunCommandLine
// passes a null lock for that. SetSystem gets the lock because RunCommandLine does not call
// RequireLockedSystemFile for this kind of row.
int RunSetSystem(const Invocation& in) {
  SetSystem(in.set, in.line.args, *in.lock);
  return 0;
}

// Findings are the result asked for, so they go to standard output, and status 1 tells a script
// that there were some.
int RunCheck(const Invocation& in) {
  const std::vector<std::string> findings = CheckDataSet(in.set);
  for (const std::string& f : findings) std::printf("%s\n", f.c_str());
  if (findings.empty()) {
    std::printf("no problems found\n");
    return 0;
  }
  std::printf("%zu problem%s found\n", findings.size(), findings.size() == 1 ? "" : "s");
  return 1;
}

// An empty side_file means that nothing was cut; any other holds the name of the file with the
// bytes cut off, and the two lengths are only printed then.
int RunRepair(const Invocation& in) {
  const RepairResult result = RepairDataSet(in.set);
  const std::string path = in.set.Path(kProductFileName);
  if (result.side_file.empty()) {
    std::printf("%s is a whole number of records: nothing to cut; %s is in step\n", path.c_str(),
                kProductIndexFileName);
    return 0;
  }
  // The records kept are the new length over the layout's record length. In the suite layout, with
  // 128 bytes a record, a file of 1000 bytes goes to 896: 7 records kept and 104 bytes set aside.
  // The casts fit the lengths to %llu whatever their own type.
  std::printf("cut %s from %llu to %llu bytes (%llu records); the %llu bytes cut off are in %s; %s rebuilt\n",
              path.c_str(), static_cast<unsigned long long>(result.old_length),
              static_cast<unsigned long long>(result.new_length),
              static_cast<unsigned long long>(result.new_length / in.set.product_length()),
              static_cast<unsigned long long>(result.old_length - result.new_length), result.side_file.c_str(),
              kProductIndexFileName);
  return 0;
}

// Filters not given stay nullopt. The dates are checked one by one: whether --from lies after --to
// is not looked at here.
int RunInvoices(const Invocation& in) {
  const CommandLine& cl = in.line;
  JournalFilter filter;
  filter.from = OptionalDate("--from", cl.Value(Option::kFrom));
  filter.to = OptionalDate("--to", cl.Value(Option::kTo));
  // Has is asked first because the value is dereferenced. Account 0 is accepted, unlike in
  // backorders, so invoices kept under it can be asked for.
  if (cl.Has(Option::kAccount))
    filter.account = WholeNumberArgument("--account", *cl.Value(Option::kAccount), 0, 32767);
  filter.unprinted = cl.Has(Option::kUnprinted);
  ListInvoices(in.set, filter, stdout);
  return 0;
}

// Shared by invoice and reprint, whose rows both ask for exactly one argument, so args[0] is
// there. The top is 32767, after which the numbers start again at 1; that is why both commands
// also take a date.
int InvoiceNumber(const Invocation& in) { return WholeNumberArgument("the invoice number", in.line.args[0], 1, 32767); }

// Number and date are read before the journal is asked for, so a mistyped one is a usage error
// even where there is no journal. A date not given stays nullopt and means the latest invoice with
// that number.
int RunInvoice(const Invocation& in) {
  const int number = InvoiceNumber(in);
  const auto date = OptionalDate("--date", in.line.Value(Option::kDate));
  ShowInvoice(in.set, number, date, in.line.Has(Option::kRaw), stdout);
  return 0;
}

// The line about the printer is reached only when ReprintInvoice returns; a fault must leave it by
// an exception.
int RunReprint(const Invocation& in) {
  const int number = InvoiceNumber(in);
  const auto date = OptionalDate("--date", in.line.Value(Option::kDate));
  ReprintInvoice(in.set, number, date);
  std::printf("invoice %d sent to the printer\n", number);
  return 0;
}

int RunVerifyJournal(const Invocation& in) {
  int64_t entries = 0;
  const std::vector<std::string> findings = VerifyJournal(in.set, &entries);
  for (const std::string& f : findings) std::printf("%s\n", f.c_str());
  if (!findings.empty()) return 1;
  std::printf("%s: %lld invoice entr%s, the chain is whole\n", kJournalFileName, static_cast<long long>(entries),
              entries == 1 ? "y" : "ies");
  return 0;
}

// ORDER.FLE is looked for in the data set's directory also with --suite, unlike check, whose help
// names the current directory for that layout. RepairJournal returns the line to print.
int RunJournalRepair(const Invocation& in) {
  std::printf("%s\n", RepairJournal(in.set, ArgumentOr(in, in.set.Path("ORDER.FLE"))).c_str());
  return 0;
}

// Called by RunReport with "day" in args[0], so a date stands in args[1]; the row allows two
// arguments at most.
int RunDayClosing(const Invocation& in) {
  const CommandLine& cl = in.line;
  // The row's option list is the union over sales, tax and day, so RequireOptions has let these
  // through; they are refused here, before anything is read or printed.
  if (cl.Has(Option::kBy) || cl.Has(Option::kCsv) || cl.Has(Option::kChart) || cl.Has(Option::kFrom) ||
      cl.Has(Option::kTo))
    throw UsageError("report day takes a day and --print only");
  // Without a date the day stays nullopt, which the help explains as the latest invoice's day.
  // "the day" takes the option's place in the message: the day takes a date as YYMMDD, not "5
  // May".
  const auto day =
      cl.args.size() == 2 ? std::optional<std::string>(WorkingDateArgument("the day", cl.args[1])) : std::nullopt;
  DayClosing(in.set, day, cl.Has(Option::kPrint), stdout);
  return 0;
}

// Sorts out what the one row for report cannot: which options, how many arguments and which
// groupings each kind takes. day is handed over whole before the checks that hold for sales and
// tax.
int RunReport(const Invocation& in) {
  const CommandLine& cl = in.line;
  const std::string& kind = cl.args[0];
  if (kind == "day") return RunDayClosing(in);
  if (cl.Has(Option::kPrint)) throw UsageError("--print is an option of report day only");
  if (kind != "sales" && kind != "tax") throw UsageError("report sales, tax or day, not report " + kind);
  // RequireArgs let a second argument pass for the date of day; sales and tax have none.
  if (cl.args.size() > 1) throw UsageError("report " + kind + ": too many arguments");
  // One list serves as the check of --by and, joined with "|", as the text of the refusal, so the
  // two cannot differ: report tax --by day is answered with "report tax needs --by month|rate".
  const std::vector<std::string> groupings = kind == "sales"
                                                 ? std::vector<std::string>{"day", "month", "product", "account"}
                                                 : std::vector<std::string>{"month", "rate"};
  std::string names;
  for (const std::string& g : groupings) names += (names.empty() ? "" : "|") + g;
  const std::optional<std::string>& by = cl.Value(Option::kBy);
  // `by` is tested for presence first, since the search dereferences it. A missing --by and an
  // unknown grouping get the same answer.
  if (!by || std::find(groupings.begin(), groupings.end(), *by) == groupings.end())
    throw UsageError("report " + kind + " needs --by " + names);
  ReportOptions options;
  options.by = *by;
  options.from = OptionalDate("--from", cl.Value(Option::kFrom));
  options.to = OptionalDate("--to", cl.Value(Option::kTo));
  options.csv = cl.Has(Option::kCsv);
  options.chart = cl.Has(Option::kChart);
  if (options.csv && options.chart) throw UsageError("--csv or --chart, not both");
  options.width = ChartWidth();
  if (kind == "sales")
    SalesReport(in.set, options, stdout);
  else
    TaxReport(in.set, options, stdout);
  return 0;
}

// The status is BackupCommand's own, not a fixed 0. The row's kReadsWhole makes RunCommandLine
// take the lock although the data set is only read, so the program cannot change files while they
// are packed.
int RunBackup(const Invocation& in) { return BackupCommand(in.set, in.line.args[0], in.line.Has(Option::kForce)); }

// FILE and DIR are both arguments, so --dir has no place here. It is a global option that
// RequireOptions never sees, so dir_given is handed on for RestoreCommand to judge.
int RunRestore(const Invocation& in) {
  return RestoreCommand(in.set, in.line.args[0], in.line.args[1], in.line.dir_given);
}

int RunExportJournal(const Invocation& in) {
  std::printf("%s\n", ExportJournal(in.set, in.line.args[0], in.line.Has(Option::kForce)).c_str());
  return 0;
}

// Usage lines are broken before this column.
constexpr size_t kUsageWidth = 100;
// The overview's summaries start in this column, after a synopsis that leaves
// two blanks before it; a longer synopsis has a line of its own.
constexpr size_t kSummaryColumn = 29;
// The overview's paragraphs are broken before this column.
constexpr size_t kOverviewWidth = 78;

// Words of a synopsis: "[--from YYMMDD]" is one.
std::vector<std::string> SynopsisWords(const std::string& text) {
  // Blanks split only at depth 0. "N [--date YYMMDD] [--raw]" gives three words, N, [--date
  // YYMMDD] and [--raw], so an option is not parted from its value at a line's end.
  std::vector<std::string> words;
  std::string word;
  int depth = 0;
  for (char c : text) {
    if (c == ' ' && depth == 0) {
      if (!word.empty()) words.push_back(word);
      word.clear();
      continue;
    }
    // Counted, not a yes or no, so that nested brackets stay in one word. A "]" without its "["
    // would take the depth below 0 and the blanks after it would no longer split; synopses must be
    // balanced.
    if (c == '[') ++depth;
    if (c == ']') --depth;
    word += c;
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// `line` and then `words`, broken before `width` columns, with `indent`
// before each line that follows.
std::string Wrap(std::string line, const std::vector<std::string>& words, size_t width, const std::string& indent) {
  // `line` is the line being filled and `text` the lines already ended; the last one is added
  // after the loop, so the result ends with a line feed even when `words` is empty.
  std::string text;
  for (const std::string& word : words) {
    // The 1 is the blank before the word, and a line of exactly `width` characters is still kept.
    // With width 100, a line of 90 takes a word of 9 but not one of 10. A word too long for any
    // line is not cut: it goes on a line of its own and sticks out.
    if (line.size() + 1 + word.size() > width) {
      text += line + "\n";
      line = indent + word;
    } else {
      line += (line.empty() ? "" : " ") + word;
    }
  }
  return text + line + "\n";
}

// Either part may be "" but options may not be null, since its first character is read. N and
// [--raw] give "N [--raw]", two empty parts give "".
std::string JoinForm(const Form& form) {
  std::string text = form.arguments;
  if (*form.options) text += (text.empty() ? "" : " ") + std::string(form.options);
  return text;
}

// The overview's lines about one command.
std::string OverviewEntry(const Command& c) {
  // A row's overview_synopsis, when set, stands for all its forms and keeps the line short: init
  // shows [DIR] and leaves its options to the help. report has none, so each of its three forms
  // gets a line.
  std::vector<std::string> synopses;
  if (c.overview_synopsis) {
    synopses.push_back(c.overview_synopsis);
  } else {
    for (const Form& form : c.forms) synopses.push_back(JoinForm(form));
  }
  std::string text;
  const std::string margin(kSummaryColumn, ' ');
  for (size_t k = 0; k < synopses.size(); ++k) {
    std::string line = "  " + std::string(c.name) + (synopses[k].empty() ? "" : " " + synopses[k]);
    // The synopsis must leave two blanks before column 29, so up to 27 characters share a line
    // with the summary. "  import-products CSV" has 21 and is padded to 29; "  export-journal DIR
    // [--force]" has 30 and ends its line, the summary starting on the next after the margin. With
    // several forms only the last can share its line.
    if (k + 1 < synopses.size() || line.size() + 2 > kSummaryColumn) {
      text += line + "\n";
      line = margin;
    } else {
      line.resize(kSummaryColumn, ' ');
    }
    // The summary follows the last form only. Its first part goes behind `line`, later parts
    // behind the margin, so the two lines of repair's summary stand under each other. `line` is
    // written only along with that first part: a row with an empty summary would lose its synopsis
    // when that is short.
    if (k + 1 == synopses.size()) {
      std::istringstream summary(c.summary);
      std::string part;
      bool first = true;
      while (std::getline(summary, part)) {
        text += (first ? line : margin) + part + "\n";
        first = false;
      }
    }
  }
  return text;
}

// Each row is filled by position, so a new field in the middle moves all that follow. The forms
// are only shown to the user, while the option list and the two counts are what RunCommandLine
// enforces; a changed option therefore needs its form, its list and its help changed together. The
// row's Writes value decides about the lock, and a Run function may use its lock only when that is
// not kNothing. The order of the rows is the order in the overview.
const std::vector<Command> kCommands = {
    {"init",
     {{"[DIR]", "[--force] [--audit-trail] [--working-date YYMMDD] [--first-month M]"}},
     {Option::kForce, Option::kAuditTrail, Option::kWorkingDate, Option::kFirstMonth},
     0,
     1,
     /*dir_argument=*/true,
     /*shows_suite=*/true,
     "make an empty data set",
     "[DIR]",
     "Makes an empty data set in DIR (default: --dir, else the current directory),\n"
     "making the directory when it is missing: DSYS.FLE with one blank system record\n"
     "whose printer port is 1, an empty PRODUCT.FLE and its index PRODUCT.IDX. With\n"
     "--suite also empty ACCOUNTS.FLE, BACKORDR.FLE, SORDER.FLE and RETURNS.FLE,\n"
     "and the system record gets the working date the suite program starts on\n"
     "(--working-date YYMMDD, by default today's; its month too) and the first month\n"
     "of the product year, the month of column 1 of the products' monthly quantities\n"
     "(--first-month M, 1 to 12, by default 1); --audit-trail enables the audit\n"
     "trail (character 6 of the options \"Y\") and makes AUDTRL.FLE. These three are\n"
     "of the suite layout only. import-accounts and import-products then add the\n"
     "accounts and products an order needs.\n"
     "A directory that already holds a data set is refused unless --force.\n",
     Writes::kDataSet,
     RunInit},
    {"demo",
     {{"[DIR]", "[--force] [--docs DOCDIR]"}},
     {Option::kForce, Option::kDocs},
     0,
     1,
     /*dir_argument=*/true,
     /*shows_suite=*/true,
     "make the demo data set, with the help texts and manual",
     "[DIR]",
     "Makes the demo data set in DIR: a distributor in Illinois with its tax rates,\n"
     "handling rate, terms, invoice text blocks and last invoice number 1000, and 33\n"
     "products over every tax category (0 1 2 3 9) and every status: one each of\n"
     "I, Z, T and Y, one deleted product (D, not in the index), the rest A; cases\n"
     "with a handling charge, reductions, stock numbers the eaches prefix W reaches\n"
     "(E1, E2, EAD20, A4010, X6002, Z5003), and the price-file record $&$&$&$&\n"
     "(JAN 2027). With --suite the products carry stock on hand (1001 has 12, 2010\n"
     "has 2), the audit trail is on, and five accounts are made: 1 MORGAN, ELLEN\n"
     "(wholesale), 2 PATEL, RAVI (retail, sponsored by 1), 3 OKAFOR, GRACE (retail,\n"
     "sponsored by 2, a balance of 25.00 carried), 4 NGUYEN, LINDA (retail,\n"
     "tax-exempt, sponsored by 1) and 5 BROOKS, HAROLD (not active); account 3 has\n"
     "two open back orders (2 x 5001 of invoice 995, 1 x 4001 of invoice 999), and\n"
     "DIR/ZE000010, the suite's menu program the program runs when it ends, says so\n"
     "and how to start it again.\n"
     "A directory that already holds a data set is refused unless --force.\n"
     "The help text, error-code texts and user manual (KUMRO.HLP, KUMRO.ERR,\n"
     "KUMRO.DOC) are copied into DIR from DOCDIR, by default from this build's\n"
     "docs/ or else the installed share/kumro; a document found in neither is named\n"
     "on standard error and the data set is made all the same.\n",
     Writes::kDataSet,
     RunDemo},
    {"import-products",
     {{"CSV", "[--replace]"}},
     {Option::kReplace},
     1,
     1,
     /*dir_argument=*/false,
     /*shows_suite=*/true,
     "add products from a CSV file (- for standard input)",
     "CSV",
     "Appends the rows of the CSV file (- for standard input) to PRODUCT.FLE, or with\n"
     "--replace makes them the whole file, and registers every product with the\n"
     "product index. The first row names the columns, in any order:\n"
     "  stock_no description status on_hand pv bv wholesale srp case_qty\n"
     "  tax_category group handling eaches_pct reduction_pct\n"
     "  (suite: last_date tag start_on_hand backordered returned_a returned_b flag\n"
     "   second_count added_yymm month_1 ... month_12)  raw\n"
     "Only stock_no is required; a column left out takes what the program gives a new\n"
     "product (status A, case quantity 1, tax category 0, zero). handling is in\n"
     "currency units (1.50), eaches_pct in percent with two decimals (2.5),\n"
     "reduction_pct in whole percent. A row with an empty stock number is a blank\n"
     "record that keeps its place. Rows with status D are written but not indexed.\n"
     "If any row is bad (a bad number, a tax category other than 0 1 2 3 9, a stock\n"
     "number longer than 8, a description longer than 25 or one that cannot be\n"
     "packed, a status other than I A Z T Y D, a case quantity below 1, a stock number\n"
     "given twice or already on file, ...) nothing is written and every bad line is\n"
     "named on standard error.\n",
     Writes::kDataSet,
     RunImportProducts},
    {"export-products",
     {{"[CSV|-]", ""}},
     {},
     0,
     1,
     /*dir_argument=*/false,
     /*shows_suite=*/true,
     "write every product record as CSV (standard output by default)",
     nullptr,
     "Writes every record of PRODUCT.FLE, in record order, as CSV (see import-products\n"
     "--help for the columns): blank and deleted records and the price-file record\n"
     "included, so that importing the file into a new data set with --replace gives\n"
     "PRODUCT.FLE back byte for byte. A record holding bytes the columns cannot carry\n"
     "(reserved fields set by another program) gets them in the raw column.\n",
     Writes::kNothing,
     RunExportProducts},
    {"import-accounts",
     {{"CSV", "[--replace]"}},
     {Option::kReplace},
     1,
     1,
     /*dir_argument=*/false,
     /*shows_suite=*/true,
     "add accounts from a CSV file (suite; - for standard input)",
     "CSV",
     "Appends the rows of the CSV file (- for standard input) to ACCOUNTS.FLE, or\n"
     "with --replace makes them the whole file; the record number is the account\n"
     "number, so the first row after the header is account 1 of an empty file.\n"
     "The first row names the columns, in any order:\n"
     "  account status tax_code name street city state zip area_code exchange line\n"
     "  tax_exempt_no sponsor handling_rate order_count last_date pv_total bv_total\n"
     "  sales_total retail_total tax_total mtd_pv mtd_bv balance raw\n"
     "A column left out is blank or 0. account, when given, must be the number the\n"
     "row gets. status is one digit (below 7 not active, 8 retail, 9 wholesale);\n"
     "name is \"LAST, FIRST\"; the telephone is area_code, exchange and line (area\n"
     "code 999: none); a tax_exempt_no above 0 makes retail orders tax-free;\n"
     "sponsor is the sponsoring account (0: none); handling_rate is in percent, or\n"
     "in hundredths of a percent above 100 (525 is 5.25 %); last_date is YYMMDD;\n"
     "the totals, month-to-date figures and balance are in currency units.\n"
     "A row the file cannot hold exactly is refused: a text longer than its field\n"
     "(status and tax_code 1, name and street 20, city 13, state 2), a whole number\n"
     "outside -32768 to 32767, a number a single-precision field would keep as\n"
     "another (1234567.89 is kept as 1234567.9); nothing is written then, and each\n"
     "cell is named on standard error with its line and column.\n"
     "check reports sponsors that loop or are no account, and unknown status or\n"
     "tax codes.\n",
     Writes::kDataSet,
     RunImportAccounts},
    {"export-accounts",
     {{"[CSV|-]", ""}},
     {},
     0,
     1,
     /*dir_argument=*/false,
     /*shows_suite=*/true,
     "write every account as CSV (suite; standard output by default)",
     nullptr,
     "Writes every record of ACCOUNTS.FLE, in record order (the account number in\n"
     "the account column), as CSV with every field (see import-accounts --help for\n"
     "the columns). A record holding bytes the columns cannot carry (reserved fields\n"
     "set by another program) gets them in the raw column, so that importing the\n"
     "file with --replace gives ACCOUNTS.FLE back byte for byte.\n",
     Writes::kNothing,
     RunExportAccounts},
    {"backorders",
     {{"", "[--account N]"}},
     {Option::kAccount},
     0,
     0,
     /*dir_argument=*/false,
     /*shows_suite=*/true,
     "list the open back orders (suite)",
     nullptr,
     "Lists the open back orders of BACKORDR.FLE (a quantity still owed above 0),\n"
     "from back order 1 (record 17) to the count the system record holds, oldest\n"
     "first: record, working date, account and name, invoice, product record, stock\n"
     "number and description, and the quantity owed; one flagged V is marked as not\n"
     "offered for release. --account N lists one account's.\n",
     Writes::kNothing,
     RunBackorders},
    {"show-system",
     {{"", ""}},
     {},
     0,
     0,
     /*dir_argument=*/false,
     /*shows_suite=*/true,
     "show the distributor's settings",
     nullptr,
     "Shows the distributor's settings of the system record as FIELD=VALUE lines.\n"
     "On a suite data set (--suite, or ACCOUNTS.FLE there) also the working date\n"
     "(date=YYMMDD), its month, the first month of the product year, the audit\n"
     "trail (yes or no), the option characters and bits, and the four counters of\n"
     "the files the program appends to (backorder_count, saved_order_count,\n"
     "audit_count, returns_count).\n",
     Writes::kNothing,
     RunShowSystem},
    // set-system says itself when no FIELD=VALUE is given.
    {"set-system",
     {{"FIELD=VALUE...", ""}},
     {},
     0,
     kAnyNumber,
     /*dir_argument=*/false,
     /*shows_suite=*/true,
     "change the distributor's settings",
     nullptr,
     "Changes settings of the system record; every byte not changed stays as it was.\n"
     "If any value is wrong nothing is written. Fields:\n"
     "  name street city state zip area_code phone   text of at most 34 20 13 2 6 3 8,\n"
     "                                               stored in capitals\n"
     "  tax_general tax_food tax_vitamins tax_medicine\n"
     "                                               fractions from 0 to 0.0999\n"
     "  handling_rate                                as the defaults menu reads it:\n"
     "                                               1 or more is a percentage (1.5\n"
     "                                               is 1.5 %), less a fraction (.015\n"
     "                                               is 1.5 %, .5 is 50 %); at most\n"
     "                                               100 % either way, negative for a\n"
     "                                               discount\n"
     "  handling_basis                               retail or wholesale\n"
     "  terms                                        cash, cod, net10 or net30\n"
     "  printer_port                                 1 or 2\n"
     "  last_invoice                                 a whole number from 0 to 32767\n"
     "                                               (after 0 or 32767 comes 1)\n"
     "On a suite data set (--suite, or ACCOUNTS.FLE there) also:\n"
     "  date                                         the working date YYMMDD (month 01\n"
     "                                               to 12, day 01 to 31), stored in\n"
     "                                               its four forms as the program's\n"
     "                                               date change stores it\n"
     "  first_month                                  1 to 12: the month of column 1 of\n"
     "                                               the products' monthly quantities\n"
     "  audit_trail                                  yes or no (character 6 of the\n"
     "                                               options); yes makes AUDTRL.FLE\n"
     "  options                                      the ten option characters\n"
     "  option_bits                                  0 to 255; bit 0 (1) counts ordered\n"
     "                                               quantities in the second counter\n"
     "It cannot set the screen colours, the invoice text blocks, the sales tax\n"
     "totals, the month (it follows the date) or the suite's counters, which say\n"
     "where the program writes its next record.\n",
     Writes::kSystemRecord,
     RunSetSystem},
    {"check",
     {{"", ""}},
     {},
     0,
     0,
     /*dir_argument=*/false,
     /*shows_suite=*/true,
     "report what the program would refuse or misread",
     nullptr,
     "Reports what the program would refuse or misread: files that are not a whole\n"
     "number of records, product records with a status outside I A Z T Y D, a case\n"
     "quantity below 1, a tax category outside 0 1 2 3 9, a group outside the group\n"
     "codes, implausible amounts, a blank stock number with data, stock numbers on\n"
     "more than one live record, a system record whose printer port is not 1 or 2 or\n"
     "whose tax rates are outside 0 to 0.0999, control characters in the distributor's\n"
     "texts and text blocks, lower-case letters in the distributor's name and address,\n"
     "suite counts that would overwrite entries, a product index that is missing,\n"
     "damaged or out of step, a last invoice number that is not a whole number from 0\n"
     "to 32767 (the program refuses to start on it), a finished ORDER.FLE whose\n"
     "invoice number is above the stored last invoice number (the run that gave the\n"
     "number ended before storing it; the program stores it at its next start), and,\n"
     "when SALES.DB is there, a sales journal whose hash chain is broken (as\n"
     "verify-journal) or that lacks invoices up to the last invoice number.\n"
     "With --suite also accounts whose status is not a digit or whose tax code the\n"
     "program does not know, sponsors that are no account, sponsor chains that come\n"
     "back to an account already on them, and counters within 5 % of 32767.\n"
     "ORDER.FLE is looked for in DIR, with --suite in the current directory.\n"
     "Nothing is changed: the index is judged on copies in a temporary directory.\n"
     "A PRODUCT.FLE whose last record is cut short is mended by \"kumro-data repair\".\n"
     "Exit status 1 when anything is found, else 0 with \"no problems found\".\n",
     Writes::kNothing,
     RunCheck},
    {"repair",
     {{"", ""}},
     {},
     0,
     0,
     /*dir_argument=*/false,
     /*shows_suite=*/true,
     "cut a PRODUCT.FLE whose last record is cut short back to\n"
     "whole records, keeping the cut bytes aside",
     nullptr,
     "Mends a PRODUCT.FLE whose length is not a whole number of records (its last\n"
     "record cut short, as a full disk or a crash leaves it), which the program\n"
     "refuses to start on: the file is cut back to its whole records, the bytes cut\n"
     "off are kept in PRODUCT.FLE.cut (PRODUCT.FLE.cut.2, .3, ... when that exists;\n"
     "an existing file is never overwritten), and PRODUCT.IDX is built anew. A file\n"
     "that is a whole number of records of the other layout is refused (use or\n"
     "leave out --suite). A whole file is left as it is and its index brought in\n"
     "step. Refused while the program runs on the data set.\n",
     Writes::kDataSet,
     RunRepair},
    {"invoices",
     {{"", "[--from YYMMDD] [--to YYMMDD] [--account N] [--unprinted]"}},
     {Option::kFrom, Option::kTo, Option::kAccount, Option::kUnprinted},
     0,
     0,
     /*dir_argument=*/false,
     /*shows_suite=*/false,
     "list the invoices kept in the sales journal SALES.DB",
     nullptr,
     "Lists the invoices kept in the sales journal SALES.DB, oldest first: number,\n"
     "date, working date, account, customer, total and copies printed. --from and\n"
     "--to take working dates (both ends included), --account one account,\n"
     "--unprinted only the invoices no copy reached. An invoice added from ORDER.FLE\n"
     "by journal-repair shows \"(from ORDER.FLE)\" and no figures.\n",
     Writes::kNothing,
     RunInvoices},
    {"invoice",
     {{"N", "[--date YYMMDD] [--raw]"}},
     {Option::kDate, Option::kRaw},
     1,
     1,
     /*dir_argument=*/false,
     /*shows_suite=*/false,
     "write invoice N's text as ORDER.FLE held it",
     nullptr,
     "Writes invoice N's text, exactly as ORDER.FLE held it, to standard output:\n"
     "in UTF-8, or with --raw in the printer's code page 437 byte for byte. Numbers\n"
     "start again at 1 after 32767: N alone is the latest invoice of that number,\n"
     "--date picks the one of that working date.\n",
     Writes::kNothing,
     RunInvoice},
    {"reprint",
     {{"N", "[--date YYMMDD]"}},
     {Option::kDate},
     1,
     1,
     /*dir_argument=*/false,
     /*shows_suite=*/false,
     "send invoice N to the printer destination again",
     nullptr,
     "Sends invoice N (as for invoice) to the printer destination the program\n"
     "prints to: KUMRO_PRINTER (a path appended to, or |command), by default\n"
     "LPT1.PRN in the current directory, in the character set of\n"
     "KUMRO_PRINTER_CHARSET. The copy is recorded in the journal, printed or with\n"
     "its fault; a fault is exit status 1.\n",
     Writes::kNothing,
     RunReprint},
    {"verify-journal",
     {{"", ""}},
     {},
     0,
     0,
     /*dir_argument=*/false,
     /*shows_suite=*/false,
     "walk the sales journal's hash chain",
     nullptr,
     "Walks the sales journal's chain: each invoice entry carries a SHA-256 over its\n"
     "content and the entry before it. Names the first entry changed or removed\n"
     "behind the program's back (exit status 1), else says how many entries are whole.\n"
     "check runs it too.\n",
     Writes::kNothing,
     RunVerifyJournal},
    {"journal-repair",
     {{"[ORDER-FILE]", ""}},
     {},
     0,
     1,
     /*dir_argument=*/false,
     /*shows_suite=*/false,
     "add the invoice ORDER.FLE holds when the journal lacks it",
     nullptr,
     "Adds the finished invoice that ORDER-FILE (default: ORDER.FLE in the data\n"
     "set's directory) still holds to the sales journal when the journal lacks it:\n"
     "its number, date and text, read from the invoice; its figures stay unknown.\n"
     "An invoice the journal holds already is left alone. Refused while the program\n"
     "runs on the data set.\n",
     Writes::kDataSet,
     RunJournalRepair},
    {"report",
     {{"sales", "--by day|month|product|account [--from YYMMDD] [--to YYMMDD] [--csv] [--chart]"},
      {"tax", "--by month|rate [--from YYMMDD] [--to YYMMDD] [--csv]"},
      {"day [YYMMDD]", "[--print]"}},
     {Option::kFrom, Option::kTo, Option::kBy, Option::kCsv, Option::kChart, Option::kPrint},
     1,
     2,
     /*dir_argument=*/false,
     /*shows_suite=*/false,
     "the journal's sales, sales tax and a day's closing",
     nullptr,
     "Sums the invoices of the sales journal between two working dates (both\n"
     "included; all when left out) as an aligned table with a TOTAL row, or with\n"
     "--csv as CSV for a spreadsheet (no TOTAL row).\n"
     "sales: invoices, P.V., B.V., cost, S.R.P., tax, handling (a discount is\n"
     "negative), credits, paid and the invoices' totals, per working day (YYMMDD),\n"
     "month (YYMM) or account; per product (stock number as keyed) the invoices,\n"
     "units and the lines' values. --chart draws one bar per day or month of the\n"
     "invoices' totals, scaled to the terminal's width.\n"
     "tax: per month the taxable retail base of each category (general, food,\n"
     "vitamins, medicine), the tax charged, sales of no tax category, sales to\n"
     "tax-exempt customers and the tax difference of out-of-state customers; per\n"
     "rate each category and rate with its base and the tax charged on it.\n"
     "Invoices added from ORDER.FLE by journal-repair count as invoices only.\n"
     "day: the closing of one working day (default: the latest invoice's), the\n"
     "\"Z report\": the first and last invoice numbers, the number of invoices, the\n"
     "taxable base and tax by category and rate, sales of no tax category, exempt\n"
     "sales, credits by kind, vouchers, payments received, amounts left due, the\n"
     "day's total and the grand total since the journal began (never reset).\n"
     "--print sends it to the printer destination as the invoices are printed and\n"
     "keeps each closing printed (or its fault, exit status 1) in the journal.\n",
     Writes::kNothing,
     RunReport},
    {"export-journal",
     {{"OUTDIR", "[--force]"}},
     {Option::kForce},
     1,
     1,
     /*dir_argument=*/false,
     /*shows_suite=*/false,
     "the journal's invoices and lines as two CSV files",
     "DIR [--force]",
     "Writes the sales journal as two CSV files for a spreadsheet or an accounting\n"
     "program: OUTDIR/invoices.csv, one row per invoice entry (its figures, amounts\n"
     "in currency units, and the copies printed), and OUTDIR/invoice_lines.csv, one\n"
     "row per line with its invoice's id, number and working date. OUTDIR is made\n"
     "when missing; files there already are refused unless --force.\n",
     Writes::kNothing,
     RunExportJournal},
    {"backup",
     {{"FILE", "[--force]"}},
     {Option::kForce},
     1,
     1,
     /*dir_argument=*/false,
     /*shows_suite=*/true,
     "write the whole data set into FILE, a .tar.gz archive",
     nullptr,
     kBackupHelp,
     Writes::kReadsWhole,
     RunBackup},
    {"restore",
     {{"FILE DIR", ""}},
     {},
     2,
     2,
     /*dir_argument=*/false,
     /*shows_suite=*/false,
     "unpack a backup into an empty or new DIR and check it",
     nullptr,
     kRestoreHelp,
     Writes::kNothing,
     RunRestore,
     /*takes_dir=*/false},
};

}  // namespace

const std::vector<Command>& Commands() { return kCommands; }

// Names must match whole and in case; there are no short forms. Null means no such command, and
// the callers here turn that into a usage error.
const Command* FindCommand(const std::string& name) {
  for (const Command& c : kCommands) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

std::string Synopsis(const Command& command, const Form& form) {
  std::string text = "kumro-data ";
  // --dir is shown only where it is the way to name the directory: init and demo take DIR as an
  // argument, and restore has takes_dir false. So init begins with "kumro-data [--suite] init
  // [DIR]", and restore reads "kumro-data restore FILE DIR".
  if (!command.dir_argument && command.takes_dir) text += "[--dir DIR] ";
  if (command.shows_suite) text += "[--suite] ";
  text += command.name;
  const std::string rest = JoinForm(form);
  return rest.empty() ? text : text + " " + rest;
}

std::string UsageLines(const Command& command) {
  std::string text;
  // Lines carried over start 18 columns in, the length of "usage: kumro-data ", and so stand
  // behind the program's name.
  const std::string indent(std::string("usage: kumro-data ").size(), ' ');
  for (size_t k = 0; k < command.forms.size(); ++k) {
    const std::vector<std::string> words = SynopsisWords(Synopsis(command, command.forms[k]));
    // Wrap puts a blank after its starting line, so "usage:" and six blanks of the same width line
    // up kumro-data in every form. report gets three such entries, the later two without the word
    // usage.
    text += Wrap(k == 0 ? "usage:" : "      ", words, kUsageWidth, indent);
  }
  return text;
}

std::string HelpText(const Command& command) { return UsageLines(command) + "\n" + command.help; }

std::string Overview() {
  std::string text =
      "usage: kumro-data [--dir DIR] [--suite] COMMAND [ARGS]\n"
      "\n"
      "The data-set tool of the order-entry program.\n"
      "\n"
      "commands:\n";
  for (const Command& c : kCommands) text += OverviewEntry(c);
  text +=
      "\n"
      "options:\n"
      "  --dir DIR   the data set's directory (default: the current directory)\n"
      "  --suite     the suite layout: 128-byte product records and the suite's files\n"
      "  --help      this text; \"kumro-data COMMAND --help\" tells about one command\n"
      "\n";
  // The two lists are gathered from the rows' Writes values, so the paragraph below follows the
  // table. kSystemRecord and kDataSet both count as writers; kReadsWhole is named apart.
  std::string writers, readers;
  for (const Command& c : kCommands) {
    if (c.writes == Writes::kReadsWhole)
      readers += " and " + std::string(c.name);
    else if (c.writes != Writes::kNothing)
      writers += (writers.empty() ? "(" : ", ") + std::string(c.name);
  }
  const std::string paragraph = "Commands that write " + writers + ")" + readers +
                                " refuse while the program runs on the data set, and when its DSYS.FLE was "
                                "replaced or removed while they held it; the others work meanwhile.";
  // SynopsisWords serves for plain prose because it splits at blanks outside square brackets;
  // there are none in the paragraph, and round ones do not count.
  text += Wrap("", SynopsisWords(paragraph), kOverviewWidth, "");
  text +=
      "\n"
      "Exit status: 0 done, 1 failed (or, for check, problems found), 2 a bad command line.\n";
  return text;
}

// Help is answered before options and counts are checked; then options, argument counts, directory
// and lock follow in that order, so a line these checks refuse is turned away before the data set
// is locked. The status is the Run function's own, or 2 here for a line without a command; other
// bad lines leave as a UsageError.
int RunCommandLine(int argc, char** argv) {
  const CommandLine cl = ParseCommandLine(argc, argv);
  if (cl.command.empty() || cl.command == "help") {
    // help COMMAND and COMMAND --help give the same text. Only the first word after help is looked
    // at.
    if (cl.command == "help" && !cl.args.empty()) {
      const Command* asked = FindCommand(cl.args[0]);
      if (!asked) throw UsageError("unknown command " + cl.args[0]);
      std::fputs(HelpText(*asked).c_str(), stdout);
      return 0;
    }
    // With --help or help the overview is the result: standard output, status 0. With neither a
    // command nor --help it answers a bad command line: standard error, status 2, so that a pipe
    // does not take it for output.
    const bool asked = cl.help || !cl.command.empty();
    std::fputs(Overview().c_str(), asked ? stdout : stderr);
    return asked ? 0 : 2;
  }
  const Command* command = FindCommand(cl.command);
  if (!command) throw UsageError("unknown command " + cl.command);
  // Stands before the argument checks, so that import-products --help works without its CSV.
  if (cl.help) {
    std::fputs(HelpText(*command).c_str(), stdout);
    return 0;
  }
  RequireOptions(cl, command->options);
  RequireArgs(cl, command->least_args, command->most_args);
  // Only init and demo set dir_argument; for the others args[0] means something else, a file or an
  // invoice number for example, and must not become the directory.
  const DataSet set = command->dir_argument ? TargetOf(cl) : cl.set;
  // kNothing means that no lock is taken here, not that nothing is written: by their help texts
  // export-journal makes files and reprint notes its copy in the journal. The Run functions of
  // such rows get a null lock, and these commands work while the program runs on the data set.
  if (command->writes == Writes::kNothing) return command->run({cl, set, nullptr});
  // Held by this local until the Run function has returned; a narrower scope would let the program
  // start while files are still being written.
  const DataSetLock lock = LockForWriting(set);
  // Comes after locking because it judges the locked file: the overview names a DSYS.FLE replaced
  // or removed meanwhile as a ground for refusal. For kSystemRecord, the kind of set-system, it is
  // not called here; SetSystem is handed the lock itself.
  if (command->writes == Writes::kDataSet || command->writes == Writes::kReadsWhole) RequireLockedSystemFile(lock);
  return command->run({cl, set, &lock});
}

}  // namespace kumro::datatool
