#include "compat/CCompatScript.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

bool CCompatScript::Load(const wxString& file)
{
    std::ifstream stream(file.utf8_string(), std::ios::binary);
    if (!stream)
        return false;
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad())
        return false;
    m_strBundle = text.str();
    return true;
}

wxString CCompatScript::FrameScript(const wxString& locale, const wxString& playerUrl) const
{
    if (m_strBundle.empty())
        return wxString();
    const nlohmann::json settings = {{"language", LanguageTag(locale).utf8_string()},
                                     {"playerUrl", playerUrl.utf8_string()}};
    // The layer's body returns early off the book's scheme, so it runs as a
    // function; its settings are a JSON value, which no text can break out of.
    return wxString::FromUTF8("(function () {\n'use strict';\nvar settings = " + settings.dump(-1, ' ', true) + ";\n"
                              + m_strBundle + "\n})();\n");
}

wxString CCompatScript::LanguageTag(const wxString& locale)
{
    const wxString name = locale.BeforeFirst('.').BeforeFirst('@');
    const wxString language = name.BeforeFirst('_').Lower();
    const wxString territory = name.AfterFirst('_').Upper();
    if (language.length() < 2 || language.length() > 3 || language == wxS("c"))
        return wxS("en-US");
    for (const wxUniChar c : language) {
        if (c < 'a' || c > 'z')
            return wxS("en-US");
    }
    bool letters = territory.length() == 2;
    for (const wxUniChar c : territory)
        letters = letters && c >= 'A' && c <= 'Z';
    return letters ? language + wxS("-") + territory : language;
}
