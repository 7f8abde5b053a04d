/*
 * Answers whether the layer covers a control by testing a page's ProgID or class id against two
 * fixed lists. Both functions lower the text first, because the lists are written in lower case.
 */
#include "tools/CCompatCoverage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

bool CCompatCoverage::IsKnownProgId(const std::string& progId)
{
    // The patterns of activex.js, xmldom.js, flash.js and media.js.
    static const std::regex known(
        R"(^((microsoft|msxml2)\.xmlhttp(\.[3-6]\.0)?)"
        R"(|microsoft\.xmldom|msxml\.domdocument|msxml2\.(freethreaded)?domdocument(\.[2-6]\.[0-9])?)"
        R"(|shockwaveflash\.shockwaveflash(\.\d+)?|wmplayer\.ocx(\.7)?)$)");
    // The whole text has to match: "Microsoft.XMLHTTP" and "Msxml2.XMLHTTP.6.0" do,
    // "Msxml2.XMLHTTP.7.0" does not.
    return std::regex_match(Lower(progId), known);
}

bool CCompatCoverage::IsKnownClassId(const std::string& classId)
{
    // Flash, Windows Media Player 7 and later, its version 6.4, and the
    // Tabular Data Control of data binding.
    static const std::array<std::string, 4> known = {
        "d27cdb6e-ae6d-11cf-96b8-444553540000", "6bf52a52-394a-11d3-b153-00c04f79faa6",
        "22d6f312-b0f6-11d0-94ab-0080c74c7e95", "333c7bc4-460f-11d0-bc04-0080c7055a83"};
    std::string id = Lower(classId);
    if (id.rfind("clsid:", 0) == 0)
        id = id.substr(6);
    // Pages write the id with or without braces: "CLSID:{D27CDB6E-…}" has become "{d27cdb6e-…}"
    // here and loses its braces to equal the first entry.
    id.erase(std::remove_if(id.begin(), id.end(), [](char c) { return c == '{' || c == '}' || c == ' '; }), id.end());
    return std::find(known.begin(), known.end(), id) != known.end();
}
