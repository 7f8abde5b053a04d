/*
 * Keeps, for each variable the viewer overrides, the value it set and the one the reader had, in a
 * list shared by the whole process. SetForViewer fills the list, Changes compares it with the live
 * environment to decide what to restore, and Entries applies those changes to a copy of the
 * environment, leaving the process's own untouched.
 */
#include "platform/CProgramEnvironment.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Quire::Viewer {

namespace {

// A variable the viewer set for itself: the value it set and the reader's.
struct COwnVariable {
    std::string m_name;
    std::string m_viewerValue;
    std::optional<std::string> m_readerValue;
};

std::vector<COwnVariable>& OwnVariables()
{
    static std::vector<COwnVariable> variables;
    return variables;
}

std::optional<std::string> Current(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace

void CProgramEnvironment::SetForViewer(const std::string& name, const std::string& value)
{
    std::vector<COwnVariable>& variables = OwnVariables();
    const auto own = std::find_if(variables.begin(), variables.end(),
                                  [&](const COwnVariable& variable) { return variable.m_name == name; });
    // This must be read before setenv below overwrites it. If the reader had no X, setting it to
    // "1" and then "2" finds "1" the second time, the viewer's own value, so "none" stays
    // remembered; had other code made it "5", that would become the reader's value.
    const std::optional<std::string> current = Current(name);
    if (own == variables.end())
        variables.push_back({name, value, current});
    else {
        // Still the viewer's own value: the reader's stays as remembered.
        if (current != own->m_viewerValue)
            own->m_readerValue = current;
        own->m_viewerValue = value;
    }
    setenv(name.c_str(), value.c_str(), 1);
}

std::vector<CProgramEnvironment::CVariable> CProgramEnvironment::Changes()
{
    std::vector<CVariable> changes;
    // A variable changed since by someone else is theirs to pass on.
    for (const COwnVariable& variable : OwnVariables())
        if (Current(variable.m_name) == variable.m_viewerValue)
            changes.push_back({variable.m_name, variable.m_readerValue});
    return changes;
}

std::vector<std::string> CProgramEnvironment::Entries()
{
    const std::vector<CVariable> changes = Changes();
    const auto changed = [&](const char* entry) {
        return std::any_of(changes.begin(), changes.end(), [entry](const CVariable& change) {
            // The "=" check keeps a change to LANG from also matching "LANGUAGE=...". It runs only
            // after the whole name matched, so the index stays within the entry.
            return std::strncmp(entry, change.m_name.c_str(), change.m_name.size()) == 0
                   && entry[change.m_name.size()] == '=';
        });
    };
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry)
        if (!changed(*entry))
            entries.emplace_back(*entry);
    // A change without a value adds nothing, and its old entry was skipped above, so the program
    // starts with that variable unset.
    for (const CVariable& change : changes)
        if (change.m_value)
            entries.push_back(change.m_name + "=" + *change.m_value);
    return entries;
}

} // namespace Quire::Viewer
