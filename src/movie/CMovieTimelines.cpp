/*
 * Walks the tags of an unpacked movie body and writes, as JSON text, which frames carry labels and
 * which names stand for which characters. One recursive reader fills a timeline for the root and
 * one for each sprite the root defines, and the sprites are keyed by character id. A clip's id in
 * one timeline therefore leads to that clip's own timeline in the sprite table. A refusal anywhere
 * discards the whole result.
 */
#include "movie/CMovieTimelines.h"

#include "movie/CMovieRefusal.h"
#include "movie/CSwfReader.h"

#include <cstdint>
#include <map>
#include <string>

namespace {

enum ETag : std::uint16_t {
    TAG_END = 0,
    TAG_SHOW_FRAME = 1,
    TAG_PLACE_OBJECT_2 = 26,
    TAG_DEFINE_SPRITE = 39,
    TAG_FRAME_LABEL = 43,
    TAG_PLACE_OBJECT_3 = 70,
};

// PlaceObject2's flags.
const std::uint8_t HAS_CHARACTER = 0x02;
const std::uint8_t HAS_MATRIX = 0x04;
const std::uint8_t HAS_COLOR_TRANSFORM = 0x08;
const std::uint8_t HAS_RATIO = 0x10;
const std::uint8_t HAS_NAME = 0x20;
// PlaceObject3's second flags.
const std::uint8_t HAS_CLASS_NAME = 0x08;
const std::uint8_t HAS_IMAGE = 0x10;

// Labels are keyed by frame number, counted from 1, and clips map an instance name to its
// character id.
struct CTimeline {
    std::map<unsigned, std::string> m_labels;
    std::map<std::string, unsigned> m_clips;
};

std::string Quoted(std::string_view text)
{
    static const char HEX[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += HEX[byte >> 4];
            out += HEX[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string Json(const CTimeline& timeline)
{
    std::string out = "{\"labels\":{";
    const char* separator = "";
    for (const auto& [frame, label] : timeline.m_labels) {
        out += separator + Quoted(std::to_string(frame)) + ':' + Quoted(label);
        separator = ",";
    }
    out += "},\"clips\":{";
    separator = "";
    for (const auto& [name, id] : timeline.m_clips) {
        out += separator + Quoted(name) + ':' + std::to_string(id);
        separator = ",";
    }
    return out + "}}";
}

// A PlaceObject2 or 3 that places a character under a name: the name
// stands for that character in `timeline`.
void ReadPlacement(std::uint16_t code, std::string_view body, CTimeline& timeline)
{
    CSwfReader in(body);
    const std::uint8_t flags = in.U8();
    const std::uint8_t flags3 = code == TAG_PLACE_OBJECT_3 ? in.U8() : 0;
    in.U16(); // depth
    // These names come before the character id, so they must be consumed or the id would be read
    // from their bytes.
    if ((flags3 & HAS_CLASS_NAME) != 0 || ((flags3 & HAS_IMAGE) != 0 && (flags & HAS_CHARACTER) != 0))
        in.String();
    // Without a character the tag only changes what already stands at that depth, so it adds no
    // name.
    if ((flags & HAS_CHARACTER) == 0 || (flags & HAS_NAME) == 0)
        return;
    const unsigned character = in.U16();
    // The name follows these optional fields, so each one present has to be skipped in this order
    // to reach it.
    if ((flags & HAS_MATRIX) != 0)
        in.SkipMatrix();
    if ((flags & HAS_COLOR_TRANSFORM) != 0)
        in.SkipColorTransformWithAlpha();
    if ((flags & HAS_RATIO) != 0)
        in.U16();
    // emplace keeps the first character placed under a name; later placements of the same name are
    // ignored.
    timeline.m_clips.emplace(std::string(in.String()), character);
}

// The tags of one timeline up to its End tag (for the root, a movie cut
// short ends where its bytes do); the root's sprites go into `sprites`.
void ReadTimeline(CSwfReader& in, bool root, CTimeline& timeline, std::map<unsigned, CTimeline>& sprites)
{
    unsigned frame = 1;
    while (!in.AtEnd()) {
        const std::uint16_t header = in.U16();
        const auto code = static_cast<std::uint16_t>(header >> 6);
        // The low six bits hold the length, and 0x3F there means a 32-bit length follows: 0x0AC5
        // is tag 43 with 5 bytes.
        const std::uint32_t length = (header & 0x3F) == 0x3F ? in.U32() : header & 0x3FU;
        const std::string_view body = in.Bytes(length);
        switch (code) {
        case TAG_END: return;
        // ShowFrame closes a frame, so a label after two of them belongs to frame 3.
        case TAG_SHOW_FRAME: ++frame; break;
        case TAG_FRAME_LABEL: {
            CSwfReader label(body);
            timeline.m_labels.emplace(frame, std::string(label.String()));
            break;
        }
        case TAG_PLACE_OBJECT_2:
        case TAG_PLACE_OBJECT_3: ReadPlacement(code, body, timeline); break;
        case TAG_DEFINE_SPRITE:
            if (root) {
                CSwfReader sprite(body);
                const unsigned id = sprite.U16();
                sprite.U16(); // frame count
                // Passing false makes a definition nested inside a sprite be skipped, so recursion
                // goes one level deep.
                ReadTimeline(sprite, false, sprites[id], sprites);
            }
            break;
        default: break;
        }
    }
    if (!root)
        throw CMovieRefusal("a clip has no end");
}

} // namespace

std::string CMovieTimelines::Of(std::string_view body)
{
    try {
        CSwfReader in(body);
        in.SkipRect();
        in.Bytes(4); // frame rate, frame count
        CTimeline root;
        std::map<unsigned, CTimeline> sprites;
        ReadTimeline(in, true, root, sprites);
        std::string out = '[' + Json(root) + ",{";
        const char* separator = "";
        for (const auto& [id, sprite] : sprites) {
            out += separator + Quoted(std::to_string(id)) + ':' + Json(sprite);
            separator = ",";
        }
        return out + "}]";
    } catch (const CMovieRefusal&) {
        // Still valid JSON, so the caller can embed the result either way.
        return "null";
    }
}
