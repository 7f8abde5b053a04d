#pragma once

#include <string>

// An ActionScript 3 movie that uses flash.printing's PrintJob, as the book's
// scheme serves it: the names of each DoABC tag rewritten to our PrintJob
// (CAbcPrintJobNames), and that class (CPrintJobClass) defined by a DoABC
// tag of its own before the movie's first, so it is known before any of the
// movie's code runs.
class CPrintJobMovie {
public:
    // The whole movie `movie` so served, uncompressed; empty where it names
    // no PrintJob or cannot be read, and is served as it is.
    static std::string Of(const std::string& movie);
};
