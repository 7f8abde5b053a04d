/*
 * Checks a media probe in two halves. The static helpers are fed GStreamer installer detail
 * strings and must give back an element name and a package name, which needs no files. The probe
 * itself then runs on files in a temporary folder, so that half depends on the machine having a
 * GStreamer that plays plain PCM sound.
 */
#include "tools/CMediaProbeGst.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(MediaProbeGstTest, ReadsGStreamersInstallerDetail)
{
    // The element is the fourth field between the bars. A detail with no known package gives an
    // empty package, and a text without bars comes back whole as the element.
    const struct {
        std::string detail;
        std::string element;
        std::string package;
    } cases[] = {
        {"gstreamer|1.0|quire-book|Windows Media Audio 9 decoder|decoder-audio/x-wma, wmaversion=(int)3",
         "Windows Media Audio 9 decoder", "gstreamer1.0-libav"},
        {"gstreamer|1.0|quire-book|ASF demuxer|decoder-video/x-ms-asf", "ASF demuxer", "gstreamer1.0-plugins-ugly"},
        {"gstreamer|1.0|quire-book|MIDI decoder|decoder-audio/midi", "MIDI decoder", "gstreamer1.0-plugins-bad"},
        {"gstreamer|1.0|quire-book|MPEG-1 Layer 3 (MP3) decoder|decoder-audio/mpeg, mpegversion=(int)1, layer=(int)3",
         "MPEG-1 Layer 3 (MP3) decoder", "gstreamer1.0-plugins-good"},
        {"gstreamer|1.0|quire-book|Sorenson video decoder|decoder-video/x-svq", "Sorenson video decoder", ""},
        {"no bars at all", "no bars at all", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CMediaProbeGst::ElementOfDetail(c.detail), c.element) << c.detail;
        EXPECT_EQ(CMediaProbeGst::PackageForDetail(c.detail), c.package) << c.detail;
    }
}

// A WAV file of a tenth of a second of silence, 8 kHz, 8-bit mono.
std::string SilentWav()
{
    // RIFF numbers are little-endian, lowest byte first: 836 (0x344) becomes the bytes 44 03 00
    // 00.
    const auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                           static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    };
    const auto u16 = [](unsigned v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    // Unsigned 8-bit samples rest at 0x80, so this value is silence where zero would be full
    // deflection.
    const std::string samples(800, '\x80');
    // The RIFF size leaves out its own first 8 bytes: 36 header bytes plus 800 samples make 836.
    return "RIFF" + u32(36 + static_cast<std::uint32_t>(samples.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1)
           + u32(8000) + u32(8000) + u16(1) + u16(8) + "data" + u32(static_cast<std::uint32_t>(samples.size()))
           + samples;
}

TEST(MediaProbeGstTest, TellsWhatThisMachinePlays)
{
    TempFolder folder;
    folder.MakeFile("quiet.wav", SilentWav());
    folder.MakeFile("noise.wma", std::string(4096, '\x5A'));
    CMediaProbeGst probe;
    const IMediaProbe::CResult quiet = probe.Probe(folder.Path("quiet.wav").utf8_string());
    EXPECT_TRUE(quiet.m_bPlayable) << quiet.m_strProblem;
    EXPECT_EQ(quiet.m_strProblem, "");
    const IMediaProbe::CResult noise = probe.Probe(folder.Path("noise.wma").utf8_string());
    EXPECT_FALSE(noise.m_bPlayable);
    EXPECT_NE(noise.m_strProblem, "");
    // This file was never made, so a path that does not exist must come back as a result with a
    // problem text, not as a playable file.
    const IMediaProbe::CResult missing = probe.Probe(folder.Path("absent.wav").utf8_string());
    EXPECT_FALSE(missing.m_bPlayable);
    EXPECT_NE(missing.m_strProblem, "");
}

} // namespace
