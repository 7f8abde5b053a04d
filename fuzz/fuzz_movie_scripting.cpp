// Giving any bytes the scripting block, as the book's scheme does for every
// movie it serves: it never crashes, and a scripted movie is uncompressed,
// keeps its version, declares its own length and holds the block whole.

#include "movie/CMovieScripting.h"
#include "movie/CMovieTimelines.h"
#include "movie/CScriptingBlock.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string movie(reinterpret_cast<const char*>(data), size);
    const CMovieScripting::CResult result = CMovieScripting::Of(movie);
    if (result.m_strReason.empty())
        std::abort();
    if (result.m_eOutcome == CMovieScripting::EOutcome::Unchanged) {
        if (!result.m_strMovie.empty())
            std::abort();
        return 0;
    }
    const std::string& scripted = result.m_strMovie;
    if (scripted.size() < 8 || scripted.compare(0, 3, "FWS") != 0 || scripted[3] != movie[3])
        std::abort();
    const std::uint32_t declared = static_cast<std::uint8_t>(scripted[4]) | static_cast<std::uint8_t>(scripted[5]) << 8
                                   | static_cast<std::uint8_t>(scripted[6]) << 16
                                   | static_cast<std::uint32_t>(static_cast<std::uint8_t>(scripted[7])) << 24;
    // The block adds no timeline of its own: the scripted movie's table is
    // the one the block carries.
    const std::string block = CScriptingBlock::Actions(static_cast<std::uint8_t>(movie[3]),
                                                       CMovieTimelines::Of(std::string_view(scripted).substr(8)));
    if (declared != scripted.size() || scripted.find(block) == std::string::npos)
        std::abort();
    return 0;
}
