/*
 * A modal dialog in which the reader picks a book, whose path Choose hands back. One list is
 * filled from the shelf and one from the media shelf, and m_books and m_media hold an item for
 * each row in the same order, so a row number is also an index. Activating a row, pressing Enter
 * or dropping a file leads to Open, while the button and Ctrl+O lead to ChooseFile; both ways set
 * m_strChosen before they end the dialog with wxID_OK. What the lists show is also written to the
 * trace.
 */
#include "library/CLibraryWindow.h"

#include "book/CBookDataFolder.h"
#include "library/CBookPick.h"
#include "library/CBookPicture.h"
#include "library/CBookTitle.h"
#include "library/CLastReadText.h"
#include "library/CLibraryShelf.h"
#include "platform/GetCommonAppDataFolder.h"
#include "platform/GetUserDataFolder.h"
#include "toolkit/CNativeWindow.h"
#include "trace/CTrace.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <algorithm>
#include <ctime>

namespace {

// Pictures keep the shape of a widescreen page.
const wxSize PICTURE_SIZE(CBookPicture::WIDTH, CBookPicture::WIDTH * 9 / 16);
// Letters typed within this time find a book together.
constexpr int TYPE_AHEAD_MS = 1000;

// A folder or a book's file dropped on the library opens its book.
class CDropTarget : public wxFileDropTarget {
public:
    explicit CDropTarget(std::function<void(const wxString&)> open) : m_open(std::move(open)) {}

    // True means that the drop was taken, not that it was a book: Open itself tells the reader
    // when it is none.
    bool OnDropFiles(wxCoord /*x*/, wxCoord /*y*/, const wxArrayString& files) override
    {
        if (files.empty())
            return false;
        // The first of several stands for the drop, as in a file manager's
        // "open with".
        m_open(files.front());
        return true;
    }

private:
    std::function<void(const wxString&)> m_open;
};

wxDataViewListCtrl* MakeList(wxWindow* parent, const wxString& name, const wxString& secondColumn)
{
    // Rows appended later must give an icon text first and a plain string second, in the order the
    // two columns are added here.
    auto* list = new wxDataViewListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxDV_SINGLE | wxDV_ROW_LINES | wxDV_NO_HEADER);
    list->SetName(name);
    CNativeWindow::SetAccessibleName(*list, name);
    list->AppendIconTextColumn(name, wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE);
    list->AppendTextColumn(secondColumn, wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE);
    // Pictures are 128 * 9 / 16 = 72 pixels high, so with 8 to spare a row takes 80.
    list->SetRowHeight(PICTURE_SIZE.y + 8);
    return list;
}

// Selects the row and puts the list's cursor there, where Enter and the
// arrows act.
void SelectRow(wxDataViewListCtrl& list, unsigned row)
{
    const wxDataViewItem item = list.RowToItem(static_cast<int>(row));
    list.SetCurrentItem(item);
    list.Select(item);
    list.EnsureVisible(item);
}

} // namespace

