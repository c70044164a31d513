#include <gtest/gtest.h>

#include "core/encoding.h"

namespace solvane {
namespace {

struct EncodingCase {
  const char* utf8;
  const char* cp1252;
};

class Utf8ToCp1252Test : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(Utf8ToCp1252Test, ReEncodes) {
  EXPECT_EQ(utf8_to_cp1252(GetParam().utf8), GetParam().cp1252);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8ToCp1252Test,
    ::testing::Values(EncodingCase{"Alanine.SEQ", "Alanine.SEQ"},
                      EncodingCase{"Cyst\xC3\xA9ine.SEQ", "Cyst\xE9ine.SEQ"},
                      EncodingCase{"\xE2\x82\xAC 5", "\x80 5"},        // euro sign
                      EncodingCase{"\xC5\x93uf", "\x9Cuf"},            // oe ligature
                      EncodingCase{"\xE4\xB8\xAD.SEQ", "?.SEQ"},       // not in the code page
                      EncodingCase{"\xF0\x9F\x98\x80", "?"},           // outside the BMP
                      EncodingCase{"lat\xE9.SEQ", "lat\xE9.SEQ"},      // not UTF-8: kept
                      EncodingCase{"\xC3", "\xC3"},                    // cut short: kept
                      EncodingCase{"\xC0\xAF", "\xC0\xAF"},            // overlong: kept
                      EncodingCase{"\xED\xA0\x80", "\xED\xA0\x80"}));  // surrogate: kept

}  // namespace
}  // namespace solvane
