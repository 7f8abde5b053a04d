/*
 * Ties a header bar to the browser, the reader's keys and the window. Build() registers commands
 * by name, and the buttons and menu items refer to those names, as do the later updates of state
 * and text. Changes flow back through callbacks: browser events refresh Back and Forward, the zoom
 * refreshes its label, and changes of the bar or the window's size lead to Trace(). Much of this
 * is put off with CallAfter(), so it runs once the current event has been handled.
 */
#include "windows/CMainWindowBar.h"

#include "reader/CReaderKeys.h"
#include "trace/CTrace.h"

#include <wx/intl.h>
#include <wx/toplevel.h>
#include <wx/webview.h>

const wxString CMainWindowBar::AUTOMATIC = wxS("auto");

namespace {

// The code pages books were written in, by the names the converter knows,
// in the order Windows' own encoding menu gave the scripts.
std::vector<CHeaderBar::CItem> EncodingItems()
{
    // Built anew on each call, so the labels are translated into the language in force at that
    // time.
    const struct {
        const char* value;
        wxString label;
    } encodings[] = {
        {"CP949", _("Korean")},
        {"CP932", _("Japanese")},
        {"CP936", _("Chinese (Simplified)")},
        {"CP950", _("Chinese (Traditional)")},
        {"CP1252", _("Western")},
        {"CP1250", _("Central European")},
        {"CP1251", _("Cyrillic")},
        {"CP1253", _("Greek")},
        {"CP1254", _("Turkish")},
        {"CP1255", _("Hebrew")},
        {"CP1256", _("Arabic")},
        {"CP1257", _("Baltic")},
        {"CP874", _("Thai")},
        {"CP1258", _("Vietnamese")},
    };
    std::vector<CHeaderBar::CItem> items;
    // Every item names the same command, "encoding", and differs by its value, which is what the
    // choice registered in OfferEncodings() goes by.
    items.push_back({_("Automatic"), wxS("encoding"), CMainWindowBar::AUTOMATIC, wxString(), {}});
    items.push_back({});
    for (const auto& encoding : encodings)
        items.push_back({encoding.label, wxS("encoding"), wxString::FromUTF8(encoding.value), wxString(), {}});
    return items;
}

} // namespace

// The window, browser and keys are held by reference and must outlive the bar. The handlers bound
// below capture `this` and are not unbound, so the bar must in turn live as long as events can
// reach them.
CMainWindowBar::CMainWindowBar(wxTopLevelWindow& window, wxWebView& browser, CReaderKeys& keys,
                               CWindowCommands commands)
    : m_window(window)
    , m_browser(browser)
    , m_keys(keys)
    , m_commands(std::move(commands))
    , m_bar(window)
{
    // The commands and buttons come first, because UpdateHistory() and UpdateZoom() at the end
    // address them by name to set their first state.
    Build();
    m_bar.m_onChanged = [this] { m_window.CallAfter([this] { Trace(); }); };
    // Each of these callbacks holds one function: assigning it again elsewhere would cut the bar
    // off from the zoom or the menu key.
    m_keys.Zoom().m_onChanged = [this] { UpdateZoom(); };
    m_keys.m_onMenu = [this] { OpenMenu(); };
    // The history changes with every load, and when the address keeper takes
    // a request's link out of it after the navigation.
    for (const auto& type : {wxEVT_WEBVIEW_NAVIGATED, wxEVT_WEBVIEW_LOADED, wxEVT_WEBVIEW_NAVIGATING})
        m_browser.Bind(type, [this](wxWebViewEvent& event) {
            event.Skip();
            m_window.CallAfter([this] { UpdateHistory(); });
        });
    // A new window size can move the buttons and change the client area with no change of the
    // bar's own, so it is traced from here too.
    m_window.Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        m_window.CallAfter([this] { Trace(); });
    });
    UpdateHistory();
    UpdateZoom();
}

void CMainWindowBar::Build()
{
    m_bar.AddCommand(wxS("back"), [this] {
        // Tested again at the click, since the button's state is refreshed only after the event
        // that changed the history.
        if (m_browser.CanGoBack())
            m_browser.GoBack();
    });
    m_bar.AddCommand(wxS("forward"), [this] {
        if (m_browser.CanGoForward())
            m_browser.GoForward();
    });
    m_bar.AddCommand(wxS("zoom-out"), [this] { m_keys.Zoom().ZoomOut(); });
    m_bar.AddCommand(wxS("zoom-in"), [this] { m_keys.Zoom().ZoomIn(); });
    m_bar.AddCommand(wxS("fit"), [this] { m_keys.Zoom().Fit(); });
    m_bar.AddCommand(wxS("actual-size"), [this] { m_keys.Zoom().ActualSize(); });
    m_bar.AddCommand(wxS("find"), [this] { m_keys.OpenFind(); });
    m_bar.AddCommand(wxS("print"), [this] { m_keys.Print(); });
    m_bar.AddCommand(wxS("full-screen"), [this] { m_keys.ToggleFullScreen(); });
    m_bar.AddCommand(wxS("shortcuts"), [this] { m_keys.ShowShortcuts(); });
    // What the window itself does, where it offers it.
    const std::pair<const char*, const std::function<void()>*> owned[] = {{"open-book", &m_commands.m_onOpenBook},
                                                                          {"library", &m_commands.m_onLibrary},
                                                                          {"help", &m_keys.m_onHelp},
                                                                          {"about", &m_commands.m_onAbout}};
    // The table holds pointers to the functions, not copies, and each is looked up when its
    // command runs. A help handler assigned to the keys after the bar is made therefore still
    // works, and an empty one makes the command do nothing.
    for (const auto& [name, command] : owned)
        m_bar.AddCommand(wxString::FromUTF8(name), [command = command] {
            if (*command)
                (*command)();
        });
    m_bar.AddCommand(wxS("close"), [this] { m_window.Close(); });

    m_bar.AddButtons(CHeaderBar::ESide::Start,
                     {{wxS("back"), wxS("go-previous-symbolic"), wxString(), _("Back"), {}},
                      {wxS("forward"), wxS("go-next-symbolic"), wxString(), _("Forward"), {}}});
    BuildMenu();
    m_bar.AddButtons(CHeaderBar::ESide::End, {{wxS("find"), wxS("edit-find-symbolic"), wxString(), _("Find"), {}}});
    // The level's own menu sits between − and +, as GNOME's viewers have it.
    m_bar.AddButtons(CHeaderBar::ESide::End,
                     {{wxS("zoom-out"), wxS("zoom-out-symbolic"), wxString(), _("Zoom Out"), {}},
                      {wxS("zoom"),
                       wxString(),
                       wxS("100 %"),
                       _("Zoom"),
                       {{_("Fit to Window"), wxS("fit"), wxString(), wxS("<Primary>0"), {}},
                        {_("Actual Size"), wxS("actual-size"), wxString(), wxString(), {}}}},
                      {wxS("zoom-in"), wxS("zoom-in-symbolic"), wxString(), _("Zoom In"), {}}});
}

