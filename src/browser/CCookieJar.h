#pragma once

#include "browser/CKeptFile.h"

#include <wx/string.h>

#include <ctime>
#include <string>
#include <vector>

// The cookies of the book's pages. The engine keeps none for the book's
// scheme; Internet Explorer kept a local page's as it kept a web site's, and
// books keep the last lesson or a score in them. So the viewer keeps them
// for the book, as `document.cookie` reads and writes them: a cookie with
// an expiry (`expires` or `max-age`) in the book's own file until it
// expires, one without until the viewer exits, each seen by the pages under
// its `path`, removed by an expiry in the past.
class CCookieJar {
public:
    // At most this many cookies, as Internet Explorer kept for a site; a
    // new one then takes the place of the oldest.
    static constexpr size_t MOST_COOKIES = 50;
    // The longest name and value a cookie may have, together, in bytes.
    static constexpr size_t LONGEST_COOKIE = 4096;

    // `file`: where the cookies with an expiry are kept (empty: nowhere).
    explicit CCookieJar(const wxString& file = wxString());

    // Reads the kept cookies. False, with why, when the file is there but
    // cannot be read: then this reading keeps its cookies to itself.
    bool Load(std::string& failure);

    // What `document.cookie` gives the page whose URL path is `pagePath`:
    // "name=value; name2=value2", longer paths first.
    std::string Read(const std::string& pagePath, std::time_t now) const;

    // A page's `document.cookie = text`. False, with why, when the kept
    // cookies could not be written; the cookie is set all the same.
    bool Write(const std::string& text, const std::string& pagePath, std::time_t now, std::string& failure);

private:
    struct CCookie {
        std::string m_name;
        std::string m_value;
        std::string m_path;
        std::time_t m_expires = 0; // 0: until the viewer exits
        unsigned long m_order = 0; // when it was first set
    };

    bool Save(std::time_t now, std::string& failure) const;
    static bool PathMatches(const std::string& cookiePath, const std::string& pagePath);

    CKeptFile m_file;
    std::vector<CCookie> m_cookies;
    unsigned long m_nextOrder = 0;
};
