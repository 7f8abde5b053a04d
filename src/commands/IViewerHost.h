#pragma once

#include "platform/ReadRegString.h"

#include <wx/arrstr.h>
#include <wx/string.h>

namespace Quire::Viewer {

// The buttons of a message box: OK with the exclamation icon, or Yes and No
// with the question icon.
enum class EMessageButtons { Ok, YesNo };
enum class EMessageAnswer { Ok, Yes, No };

// What a command asks the desktop to open.
enum class EOpenKind {
    WebAddress,   // in the desktop's web browser
    BookFile,     // a document or program of the book, with the desktop's default action
    QuestionBank, // the question-bank program, started without owner window
};

// A popup window as the popup command wants it shown.
struct CPopupRequest {
    wxString m_strCaption;
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bMaximized = false;
    bool m_bSizingBorder = false;
    // Width and height are of the page's area rather than the window's.
    bool m_bClientSize = false;
    // What the popup's browser loads: an address with a host, a `file://`
    // URL, or the absolute path of the temporary page.
    wxString m_strTarget;
    // The temporary page written for this popup, or empty.
    wxString m_strTempPage;
};

// The viewer as the commands see it: the shared paths and settings, and the
// only way the commands reach windows, the desktop, the registry and other
// processes. The viewer implements it (and writes the trace for what passes
// through it); tests replace it, so command logic runs without a display.
class IViewerHost {
public:
    virtual ~IViewerHost() = default;

    // Closes the main window as its close box would, without closing the
    // page's document first; the viewer's run ends with it.
    virtual void CloseMainWindow() = 0;

    // The folder of the page on display, the base for relative paths.
    virtual wxString GetPageFolder() const = 0;

    // The folder the viewer lies in, ending in a separator.
    virtual wxString GetModuleFolder() const = 0;

    // The folder for the files the viewer generates, without trailing
    // separator; empty when none is known.
    virtual wxString GetCacheFolder() const = 0;

    // The legacy code page of the reader (by the name iconv knows), in which
    // the viewer writes the pages it generates.
    virtual wxString GetCodePage() const = 0;

    // Reads a string value of the registry, as ReadRegString does.
    virtual bool ReadRegString(ERegistryRoot root, const wxString& keyPath, const wxString& valueName,
                               wxString& text) = 0;

    // Shows a message box captioned with the book name and waits for it.
    virtual EMessageAnswer ShowMessage(const wxString& text, EMessageButtons buttons) = 0;

    // Hands `target` to the desktop. False when nothing could open it.
    virtual bool OpenWithDesktop(const wxString& target, EOpenKind kind) = 0;

    // Starts `argv` (program first) detached, never through a shell. With
    // `wait`, waits at most `timeoutMs` (0: no limit) and stores the exit
    // code, or 259 when the program still runs. False when it did not start.
    virtual bool RunProcess(const wxArrayString& argv, bool wait, unsigned timeoutMs, unsigned* exitCode) = 0;

    // Opens a modeless popup window owned by the main window, placed and
    // framed as asked, and starts loading its target. False when no window
    // could be made, or too many are open already (the reader is told);
    // then none is left behind.
    virtual bool OpenPopup(const CPopupRequest& popup) = 0;

    // Shows `folder` in the file explorer, modal over the main window, and
    // returns when the reader has closed it.
    virtual void ShowFolder(const wxString& folder) = 0;

    // Ends the viewer's process at once with `code`, no window closed.
    virtual void ExitProcess(int code) = 0;
};

} // namespace Quire::Viewer
