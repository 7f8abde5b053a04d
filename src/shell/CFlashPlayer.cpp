#include "shell/CFlashPlayer.h"

#include "address/CBookUrl.h"
#include "commands/CHtmlAttribute.h"
#include "shell/CScriptLiteral.h"

namespace {

// Only the book's own pages get the player; the book's movies are trusted
// to call the page and the viewer, as they did in the Flash plug-in.
const char FRAME_SCRIPT[] = R"JS((function () {
  if (location.protocol !== BOOK_PROTOCOL || window.__quireFlashPlayer) return;
  window.__quireFlashPlayer = true;
  var player = PLAYER_URL;
  window.RufflePlayer = window.RufflePlayer || {};
  var config = window.RufflePlayer.config || {};
  config.autoplay = 'on';
  config.unmuteOverlay = 'hidden';
  config.splashScreen = false;
  config.allowScriptAccess = true;
  config.openUrlMode = 'allow';
  config.publicPath = player;
  window.RufflePlayer.config = config;
  function load() {
    if (!document.querySelector('embed, object')) return;
    var script = document.createElement('script');
    script.src = player + 'ruffle.js';
    (document.head || document.documentElement).appendChild(script);
  }
  if (document.readyState === 'loading')
    document.addEventListener('DOMContentLoaded', load);
  else
    load();
})();)JS";

} // namespace

wxString CFlashPlayer::FrameScript(const wxString& playerUrl)
{
    const std::string script = CScriptLiteral::Fill(FRAME_SCRIPT, "BOOK_PROTOCOL", Quire::Viewer::CBookUrl::PROTOCOL);
    return wxString::FromUTF8(CScriptLiteral::Fill(script, "PLAYER_URL", playerUrl));
}

bool CFlashPlayer::IsMovie(const wxString& path)
{
    return path.Lower().EndsWith(wxS(".swf"));
}

std::string CFlashPlayer::HostPage(const wxString& movieName)
{
    const std::string name = Quire::Viewer::CHtmlAttribute::Escape(movieName).utf8_string();
    // The movie's name is the title, as browsers showed for a movie opened
    // by itself.
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + name
           + "</title>"
             "<style>html,body{margin:0;height:100%;overflow:hidden;background:#000}</style></head>"
             "<body><embed src=\""
           + name + "\" width=\"100%\" height=\"100%\"></body></html>\n";
}
