/*
 * Decides from the URI of a font request whether the fonts are needed: MoviesOf takes the movie
 * paths out of the query, and Wanted looks into those files until one calls for the font.
 */
#include "scheme/CMovieFontDemand.h"

#include "address/CPercentEscapes.h"
#include "movie/CMovieSurvey.h"
#include "scheme/CMovieServing.h"

#include <wx/tokenzr.h>

std::vector<wxString> CMovieFontDemand::MoviesOf(const wxString& uri)
{
    std::vector<wxString> movies;
    // The fragment is cut first, so that a "?" or "&" behind the "#" is not read as part of the
    // query.
    const wxString query = uri.BeforeFirst('#').AfterFirst('?');
    wxStringTokenizer fields(query, wxS("&"));
    while (fields.HasMoreTokens()) {
        const wxString field = fields.GetNextToken();
        wxString path;
        if (field.StartsWith(wxS("movie=")) && Quire::Viewer::CPercentEscapes::DecodeUtf8(field.Mid(6), nullptr, path)
            && !path.empty())
            movies.push_back(path);
    }
    return movies;
}

bool CMovieFontDemand::Wanted(const CBookFiles& files, const std::vector<wxString>& movies)
{
    if (movies.empty())
        return true;
    for (const wxString& movie : movies) {
        wxString file;
        std::string diskPath;
        std::string reason;
        if (!files.Resolve(movie, file, &diskPath))
            return true;
        const std::string bytes = CMovieServing::ReadMovie(diskPath, reason);
        // Empty bytes mean a movie that is unreadable, too large or of zero length; the reason is
        // not passed on.
        if (bytes.empty() || CMovieSurvey::Read(bytes).m_bDeviceText)
            return true;
    }
    return false;
}

// The length is passed because the bytes include zeros; without it the string would end after five
// of the 15.
const std::string& CMovieFontDemand::NoFonts()
{
    // Version 8, 15 bytes: an empty stage, 12 frames a second, one frame, End.
    static const std::string movie("FWS\x08\x0F\x00\x00\x00\x00\x00\x0C\x01\x00\x00\x00", 15);
    return movie;
}
