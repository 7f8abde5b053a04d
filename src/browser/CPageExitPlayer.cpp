/*
 * Follows the view's load steps: a start takes up the transition that was told and puts in the
 * script, the commit marks the next page as started, and the finish takes the script out. The
 * picture comes from a callback, before or after the commit, so both paths end in `GivePicture`,
 * which acts once both have happened. The leaving count and the weak self pointer keep a late
 * picture from reaching a later page or a player that has gone.
 */
#include "browser/CPageExitPlayer.h"

#include "address/CBookUrl.h"
#include "browser/CViewSnapshot.h"

#include <wx/base64.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/webview.h>

#include <webkit2/webkit2.h>

namespace {

WebKitUserContentManager* ContentOf(wxWebView& view)
{
    return webkit_web_view_get_user_content_manager(static_cast<WebKitWebView*>(view.GetNativeBackend()));
}

// A picture as a data URL the next page shows (JPEG: a window's picture is
// made and read in a few milliseconds).
wxString PictureUrl(const wxImage& image)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    wxMemoryOutputStream out;
    wxImage picture = image;
    picture.SetOption(wxIMAGE_OPTION_QUALITY, 85);
    // An empty result stands for no picture: `GivePicture` then does nothing and the cover stays
    // without one.
    if (!picture.SaveFile(out, wxBITMAP_TYPE_JPEG))
        return wxString();
    const size_t size = out.GetSize();
    std::string bytes(size, '\0');
    out.CopyTo(bytes.data(), size);
    return wxS("data:image/jpeg;base64,") + wxBase64Encode(bytes.data(), size);
}

void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent step, gpointer data)
{
    auto* player = static_cast<CPageExitPlayer*>(data);
    if (step == WEBKIT_LOAD_STARTED) {
        // At this step the engine already gives the address being loaded, not that of the page
        // still shown.
        const char* uri = webkit_web_view_get_uri(view);
        player->Leaving(wxString::FromUTF8(uri ? uri : ""));
    } else if (step == WEBKIT_LOAD_COMMITTED) {
        player->Committed();
    } else if (step == WEBKIT_LOAD_FINISHED) {
        player->Loaded();
    }
}

} // namespace

CPageExitPlayer::CPageExitPlayer(wxWebView& view) : m_view(view), m_pSelf(std::make_shared<CPageExitPlayer*>(this))
{
    g_signal_connect(view.GetNativeBackend(), "load-changed", G_CALLBACK(OnLoadChanged), this);
}

// Uses the view's backend and content manager, so the view has to outlive the player.
CPageExitPlayer::~CPageExitPlayer()
{
    g_signal_handlers_disconnect_by_data(m_view.GetNativeBackend(), this);
    RemoveScript();
}

void CPageExitPlayer::Told(const std::string& message)
{
    m_transition = CExitTransition::FromMessage(message);
}

void CPageExitPlayer::Leaving(const wxString& engineUrl)
{
    RemoveScript();
    // A moved-from optional still holds a value, hence the reset after the move; otherwise the
    // next leaving would play a spent transition.
    const std::optional<CExitTransition> transition = std::move(m_transition);
    m_transition.reset();
    // Counted even when nothing is to be played, so that a picture still on its way from an
    // earlier leaving is refused.
    ++m_nLeaving;
    if (!transition)
        return;
    const bool leavingBook = !engineUrl.Lower().StartsWith(Quire::Viewer::CBookUrl::PROTOCOL);
    const std::optional<wxString> script = transition->ScriptFor(leavingBook);
    if (!script)
        return;
    m_pScript = webkit_user_script_new(script->utf8_string().c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(ContentOf(m_view), m_pScript);
    m_bStarted = false;
    m_strPicture.clear();
    // A page that is not the book's is never shown a picture of the book's
    // pages (what a pupil wrote there is the book's alone): its cover is the
    // left page's colour only.
    if (leavingBook)
        return;
    // Asked before the engine goes on to the next page, the picture is the
    // page's as the reader left it.
    const unsigned leaving = m_nLeaving;
    CViewSnapshot::Take(m_view, m_view.GetClientSize().GetWidth(),
                        [self = std::weak_ptr<CPageExitPlayer*>(m_pSelf), leaving](const wxImage& image) {
                            const std::shared_ptr<CPageExitPlayer*> alive = self.lock();
                            if (!alive)
                                return;
                            CPageExitPlayer* player = *alive;
                            // A picture asked for at leaving 1 that comes after leaving 2 has
                            // begun finds the count at 2 and is dropped; one that comes after the
                            // load has finished finds no script.
                            if (leaving != player->m_nLeaving || !player->m_pScript || !image.IsOk())
                                return;
                            player->m_strPicture = PictureUrl(image);
                            player->GivePicture();
                        });
}

void CPageExitPlayer::Committed()
{
    // Drops what the old page told between the start of the load and its commit.
    m_transition.reset();
    if (!m_pScript)
        return;
    m_bStarted = true;
    GivePicture();
}

void CPageExitPlayer::Loaded()
{
    RemoveScript();
}

void CPageExitPlayer::GivePicture()
{
    if (!m_bStarted || m_strPicture.empty())
        return;
    m_view.RunScriptAsync(CExitTransition::PictureScript(m_strPicture));
    m_strPicture.clear();
}

void CPageExitPlayer::RemoveScript()
{
    if (!m_pScript)
        return;
    webkit_user_content_manager_remove_script(ContentOf(m_view), m_pScript);
    // Gives up the reference held since the script was made; the null pointer then makes another
    // call do nothing.
    webkit_user_script_unref(m_pScript);
    m_pScript = nullptr;
}
