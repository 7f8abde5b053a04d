#include "scheme/CFlashPlayer.h"

#include "commands/CHtmlAttribute.h"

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
