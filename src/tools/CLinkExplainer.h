#pragma once

#include <wx/string.h>

#include <nlohmann/json.hpp>

// What the viewer would do with one link, for book authors: the request
// record, the parameter list, the resolved path and the command selected.
class CLinkExplainer {
public:
    static nlohmann::ordered_json Explain(const wxString& text, const wxString& pageFolder);
};
