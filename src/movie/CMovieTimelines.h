#pragma once

#include <string>
#include <string_view>

// The frame labels of a movie's timelines and the names its clips are
// placed under, as the page's side of the layer reads them (TCurrentLabel,
// TGotoLabel): ActionScript 1 and 2 tell a clip's frame number but not its
// label, so the table goes to the page with the scripting block.
//
// The text is JSON: [root, {"id": sprite}], each timeline
// {"labels": {"frame": "label"}, "clips": {"name": id}}, frames counted from
// 1. Labels and names keep the movie's own bytes (only quotes, backslashes
// and control bytes are escaped), so the player reads them as it reads the
// movie's strings. "null" where the movie cannot be read to its end.
class CMovieTimelines {
public:
    // `body`: the uncompressed movie after its 8-byte header.
    static std::string Of(std::string_view body);
};