// Runs first from Build(), when there are no encoding items, and again from OfferEncodings(). Each
// run hands over the whole list, so an entry added here appears in both menus.
void CMainWindowBar::BuildMenu()
{
    std::vector<CHeaderBar::CItem> items = {
        {_("Open Another Book…"), wxS("open-book"), wxString(), wxS("<Primary>o"), {}},
        {_("Library"), wxS("library"), wxString(), wxString(), {}},
        {},
        {_("Print…"), wxS("print"), wxString(), wxS("<Primary>p"), {}},
        {_("Full Screen"), wxS("full-screen"), wxString(), wxS("F11"), {}},
    };
    if (!m_encodingItems.empty())
        items.push_back({_("Text Encoding"), wxString(), wxString(), wxString(), m_encodingItems});
    // Appended separately so that Text Encoding, when offered, falls between Full Screen and this
    // group.
    for (const CHeaderBar::CItem& item : std::vector<CHeaderBar::CItem>{
             {},
             {_("Keyboard Shortcuts"), wxS("shortcuts"), wxString(), wxS("<Primary>question"), {}},
             {_("Help"), wxS("help"), wxString(), wxS("F1"), {}},
             {_("About Quire Viewer"), wxS("about"), wxString(), wxString(), {}},
             {},
             {_("Close"), wxS("close"), wxString(), wxS("<Primary>w"), {}},
         })
        items.push_back(item);
    m_bar.SetMenu(_("Menu"), items);
}

void CMainWindowBar::OfferEncodings(const CEncodings& encodings)
{
    // The choice is registered before the menu is rebuilt with items that name it. The chosen
    // value should be AUTOMATIC or one of the table's names, such as "CP949", to match an item.
    m_bar.AddChoice(wxS("encoding"), encodings.m_strChosen, encodings.m_onChoose);
    m_encodingItems = EncodingItems();
    BuildMenu();
}

void CMainWindowBar::UpdateHistory()
{
    m_bar.SetEnabled(wxS("back"), m_browser.CanGoBack());
    m_bar.SetEnabled(wxS("forward"), m_browser.CanGoForward());
}

void CMainWindowBar::UpdateZoom()
{
    // A zoom of 125 reads "125 %", in the form of the "100 %" the button starts with.
    m_bar.SetText(wxS("zoom"), wxString::Format(wxS("%d %%"), m_keys.Zoom().Percent()));
}

// Describes the bar as it stands now, so several calls put off by one change can all run and still
// leave a single line.
void CMainWindowBar::Trace()
{
    if (!CTrace::Instance().IsOpen())
        return;
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    wxString zoom;
    for (const CHeaderBar::CShownButton& button : m_bar.Buttons()) {
        buttons.push_back({{"command", TraceText(button.m_strCommand)},
                           {"enabled", button.m_bEnabled},
                           {"x", button.m_place.x},
                           {"y", button.m_place.y},
                           {"width", button.m_place.width},
                           {"height", button.m_place.height}});
        // The zoom is taken from the button's text, so the trace tells what the reader sees and
        // not what the zoom reports.
        if (button.m_strCommand == wxS("zoom"))
            zoom = button.m_strText;
    }
    const wxRect client = m_bar.ClientArea();
    // The JSON library makes an object of a list whose elements are all pairs led by a string, and
    // an array of other lists. The client area thus becomes four plain numbers, such as [0, 46,
    // 800, 554].
    const nlohmann::ordered_json event = {
        {"event", "header-bar"},
        {"shown", m_bar.IsShown()},
        {"full_screen", m_bar.IsFullScreen()},
        {"zoom", TraceText(zoom)},
        {"buttons", buttons},
        {"client_area", {client.x, client.y, client.width, client.height}},
    };
    // The whole event is compared as text with the last one written, so any difference in a
    // button, the zoom or the area counts as a change. The text starts empty, so the first call
    // with an open trace writes.
    const wxString text = wxString::FromUTF8(event.dump());
    if (text == m_strTraced)
        return;
    m_strTraced = text;
    CTrace::Instance().Write(event);
}
