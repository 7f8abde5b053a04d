#pragma once

#include <string>

// Under System.useCodepage Flash Player read all the text a movie loads in
// the system's code page; the player we ship reads loadVariables' text in
// the charset the layer marks it with, but LoadVars' and XML's always as
// UTF-8. The actions of this block, given to every scripted movie, have
// LoadVars' and XML's load and sendAndLoad tell the page, while
// System.useCodepage is set, the address they load (and the address of
// level 0, against which the player resolves it), so that the page hands
// that text over read in the code page (movietext.js). They are put in
// once for each of the player's two sets of classes.
class CLoadedTextBlock {
public:
    // The page's function told (url, the address of level 0).
    static constexpr const char* PAGE_FUNCTION = "__quire_codePageText";

    // The body of the DoAction tag.
    static std::string Actions();
};
