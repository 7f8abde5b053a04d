/*
 * Checks a movie in rising order of cost, first its size, then its first eight bytes, then the
 * whole file, and converts it only if no step found a reason to leave it. Each early return
 * carries that reason.
 */
#include "scheme/CMovieConversion.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

CMovieRecoder::CResult CMovieConversion::Of(const std::string& diskPath, const wxString& codePage)
{
    CMovieRecoder::CResult left;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(std::filesystem::path(diskPath), error);
    if (error) {
        left.m_strReason = "the file cannot be read";
        return left;
    }
    // Not read at all: a large file is never held in memory.
    if (size > CMovieRecoder::MAX_MOVIE_BYTES) {
        left.m_strReason = "the movie is larger than the recoder reads";
        return left;
    }
    std::ifstream in(diskPath, std::ios::binary);
    // A file shorter than eight bytes is asked only for what it has; asking for more would fail
    // the read and report it as unreadable.
    std::string movie(static_cast<std::size_t>(std::min<std::uintmax_t>(size, 8)), '\0');
    const CMovieRecoder recoder(codePage);
    if (!in.read(movie.data(), static_cast<std::streamsize>(movie.size()))) {
        left.m_strReason = "the file cannot be read";
        return left;
    }
    // Most movies are told by their header alone, and are then not read.
    left.m_strReason = recoder.ReasonToLeave(movie);
    if (!left.m_strReason.empty())
        return left;
    movie.resize(static_cast<std::size_t>(size));
    // The stream already stands behind the header, so only the rest is read, after the eight bytes
    // that resize kept.
    if (!in.read(movie.data() + 8, static_cast<std::streamsize>(movie.size() - 8))) {
        left.m_strReason = "the file cannot be read";
        return left;
    }
    return recoder.Convert(movie);
}
