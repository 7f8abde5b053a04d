#pragma once

#include <string>
#include <vector>

// What a book's check tells of one movie without playing it: its version,
// whether its scripts are ActionScript 3, how it is packed, the addresses
// its actions name (getURL targets and the files it loads), and whether it
// may draw text in the desktop's fonts.
class CMovieSurvey {
public:
    enum class ECompression { None, Zlib, Lzma };

    int m_nVersion = 0;
    ECompression m_eCompression = ECompression::None;
    bool m_bActionScript3 = false;
    // Strings of the movie's actions and texts that read as an address:
    // a request link ("#app:") or a file name with a known extension.
    std::vector<std::string> m_addresses;
    // Whether the movie may draw device text, which the player draws only
    // with the fonts the viewer gives it: a text field without outlines of
    // its own, one its actions make or turn to device text, or a movie it
    // loads. A movie not read this far (ActionScript 3, LZMA, damaged) may.
    bool m_bDeviceText = true;
    // Why the movie could not be read to its end; empty when it could.
    std::string m_strProblem;

    // Reads `movie`, the whole file. Never throws: a movie that cannot be
    // read tells why in m_strProblem.
    static CMovieSurvey Read(const std::string& movie);
    // Whether `text` reads as an address a movie would load or ask for.
    static bool IsAddress(const std::string& text);
    static const char* CompressionName(ECompression compression);
};
