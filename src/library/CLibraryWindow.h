#pragma once

#include "library/CLibraryBook.h"
#include "library/CMediaShelf.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <vector>

class wxButton;
class wxDataViewEvent;
class wxDataViewListCtrl;
class wxKeyEvent;
class wxStaticText;

// The library: the books the reader opened before, most recent first, each
// by its title, its picture and when it was last read; the books on the
// discs and media mounted now; a chooser for any other book, and a book's
// folder dropped on the window. The reader picks one; the caller opens it.
class CLibraryWindow : public wxDialog {
public:
    struct CSettings {
        wxString m_strStateFolder;                     // where the shelf of books is kept
        std::function<bool(const wxString&)> m_isBook; // whether a medium's folder holds a book
    };

    CLibraryWindow(wxWindow* parent, CSettings settings);
    ~CLibraryWindow() override;

    // Runs the library modally. True, with the book argument (a folder or a
    // book's program), when the reader chose a book; false when the library
    // was closed.
    bool Choose(wxString& book);

    // The chooser on its own: the reader picks a book's folder, start page,
    // program or autorun.inf, with the books of the shelf kept in
    // `stateFolder` beside its list. True, with the book argument, when one
    // was picked.
    static bool ChooseFile(wxWindow* parent, const wxString& stateFolder, wxString& book);

private:
    struct CItem {
        wxString m_strFolder;
        wxString m_strTitle;
        bool m_bPicture = false;
        wxString m_strLastRead;
    };

    void FillBooks();
    void FillMedia();
    void ShowEmptyState();
    void TraceLibrary() const;
    void OnActivated(wxDataViewEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnOpenFile();
    void RemoveSelected();
    bool TypeAhead(wxDataViewListCtrl& list, const std::vector<CItem>& items, wxChar letter);
    void Open(const wxString& picked);

    CSettings m_settings;
    wxDataViewListCtrl* m_pBooks = nullptr;
    wxDataViewListCtrl* m_pMedia = nullptr;
    wxStaticText* m_pEmpty = nullptr;
    wxStaticText* m_pMediaHeading = nullptr;
    wxButton* m_pRemove = nullptr;
    std::vector<CItem> m_books;
    std::vector<CItem> m_media;
    std::unique_ptr<CMediaShelf> m_pMediaShelf;
    wxString m_strTyped; // what the reader typed to find a book
    wxTimer m_typedTimeout;
    wxString m_strChosen;
    wxString m_strEmpty; // what an empty library says
};
