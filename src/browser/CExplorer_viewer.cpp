#include "browser/CExplorer_viewer.h"

#include "address/CBookPath.h"
#include "address/CBookUrl.h"
#include "address/CFileUrl.h"
#include "address/CPrintAddress.h"
#include "address/CUrlText.h"
#include "browser/CAddressKeeper.h"
#include "browser/CCookieJar.h"
#include "browser/CDocumentNavigations.h"
#include "browser/CMovieFailure.h"
#include "browser/CPageClipboard.h"
#include "browser/CPageExtentScript.h"
#include "browser/CPagePrinter.h"
#include "browser/CScriptDialog.h"
#include "browser/CSharedWebProcess.h"
#include "browser/CUserDataStore.h"
#include "browser/CWindowOpenScript.h"
#include "trace/CTrace.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/webview.h>

#include <nlohmann/json.hpp>

#include <webkit2/webkit2.h>

#include <ctime>
#include <iostream>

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
// A prompt may be a page's script waiting for the viewer instead.
gboolean OnScriptDialog(WebKitWebView* view, WebKitScriptDialog* dialog, gpointer data)
{
    const char* uri = webkit_web_view_get_uri(view);
    if (!uri || !wxString::FromUTF8(uri).Lower().StartsWith(CBookUrl::PROTOCOL))
        return FALSE;
    auto* browser = static_cast<CExplorer_viewer*>(data);
    if (webkit_script_dialog_get_dialog_type(dialog) == WEBKIT_SCRIPT_DIALOG_PROMPT) {
        const wxString message = wxString::FromUTF8(webkit_script_dialog_get_message(dialog));
        const wxString request = wxString::FromUTF8(webkit_script_dialog_prompt_get_default_text(dialog));
        if (browser->TakeModalPrompt(message, request, dialog))
            return TRUE;
        std::optional<wxString> answer;
        if (browser->AnswerViewerPrompt(message, request, answer)) {
            webkit_script_dialog_prompt_set_text(dialog, answer ? answer->utf8_string().c_str() : nullptr);
            return TRUE;
        }
    }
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

// Tells the scheme which addresses the main window's browser (the one that
// serves requests) loads as documents, of the window or of one of its
// frames: a page of the book it lacks is shown as missing there, and the
// window takes that page's ways out. Runs after the browser host's handler,
// which stops a vetoed navigation, and leaves the decision to the others.
gboolean TellDocumentNavigations(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer)
{
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
        return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (uri && wxString::FromUTF8(uri).Lower().StartsWith(CBookUrl::PROTOCOL))
        CDocumentNavigations::Expect(wxString::FromUTF8(uri));
    return FALSE;
}

// The engine asks for a window that a page opened; it loads the page itself
// into the view given, which must share the opener's web process.
GtkWidget* OnCreateWindow(WebKitWebView* /*view*/, WebKitNavigationAction* action, gpointer data)
{
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    CExplorer_viewer* made = static_cast<CExplorer_viewer*>(data)->MakeScriptWindow(wxString::FromUTF8(uri ? uri : ""));
    if (!made)
        return nullptr;
    // The engine takes a reference to the view it is given; the window's
    // own stays with the window.
    return GTK_WIDGET(g_object_ref(made->GetWebView()->GetNativeBackend()));
}

void OnReadyToShow(WebKitWebView* /*view*/, gpointer data)
{
    if (const auto& show = static_cast<CExplorer_viewer*>(data)->m_onReadyToShow)
        show();
}

// A script closes a window that a script opened (web pages; the book's pages
// tell the viewer through a prompt).
void OnCloseByEngine(WebKitWebView* /*view*/, gpointer data)
{
    if (const auto& close = static_cast<CExplorer_viewer*>(data)->m_onCloseRequested)
        close();
}

std::optional<wxString> StringMember(const nlohmann::json& message, const char* name)
{
    if (!message.contains(name) || !message[name].is_string())
        return std::nullopt;
    return wxString::FromUTF8(message[name].get<std::string>());
}

// A dialog request as a page sent it; none when it is malformed.
std::optional<CPageDialogRequest> DialogRequestOf(const nlohmann::json& message)
{
    const std::optional<wxString> url = StringMember(message, "url");
    const std::optional<wxString> features = StringMember(message, "features");
    if (!url || !features)
        return std::nullopt;
    CPageDialogRequest request;
    request.m_strUrl = *url;
    request.m_strFeatures = *features;
    request.m_strArguments = StringMember(message, "arguments");
    return request;
}

// What a page said of the window it is about to open; none when malformed.
std::optional<CScriptWindowRequest> ScriptWindowRequestOf(const nlohmann::json& message)
{
    if (!message.is_object())
        return std::nullopt;
    const std::optional<wxString> kind = StringMember(message, "kind");
    const std::optional<wxString> url = StringMember(message, "url");
    const std::optional<wxString> features = StringMember(message, "features");
    if (!kind || !url || !features)
        return std::nullopt;
    CScriptWindowRequest request;
    request.m_eKind = *kind == wxS("dialog") ? CScriptWindowRequest::EKind::Dialog
                                             : CScriptWindowRequest::EKind::Window;
    request.m_strUrl = *url;
    request.m_strFeatures = *features;
    request.m_strArguments = StringMember(message, "arguments");
    request.m_strArgumentsKey = StringMember(message, "argumentsKey");
    return request;
}

// The engine names an empty window's address either way.
bool SameWindowAddress(const wxString& asked, const wxString& loaded)
{
    const auto plain = [](const wxString& url) { return url.empty() ? wxString(wxS("about:blank")) : url; };
    return plain(asked) == plain(loaded);
}

// A page's read or write of its cookies; the answer to a read.
std::string AnswerCookies(CCookieJar& cookies, const nlohmann::json& asked)
{
    const std::optional<wxString> path = StringMember(asked, "path");
    if (!path)
        return std::string();
    const std::string pagePath = path->utf8_string();
    const std::time_t now = std::time(nullptr);
    if (const std::optional<wxString> cookie = StringMember(asked, "cookie")) {
        std::string failure;
        static bool s_bSaid = false;
        if (!cookies.Write(cookie->utf8_string(), pagePath, now, failure) && !s_bSaid) {
            s_bSaid = true;
            std::cerr
                << "quire-viewer: "
                << wxString::Format(_("%s; they last this reading only"), wxString::FromUTF8(failure)).utf8_string()
                << '\n';
        }
        return std::string();
    }
    return cookies.Read(pagePath, now);
}

// A page's load or save of a userData document; the answer.
std::optional<wxString> AnswerUserData(CUserDataStore& store, const nlohmann::json& asked)
{
    const std::optional<wxString> folder = StringMember(asked, "folder");
    const std::optional<wxString> name = StringMember(asked, "name");
    if (!folder || !name)
        return std::nullopt;
    const std::time_t now = std::time(nullptr);
    const std::optional<wxString> xml = StringMember(asked, "xml");
    if (!xml) {
        const std::optional<std::string> kept = store.Document(folder->utf8_string(), name->utf8_string(), now);
        return kept ? std::optional<wxString>(wxString::FromUTF8(*kept)) : std::nullopt;
    }
    const std::time_t expires =
        asked.contains("expires") && asked["expires"].is_number_integer() ? asked["expires"].get<std::time_t>() : 0;
    std::string failure;
    switch (store.Save(folder->utf8_string(), name->utf8_string(), xml->utf8_string(), expires, now, failure)) {
    case CUserDataStore::ESaved::TooLarge: return wxString(wxS("too-large"));
    case CUserDataStore::ESaved::NotKept: {
        static bool s_bSaid = false;
        if (!s_bSaid) {
            s_bSaid = true;
            std::cerr
                << "quire-viewer: "
                << wxString::Format(_("%s; it lasts this reading only"), wxString::FromUTF8(failure)).utf8_string()
                << '\n';
        }
        return wxString(wxS("saved"));
    }
    case CUserDataStore::ESaved::Saved: break;
    }
    return wxString(wxS("saved"));
}

// A modal dialog between its opener's page and its own, each of which waits
// in a prompt while the other runs: what one sends answers the other's.
struct CModalSessionState {
    const CExplorer_viewer* opener = nullptr;
    WebKitScriptDialog* openerWait = nullptr;
    WebKitScriptDialog* dialogWait = nullptr;
    bool ended = false;
    std::string endMessage;
};
std::map<std::string, CModalSessionState> s_modalSessions;

void AnswerLater(WebKitScriptDialog*& wait, const std::string& text)
{
    webkit_script_dialog_prompt_set_text(wait, text.c_str());
    webkit_script_dialog_close(wait);
    webkit_script_dialog_unref(wait);
    wait = nullptr;
}

const char END_MESSAGE[] = R"({"op":"end"})";

// The dialog has ended: its page, if waiting, is let go before its window is
// released, and the opener gets the return value when it next waits.
void EndModalSession(const std::string& id, const std::optional<wxString>& returnRef)
{
    const auto found = s_modalSessions.find(id);
    if (found == s_modalSessions.end())
        return;
    CModalSessionState& session = found->second;
    // Parsed and written keeping the order of the keys, which the page sees.
    const nlohmann::ordered_json value = returnRef
                                             ? nlohmann::ordered_json::parse(returnRef->utf8_string(), nullptr, false)
                                             : nlohmann::ordered_json::object({{"u", 1}});
    session.ended = true;
    session.endMessage = nlohmann::ordered_json{{"op", "end"},
                                                {"value", value.is_object() ? value : nlohmann::ordered_json{{"u", 1}}}}
                             .dump();
    if (session.dialogWait)
        AnswerLater(session.dialogWait, END_MESSAGE);
    if (session.openerWait) {
        AnswerLater(session.openerWait, session.endMessage);
        s_modalSessions.erase(found);
    }
}

} // namespace

