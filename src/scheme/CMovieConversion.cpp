#include "scheme/CMovieConversion.h"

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
    std::string movie(static_cast<std::size_t>(size), '\0');
    if (!in.read(movie.data(), static_cast<std::streamsize>(movie.size()))) {
        left.m_strReason = "the file cannot be read";
        return left;
    }
    return CMovieRecoder(codePage).Convert(movie);
}
