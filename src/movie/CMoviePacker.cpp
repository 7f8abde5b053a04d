#include "movie/CMoviePacker.h"

#include "movie/CSwfWriter.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

const std::size_t HEADER_BYTES = 8;

std::optional<std::string> Deflated(std::string_view body)
{
    uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(body.data()),
                  static_cast<uLong>(body.size()), Z_BEST_COMPRESSION)
        != Z_OK)
        return std::nullopt;
    packed.resize(packedSize);
    return packed;
}

// What follows the 8-byte header of a movie packed with LZMA: the packed
// stream's length, the coder's 5 properties, the stream. The stream has no
// end marker (the header's length ends it), after which the player's
// decoder would take the filling for more of the stream.
std::optional<std::string> Lzma(std::string_view body)
{
    lzma_options_lzma options;
    if (lzma_lzma_preset(&options, 9 | LZMA_PRESET_EXTREME))
        return std::nullopt;
    options.ext_flags = 0;
    // No larger a dictionary than the movie, which the player allocates.
    options.dict_size = std::max<std::uint32_t>(
        LZMA_DICT_SIZE_MIN, static_cast<std::uint32_t>(std::min<std::size_t>(body.size(), options.dict_size)));
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream encoder = LZMA_STREAM_INIT;
    if (lzma_raw_encoder(&encoder, filters) != LZMA_OK)
        return std::nullopt;
    std::string packed(lzma_stream_buffer_bound(body.size()), '\0');
    encoder.next_in = reinterpret_cast<const std::uint8_t*>(body.data());
    encoder.avail_in = body.size();
    encoder.next_out = reinterpret_cast<std::uint8_t*>(packed.data());
    encoder.avail_out = packed.size();
    const lzma_ret status = lzma_code(&encoder, LZMA_FINISH);
    packed.resize(packed.size() - encoder.avail_out);
    lzma_end(&encoder);
    if (status != LZMA_STREAM_END)
        return std::nullopt;
    CSwfWriter out;
    out.U32(static_cast<std::uint32_t>(packed.size()));
    out.U8(static_cast<std::uint8_t>((options.pb * 5 + options.lp) * 9 + options.lc));
    out.U32(options.dict_size);
    out.Bytes(packed);
    return std::move(out.Text());
}

} // namespace

std::string CMoviePacker::ToSize(const std::string& movie, std::size_t size)
{
    if (movie.size() <= HEADER_BYTES || size <= HEADER_BYTES)
        return {};
    const std::string_view body = std::string_view(movie).substr(HEADER_BYTES);
    const char* signature = "CWS";
    std::optional<std::string> packed = Deflated(body);
    if (!packed || packed->size() > size - HEADER_BYTES) {
        signature = "ZWS";
        packed = Lzma(body);
    }
    if (!packed || packed->size() > size - HEADER_BYTES)
        return {};
    std::string out = signature + movie.substr(3, HEADER_BYTES - 3) + *packed;
    out.resize(size, '\0');
    return out;
}
