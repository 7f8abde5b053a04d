#include "request/CRequest.h"
#include "request/CRequestParser.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Quire::Viewer;

namespace {

CRequest Parsed(const wxString& text)
{
    CRequest request;
    CRequestParser parser;
    EXPECT_TRUE(parser.Parse(text, &request));
    return request;
}

std::optional<wxString> Field(const CRequest& request, const wxString& key)
{
    return request.Has(key) ? std::optional<wxString>(request.Get(key)) : std::nullopt;
}

std::optional<std::vector<wxString>> Params(const CRequest& request)
{
    wxArrayString list;
    list.Add(wxS("left over"));
    if (!request.GetParams(list)) {
        EXPECT_TRUE(list.empty()) << "GetParams must empty the list when it fails";
        return std::nullopt;
    }
    return std::vector<wxString>(list.begin(), list.end());
}

struct RecordCase {
    const char* text;
    std::optional<const char*> query;
    std::optional<const char*> cmd;
    std::optional<const char*> params;
};

// Every case keeps "URL" as the whole text; the other keys are present only
// as listed.
const RecordCase RECORD_CASES[] = {
    {"", {}, {}, {}},
    {"p.htm#app:exit@", {}, "exit", ""},
    {"p.htm#app:exit", {}, "", ""},
    {"p.htm#app:link@a#b#", {}, "link", "a#b#"},
    {"file:///book/pages/p1.htm#app:link@docs/guide%20one.pdf#2", {}, "link", "docs/guide%20one.pdf#2"},
    // An "@" before the marker: the command comes from behind the marker,
    // the parameters from behind the first "@".
    {"file:///D:/x@y/p.htm#app:link@z.pdf", {}, "link", "y/p.htm#app:link@z.pdf"},
    {"p.htm?x=1", "x=1", {}, {}},
    {"search?q=1", {}, {}, {}},
    {"a?b.c", "b.c", {}, {}},
    {"a.b?", "", {}, {}},
    {"file:///book/manual.pdf?page=2", "page=2", {}, {}},
    // The last "?" counts, and the query is taken whether or not a marker is there.
    {"x.htm?a=1?b=2", {}, {}, {}},
    {"p.htm#app:link@docs/a.pdf?page=2", "page=2", "link", "docs/a.pdf?page=2"},
    // Five characters without a "." before the "?": no query.
    {"p.htm#app:ext_flash@1#2#m.swf#false?v=1", {}, "ext_flash", "1#2#m.swf#false?v=1"},
    // Only the first marker counts, compared case-sensitively.
    {"p.htm#APP:exit@", {}, {}, {}},
    {"p.htm#app:link@#app:exit@", {}, "link", "#app:exit@"},
    {"#app:@x", {}, "", "x"},
    {"문제은행/p.htm#app:link@시험.pdf", {}, "link", "시험.pdf"},
};

class RecordTest : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordTest, StoresTheKeysTheTextHolds)
{
    const RecordCase& c = GetParam();
    const wxString text = wxString::FromUTF8(c.text);
    const CRequest request = Parsed(text);

    EXPECT_EQ(Field(request, REQUEST_KEY_URL), std::optional<wxString>(text));
    auto expected = [](const std::optional<const char*>& value) {
        return value ? std::optional<wxString>(wxString::FromUTF8(*value)) : std::nullopt;
    };
    EXPECT_EQ(Field(request, REQUEST_KEY_QUERY), expected(c.query));
    EXPECT_EQ(Field(request, REQUEST_KEY_CMD), expected(c.cmd));
    EXPECT_EQ(Field(request, REQUEST_KEY_PARAMS), expected(c.params));
    // Absent keys read as empty text.
    EXPECT_EQ(request.GetCmd(), expected(c.cmd).value_or(wxString()));
    EXPECT_EQ(request.GetQuery(), expected(c.query).value_or(wxString()));
}

INSTANTIATE_TEST_SUITE_P(Texts, RecordTest, testing::ValuesIn(RECORD_CASES));