// The order near the end matters: FillBooks shows and hides the widgets of both lists, so all of
// them must exist by then, and FillMedia asks m_pMediaShelf, so its first call follows the shelf's
// creation.
CLibraryWindow::CLibraryWindow(wxWindow* parent, CSettings settings)
    : wxDialog(parent, wxID_ANY, _("Library"), wxDefaultPosition, wxSize(720, 600),
               wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxCLOSE_BOX)
    , m_settings(std::move(settings))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* heading = new wxStaticText(this, wxID_ANY, _("Your books"));
    heading->SetFont(heading->GetFont().Bold().Larger());
    sizer->Add(heading, 0, wxALL, 12);

    // Kept in a member because Wrap puts line breaks into the label, and both a new wrapping and
    // the trace need the text without them.
    m_strEmpty = _("No books yet. Choose \"Open a book...\" and pick a book's folder, its start page or its program, "
                   "or drop a book's folder here.");
    m_pEmpty = new wxStaticText(this, wxID_ANY, m_strEmpty);
    sizer->Add(m_pEmpty, 0, wxLEFT | wxRIGHT | wxEXPAND, 12);
    m_pBooks = MakeList(this, _("Books read before"), _("Last read"));
    sizer->Add(m_pBooks, 1, wxLEFT | wxRIGHT | wxEXPAND, 12);

    m_pMediaHeading = new wxStaticText(this, wxID_ANY, _("On discs and drives"));
    m_pMediaHeading->SetFont(m_pMediaHeading->GetFont().Bold());
    sizer->Add(m_pMediaHeading, 0, wxALL, 12);
    m_pMedia = MakeList(this, _("Books on discs and drives"), _("Folder"));
    // Room for two rows, 2 * 80 = 160 pixels. The list above has proportion 1 and takes the height
    // that is left.
    m_pMedia->SetMinSize(wxSize(-1, 2 * (PICTURE_SIZE.y + 8)));
    sizer->Add(m_pMedia, 0, wxLEFT | wxRIGHT | wxEXPAND, 12);

    auto* continues = new wxCheckBox(this, wxID_ANY, _("&Always continue where I left off"));
    continues->SetValue(CLibraryShelf(m_settings.m_strStateFolder).ContinuesAlways());
    continues->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        const bool ok = CLibraryShelf(m_settings.m_strStateFolder).SetContinuesAlways(event.IsChecked());
        CTrace::Instance().Write({{"event", "library-setting"}, {"continue_always", event.IsChecked()}, {"ok", ok}});
    });
    sizer->Add(continues, 0, wxLEFT | wxRIGHT | wxTOP, 12);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* openFile = new wxButton(this, wxID_OPEN, _("Open a book..."));
    m_pRemove = new wxButton(this, wxID_REMOVE, _("Remove from library"));
    buttons->Add(openFile, 0, wxRIGHT, 6);
    buttons->Add(m_pRemove, 0);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_CLOSE, _("Close")), 0);
    sizer->Add(buttons, wxSizerFlags().Expand().Border(wxALL, 12));
    SetSizer(sizer);
    CentreOnScreen();

    openFile->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOpenFile(); });
    m_pRemove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelected(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CLOSE); }, wxID_CLOSE);
    // Escape and the caption's close box now act like the Close button: the dialog ends with
    // wxID_CLOSE, which Choose reports as no book chosen.
    SetEscapeId(wxID_CLOSE);
    m_pBooks->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &CLibraryWindow::OnActivated, this);
    m_pMedia->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &CLibraryWindow::OnActivated, this);
    // Removal acts on the upper list alone, so the button follows that list's selection and not
    // the media list's.
    m_pBooks->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED,
                   [this](wxDataViewEvent&) { m_pRemove->Enable(m_pBooks->GetSelectedRow() != wxNOT_FOUND); });
    // The hook sees a key before the focused control does, which is what lets OnCharHook take
    // Enter and letters away from the lists.
    Bind(wxEVT_CHAR_HOOK, &CLibraryWindow::OnCharHook, this);
    m_typedTimeout.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_strTyped.clear(); });
    // A window owns and deletes its drop target, so each of the three needs an object of its own.
    for (wxWindow* window : std::initializer_list<wxWindow*>{this, m_pBooks, m_pMedia})
        window->SetDropTarget(new CDropTarget([this](const wxString& picked) { Open(picked); }));

    FillBooks();
    // The callback refills the media list only; the books read before keep their rows and their
    // selection.
    m_pMediaShelf = std::make_unique<CMediaShelf>([this] {
        FillMedia();
        TraceLibrary();
    });
    FillMedia();
}

CLibraryWindow::~CLibraryWindow() = default;

bool CLibraryWindow::Choose(wxString& book)
{
    // Once the window runs: the list takes the keys, and the trace tells
    // that the library is ready for them.
    CallAfter([this] {
        if (m_pBooks->GetItemCount() > 0) {
            SelectRow(*m_pBooks, 0);
            m_pBooks->SetFocus();
        }
        TraceLibrary();
    });
    m_pRemove->Enable(m_pBooks->GetSelectedRow() != wxNOT_FOUND);
    // wxID_OK comes only from Open and OnOpenFile, which have set m_strChosen by then. On any
    // other result `book` is left as it was.
    if (ShowModal() != wxID_OK)
        return false;
    book = m_strChosen;
    return true;
}

