#pragma once
// The product index client: builds the index requests and reads their replies
// the way the program always has. It talks to the service only through
// IndexService::Request. Errors 250 and 251 for a failed add or delete are
// raised by the callers, not here.
#include <string>
#include <string_view>

#include "records/index_service.h"

namespace kumro {

// The program's "not found" (and "failed") record number.
inline constexpr int kNotFound = -99;

class ProductIndexClient {
 public:
  explicit ProductIndexClient(IndexService& service) : service_(service) {}

  void Open();
  void Close();
  // Each returns the record number, kNotFound for a negative reply, and 0 for
  // a reply that holds no number (callers treat 0 as not found where they test
  // for it).
  int Lookup(std::string_view stock_no);
  int Add(std::string_view stock_no, int record);
  int Delete(std::string_view stock_no, int record);
  int Next();
  int Previous();

  // K: the stock number left-justified in 8 characters, blank-padded or cut.
  static std::string KeyField(std::string_view stock_no);
  // R: the record number in the printed form (sign position, digits),
  // left-justified in 5 characters. A record number of five digits keeps all
  // six characters rather than losing its last digit.
  static std::string RecordField(int record);
  // The value of the first 8 characters of a reply by the old VAL, rounded to
  // a whole number (halves to even, as the old integer conversion); negative
  // gives kNotFound. A value beyond the integer range is error 6.
  static int ParseReply(std::string_view reply);

 private:
  int Send(const std::string& request);

  IndexService& service_;
};

}  // namespace kumro
