/*
 * Builds the bytes that replace a book's movie when it is requested, holding whole movies in
 * memory and only reading the disk. Rewriting runs in a fixed order: code page conversion first,
 * then scripting, and the print variants only when scripting did not take, each working on the
 * previous step's bytes. An empty movie in the result means that nothing applied and the file goes
 * out unchanged. Byte counts come last, since they describe the final bytes.
 */
#include "scheme/CMovieServing.h"

#include "movie/CMoviePacker.h"
#include "movie/CPrintActions.h"
#include "movie/CPrintJobMovie.h"
#include "scheme/CMovieConversion.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

std::string CMovieServing::ReadMovie(const std::string& diskPath, std::string& reason)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(std::filesystem::path(diskPath), error);
    // Tested before the size: on failure file_size returns the largest uintmax_t, which would
    // report a missing file as too large.
    if (error) {
        reason = "the file cannot be read";
        return {};
    }
    if (size > CMovieRecoder::MAX_MOVIE_BYTES) {
        reason = "the movie is larger than the scheme rewrites";
        return {};
    }
    std::ifstream in(diskPath, std::ios::binary);
    std::string movie(static_cast<std::size_t>(size), '\0');
    // Fails too if the file shrank after it was measured, so a partial movie is never returned. An
    // empty file gives an empty string with no reason set.
    if (!in.read(movie.data(), static_cast<std::streamsize>(movie.size()))) {
        reason = "the file cannot be read";
        return {};
    }
    return movie;
}

CMovieServing::CResult CMovieServing::Rewritten(const std::string& diskPath, const wxString& codePage)
{
    CResult result;
    if (codePage.empty())
        result.m_conversion.m_strReason = "the book names no code page";
    else
        result.m_conversion = CMovieConversion::Of(diskPath, codePage);
    const bool converted = result.m_conversion.m_eOutcome == CMovieRecoder::EOutcome::Converted;
    std::string movie = converted ? result.m_conversion.m_strMovie
                                  : ReadMovie(diskPath, result.m_scripting.m_strReason);
    if (movie.empty() && !converted)
        return result;
    // Replaces the whole scripting result, including any reason ReadMovie left there, so the early
    // return above is what preserves a read failure.
    result.m_scripting = CMovieScripting::Of(movie);
    if (result.m_scripting.m_eOutcome == CMovieScripting::EOutcome::Scripted) {
        result.m_strMovie = std::move(result.m_scripting.m_strMovie);
        return result;
    }
    // A movie that is not scripted (before version 5) prints to the page all
    // the same, and so does ActionScript 3's PrintJob, packed to its file's
    // size where it can be, which is what an ActionScript 3 movie counts.
    std::string printing = CPrintActions::MovieOf(movie);
    if (printing.empty()) {
        printing = CPrintJobMovie::Of(movie);
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(std::filesystem::path(diskPath), error);
        std::string packed = error || printing.empty() ? std::string() : CMoviePacker::ToSize(printing, size);
        // An empty result from packing keeps the unpacked print movie.
        if (!packed.empty())
            printing = std::move(packed);
    }
    // The print variant was made from the converted bytes, so choosing it loses no conversion.
    if (!printing.empty())
        result.m_strMovie = std::move(printing);
    else if (converted)
        result.m_strMovie = std::move(movie);
    return result;
}

namespace {

// The length a movie's header declares (the movie uncompressed).
std::uint32_t DeclaredLength(std::string_view header)
{
    std::uint32_t length = 0;
    // Little-endian, from byte 7 down to byte 4: 10 27 00 00 (hex) gives 0x2710, or 10000. The
    // cast stops bytes above 7F from sign-extending.
    for (std::size_t at = 8; at-- > 4;)
        length = length << 8U | static_cast<unsigned char>(header[at]);
    return length;
}

} // namespace

std::string CMovieServing::ByteCounts(const std::string& diskPath, const std::string& served)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(std::filesystem::path(diskPath), error);
    std::ifstream in(diskPath, std::ios::binary);
    std::string header(8, '\0');
    // DeclaredLength reads up to byte 7 unchecked, so both headers must have 8 bytes.
    if (error || served.size() < 8 || !in.read(header.data(), static_cast<std::streamsize>(header.size())))
        return {};
    return std::to_string(DeclaredLength(header)) + " " + std::to_string(size) + " "
           + std::to_string(DeclaredLength(served)) + " " + std::to_string(served.size());
}

CMovieServing::CResult CMovieServing::Of(const std::string& diskPath, const wxString& codePage)
{
    CResult result = Rewritten(diskPath, codePage);
    if (!result.m_strMovie.empty())
        result.m_strByteCounts = ByteCounts(diskPath, result.m_strMovie);
    return result;
}
