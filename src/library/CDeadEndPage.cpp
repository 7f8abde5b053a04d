/*
 * Builds complete HTML pages as strings for two dead ends: a book that cannot start, and a link to
 * a page that is not there. Both share the style sheet and the links of WaysOut, and both end with
 * the folder and what was looked for. The headings have functions of their own, so other code can
 * get the same words without the page. Translated sentences, titles, paths and engine addresses
 * pass through CHtmlAttribute::Escape before they join the markup, and new text has to do the
 * same.
 */
#include "library/CDeadEndPage.h"

#include "address/CBookUrl.h"
#include "commands/CHtmlAttribute.h"

#include <wx/translation.h>

using Quire::Viewer::CHtmlAttribute;

// The pages write these addresses into their links and the main window has to recognise them, so
// both sides should use the constants rather than spell the text again.
const char CDeadEndPage::LINK_ANOTHER_BOOK[] = "quire-viewer:another-book";
const char CDeadEndPage::LINK_LIBRARY[] = "quire-viewer:library";
const char CDeadEndPage::META_NAME[] = "quire-dead-end";

namespace {

const char STYLE[] = "body { font: 16px sans-serif; margin: 3em auto; max-width: 40em; padding: 0 1em; color: #222; }\n"
                     "h1 { font-size: 1.5em; }\n"
                     "p.detail { font-size: 0.85em; color: #555; }\n"
                     "a.button { display: inline-block; padding: 0.5em 1em; margin: 0 0.5em 0.5em 0;\n"
                     "  border: 1px solid #888; border-radius: 4px; color: #222; text-decoration: none; }\n"
                     "a.button:focus, a.button:hover { background: #e8eef8; }\n";

// The two ways out, as links the main window takes.
wxString WaysOut()
{
    // The labels are translated but the ids are fixed, so code that looks for a link should go by
    // its id. Both pages place this text inside a paragraph of their own.
    return wxString(wxS("<a class=\"button\" id=\"another-book\" href=\"")) + CDeadEndPage::LINK_ANOTHER_BOOK
           + wxS("\">") + CHtmlAttribute::Escape(_("Choose another book"))
           + wxS("</a>\n<a class=\"button\" id=\"library\" href=\"") + CDeadEndPage::LINK_LIBRARY + wxS("\">")
           + CHtmlAttribute::Escape(_("Library")) + wxS("</a>\n");
}

wxString Names(const std::vector<wxString>& names)
{
    // Joins with a comma between names and none at the ends: "a.htm" and "b.htm" give "a.htm,
    // b.htm", and an empty list gives empty text.
    wxString text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? wxString() : wxS(", ")) + names[i];
    return text;
}

} // namespace

wxString CDeadEndPage::Heading(bool isBook)
{
    return isBook ? _("This book's first page is missing") : _("This folder is not a book");
}

wxString CDeadEndPage::Html(const wxString& bookTitle, const wxString& folder, const std::vector<wxString>& lookedFor,
                            const std::vector<CBookPages::CPage>& pages)
{
    // Whether this is a book at all is judged by the pages found alone. The heading, the sentence
    // and the list below all follow from this one value, so they cannot contradict each other.
    const bool isBook = !pages.empty();
    const wxString heading = Heading(isBook);
    const wxString sentence = isBook ? _("The book cannot start by itself. Open one of its pages below, or "
                                         "choose another book.")
                                     : _("There are no book pages in it. Choose another book, or go back to "
                                         "your library.");
    wxString html = wxS("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>")
                    + CHtmlAttribute::Escape(bookTitle) + wxS("</title>\n<style>\n") + wxString::FromUTF8(STYLE)
                    + wxS("</style>\n</head>\n<body>\n<h1>") + CHtmlAttribute::Escape(heading) + wxS("</h1>\n<p>")
                    + CHtmlAttribute::Escape(sentence) + wxS("</p>\n<p>\n") + WaysOut() + wxS("</p>\n");
    if (isBook) {
        // Each entry links to the page by its engine address and shows its path without the
        // folder: with the folder "/media/cd", the page "/media/cd/text/a.htm" is shown as
        // "/text/a.htm". This relies on the pages lying below `folder`, as the cut goes by length
        // alone.
        html += wxS("<h2>") + CHtmlAttribute::Escape(_("Pages found in the book")) + wxS("</h2>\n<ul id=\"pages\">\n");
        for (const CBookPages::CPage& page : pages)
            html += wxS("<li><a href=\"")
                    + CHtmlAttribute::Escape(Quire::Viewer::CBookUrl::EngineUrlOfPath(page.m_strPath)) + wxS("\">")
                    + CHtmlAttribute::Escape(page.m_strTitle) + wxS("</a> <span class=\"detail\">")
                    + CHtmlAttribute::Escape(page.m_strPath.Mid(folder.length())) + wxS("</span></li>\n");
        html += wxS("</ul>\n");
    }
    // The values are put into the translated text first and the whole is escaped once, so a folder
    // name holding "&" or "<" shows as written.
    html += wxS("<p class=\"detail\">") + CHtmlAttribute::Escape(wxString::Format(_("Folder: %s"), folder))
            + wxS("<br>\n") + CHtmlAttribute::Escape(wxString::Format(_("Looked for: %s"), Names(lookedFor)))
            + wxS("</p>\n</body>\n</html>\n");
    return html;
}

wxString CDeadEndPage::MissingPageHeading()
{
    return _("This page is missing from the book");
}

wxString CDeadEndPage::MissingPageHtml(const wxString& bookTitle, const wxString& folder, const wxString& lookedFor)
{
    // The folder is cut off only when the path starts with it; any other path is shown whole. With
    // an empty folder nothing is cut either.
    const wxString shown = !folder.empty() && lookedFor.StartsWith(folder) ? lookedFor.Mid(folder.length()) : lookedFor;
    // Back goes to the page the reader came from, in this window or frame;
    // a page with nothing before it has no Back.
    return wxString(wxS("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<meta name=\"")) + META_NAME
           + wxS("\" content=\"missing-page\">\n<title>") + CHtmlAttribute::Escape(bookTitle)
           + wxS("</title>\n<style>\n") + wxString::FromUTF8(STYLE) + wxS("</style>\n</head>\n<body>\n<h1>")
           + CHtmlAttribute::Escape(MissingPageHeading()) + wxS("</h1>\n<p>")
           + CHtmlAttribute::Escape(_("The book leads to a page that is not there. Go back to where you were, or "
                                      "choose another book."))
           + wxS("</p>\n<p>\n<a class=\"button\" id=\"back\" href=\"#\" "
                 "onclick=\"history.back(); return false;\">")
           + CHtmlAttribute::Escape(_("Back")) + wxS("</a>\n") + WaysOut()
           + wxS("</p>\n<script>\nif (history.length < 2) document.getElementById('back').remove();\n</script>\n"
                 "<p class=\"detail\">")
           + CHtmlAttribute::Escape(wxString::Format(_("Folder: %s"), folder)) + wxS("<br>\n")
           + CHtmlAttribute::Escape(wxString::Format(_("Looked for: %s"), shown)) + wxS("</p>\n</body>\n</html>\n");
}
