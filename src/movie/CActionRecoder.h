#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Rewrites a list of actions (a frame's, a button condition's, a clip
// event's) with every string they carry converted by `convert`: pushed
// strings, constant pools, getURL's address and window, labels, targets,
// function and parameter names, catch names. Lengths that change are
// fixed: each action's length, the branch offsets of Jump and If, the code
// sizes of DefineFunction, DefineFunction2, With and Try. WaitForFrame and
// WaitForFrame2 skip a count of actions, which does not change.
class CActionRecoder {
public:
    using FConvert = std::function<std::string(std::string_view)>;
    // The actions a GetURL of `url` and `window` (as they are in the movie)
    // is replaced by, or none to recode it as any other.
    using FReplaceGetUrl = std::function<std::optional<std::string>(std::string_view url, std::string_view window)>;

    // Throws CMovieRefusal when the actions are malformed or a rewritten
    // length no longer fits its field.
    static std::string Recode(std::string_view actions, const FConvert& convert,
                              const FReplaceGetUrl& replaceGetUrl = {});
};
