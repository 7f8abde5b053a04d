#pragma once

#include <nlohmann/json.hpp>

#include <optional>

// What a page tells of a movie whose player failed (its WebAssembly trapped
// or its code panicked): {"command": "movie-failed", "file", "recovered"
// (a new player took the movie over), "error"}. The trace's `movie` event
// for it; none for a message of another form.
class CMovieFailure {
public:
    static std::optional<nlohmann::ordered_json> TraceEvent(const nlohmann::json& message);
};
