#include "movie/CMovieRecoder.h"

#include "movie/CActionRecoder.h"
#include "movie/CMovieRefusal.h"
#include "movie/CSwfReader.h"
#include "movie/CSwfWriter.h"
#include "platform/CCodePageDecoder.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>

using Quire::Viewer::CCodePageDecoder;

namespace {

// The version from which strings are UTF-8.
const std::uint8_t UNICODE_VERSION = 6;
// Sprites do not nest in a well-made movie; a few levels are read all the same.
const int MAX_NESTING = 4;

// The tags that hold strings, actions or further tags, and the End tag. Tag copies any other code
// byte for byte, so a new entry here has no effect until Tag gets a case for it.
enum ETag : std::uint16_t {
    TAG_END = 0,
    TAG_DEFINE_BUTTON = 7,
    TAG_DO_ACTION = 12,
    TAG_DEFINE_FONT_INFO = 13,
    TAG_PLACE_OBJECT2 = 26,
    TAG_DEFINE_BUTTON2 = 34,
    TAG_DEFINE_EDIT_TEXT = 37,
    TAG_DEFINE_SPRITE = 39,
    TAG_FRAME_LABEL = 43,
    TAG_DEFINE_FONT2 = 48,
    TAG_EXPORT_ASSETS = 56,
    TAG_IMPORT_ASSETS = 57,
    TAG_DO_INIT_ACTION = 59,
};

// A compressed movie's body, at most `length` bytes of it, unpacked as far
// as it goes: the player too plays a stream cut short.
std::string Inflate(std::string_view packed, std::size_t length)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw CMovieRefusal("the decompressor did not start");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    std::string body;
    char chunk[65536];
    int status = Z_OK;
    // Ends at the end of the stream, at `length` bytes or at the first status other than Z_OK.
    // Input that runs out early gives Z_BUF_ERROR, which the check below accepts, so a movie cut
    // short yields what was unpacked so far.
    while (status == Z_OK && body.size() < length) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        // The last round offers only the room still wanted: for a length of 100000, the first
        // round can fill 65536 bytes and what follows at most 34464.
        stream.avail_out = static_cast<uInt>(std::min(sizeof chunk, length - body.size()));
        status = inflate(&stream, Z_NO_FLUSH);
        body.append(chunk, reinterpret_cast<char*>(stream.next_out) - chunk);
    }
    // Released before the status is judged, so that the throw below does not leak the
    // decompressor's memory.
    inflateEnd(&stream);
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
        throw CMovieRefusal("the compressed movie is damaged");
    return body;
}

// 256 MiB. A stream whose properties ask for more makes lzma_code return a status outside the
// accepted ones, and the movie is refused.
const std::uint64_t MAX_DECODER_MEMORY = 256U << 20;

// An LZMA-compressed movie's body (after its 8-byte header: the packed
// length, the coder's 5 properties and the stream), at most `length` bytes
// of it, unpacked as far as it goes.
std::string Unlzma(std::string_view packed, std::size_t length)
{
    CSwfReader in(packed);
    in.U32(); // the packed length, which encoders do not all write right
    const std::string_view properties = in.Bytes(5);
    // The stream as the decoder of .lzma files takes it: properties, then
    // the unpacked length.
    std::string stream(properties);
    // Eight bytes, lowest first: a length of 0x0102 is appended as 02 01 and six zeros.
    for (int shift = 0; shift < 64; shift += 8)
        stream += static_cast<char>((static_cast<std::uint64_t>(length) >> shift) & 0xFF);
    stream += in.Rest();
    lzma_stream decoder = LZMA_STREAM_INIT;
    // A movie's dictionary is at most a few MiB; the properties of a damaged
    // one may ask for gigabytes, which the decoder then refuses.
    if (lzma_alone_decoder(&decoder, MAX_DECODER_MEMORY) != LZMA_OK)
        throw CMovieRefusal("the decompressor did not start");
    decoder.next_in = reinterpret_cast<const std::uint8_t*>(stream.data());
    decoder.avail_in = stream.size();
    std::string body;
    char chunk[65536];
    lzma_ret status = LZMA_OK;
    while (status == LZMA_OK && body.size() < length) {
        decoder.next_out = reinterpret_cast<std::uint8_t*>(chunk);
        decoder.avail_out = std::min(sizeof chunk, length - body.size());
        // LZMA_FINISH tells the decoder that the whole input is already there. When it runs out
        // before the end of the stream, LZMA_BUF_ERROR follows, which is accepted like zlib's.
        status = lzma_code(&decoder, LZMA_FINISH);
        body.append(chunk, reinterpret_cast<char*>(decoder.next_out) - chunk);
    }
    lzma_end(&decoder);
    if (status != LZMA_OK && status != LZMA_STREAM_END && status != LZMA_BUF_ERROR)
        throw CMovieRefusal("the compressed movie is damaged");
    return body;
}

