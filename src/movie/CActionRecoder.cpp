/*
 * Passes the strings of the ActionScript actions it knows through convert and corrects the branch
 * offsets and code sizes for the lengths that change. Recode first splits the list and has
 * RecodeBody rewrite each body, noting offsets and sizes as fixups in old positions. It then adds
 * up where each action starts in the new list, and last turns the fixups into new values while
 * writing. The fixups wait because a branch may reach forward to an action whose new length is not
 * known yet. The code of functions, with and try blocks is not nested: its actions stand in the
 * same flat list.
 */
#include "movie/CActionRecoder.h"

#include "movie/CMovieRefusal.h"
#include "movie/CSwfReader.h"
#include "movie/CSwfWriter.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// The codes whose bodies hold text, offsets or sizes, and END; other bodies are copied unread. A
// code of 0x80 or more is followed by a 16-bit length and a body, a lower one stands alone.
enum EAction : std::uint8_t {
    END = 0x00,
    GET_URL = 0x83,
    CONSTANT_POOL = 0x88,
    SET_TARGET = 0x8B,
    GOTO_LABEL = 0x8C,
    DEFINE_FUNCTION2 = 0x8E,
    TRY = 0x8F,
    WITH = 0x94,
    PUSH = 0x96,
    JUMP = 0x99,
    DEFINE_FUNCTION = 0x9B,
    IF = 0x9D,
};

// A length in the rewritten action that depends on where other actions
// land: a branch offset, or the size of the code that follows the action.
struct CFixup {
    std::size_t m_nField;     // where the 16-bit field lies in the new body
    std::size_t m_nOldFirst;  // old position the offset or size counts from
    std::size_t m_nOldTarget; // old position it reaches
    bool m_bSigned;
};

struct CAction {
    std::size_t m_nOldStart = 0;
    // One past the last byte, which is where the next action starts.
    std::size_t m_nOldEnd = 0;
    std::uint8_t m_nCode = 0;
    std::string m_strBody; // rewritten, without code and length
    std::vector<CFixup> m_fixups;
    std::optional<std::string> m_replacement; // whole actions in its place
};

// One push holds any number of typed values up to the end of its body. Constants are indexes into
// the constant pool, which keeps its order and count, so they stay right.
void Push(CSwfReader& in, CSwfWriter& out, const CActionRecoder::FConvert& convert)
{
    while (!in.AtEnd()) {
        const std::uint8_t type = in.U8();
        out.U8(type);
        switch (type) {
        case 0: // string
            out.String(convert(in.String()));
            break;
        case 2: // null
        case 3: // undefined
            break;
        case 4: // register
        case 5: // boolean
        case 8: // constant, 8 bits
            out.Bytes(in.Bytes(1));
            break;
        case 9: // constant, 16 bits
            out.Bytes(in.Bytes(2));
            break;
        case 1: // float
        case 7: // integer
            out.Bytes(in.Bytes(4));
            break;
        case 6: // double
            out.Bytes(in.Bytes(8));
            break;
        // The length of an unknown value is not known, so strings after it could not be found.
        default: throw CMovieRefusal("a push of an unknown type");
        }
    }
}

// Reads one action's body and writes it converted; `end` is where the
// action ends in the old list, from which its offsets and sizes count.
void RecodeBody(CAction& action, std::string_view body, const CActionRecoder::FConvert& convert,
                const CActionRecoder::FReplaceGetUrl& replaceGetUrl)
{
    CSwfReader in(body);
    CSwfWriter out;
    const std::size_t end = action.m_nOldEnd;
    // Copies a code size and notes the stretch it covers, from `first` on. Returns where that
    // stretch ends, so that blocks lying back to back can be chained.
    const auto block = [&](std::size_t first) {
        const std::uint16_t size = in.U16();
        // The field's place is taken before the size is written; the old size only fills the field
        // until Recode patches it.
        action.m_fixups.push_back({out.Size(), first, first + size, false});
        out.U16(size);
        return first + size;
    };
    switch (action.m_nCode) {
    case PUSH: Push(in, out, convert); break;
    case CONSTANT_POOL: {
        const std::uint16_t count = in.U16();
        out.U16(count);
        for (int i = 0; i < count; ++i)
            out.String(convert(in.String()));
        break;
    }
    case GET_URL: {
        const std::string_view url = in.String();
        const std::string_view window = in.String();
        if (replaceGetUrl) {
            // The callback sees the strings as they were, before conversion.
            action.m_replacement = replaceGetUrl(url, window);
            if (action.m_replacement)
                return;
        }
        out.String(convert(url));
        out.String(convert(window));
        break;
    }
    case GOTO_LABEL:
    case SET_TARGET: out.String(convert(in.String())); break;
    case DEFINE_FUNCTION: {
        out.String(convert(in.String()));
        const std::uint16_t count = in.U16();
        out.U16(count);
        for (int i = 0; i < count; ++i)
            out.String(convert(in.String()));
        block(end);
        break;
    }
    case DEFINE_FUNCTION2: {
        out.String(convert(in.String()));
        const std::uint16_t count = in.U16();
        out.U16(count);
        out.Bytes(in.Bytes(3)); // registers, flags
        for (int i = 0; i < count; ++i) {
            out.U8(in.U8());
            out.String(convert(in.String()));
        }
        block(end);
        break;
    }
    case WITH: block(end); break;
    case TRY: {
        const std::uint8_t flags = in.U8();
        out.U8(flags);
        // The try, catch and finally code follow one another after the action. With `end` at 50
        // and sizes 10, 6 and 4, the stretches are 50 to 60, 60 to 66 and 66 to 70.
        std::size_t first = end;
        for (int i = 0; i < 3; ++i)
            first = block(first);
        // This flag tells whether the caught value goes to a register, one byte, or to a variable
        // given by name.
        if (flags & 0x04)
            out.U8(in.U8());
        else
            out.String(convert(in.String()));
        break;
    }
    case JUMP:
    case IF: {
        const auto offset = static_cast<std::int16_t>(in.U16());
        const auto target = static_cast<std::int64_t>(end) + offset;
        // Tested while still signed, as the cast below would turn a negative target into a huge
        // one. A target past the end is left for Recode to refuse.
        if (target < 0)
            throw CMovieRefusal("a branch leaves its actions");
        action.m_fixups.push_back({out.Size(), end, static_cast<std::size_t>(target), true});
        out.U16(static_cast<std::uint16_t>(offset));
        break;
    }
    default: break;
    }
    // Whatever an action holds past its known fields goes with it.
    out.Bytes(in.Rest());
    action.m_strBody = std::move(out.Text());
}

} // namespace

