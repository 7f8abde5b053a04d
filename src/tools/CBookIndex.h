#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Every file and folder of a book, read once, so that the check finds a
// name as the viewer would (letter case ignored, legacy names read in the
// book's code page) without touching the disk again. The walk stays inside
// the book: it follows no link to a folder, takes a linked file only when
// it lies in the book, and stops at a depth and a count.
class CBookIndex {
public:
    static constexpr int MAX_DEPTH = 32;
    static constexpr std::size_t MAX_ENTRIES = 200000;

    struct CEntry {
        std::string m_strDiskPath; // relative to the book, "/"-separated, the bytes on disk
        std::string m_strName;     // the same as UTF-8, legacy names decoded
        bool m_bFolder = false;
        bool m_bLegacyName = false; // some name on the path is not UTF-8 on disk
        std::uint64_t m_nSize = 0;
    };

    // Reads the book under `root` (an absolute folder), legacy names in the
    // code page `iconvName`. False when `root` cannot be read.
    bool Read(const std::string& root, const wxString& iconvName);
    // The entry that `name` (relative, "/"-separated, UTF-8) names in any
    // letter case; among twins the first in name order. Null when none.
    const CEntry* Find(const std::string& name) const;
    const std::vector<CEntry>& Entries() const { return m_entries; }
    // Groups of entries whose names differ only in letter case.
    std::vector<std::vector<const CEntry*>> Twins() const;
    // Whether the walk stopped at its depth or count before the book's end.
    bool Truncated() const { return m_bTruncated; }
    const std::string& Root() const { return m_strRoot; }

    // `path` (absolute, "/"-separated, UTF-8) relative to the book, "." and
    // ".." steps and doubled separators resolved. False when it leads out
    // of the book.
    bool Relative(const std::string& path, std::string& relative) const;

private:
    void ReadFolder(const std::string& diskFolder, const std::string& nameFolder, bool legacy, int depth);

    std::string m_strRoot;
    std::string m_strRealRoot;
    wxString m_strIconvName;
    std::vector<CEntry> m_entries;
    std::unordered_map<std::string, std::vector<std::size_t>> m_byFolded;
    bool m_bTruncated = false;
};