// One walk over a movie's tags, every string of its actions rewritten by
// `actionText` (and their GetURLs by `getUrl`) and of its texts by `text`.
// Clip events take two bytes up to version 5 and four from version 6:
// `Widen` reads two and writes four, for a movie marked version 6 anew.
class CConversion {
public:
    enum class EClipEvents { Narrow, Wide, Widen };

    CConversion(const CActionRecoder::FConvert& text, const CActionRecoder::FConvert& actionText,
                const CActionRecoder::FReplaceGetUrl& getUrl, EClipEvents events)
        : m_text(text)
        , m_actionText(actionText)
        , m_getUrl(getUrl)
        , m_eEvents(events)
    {
    }

    std::string Text(std::string_view bytes) { return m_text(bytes); }

    std::string Actions(std::string_view actions) { return CActionRecoder::Recode(actions, m_actionText, m_getUrl); }

    // A name preceded by its length in one byte.
    void ShortName(CSwfReader& in, CSwfWriter& out)
    {
        // The length byte must be written anew, as the text can grow: 100 Cyrillic letters of a
        // one-byte code page become 200 bytes and fit, 200 become 400 and are refused.
        const std::string name = Text(in.Bytes(in.U8()));
        if (name.size() > 0xFF)
            throw CMovieRefusal("a font name grows past 255 bytes");
        out.U8(static_cast<std::uint8_t>(name.size()));
        out.Bytes(name);
    }

    // Rebuilds a list of tags, the movie's own at depth 0 or a sprite's one level deeper. It calls
    // Tag for each body, and Tag calls back here for a sprite.
    std::string Tags(CSwfReader& in, int depth);

private:
    std::string Tag(std::uint16_t code, std::string_view body, int depth);
    void ButtonActions(CSwfReader& in, CSwfWriter& out);
    void ClipActions(CSwfReader& in, CSwfWriter& out);
    void EditText(std::string_view body, CSwfReader& in, CSwfWriter& out);
    std::uint32_t ClipEvents(CSwfReader& in, CSwfWriter& out);

    const CActionRecoder::FConvert& m_text;
    const CActionRecoder::FConvert& m_actionText;
    const CActionRecoder::FReplaceGetUrl& m_getUrl;
    EClipEvents m_eEvents;
};

std::string CConversion::Tags(CSwfReader& in, int depth)
{
    // Bounds the recursion that a damaged movie could otherwise drive: lists at depths 0 to 4 are
    // read, one at depth 5 is refused.
    if (depth > MAX_NESTING)
        throw CMovieRefusal("sprites nest too deep");
    CSwfWriter out;
    while (!in.AtEnd()) {
        const std::uint16_t header = in.U16();
        // The upper ten bits are the code, the lower six the length: 0x0305 is tag 12 with 5
        // bytes. Lower bits of 0x3F mean that a 32-bit length follows.
        const auto code = static_cast<std::uint16_t>(header >> 6);
        const bool longHeader = (header & 0x3F) == 0x3F;
        const std::uint32_t length = longHeader ? in.U32() : header & 0x3FU;
        const std::string_view body = in.Bytes(length);
        const std::string recoded = Tag(code, body, depth);
        // Written only after the body is rebuilt, since the header states the new length. The
        // header's old form is passed along, so that a long one can stay long even for a short
        // body.
        out.Tag(code, recoded, longHeader);
        // Past the End tag the list is over; anything after it goes as it is.
        if (code == TAG_END) {
            out.Bytes(in.Rest());
            break;
        }
    }
    return std::move(out.Text());
}

