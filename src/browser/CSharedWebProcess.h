#pragma once

class wxWebView;
typedef struct _WebKitWebContext WebKitWebContext;

// While one lives, a browser that wxWidgets makes joins the web process of
// `related` (null: a process of its own), as a window that a page opened
// shares its opener's. wxWidgets makes each browser's engine view itself,
// with no way to relate it to another.
//
// A browser made for a window that a page opened (`opened`) is given its
// page by the engine, or written by the opener: the empty page wxWidgets
// loads into each browser it makes would replace either, and is left out.
class CSharedWebProcess {
public:
    enum class EFor { OwnPage, OpenedWindow };

    explicit CSharedWebProcess(const wxWebView* related, EFor made = EFor::OwnPage);
    ~CSharedWebProcess();
    CSharedWebProcess(const CSharedWebProcess&) = delete;
    CSharedWebProcess& operator=(const CSharedWebProcess&) = delete;

    // The engine context of every browser made from now on: the book's,
    // with its own data (null: the engine's default).
    static void UseContext(WebKitWebContext* context);
};
