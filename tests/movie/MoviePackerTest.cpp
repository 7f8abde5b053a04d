#include "movie/CMoviePacker.h"

#include "movie/CMovieRecoder.h"

#include "SwfBuilder.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace SwfBuilder;

// `count` bytes no packer can shorten.
std::string Noise(std::size_t count)
{
    std::mt19937 random(7);
    std::string bytes;
    while (bytes.size() < count)
        bytes += static_cast<char>(random() & 0xFF);
    return bytes;
}

TEST(MoviePackerTest, PacksAMovieToTheSizeItIsAskedAndUnpacksToTheSame)
{
    // Twice the same 40 KB, further apart than zlib looks back, which LZMA
    // sees: packed to a size between the two, only LZMA fits.
    const std::string noise = Noise(40000);
    const std::string repeated = Movie(10, LongTag(9, noise) + LongTag(9, noise));
    const std::size_t deflatedSize = Deflated(repeated).size();
    const std::size_t lzmaSize = Lzma(repeated).size();
    ASSERT_LT(lzmaSize + 1000, deflatedSize);
    const std::string plain = Movie(10, LongTag(9, std::string(5000, 'x')));
    const struct {
        const char* name;
        std::string movie;
        std::size_t size;
        const char* signature;
    } cases[] = {
        {"zlib where it fits", plain, 3000, "CWS"},
        {"zlib to the byte", plain, Deflated(plain).size(), "CWS"},
        {"LZMA where zlib does not fit", repeated, (deflatedSize + lzmaSize) / 2, "ZWS"},
    };
    for (const auto& c : cases) {
        const std::string packed = CMoviePacker::ToSize(c.movie, c.size);
        ASSERT_EQ(packed.size(), c.size) << c.name;
        EXPECT_EQ(packed.substr(0, 3), c.signature) << c.name;
        // The version and the declared length stay the movie's.
        EXPECT_EQ(packed.substr(3, 5), c.movie.substr(3, 5)) << c.name;
        EXPECT_EQ(CMovieRecoder::Body(packed), c.movie.substr(8)) << c.name;
    }
}

TEST(MoviePackerTest, PacksNothingThatCannotBeMadeSmallEnough)
{
    const std::string movie = Movie(10, LongTag(9, Noise(3000)));
    EXPECT_EQ(CMoviePacker::ToSize(movie, 2000), "");
    EXPECT_EQ(CMoviePacker::ToSize(movie, 8), "");
    EXPECT_EQ(CMoviePacker::ToSize("FWS", 3000), "");
}

} // namespace
