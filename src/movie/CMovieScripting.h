#pragma once

#include <string>

// The page scripts an ActionScript 1 or 2 movie through the callbacks of
// CScriptingBlock: the movie is given that block as the first actions of its
// first frame, after CByteCountBlock's (which keeps the movie's byte counts
// its file's) and CLoadedTextBlock's (which has the page read the text it
// loads as Flash read it), and goes uncompressed. ActionScript 3 movies (which have
// ExternalInterface of their own), movies before version 5, and whatever
// cannot be read as a movie are left as they are, and the result says why.
class CMovieScripting {
public:
    enum class EOutcome { Scripted, Unchanged };

    struct CResult {
        EOutcome m_eOutcome = EOutcome::Unchanged;
        std::string m_strMovie; // with the block, uncompressed; empty when unchanged
        std::string m_strReason;
    };

    static CResult Of(const std::string& movie);
};
