#include "book/CBookEncoding.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(BookEncodingTest, AChoiceIsKeptUntilForgotten)
{
    TempFolder data;
    const CBookEncoding encoding(data.Path("book"));
    EXPECT_EQ(encoding.Load(), wxString());
    ASSERT_TRUE(encoding.Save(wxS("CP932")));
    EXPECT_EQ(CBookEncoding(data.Path("book")).Load(), wxS("CP932"));
    ASSERT_TRUE(encoding.Save(wxS("CP1252")));
    EXPECT_EQ(encoding.Load(), wxS("CP1252"));
    ASSERT_TRUE(encoding.Save(wxString()));
    EXPECT_EQ(encoding.Load(), wxString());
    // Forgetting what was never kept is no failure.
    EXPECT_TRUE(encoding.Save(wxString()));
}

TEST(BookEncodingTest, AFileTheViewerDidNotWriteNamesNoEncoding)
{
    TempFolder data;
    for (const char* text : {"", "CP949 --trace /tmp/x", "../../etc", "\n"}) {
        data.MakeFile("book/encoding", text);
        EXPECT_EQ(CBookEncoding(data.Path("book")).Load(), wxString()) << text;
    }
}

} // namespace
