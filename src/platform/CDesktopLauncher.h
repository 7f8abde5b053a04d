#pragma once

#include <wx/string.h>

namespace Quire::Viewer {

// Hands addresses, documents and programs to the desktop, as the Windows
// shell's "open" did.
class CDesktopLauncher {
public:
    // How the desktop was asked to open a target.
    enum class EHow {
        Browser,      // the default web browser
        Document,     // the default handler of the file's type
        Program,      // a program of the book: started directly, or a Windows program through its handler
        QuestionBank, // the question-bank program
    };

    struct Outcome {
        bool opened = false; // false when nothing could open the target
        EHow how = EHow::Document;
        wxString target; // what was handed over: an address, a file URI or a program path
    };

    // Opens `address` in the default web browser. An address without scheme
    // ("www.x.com") is taken for "http://".
    static Outcome OpenWebAddress(const wxString& address);

    // Opens a file of the book: a native executable (ELF or "#!" script with
    // the executable bit) starts directly; anything else, a Windows program
    // included (Wine handles those where installed), goes to the default
    // handler of its type.
    static Outcome OpenBookFile(const wxString& path);

    // Starts the question-bank program as a file of the book would be opened.
    static Outcome OpenQuestionBank(const wxString& path);
};

} // namespace Quire::Viewer
