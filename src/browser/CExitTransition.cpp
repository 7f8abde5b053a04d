#include "browser/CExitTransition.h"

#include "browser/CScriptLiteral.h"

namespace {

// Transitions longer than this are no page's: a page turn the reader waits
// a minute for is a fault.
constexpr double LONGEST_MS = 60000;

// The transition of `value` where it is one to play: keyframes that are
// objects of CSS values, a duration in range.
nlohmann::json TransitionOf(const nlohmann::json& value)
{
    if (!value.is_object())
        return nullptr;
    const auto keyframes = value.find("keyframes");
    const auto duration = value.find("duration");
    if (keyframes == value.end() || !keyframes->is_array() || keyframes->empty() || duration == value.end()
        || !duration->is_number() || duration->get<double>() < 0 || duration->get<double>() > LONGEST_MS)
        return nullptr;
    for (const auto& frame : *keyframes) {
        if (!frame.is_object())
            return nullptr;
        for (const auto& property : frame.items()) {
            if (!property.value().is_string() && !property.value().is_number())
                return nullptr;
        }
    }
    return {{"keyframes", *keyframes}, {"duration", duration->get<double>()}};
}

// Covers the page from its start (the document has no element yet then),
// gives the cover the picture of the page left as it comes (half a second
// at most, else the cover stays the page left's background) and plays the
// transition on it. A page that comes in with a transition of its own plays
// that one instead.
constexpr const char* COVER_SCRIPT = R"JS((function () {
  if (window.top !== window) return;
  var exit = TRANSITION;
  var cover = document.createElement('div');
  cover.style.cssText = 'position: fixed; left: 0; top: 0; width: 100vw; height: 100vh; margin: 0; pointer-events: none;'
                        + ' z-index: 2147483647; background: ' + BACKGROUND + ' no-repeat 0 0 / 100% 100%';
  function place() {
    if (!document.documentElement) return false;
    document.documentElement.appendChild(cover);
    return true;
  }
  if (!place()) {
    var watch = new MutationObserver(function () { if (place()) watch.disconnect(); });
    watch.observe(document, { childList: true });
  }
  var started = false;
  function start() {
    if (started) return;
    started = true;
    delete window.quireExitPicture;
    cover.animate(exit.keyframes, { duration: exit.duration, fill: 'forwards', easing: 'linear' }).onfinish = function () {
      cover.remove();
    };
  }
  Object.defineProperty(window, 'quireExitPicture', { configurable: true, value: function (url) {
    cover.style.backgroundImage = 'url("' + url + '")';
    start();
  } });
  setTimeout(start, 500);
  document.addEventListener('DOMContentLoaded', function () {
    if (!document.querySelector('meta[http-equiv="page-enter" i], meta[http-equiv="site-enter" i]')) return;
    started = true;
    delete window.quireExitPicture;
    cover.remove();
  });
})();
)JS";

} // namespace

std::optional<CExitTransition> CExitTransition::FromMessage(const std::string& text)
{
    const nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
    if (!message.is_object())
        return std::nullopt;
    CExitTransition exit;
    exit.m_page = TransitionOf(message.value("page", nlohmann::json()));
    exit.m_site = TransitionOf(message.value("site", nlohmann::json()));
    const auto background = message.find("background");
    // A colour as the engine writes one; anything else would be more than a
    // colour in the cover's style.
    if (background != message.end() && background->is_string()) {
        const std::string colour = background->get<std::string>();
        if (colour.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789#(),. ") == std::string::npos)
            exit.m_strBackground = colour;
    }
    if (exit.m_page.is_null() && exit.m_site.is_null())
        return std::nullopt;
    return exit;
}

std::optional<wxString> CExitTransition::ScriptFor(bool leavingBook) const
{
    const nlohmann::json& transition = leavingBook && !m_site.is_null() ? m_site : m_page;
    if (transition.is_null())
        return std::nullopt;
    std::string script = COVER_SCRIPT;
    const std::string placeholder = "TRANSITION";
    script.replace(script.find(placeholder), placeholder.size(), transition.dump());
    script = CScriptLiteral::Fill(script, "BACKGROUND",
                                  wxString::FromUTF8(m_strBackground.empty() ? "white" : m_strBackground));
    return wxString::FromUTF8(script);
}

wxString CExitTransition::PictureScript(const wxString& pictureUrl)
{
    return wxString::FromUTF8("window.quireExitPicture && window.quireExitPicture(" + CScriptLiteral::Of(pictureUrl)
                              + ");");
}