TEST(RequestParamsTest, CutsAtEveryHashKeepingEmptyPieces)
{
    using List = std::vector<wxString>;
    struct Case {
        const char* text;
        std::optional<List> params;
    } const cases[] = {
        {"", std::nullopt},
        {"p.htm", std::nullopt},
        {"p.htm#app:exit@", std::nullopt},
        {"p.htm#app:exit", std::nullopt},
        {"p.htm#app:link@a#b#", List{"a", "b", ""}},
        {"p.htm#app:link@#a", List{"", "a"}},
        {"p.htm#app:link@#", List{"", ""}},
        {"p.htm#app:link@docs/guide%20one.pdf", List{"docs/guide%20one.pdf"}},
        {"file:///D:/x@y/p.htm#app:link@z.pdf", List{"y/p.htm", "app:link@z.pdf"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Params(Parsed(c.text)), c.params) << c.text;
}

TEST(SplitAppLinkTest, LeavesOutputsUntouchedWithoutMarker)
{
    wxString command = wxS("before");
    wxString params = wxS("before");
    EXPECT_FALSE(CRequestParser::SplitAppLink(wxS("p.htm#ap:exit@x"), command, params));
    EXPECT_EQ(command, wxS("before"));
    EXPECT_EQ(params, wxS("before"));

    EXPECT_TRUE(CRequestParser::SplitAppLink(wxS("p.htm#app:update"), command, params));
    EXPECT_EQ(command, wxS(""));
    EXPECT_EQ(params, wxS(""));
}

struct PathCase {
    const char* base;
    const char* text;
    const char* path;
};

const PathCase PATH_CASES[] = {
    // No parameter: the base folder and one separator.
    {"/book/pages", "", "/book/pages/"},
    {"/book/pages", "p.htm#app:exit@", "/book/pages/"},
    {"/book/pages", "p.htm#app:link@docs/my%20file.pdf", "/book/pages/docs/my file.pdf"},
    {"/book/pages", "p.htm#app:link@docs/guide%20one.pdf#2", "/book/pages/docs/guide one.pdf"},
    // A parent step leaves the separator doubled at the join.
    {"/book/pages", "p.htm#app:link@../data/x.pdf", "/book//data/x.pdf"},
    {"/book/pages/", "p.htm#app:link@../data/x.pdf", "/book//data/x.pdf"},
    {"/book/pages/ch1", "p.htm#app:link@../../x.pdf", "/book//x.pdf"},
    {"/book/pages/ch1/", "p.htm#app:link@../../x.pdf", "/book//x.pdf"},
    // Deeper prefixes go up two levels only; every "../" is removed.
    {"/a/b/c/d", "p.htm#app:link@../../../x.pdf", "/a/b//x.pdf"},
    {"/book/pages", "p.htm#app:link@../a/../b.pdf", "/book//a/b.pdf"},
    // A trailing separator on the base doubles at a plain join.
    {"/book/pages/", "p.htm#app:link@docs/a.pdf", "/book/pages//docs/a.pdf"},
    // A base without separator: the result begins with the joining one.
    {"book", "p.htm#app:link@../x.pdf", "/x.pdf"},
    {"/", "p.htm#app:link@../x.pdf", "/x.pdf"},
    // Windows separators in the parameter become "/"; "..\" is no parent step.
    {"/book/pages", "p.htm#app:link@docs\\sub\\a.pdf", "/book/pages/docs/sub/a.pdf"},
    {"/book/pages", "p.htm#app:link@..\\x.pdf", "/book/pages/../x.pdf"},
    {"/book/pages", "p.htm#app:link@./x.pdf", "/book/pages/./x.pdf"},
    // Absolute paths and URLs are joined like any text; only "%20" is decoded.
    {"/book/pages", "p.htm#app:link@/etc/passwd", "/book/pages//etc/passwd"},
    {"/book/pages", "p.htm#app:link@file:///x.pdf", "/book/pages/file:///x.pdf"},
    {"/book/pages", "p.htm#app:link@a%2Fb%25.pdf", "/book/pages/a%2Fb%25.pdf"},
    {"/my%20books", "p.htm#app:link@x.pdf", "/my books/x.pdf"},
};

class PathTest : public testing::TestWithParam<PathCase> {};

TEST_P(PathTest, ResolvesTheFirstParameterAgainstTheBase)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(Parsed(c.text).GetPath(c.base), wxString(c.path));
}

INSTANTIATE_TEST_SUITE_P(Paths, PathTest, testing::ValuesIn(PATH_CASES));

} // namespace
