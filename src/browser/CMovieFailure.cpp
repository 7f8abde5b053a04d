#include "browser/CMovieFailure.h"

#include <string>

std::optional<nlohmann::ordered_json> CMovieFailure::TraceEvent(const nlohmann::json& message)
{
    if (!message.is_object())
        return std::nullopt;
    const auto file = message.find("file");
    const auto recovered = message.find("recovered");
    const auto error = message.find("error");
    if (file == message.end() || !file->is_string() || recovered == message.end() || !recovered->is_boolean()
        || error == message.end() || !error->is_string())
        return std::nullopt;
    // A page's script could send anything: the error's first line is what
    // tells the fault, and a line of the trace stays a line.
    std::string text = error->get<std::string>();
    text = text.substr(0, text.find('\n')).substr(0, 500);
    return nlohmann::ordered_json{
        {"event", "movie"}, {"file", file->get<std::string>()}, {"recovered", recovered->get<bool>()}, {"error", text}};
}
