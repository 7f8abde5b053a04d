/*
 * Converts a reading position to JSON and back, decides which addresses count as pages of a book,
 * and builds the script that brings a place back. The capture script's answer and the stored file
 * both go through FromJson, so both must have the shape ToJson writes. Frames are matched by their
 * index from capture to restoring, which is why an unusable frame keeps its slot with an empty
 * address. Addresses stay in the engine's form; only IsBookPage turns one into a path, for its
 * checks.
 */
#include "reader/CReadingPlace.h"

#include "address/CBookUrl.h"
#include "address/CFileUrl.h"
#include "platform/CFileLookup.h"
#include "platform/CPrivateFile.h"

#include <fstream>

using Quire::Viewer::CBookUrl;
using Quire::Viewer::CFileUrl;

// Frames of another origin cannot be read; they count as left alone.
// A page that stands in for one the book lacks is no place to return to:
// shown on top, nothing is kept; in a frame, the frame is left as the top
// page makes it.
const char CReadingPlace::CAPTURE_SCRIPT[] =
    "(function () {\n"
    "  function deadEnd(w) {\n"
    "    try { return !!w.document.querySelector('meta[name=\"quire-dead-end\"]'); } catch (e) { return false; }\n"
    "  }\n"
    "  if (deadEnd(window)) return '';\n"
    "  var frames = [];\n"
    "  for (var i = 0; i < window.frames.length; i++) {\n"
    "    try {\n"
    "      var f = window.frames[i];\n"
    "      frames.push({url: deadEnd(f) ? '' : String(f.location.href), x: f.scrollX | 0, y: f.scrollY | 0});\n"
    "    } catch (e) { frames.push({url: '', x: 0, y: 0}); }\n"
    "  }\n"
    "  return JSON.stringify({url: String(location.href), title: String(document.title),\n"
    "                         x: window.scrollX | 0, y: window.scrollY | 0, frames: frames});\n"
    "})()";

namespace {

// Takes whole numbers only: 12 passes, 12.5 and "12" do not. The capture script's "| 0" makes its
// positions whole.
bool ReadPosition(const nlohmann::json& json, const char* name, int& value)
{
    const auto it = json.find(name);
    if (it == json.end() || !it->is_number_integer())
        return false;
    value = it->get<int>();
    return true;
}

// An empty text is accepted, as a page may have no title; a missing field or another type is not.
bool ReadText(const nlohmann::json& json, const char* name, wxString& value)
{
    const auto it = json.find(name);
    if (it == json.end() || !it->is_string())
        return false;
    value = wxString::FromUTF8(it->get<std::string>());
    return true;
}

} // namespace

bool CReadingPlace::Capture(const std::string& answer, CReadingPlace& place)
{
    // With exceptions off, text that is not JSON parses to a discarded value, which FromJson
    // refuses because it is no object.
    const nlohmann::json json = nlohmann::json::parse(answer, nullptr, false);
    return FromJson(json, place);
}

bool CReadingPlace::FromJson(const nlohmann::json& json, CReadingPlace& place)
{
    if (!json.is_object())
        return false;
    // Filled aside and handed over only when complete, so a refused input leaves the caller's
    // place as it was.
    CReadingPlace read;
    if (!ReadText(json, "url", read.m_strUrl) || !ReadText(json, "title", read.m_strTitle)
        || !ReadPosition(json, "x", read.m_x) || !ReadPosition(json, "y", read.m_y))
        return false;
    const auto frames = json.find("frames");
    if (frames == json.end() || !frames->is_array())
        return false;
    // One malformed frame refuses the whole place; skipping it would move the later frames to
    // wrong indexes.
    for (const nlohmann::json& entry : *frames) {
        CFrame frame;
        if (!entry.is_object() || !ReadText(entry, "url", frame.m_strUrl) || !ReadPosition(entry, "x", frame.m_x)
            || !ReadPosition(entry, "y", frame.m_y))
            return false;
        read.m_frames.push_back(frame);
    }
    place = read;
    return true;
}

// CReadingMemory compares this value with the one kept last, so a changed scroll position alone
// makes a place worth saving again.
nlohmann::json CReadingPlace::ToJson() const
{
    nlohmann::json frames = nlohmann::json::array();
    for (const CFrame& frame : m_frames)
        frames.push_back({{"url", frame.m_strUrl.utf8_string()}, {"x", frame.m_x}, {"y", frame.m_y}});
    return {{"url", m_strUrl.utf8_string()},
            {"title", m_strTitle.utf8_string()},
            {"x", m_x},
            {"y", m_y},
            {"frames", frames}};
}

