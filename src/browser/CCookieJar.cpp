/*
 * Keeps cookies in one list in memory and mirrors those with an expiry to a JSON file. A page's
 * write is parsed into a cookie that replaces the one of the same name and path, and the file is
 * rewritten only when the change concerns it. Reads pick the cookies by path and expiry and join
 * them into one string. An expired cookie may stay in the list, so reading and saving each compare
 * it with the caller's clock.
 */
#include "browser/CCookieJar.h"

#include "browser/CCookieDate.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

std::string Trimmed(const std::string& text)
{
    // "  a b " has its first kept character at 2 and its last at 4, so 3 characters are copied.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

std::string Lower(std::string text)
{
    // The unsigned char matters: tolower is undefined for the negative values that non-ASCII bytes
    // may have as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The folder of a page's path, which a cookie without `path` belongs to.
std::string DefaultPath(const std::string& pagePath)
{
    // "/book/a.htm" gives "/book", and "/a.htm" gives "/". Without any slash the position is npos,
    // which the test of the first character catches before substr.
    const size_t slash = pagePath.rfind('/');
    if (pagePath.empty() || pagePath[0] != '/' || slash == 0)
        return "/";
    return pagePath.substr(0, slash);
}

} // namespace

CCookieJar::CCookieJar(const wxString& file) : m_file(file, "cookies")
{
}

bool CCookieJar::Load(std::string& failure)
{
    nlohmann::json kept;
    if (!m_file.Read(kept, failure))
        return false;
    // Content other than an array counts as no cookies, not as a failure.
    if (!kept.is_array())
        return true;
    for (const nlohmann::json& entry : kept) {
        // A missing key yields null here, which fails the type test, so a malformed entry is
        // skipped and the others still load.
        if (!entry.is_object() || !entry.value("name", nlohmann::json()).is_string()
            || !entry.value("value", nlohmann::json()).is_string() || !entry.value("path", nlohmann::json()).is_string()
            || !entry.value("expires", nlohmann::json()).is_number_integer())
            continue;
        CCookie cookie;
        cookie.m_name = entry["name"].get<std::string>();
        cookie.m_value = entry["value"].get<std::string>();
        cookie.m_path = entry["path"].get<std::string>();
        cookie.m_expires = entry["expires"].get<std::time_t>();
        cookie.m_order = m_nextOrder++;
        if (cookie.m_expires > 0 && m_cookies.size() < MOST_COOKIES)
            m_cookies.push_back(cookie);
    }
    return true;
}

bool CCookieJar::PathMatches(const std::string& cookiePath, const std::string& pagePath)
{
    if (pagePath.compare(0, cookiePath.size(), cookiePath) != 0)
        return false;
    // A prefix must end at a folder boundary: "/a" matches "/a" and "/a/b.htm" but not "/ab.htm".
    return pagePath.size() == cookiePath.size() || cookiePath.back() == '/' || pagePath[cookiePath.size()] == '/';
}

std::string CCookieJar::Read(const std::string& pagePath, std::time_t now) const
{
    std::vector<const CCookie*> seen;
    for (const CCookie& cookie : m_cookies)
        if ((cookie.m_expires == 0 || cookie.m_expires > now) && PathMatches(cookie.m_path, pagePath))
            seen.push_back(&cookie);
    // Equal path lengths fall back to the order of first setting.
    std::stable_sort(seen.begin(), seen.end(), [](const CCookie* a, const CCookie* b) {
        return a->m_path.size() != b->m_path.size() ? a->m_path.size() > b->m_path.size() : a->m_order < b->m_order;
    });
    std::string text;
    for (const CCookie* cookie : seen) {
        if (!text.empty())
            text += "; ";
        text += cookie->m_name.empty() ? cookie->m_value : cookie->m_name + "=" + cookie->m_value;
    }
    return text;
}

bool CCookieJar::Write(const std::string& text, const std::string& pagePath, std::time_t now, std::string& failure)
{
    std::istringstream parts(text);
    std::string pair;
    std::getline(parts, pair, ';');
    CCookie cookie;
    const size_t equals = pair.find('=');
    // Only the first "=" splits: "a=b=c" is "a" with "b=c", while "abc" is a value without a name.
    cookie.m_name = equals == std::string::npos ? std::string() : Trimmed(pair.substr(0, equals));
    cookie.m_value = Trimmed(equals == std::string::npos ? pair : pair.substr(equals + 1));
    if (cookie.m_name.size() + cookie.m_value.size() > LONGEST_COOKIE
        || (cookie.m_name.empty() && cookie.m_value.empty()))
        return true;
    cookie.m_path = DefaultPath(pagePath);
    bool expired = false;
    bool hasMaxAge = false;
    std::string attribute;
    while (std::getline(parts, attribute, ';')) {
        const size_t is = attribute.find('=');
        const std::string name = Lower(Trimmed(attribute.substr(0, is)));
        const std::string value = is == std::string::npos ? std::string() : Trimmed(attribute.substr(is + 1));
        // max-age beats expires wherever it stands: it overwrites an earlier date, and hasMaxAge
        // blocks a later one.
        if (name == "max-age" && !value.empty() && value.find_first_not_of("-0123456789") == std::string::npos) {
            const long long seconds = std::strtoll(value.c_str(), nullptr, 10);
            hasMaxAge = true;
            expired = seconds <= 0;
            // Capped at 400 days, 34560000 seconds, before the addition, so a huge max-age cannot
            // overflow the time.
            cookie.m_expires = expired ? 0
                                       : now + static_cast<std::time_t>(std::min<long long>(seconds, 400LL * 86400));
        } else if (name == "expires" && !hasMaxAge) {
            if (const std::optional<std::time_t> date = CCookieDate::Parse(value)) {
                expired = *date <= now;
                cookie.m_expires = expired ? 0 : *date;
            }
        } else if (name == "path" && !value.empty() && value[0] == '/') {
            cookie.m_path = value;
        }
    }

    const auto same = std::find_if(m_cookies.begin(), m_cookies.end(), [&cookie](const CCookie& kept) {
        return kept.m_name == cookie.m_name && kept.m_path == cookie.m_path;
    });
    // The file changes only when a cookie with an expiry comes or goes.
    bool changesKept = cookie.m_expires != 0;
    if (same != m_cookies.end()) {
        // Replacing or removing a cookie that had an expiry must also rewrite the file, or the old
        // one would return at the next load.
        changesKept = changesKept || same->m_expires != 0;
        cookie.m_order = same->m_order;
        m_cookies.erase(same);
    } else {
        cookie.m_order = m_nextOrder++;
    }
    if (!expired) {
        // A replaced cookie has already left the list, so setting it again pushes out no other.
        if (m_cookies.size() >= MOST_COOKIES)
            m_cookies.erase(std::min_element(m_cookies.begin(), m_cookies.end(),
                                             [](const CCookie& a, const CCookie& b) { return a.m_order < b.m_order; }));
        m_cookies.push_back(cookie);
    }
    return !changesKept || Save(now, failure);
}

bool CCookieJar::Save(std::time_t now, std::string& failure) const
{
    nlohmann::json kept = nlohmann::json::array();
    for (const CCookie& cookie : m_cookies)
        if (cookie.m_expires > now)
            kept.push_back({{"name", cookie.m_name},
                            {"value", cookie.m_value},
                            {"path", cookie.m_path},
                            {"expires", static_cast<long long>(cookie.m_expires)}});
    return m_file.Write(kept, failure);
}
