/*
 * Holds the documents in one JSON object in memory and rewrites the whole file at each accepted
 * save. Load fills the object, and Document and Save then work from it alone, both treating
 * expired entries as absent. The caller supplies the current time.
 */
#include "browser/CUserDataStore.h"

namespace {

// The newline keeps the parts apart: "a" with "bc" and "ab" with "c" give different keys.
std::string KeyOf(const std::string& folder, const std::string& name)
{
    return folder + "\n" + name;
}

bool Expired(const nlohmann::json& entry, std::time_t now)
{
    // An expiry of 100 is already past when now is 100.
    const std::time_t expires = entry["expires"].get<std::time_t>();
    return expires != 0 && expires <= now;
}

} // namespace

CUserDataStore::CUserDataStore(const wxString& file) : m_file(file, "userData")
{
}

bool CUserDataStore::Load(std::string& failure)
{
    nlohmann::json kept;
    if (!m_file.Read(kept, failure))
        return false;
    if (!kept.is_object())
        return true;
    // Entries of another shape are skipped here, because Expired and Document read both members
    // without checking.
    for (const auto& [key, entry] : kept.items())
        if (entry.is_object() && entry.value("xml", nlohmann::json()).is_string()
            && entry.value("expires", nlohmann::json()).is_number_integer())
            m_documents[key] = entry;
    return true;
}

std::optional<std::string> CUserDataStore::Document(const std::string& folder, const std::string& name,
                                                    std::time_t now) const
{
    const auto found = m_documents.find(KeyOf(folder, name));
    if (found == m_documents.end() || Expired(*found, now))
        return std::nullopt;
    return (*found)["xml"].get<std::string>();
}

CUserDataStore::ESaved CUserDataStore::Save(const std::string& folder, const std::string& name, const std::string& xml,
                                            std::time_t expires, std::time_t now, std::string& failure)
{
    if (xml.size() > LARGEST_DOCUMENT)
        return ESaved::TooLarge;
    const std::string key = KeyOf(folder, name);
    // The document being replaced is not counted: with 1,000,000 bytes in other documents, 48,576
    // remain for this one.
    size_t total = xml.size();
    for (const auto& [other, entry] : m_documents.items())
        if (other != key && !Expired(entry, now))
            total += entry["xml"].get_ref<const std::string&>().size();
    if (total > LARGEST_STORE)
        return ESaved::TooLarge;
    m_documents[key] = {{"xml", xml}, {"expires", static_cast<long long>(expires)}};
    nlohmann::json kept = nlohmann::json::object();
    // Expired entries are left out of the file but stay in memory.
    for (const auto& [other, entry] : m_documents.items())
        if (!Expired(entry, now))
            kept[other] = entry;
    return m_file.Write(kept, failure) ? ESaved::Saved : ESaved::NotKept;
}
