#pragma once

#include <string>

class wxWebView;

// Prints the page of a browser through the desktop's print dialog, over the
// browser's window: the engine lays the page out, the dialog picks the
// printer (or a file) and the settings.
class CPagePrinter {
public:
    enum class EVia { Script, Key, Movie, Menu };

    // A page's window.print() shows the dialog for that page.
    static void Serve(wxWebView& browser);

    // The next window.print() of a page of `browser` prints a movie's frame
    // that the compatibility layer laid out for printing: a movie's print
    // action, which the trace tells apart from the page's own print.
    static void ExpectMoviePrint(wxWebView& browser);

    // A movie's PrintJob.start(): shows the dialog for the window of
    // `browser` and keeps what the reader chose; whether the reader accepted.
    static bool StartMovieJob(wxWebView& browser);

    // The paper of the job the reader accepted for `browser`, as JSON: its
    // size and that of its printable part, in points, and its orientation
    // ("portrait" or "landscape"), the fields named as ActionScript 3's
    // PrintJob names them; null where no job was started.
    static std::string MovieJobPaper(const wxWebView& browser);

    // The job's send(): the next window.print() of a page of `browser`
    // prints with what the reader chose, without a dialog. False where no
    // job was started.
    static bool SendMovieJob(wxWebView& browser);

    // Shows the dialog for the page of `browser`, and prints what the reader
    // chose; the printing ends later.
    static void Print(wxWebView& browser, EVia via);
};
