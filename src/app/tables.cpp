#include "app/tables.h"

#include <utility>

#include "app/program.h"
#include "input/number_text.h"

namespace kumro {

void FillLabelTable(Program& program) {
  static const std::pair<int, const char*> kLabels[] = {
      {31, "CASH  "},   {32, "COD   "},    {33, "NET 10"},   {34, "NET 30"},   {41, " P.V."},
      {42, " B.V."},    {43, " SRP"},      {44, "COUPON"},   {45, "SENIOR"},   {46, "TRADE-IN"},
      {47, "DISCOUNT"}, {51, "IMPRINT"},   {52, "ACTIVE"},   {53, "TEMP"},     {54, "TNA"},
      {55, "NLA"},      {60, "GENERAL "},  {61, "FOOD    "}, {62, "VITAMINS"}, {63, "MEDICINE"},
      {69, "NO TAX"},
  };
  for (auto& label : program.Labels) label.clear();
  for (const auto& [entry, text] : kLabels) program.Labels[entry] = text;
}

void FillMessageTable(Program& program, double group_code_count) {
  static const std::pair<int, const char*> kMessages[] = {
      {0, "ORDER IS FULL -"},
      {1, "ACCOUNT NOT ON FILE -"},
      {2, "ACCOUNT NOT ACTIVE -"},
      {3, "STOCK NUMBER IS NOT ON FILE -"},
      {4, "PRODUCT STATUS IS NOT ACTIVE - PROCEED?"},
      {5, "Esc=NO ORDER  F2=BEGIN  F3=SHIP TO  F4=TAX RATE  F7=TYPE  F8=HANDLING"},
      {6, "Esc=ABORT  Enter=END ORDER  F1=HELP  F3=NEW PRODUCT  F4=PV/BV MTD  PgDn=NEXT"},
      {7, "F1=HELP F2=PROD-INFO F3=PRICES F4=PV/BV-MTD F7=CASE-QTY F8=TAX F10=DEL PgDn=NEXT"},
      {8, "ARE THE GOODS RETURNED STILL SALEABLE?"},
      {9, "VOUCHERS?"},
      {10, "F2=VOUCHERS F3=CREDITS F4=TAXES F7=B/Os F8=PAYMENT F9=MESSAGE F10=END & PRINT"},
      {11, "PRINT PREV BALANCE?"},
      {12, "PAID IN FULL?"},
      {13, "UNEXPECTED BACKORDER - ENTER STOCK NUMBER"},
      {14, "Esc=NONE  F2=COUPON  F3=SENIOR CITIZEN  F4=TRADE-IN  F7=OTHER"},
      {15, "MESSAGE <ENTER WHEN DONE>"},
      {16, "?"},
      {17, "HOW MANY COPIES SHOULD BE PRINTED (0-9)? "},
      {18, "TAX RATES NOT SET <CHANGE DEFAULTS> -"},
      {19, "ENTER STOCK NUMBER"},
      {20, "ENTER PRODUCT DESCRIPTION"},
      {21, "STOCK NUMBER ALREADY ON FILE -"},
      {22, "0=GENERAL  1=FOOD  2=VITAMINS  3=MEDICINE  9=NO TAX"},
      {24, "ENTER CASE QUANTITY"},
      {25, "ENTER PV (POINT VALUE)"},
      {26, "ENTER BV (BUSINESS VOLUME)"},
      {27, "ENTER WHOLESALE COST"},
      {28, "ENTER SRP (SUGGESTED RETAIL COST)"},
      {29, "ENTER QUANTITY BACKORDERED"},
      {30, "NOT ENOUGH INVENTORY ON FILE ! ENTER QUANTITY SHIPPED (Esc=CANCEL)"},
      {31, "RELEASE BACKORDERS?"},
      {32, "B/O RELEASED?"},
      {33, "HANDLING CHARGE BASED ON <R>etail or <W>holesale"},
      {34, "ENTER HANDLING CHARGE RATE"},
      {35, "QTY=0         => DON'T ORDER"},
      {36, "NEGATIVE QTY  => CREDIT"},
      {37, "QTY=1C        => ORDER 1 CASE"},
      {38, "ENTER A NUMERIC ACCOUNT NUMBER <PRESS ENTER OR 0 FOR ORDER ENTRY MENU>"},
      {39, "-"},
      {40, "ENTER NAME"},
      {41, "ENTER STREET ADDRESS"},
      {42, "ENTER CITY, STATE AND POSTAL CODE"},
      {43, "ENTER PHONE NUMBER"},
      {44, "GENERAL SALES TAX RATE <example: enter 6.25%  as .0625>"},
      {45, "SALES TAX RATE FOR FOOD <example: enter 6.25%  as .0625>"},
      {46, "SALES TAX RATE FOR VITAMINS <example: enter 6.25%  as .0625>"},
      {47, "SALES TAX RATE FOR MEDICINE <example: enter 6.25%  as .0625>"},
      {48, "OUT OF STATE CUSTOMER <CHANGE TAX RATES> -"},
      {49, "ARE YOU SURE YOU WANT TO DELETE THIS PRODUCT?"},
      {50, "SAVE NEW CASE QTY PRICES?"},
      {51, "NO ORDER FOUND -"},
      {52, "ABORT ORDER?"},
      {53, "ENTER QUANTITY ON HAND"},
      {54, "ENTER PRODUCT HANDLING"},
      {55, "IS PRINTER READY?"},
      {56, "ENTER A STOCK NUMBER"},
      {57, "FOR EACHES PRICING USE A W PREFIX"},
      {58, "EXAMPLE:  E1 WILL GIVE UNIT PRICES"},
      {59, "         WE1 WILL GIVE EACHES PRICES"},
  };
  for (auto& message : program.Messages) message.clear();
  for (const auto& [entry, text] : kMessages) program.Messages[entry] = text;
  program.Messages[23] = "ENTER A GROUP CODE BETWEEN 0 AND" + StrText(group_code_count);
}

}  // namespace kumro
