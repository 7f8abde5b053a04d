/*
 * Checks that CBookUrl swaps "file:" and "quire-book:" both ways, leaves other schemes alone, and
 * escapes "%", "#" and "?" in a disk path but keeps the blank.
 */
#include "shell/CBookUrl.h"

#include <gtest/gtest.h>

namespace {

TEST(BookUrlTest, TranslatesBetweenFileUrlsAndTheScheme)
{
    EXPECT_EQ(CBookUrl::ToEngine(wxS("file:///b/p.htm#app:exit@")), wxS("quire-book:///b/p.htm#app:exit@"));
    EXPECT_EQ(CBookUrl::FromEngine(wxS("quire-book:///b/p.htm#app:exit@")), wxS("file:///b/p.htm#app:exit@"));
    EXPECT_EQ(CBookUrl::ToEngine(wxS("http://x.org/a.htm")), wxS("http://x.org/a.htm"));
    EXPECT_EQ(CBookUrl::FromEngine(wxS("about:blank")), wxS("about:blank"));
    EXPECT_EQ(CBookUrl::EngineUrlOfPath(wxS("/b/50% #1?.htm")), wxS("quire-book:///b/50%25 %231%3F.htm"));
}

} // namespace
