#include "browser/CDocumentNavigations.h"

#include <gtest/gtest.h>

namespace {

TEST(DocumentNavigationsTest, ARequestIsADocumentOnceForEachNavigationToIt)
{
    CDocumentNavigations::Expect(wxS("quire-book:///book/p1.htm#part2"));
    CDocumentNavigations::Expect(wxS("quire-book:///book/p2.htm?unit=3"));
    // A picture or script never navigated to is no document.
    EXPECT_FALSE(CDocumentNavigations::Take(wxS("quire-book:///book/picture.png")));
    // The request names no fragment; the query is part of the address.
    EXPECT_FALSE(CDocumentNavigations::Take(wxS("quire-book:///book/p2.htm")));
    EXPECT_TRUE(CDocumentNavigations::Take(wxS("quire-book:///book/p2.htm?unit=3")));
    EXPECT_TRUE(CDocumentNavigations::Take(wxS("quire-book:///book/p1.htm")));
    // Taken: a later request for the same address is a part of a page.
    EXPECT_FALSE(CDocumentNavigations::Take(wxS("quire-book:///book/p1.htm")));
}

TEST(DocumentNavigationsTest, NavigationsWhoseLoadNeverAskedAreForgottenOldestFirst)
{
    CDocumentNavigations::Expect(wxS("quire-book:///book/from-history.htm"));
    for (size_t i = 0; i < CDocumentNavigations::KEPT; ++i)
        CDocumentNavigations::Expect(wxString::Format(wxS("quire-book:///book/%zu.htm"), i));
    EXPECT_FALSE(CDocumentNavigations::Take(wxS("quire-book:///book/from-history.htm")));
    EXPECT_TRUE(CDocumentNavigations::Take(wxS("quire-book:///book/0.htm")));
}

} // namespace
