/*
 * Opens targets through GIO's default handlers, or starts them directly when they are native
 * executables. Web addresses and files both end as a URI in one launch function, which rebuilds
 * the reader's environment for the handler; each result also tells which way was taken and what
 * was handed over.
 */
#include "platform/CDesktopLauncher.h"

#ifdef _WIN32
// FIXME: Windows hands every target to ShellExecuteW with the verb "open".
#error "CDesktopLauncher has no Windows implementation yet"
#endif

#include "platform/CFileLookup.h"
#include "platform/CProgramEnvironment.h"
#include "platform/CProgramFile.h"
#include "platform/RunProcess.h"

#include <gio/gio.h>

#include <cstring>

namespace Quire::Viewer {

namespace {

using EFileKind = CProgramFile::EKind;

// Whether `address` begins with a scheme. A "scheme" with a dot is a host
// name followed by a port ("www.x.com:8080").
bool HasScheme(const wxString& address)
{
    gchar* scheme = g_uri_parse_scheme(address.utf8_str());
    const bool has = scheme && !std::strchr(scheme, '.');
    g_free(scheme);
    return has;
}

bool LaunchDefault(const wxString& uri)
{
    // The handler gets the environment the reader gave the viewer.
    GAppLaunchContext* context = g_app_launch_context_new();
    // A change without a value removes the variable from the handler's environment instead of
    // setting it.
    for (const CProgramEnvironment::CVariable& change : CProgramEnvironment::Changes()) {
        if (change.m_value)
            g_app_launch_context_setenv(context, change.m_name.c_str(), change.m_value->c_str());
        else
            g_app_launch_context_unsetenv(context, change.m_name.c_str());
    }
    GError* error = nullptr;
    const bool launched = g_app_info_launch_default_for_uri(uri.utf8_str(), context, &error);
    if (error)
        g_error_free(error);
    g_object_unref(context);
    return launched;
}

wxString FileUri(const wxString& path)
{
    GFile* file = g_file_new_for_path(CFileLookup::ToFsPath(path).c_str());
    gchar* uri = g_file_get_uri(file);
    const wxString result = wxString::FromUTF8(uri);
    g_free(uri);
    g_object_unref(file);
    return result;
}

CDesktopLauncher::Outcome OpenFile(const wxString& path, bool isQuestionBank)
{
    using EHow = CDesktopLauncher::EHow;
    const EFileKind kind = CProgramFile::KindOf(path);
    // The question bank keeps its own label whatever its file kind; the kind alone still decides
    // below whether it starts directly.
    const EHow how = isQuestionBank ? EHow::QuestionBank : kind == EFileKind::Document ? EHow::Document : EHow::Program;
    // A direct start reports the plain path as its target, the handler route the file URI.
    if (kind == EFileKind::NativeExecutable)
        return {RunProcess(wxArrayString(1, &path), false, 0, nullptr), how, path};
    const wxString uri = FileUri(path);
    return {LaunchDefault(uri), how, uri};
}

} // namespace

CDesktopLauncher::Outcome CDesktopLauncher::OpenWebAddress(const wxString& address)
{
    const wxString uri = HasScheme(address) ? address : wxS("http://") + address;
    return {LaunchDefault(uri), EHow::Browser, uri};
}

CDesktopLauncher::Outcome CDesktopLauncher::OpenBookFile(const wxString& path)
{
    return OpenFile(path, false);
}

CDesktopLauncher::Outcome CDesktopLauncher::OpenQuestionBank(const wxString& path)
{
    return OpenFile(path, true);
}

} // namespace Quire::Viewer