std::map<wxString, CExplorer_viewer*> CExplorer_viewer::s_windows;
CExplorer_viewer* CExplorer_viewer::s_pBookBrowser = nullptr;

CExplorer_viewer::~CExplorer_viewer()
{
    m_pExitPlayer.reset();
    // The view may outlive its host by a moment.
    if (m_pWebView)
        g_signal_handlers_disconnect_by_data(m_pWebView->GetNativeBackend(), this);
    // The engine holds the view of a window opened by script as long as its
    // opener's page may reach it; destroyed, its page closes, and the opener
    // sees the window closed.
    if (m_pWebView && m_bMadeForOpener)
        gtk_widget_destroy(GTK_WIDGET(m_pWebView->GetNativeBackend()));
    if (s_pBookBrowser == this)
        s_pBookBrowser = nullptr;
    for (auto known = s_windows.begin(); known != s_windows.end();)
        known = known->second == this ? s_windows.erase(known) : std::next(known);
}

CExplorer_viewer* CExplorer_viewer::FindWindow(const wxString& windowId)
{
    const auto known = s_windows.find(windowId);
    return known == s_windows.end() ? nullptr : known->second;
}

void CExplorer_viewer::MeasurePages()
{
    AddPageScript(wxString::FromUTF8(CPageExtentScript::Source()));
}

