#pragma once

#include "movie/CMovieRefusal.h"
#include "movie/CSwfReader.h"

#include <cstdint>

// Whether a movie body, from its stage's rectangle on, reads through: every
// tag whole up to the End tag or the body's end.
inline bool TagsReadThrough(CSwfReader& in)
{
    try {
        in.SkipRect();
        in.Bytes(4); // frame rate, frame count
        while (!in.AtEnd()) {
            const std::uint16_t header = in.U16();
            in.Bytes((header & 0x3F) == 0x3F ? in.U32() : header & 0x3FU);
            if (header >> 6 == 0)
                break;
        }
    } catch (const CMovieRefusal&) {
        return false;
    }
    return true;
}
