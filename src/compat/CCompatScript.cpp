/*
 * Builds the script that is put into each frame: Load keeps the bundle's bytes, and FrameScript
 * wraps them in a function behind a JSON object of settings. The prompts and the planted fault
 * come from members, the locale, player and fonts from the arguments. Load has to succeed before
 * FrameScript gives any text, while the prompts may be set before or after it, as they are read at
 * each call.
 */
#include "compat/CCompatScript.h"

#include "platform/CLocaleName.h"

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
    // Assigned only after a complete read, so a failed Load leaves an earlier bundle in use.
    m_strBundle = text.str();
    return true;
}

wxString CCompatScript::FrameScript(const wxString& locale, const wxString& playerUrl, EMovieRenderer renderer,
                                    const std::vector<CMovieFont>& movieFonts, const wxString& textCharset) const
{
    if (m_strBundle.empty())
        return wxString();
    // Typed from the start, so that without fonts the script gets [] and {} rather than null.
    nlohmann::json sources = nlohmann::json::array();
    nlohmann::json defaults = nlohmann::json::object();
    // Order matters across fonts too: if one with names A and B and then one with name C are both
    // for "sans", defaults.sans becomes [A, B, C].
    for (const CMovieFont& font : movieFonts) {
        sources.push_back(font.m_strUrl.utf8_string());
        nlohmann::json names = nlohmann::json::array();
        for (const wxString& name : font.m_names)
            names.push_back(name.utf8_string());
        // A kind's faces in the order given: the player takes the first of
        // them that has the weight a text asks for.
        for (const std::string& kind : font.m_defaultFor)
            for (const auto& name : names)
                defaults[kind].push_back(name);
    }
    // The dump below escapes everything beyond ASCII, and it throws on a string that is not valid
    // UTF-8, which matters for the planted fault and the font kinds, passed on as raw bytes.
    const nlohmann::json settings = {{"language", CLocaleName(locale).LanguageTag().utf8_string()},
                                     {"playerUrl", playerUrl.utf8_string()},
                                     {"movieRenderer", renderer == EMovieRenderer::Canvas ? "canvas" : ""},
                                     {"movieFonts", {{"sources", sources}, {"defaults", defaults}}},
                                     {"cookiePrompt", m_strCookiePrompt.utf8_string()},
                                     {"userDataPrompt", m_strUserDataPrompt.utf8_string()},
                                     {"clipboardPrompt", m_strClipboardPrompt.utf8_string()},
                                     {"moviePrintPrompt", m_strMoviePrintPrompt.utf8_string()},
                                     {"messageBoxPrompt", m_strMessageBoxPrompt.utf8_string()},
                                     {"tellPrompt", m_strTellPrompt.utf8_string()},
                                     {"movieFault", m_strMovieFault},
                                     {"pageExitPrompt", m_strPageExitPrompt.utf8_string()},
                                     {"textCharset", textCharset.utf8_string()}};
    // The layer's body returns early off the book's scheme, so it runs as a
    // function; its settings are a JSON value, which no text can break out of.
    return wxString::FromUTF8("(function () {\n'use strict';\nvar settings = " + settings.dump(-1, ' ', true) + ";\n"
                              + m_strBundle + "\n})();\n");
}