// Returns the tag's body with its strings converted. In each case the fields must reach `out` in
// their old order, either one by one or as a slice of `body` up to the reader's position; what is
// left unread is appended at the end.
std::string CConversion::Tag(std::uint16_t code, std::string_view body, int depth)
{
    CSwfReader in(body);
    CSwfWriter out;
    switch (code) {
    case TAG_DO_ACTION: out.Bytes(Actions(in.Rest())); break;
    case TAG_DO_INIT_ACTION:
        // The sprite's id, which comes before the actions.
        out.U16(in.U16());
        out.Bytes(Actions(in.Rest()));
        break;
    case TAG_DEFINE_BUTTON: {
        const std::size_t first = in.Position();
        in.U16();
        // Each record starts with a nonzero byte; the zero that ends the records is read by this
        // test and so falls into the slice copied below. The records have to be walked because
        // matrices vary in length and no offset tells where the actions start.
        while (in.U8() != 0) {
            in.Bytes(4); // character, depth
            in.SkipMatrix();
        }
        out.Bytes(body.substr(first, in.Position() - first));
        out.Bytes(Actions(in.Rest()));
        break;
    }
    case TAG_DEFINE_BUTTON2: ButtonActions(in, out); break;
    case TAG_DEFINE_SPRITE:
        out.Bytes(in.Bytes(4)); // id, frame count
        out.Bytes(Tags(in, depth + 1));
        break;
    case TAG_PLACE_OBJECT2: {
        // Each flag tells whether a field is present, and the fields come in fixed order. With
        // flags of 0x22 the part before the name is 5 bytes: flags, depth and character id. That
        // part is only skipped over here, then copied in one slice.
        const std::uint8_t flags = in.U8();
        in.U16();
        if (flags & 0x02)
            in.U16();
        if (flags & 0x04)
            in.SkipMatrix();
        if (flags & 0x08)
            in.SkipColorTransformWithAlpha();
        if (flags & 0x10)
            in.U16();
        out.Bytes(body.substr(0, in.Position()));
        if (flags & 0x20)
            out.String(Text(in.String()));
        if (flags & 0x40)
            out.U16(in.U16());
        if (flags & 0x80)
            ClipActions(in, out);
        break;
    }
    case TAG_DEFINE_EDIT_TEXT: EditText(body, in, out); break;
    case TAG_FRAME_LABEL: out.String(Text(in.String())); break;
    case TAG_EXPORT_ASSETS:
    case TAG_IMPORT_ASSETS: {
        // An import names its source movie first; from the count on, both tags hold the same pairs
        // of id and name.
        if (code == TAG_IMPORT_ASSETS)
            out.String(Text(in.String()));
        const std::uint16_t count = in.U16();
        out.U16(count);
        for (int i = 0; i < count; ++i) {
            out.U16(in.U16());
            out.String(Text(in.String()));
        }
        break;
    }
    case TAG_DEFINE_FONT_INFO:
        out.U16(in.U16());
        ShortName(in, out);
        break;
    // The glyph tables after the name may move when it grows: their offsets count from the offset
    // table itself, not from the start of the tag.
    case TAG_DEFINE_FONT2:
        out.Bytes(in.Bytes(4)); // id, flags, language
        ShortName(in, out);
        break;
    // Covers the End tag as well, whose code Tags looks at after the copy.
    default: return std::string(body);
    }
    out.Bytes(in.Rest());
    return std::move(out.Text());
}

// DefineButton2's conditions, each with its actions and the offset of the
// next, which counts the actions' new length.
void CConversion::ButtonActions(CSwfReader& in, CSwfWriter& out)
{
    out.Bytes(in.Bytes(3)); // id, menu flag
    // Counts from this field itself to the first condition. The records between are copied
    // unchanged, so the old value stays right. Zero means there are no conditions, and Tag then
    // copies whatever remains.
    const std::uint16_t offset = in.U16();
    out.U16(offset);
    if (offset == 0)
        return;
    if (offset < 2)
        throw CMovieRefusal("a button's actions start inside their offset");
    // The offset includes its own two bytes: 12 means 10 bytes of records.
    out.Bytes(in.Bytes(offset - 2U)); // the button's records
    for (;;) {
        // The size covers the 4 bytes of size and condition, and leads to the next entry; zero
        // marks the last one, whose actions fill the rest of the tag. A size of 24 means 20 bytes
        // of actions; if they grow to 23, then 27 is written.
        const std::uint16_t size = in.U16();
        const std::uint16_t condition = in.U16();
        if (size != 0 && size < 4)
            throw CMovieRefusal("a button condition is shorter than its header");
        const std::string actions = Actions(size == 0 ? in.Rest() : in.Bytes(size - 4U));
        // Only a stored size has to fit 16 bits; the last condition stores zero and may be longer.
        if (size != 0 && actions.size() + 4 > UINT16_MAX)
            throw CMovieRefusal("a button condition grows past 64 KB");
        out.U16(size == 0 ? 0 : static_cast<std::uint16_t>(actions.size() + 4));
        out.U16(condition);
        out.Bytes(actions);
        if (size == 0)
            return;
    }
}

