// kumro-data: the data-set tool. Makes a data set, imports and exports the
// products as CSV, shows and sets the system record, checks the files and
// the product index, and makes the demo data set.
#include <csignal>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backup.h"
#include "check.h"
#include "create.h"
#include "demo_journal.h"
#include "document_copy.h"
#include "journal_commands.h"
#include "journal_reports.h"
#include "platform/program_error.h"
#include "product_csv.h"
#include "records/product_index_service.h"
#include "repair.h"
#include "system_settings.h"
#include "tool_error.h"

namespace kumro::datatool {
namespace {

// Printed by Run in two ways: to standard output with status 0 when help is asked for, to standard
// error with status 2 when no command is given. It is plain text with no link to the dispatch, so
// a command added, renamed or given another option has to be changed here by hand, as well as in
// CommandHelp, Parse and Run.
constexpr const char* kOverview =
    "usage: kumro-data [--dir DIR] [--suite] COMMAND [ARGS]\n"
    "\n"
    "The data-set tool of the order-entry program.\n"
    "\n"
    "commands:\n"
    "  init [DIR]                 make an empty data set\n"
    "  demo [DIR]                 make the demo data set, with the help texts and manual\n"
    "  import-products CSV        add products from a CSV file (- for standard input)\n"
    "  export-products [CSV|-]    write every product record as CSV (standard output by default)\n"
    "  show-system                show the distributor's settings\n"
    "  set-system FIELD=VALUE...  change the distributor's settings\n"
    "  check                      report what the program would refuse or misread\n"
    "  repair                     cut a PRODUCT.FLE whose last record is cut short back to\n"
    "                             whole records, keeping the cut bytes aside\n"
    "  invoices [--from YYMMDD] [--to YYMMDD] [--account N] [--unprinted]\n"
    "                             list the invoices kept in the sales journal SALES.DB\n"
    "  invoice N [--date YYMMDD] [--raw]\n"
    "                             write invoice N's text as ORDER.FLE held it\n"
    "  reprint N [--date YYMMDD]  send invoice N to the printer destination again\n"
    "  verify-journal             walk the sales journal's hash chain\n"
    "  journal-repair [ORDER-FILE]\n"
    "                             add the invoice ORDER.FLE holds when the journal lacks it\n"
    "  report sales --by day|month|product|account [--from YYMMDD] [--to YYMMDD] [--csv] [--chart]\n"
    "  report tax --by month|rate [--from YYMMDD] [--to YYMMDD] [--csv]\n"
    "  report day [YYMMDD] [--print]\n"
    "                             the journal's sales, sales tax and a day's closing\n"
    "  export-journal DIR [--force]\n"
    "                             the journal's invoices and lines as two CSV files\n"
    "  backup FILE [--force]      write the whole data set into FILE, a .tar.gz archive\n"
    "  restore FILE DIR           unpack a backup into an empty or new DIR and check it\n"
    "\n"
    "options:\n"
    "  --dir DIR   the data set's directory (default: the current directory)\n"
    "  --suite     the suite layout: 128-byte product records and the suite's files\n"
    "  --help      this text; \"kumro-data COMMAND --help\" tells about one command\n"
    "\n"
    "Commands that write (init, demo, import-products, set-system, repair,\n"
    "journal-repair) and backup refuse while the program runs on the data set,\n"
    "and when its DSYS.FLE was replaced or removed while they held it; the\n"
    "others work meanwhile.\n"
    "\n"
    "Exit status: 0 done, 1 failed (or, for check, problems found), 2 a bad command line.\n";

// Maps a command's name to its own help text, and doubles as the list of known commands: Run looks
// a command up here before it dispatches, and a name without an entry is refused as unknown even
// if Run has a branch for it. An entry without a branch would fall through to check, the last
// command in Run, so the two have to change together.
const std::map<std::string, const char*>& CommandHelp() {
  // Built on the first call and kept until the program ends. Handing out a reference to this one
  // map is what lets Run compare a find() from one call with the end() of another; with a copy
  // returned, the two iterators would belong to different maps.
  static const std::map<std::string, const char*> help = {
      {"init",
       "usage: kumro-data [--suite] init [DIR] [--force] [--audit-trail]\n"
       "\n"
       "Makes an empty data set in DIR (default: --dir, else the current directory),\n"
       "making the directory when it is missing: DSYS.FLE with one blank system record\n"
       "whose printer port is 1, an empty PRODUCT.FLE and its index PRODUCT.IDX. With\n"
       "--suite also empty ACCOUNTS.FLE, BACKORDR.FLE, SORDER.FLE and RETURNS.FLE;\n"
       "--audit-trail (suite only) enables the audit trail and makes AUDTRL.FLE.\n"
       "A directory that already holds a data set is refused unless --force.\n"},
      {"demo",
       "usage: kumro-data [--suite] demo [DIR] [--force] [--docs DOCDIR]\n"
       "\n"
       "Makes the demo data set in DIR: a distributor in Illinois with its tax rates,\n"
       "handling rate, terms, invoice text blocks and last invoice number 1000, and 33\n"
       "products over every tax category (0 1 2 3 9) and every status: one each of\n"
       "I, Z, T and Y, one deleted product (D, not in the index), the rest A; cases\n"
       "with a handling charge, reductions, stock numbers the eaches prefix W reaches\n"
       "(E1, E2, EAD20, A4010, X6002, Z5003), and the price-file record $&$&$&$&\n"
       "(JAN 2027). With --suite the products carry stock on hand and three accounts\n"
       "are made.\n"
       "A directory that already holds a data set is refused unless --force.\n"
       "The help text, error-code texts and user manual (KUMRO.HLP, KUMRO.ERR,\n"
       "KUMRO.DOC) are copied into DIR from DOCDIR, by default from this build's\n"
       "docs/ or else the installed share/kumro; a document found in neither is named\n"
       "on standard error and the data set is made all the same.\n"},
      {"import-products",
       "usage: kumro-data [--dir DIR] [--suite] import-products CSV [--replace]\n"
       "\n"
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
       "named on standard error.\n"},
      {"export-products",
       "usage: kumro-data [--dir DIR] [--suite] export-products [CSV|-]\n"
       "\n"
       "Writes every record of PRODUCT.FLE, in record order, as CSV (see import-products\n"
       "--help for the columns): blank and deleted records and the price-file record\n"
       "included, so that importing the file into a new data set with --replace gives\n"
       "PRODUCT.FLE back byte for byte. A record holding bytes the columns cannot carry\n"
       "(reserved fields set by another program) gets them in the raw column.\n"},
      {"show-system",
       "usage: kumro-data [--dir DIR] show-system\n"
       "\n"
       "Shows the distributor's settings of the system record as FIELD=VALUE lines.\n"},
      {"set-system",
       "usage: kumro-data [--dir DIR] set-system FIELD=VALUE...\n"
       "\n"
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
       "It cannot set the working date, the screen colours, the invoice text blocks,\n"
       "the sales tax totals or the suite's counters.\n"},
      {"check",
       "usage: kumro-data [--dir DIR] [--suite] check\n"
       "\n"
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
       "ORDER.FLE is looked for in DIR, with --suite in the current directory.\n"
       "Nothing is changed: the index is judged on copies in a temporary directory.\n"
       "A PRODUCT.FLE whose last record is cut short is mended by \"kumro-data repair\".\n"
       "Exit status 1 when anything is found, else 0 with \"no problems found\".\n"},
      {"repair",
       "usage: kumro-data [--dir DIR] [--suite] repair\n"
       "\n"
       "Mends a PRODUCT.FLE whose length is not a whole number of records (its last\n"
       "record cut short, as a full disk or a crash leaves it), which the program\n"
       "refuses to start on: the file is cut back to its whole records, the bytes cut\n"
       "off are kept in PRODUCT.FLE.cut (PRODUCT.FLE.cut.2, .3, ... when that exists;\n"
       "an existing file is never overwritten), and PRODUCT.IDX is built anew. A file\n"
       "that is a whole number of records of the other layout is refused (use or\n"
       "leave out --suite). A whole file is left as it is and its index brought in\n"
       "step. Refused while the program runs on the data set.\n"},
      {"invoices",
       "usage: kumro-data [--dir DIR] invoices [--from YYMMDD] [--to YYMMDD] [--account N] [--unprinted]\n"
       "\n"
       "Lists the invoices kept in the sales journal SALES.DB, oldest first: number,\n"
       "date, working date, account, customer, total and copies printed. --from and\n"
       "--to take working dates (both ends included), --account one account,\n"
       "--unprinted only the invoices no copy reached. An invoice added from ORDER.FLE\n"
       "by journal-repair shows \"(from ORDER.FLE)\" and no figures.\n"},
      {"invoice",
       "usage: kumro-data [--dir DIR] invoice N [--date YYMMDD] [--raw]\n"
       "\n"
       "Writes invoice N's text, exactly as ORDER.FLE held it, to standard output:\n"
       "in UTF-8, or with --raw in the printer's code page 437 byte for byte. Numbers\n"
       "start again at 1 after 32767: N alone is the latest invoice of that number,\n"
       "--date picks the one of that working date.\n"},
      {"reprint",
       "usage: kumro-data [--dir DIR] reprint N [--date YYMMDD]\n"
       "\n"
       "Sends invoice N (as for invoice) to the printer destination the program\n"
       "prints to: KUMRO_PRINTER (a path appended to, or |command), by default\n"
       "LPT1.PRN in the current directory, in the character set of\n"
       "KUMRO_PRINTER_CHARSET. The copy is recorded in the journal, printed or with\n"
       "its fault; a fault is exit status 1.\n"},
      {"verify-journal",
       "usage: kumro-data [--dir DIR] verify-journal\n"
       "\n"
       "Walks the sales journal's chain: each invoice entry carries a SHA-256 over its\n"
       "content and the entry before it. Names the first entry changed or removed\n"
       "behind the program's back (exit status 1), else says how many entries are whole.\n"
       "check runs it too.\n"},
      {"report",
       "usage: kumro-data [--dir DIR] report sales --by day|month|product|account [--from YYMMDD]\n"
       "                  [--to YYMMDD] [--csv] [--chart]\n"
       "       kumro-data [--dir DIR] report tax --by month|rate [--from YYMMDD] [--to YYMMDD] [--csv]\n"
       "       kumro-data [--dir DIR] report day [YYMMDD] [--print]\n"
       "\n"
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
       "keeps each closing printed (or its fault, exit status 1) in the journal.\n"},
      {"export-journal",
       "usage: kumro-data [--dir DIR] export-journal OUTDIR [--force]\n"
       "\n"
       "Writes the sales journal as two CSV files for a spreadsheet or an accounting\n"
       "program: OUTDIR/invoices.csv, one row per invoice entry (its figures, amounts\n"
       "in currency units, and the copies printed), and OUTDIR/invoice_lines.csv, one\n"
       "row per line with its invoice's id, number and working date. OUTDIR is made\n"
       "when missing; files there already are refused unless --force.\n"},
      {"journal-repair",
       "usage: kumro-data [--dir DIR] journal-repair [ORDER-FILE]\n"
       "\n"
       "Adds the finished invoice that ORDER-FILE (default: ORDER.FLE in the data\n"
       "set's directory) still holds to the sales journal when the journal lacks it:\n"
       "its number, date and text, read from the invoice; its figures stay unknown.\n"
       "An invoice the journal holds already is left alone. Refused while the program\n"
       "runs on the data set.\n"},
      {"backup", kBackupHelp},
      {"restore", kRestoreHelp},
  };
  return help;
}

// What Parse read, before anything is judged against the command. Parse fills the fields without
// knowing which command they suit; RequireOptions and RequireArgs do that judging later. The
// optional fields tell an option left out from one given with an empty value: "--from=" is present
// but empty, and fails the date test instead of counting as no limit.
struct CommandLine {
  DataSet set;
  // Kept apart from the directory itself, because "." can be the default or typed by the user.
  // TargetOf needs the difference to notice a directory given twice, and RestoreCommand is told it
  // too.
  bool dir_given = false;
  std::string command;
  // The positional arguments after the command, in the order typed; options are taken out wherever
  // they stand between them.
  std::vector<std::string> args;
  bool help = false;
  bool force = false;
  bool replace = false;
  bool audit_trail = false;
  std::string docs;  // demo: where the documents come from
  // The sales journal's commands.
  std::optional<std::string> from, to, date, account, by;
  bool unprinted = false;
  bool raw = false;
  bool csv = false;
  bool chart = false;
  bool print = false;
};

// --NAME VALUE or --NAME=VALUE; true when `arg` is that option.
bool ValueOption(const std::string& name, const std::string& arg, int& i, int argc, char** argv,
                 std::optional<std::string>& value) {
  // The return value says whether the argument was recognised, so Parse can chain several calls
  // with || in one condition: the first match stores its value and stops the chain. That branch
  // has an empty body because the work is done by then.
  const std::string flag = "--" + name;
  // The "=" belongs to the prefix tested: "--to=270131" matches the name "to", while a longer word
  // such as "--total" matches neither form and goes on to be refused as unknown.
  if (arg != flag && arg.rfind(flag + "=", 0) != 0) return false;
  if (arg == flag) {
    // Moves the caller's own index, so the loop in Parse steps over the value and does not read it
    // again as an argument. The next word is taken whatever it looks like: "--by --csv" makes
    // "--csv" the value of --by, which the test of the groupings then refuses.
    if (++i >= argc) throw UsageError(flag + " needs a value");
    value = argv[i];
  } else {
    // The +1 skips the "=": for "--from=270115" the flag is 6 characters long, and the text from
    // position 7 is "270115".
    value = arg.substr(flag.size() + 1);
  }
  return true;
}

// Sorts the arguments into options and positionals in one pass. Options may stand before or after
// the command, and when a value option is repeated the last one wins. What is refused here is an
// unknown option or a missing value; whether an option suits the command is left to
// RequireOptions, since the command may not have been read yet when the option is met.
CommandLine Parse(int argc, char** argv) {
  CommandLine cl;
  cl.set.dir = ".";
  // Set by a bare "--". From then on words starting with "-" are positionals, which is how a file
  // or directory with such a name can be given.
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A lone "-" is kept out of the options because it is a positional: import-products and
    // export-products take it for standard input and output.
    if (!options_end && arg.size() > 1 && arg[0] == '-' && arg != "-") {
      if (arg == "--") {
        options_end = true;
      } else if (arg == "--help" || arg == "-h") {
        cl.help = true;
      } else if (arg == "--suite") {
        cl.set.layout = ProductLayout::kSuite;
      } else if (arg == "--dir" || arg.rfind("--dir=", 0) == 0) {
        if (arg == "--dir") {
          if (++i >= argc) throw UsageError("--dir needs a directory");
          cl.set.dir = argv[i];
        } else {
          // Cuts off "--dir=", which is 6 characters.
          cl.set.dir = arg.substr(6);
        }
        // Catches both "--dir=" and an empty word after "--dir". The default "." is not affected,
        // as this runs only when the option was given.
        if (cl.set.dir.empty()) throw UsageError("--dir needs a directory");
        cl.dir_given = true;
      } else if (arg == "--force") {
        cl.force = true;
      } else if (arg == "--replace") {
        cl.replace = true;
      } else if (arg == "--audit-trail") {
        cl.audit_trail = true;
      } else if (ValueOption("from", arg, i, argc, argv, cl.from) || ValueOption("to", arg, i, argc, argv, cl.to) ||
                 ValueOption("date", arg, i, argc, argv, cl.date) ||
                 ValueOption("account", arg, i, argc, argv, cl.account) ||
                 ValueOption("by", arg, i, argc, argv, cl.by)) {
      } else if (arg == "--print") {
        cl.print = true;
      } else if (arg == "--csv") {
        cl.csv = true;
      } else if (arg == "--chart") {
        cl.chart = true;
      } else if (arg == "--unprinted") {
        cl.unprinted = true;
      } else if (arg == "--raw") {
        cl.raw = true;
      } else if (arg == "--docs" || arg.rfind("--docs=", 0) == 0) {
        if (arg == "--docs") {
          if (++i >= argc) throw UsageError("--docs needs a directory");
          cl.docs = argv[i];
        } else {
          // Cuts off "--docs=", which is 7 characters.
          cl.docs = arg.substr(7);
        }
        // An empty string in docs stands for "not given" in RequireOptions and CopyDemoDocuments,
        // so an empty value has to be refused here; let through, it would quietly mean the default
        // directories.
        if (cl.docs.empty()) throw UsageError("--docs needs a directory");
      } else {
        throw UsageError("unknown option " + arg);
      }
      // An option is finished with here; without this it would fall through and be stored as the
      // command or as an argument.
      continue;
    }
    // The first positional is the command wherever it stands, so "--suite init DIR" and "init
    // --suite DIR" are read alike.
    if (cl.command.empty()) {
      cl.command = arg;
    } else {
      cl.args.push_back(arg);
    }
  }
  return cl;
}

// Both bounds are included: (1, 1) asks for exactly one argument, (0, 1) for an optional one.
// Branches call it before they index into args, which makes cl.args[0] valid after a lower bound
// of 1.
void RequireArgs(const CommandLine& cl, size_t least, size_t most) {
  if (cl.args.size() < least) throw UsageError(cl.command + " needs more arguments");
  if (cl.args.size() > most) throw UsageError(cl.command + ": too many arguments");
}

// Refuses options that Parse accepted but the command has no use for, so that a misplaced one is
// reported and not silently ignored. The caller says which of --force, --replace and --audit-trail
// it takes, in that order; the other options are decided here by the command's name. --dir and
// --suite are not looked at, so they pass with any command. A new option needs a test here too.
void RequireOptions(const CommandLine& cl, bool force, bool replace, bool audit_trail) {
  if (cl.force && !force) throw UsageError("--force is not an option of " + cl.command);
  if (cl.replace && !replace) throw UsageError("--replace is not an option of " + cl.command);
  if (cl.audit_trail && !audit_trail) throw UsageError("--audit-trail is not an option of " + cl.command);
  if (!cl.docs.empty() && cl.command != "demo") throw UsageError("--docs is not an option of " + cl.command);
  const bool lists = cl.command == "invoices";
  const bool reports = cl.command == "report";
  // The two commands that look up one invoice by its number, where a date can tell apart invoices
  // that share it.
  const bool finds = cl.command == "invoice" || cl.command == "reprint";
  if ((cl.account || cl.unprinted) && !lists) throw UsageError("--account and --unprinted are options of invoices only");
  if ((cl.from || cl.to) && !lists && !reports)
    throw UsageError("--from and --to are options of invoices and report only");
  if ((cl.by || cl.csv || cl.chart) && !reports) throw UsageError("--by, --csv and --chart are options of report only");
  // A coarse test, as the command's name alone does not show which report is wanted. Run refuses
  // --print again for report sales and report tax.
  if (cl.print && !reports) throw UsageError("--print is an option of report day only");
  if (cl.date && !finds) throw UsageError("--date is an option of invoice and reprint only");
  if (cl.raw && cl.command != "invoice") throw UsageError("--raw is an option of invoice only");
}

// A working date as the journal keeps it: six digits YYMMDD of a real month and day.
std::string WorkingDateArgument(const std::string& option, const std::string& text) {
  // The digits are tested before any conversion: std::stoi would accept a sign or leading blanks
  // and would throw on letters, and substr needs the six characters to be there.
  const bool digits = text.size() == 6 && text.find_first_not_of("0123456789") == std::string::npos;
  // Positions 2 and 3 hold the month, 4 and 5 the day: "270115" gives 1 and 15. Text that is not
  // six digits gives 0 for both and is not converted at all.
  const int month = digits ? std::stoi(text.substr(2, 2)) : 0;
  const int day = digits ? std::stoi(text.substr(4, 2)) : 0;
  if (!digits || month < 1 || month > 12 || day < 1 || day > 31)
    throw UsageError(option + " takes a date as YYMMDD, not \"" + text + "\"");
  // Handed back as typed, not as a number, so leading zeros survive: "050103" stays six characters
  // long.
  return text;
}

// Reads an unsigned decimal number and throws a UsageError naming `what` unless it lies from least
// to most, both included. Leading zeros are accepted, so "00042" is 42; a sign, a blank or an
// empty text is refused.
int WholeNumberArgument(const std::string& what, const std::string& text, int least, int most) {
  // At most five digits keeps std::stoi within an int, as the largest value is then 99999. The
  // callers' upper limit of 32767 has five digits too; a caller with a larger limit would have to
  // raise this length.
  const bool digits = !text.empty() && text.size() <= 5 && text.find_first_not_of("0123456789") == std::string::npos;
  // Bad text becomes -1, which the range test below refuses along with numbers out of range. That
  // works because callers pass a least of 0 or 1; with a negative least, bad text could pass as
  // -1.
  const int n = digits ? std::stoi(text) : -1;
  if (n < least || n > most)
    throw UsageError(what + " is a whole number from " + std::to_string(least) + " to " + std::to_string(most) +
                     ", not \"" + text + "\"");
  return n;
}

// Checks a date that may be left out. An absent one stays absent, which the queries take as no
// limit or no choice of date; a present one, even if empty, has to pass WorkingDateArgument.
std::optional<std::string> OptionalDate(const char* option, const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return WorkingDateArgument(option, *text);
}

// The documents beside a new demo data set; a missing one is said, not fatal.
void CopyDemoDocuments(const DataSet& set, const std::string& docs) {
  // A directory given with --docs replaces the default ones and is not added to them, so a
  // document missing there is not looked for elsewhere.
  const std::vector<std::string> dirs = docs.empty() ? DefaultDocumentDirs() : std::vector<std::string>{docs};
  const DocumentCopy copy = CopyDocuments(set, dirs);
  if (copy.missing.empty()) return;
  std::string names;
  // The separator goes before a name unless it is the first, giving for example "KUMRO.HLP,
  // KUMRO.DOC". The directories below are joined the same way with " or ".
  for (const std::string& name : copy.missing) names += (names.empty() ? "" : ", ") + name;
  std::string where;
  for (const std::string& dir : dirs) where += (where.empty() ? "" : " or ") + dir;
  std::fprintf(stderr,
               "kumro-data: %s not found in %s; the program will say so when asked for them (menu choices 5 "
               "to 7)\n",
               names.c_str(), where.empty() ? "any directory" : where.c_str());
}

// A positional DIR of init and demo stands for --dir.
DataSet TargetOf(CommandLine& cl) {
  // Makes args[0] the sole positional there can be, so the test for an empty list below is enough.
  RequireArgs(cl, 0, 1);
  // A copy, so that the layout chosen with --suite is kept and just the directory is replaced. The
  // callers have to use this result from here on, as cl.set still holds the directory from --dir
  // or the default.
  DataSet set = cl.set;
  if (!cl.args.empty()) {
    // The same directory given both ways is accepted when the spelling is equal: "--dir a init a"
    // passes, "--dir a init b" is refused. The texts are compared, not the places they lead to, so
    // "./a" and "a" count as different.
    if (cl.dir_given && cl.args[0] != cl.set.dir) throw UsageError(cl.command + ": give the directory once");
    set.dir = cl.args[0];
  }
  return set;
}

// Carries out one command line and returns the exit status; usage errors and failures leave as
// exceptions that main turns into a message and a status. The order is: parse, answer requests for
// help, look the command up, then go to its branch. A branch checks options and arguments first,
// then takes the lock if it writes to the data set, and then does the work, so a bad command line
// is refused before a file is touched.
int Run(int argc, char** argv) {
  CommandLine cl = Parse(argc, argv);
  if (cl.command.empty() || cl.command == "help") {
    if (cl.command == "help" && !cl.args.empty()) {
      // "help COMMAND" prints the same text as "COMMAND --help". Words after the first are not
      // looked at.
      const auto it = CommandHelp().find(cl.args[0]);
      if (it == CommandHelp().end()) throw UsageError("unknown command " + cl.args[0]);
      std::fputs(it->second, stdout);
      return 0;
    }
    // A bare call is a bad command line, so the text goes to standard error with status 2.
    // "--help" without a command, or the command "help", is a request that succeeds and goes to
    // standard output.
    if (!cl.help && cl.command.empty()) {
      std::fputs(kOverview, stderr);
      return 2;
    }
    std::fputs(kOverview, stdout);
    return 0;
  }
  // Comes before the help and option tests, so a mistyped command is reported as such and not as
  // an option that does not suit it. It also guarantees that the name is one of the map's keys in
  // all that follows.
  const auto help = CommandHelp().find(cl.command);
  if (help == CommandHelp().end()) throw UsageError("unknown command " + cl.command);
  // Answered before arguments are counted or a lock is taken, so "invoice --help" works without a
  // number and while the program runs on the data set.
  if (cl.help) {
    std::fputs(help->second, stdout);
    return 0;
  }

  const std::string& c = cl.command;
  if (c == "init") {
    // The three flags are force, replace and audit_trail: init takes the first and the last.
    RequireOptions(cl, true, false, true);
    // Has to come before the lock: a positional DIR changes which directory is meant, and the lock
    // must be on the one that is written.
    const DataSet set = TargetOf(cl);
    // A named variable, so the lock object lives until the branch returns or an exception leaves
    // it. As an unnamed temporary it would be destroyed at the end of this statement, before the
    // writing starts.
    const DataSetLock lock = LockForWriting(set);
    // Stands between taking the lock and the first write, so that a lock that no longer goes with
    // the data set's DSYS.FLE stops the command while nothing has been changed.
    RequireLockedSystemFile(lock);
    InitDataSet(set, cl.force, cl.audit_trail);
    std::printf("made an empty %s data set in %s\n", set.suite() ? "suite" : "standalone", set.dir.c_str());
    return 0;
  }
  if (c == "demo") {
    RequireOptions(cl, true, false, false);
    const DataSet set = TargetOf(cl);
    const DataSetLock lock = LockForWriting(set);
    RequireLockedSystemFile(lock);
    DemoDataSet(set, cl.force);
    std::printf("made the %s demo data set in %s\n", set.suite() ? "suite" : "standalone", set.dir.c_str());
    // The journal is written by the call inside the printf: it is not just a message, and removing
    // the line would leave the demo set without its journal. The suite layout gets none.
    if (!set.suite()) std::printf("with a sales journal of %d invoices\n", WriteDemoJournal(set));
    // Last, when the data set is complete: missing documents give a message on standard error and
    // the status stays 0.
    CopyDemoDocuments(set, cl.docs);
    return 0;
  }
  if (c == "import-products") {
    RequireOptions(cl, false, true, false);
    RequireArgs(cl, 1, 1);
    const DataSetLock lock = LockForWriting(cl.set);
    RequireLockedSystemFile(lock);
    // The CSV name goes on as typed, "-" included; it is a path of its own and is not joined to
    // the directory from --dir.
    ImportProducts(cl.set, cl.args[0], cl.replace);
    return 0;
  }
  if (c == "export-products") {
    RequireOptions(cl, false, false, false);
    RequireArgs(cl, 0, 1);
    // Without an argument the name becomes "-", so the default and an explicit "-" take the same
    // path.
    ExportProducts(cl.set, cl.args.empty() ? "-" : cl.args[0]);
    return 0;
  }
  if (c == "show-system") {
    RequireOptions(cl, false, false, false);
    RequireArgs(cl, 0, 0);
    ShowSystem(cl.set);
    return 0;
  }
  if (c == "set-system") {
    RequireOptions(cl, false, false, false);
    const DataSetLock lock = LockForWriting(cl.set);
    // Unlike the other writing branches this one hands the lock on to SetSystem and makes no call
    // to RequireLockedSystemFile itself. The FIELD=VALUE words go on as typed; they are neither
    // counted nor split here.
    SetSystem(cl.set, cl.args, lock);
    return 0;
  }
  if (c == "repair") {
    RequireOptions(cl, false, false, false);
    RequireArgs(cl, 0, 0);
    const DataSetLock lock = LockForWriting(cl.set);
    RequireLockedSystemFile(lock);
    const RepairResult result = RepairDataSet(cl.set);
    const std::string path = cl.set.Path(kProductFileName);
    // An empty side_file means that no bytes were cut off, so there are no lengths to report, just
    // that the index is in step.
    if (result.side_file.empty()) {
      std::printf("%s is a whole number of records: nothing to cut; %s is in step\n", path.c_str(),
                  kProductIndexFileName);
    } else {
      // With the suite's 128-byte records, a file of 1300 bytes cut to 1280 is reported as 10
      // records with 20 bytes cut off. The casts make the arguments match %llu whatever integer
      // types the fields have, which a variadic call does not do by itself.
      std::printf("cut %s from %llu to %llu bytes (%llu records); the %llu bytes cut off are in %s; %s rebuilt\n",
                  path.c_str(), static_cast<unsigned long long>(result.old_length),
                  static_cast<unsigned long long>(result.new_length),
                  static_cast<unsigned long long>(result.new_length / cl.set.product_length()),
                  static_cast<unsigned long long>(result.old_length - result.new_length), result.side_file.c_str(),
                  kProductIndexFileName);
    }
    return 0;
  }
  if (c == "invoices") {
    RequireOptions(cl, false, false, false);
    RequireArgs(cl, 0, 0);
    JournalFilter filter;
    // Both dates are checked before ListInvoices is called, so a wrong --to is refused before a
    // line of the list is printed.
    filter.from = OptionalDate("--from", cl.from);
    filter.to = OptionalDate("--to", cl.to);
    // Set when the option was given, and left unset otherwise: 0 is an accepted account number, so
    // it cannot also stand for all accounts.
    if (cl.account) filter.account = WholeNumberArgument("--account", *cl.account, 0, 32767);
    filter.unprinted = cl.unprinted;
    ListInvoices(cl.set, filter, stdout);
    return 0;
  }
  if (c == "invoice" || c == "reprint") {
    RequireOptions(cl, false, false, false);
    RequireArgs(cl, 1, 1);
    // Starts at 1, since numbering goes from 32767 back to 1 and 0 is not given to an invoice.
    // Because numbers come round again, the date below may be needed to pick the right one.
    const int number = WholeNumberArgument("the invoice number", cl.args[0], 1, 32767);
    const auto date = OptionalDate("--date", cl.date);
    if (c == "invoice") {
      ShowInvoice(cl.set, number, date, cl.raw, stdout);
    } else {
      ReprintInvoice(cl.set, number, date);
      // Reached when ReprintInvoice returns; an exception from it goes straight to main, so this
      // line is not printed after a failure.
      std::printf("invoice %d sent to the printer\n", number);
    }
    return 0;
  }
  if (c == "report") {
    RequireOptions(cl, false, false, false);
    // The upper limit of 2 is for "report day YYMMDD". The other kinds take no second argument and
    // are held to that further down.
    RequireArgs(cl, 1, 2);
    const std::string& kind = cl.args[0];
    if (kind == "day") {
      // RequireOptions lets these through for any report, so the day's closing has to refuse them
      // itself; otherwise "report day --csv" would print the plain closing and ignore the option.
      if (cl.by || cl.csv || cl.chart || cl.from || cl.to)
        throw UsageError("report day takes a day and --print only");
      const auto day = cl.args.size() == 2 ? std::optional<std::string>(WorkingDateArgument("the day", cl.args[1]))
                                           : std::nullopt;
      DayClosing(cl.set, day, cl.print, stdout);
      return 0;
    }
    // The other half of the coarse test in RequireOptions: by now the kind is known not to be day.
    if (cl.print) throw UsageError("--print is an option of report day only");
    // Tested before the argument count and --by, because the messages for those name the kind and
    // the groupings depend on it.
    if (kind != "sales" && kind != "tax") throw UsageError("report sales, tax or day, not report " + kind);
    if (cl.args.size() > 1) throw UsageError("report " + kind + ": too many arguments");
    // The words --by accepts for this kind. The list serves both the test and the message, so a
    // grouping added here shows up in both; ReportQuery has to know it as well.
    const std::vector<std::string> groupings = kind == "sales"
                                                   ? std::vector<std::string>{"day", "month", "product", "account"}
                                                   : std::vector<std::string>{"month", "rate"};
    std::string names;
    for (const std::string& g : groupings) names += (names.empty() ? "" : "|") + g;
    // The test for a missing --by comes first, as *cl.by may not be read when it is empty. For
    // example "report tax --by day" ends with "report tax needs --by month|rate".
    if (!cl.by || std::find(groupings.begin(), groupings.end(), *cl.by) == groupings.end())
      throw UsageError("report " + kind + " needs --by " + names);
    ReportOptions options;
    options.by = *cl.by;
    options.from = OptionalDate("--from", cl.from);
    options.to = OptionalDate("--to", cl.to);
    options.csv = cl.csv;
    options.chart = cl.chart;
    if (options.csv && options.chart) throw UsageError("--csv or --chart, not both");
    // Filled in for tables and CSV as well; it has a meaning just for the chart.
    options.width = ChartWidth();
    if (kind == "sales") SalesReport(cl.set, options, stdout);
    else TaxReport(cl.set, options, stdout);
    return 0;
  }
  if (c == "verify-journal") {
    RequireOptions(cl, false, false, false);
    RequireArgs(cl, 0, 0);
    // Filled in by VerifyJournal through the pointer, and used below when there are no findings.
    int64_t entries = 0;
    const std::vector<std::string> findings = VerifyJournal(cl.set, &entries);
    for (const std::string& f : findings) std::printf("%s\n", f.c_str());
    // The findings have been printed to standard output by now. Status 1 lets a script notice a
    // broken chain without reading them, and the count of entries is left out because it would
    // claim the chain is whole.
    if (!findings.empty()) return 1;
    // The word is put together from "entr" and its ending: "1 invoice entry", but "0 invoice
    // entries" and "2 invoice entries".
    std::printf("%s: %lld invoice entr%s, the chain is whole\n", kJournalFileName, static_cast<long long>(entries),
                entries == 1 ? "y" : "ies");
    return 0;
  }
  if (c == "export-journal") {
    RequireOptions(cl, true, false, false);
    RequireArgs(cl, 1, 1);
    // The returned string is a temporary that lives until the end of the whole statement, so its
    // c_str() stays valid while printf reads it. Keeping that pointer for a later statement would
    // leave it dangling.
    std::printf("%s\n", ExportJournal(cl.set, cl.args[0], cl.force).c_str());
    return 0;
  }
  if (c == "journal-repair") {
    RequireOptions(cl, false, false, false);
    RequireArgs(cl, 0, 1);
    // Needed although the command adds to the journal alone: a running program may be storing the
    // same invoice at that moment. The lock is on the data set from --dir, even when the order
    // file named is elsewhere.
    const DataSetLock lock = LockForWriting(cl.set);
    RequireLockedSystemFile(lock);
    // The default ORDER.FLE is looked for in the data set's directory; a file given as an argument
    // is used as typed, relative to the current directory.
    std::printf("%s\n", RepairJournal(cl.set, cl.args.empty() ? cl.set.Path("ORDER.FLE") : cl.args[0]).c_str());
    return 0;
  }
  if (c == "backup" || c == "restore") {
    // --force suits backup, which may replace an existing archive; restore turns it down.
    RequireOptions(cl, c == "backup", false, false);
    // Equal bounds ask for an exact count: FILE for backup, FILE and DIR for restore. The call
    // below relies on it when it reads args[1].
    RequireArgs(cl, c == "backup" ? 1 : 2, c == "backup" ? 1 : 2);
    // These two commands give their own exit status, which is passed on unchanged. restore is also
    // told whether --dir was typed, since its target is the DIR argument and the value in cl.set
    // may be just the default.
    return c == "backup" ? BackupCommand(cl.set, cl.args[0], cl.force)
                         : RestoreCommand(cl.set, cl.args[0], cl.args[1], cl.dir_given);
  }
  // check
  RequireOptions(cl, false, false, false);
  // No test of the name leads here: check is what remains when the branches above have returned,
  // given that the name was found in CommandHelp. A new command's branch therefore has to stand
  // above this point and return.
  RequireArgs(cl, 0, 0);
  // No lock is taken, as check changes nothing and may run beside the program.
  const std::vector<std::string> findings = CheckDataSet(cl.set);
  for (const std::string& f : findings) std::printf("%s\n", f.c_str());
  if (findings.empty()) {
    std::printf("no problems found\n");
    return 0;
  }
  // The count comes after the findings, on standard output like them: "1 problem found", "3
  // problems found". Finding something is status 1 although the command itself ran to its end.
  std::printf("%zu problem%s found\n", findings.size(), findings.size() == 1 ? "" : "s");
  return 1;
}

}  // namespace
}  // namespace kumro::datatool

