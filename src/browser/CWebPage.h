#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

class wxWebView;
typedef struct _GAsyncResult GAsyncResult;
typedef struct _GCancellable GCancellable;
typedef struct _GObject GObject;

// Calls global script functions of the page shown in a browser. Calls are
// sent without waiting: a page's function may navigate, which runs the
// request cycle again, and a waiting call would then hang the viewer. Their
// outcome arrives later and is kept as the last error.
class CWebPage {
public:
    CWebPage();
    virtual ~CWebPage();
    CWebPage(const CWebPage&) = delete;
    CWebPage& operator=(const CWebPage&) = delete;

    // Takes `document` as the browser whose page is called. Null keeps the
    // earlier one and records "NULL pointer".
    bool AttachDocument(wxWebView* document);
    bool HasDocument() const { return m_pDocument != nullptr; }

    // Sends the call of `function` with `arguments`, as string literals.
    // False, recording "Cannot GetScript", without a document.
    bool CallScriptFunction(const wxString& function, const wxArrayString& arguments);

    // Runs `document.close()` on the held document and waits for it; only
    // for closing the viewer, never from inside a script call.
    void CloseDocument();

    const wxString& GetLastError() const { return m_strLastError; }

    // Told of each call's outcome: whether the function ran, and the last
    // error text when it did not.
    std::function<void(bool called, const wxString& lastError)> m_onCallFinished;

private:
    void RecordError(const wxString& cause);
    static void OnCallAnswered(GObject* view, GAsyncResult* result, void* data);

    wxWebView* m_pDocument = nullptr;
    wxString m_strLastError;
    // Cancelled with the page, so that no answer reaches it afterwards.
    GCancellable* m_pPending;
};