// A set of clip event flags, read and written as the movie's versions take them.
std::uint32_t CConversion::ClipEvents(CSwfReader& in, CSwfWriter& out)
{
    const std::uint32_t events = m_eEvents == EClipEvents::Wide ? in.U32() : in.U16();
    if (m_eEvents == EClipEvents::Narrow)
        out.U16(static_cast<std::uint16_t>(events));
    else
        out.U32(events);
    return events;
}

// PlaceObject2's clip actions.
void CConversion::ClipActions(CSwfReader& in, CSwfWriter& out)
{
    out.U16(in.U16());   // reserved
    ClipEvents(in, out); // all events
    for (;;) {
        if (ClipEvents(in, out) == 0)
            return;
        const std::string actions = Actions(in.Bytes(in.U32()));
        out.U32(static_cast<std::uint32_t>(actions.size()));
        out.Bytes(actions);
    }
}

// DefineEditText's variable name and initial text, after fields of fixed
// layout that go as they are.
void CConversion::EditText(std::string_view body, CSwfReader& in, CSwfWriter& out)
{
    // The fields up to the font id are read only to find where they end. The font class name, when
    // present, splits the fixed fields, which is why they are copied in two slices around it.
    in.U16();
    in.SkipRect();
    const std::uint8_t flags = in.U8();
    const std::uint8_t moreFlags = in.U8();
    const bool hasFont = flags & 0x01;
    const bool hasFontClass = moreFlags & 0x80;
    if (hasFont)
        in.U16();
    out.Bytes(body.substr(0, in.Position()));
    if (hasFontClass)
        out.String(Text(in.String()));
    const std::size_t fixed = in.Position();
    // Either kind of font brings a height, while the font id above depends on its own flag alone.
    if (hasFont || hasFontClass)
        in.U16(); // height
    if (flags & 0x04)
        in.Bytes(4); // colour
    if (flags & 0x02)
        in.U16(); // maximum length
    if (moreFlags & 0x20)
        in.Bytes(9); // alignment, margins, indent, leading
    out.Bytes(body.substr(fixed, in.Position() - fixed));
    // The variable name is there even when empty; only the initial text depends on a flag.
    out.String(Text(in.String()));
    if (flags & 0x80)
        out.String(Text(in.String()));
}

} // namespace

CMovieRecoder::CMovieRecoder(const wxString& iconvName) : m_strCodePage(iconvName)
{
}

// Judges by the first 8 bytes alone, so a caller need not load or unpack the movie. Empty text
// means that nothing speaks against converting; a refusal raised while reading the header becomes
// the reason. LZMA movies, signed "ZWS", are left by the signature test, although Body can unpack
// them.
std::string CMovieRecoder::ReasonToLeave(const std::string& header) const
{
    try {
        CSwfReader in(header);
        const std::string_view signature = in.Bytes(3);
        const std::uint8_t version = in.U8();
        const std::uint32_t length = in.U32();
        if (signature != "FWS" && signature != "CWS")
            return "not a movie the recoder reads";
        if (version >= UNICODE_VERSION)
            return "version 6 and later store UTF-8";
        // The declared length includes the 8 header bytes, so 8 stands for an empty body.
        if (length < 8 || length - 8 > MAX_MOVIE_BYTES)
            return "the movie declares a length out of bounds";
    } catch (const CMovieRefusal& refusal) {
        return refusal.what();
    }
    // The player reads the code page of Windows-1252 itself.
    if (m_strCodePage.Upper() == wxS("CP1252") || m_strCodePage.Upper() == wxS("WINDOWS-1252"))
        return "the player reads this code page itself";
    return "";
}

