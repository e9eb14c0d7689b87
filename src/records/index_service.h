#pragma once
// The request and reply contract of the product index service: a request text
// in, eight characters of reply out. The index client talks to a service only
// through this, so the service could move out of process later.
#include <string>
#include <string_view>

namespace kumro {

class IndexService {
 public:
  virtual ~IndexService() = default;
  // Requests: "1" open, "2" close, "3"+K look up, "4"+K+R add, "5"+K+R delete,
  // "6"+8 blanks next, "7"+8 blanks previous. K is the stock number in 8
  // characters, R a record number in the printed form, left-justified in (at
  // least) 5 characters. The reply is 8 characters: a record number in
  // decimal, negative for not found or failed.
  virtual std::string Request(std::string_view request) = 0;
};

}  // namespace kumro
