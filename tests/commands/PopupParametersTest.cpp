/*
 * Checks how the text parameters of a popup link become a popup request and a content reference.
 * ReadInteger and Read are called directly on literal texts and short lists, and tables drive the
 * integer, flag and count cases. Read reports success by its return value and hands its results
 * back through two out parameters, so the tests look at both. A list that is too short must leave
 * those out parameters as they were.
 */
#include "commands/CPopupParameters.h"
#include "commands/IViewerHost.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

using namespace Quire::Viewer;

namespace {

struct IntegerCase {
    const char* text;
    int value;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its text, quoted
// and escaped, so that rows of tabs or blanks can be told apart.
void PrintTo(const IntegerCase& c, std::ostream* out)
{
    *out << testing::PrintToString(c.text);
}

// Leading zeros do not count towards the range: a long run of zeros before 42 still gives 42,
// while a long run of nines ends at INT_MAX.
const IntegerCase INTEGER_CASES[] = {
    {"0", 0},
    {"120", 120},
    {"007", 7},
    {" 12", 12},
    {"\t\r\n\v\f 12", 12},
    {"+7", 7},
    {"-5", -5},
    {"  -40", -40},
    // Reading stops at the first character that is no digit.
    {"300px", 300},
    {"1.9", 1},
    {"3 4", 3},
    {"0x10", 0},
    {"12-3", 12},
    // No digits: 0.
    {"", 0},
    {"abc", 0},
    {" ", 0},
    {"-", 0},
    {"+", 0},
    // One sign only, directly before the digits.
    {"+-3", 0},
    {"--3", 0},
    {"- 3", 0},
    {"x12", 0},
    // Only ASCII digits count; full-width and Arabic-Indic digits do not.
    {"１２", 0},
    {"٣", 0},
    // Beyond the range of int: the nearest end.
    {"2147483647", INT_MAX},
    {"2147483648", INT_MAX},
    {"99999999999999999999999999", INT_MAX},
    {"-2147483648", INT_MIN},
    {"-2147483649", INT_MIN},
    {"-99999999999999999999999999", INT_MIN},
    {"00000000000000000000000042", 42},
};

class ReadIntegerTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(ReadIntegerTest, ReadsTheDecimalPrefix)
{
    EXPECT_EQ(CPopupParameters::ReadInteger(wxString::FromUTF8(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadIntegerTest, testing::ValuesIn(INTEGER_CASES));

// Converts from UTF-8 explicitly, so that the Korean caption arrives intact whatever the locale.
wxArrayString List(std::initializer_list<const char*> items)
{
    wxArrayString list;
    for (const char* item : items)
        list.Add(wxString::FromUTF8(item));
    return list;
}

TEST(PopupParametersTest, ReadsTheEightParametersInOrder)
{
    CPopupRequest popup;
    wxString content;
    // Numbers are read leniently here too: "300px" gives 300, and "abc" gives 0 without making
    // Read fail. The caption keeps its trailing blank.
    ASSERT_TRUE(CPopupParameters::Read(List({"10", " -20", "300px", "abc", "제목 ", "flash/intro.swf", "true", "true"}),
                                       popup, content));

    EXPECT_EQ(popup.m_nLeft, 10);
    EXPECT_EQ(popup.m_nTop, -20);
    EXPECT_EQ(popup.m_nWidth, 300);
    EXPECT_EQ(popup.m_nHeight, 0);
    EXPECT_EQ(popup.m_strCaption, wxString::FromUTF8("제목 "));
    EXPECT_EQ(content, wxS("flash/intro.swf"));
    EXPECT_TRUE(popup.m_bMaximized);
    EXPECT_TRUE(popup.m_bSizingBorder);
    EXPECT_TRUE(popup.m_strTarget.empty());
}

TEST(PopupParametersTest, IgnoresParametersBeyondTheEighth)
{
    CPopupRequest popup;
    wxString content;
    EXPECT_TRUE(
        CPopupParameters::Read(List({"1", "2", "3", "4", "c", "m.swf", "false", "false", "extra"}), popup, content));
    EXPECT_EQ(content, wxS("m.swf"));
}

// Dollars after the first one and at the very end are replaced as well, so "m.swf$a=1$b=$" becomes
// "m.swf?a=1?b=?". The empty texts for the two flags do not make Read fail.
TEST(PopupParametersTest, ReadsEveryDollarAsQuestionMark)
{
    CPopupRequest popup;
    wxString content;
    ASSERT_TRUE(CPopupParameters::Read(List({"0", "0", "0", "0", "", "m.swf$a=1$b=$", "", ""}), popup, content));
    EXPECT_EQ(content, wxS("m.swf?a=1?b=?"));
}

struct FlagCase {
    const char* text;
    bool set;
};

void PrintTo(const FlagCase& c, std::ostream* out)
{
    *out << testing::PrintToString(c.text);
}

const FlagCase FLAG_CASES[] = {
    {"true", true}, {"True", false}, {"TRUE", false}, {" true", false}, {"true ", false},
    {"1", false},   {"yes", false},  {"", false},     {"false", false},
};

class FlagTest : public testing::TestWithParam<FlagCase> {};

// The tested text goes first into the seventh parameter and then into the eighth, with "false" in
// the other one, so that swapped flags would fail in the row "true".
TEST_P(FlagTest, OnlyExactTrueCounts)
{
    const wxString flag = GetParam().text;
    CPopupRequest maximized;
    CPopupRequest sizing;
    wxString content;
    ASSERT_TRUE(
        CPopupParameters::Read(List({"0", "0", "0", "0", "", "m.swf", GetParam().text, "false"}), maximized, content));
    ASSERT_TRUE(
        CPopupParameters::Read(List({"0", "0", "0", "0", "", "m.swf", "false", GetParam().text}), sizing, content));

    EXPECT_EQ(maximized.m_bMaximized, GetParam().set) << flag;
    EXPECT_FALSE(maximized.m_bSizingBorder) << flag;
    EXPECT_FALSE(sizing.m_bMaximized) << flag;
    EXPECT_EQ(sizing.m_bSizingBorder, GetParam().set) << flag;
}

INSTANTIATE_TEST_SUITE_P(Cases, FlagTest, testing::ValuesIn(FLAG_CASES));

class MissingParametersTest : public testing::TestWithParam<size_t> {};

TEST_P(MissingParametersTest, FewerThanEightReadNothing)
{
    wxArrayString params = List({"1", "2", "3", "4", "c", "m.swf", "true", "true"});
    // Cuts a valid list down to its first entries, so that the count is the one reason for the
    // refusal.
    params.resize(GetParam());
    CPopupRequest popup;
    // Read would replace these with "c" and 1 if it filled the request before counting the
    // parameters.
    popup.m_strCaption = wxS("untouched");
    popup.m_nLeft = 99;
    wxString content = wxS("untouched");

    EXPECT_FALSE(CPopupParameters::Read(params, popup, content));
    EXPECT_EQ(popup.m_strCaption, wxS("untouched"));
    EXPECT_EQ(popup.m_nLeft, 99);
    EXPECT_FALSE(popup.m_bMaximized);
    EXPECT_EQ(content, wxS("untouched"));
}

// Range leaves out its end, so the counts run from 0 to COUNT - 1.
INSTANTIATE_TEST_SUITE_P(Counts, MissingParametersTest, testing::Range<size_t>(0, CPopupParameters::COUNT));

} // namespace
