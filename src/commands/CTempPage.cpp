/*
 * Builds a small HTML page that embeds one piece of book content, and saves it. The constructor
 * splits the joined location into base and name, GetBytes puts both, escaped, into PAGE_FORMAT and
 * encodes the text, and Write stores the bytes. PathIn names the file that Write produces when it
 * is given FolderIn's result.
 */
#include "commands/CTempPage.h"

#include "address/CBookPath.h"
#include "address/CFileUrl.h"
#include "commands/CHtmlAttribute.h"

#include "platform/CCodePageEncoder.h"
#include "platform/CPrivateFile.h"

namespace Quire::Viewer {

namespace {

const wxString CRLF = wxS("\r\n");

// The eight pieces; pieces 5 and 6, and 7 and 8, share a line.
const wxString PAGE_FORMAT =
    wxS("<HTML>") + CRLF + wxS("<HEAD>") + CRLF + wxS("<BASE href=\"%s\" />") + CRLF + wxS("</HEAD>") + CRLF
    + wxS("<BODY leftMargin=0 topMargin=0 rightMargin=0 bottomMargin=0 scroll=no>")
    + wxS("<embed src=\"%s\" width=\"100%%\" height=\"100%%\">") + CRLF + wxS("</BODY>") + wxS("</HTML>");

} // namespace

const wxString CTempPage::FOLDER_NAME = wxS("QuireStudio");
const wxString CTempPage::FILE_NAME = wxS("temp.html");

wxString CTempPage::FolderIn(const wxString& cacheFolder)
{
    return cacheFolder + CBookPath::SEPARATOR + FOLDER_NAME;
}

wxString CTempPage::PathIn(const wxString& cacheFolder)
{
    return FolderIn(cacheFolder) + CBookPath::SEPARATOR + FILE_NAME;
}

CTempPage::CTempPage(const wxString& pageFolder, const wxString& contentReference)
{
    // The page folder is a path; as part of the base address its "%", "#"
    // and "?" would change what it names.
    wxString location = CFileUrl::EscapePath(pageFolder) + wxS("/") + contentReference;
    // Done before the cut, so that the search below has one kind of separator to find.
    location.Replace(wxS("\\"), wxS("/"));
    // The join put in a "/", so one is always found. Folder "/b/c" with "m/a.swf?x=1" gives the
    // base "/b/c/m/" and the name "a.swf?x=1".
    const size_t cut = location.rfind('/');
    m_strContentName = location.Mid(cut + 1);
    m_strBaseLocation = location.Left(cut + 1);
    // Applied after the cut, so a "%20" in the content name stays as it is.
    m_strBaseLocation.Replace(wxS("%20"), wxS(" "));
}

bool CTempPage::GetBytes(const wxString& iconvName, std::string& bytes) const
{
    const wxString text = wxString::Format(PAGE_FORMAT, CHtmlAttribute::Escape(m_strBaseLocation),
                                           CHtmlAttribute::Escape(m_strContentName));
    return CCodePageEncoder::Encode(text, iconvName, bytes);
}

bool CTempPage::Write(const wxString& folder, const wxString& iconvName) const
{
    std::string bytes;
    // Encoding comes first; when it fails, no file is touched.
    return GetBytes(iconvName, bytes) && CPrivateFile::Write(folder, FILE_NAME, bytes);
}

} // namespace Quire::Viewer
