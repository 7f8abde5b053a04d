#include "movie/CMovieScripting.h"

#include "movie/CByteCountBlock.h"
#include "movie/CLoadedTextBlock.h"
#include "movie/CMovieRecoder.h"
#include "movie/CMovieRefusal.h"
#include "movie/CMovieTimelines.h"
#include "movie/CPrintActions.h"
#include "movie/CPrintJobBlock.h"
#include "movie/CScriptingBlock.h"
#include "movie/CSwfReader.h"
#include "movie/CSwfWriter.h"

#include <cstdint>
#include <string_view>

namespace {

enum ETag : std::uint16_t {
    TAG_END = 0,
    TAG_SHOW_FRAME = 1,
    TAG_DO_ACTION = 12,
    TAG_FILE_ATTRIBUTES = 69,
};

// The FileAttributes flag of a movie in ActionScript 3.
const std::uint8_t ACTION_SCRIPT_3 = 0x08;
// Movies before version 5 had no functions, which the block defines; they
// are left.
const std::uint8_t FIRST_SCRIPTED_VERSION = 5;
// The first version with ActionScript 2's PrintJob.
const std::uint8_t FIRST_PRINT_JOB_VERSION = 7;

// Where the block goes in the movie body `body`: before the first frame's
// first actions, or its end. Throws CMovieRefusal for a movie in
// ActionScript 3 or one cut short before that place.
std::size_t BlockPosition(std::string_view body)
{
    CSwfReader in(body);
    const CMovieRefusal cut("the movie is cut short before its first actions");
    // The reader's own refusal speaks of a record and its tag, so it is replaced by the reason
    // that the checks below give too.
    try {
        in.SkipRect();
        in.Bytes(4); // frame rate, frame count
    } catch (const CMovieRefusal&) {
        throw cut;
    }
    for (;;) {
        // Taken before the header is read, so that the block lands in front of the whole tag and
        // not between its header and its body.
        const std::size_t start = in.Position();
        if (in.Left() < 2)
            throw cut;
        const std::uint16_t header = in.U16();
        const auto code = static_cast<std::uint16_t>(header >> 6);
        if ((header & 0x3F) == 0x3F && in.Left() < 4)
            throw cut;
        // A low six bits of 0x3F means that a 32-bit length follows: 0x0305 is tag 12 with 5
        // bytes, 0x033F is tag 12 with its length in the next four.
        const std::uint32_t length = (header & 0x3F) == 0x3F ? in.U32() : header & 0x3FU;
        if (length > in.Left())
            throw cut;
        const std::string_view tag = in.Bytes(length);
        if (code == TAG_FILE_ATTRIBUTES && !tag.empty() && (static_cast<std::uint8_t>(tag[0]) & ACTION_SCRIPT_3) != 0)
            throw CMovieRefusal("ActionScript 3 movies have ExternalInterface of their own");
        if (code == TAG_DO_ACTION || code == TAG_SHOW_FRAME || code == TAG_END)
            return start;
    }
}

// The movie's print actions reach the page (CPrintActions); a movie whose
// actions cannot be rewritten is scripted all the same, and its prints go
// to the player as they are.
std::string PrintsToPage(std::string body, std::uint8_t version)
{
    try {
        return CPrintActions::Rewrite(body, version);
    } catch (const CMovieRefusal&) {
        return body;
    }
}

} // namespace

CMovieScripting::CResult CMovieScripting::Of(const std::string& movie)
{
    CResult result;
    try {
        if (movie.size() < 8)
            throw CMovieRefusal("the movie is cut short before its first actions");
        std::string body = CMovieRecoder::Body(movie);
        const auto version = static_cast<std::uint8_t>(movie[3]);
        if (version < FIRST_SCRIPTED_VERSION)
            throw CMovieRefusal("movies before version 5 are not scripted");
        BlockPosition(body);
        body = PrintsToPage(std::move(body), version);
        const std::size_t position = BlockPosition(body);
        CSwfWriter block;
        block.Tag(TAG_DO_ACTION, CByteCountBlock::Actions(), false);
        block.Tag(TAG_DO_ACTION, CLoadedTextBlock::Actions(), false);
        block.Tag(TAG_DO_ACTION, CScriptingBlock::Actions(version, CMovieTimelines::Of(body)), false);
        if (version >= FIRST_PRINT_JOB_VERSION)
            block.Tag(TAG_DO_ACTION, CPrintJobBlock::Actions(), false);
        const std::size_t total = 8 + body.size() + block.Size();
        if (total > CMovieRecoder::MAX_MOVIE_BYTES)
            throw CMovieRefusal("the scripted movie is larger than the scheme serves");
        CSwfWriter out;
        out.Bytes("FWS");
        out.U8(version);
        out.U32(static_cast<std::uint32_t>(total));
        out.Bytes(std::string_view(body).substr(0, position));
        out.Bytes(block.Text());
        out.Bytes(std::string_view(body).substr(position));
        result.m_eOutcome = EOutcome::Scripted;
        result.m_strMovie = std::move(out.Text());
        result.m_strReason = "scriptable by the page";
    } catch (const CMovieRefusal& refusal) {
        result = CResult();
        result.m_strReason = refusal.what();
    }
    return result;
}
