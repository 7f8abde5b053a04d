/*
 * Gives tests a place on the real disk to lay out books, CDs and state folders, creating entries
 * by relative path and returning their full paths.
 */
#pragma once

#include <wx/string.h>

#include <filesystem>
#include <fstream>
#include <string>

// A fresh folder under the system's temporary folder, removed with the
// object. Paths are given and returned as UTF-8 text.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp writes the unique name over the X's, so it needs a string it can change.
        std::string pattern = (std::filesystem::temp_directory_path() / "quire-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_path = pattern;
    }
    ~TempFolder()
    {
        // Errors are dropped, because an exception leaving a destructor would end the program.
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    // With two owners, the first to go would remove the folder under the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    wxString Path() const { return wxString::FromUTF8(m_path.string()); }
    wxString Path(const std::string& relative) const
    {
        return wxString::FromUTF8((m_path / std::filesystem::u8path(relative)).u8string());
    }

    void MakeFolder(const std::string& relative) const
    {
        std::filesystem::create_directories(m_path / std::filesystem::u8path(relative));
    }
    void MakeFile(const std::string& relative, const std::string& content = "x") const
    {
        const auto file = m_path / std::filesystem::u8path(relative);
        // Parents come first, as opening a file does not create them.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

private:
    std::filesystem::path m_path;
};
