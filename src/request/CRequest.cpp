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

wxString CRequest::Get(const wxString& key) const
{
    const auto it = m_fields.find(key);
    return it == m_fields.end() ? wxString() : it->second;
}

bool CRequest::GetParams(wxArrayString& params) const
{
    params.Clear();
    wxString rest = Get(REQUEST_KEY_PARAMS);
    if (rest.empty())
        return false;
    for (int cut = rest.Find('#'); cut != wxNOT_FOUND; cut = rest.Find('#')) {
        params.Add(rest.Left(cut));
        rest = rest.Mid(cut + 1);
    }
    params.Add(rest);
    return true;
}

wxString CRequest::GetPath(const wxString& baseFolder) const
{
    wxArrayString params;
    wxString relative = GetParams(params) ? params[0] : wxString();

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