// Gives the uncompressed bytes after the 8-byte header, starting with the frame rectangle, which
// is the form EachString expects. Unlike ReasonToLeave, it takes any version and all three
// signatures.
std::string CMovieRecoder::Body(const std::string& movie)
{
    if (movie.size() > MAX_MOVIE_BYTES)
        throw CMovieRefusal("the movie is larger than the recoder reads");
    CSwfReader header(movie);
    const std::string_view signature = header.Bytes(3);
    header.U8();
    const std::uint32_t length = header.U32();
    if (signature != "FWS" && signature != "CWS" && signature != "ZWS")
        throw CMovieRefusal("not a movie the recoder reads");
    // The lower bound also keeps `length - 8` below from wrapping around, as the length is
    // unsigned.
    if (length < 8 || length - 8 > MAX_MOVIE_BYTES)
        throw CMovieRefusal("the movie declares a length out of bounds");
    const std::string_view body = header.Rest();
    if (signature == "CWS")
        return Inflate(body, length - 8);
    if (signature == "ZWS")
        return Unlzma(body, length - 8);
    // Bytes past the declared length are dropped, and a file shorter than declared gives what it
    // has: 1000 bytes declaring 900 yield 892.
    return std::string(body.substr(0, std::min<std::size_t>(body.size(), length - 8)));
}

std::string CMovieRecoder::RecodeActions(std::string_view body, std::uint8_t version,
                                         const CActionRecoder::FConvert& convert,
                                         const CActionRecoder::FReplaceGetUrl& replaceGetUrl)
{
    CSwfReader in(body);
    in.SkipRect();
    in.Bytes(4); // frame rate, frame count
    const std::size_t tags = in.Position();
    const CActionRecoder::FConvert keep = [](std::string_view text) { return std::string(text); };
    const auto events = version >= UNICODE_VERSION ? CConversion::EClipEvents::Wide : CConversion::EClipEvents::Narrow;
    return std::string(body.substr(0, tags)) + CConversion(keep, convert, replaceGetUrl, events).Tags(in, 0);
}

void CMovieRecoder::EachString(std::string_view body, const std::function<void(std::string_view)>& visit)
{
    CSwfReader in(body);
    in.SkipRect();
    in.Bytes(4); // frame rate, frame count
    const CActionRecoder::FConvert keep = [&visit](std::string_view text) {
        visit(text);
        return std::string(text);
    };
    CConversion(keep, keep, {}, CConversion::EClipEvents::Widen).Tags(in, 0);
}

CMovieRecoder::CResult CMovieRecoder::Convert(const std::string& movie) const
{
    CResult result;
    try {
        if (movie.size() > MAX_MOVIE_BYTES)
            throw CMovieRefusal("the movie is larger than the recoder reads");
        result.m_strReason = ReasonToLeave(movie);
        if (!result.m_strReason.empty())
            return result;
        const CCodePageDecoder decoder(m_strCodePage);
        if (!decoder.IsKnown()) {
            result.m_strReason = "the code page is not known";
            return result;
        }

        const std::string body = Body(movie);
        CSwfReader in(body);
        in.SkipRect();
        in.Bytes(4); // frame rate, frame count
        const std::size_t tags = in.Position();
        bool changed = false;
        const CActionRecoder::FConvert text = [&decoder, &changed](std::string_view bytes) {
            bool ascii = true;
            for (const char c : bytes)
                ascii = ascii && static_cast<unsigned char>(c) < 0x80;
            if (ascii)
                return std::string(bytes);
            std::string utf8;
            if (!decoder.ToUtf8(bytes, utf8))
                throw CMovieRefusal("a string is not text of the code page");
            changed = true;
            return utf8;
        };
        const std::string recoded = CConversion(text, text, {}, CConversion::EClipEvents::Widen).Tags(in, 0);
        if (!changed) {
            result.m_strReason = "no string holds more than ASCII";
            return result;
        }
        CSwfWriter out;
        out.Bytes("FWS");
        out.U8(UNICODE_VERSION);
        const std::size_t total = 8 + tags + recoded.size();
        if (total > MAX_MOVIE_BYTES)
            throw CMovieRefusal("the converted movie is larger than the recoder writes");
        out.U32(static_cast<std::uint32_t>(total));
        out.Bytes(std::string_view(body).substr(0, tags));
        out.Bytes(recoded);
        result.m_eOutcome = EOutcome::Converted;
        result.m_strMovie = std::move(out.Text());
        result.m_strReason = "converted from " + m_strCodePage.utf8_string();
    } catch (const CMovieRefusal& refusal) {
        result = CResult();
        result.m_strReason = refusal.what();
    }
    return result;
}
