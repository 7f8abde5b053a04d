#pragma once

// The catalogue of the viewer's own texts (its windows, menus and
// command-line messages), in the reader's language where the viewer has one;
// the messages of the book's commands are never translated.
class CReaderTranslations {
public:
    // Loads the catalogue from the viewer's locale folder (beside it, or the
    // installation's) for the language of the user's locale; English texts
    // stay when there is none. Works before the toolkit starts, so the
    // command line's answers are translated too.
    static void Install();
};
