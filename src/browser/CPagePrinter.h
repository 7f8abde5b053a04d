#pragma once

class wxWebView;

// Prints the page of a browser through the desktop's print dialog, over the
// browser's window: the engine lays the page out, the dialog picks the
// printer (or a file) and the settings.
class CPagePrinter {
public:
    enum class EVia { Script, Key };

    // A page's window.print() shows the dialog for that page.
    static void Serve(wxWebView& browser);

    // Shows the dialog for the page of `browser`, and prints what the reader
    // chose; the printing ends later.
    static void Print(wxWebView& browser, EVia via);
};
