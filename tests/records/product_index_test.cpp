/*
 * Checks the text protocol of ProductIndexClient against a fake service, with no real index behind
 * it. FakeService keeps what the client sends and answers with one settable reply, so the tests
 * see both sides of a call: the fixed-width request built from a command digit, a key and a record
 * number, and the number ParseReply makes of the reply. ParseReply, RecordField and KeyField are
 * also called directly, without a service.
 */
#include "records/product_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/program_error.h"
#include "records_test_util.h"

namespace kumro {
namespace {

// A service that records the requests and answers with a set reply.
class FakeService : public IndexService {
 public:
  std::string Request(std::string_view request) override {
    // The view may point into a buffer that ends with the call, so the text is copied.
    requests.emplace_back(request);
    return reply;
  }
  std::vector<std::string> requests;
  std::string reply = "       1";
};

TEST(ProductIndexClient, BuildsTheRequests) {
  FakeService service;
  ProductIndexClient client(service);
  client.Open();
  client.Lookup("E1");
  client.Lookup("LONGSTOCKNO");
  client.Add("E1", 12);
  client.Delete("AB-12345", 7);
  client.Add("Z9", 12345);
  client.Next();
  client.Previous();
  client.Close();
  const std::vector<std::string> expected = {
      "1",
      "3E1      ",       // blank-padded to 8
      "3LONGSTOC",       // cut to 8
      "4E1       12  ",  // R: " 12" left-justified in 5
      "5AB-12345 7   ",
      "4Z9       12345",  // five digits keep their last digit
      "6        ",
      "7        ",
      "2",
  };
  EXPECT_EQ(service.requests, expected);
}

TEST(ProductIndexClient, ReadsReplies) {
  struct Case {
    std::string reply;
    int value;
  };
  // Fractions round half to even, so 12.5 gives 12 but 13.5 gives 14. The sign is judged after
  // rounding, which is why -0.4 comes back as 0.
  const Case cases[] = {
      {"      12", 12},        {"     -12", kNotFound}, {"     -99", kNotFound},
      {"      -1", kNotFound}, {"        ", 0},         {"", 0},
      {"ABCDEFGH", 0},         {"  7XYZ  ", 7},         {"    12.6", 13},
      {"    12.5", 12},        {"    13.5", 14},        {"    -0.4", 0},
      {"       1234", 1},  // only the 8 reply characters count
      {"12345678", 12345678},
  };
  for (const Case& c : cases) EXPECT_EQ(ProductIndexClient::ParseReply(c.reply), c.value) << '"' << c.reply << '"';
  EXPECT_PROGRAM_ERROR(ProductIndexClient::ParseReply("  1E+30 "), kErrOverflow);
}

TEST(ProductIndexClient, ReturnsTheParsedReply) {
  FakeService service;
  ProductIndexClient client(service);
  service.reply = "     -12";
  EXPECT_EQ(client.Lookup("E1"), kNotFound);
  EXPECT_EQ(client.Add("E1", 3), kNotFound);
  service.reply = "        ";
  EXPECT_EQ(client.Next(), 0);
  service.reply = "      42";
  EXPECT_EQ(client.Previous(), 42);
  EXPECT_EQ(client.Delete("E1", 42), 42);
}

TEST(ProductIndexClient, RecordFieldForms) {
  EXPECT_EQ(ProductIndexClient::RecordField(1), " 1   ");
  EXPECT_EQ(ProductIndexClient::RecordField(9999), " 9999");
  // Five columns are a minimum, not a limit: the leading blank and five digits make six
  // characters.
  EXPECT_EQ(ProductIndexClient::RecordField(32767), " 32767");
  EXPECT_EQ(ProductIndexClient::KeyField(""), "        ");
}

}  // namespace
}  // namespace kumro
