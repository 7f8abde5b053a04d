#include "request/CRequest.h"

namespace Quire::Viewer {

const wxString REQUEST_KEY_URL = wxS("URL");
const wxString REQUEST_KEY_QUERY = wxS("QUERY");
const wxString REQUEST_KEY_CMD = wxS("CMD");
const wxString REQUEST_KEY_PARAMS = wxS("PARAMS");

namespace {

const wxString PARENT_STEP = wxS("../");
const wxString SEPARATOR = wxS("/");

// The folder above `folder`, ending in a separator: one trailing separator is
// dropped, then the text is cut after its last separator. Empty text when no
// separator is left.
wxString ParentFolder(wxString folder)
{
    if (folder.EndsWith(SEPARATOR))
        folder.RemoveLast();
    const int last = folder.Find('/', true);
    return last == wxNOT_FOUND ? wxString() : folder.Left(last + 1);
}

} // namespace

CRequest::~CRequest()
{
    m_fields.clear();
}

const wxString& CRequest::Get(const wxString& key) const
{
    static const wxString absent;
    const auto it = m_fields.find(key);
    return it == m_fields.end() ? absent : it->second;
}

bool CRequest::GetParams(wxArrayString& params) const
{
    params.Clear();
    const auto it = m_fields.find(REQUEST_KEY_PARAMS);
    if (it == m_fields.end() || it->second.empty())
        return false;
    const wxString& text = it->second;
    size_t start = 0;
    for (size_t cut = text.find('#'); cut != wxString::npos; cut = text.find('#', start)) {
        params.Add(text.substr(start, cut - start));
        start = cut + 1;
    }
    params.Add(text.substr(start));
    return true;
}

wxString CRequest::GetPath(const wxString& baseFolder) const
{
    // Only the first parameter counts: the text up to the first "#".
    const wxString& text = Get(REQUEST_KEY_PARAMS);
    wxString relative = text.substr(0, text.find('#'));

    wxString folder = baseFolder;
    if (relative.StartsWith(PARENT_STEP)) {
        folder = ParentFolder(folder);
        if (relative.StartsWith(PARENT_STEP + PARENT_STEP))
            folder = ParentFolder(folder);
        relative.Replace(PARENT_STEP, wxString());
    }
    // Books authored on Windows write either separator in their links.
    relative.Replace(wxS("\\"), SEPARATOR);

    wxString path = folder + SEPARATOR + relative;
    path.Replace(wxS("%20"), wxS(" "));
    return path;
}

} // namespace Quire::Viewer
