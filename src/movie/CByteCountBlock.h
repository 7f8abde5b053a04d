#pragma once

#include <string>

// The scheme serves a movie with blocks of its own, uncompressed and its
// old strings converted, so the player counts more bytes than the file on
// disk holds. The actions of this block, given to every scripted movie
// ahead of the others, make the counts a movie reads (getBytesTotal,
// getBytesLoaded, MovieClipLoader's getProgress and onLoadProgress) the
// file's again: the player's count is handed to the page, which knows each
// served movie's file and answers the file's (moviebytes.js). They are put
// in by the first movie of each of the player's two sets of classes
// (movies before version 7 have their own), so that a movie loaded by one
// of the same set is counted the file's from the moment it arrives, before
// its own first frame runs; a movie of the other set that a
// MovieClipLoader loads into a level gets them on its clip's prototype
// when the loader first tells its listeners of it.
class CByteCountBlock {
public:
    // The page's function that answers (url, kind, the player's count, the
    // player's total) with the file's count; kinds: "total" and "loaded"
    // (getBytesTotal, getBytesLoaded), "size" (the whole movie as
    // getProgress and onLoadProgress count it) and "progress" (the part of
    // it loaded).
    static constexpr const char* PAGE_FUNCTION = "__quire_movieBytes";

    // The body of the DoAction tag.
    static std::string Actions();
};
