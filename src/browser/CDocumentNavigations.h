#pragma once

#include <wx/string.h>

#include <deque>

// The addresses the viewer's browsers are about to load as documents, of a
// window or of a frame, as the engine's navigation decisions tell them. The
// book's scheme asks here whether a request is for a document: only a
// document the book lacks gets a page that says so; a missing picture,
// script or style sheet fails as it would in any browser.
class CDocumentNavigations {
public:
    // A browser allowed a navigation to `engineUrl`.
    static void Expect(const wxString& engineUrl);

    // Whether a request for `engineUrl` loads a document navigated to; the
    // address is forgotten then. A navigation whose load never asks (a page
    // from the engine's history) is forgotten among the oldest.
    static bool Take(const wxString& engineUrl);

    // How many navigations are kept waiting for their request.
    static constexpr size_t KEPT = 32;

private:
    static std::deque<wxString>& Expected();
};
