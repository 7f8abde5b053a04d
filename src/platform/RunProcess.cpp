#include "platform/RunProcess.h"

#include "platform/CProgramEnvironment.h"
#include "platform/CProgramFile.h"

#ifdef _WIN32
// FIXME: Windows starts the program with CreateProcessW (DETACHED_PROCESS) and waits with WaitForSingleObject.
#error "RunProcess has no Windows implementation yet"
#endif

#include <glib.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Quire::Viewer {

namespace {

// Only a path names a file to look into; a bare name is found on the PATH
// when the program starts.
bool IsWindowsProgram(const wxString& program)
{
    if (!program.Contains(wxS("/")))
        return false;
    return CProgramFile::KindOf(program) == CProgramFile::EKind::WindowsProgram;
}

// The arguments to start, Windows programs behind wine; empty when a Windows
// program cannot run here.
std::vector<std::string> CommandLine(const wxArrayString& argv)
{
    std::vector<std::string> args;
    if (IsWindowsProgram(argv[0])) {
        gchar* wine = g_find_program_in_path("wine");
        if (!wine)
            return args;
        args.emplace_back(wine);
        g_free(wine);
    }
    for (const wxString& arg : argv)
        args.push_back(arg.utf8_string());
    return args;
}

std::optional<pid_t> Spawn(const std::vector<std::string>& args)
{
    std::vector<char*> pointers;
    for (const std::string& arg : args)
        pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);
    const std::vector<std::string> environment = CProgramEnvironment::Entries();
    std::vector<char*> entries;
    for (const std::string& entry : environment)
        entries.push_back(const_cast<char*>(entry.c_str()));
    entries.push_back(nullptr);

    // Detached as Windows' DETACHED_PROCESS is: a session of its own, default
    // signal handling, and none of the viewer's files beyond the standard three.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    pid_t pid = 0;
    const char* program = pointers[0];
    const bool isPath = args[0].find('/') != std::string::npos;
    const int error = isPath ? posix_spawn(&pid, program, &actions, &attributes, pointers.data(), entries.data())
                             : posix_spawnp(&pid, program, &actions, &attributes, pointers.data(), entries.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        return std::nullopt;
    return pid;
}

// Waits for `pid` to end and gives its exit code; none when its status was
// taken by another waiter.
std::optional<unsigned> WaitForExit(pid_t pid)
{
    int status = 0;
    pid_t result = 0;
    do
        result = waitpid(pid, &status, 0);
    while (result < 0 && errno == EINTR);
    if (result != pid)
        return std::nullopt;
    if (WIFEXITED(status))
        return static_cast<unsigned>(WEXITSTATUS(status));
    // A program ended by a signal reports 128 plus the signal, as shells do.
    return 128u + static_cast<unsigned>(WTERMSIG(status));
}

} // namespace

bool RunProcess(const wxArrayString& argv, bool wait, unsigned timeoutMs, unsigned* exitCode)
{
    if (argv.empty())
        return false;
    const std::vector<std::string> args = CommandLine(argv);
    if (args.empty())
        return false;
    const std::optional<pid_t> pid = Spawn(args);
    if (!pid)
        return false;

    // One thread per program waits for its end, so that no program stays a
    // zombie of the viewer, however long it runs; the caller waits on that
    // thread's answer only as long as it asked to.
    std::promise<std::optional<unsigned>> ended;
    std::future<std::optional<unsigned>> exit = ended.get_future();
    std::thread([pid = *pid, ended = std::move(ended)]() mutable { ended.set_value(WaitForExit(pid)); }).detach();
    if (!wait)
        return true;
    if (timeoutMs > 0 && exit.wait_for(std::chrono::milliseconds(timeoutMs)) == std::future_status::timeout) {
        if (exitCode)
            *exitCode = PROCESS_STILL_RUNNING;
        return true;
    }
    const std::optional<unsigned> code = exit.get();
    if (code && exitCode)
        *exitCode = *code;
    return true;
}

} // namespace Quire::Viewer
