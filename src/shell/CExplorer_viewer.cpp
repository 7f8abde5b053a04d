#include "shell/CExplorer_viewer.h"

#include "address/CBookPath.h"
#include "address/CBookUrl.h"
#include "address/CFileUrl.h"
#include "address/CUrlText.h"
#include "shell/CAddressKeeper.h"
#include "shell/CScriptDialog.h"
#include "shell/CWindowOpenScript.h"

#include <wx/webview.h>

#include <nlohmann/json.hpp>

#include <webkit2/webkit2.h>

using namespace Quire::Viewer;

namespace {

void AddFrameScript(WebKitWebView* view, const wxString& source)
{
    WebKitUserScript* script = webkit_user_script_new(source.utf8_string().c_str(),
                                                      WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), script);
    webkit_user_script_unref(script);
}

// The book's pages get the viewer's own dialogs; web pages keep the engine's.
gboolean OnScriptDialog(WebKitWebView* view, WebKitScriptDialog* dialog, gpointer data)
{
    const char* uri = webkit_web_view_get_uri(view);
    if (!uri || !wxString::FromUTF8(uri).Lower().StartsWith(CBookUrl::PROTOCOL))
        return FALSE;
    const auto* browser = static_cast<const CExplorer_viewer*>(data);
    return CScriptDialog::Run(dialog, wxGetTopLevelParent(browser->GetWebView()), browser->GetDialogCaption());
}

// Books play their narration and music as their pages open, as Internet
// Explorer did, where WebKit starts only silent media without a click: a
// navigation to a book page that the browser host allowed (its handler runs
// first and stops a vetoed one) loads with autoplay allowed. Web pages keep
// WebKit's policy.
gboolean UseBookPolicies(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer)
{
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
        return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (!uri || !wxString::FromUTF8(uri).Lower().StartsWith(CBookUrl::PROTOCOL))
        return FALSE;
    WebKitWebsitePolicies* policies = webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW,
                                                                                nullptr);
    webkit_policy_decision_use_with_policies(decision, policies);
    g_object_unref(policies);
    return TRUE;
}

} // namespace

bool CExplorer_viewer::Create(wxWindow* parent, ERequests requests, const CBrowserSettings& settings)
{
    m_pWebView = wxWebView::New();
    if (!m_pWebView)
        return false;
    if (!m_pWebView->Create(parent, wxID_ANY, wxString())) {
        delete m_pWebView;
        m_pWebView = nullptr;
        return false;
    }
    auto* view = static_cast<WebKitWebView*>(m_pWebView->GetNativeBackend());
    WebKitSettings* webSettings = webkit_web_view_get_settings(view);
    webkit_settings_set_default_charset(webSettings, settings.m_strDefaultCharset.utf8_string().c_str());
    // The book's scheme is local like file:, whose documents WebKit keeps
    // apart by path; the frames of one book script each other as they did
    // on Windows. Web pages still cannot reach local documents.
    webkit_settings_set_allow_file_access_from_file_urls(webSettings, TRUE);
    // Book scripts open windows as they did in the Windows control.
    webkit_settings_set_javascript_can_open_windows_automatically(webSettings, TRUE);
    webkit_settings_set_enable_write_console_messages_to_stdout(webSettings, settings.m_bConsoleMessages);
    m_strDialogCaption = settings.m_strDialogCaption;
    g_signal_connect(view, "script-dialog", G_CALLBACK(OnScriptDialog), this);
    g_signal_connect(view, "decide-policy", G_CALLBACK(UseBookPolicies), nullptr);
    AddFrameScript(view, settings.m_strCompatScript);
    AddFrameScript(view, CWindowOpenScript::FrameScript());
    if (requests == ERequests::Served)
        AddFrameScript(view, CAddressKeeper::FrameScript());
    m_pWebView->Bind(wxEVT_WEBVIEW_NAVIGATING, &CExplorer_viewer::OnNavigating, this);
    m_pWebView->Bind(wxEVT_WEBVIEW_LOADED, &CExplorer_viewer::OnLoaded, this);
    m_pWebView->Bind(wxEVT_WEBVIEW_TITLE_CHANGED, &CExplorer_viewer::OnTitleChanged, this);
    m_pWebView->Bind(wxEVT_WEBVIEW_NEWWINDOW, &CExplorer_viewer::OnNewWindow, this);
    if (m_pWebView->AddScriptMessageHandler(CWindowOpenScript::CHANNEL))
        m_pWebView->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &CExplorer_viewer::OnScriptMessage, this);
    return true;
}

void CExplorer_viewer::Navigate(const wxString& url)
{
    if (!m_pWebView)
        return;
    // A plain path (the temporary page) is a file of this machine too.
    m_pWebView->LoadURL(CBookPath::IsAbsolute(url) ? CBookUrl::EngineUrlOfPath(url) : CBookUrl::ToEngine(url));
}

wxString CExplorer_viewer::TextOf(const wxString& engineUrl)
{
    return CUrlText::FromEngine(CBookUrl::FromEngine(engineUrl));
}

void CExplorer_viewer::OnNavigating(wxWebViewEvent& event)
{
    const wxString engineUrl = event.GetURL();
    if (m_onNavigating && m_onNavigating(TextOf(engineUrl))) {
        event.Veto();
        m_pWebView->RunScriptAsync(CAddressKeeper::CommandRanScript(engineUrl));
        return;
    }
    // A page's link to a `file:` URL of the book is loaded through the
    // scheme like every other book file.
    if (CFileUrl::IsFileUrl(engineUrl) && event.GetTarget().empty()) {
        event.Veto();
        m_pWebView->LoadURL(CBookUrl::ToEngine(engineUrl));
    }
}

void CExplorer_viewer::OnLoaded(wxWebViewEvent& event)
{
    // The browser's own empty page, loaded when it is created, is no
    // document of the book.
    if (!m_bShowedDocument && event.GetURL() == wxS("about:blank"))
        return;
    m_bShowedDocument = true;
    if (m_onDocumentComplete)
        m_onDocumentComplete(TextOf(event.GetURL()));
}

void CExplorer_viewer::OnTitleChanged(wxWebViewEvent& event)
{
    if (m_onTitleChanged)
        m_onTitleChanged(event.GetString());
}

void CExplorer_viewer::OnNewWindow(wxWebViewEvent& event)
{
    if (m_onNewWindow)
        m_onNewWindow(CBookUrl::FromEngine(event.GetURL()), wxString());
}

bool CExplorer_viewer::ShowsBookPage() const
{
    return m_pWebView->GetCurrentURL().Lower().StartsWith(CBookUrl::PROTOCOL);
}

void CExplorer_viewer::OnScriptMessage(wxWebViewEvent& event)
{
    // Only the book's own pages may ask; the channel is every page's.
    if (!ShowsBookPage())
        return;
    const nlohmann::json message = nlohmann::json::parse(event.GetString().utf8_string(), nullptr, false);
    if (!message.is_object() || !message.contains("command") || !message["command"].is_string())
        return;
    const std::string command = message["command"];
    if (command == "close" && m_onCloseRequested) {
        m_onCloseRequested();
    } else if (command == "open" && m_onNewWindow && message.contains("url") && message["url"].is_string()
               && message.contains("features") && message["features"].is_string()) {
        const wxString url = wxString::FromUTF8(message["url"].get<std::string>());
        m_onNewWindow(CBookUrl::FromEngine(url), wxString::FromUTF8(message["features"].get<std::string>()));
    }
}
