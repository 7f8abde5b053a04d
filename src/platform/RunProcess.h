#pragma once

#include <wx/arrstr.h>

namespace Quire::Viewer {

// The exit code reported for a program that still runs when the wait ends,
// the one Windows reports.
constexpr unsigned PROCESS_STILL_RUNNING = 259;

// Starts `argv` (program first) in a session of its own with the viewer's
// current folder and the environment the reader gave the viewer
// (CProgramEnvironment), never through a shell. A Windows program
// (a file beginning with "MZ") runs through `wine` when that is on the PATH,
// and otherwise does not start. With `wait`, waits at most `timeoutMs`
// (0: no limit) and stores the exit code in `exitCode`, or
// PROCESS_STILL_RUNNING when the program still runs. False when the program
// could not be started; `exitCode` is then left as the caller set it.
// Programs are reaped when they end, whether waited for or not.
bool RunProcess(const wxArrayString& argv, bool wait, unsigned timeoutMs, unsigned* exitCode);

} // namespace Quire::Viewer
