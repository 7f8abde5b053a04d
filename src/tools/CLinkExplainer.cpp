/*
 * Explains one link as JSON by running it through the request parser. Parse must come first: the
 * record, parameters and path are read from the request it fills, and the command is then asked of
 * the same parser.
 */
#include "tools/CLinkExplainer.h"

#include "request/CRequest.h"
#include "request/CRequestParser.h"

#include <utility>

using namespace Quire::Viewer;

namespace {

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

} // namespace

nlohmann::ordered_json CLinkExplainer::Explain(const wxString& text, const wxString& pageFolder)
{
    CRequest request;
    CRequestParser parser;
    parser.Parse(text, &request);

    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    // Keys the request lacks are left out of the record, not written as empty.
    for (const wxString& key : {REQUEST_KEY_URL, REQUEST_KEY_QUERY, REQUEST_KEY_CMD, REQUEST_KEY_PARAMS}) {
        if (request.Has(key))
            record[Utf8(key)] = Utf8(request.Get(key));
    }

    // Stays null when GetParams returns false; an empty list with true gives [].
    nlohmann::ordered_json params = nullptr;
    wxArrayString list;
    if (request.GetParams(list)) {
        params = nlohmann::ordered_json::array();
        for (const wxString& param : list)
            params.push_back(Utf8(param));
    }

    nlohmann::ordered_json answer;
    answer["text"] = Utf8(text);
    answer["record"] = std::move(record);
    answer["params"] = std::move(params);
    answer["path"] = Utf8(request.GetPath(pageFolder));
    answer["command"] = Utf8(CommandKindName(parser.SelectCommand(pageFolder)));
    return answer;
}