// Works from its arguments alone, without the window's members. `book` is set only when the result
// is true.
bool CLibraryWindow::ChooseFile(wxWindow* parent, const wxString& stateFolder, wxString& book)
{
    const wxString title = _("Open a book");
    std::vector<wxString> recent;
    for (const CLibraryBook& known : CLibraryShelf(stateFolder).Load()) {
        // Only folders that exist right now are offered as shortcuts, and the trace below lists
        // the same ones.
        if (wxDirExists(known.m_strFolder))
            recent.push_back(known.m_strFolder);
    }
    // The pattern spells out the common letter cases, since matching may depend on case. A file
    // such as "Book.Htm" is reached through "All files", and BookOf takes it in any case.
    wxFileDialog chooser(parent, title, wxGetHomeDir(), wxString(),
                         _("Books (start pages, programs, autorun.inf)")
                             + wxS("|*.htm;*.HTM;*.html;*.HTML;*.exe;*.EXE;"
                                   "autorun.inf;AUTORUN.INF;Autorun.inf|")
                             + _("All files") + wxS("|*"),
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // The library's books are at hand beside the chooser's list.
    CNativeWindow::AddFolderShortcuts(chooser, recent);
    nlohmann::ordered_json offered = nlohmann::ordered_json::array();
    for (const wxString& folder : recent)
        offered.push_back(TraceText(folder));
    CTrace::Instance().Write({{"event", "book-chooser"},
                              {"title", TraceText(title)},
                              {"folder", TraceText(wxGetHomeDir())},
                              {"recent", offered}});
    // A folder chosen in the list opens in the chooser; the book is what
    // the reader picks inside it, whichever of its files that is.
    while (chooser.ShowModal() == wxID_OK) {
        // A wrong pick does not end the choice: after the message the same chooser comes up again,
        // until a pick belongs to a book or the reader cancels.
        if (CBookPick::BookOf(chooser.GetPath(), book))
            return true;
        wxMessageBox(wxString::Format(_("\"%s\" is not part of a book. Pick a book's folder, its start page, its "
                                        "program or its autorun.inf."),
                                      chooser.GetFilename()),
                     title, wxOK | wxICON_EXCLAMATION, parent);
    }
    return false;
}

// Rebuilds rows and items together. A book whose folder is absent is left out of both but stays on
// the shelf: with A, B and C kept and B absent, row 1 is C. A row must therefore be looked up in
// m_books, never in the shelf's own list.
void CLibraryWindow::FillBooks()
{
    m_pBooks->DeleteAllItems();
    m_books.clear();
    // Taken once, so that all rows judge "today" by the same moment.
    const std::int64_t now = std::time(nullptr);
    for (const CLibraryBook& book : CLibraryShelf(m_settings.m_strStateFolder).Load()) {
        // A book on a disc that is out, or moved away, waits for its return.
        if (!wxDirExists(book.m_strFolder))
            continue;
        CItem item{book.m_strFolder, CBookTitle::Of(book.m_strTitle, book.m_strFolder), false,
                   CLastReadText::Of(book.m_lastRead, now)};
        const wxBitmap picture = CBookPicture::Load(book.m_strFolder, PICTURE_SIZE);
        item.m_bPicture = picture.IsOk();
        wxVector<wxVariant> row;
        row.push_back(wxVariant(
            wxDataViewIconText(item.m_strTitle, picture.IsOk() ? wxBitmapBundle(picture) : wxBitmapBundle())));
        row.push_back(wxVariant(item.m_strLastRead));
        m_pBooks->AppendItem(row);
        m_books.push_back(item);
    }
    ShowEmptyState();
}

void CLibraryWindow::FillMedia()
{
    m_pMedia->DeleteAllItems();
    m_media.clear();
    for (const CMediaShelf::CMedium& medium : m_pMediaShelf->Media()) {
        // Without an m_isBook test every medium is listed; with one, only those it accepts.
        if (m_settings.m_isBook && !m_settings.m_isBook(medium.m_strRoot))
            continue;
        wxString title = CBookTitle::AutorunLabel(medium.m_strRoot);
        if (title.empty())
            title = medium.m_strName;
        // The field that holds the time of reading in the other list carries the root folder here,
        // and the trace writes it as "detail".
        CItem item{medium.m_strRoot, title, false, medium.m_strRoot};
        wxVector<wxVariant> row;
        row.push_back(wxVariant(wxDataViewIconText(title, wxArtProvider::GetBitmapBundle(wxART_CDROM, wxART_LIST))));
        row.push_back(wxVariant(medium.m_strRoot));
        m_pMedia->AppendItem(row);
        m_media.push_back(item);
    }
    ShowEmptyState();
}

// The hint shows only when both lists are empty. With a disc present but no book read, the upper
// list is hidden and the media list stands alone. Both fill functions end here, as either can
// change the answer.
void CLibraryWindow::ShowEmptyState()
{
    const bool noBooks = m_books.empty();
    m_pEmpty->Show(noBooks && m_media.empty());
    m_pBooks->Show(!noBooks);
    m_pMediaHeading->Show(!m_media.empty());
    m_pMedia->Show(!m_media.empty());
    // 24 is the 12 pixel border on both sides, so a client width of 720 wraps at 696. The label is
    // reset first, because Wrap works on the current text and would keep the breaks made for an
    // earlier width.
    if (m_pEmpty->IsShown() && GetClientSize().x > 24) {
        m_pEmpty->SetLabel(m_strEmpty);
        m_pEmpty->Wrap(GetClientSize().x - 24);
    }
    // The sizer passes over hidden windows, so the layout is redone after showing or hiding any.
    Layout();
}

void CLibraryWindow::TraceLibrary() const
{
    auto items = [](const std::vector<CItem>& list) {
        nlohmann::ordered_json result = nlohmann::ordered_json::array();
        for (const CItem& item : list)
            result.push_back({{"title", TraceText(item.m_strTitle)},
                              {"folder", TraceText(item.m_strFolder)},
                              {"picture", item.m_bPicture},
                              {"detail", TraceText(item.m_strLastRead)}});
        return result;
    };
    // "empty" carries the hint while it is shown and is null otherwise.
    CTrace::Instance().Write(
        {{"event", "library"},
         {"title", TraceText(GetTitle())},
         {"books", items(m_books)},
         {"media", items(m_media)},
         {"empty", m_pEmpty->IsShown() ? nlohmann::ordered_json(TraceText(m_strEmpty)) : nlohmann::ordered_json()}});
}

void CLibraryWindow::OnActivated(wxDataViewEvent& event)
{
    // One handler serves both lists; the event's source tells which items the row number belongs
    // to.
    auto* list = static_cast<wxDataViewListCtrl*>(event.GetEventObject());
    const int row = list->ItemToRow(event.GetItem());
    const std::vector<CItem>& items = list == m_pBooks ? m_books : m_media;
    if (row >= 0 && static_cast<size_t>(row) < items.size())
        Open(items[row].m_strFolder);
}

// A key that is taken returns without Skip and so goes no further. All others, such as the arrows
// and Tab, reach the focused control through the Skip at the end.
void CLibraryWindow::OnCharHook(wxKeyEvent& event)
{
    auto* list = wxDynamicCast(FindFocus(), wxDataViewListCtrl);
    // The focus may sit on a child window inside the list control, so its parent is tried too.
    if (!list && FindFocus())
        list = wxDynamicCast(FindFocus()->GetParent(), wxDataViewListCtrl);
    const int key = event.GetKeyCode();
    // As in a book: Ctrl+O opens another book, here through the chooser.
    if (key == 'O' && event.GetModifiers() == wxMOD_CONTROL) {
        OnOpenFile();
        return;
    }
    // With the focus in neither list `list` is null and this fails, so Delete acts only in the
    // list of books read before.
    if (list == m_pBooks && key == WXK_DELETE && event.GetModifiers() == wxMOD_NONE) {
        RemoveSelected();
        return;
    }
    // Enter opens the selected book; the dialog's default button never
    // takes it from the list.
    if (list && (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && event.GetModifiers() == wxMOD_NONE) {
        // Enter with no row selected opens nothing, but it is still taken.
        const int row = list->GetSelectedRow();
        const std::vector<CItem>& items = list == m_pBooks ? m_books : m_media;
        if (row != wxNOT_FOUND && static_cast<size_t>(row) < items.size())
            Open(items[row].m_strFolder);
        return;
    }
    // Space and control characters are not above ' ', and Shift is let through for capitals. With
    // Ctrl or Alt held the key goes on, so the shortcuts of the checkbox and buttons keep working.
    const wxChar letter = event.GetUnicodeKey();
    if (list && letter > ' ' && (event.GetModifiers() & ~wxMOD_SHIFT) == wxMOD_NONE
        && TypeAhead(*list, list == m_pBooks ? m_books : m_media, letter))
        return;
    event.Skip();
}

// Selects the first row whose title starts with the letters typed so far, in either case. With
// "Algebra" and "Atlas" listed, "a" selects the first, and a "t" soon after makes "at" and selects
// the other. The result is true without a match too, so the list never sees the letter.
bool CLibraryWindow::TypeAhead(wxDataViewListCtrl& list, const std::vector<CItem>& items, wxChar letter)
{
    m_strTyped += letter;
    // Each letter starts the wait anew, so a long word can be typed as long as no single pause
    // exceeds it.
    m_typedTimeout.StartOnce(TYPE_AHEAD_MS);
    const wxString typed = m_strTyped.Lower();
    for (size_t row = 0; row < items.size(); ++row) {
        if (items[row].m_strTitle.Lower().StartsWith(typed)) {
            SelectRow(list, static_cast<unsigned>(row));
            m_pRemove->Enable(m_pBooks->GetSelectedRow() != wxNOT_FOUND);
            return true;
        }
    }
    return true;
}

void CLibraryWindow::OnOpenFile()
{
    wxString book;
    // Cancelling the chooser leads back to the library, which stays open.
    if (ChooseFile(this, m_settings.m_strStateFolder, book)) {
        m_strChosen = book;
        EndModal(wxID_OK);
    }
}

void CLibraryWindow::RemoveSelected()
{
    const int row = m_pBooks->GetSelectedRow();
    if (row == wxNOT_FOUND || static_cast<size_t>(row) >= m_books.size())
        return;
    const CItem item = m_books[row];
    wxMessageDialog question(this, wxString::Format(_("Remove \"%s\" from the library?"), item.m_strTitle),
                             _("Remove from library"), wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_QUESTION);
    question.SetExtendedMessage(_("The book itself stays where it is. \"Remove and forget\" also removes what the "
                                  "book saved on this computer: answers, settings and where you left off."));
    // The buttons get new labels but keep their ids: Yes takes the book off the shelf, No also
    // forgets what it saved, and Cancel changes nothing.
    question.SetYesNoCancelLabels(_("&Remove"), _("Remove and &forget"), _("Cancel"));
    const int answer = question.ShowModal();
    if (answer == wxID_CANCEL)
        return;
    bool ok = CLibraryShelf(m_settings.m_strStateFolder).Remove(item.m_strFolder);
    std::string failure;
    const bool forget = answer == wxID_NO;
    if (forget) {
        const CBookDataFolder folder(Quire::Viewer::GetUserDataFolder(), Quire::Viewer::GetCommonAppDataFolder(),
                                     item.m_strFolder);
        // Forget stands before `ok` so that it runs even when the shelf could not be written; a
        // failure of either step still makes the result false.
        ok = folder.Forget(failure) && ok;
    }
    CTrace::Instance().Write(
        {{"event", "library-remove"}, {"folder", TraceText(item.m_strFolder)}, {"forget", forget}, {"ok", ok}});
    if (!ok)
        wxMessageBox(wxString::Format(_("\"%s\" could not be removed completely."), item.m_strTitle)
                         + (failure.empty() ? wxString() : wxS("\n") + wxString::FromUTF8(failure)),
                     _("Library"), wxOK | wxICON_EXCLAMATION, this);
    // The list is refilled after a failure too, since one of the two steps may have worked.
    FillBooks();
    if (!m_books.empty()) {
        // The next book moves up into the freed row. After the last one the row above is taken:
        // removing row 2 of three leaves rows 0 and 1, and min(2, 1) selects row 1.
        SelectRow(*m_pBooks, std::min<unsigned>(row, m_books.size() - 1));
        m_pBooks->SetFocus();
    }
    m_pRemove->Enable(m_pBooks->GetSelectedRow() != wxNOT_FOUND);
    TraceLibrary();
}

// Listed rows come through here as well, so a book that has gone since the list was filled brings
// up the message instead of ending the dialog.
void CLibraryWindow::Open(const wxString& picked)
{
    wxString book;
    if (!CBookPick::BookOf(picked, book)) {
        wxMessageBox(wxString::Format(_("\"%s\" is not part of a book. Pick a book's folder, its start page, its "
                                        "program or its autorun.inf."),
                                      picked.AfterLast('/')),
                     _("Library"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    m_strChosen = book;
    EndModal(wxID_OK);
}
