#pragma once

#include "tools/IMediaProbe.h"

#include <string>

typedef struct _GstDiscoverer GstDiscoverer;

// The media probe of GStreamer's discoverer: the file is demuxed and its
// streams' decoders looked for, each file within a time limit, without
// playing it.
class CMediaProbeGst : public IMediaProbe {
public:
    static const int TIMEOUT_SECONDS = 5;

    CMediaProbeGst();
    ~CMediaProbeGst() override;
    CMediaProbeGst(const CMediaProbeGst&) = delete;
    CMediaProbeGst& operator=(const CMediaProbeGst&) = delete;

    CResult Probe(const std::string& path) override;

    // The Debian package that gives the missing element of GStreamer's
    // installer detail `detail` ("gstreamer|1.0|app|description|decoder-…"),
    // as the set-up installs them; empty when not known.
    static std::string PackageForDetail(const std::string& detail);
    // The element that detail describes, for the reader: its fourth field
    // ("Windows Media Audio 9 decoder"); the detail whole when it has none.
    static std::string ElementOfDetail(const std::string& detail);

private:
    GstDiscoverer* m_discoverer = nullptr;
    std::string m_strStartProblem;
};
