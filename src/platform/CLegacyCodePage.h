#pragma once

#include <wx/string.h>

// The code page that Windows used for text without a declared encoding in
// the user's language. Pages without a charset are decoded with it, and the
// viewer writes its generated page in it.
class CLegacyCodePage {
public:
    // From a locale name such as "ko_KR.UTF-8" (empty, "C", "POSIX": 1252).
    static CLegacyCodePage ForLocale(const wxString& locale);

    // The locale of this process's environment: LC_ALL, LC_CTYPE, LANG.
    static wxString EnvironmentLocale();

    // A name the user chose ("949", "CP949", "windows-949", "euc-kr", ...).
    // A name the table does not know is used as it stands.
    static CLegacyCodePage Named(const wxString& name);

    wxString m_strWebCharset; // the label the browser knows
    wxString m_strIconvName;  // the name the converter knows
};
