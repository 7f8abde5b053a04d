/*
 * Finds getURL addresses that start with "print:" or "printasbitmap:", in upper or lower case, and
 * turns each into an FSCommand. MovieOf unpacks a movie, hands its body to Rewrite and puts an
 * uncompressed header before the result. Rewrite returns at once where MayPrint finds no such
 * text; otherwise it gives Address and GetUrl to the recoder as callbacks.
 */
#include "movie/CPrintActions.h"

#include "movie/CMovieRecoder.h"
#include "movie/CMovieRefusal.h"
#include "movie/CSwfWriter.h"

#include <algorithm>
#include <cctype>

namespace {

const std::uint8_t ACTION_PUSH = 0x96;
const std::uint8_t ACTION_GET_URL2 = 0x9A;

// `prefix` must be in lower case, since only `text` is folded.
bool StartsWithFolded(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

bool IsPrintAddress(std::string_view text)
{
    return StartsWithFolded(text, "print:") || StartsWithFolded(text, "printasbitmap:");
}

// Whether `body` may hold a print address, looked for before the movie's
// actions are read.
bool MayPrint(std::string_view body)
{
    // A hit may lie in plain text or image data; that costs a recode, and MovieOf still compares
    // the result with the body.
    for (std::size_t at = body.find_first_of("pP"); at != std::string_view::npos; at = body.find_first_of("pP", at + 1))
        if (IsPrintAddress(body.substr(at)))
            return true;
    return false;
}

} // namespace

std::string CPrintActions::Address(std::string_view text)
{
    if (!IsPrintAddress(text))
        return std::string(text);
    return std::string("FSCommand:") + COMMAND + " " + std::string(text);
}

std::optional<std::string> CPrintActions::GetUrl(std::string_view url, std::string_view window)
{
    if (!IsPrintAddress(url))
        return std::nullopt;
    // A GetURL's window of "_levelN" loads a movie before any FSCommand is
    // looked for; GetURL2 looks first.
    CSwfWriter push;
    // GetURL2 pops the window first, so it is pushed last. The address keeps its case:
    // "PRINT:#bmax" gives "FSCommand:__quire_print PRINT:#bmax".
    for (const std::string& value : {Address(url), std::string(window)}) {
        push.U8(0); // a string
        push.String(value);
    }
    CSwfWriter actions;
    actions.U8(ACTION_PUSH);
    actions.U16(static_cast<std::uint16_t>(push.Size()));
    actions.Bytes(push.Text());
    actions.U8(ACTION_GET_URL2);
    actions.U16(1);
    actions.U8(0); // to a window, no variables sent
    return std::move(actions.Text());
}

std::string CPrintActions::Rewrite(const std::string& body, std::uint8_t version)
{
    if (!MayPrint(body))
        return body;
    return CMovieRecoder::RecodeActions(body, version, Address, GetUrl);
}

std::string CPrintActions::MovieOf(const std::string& movie)
{
    try {
        const std::string body = CMovieRecoder::Body(movie);
        const auto version = static_cast<std::uint8_t>(movie[3]);
        std::string rewritten = Rewrite(body, version);
        if (rewritten == body)
            return {};
        CSwfWriter out;
        out.Bytes("FWS");
        out.U8(version);
        // The length counts the header's own 8 bytes: a body of 100 gives 108.
        out.U32(static_cast<std::uint32_t>(8 + rewritten.size()));
        out.Bytes(rewritten);
        return std::move(out.Text());
    } catch (const CMovieRefusal&) {
        return {};
    }
}
