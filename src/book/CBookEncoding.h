#pragma once

#include <wx/string.h>

// The text encoding the reader chose for a book's pages that declare none,
// kept in the book's data folder ("encoding") so the book opens in it next
// time; nothing kept means the code page of the reader's language.
class CBookEncoding {
public:
    // `dataFolder`: the book's data folder (CBookDataFolder::DataPath).
    explicit CBookEncoding(const wxString& dataFolder) : m_strDataFolder(dataFolder) {}

    // The encoding kept, as the reader chose it ("CP949"); empty when none.
    wxString Load() const;

    // Keeps `name`; an empty name forgets the choice. False when it could
    // not be written.
    bool Save(const wxString& name) const;

    static const char FILE_NAME[];

private:
    wxString m_strDataFolder;
};
