#include "movie/CPrintJobMovie.h"

#include "movie/CAbcPrintJobNames.h"
#include "movie/CMovieRecoder.h"
#include "movie/CMovieRefusal.h"
#include "movie/CPrintJobClass.h"
#include "movie/CSwfReader.h"
#include "movie/CSwfWriter.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace {

enum ETag : std::uint16_t {
    TAG_END = 0,
    TAG_DO_ABC_DEFINE = 72, // the code alone
    TAG_DO_ABC = 82,        // flags and a name before the code
};

// The DoABC flag that defers running a block's scripts until one of its
// definitions is first used.
const std::uint32_t LAZY_INITIALIZE = 1;

// The tag `body` of `code` with its code's names rewritten; none where it
// names no PrintJob.
std::optional<std::string> RenamedTag(std::uint16_t code, std::string_view body)
{
    std::size_t codeStart = 0;
    if (code == TAG_DO_ABC) {
        CSwfReader in(body);
        in.U32();
        in.String();
        codeStart = in.Position();
    }
    std::optional<std::string> abc = CAbcPrintJobNames::Rewrite(body.substr(codeStart));
    if (abc)
        abc->insert(0, body.substr(0, codeStart));
    return abc;
}

std::string ClassTag()
{
    CSwfWriter body;
    body.U32(LAZY_INITIALIZE);
    body.String(CAbcPrintJobNames::PACKAGE);
    body.Bytes(CPrintJobClass::Abc());
    CSwfWriter tag;
    tag.Tag(TAG_DO_ABC, body.Text(), true);
    return std::move(tag.Text());
}

// The movie body `body` with its DoABC tags renamed and the class before
// the first; empty where no tag names PrintJob.
std::string Rewrite(std::string_view body)
{
    CSwfReader in(body);
    in.SkipRect();
    in.Bytes(4); // frame rate, frame count
    CSwfWriter out;
    out.Bytes(body.substr(0, in.Position()));
    std::optional<std::size_t> firstCode;
    bool renamed = false;
    while (!in.AtEnd()) {
        const std::size_t start = in.Position();
        const std::uint16_t header = in.U16();
        const auto code = static_cast<std::uint16_t>(header >> 6);
        const bool longHeader = (header & 0x3F) == 0x3F;
        const std::uint32_t length = longHeader ? in.U32() : header & 0x3FU;
        const std::string_view tag = in.Bytes(length);
        std::optional<std::string> rewritten;
        if (code == TAG_DO_ABC || code == TAG_DO_ABC_DEFINE) {
            if (!firstCode)
                firstCode = out.Size();
            rewritten = RenamedTag(code, tag);
        }
        if (rewritten) {
            out.Tag(code, *rewritten, longHeader);
            renamed = true;
        } else {
            out.Bytes(body.substr(start, in.Position() - start));
        }
        if (code == TAG_END)
            break;
    }
    if (!renamed)
        return {};
    out.Text().insert(*firstCode, ClassTag());
    // What follows the End tag stays.
    out.Bytes(in.Rest());
    return std::move(out.Text());
}

} // namespace

std::string CPrintJobMovie::Of(const std::string& movie)
{
    try {
        const std::string body = Rewrite(CMovieRecoder::Body(movie));
        if (body.empty())
            return {};
        const std::size_t total = 8 + body.size();
        if (total > CMovieRecoder::MAX_MOVIE_BYTES)
            return {};
        CSwfWriter out;
        out.Bytes("FWS");
        out.U8(static_cast<std::uint8_t>(movie[3]));
        out.U32(static_cast<std::uint32_t>(total));
        out.Bytes(body);
        return std::move(out.Text());
    } catch (const CMovieRefusal&) {
        return {};
    }
}
