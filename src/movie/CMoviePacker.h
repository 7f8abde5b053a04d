#pragma once

#include <cstddef>
#include <string>

// The player counts an ActionScript 3 movie (LoaderInfo's bytesTotal and
// bytesLoaded, the progress events of its loads) in the bytes it is served,
// so a movie the scheme has added to must reach it as large as its file.
// The movie is packed, with zlib or, where that is not small enough, with
// LZMA, and filled out with zero bytes to the file's size: the player
// unpacks no more than the length the header declares and never reads what
// follows the packed stream.
class CMoviePacker {
public:
    // `movie` (uncompressed) packed to exactly `size` bytes; empty where
    // neither packing leaves it that small.
    static std::string ToSize(const std::string& movie, std::size_t size);
};
