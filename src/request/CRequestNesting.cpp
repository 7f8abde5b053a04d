/*
 * Keeps the texts of running commands as a stack that the guard fills and MayRun searches.
 */
#include "request/CRequestNesting.h"

#include <algorithm>

namespace Quire::Viewer {

bool CRequestNesting::MayRun(const wxString& text) const
{
    return m_running.size() < MAX_DEPTH && std::find(m_running.begin(), m_running.end(), text) == m_running.end();
}

CRequestNesting::CRunning::CRunning(CRequestNesting& nesting, const wxString& text) : m_nesting(nesting)
{
    m_nesting.m_running.push_back(text);
}

CRequestNesting::CRunning::~CRunning()
{
    // Removes the newest entry whatever its text, so guards must end in reverse order.
    m_nesting.m_running.pop_back();
}

} // namespace Quire::Viewer
