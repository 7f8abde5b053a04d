/*
 * Words a time by calendar day, not by hours gone by.
 */
#include "library/CLastReadText.h"

#include <wx/datetime.h>
#include <wx/translation.h>

wxString CLastReadText::Of(std::int64_t when, std::int64_t now)
{
    if (when <= 0)
        return wxString();
    const wxDateTime read(static_cast<time_t>(when));
    const wxDateTime today = wxDateTime(static_cast<time_t>(now)).GetDateOnly();
    if (read.GetDateOnly() == today)
        return wxString::Format(_("Today, %s"), read.Format(wxS("%H:%M")));
    // A calendar day is taken off, not 24 hours, so days when the clocks change count correctly.
    if (read.GetDateOnly() == today - wxDateSpan::Day())
        return wxString::Format(_("Yesterday, %s"), read.Format(wxS("%H:%M")));
    return read.Format(wxS("%Y-%m-%d"));
}
