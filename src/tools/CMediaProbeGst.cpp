/*
 * Asks GStreamer's discoverer whether it can read a file, and turns the outcome into a result for
 * the reader. The constructor starts GStreamer and makes one discoverer, which later probes share.
 * If either step fails, the reason is kept and Probe returns it without trying the file. When
 * elements are missing, Probe passes their installer details to two static helpers, which only
 * search text and so need no running GStreamer.
 */
#include "tools/CMediaProbeGst.h"

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

#include <array>
#include <memory>
#include <utility>

namespace {

// Which package gives the decoders and demuxers of the books' formats
// (scripts/install-deps.sh installs them), by the caps GStreamer misses.
const std::array<std::pair<const char*, const char*>, 12> PACKAGES = {{
    {"x-wma", "gstreamer1.0-libav"},
    {"x-wmv", "gstreamer1.0-libav"},
    {"x-msmpeg", "gstreamer1.0-libav"},
    {"x-indeo", "gstreamer1.0-libav"},
    {"x-ms-asf", "gstreamer1.0-plugins-ugly"},
    {"mpeg, mpegversion=(int)1, layer=(int)3", "gstreamer1.0-plugins-good"},
    {"mpeg, mpegversion=(int)1", "gstreamer1.0-libav"},
    {"mpeg, mpegversion=(int)2", "gstreamer1.0-libav"},
    {"x-mpeg", "gstreamer1.0-libav"},
    {"midi", "gstreamer1.0-plugins-bad"},
    {"x-msvideo", "gstreamer1.0-plugins-good"},
    {"x-wav", "gstreamer1.0-plugins-good"},
}};

struct CGFree {
    void operator()(gchar* text) const { g_free(text); }
};

} // namespace

std::string CMediaProbeGst::PackageForDetail(const std::string& detail)
{
    // The first match wins, so a narrower pattern must stand before a wider one. An MP3 detail
    // holds both "mpegversion=(int)1, layer=(int)3" and "mpegversion=(int)1"; the row with the
    // layer comes first and gives the plugins-good package.
    for (const auto& [caps, package] : PACKAGES) {
        if (detail.find(caps) != std::string::npos)
            return package;
    }
    return "";
}

std::string CMediaProbeGst::ElementOfDetail(const std::string& detail)
{
    // The first search finds bar one, and the loop moves on to bars two and three. In
    // "gstreamer|1.0|app|X decoder|decoder-x" the text between bars three and four is "X decoder".
    std::size_t field = detail.find('|');
    for (int bar = 1; bar < 3 && field != std::string::npos; ++bar)
        field = detail.find('|', field + 1);
    if (field == std::string::npos)
        return detail;
    const std::size_t end = detail.find('|', field + 1);
    return detail.substr(field + 1, end == std::string::npos ? std::string::npos : end - field - 1);
}

CMediaProbeGst::CMediaProbeGst()
{
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
        m_strStartProblem = std::string("GStreamer did not start: ") + (error ? error->message : "no reason given");
        g_clear_error(&error);
        return;
    }
    m_discoverer = gst_discoverer_new(static_cast<GstClockTime>(TIMEOUT_SECONDS) * GST_SECOND, &error);
    if (!m_discoverer) {
        m_strStartProblem = std::string("GStreamer's discoverer did not start: ")
                            + (error ? error->message : "no reason given");
        g_clear_error(&error);
    }
}

CMediaProbeGst::~CMediaProbeGst()
{
    if (m_discoverer)
        g_object_unref(m_discoverer);
}

IMediaProbe::CResult CMediaProbeGst::Probe(const std::string& path)
{
    CResult result;
    if (!m_discoverer) {
        result.m_strProblem = m_strStartProblem;
        return result;
    }
    GError* error = nullptr;
    const std::unique_ptr<gchar, CGFree> uri(gst_filename_to_uri(path.c_str(), &error));
    if (!uri) {
        result.m_strProblem = "the file has no address GStreamer reads";
        g_clear_error(&error);
        return result;
    }
    // The discoverer may set an error and still return an info, so both are released at the end;
    // without an info the outcome counts as an error.
    GstDiscovererInfo* info = gst_discoverer_discover_uri(m_discoverer, uri.get(), &error);
    const GstDiscovererResult outcome = info ? gst_discoverer_info_get_result(info) : GST_DISCOVERER_ERROR;
    switch (outcome) {
    case GST_DISCOVERER_OK: result.m_bPlayable = true; break;
    case GST_DISCOVERER_MISSING_PLUGINS: {
        result.m_strProblem = "GStreamer has no element for it";
        // The array ends with a null pointer and belongs to the info, so it is not freed here and
        // must be read before the info is released.
        const gchar** details = gst_discoverer_info_get_missing_elements_installer_details(info);
        for (const gchar** detail = details; detail && *detail; ++detail) {
            if (!result.m_strMissing.empty())
                result.m_strMissing += "; ";
            result.m_strMissing += ElementOfDetail(*detail);
            // All missing elements are listed, but only the first package found is kept.
            if (result.m_strPackage.empty())
                result.m_strPackage = PackageForDetail(*detail);
        }
        break;
    }
    case GST_DISCOVERER_TIMEOUT:
        result.m_strProblem = "GStreamer did not read it within " + std::to_string(TIMEOUT_SECONDS) + " s";
        break;
    default:
        result.m_strProblem = std::string("GStreamer cannot read it: ") + (error ? error->message : "no reason given");
        break;
    }
    g_clear_error(&error);
    if (info)
        gst_discoverer_info_unref(info);
    return result;
}