std::string CActionRecoder::Recode(std::string_view actions, const FConvert& convert,
                                   const FReplaceGetUrl& replaceGetUrl)
{
    std::vector<CAction> list;
    CSwfReader in(actions);
    bool ended = false;
    std::size_t trailer = actions.size();
    while (!in.AtEnd()) {
        CAction action;
        action.m_nOldStart = in.Position();
        action.m_nCode = static_cast<std::uint8_t>(actions[in.Position()]);
        std::string_view body;
        if (action.m_nCode >= 0x80) {
            // Past an End, what does not read as actions is kept as it is.
            if (in.Left() < 3
                || static_cast<std::size_t>(static_cast<std::uint8_t>(actions[in.Position() + 1])
                                            | static_cast<std::uint8_t>(actions[in.Position() + 2]) << 8)
                       > in.Left() - 3) {
                if (!ended)
                    throw CMovieRefusal("an action runs past the end of its list");
                trailer = in.Position();
                break;
            }
            in.U8();
            body = in.Bytes(in.U16());
        } else {
            in.U8();
        }
        // Set before RecodeBody runs, which counts offsets and sizes from it.
        action.m_nOldEnd = in.Position();
        // An End does not stop the reading, since branches may lead to actions behind it; it only
        // changes how unreadable bytes are treated.
        ended = ended || action.m_nCode == END;
        RecodeBody(action, body, convert, replaceGetUrl);
        list.push_back(std::move(action));
    }

    // Where each old action starts in the new list; the old end, or the
    // start of bytes kept as they are, maps to the new one.
    std::vector<std::size_t> newStart;
    newStart.reserve(list.size() + 1);
    std::size_t position = 0;
    for (const CAction& action : list) {
        newStart.push_back(position);
        position += action.m_replacement     ? action.m_replacement->size()
                    : action.m_nCode >= 0x80 ? 3 + action.m_strBody.size()
                                             : 1;
    }
    const std::size_t newTrailer = position;
    const auto mapped = [&](std::size_t old) {
        // Kept bytes move as one piece, so a branch into them keeps its distance from their start.
        if (old >= trailer) {
            if (old > actions.size())
                throw CMovieRefusal("a branch leaves its actions");
            return newTrailer + (old - trailer);
        }
        // The search relies on the list being in order of old start, as the reading loop built it.
        const auto it = std::lower_bound(list.begin(), list.end(), old,
                                         [](const CAction& a, std::size_t p) { return a.m_nOldStart < p; });
        if (it == list.end() || it->m_nOldStart != old)
            throw CMovieRefusal("a branch lands inside an action");
        return newStart[static_cast<std::size_t>(it - list.begin())];
    };

    CSwfWriter out;
    for (CAction& action : list) {
        // A branch to the replaced action now lands on the first byte of its replacement.
        if (action.m_replacement) {
            out.Bytes(*action.m_replacement);
            continue;
        }
        out.U8(action.m_nCode);
        if (action.m_nCode < 0x80)
            continue;
        for (const CFixup& fixup : action.m_fixups) {
            // Both ends are mapped, so growth between them is counted: a jump from 20 to 30 over a
            // string that grew by 3 bytes gets 13 instead of 10.
            const auto value = static_cast<std::int64_t>(mapped(fixup.m_nOldTarget))
                               - static_cast<std::int64_t>(mapped(fixup.m_nOldFirst));
            if (fixup.m_bSigned ? value < INT16_MIN || value > INT16_MAX : value < 0 || value > UINT16_MAX)
                throw CMovieRefusal("a branch or code size no longer fits its field");
            const auto field = static_cast<std::uint16_t>(value);
            // The low byte comes first, as in the other 16-bit fields of the format.
            action.m_strBody[fixup.m_nField] = static_cast<char>(field & 0xFF);
            action.m_strBody[fixup.m_nField + 1] = static_cast<char>(field >> 8);
        }
        // The length field has 16 bits, and converted strings may outgrow it.
        if (action.m_strBody.size() > UINT16_MAX)
            throw CMovieRefusal("an action grows past 64 KB");
        out.U16(static_cast<std::uint16_t>(action.m_strBody.size()));
        out.Bytes(action.m_strBody);
    }
    out.Bytes(actions.substr(trailer));
    return std::move(out.Text());
}
