#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The actions the book's scheme puts before a movie's own first-frame
// actions, so that the page can script an ActionScript 1 or 2 movie as it
// scripted Flash Player: they register ExternalInterface callbacks that
// read, write and call the movie's variables and timelines through its own
// actions. The player hides ExternalInterface from movies before version 8,
// so the block uncovers it for the time it registers them and hides it
// again.
class CScriptingBlock {
public:
    // The callbacks, as the page's side of the layer calls them.
    static constexpr const char* GET = "__quire_get";              // (path) -> text or null
    static constexpr const char* SET = "__quire_set";              // (path, value)
    static constexpr const char* CALL = "__quire_call";            // (clip path, method, argument) -> result or null
    static constexpr const char* CALL_FRAME = "__quire_callFrame"; // ("clip path:frame")
    static constexpr const char* LOAD = "__quire_load";            // (url, "_levelN" or clip path)
    static constexpr const char* TIMELINES = "__quire_timelines";  // () -> the CMovieTimelines table

    // The body of the DoAction tag for a movie of `version` whose timelines
    // are `timelines` (CMovieTimelines).
    static std::string Actions(std::uint8_t version, std::string_view timelines);
};
