#include "address/CPrintAddress.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Quire::Viewer;

namespace {

struct PrintAddressCase {
    const char* text;
    bool print;
};

void PrintTo(const PrintAddressCase& c, std::ostream* out)
{
    *out << c.text;
}

const PrintAddressCase PRINT_ADDRESS_CASES[] = {
    {"print:#bframe", true},
    {"print:", true},
    {"PRINT:#bmax", true},
    {"printasbitmap:#bmovie", true},
    {"PrintAsBitmap:", true},
    // Other schemes, and names that only begin alike.
    {"printer:#bframe", false},
    {"print", false},
    {"file:///book/print:#bframe", false},
    {"quire-book:///book/print.htm", false},
    {"javascript:print()", false},
    {"", false},
};

class PrintAddressTest : public testing::TestWithParam<PrintAddressCase> {};

TEST_P(PrintAddressTest, TellsAPrintAddress)
{
    EXPECT_EQ(CPrintAddress::Is(wxString::FromUTF8(GetParam().text)), GetParam().print);
}

INSTANTIATE_TEST_SUITE_P(Addresses, PrintAddressTest, testing::ValuesIn(PRINT_ADDRESS_CASES));

} // namespace
