#include "tools/CPageScanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using EItemKind = CPageScanner::EItemKind;

struct Found {
    EItemKind kind;
    std::string text;
    int line;

    // Lets EXPECT_EQ compare whole vectors of Found; the line counts too, so an item found in the
    // wrong place is a failure.
    bool operator==(const Found& other) const { return kind == other.kind && text == other.text && line == other.line; }
};

// GoogleTest finds this overload by its argument type and uses it in failure messages. The kind
// prints as its number in the enum.
void PrintTo(const Found& found, std::ostream* out)
{
    *out << static_cast<int>(found.kind) << " \"" << found.text << "\" line " << found.line;
}

// Values are "decoded" by marking them, so a case shows which texts went
// through the page's decoder.
std::vector<Found> Scan(const std::string& text, bool styleSheet = false)
{
    CPageScanner scanner([](std::string_view value) { return "<" + std::string(value) + ">"; });
    std::vector<Found> found;
    for (const CPageScanner::CItem& item : styleSheet ? scanner.ScanStyleSheet(text) : scanner.ScanPage(text))
        found.push_back({item.m_eKind, item.m_strText, item.m_nLine});
    return found;
}

TEST(PageScannerTest, FindsWhatPagesName)
{
    const struct {
        std::string page;
        std::vector<Found> found;
    } cases[] = {
        {"<a href=\"#app:link@docs/a.pdf\">", {{EItemKind::Request, "<#app:link@docs/a.pdf>", 1}}},
        {"<A HREF='other.htm#app:exit@'>", {{EItemKind::Request, "<other.htm#app:exit@>", 1}}},
        {"\n\n<img src=images/a.gif alt=x>", {{EItemKind::File, "<images/a.gif>", 3}}},
        {"<body background=\"bg.jpg\">\n<embed src=\"m.swf\">",
         {{EItemKind::File, "<bg.jpg>", 1}, {EItemKind::File, "<m.swf>", 2}}},
        {"<param name=\"movie\" value=\"intro.swf\"><param name=\"quality\" value=\"high\">",
         {{EItemKind::File, "<intro.swf>", 1}}},
        {"<object classid=\"clsid:333C7BC4-460F-11D0-BC04-0080C7055A83\">\n<param name=\"DataURL\" value=\"words.txt\">",
         {{EItemKind::File, "<words.txt>", 2}}},
        {"<link rel=\"StyleSheet\" href=\"style.css\">", {{EItemKind::StyleSheet, "<style.css>", 1}}},
        // Web addresses, anchors and mail are no book files.
        {"<a href=\"http://example.com/a.htm\"><a href=\"#top\"><a href=\"mailto:x@y\">", {}},
        {"<a href=\"file:///c:/book/a.htm\">", {{EItemKind::File, "<file:///c:/book/a.htm>", 1}}},
        {"<div style=\"background: url('img/b.png')\">", {{EItemKind::File, "<img/b.png>", 1}}},
        {"<a href=\"javascript:location.href='#app:exit@'\">", {{EItemKind::Request, "<#app:exit@>", 1}}},
        {"<input onclick=\"window.open('pop.htm')\">", {{EItemKind::File, "<pop.htm>", 1}}},
        {"<script>\nlocation = \"next.htm\";\nif (location == 'x') {}\nlocation.replace('p3.htm');\n</script>",
         {{EItemKind::File, "<next.htm>", 2}, {EItemKind::File, "<p3.htm>", 4}}},
        {"<script>\nvar a = 1;\ngo(\"#app:ext_flash@0#0#1#1#c#m.swf#false#false\");</script>",
         {{EItemKind::Request, "<#app:ext_flash@0#0#1#1#c#m.swf#false#false>", 3}}},
        {"<!-- <img src=\"hidden.gif\"> -->", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Scan(c.page), c.found) << c.page;
}

TEST(PageScannerTest, FindsIdiomsTheLayerDoesNotCover)
{
    const struct {
        std::string page;
        std::string idiom; // empty: none
        int line;
    } cases[] = {
        // VBScript blocks go to the check's translator; the controls they
        // make are looked at here.
        {"<p>\n<script language=\"VBScript\">MsgBox 1</script>", "", 0},
        {"<script language=\"VBScript\">\nSet s = CreateObject( \"WScript.Shell\" )</script>", "activex", 2},
        {"<script type=\"text/vbscript\">Set x = CreateObject(\"Microsoft.XMLDOM\")</script>", "", 0},
        {"<script>\n\nvar s = new ActiveXObject(\"WScript.Shell\");</script>", "activex", 3},
        {"<script>var x = new ActiveXObject(\"Microsoft.XMLHTTP\");</script>", "", 0},
        {"<script>var x = new ActiveXObject('MSXML2.DOMDocument.6.0');</script>", "", 0},
        {"<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"></object>", "", 0},
        {"<object classid=\"clsid:05589FA1-C356-11CE-BF01-00AA0055595A\"></object>", "activex", 1},
        {"<div style=\"width: expression(document.body.clientWidth)\">", "css-expression", 1},
        {"<style>\n.menu { behavior: url(menu.htc); }</style>", "", 0},
        {"<style>\n.store { behavior: url(#default#userData) }</style>", "", 0},
        {"<style>\n\n.home { behavior: url(#default#homePage) }</style>", "default-behaviour", 3},
        {"<!--[if IE]><p>IE only</p><![endif]-->", "conditional-comment", 1},
        {"<!-- [if you read this] -->", "", 0},
    };
    for (const auto& c : cases) {
        std::vector<Found> idioms;
        for (const Found& found : Scan(c.page)) {
            if (found.kind == EItemKind::Idiom)
                idioms.push_back(found);
        }
        if (c.idiom.empty())
            EXPECT_TRUE(idioms.empty()) << c.page;
        else
            EXPECT_EQ(idioms, (std::vector<Found>{{EItemKind::Idiom, c.idiom, c.line}})) << c.page;
    }
}

TEST(PageScannerTest, GivesVbScriptBlocksWithTheirLines)
{
    CPageScanner scanner([](std::string_view value) { return "<" + std::string(value) + ">"; });
    std::vector<std::string> blocks;
    for (const CPageScanner::CItem& item : scanner.ScanPage(
             "<p>\n<script language=\"VBScript\">\nMsgBox 1</script>\n"
             "<script for=\"cmd\" event=\"onclick\" language=\"vbscript\">Go</script>\n<script>var x;</script>")) {
        if (item.m_eKind == EItemKind::VbScript)
            blocks.push_back(item.m_strText + " " + std::to_string(item.m_nLine) + " " + item.m_strDetail);
    }
    EXPECT_EQ(blocks, (std::vector<std::string>{"<\nMsgBox 1> 2 ", "<Go> 4 handler"}));
}

TEST(PageScannerTest, ReadsStyleSheets)
{
    EXPECT_EQ(Scan("body { background: url(\"a b.gif\"); }\n\np { background: URL( c.png ) }", true),
              (std::vector<Found>{{EItemKind::File, "<a b.gif>", 1}, {EItemKind::File, "<c.png>", 3}}));
}

TEST(PageScannerTest, TellsTheDeclaredCharset)
{
    // The charset comes back in lower case, and blanks around the equals sign are allowed. Only
    // the beginning of the page is searched: a declaration behind 5000 spaces is not seen and
    // gives an empty string, like a page that has none.
    const struct {
        std::string head;
        std::string charset;
    } cases[] = {
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=euc-kr\">", "euc-kr"},
        {"<META CHARSET=\"UTF-8\">", "utf-8"},
        {"<meta content='text/html; charset = ks_c_5601-1987'>", "ks_c_5601-1987"},
        {"<p>no charset here</p>", ""},
        {std::string(5000, ' ') + "<meta charset=\"utf-8\">", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPageScanner::DeclaredCharset(c.head), c.charset) << c.head;
}

TEST(PageScannerTest, TellsAddressesOfOtherSchemes)
{
    // File addresses do not count as another scheme, in any letter case. A single letter before
    // the colon is a drive, a slash before the colon makes it part of a path, and a scheme cannot
    // begin with a digit.
    const struct {
        std::string address;
        bool other;
    } cases[] = {
        {"http://example.com/", true},
        {"mailto:a@b", true},
        {"data:image/png;base64,x", true},
        {"file:///c:/a.htm", false},
        {"FILE:a.htm", false},
        {"c:/book/a.htm", false},
        {"a.htm", false},
        {"dir/a:b.htm", false},
        {"1x:y", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPageScanner::HasOtherScheme(c.address), c.other) << c.address;
}

TEST(PageScannerTest, HostileMarkupEndsAndKeepsBounds)
{
    // Each text breaks off inside a tag, a quoted value, a comment or a script call, where a
    // search for the closing character finds none.
    for (const std::string page : {"<", "<a href=", "<a href=\"", "<script>", "<style>url(", "<!--", "<a b c d",
                                   "<script>location", "<script>window.open(", "<div style=\"behavior"}) {
        EXPECT_NO_THROW(Scan(page)) << page;
    }
    // An opening bracket that starts no tag must yield no item, however many follow each other.
    const std::string many(200000, '<');
    EXPECT_TRUE(Scan(many).empty());
}

TEST(PageScannerTest, ReadsLargeHostilePagesToTheEnd)
{
    // Each pattern, repeated over 4 MB, would be read again and again from
    // every occurrence by a scanner that looked for its end without a bound:
    // hours, where the test's time limit stops it.
    for (const std::string pattern : {"#app:", "<script>location='", "<div style=\"url(", "<a onclick=\"#app:x\" ",
                                      "<style>behavior:", "<script>ActiveXObject(\"", "<p>\n"}) {
        std::string page;
        // 4U << 20 is 4,194,304 bytes. The last copy may run past it: five-byte "#app:" stops
        // after 838,861 copies, at 4,194,305 bytes.
        while (page.size() < (4U << 20))
            page += pattern;
        EXPECT_NO_THROW(Scan(page)) << pattern;
    }
}

} // namespace
