#include "shell/CFlashPlayer.h"

#include "commands/CHtmlAttribute.h"

#include <nlohmann/json.hpp>

namespace {

// Only the book's own pages get the player; the book's movies are trusted
// to call the page and the viewer, as they did in the Flash plug-in.
const char FRAME_SCRIPT[] = R"JS((function () {
  if (location.protocol !== 'quire-book:' || window.__quireFlashPlayer) return;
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
    std::string script = FRAME_SCRIPT;
    const std::string marker = "PLAYER_URL";
    script.replace(script.find(marker), marker.size(), nlohmann::json(playerUrl.utf8_string()).dump(-1, ' ', true));
    return wxString::FromUTF8(script);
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
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + name + "</title>"
           "<style>html,body{margin:0;height:100%;overflow:hidden;background:#000}</style></head>"
           "<body><embed src=\"" + name + "\" width=\"100%\" height=\"100%\"></body></html>\n";
}
