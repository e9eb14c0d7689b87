/*
 * Turns index operations into request texts and replies into record numbers. A keyed call joins
 * the operation character, the key and, for an add or delete, the record field; Send passes the
 * text to the service and ParseReply reads the answer. Open and Close bypass Send and ignore the
 * reply.
 */
#include "records/product_index.h"

#include <climits>
#include <cmath>

#include "platform/program_error.h"
#include "platform/whole_numbers.h"
#include "text/number_text.h"

namespace kumro {

std::string ProductIndexClient::KeyField(std::string_view stock_no) {
  std::string key(stock_no.substr(0, 8));
  key.resize(8, ' ');
  return key;
}

std::string ProductIndexClient::RecordField(int record) {
  // Record 42 prints as a blank and two digits, so two blanks are added; 12345 already has six
  // characters and is left alone.
  std::string field = StrText(record);
  if (field.size() < 5) field.resize(5, ' ');
  return field;
}

int ProductIndexClient::ParseReply(std::string_view reply) {
  const double value = RoundEven(ValText(reply.substr(0, 8)));
  // The check must precede the cast, which is undefined for a value int cannot hold; the negated
  // form also catches NaN.
  if (!(value >= INT_MIN && value <= INT_MAX)) throw ProgramError(kErrOverflow, kLocIndex);
  if (value < 0) return kNotFound;
  return static_cast<int>(value);
}

int ProductIndexClient::Send(const std::string& request) { return ParseReply(service_.Request(request)); }

namespace {

// Operation character, K, and R when there is one.
std::string BuildRequest(char operation, std::string_view stock_no, const std::string& record_field = "") {
  std::string request(1, operation);
  request += ProductIndexClient::KeyField(stock_no);
  request += record_field;
  return request;
}

}  // namespace

void ProductIndexClient::Open() { service_.Request("1"); }

void ProductIndexClient::Close() { service_.Request("2"); }

int ProductIndexClient::Lookup(std::string_view stock_no) { return Send(BuildRequest('3', stock_no)); }

int ProductIndexClient::Add(std::string_view stock_no, int record) {
  return Send(BuildRequest('4', stock_no, RecordField(record)));
}

int ProductIndexClient::Delete(std::string_view stock_no, int record) {
  return Send(BuildRequest('5', stock_no, RecordField(record)));
}

int ProductIndexClient::Next() { return Send("6        "); }

int ProductIndexClient::Previous() { return Send("7        "); }

}  // namespace kumro
