#pragma once

#include <wx/string.h>

#include <string>

// What a book's pages save between readings (storage, the player's shared
// objects, cookies, caches) lies in a folder of the user's own for that
// book alone, never in the book's folder: two books on one account never
// see each other's state. A book is known by the folder it lies in, read as
// the disk spells it and with its links resolved, so the same book gets the
// same folder however it was started.
class CBookDataFolder {
public:
    // `dataHome` and `cacheHome` are the user's folders for kept data and
    // caches; `bookFolder` the folder the book lies in.
    CBookDataFolder(const wxString& dataHome, const wxString& cacheHome, const wxString& bookFolder);

    // The name of a book's folders: 16 hexadecimal digits of a hash of the
    // book folder's resolved path.
    static wxString IdOf(const wxString& bookFolder);

    const wxString& BookFolder() const { return m_strBookFolder; }
    const wxString& DataPath() const { return m_strDataPath; }
    const wxString& CachePath() const { return m_strCachePath; }

    // Creates the data folder, private to the user, and a note in it naming
    // the book. False, with what went wrong, when the book's state cannot be
    // kept there.
    bool Prepare(std::string& failure) const;

    // Whether anything is kept for the book.
    bool Exists() const;

    // Removes everything kept for the book. False, with what went wrong,
    // when some of it stays.
    bool Forget(std::string& failure) const;

    // The note's name in the data folder.
    static const char NOTE[];

private:
    wxString m_strBookFolder;
    wxString m_strDataPath;
    wxString m_strCachePath;
};
