#pragma once

#include <wx/string.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

// Sets the time of the last change of `path`, in seconds since the epoch.
inline void SetModified(const wxString& path, time_t seconds)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.utf8_string().c_str(), times, 0), 0) << path;
}
