#pragma once

#include <optional>
#include <string>
#include <string_view>

// The names of an ActionScript 3 code block (the ABC of a DoABC tag) that
// point at flash.printing's PrintJob, turned to the class of the same name
// in PACKAGE (CPrintJobClass): the player's own PrintJob prints nothing, and
// a movie cannot define one of that name itself. A QName in flash.printing
// gets PACKAGE's namespace; a Multiname whose namespace set holds
// flash.printing gets a copy of that set with PACKAGE in its place. The
// string, namespace and set needed are appended to their pools, so every
// index the code holds stays right and all that follows the pools is copied
// as it is.
class CAbcPrintJobNames {
public:
    static constexpr const char* PACKAGE = "quire.printing";

    // The block rewritten; none where it names no flash.printing.PrintJob.
    // Throws CMovieRefusal where its pools cannot be read.
    static std::optional<std::string> Rewrite(std::string_view abc);
};