// Turns the ways Run can end into an exit status: its own return value, 2 for a bad command line,
// 1 for a failure. Handlers are tried in the order written, so the one for std::exception has to
// stay last; placed earlier, it would catch types derived from it and their own message or status
// would be lost.
int main(int argc, char** argv) {
  using namespace kumro::datatool;
  // A write past the file-size limit fails (EFBIG) and is reported, its
  // half-made file removed, instead of the signal ending the tool there.
  std::signal(SIGXFSZ, SIG_IGN);
  // Because the exceptions are caught here, the stack is unwound first: Run's local objects, a
  // lock among them, are destroyed before the message is printed. An exception that nobody caught
  // would end the process without a promise of that.
  try {
    return Run(argc, argv);
  } catch (const UsageError& e) {
    // Status 2 tells a script that the command line was wrong, apart from work that was tried and
    // failed. The pointer to --help is added for this kind of error alone.
    std::fprintf(stderr, "kumro-data: %s (kumro-data --help tells more)\n", e.what());
    return 2;
  } catch (const ToolError& e) {
    std::fprintf(stderr, "kumro-data: %s\n", e.what());
    return 1;
  } catch (const kumro::ProgramError& e) {
    // A ProgramError carries codes, not a sentence, so the text is made from its code and device
    // code.
    std::fprintf(stderr, "kumro-data: %s\n", DescribeProgramError(e.code(), e.device_code()).c_str());
    return 1;
  } catch (const std::exception& e) {
    // Takes what the library throws by itself, such as std::bad_alloc when memory runs out, so
    // that it too ends in a message and status 1.
    std::fprintf(stderr, "kumro-data: %s\n", e.what());
    return 1;
  }
}
