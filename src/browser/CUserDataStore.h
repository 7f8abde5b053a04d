#pragma once

#include "browser/CKeptFile.h"

#include <wx/string.h>

#include <nlohmann/json.hpp>

#include <ctime>
#include <optional>
#include <string>

// Internet Explorer's userData behaviour, as the viewer keeps it for the
// book: named XML documents that a page saves and loads again at a later
// reading, each seen by the pages of the folder that saved it, gone once
// its expiry has passed. Sizes as Internet Explorer allowed a page on the
// reader's own machine.
class CUserDataStore {
public:
    static constexpr size_t LARGEST_DOCUMENT = 128 * 1024;
    static constexpr size_t LARGEST_STORE = 1024 * 1024;

    // `file`: where the documents are kept (empty: for this reading only).
    explicit CUserDataStore(const wxString& file = wxString());

    // Reads the kept documents. False, with why, when the file is there but
    // cannot be read: then this reading keeps its documents to itself.
    bool Load(std::string& failure);

    // The document `name` saved by a page of `folder`; none when there is
    // none or it has expired.
    std::optional<std::string> Document(const std::string& folder, const std::string& name, std::time_t now) const;

    enum class ESaved { Saved, TooLarge, NotKept };
    // Saves the document (`expires` 0: without expiry); `NotKept`, with why,
    // when it is kept for this reading only because the file could not be
    // written.
    ESaved Save(const std::string& folder, const std::string& name, const std::string& xml, std::time_t expires,
                std::time_t now, std::string& failure);

private:
    CKeptFile m_file;
    // "folder\nname" -> {"xml", "expires"}, as the file keeps them.
    nlohmann::json m_documents = nlohmann::json::object();
};
