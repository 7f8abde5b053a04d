#pragma once

// The catalogue of the viewer's own texts (find bar, zoom, ...), in the
// reader's language where the viewer has one; the messages of the book's
// commands are never translated.
class CReaderTranslations {
public:
    // Loads the catalogue from the viewer's locale folder (beside it, or the
    // installation's) for the language of the user's locale; English texts
    // stay when there is none.
    static void Install();
};
