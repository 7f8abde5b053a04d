#pragma once

#include <string>

// Whether this machine plays a sound or video file, as the viewer's engine
// would through GStreamer. Behind an interface so that the check can be
// tested without media and decoders.
class IMediaProbe {
public:
    struct CResult {
        bool m_bPlayable = false;
        std::string m_strProblem; // why not, for the reader; empty when playable
        std::string m_strMissing; // the decoder or demuxer GStreamer misses, if that is why
        std::string m_strPackage; // the Debian package that brings it, where known
    };
    virtual ~IMediaProbe() = default;
    // `path`: an absolute path of a file in the book.
    virtual CResult Probe(const std::string& path) = 0;
};
