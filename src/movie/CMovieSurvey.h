#pragma once

#include <string>
#include <vector>

// What a book's check tells of one movie without playing it: its version,
// whether its scripts are ActionScript 3, how it is packed, and the
// addresses its actions name (getURL targets and the files it loads).
class CMovieSurvey {
public:
    enum class ECompression { None, Zlib, Lzma };

    int m_nVersion = 0;
    ECompression m_eCompression = ECompression::None;
    bool m_bActionScript3 = false;
    // Strings of the movie's actions and texts that read as an address:
    // a request link ("#app:") or a file name with a known extension.
    std::vector<std::string> m_addresses;
    // Why the movie could not be read to its end; empty when it could.
    std::string m_strProblem;

    // Reads `movie`, the whole file. Never throws: a movie that cannot be
    // read tells why in m_strProblem.
    static CMovieSurvey Read(const std::string& movie);
    // Whether `text` reads as an address a movie would load or ask for.
    static bool IsAddress(const std::string& text);
    static const char* CompressionName(ECompression compression);
};
