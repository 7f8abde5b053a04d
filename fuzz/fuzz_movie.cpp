// Converting any bytes as a movie of a Korean book: it never crashes, and a
// converted movie is a version-6 movie whose declared length is its own and
// whose tags read through to their end. Surveying the same bytes, as a
// book's check does, never crashes either, and a movie it could not read
// gives no addresses.

#include "movie/CMovieRecoder.h"
#include "movie/CMovieRefusal.h"
#include "movie/CMovieSurvey.h"
#include "movie/CSwfReader.h"

#include "MovieTags.h"

#include <cstdlib>
#include <string>

namespace {

bool ReadsThrough(const std::string& movie)
{
    CSwfReader in(movie);
    if (movie.size() < 8 || in.Bytes(4) != std::string_view("FWS\x06", 4) || in.U32() != movie.size())
        return false;
    return TagsReadThrough(in);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const CMovieRecoder recoder(wxS("CP949"));
    const std::string movie(reinterpret_cast<const char*>(data), size);
    const CMovieSurvey survey = CMovieSurvey::Read(movie);
    if (!survey.m_strProblem.empty() && !survey.m_addresses.empty())
        std::abort();
    const CMovieRecoder::CResult result = recoder.Convert(movie);
    const bool converted = result.m_eOutcome == CMovieRecoder::EOutcome::Converted;
    if (converted != !result.m_strMovie.empty() || result.m_strReason.empty())
        std::abort();
    if (converted && !ReadsThrough(result.m_strMovie))
        std::abort();
    return 0;
}
