#include "address/CUrlHost.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Quire::Viewer;

namespace {

struct HostCase {
    const char* text;
    const char* host;
};

void PrintTo(const HostCase& c, std::ostream* out)
{
    *out << c.text;
}

const HostCase HOST_CASES[] = {
    {"http://example.com/movie.swf", "example.com"},
    {"HTTP://Example.com", "Example.com"},
    {"https://user:secret@host.example:8080/a.htm?b=1", "host.example"},
    {"http://host?x=1", "host"},
    {"http://example.com/movie.swf?a=1", "example.com"},
    {"ftp://files.example/x.zip", "files.example"},
    // The "file" scheme names no host, in any letter case.
    {"file:///book/x.swf", ""},
    {"file://server/share/x.swf", ""},
    {"FILE://server/x.swf", ""},
    // Without a scheme, or without "//" after it, there is no host.
    {"flash/movie.swf?mode=1", ""},
    {"movie.swf?u=http://example.com/", ""},
    {"//host/x.swf", ""},
    {"../data/x.pdf", ""},
    {"/book/pages/x.swf", ""},
    {"www.example.com", ""},
    {"mailto:someone@example.com", ""},
    {"C:\\book\\x.swf", ""},
    {"http:///x.swf", ""},
    {"", ""},
};

class UrlHostTest : public testing::TestWithParam<HostCase> {};

TEST_P(UrlHostTest, FindsTheHostOfAnAddressOnly)
{
    EXPECT_EQ(CUrlHost::GetHostName(wxString::FromUTF8(GetParam().text)), wxString::FromUTF8(GetParam().host))
        << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, UrlHostTest, testing::ValuesIn(HOST_CASES));

} // namespace
