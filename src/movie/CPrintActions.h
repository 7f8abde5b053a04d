#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Flash's print actions (print, printAsBitmap, printNum, printAsBitmapNum)
// are stored as a getURL of a "print:" or "printasbitmap:" address whose
// window is the clip or level to print. The player would load a movie from
// that address into a level it names, emptying it; rewritten, each reaches
// the page as an FSCommand whose command is COMMAND, a blank and the address,
// and whose argument is the window.
class CPrintActions {
public:
    static constexpr const char* COMMAND = "__quire_print";

    // The address as the rewritten movie holds it: a print address becomes
    // the FSCommand's, any other text stays.
    static std::string Address(std::string_view text);

    // What a GetURL of `url` and `window` becomes: for a print address, the
    // FSCommand with `window` as its argument; none for any other.
    static std::optional<std::string> GetUrl(std::string_view url, std::string_view window);

    // The movie body `body` (after its header) of a movie of `version` with
    // its print actions rewritten; unchanged where it holds none. Throws
    // CMovieRefusal where its actions cannot be rewritten.
    static std::string Rewrite(const std::string& body, std::uint8_t version);

    // The whole movie `movie` with its print actions rewritten, uncompressed;
    // empty where it holds none or cannot be read.
    static std::string MovieOf(const std::string& movie);
};
