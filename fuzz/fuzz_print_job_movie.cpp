// Giving any bytes our PrintJob, as the book's scheme does for every movie it
// serves that is not scripted: it never crashes; a movie so served is
// uncompressed, keeps its version, declares its own length, reads through
// to its end and holds our class whole. Any bytes read as a code block
// either are refused, or name no PrintJob, or once rewritten name none of
// flash.printing's any more.

#include "movie/CAbcPrintJobNames.h"
#include "movie/CMovieRefusal.h"
#include "movie/CPrintJobClass.h"
#include "movie/CPrintJobMovie.h"
#include "movie/CSwfReader.h"

#include "MovieTags.h"

#include <cstdlib>
#include <string>

namespace {

bool ReadsThrough(const std::string& movie)
{
    CSwfReader in(movie);
    if (movie.size() < 8 || in.Bytes(3) != "FWS" || in.U8() != static_cast<std::uint8_t>(movie[3])
        || in.U32() != movie.size())
        return false;
    return TagsReadThrough(in);
}

void CheckCode(const std::string& abc)
{
    std::optional<std::string> rewritten;
    try {
        rewritten = CAbcPrintJobNames::Rewrite(abc);
    } catch (const CMovieRefusal&) {
        return;
    }
    if (!rewritten)
        return;
    // What was written reads, and names nothing more to rename.
    try {
        if (CAbcPrintJobNames::Rewrite(*rewritten))
            std::abort();
    } catch (const CMovieRefusal&) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckCode(bytes);
    const std::string served = CPrintJobMovie::Of(bytes);
    if (served.empty())
        return 0;
    if (!ReadsThrough(served) || served.find(CPrintJobClass::Abc()) == std::string::npos)
        std::abort();
    return 0;
}
