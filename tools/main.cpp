// kumro-data: the data-set tool. Makes a data set, imports and exports the
// products as CSV, shows and sets the system record, checks the files and
// the product index, and makes the demo data set.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "check.h"
#include "create.h"
#include "document_copy.h"
#include "platform/program_error.h"
#include "product_csv.h"
#include "records/product_index_service.h"
#include "repair.h"
#include "system_settings.h"
#include "tool_error.h"

namespace kumro::datatool {
namespace {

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
    "\n"
    "options:\n"
    "  --dir DIR   the data set's directory (default: the current directory)\n"
    "  --suite     the suite layout: 128-byte product records and the suite's files\n"
    "  --help      this text; \"kumro-data COMMAND --help\" tells about one command\n"
    "\n"
    "Commands that write (init, demo, import-products, set-system, repair) refuse\n"
    "while the program runs on the data set, and when its DSYS.FLE was replaced or\n"
    "removed while they held it; export-products, show-system and check work\n"
    "meanwhile.\n"
    "\n"
    "Exit status: 0 done, 1 failed (or, for check, problems found), 2 a bad command line.\n";

const std::map<std::string, const char*>& CommandHelp() {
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
       "to 32767 (the program refuses to start on it), and a finished ORDER.FLE whose\n"
       "invoice number is above the stored last invoice number (the run that gave the\n"
       "number ended before storing it; the program stores it at its next start).\n"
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
  };
  return help;
}

struct CommandLine {
  DataSet set;
  bool dir_given = false;
  std::string command;
  std::vector<std::string> args;
  bool help = false;
  bool force = false;
  bool replace = false;
  bool audit_trail = false;
  std::string docs;  // demo: where the documents come from
};

CommandLine Parse(int argc, char** argv) {
  CommandLine cl;
  cl.set.dir = ".";
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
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
          cl.set.dir = arg.substr(6);
        }
        if (cl.set.dir.empty()) throw UsageError("--dir needs a directory");
        cl.dir_given = true;
      } else if (arg == "--force") {
        cl.force = true;
      } else if (arg == "--replace") {
        cl.replace = true;
      } else if (arg == "--audit-trail") {
        cl.audit_trail = true;
      } else if (arg == "--docs" || arg.rfind("--docs=", 0) == 0) {
        if (arg == "--docs") {
          if (++i >= argc) throw UsageError("--docs needs a directory");
          cl.docs = argv[i];
        } else {
          cl.docs = arg.substr(7);
        }
        if (cl.docs.empty()) throw UsageError("--docs needs a directory");
      } else {
        throw UsageError("unknown option " + arg);
      }
      continue;
    }
    if (cl.command.empty()) {
      cl.command = arg;
    } else {
      cl.args.push_back(arg);
    }
  }
  return cl;
}

void RequireArgs(const CommandLine& cl, size_t least, size_t most) {
  if (cl.args.size() < least) throw UsageError(cl.command + " needs more arguments");
  if (cl.args.size() > most) throw UsageError(cl.command + ": too many arguments");
}

void RequireOptions(const CommandLine& cl, bool force, bool replace, bool audit_trail) {
  if (cl.force && !force) throw UsageError("--force is not an option of " + cl.command);
  if (cl.replace && !replace) throw UsageError("--replace is not an option of " + cl.command);
  if (cl.audit_trail && !audit_trail) throw UsageError("--audit-trail is not an option of " + cl.command);
  if (!cl.docs.empty() && cl.command != "demo") throw UsageError("--docs is not an option of " + cl.command);
}

// The documents beside a new demo data set; a missing one is said, not fatal.
void CopyDemoDocuments(const DataSet& set, const std::string& docs) {
  const std::vector<std::string> dirs = docs.empty() ? DefaultDocumentDirs() : std::vector<std::string>{docs};
  const DocumentCopy copy = CopyDocuments(set, dirs);
  if (copy.missing.empty()) return;
  std::string names;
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
  RequireArgs(cl, 0, 1);
  DataSet set = cl.set;
  if (!cl.args.empty()) {
    if (cl.dir_given && cl.args[0] != cl.set.dir) throw UsageError(cl.command + ": give the directory once");
    set.dir = cl.args[0];
  }
  return set;
}

int Run(int argc, char** argv) {
  CommandLine cl = Parse(argc, argv);
  if (cl.command.empty() || cl.command == "help") {
    if (cl.command == "help" && !cl.args.empty()) {
      const auto it = CommandHelp().find(cl.args[0]);
      if (it == CommandHelp().end()) throw UsageError("unknown command " + cl.args[0]);
      std::fputs(it->second, stdout);
      return 0;
    }
    if (!cl.help && cl.command.empty()) {
      std::fputs(kOverview, stderr);
      return 2;
    }
    std::fputs(kOverview, stdout);
    return 0;
  }
  const auto help = CommandHelp().find(cl.command);
  if (help == CommandHelp().end()) throw UsageError("unknown command " + cl.command);
  if (cl.help) {
    std::fputs(help->second, stdout);
    return 0;
  }

  const std::string& c = cl.command;
  if (c == "init") {
    RequireOptions(cl, true, false, true);
    const DataSet set = TargetOf(cl);
    const DataSetLock lock = LockForWriting(set);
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
    CopyDemoDocuments(set, cl.docs);
    return 0;
  }
  if (c == "import-products") {
    RequireOptions(cl, false, true, false);
    RequireArgs(cl, 1, 1);
    const DataSetLock lock = LockForWriting(cl.set);
    RequireLockedSystemFile(lock);
    ImportProducts(cl.set, cl.args[0], cl.replace);
    return 0;
  }
  if (c == "export-products") {
    RequireOptions(cl, false, false, false);
    RequireArgs(cl, 0, 1);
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
    if (result.side_file.empty()) {
      std::printf("%s is a whole number of records: nothing to cut; %s is in step\n", path.c_str(),
                  kProductIndexFileName);
    } else {
      std::printf("cut %s from %llu to %llu bytes (%llu records); the %llu bytes cut off are in %s; %s rebuilt\n",
                  path.c_str(), static_cast<unsigned long long>(result.old_length),
                  static_cast<unsigned long long>(result.new_length),
                  static_cast<unsigned long long>(result.new_length / cl.set.product_length()),
                  static_cast<unsigned long long>(result.old_length - result.new_length), result.side_file.c_str(),
                  kProductIndexFileName);
    }
    return 0;
  }
  // check
  RequireOptions(cl, false, false, false);
  RequireArgs(cl, 0, 0);
  const std::vector<std::string> findings = CheckDataSet(cl.set);
  for (const std::string& f : findings) std::printf("%s\n", f.c_str());
  if (findings.empty()) {
    std::printf("no problems found\n");
    return 0;
  }
  std::printf("%zu problem%s found\n", findings.size(), findings.size() == 1 ? "" : "s");
  return 1;
}

}  // namespace
}  // namespace kumro::datatool

int main(int argc, char** argv) {
  using namespace kumro::datatool;
  // A write past the file-size limit fails (EFBIG) and is reported, its
  // half-made file removed, instead of the signal ending the tool there.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    return Run(argc, argv);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "kumro-data: %s (kumro-data --help tells more)\n", e.what());
    return 2;
  } catch (const ToolError& e) {
    std::fprintf(stderr, "kumro-data: %s\n", e.what());
    return 1;
  } catch (const kumro::ProgramError& e) {
    std::fprintf(stderr, "kumro-data: %s\n", DescribeProgramError(e.code(), e.device_code()).c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kumro-data: %s\n", e.what());
    return 1;
  }
}