bool CReadingPlace::IsBookPage(const wxString& url, const wxString& bookFolder, const wxString& tempPage)
{
    wxString path;
    const wxString fileUrl = CBookUrl::FromEngine(url);
    // An address that FromEngine returns unchanged is refused, as is one that gives no file path.
    if (fileUrl == url || url.Contains(wxS("#app:")) || !CFileUrl::ToPath(fileUrl, path))
        return false;
    // The closing slash keeps a neighbour out: "/books/one" would otherwise also match
    // "/books/one-more/a.htm".
    wxString folder = bookFolder;
    if (!folder.EndsWith(wxS("/")))
        folder += wxS("/");
    // Lower case serves the ending only, so "A.HTM" counts while the folder must match exactly.
    // "/books/one/../two/a.htm" begins with the folder yet lies outside it, hence the test for
    // "/../".
    const wxString name = path.Lower();
    return path.StartsWith(folder) && path != tempPage && !path.Contains(wxS("/../"))
           && (name.EndsWith(wxS(".htm")) || name.EndsWith(wxS(".html")));
}

void CReadingPlace::KeepBookPagesOnly(const wxString& bookFolder, const wxString& tempPage)
{
    // Blanked rather than erased: if the second of three frames shows a web page, the third must
    // stay at index 2.
    for (CFrame& frame : m_frames) {
        if (!IsBookPage(frame.m_strUrl, bookFolder, tempPage))
            frame = CFrame();
    }
}

// Scroll positions and extra frames in `shown` are ignored. With frames A and an empty one kept, a
// page showing A, B and C matches; with A and B kept, a page showing only A fails at index 1.
bool CReadingPlace::ShownIn(const CReadingPlace& shown) const
{
    if (shown.m_strUrl != m_strUrl)
        return false;
    for (size_t i = 0; i < m_frames.size(); ++i) {
        if (!m_frames[i].m_strUrl.empty()
            && (i >= shown.m_frames.size() || shown.m_frames[i].m_strUrl != m_frames[i].m_strUrl))
            return false;
    }
    return true;
}

// A frame already on its page is scrolled at once. Any other gets its load listener before it is
// sent to the page, and scrolls when that has loaded. The listener removes itself, so pages the
// reader opens there later are not scrolled to the old position. Using replace adds no history
// entry for Back to stop at.
wxString CReadingPlace::RestoreScript() const
{
    // The addresses go in as JSON strings, so no page name can add script.
    nlohmann::json frames = nlohmann::json::array();
    for (const CFrame& frame : m_frames)
        frames.push_back({{"url", frame.m_strUrl.utf8_string()}, {"x", frame.m_x}, {"y", frame.m_y}});
    const std::string script =
        "(function (place) {\n"
        "  window.scrollTo(place.x, place.y);\n"
        "  var elements = document.querySelectorAll('frame, iframe');\n"
        "  place.frames.forEach(function (frame, i) {\n"
        "    var element = elements[i];\n"
        "    if (!element || !frame.url) return;\n"
        "    var scroll = function () { try { element.contentWindow.scrollTo(frame.x, frame.y); } catch (e) {} };\n"
        "    var current = '';\n"
        "    try { current = String(element.contentWindow.location.href); } catch (e) {}\n"
        "    if (current === frame.url) { scroll(); return; }\n"
        "    element.addEventListener('load', function once() {\n"
        "      element.removeEventListener('load', once); scroll();\n"
        "    });\n"
        "    element.contentWindow.location.replace(frame.url);\n"
        "  });\n"
        "})("
        + nlohmann::json{{"x", m_x}, {"y", m_y}, {"frames", frames}}.dump() + ");";
    return wxString::FromUTF8(script);
}

bool CReadingPlace::Load(const wxString& file, CReadingPlace& place)
{
    std::ifstream in(Quire::Viewer::CFileLookup::ToFsPath(file), std::ios::binary);
    if (!in)
        return false;
    // An empty or damaged file ends as false, like a missing one, and leaves `place` untouched.
    return FromJson(nlohmann::json::parse(in, nullptr, false), place);
}

bool CReadingPlace::Save(const wxString& folder, const wxString& file) const
{
    // The result matters to CReadingMemory, which records a place as kept only after a successful
    // write and so tries again at a later read.
    return Quire::Viewer::CPrivateFile::Write(folder, file, ToJson().dump(1) + "\n");
}