void CExplorer_viewer::AddPageScript(const wxString& source)
{
    if (m_bMadeForOpener) {
        m_openedPageScripts.push_back(source);
        return;
    }
    WebKitUserScript* script = webkit_user_script_new(source.utf8_string().c_str(),
                                                      WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    auto* view = static_cast<WebKitWebView*>(m_pWebView->GetNativeBackend());
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), script);
    webkit_user_script_unref(script);
}

void CExplorer_viewer::AddPageStyle(const wxString& source)
{
    if (m_bMadeForOpener) {
        m_openedPageStyles.push_back(source);
        return;
    }
    WebKitUserStyleSheet* sheet = webkit_user_style_sheet_new(source.utf8_string().c_str(),
                                                              WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                              WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
    auto* view = static_cast<WebKitWebView*>(m_pWebView->GetNativeBackend());
    webkit_user_content_manager_add_style_sheet(webkit_web_view_get_user_content_manager(view), sheet);
    webkit_user_style_sheet_unref(sheet);
}

void CExplorer_viewer::SetDefaultCharset(const wxString& charset)
{
    if (!m_pWebView)
        return;
    auto* view = static_cast<WebKitWebView*>(m_pWebView->GetNativeBackend());
    webkit_settings_set_default_charset(webkit_web_view_get_settings(view), charset.utf8_string().c_str());
}

bool CExplorer_viewer::Create(wxWindow* parent, ERequests requests, const CBrowserSettings& settings, EProcess process,
                              const CExplorer_viewer* opener)
{
    m_pWebView = wxWebView::New();
    if (!m_pWebView)
        return false;
    // Each web process costs tens of MiB; the Windows viewer's popups were
    // windows of one process. A web page never joins the book's process, nor
    // the book's pages a main window that shows a web page.
    const bool joinsBook = process == EProcess::Book && s_pBookBrowser && s_pBookBrowser->ShowsBookPage();
    bool made = false;
    {
        const CSharedWebProcess shared(opener      ? opener->m_pWebView
                                       : joinsBook ? s_pBookBrowser->m_pWebView
                                                   : nullptr,
                                       opener ? CSharedWebProcess::EFor::OpenedWindow
                                              : CSharedWebProcess::EFor::OwnPage);
        made = m_pWebView->Create(parent, wxID_ANY, wxString());
    }
    if (!made) {
        delete m_pWebView;
        m_pWebView = nullptr;
        return false;
    }
    m_bMadeForOpener = opener != nullptr;
    if (process == EProcess::Book && requests == ERequests::Served && !s_pBookBrowser)
        s_pBookBrowser = this;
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
    m_pCookies = settings.m_pCookies;
    m_pUserData = settings.m_pUserData;
    static unsigned s_nBrowsers = 0;
    m_strWindowId = wxString::Format(wxS("viewer-%u"), ++s_nBrowsers);
    s_windows[m_strWindowId] = this;
    g_signal_connect(view, "script-dialog", G_CALLBACK(OnScriptDialog), this);
    // wxWidgets answers the engine's request for a new window with none and
    // takes the next navigation for it; the viewer makes the window instead.
    g_signal_handlers_disconnect_matched(view, static_cast<GSignalMatchType>(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA),
                                         g_signal_lookup("create", WEBKIT_TYPE_WEB_VIEW), 0, nullptr, nullptr,
                                         m_pWebView);
    g_signal_connect(view, "create", G_CALLBACK(OnCreateWindow), this);
    g_signal_connect(view, "ready-to-show", G_CALLBACK(OnReadyToShow), this);
    g_signal_connect(view, "close", G_CALLBACK(OnCloseByEngine), this);
    CPagePrinter::Serve(*m_pWebView);
    m_pExitPlayer = std::make_unique<CPageExitPlayer>(*m_pWebView);
    if (requests == ERequests::Served)
        g_signal_connect(view, "decide-policy", G_CALLBACK(TellDocumentNavigations), nullptr);
    g_signal_connect(view, "decide-policy", G_CALLBACK(UseBookPolicies), nullptr);
    AddFrameScript(view, settings.m_strCompatScript);
    AddFrameScript(view, CWindowOpenScript::FrameScript());
    if (requests == ERequests::Served)
        AddFrameScript(view, CAddressKeeper::FrameScript());
    m_pWebView->Bind(wxEVT_WEBVIEW_NAVIGATING, &CExplorer_viewer::OnNavigating, this);
    m_pWebView->Bind(wxEVT_WEBVIEW_LOADED, &CExplorer_viewer::OnLoaded, this);
    m_pWebView->Bind(wxEVT_WEBVIEW_TITLE_CHANGED, &CExplorer_viewer::OnTitleChanged, this);
    m_pWebView->Bind(wxEVT_WEBVIEW_NEWWINDOW, &CExplorer_viewer::OnNewWindow, this);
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
    // A print action's address, from a movie or a page, is no page and no
    // request: the engine would show an error page for it in place of the
    // page, and nothing may hand it to the desktop.
    if (CPrintAddress::Is(engineUrl)) {
        event.Veto();
        return;
    }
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

void CExplorer_viewer::OnScriptMessage(const std::string& text)
{
    // Only the book's own pages may ask; the channel is every page's.
    if (!ShowsBookPage())
        return;
    const nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
    if (!message.is_object())
        return;
    const std::optional<wxString> command = StringMember(message, "command");
    if (!command)
        return;
    if (*command == wxS("close") && m_onCloseRequested) {
        m_onCloseRequested();
    } else if (*command == wxS("focus")) {
        wxGetTopLevelParent(m_pWebView)->Raise();
    } else if (*command == wxS("window")) {
        const std::optional<wxString> id = StringMember(message, "id");
        const std::optional<wxString> action = StringMember(message, "action");
        if (id && action)
            OnWindowAction(*id, action->utf8_string());
    } else if (*command == wxS("page-extent") && m_onPageExtent) {
        // Sizes a window could show; anything else is no measure.
        auto size = [&message](const char* name) {
            const auto member = message.find(name);
            return member != message.end() && member->is_number() && member->get<double>() >= 0
                           && member->get<double>() <= 100000
                       ? static_cast<int>(member->get<double>())
                       : -1;
        };
        const auto fixed = message.find("fixed");
        CPageExtent extent;
        extent.m_bFixed = fixed != message.end() && fixed->is_boolean() && fixed->get<bool>();
        extent.m_nWidth = size("width");
        extent.m_nHeight = size("height");
        extent.m_strBackground = StringMember(message, "background").value_or(wxString());
        if (extent.m_nWidth >= 0 && extent.m_nHeight >= 0)
            m_onPageExtent(extent);
    } else if (*command == wxS("return-value") && m_onReturnValue) {
        m_onReturnValue(StringMember(message, "value"), StringMember(message, "ref"));
    } else if (*command == wxS("movie-failed")) {
        if (const std::optional<nlohmann::ordered_json> event = CMovieFailure::TraceEvent(message))
            CTrace::Instance().Write(*event);
    }
}

void CExplorer_viewer::OnWindowAction(const wxString& windowId, const std::string& action)
{
    CExplorer_viewer* target = FindWindow(windowId);
    if (!target)
        return;
    if (action == "close" && target->m_onCloseRequested)
        target->m_onCloseRequested();
    else if (action == "focus")
        wxGetTopLevelParent(target->m_pWebView)->Raise();
}

bool CExplorer_viewer::TakeModalPrompt(const wxString& message, const wxString& request, WebKitScriptDialog* dialog)
{
    using EPrompt = CWindowOpenScript::EPrompt;
    const bool opening = message == CWindowOpenScript::PromptMessage(EPrompt::ModalDialog);
    if (!opening && message != CWindowOpenScript::PromptMessage(EPrompt::ModalExchange))
        return false;
    const nlohmann::json asked = nlohmann::json::parse(request.utf8_string(), nullptr, false);
    if (opening) {
        std::optional<CPageDialogRequest> dialogRequest = asked.is_object() ? DialogRequestOf(asked) : std::nullopt;
        const std::optional<wxString> session = asked.is_object() ? StringMember(asked, "session") : std::nullopt;
        const std::optional<wxString> argumentsRef = asked.is_object() ? StringMember(asked, "argumentsRef")
                                                                       : std::nullopt;
        if (!dialogRequest || !session || !argumentsRef || !m_onModalDialog
            || s_modalSessions.count(session->utf8_string())) {
            webkit_script_dialog_prompt_set_text(dialog, nullptr);
            return true;
        }
        dialogRequest->m_strSession = *session;
        dialogRequest->m_strArgumentsRef = *argumentsRef;
        const std::string id = session->utf8_string();
        CModalSessionState& state = s_modalSessions[id];
        state.opener = this;
        state.openerWait = webkit_script_dialog_ref(dialog);
        // Run outside the engine's handling of this prompt, which is answered
        // while the dialog runs.
        wxTheApp->CallAfter([windowId = m_strWindowId, dialogRequest = *dialogRequest, id] {
            CExplorer_viewer* opener = FindWindow(windowId);
            const std::optional<wxString> returnRef =
                opener && opener->m_onModalDialog ? opener->m_onModalDialog(dialogRequest) : std::nullopt;
            EndModalSession(id, returnRef);
        });
        return true;
    }
    const auto found = asked.is_object() && asked.contains("s") && asked["s"].is_string()
                           ? s_modalSessions.find(asked["s"].get<std::string>())
                           : s_modalSessions.end();
    if (found == s_modalSessions.end()) {
        webkit_script_dialog_prompt_set_text(dialog, END_MESSAGE);
        return true;
    }
    CModalSessionState& session = found->second;
    const std::string text = request.utf8_string();
    if (this == session.opener) {
        if (session.ended) {
            webkit_script_dialog_prompt_set_text(dialog, session.endMessage.c_str());
            s_modalSessions.erase(found);
        } else if (!session.dialogWait) {
            webkit_script_dialog_prompt_set_text(dialog, R"({"op":"throw","message":"the dialog is not waiting"})");
        } else {
            AnswerLater(session.dialogWait, text);
            session.openerWait = webkit_script_dialog_ref(dialog);
        }
        return true;
    }
    if (session.ended || !session.openerWait) {
        webkit_script_dialog_prompt_set_text(dialog, END_MESSAGE);
        return true;
    }
    AnswerLater(session.openerWait, text);
    session.dialogWait = webkit_script_dialog_ref(dialog);
    return true;
}

bool CExplorer_viewer::AnswerViewerPrompt(const wxString& message, const wxString& request,
                                          std::optional<wxString>& answer)
{
    using EPrompt = CWindowOpenScript::EPrompt;
    if (message == CWindowOpenScript::PromptMessage(EPrompt::WindowClosed)) {
        // A closed window is hidden at once and released a moment later.
        const CExplorer_viewer* window = FindWindow(request);
        answer = window && wxGetTopLevelParent(window->m_pWebView)->IsShown() ? wxS("false") : wxS("true");
        return true;
    }
    if (message == CWindowOpenScript::PromptMessage(EPrompt::MoviePrint)) {
        if (request == wxS("start"))
            answer = CPagePrinter::StartMovieJob(*m_pWebView) ? wxS("print") : wxS("cancel");
        else if (request == wxS("send"))
            answer = CPagePrinter::SendMovieJob(*m_pWebView) ? wxS("sending") : wxS("none");
        else if (request == wxS("paper"))
            answer = wxString::FromUTF8(CPagePrinter::MovieJobPaper(*m_pWebView));
        else
            CPagePrinter::ExpectMoviePrint(*m_pWebView);
        return true;
    }
    if (message == CWindowOpenScript::PromptMessage(EPrompt::PageExit)) {
        m_pExitPlayer->Told(request.utf8_string());
        answer = std::nullopt;
        return true;
    }
    if (message == CWindowOpenScript::PromptMessage(EPrompt::MessageBox)) {
        answer = CScriptDialog::MessageBox(request, wxGetTopLevelParent(m_pWebView), m_strDialogCaption);
        return true;
    }
    if (message == CWindowOpenScript::PromptMessage(EPrompt::Clipboard)) {
        answer = CPageClipboard::Answer(nlohmann::json::parse(request.utf8_string(), nullptr, false));
        return true;
    }
    if (message == CWindowOpenScript::PromptMessage(EPrompt::Tell)) {
        // Acted on once the page goes on: closing a window may wait for its
        // page's script.
        answer = std::nullopt;
        wxTheApp->CallAfter([windowId = m_strWindowId, text = request.utf8_string()] {
            if (CExplorer_viewer* window = FindWindow(windowId))
                window->OnScriptMessage(text);
        });
        return true;
    }
    if (message == CWindowOpenScript::PromptMessage(EPrompt::PageScripts)) {
        nlohmann::json own = {{"scripts", nlohmann::json::array()}, {"styles", nlohmann::json::array()}};
        for (const wxString& script : m_openedPageScripts)
            own["scripts"].push_back(script.utf8_string());
        for (const wxString& style : m_openedPageStyles)
            own["styles"].push_back(style.utf8_string());
        answer = wxString::FromUTF8(own.dump());
        return true;
    }
    if (message == CWindowOpenScript::PromptMessage(EPrompt::NewWindow)) {
        m_nextWindow = ScriptWindowRequestOf(nlohmann::json::parse(request.utf8_string(), nullptr, false));
        answer = std::nullopt;
        return true;
    }
    const bool cookies = message == CWindowOpenScript::PromptMessage(EPrompt::Cookies);
    const bool userData = message == CWindowOpenScript::PromptMessage(EPrompt::UserData);
    if (!cookies && !userData && message != CWindowOpenScript::PromptMessage(EPrompt::OpenWindow))
        return false;
    const nlohmann::json asked = nlohmann::json::parse(request.utf8_string(), nullptr, false);
    if (userData) {
        answer = m_pUserData && asked.is_object() ? AnswerUserData(*m_pUserData, asked) : std::nullopt;
        return true;
    }
    if (cookies) {
        answer = m_pCookies && asked.is_object() ? wxString::FromUTF8(AnswerCookies(*m_pCookies, asked)) : wxString();
        return true;
    }
    const std::optional<CPageDialogRequest> window = asked.is_object() ? DialogRequestOf(asked) : std::nullopt;
    answer = std::nullopt;
    if (!window)
        return true;
    const CExplorer_viewer* made = nullptr;
    if (StringMember(asked, "kind") == wxString(wxS("dialog")) && m_onModelessDialog)
        made = m_onModelessDialog(*window);
    else if (m_onNewWindow)
        made = m_onNewWindow(CBookUrl::FromEngine(window->m_strUrl), window->m_strFeatures);
    if (made)
        answer = made->GetWindowId();
    return true;
}

CExplorer_viewer* CExplorer_viewer::MakeScriptWindow(const wxString& engineUrl)
{
    // What the page said applies to the window it announced; a link's new
    // window, or a web page's, comes unannounced.
    CScriptWindowRequest request;
    if (m_nextWindow && SameWindowAddress(m_nextWindow->m_strUrl, engineUrl))
        request = *m_nextWindow;
    else
        request.m_strUrl = engineUrl.empty() ? wxString(wxS("about:blank")) : engineUrl;
    m_nextWindow.reset();
    return m_onScriptWindow ? m_onScriptWindow(request) : nullptr;
}
