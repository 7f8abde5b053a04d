/*
 * Uses GApplication's unique name on the session bus to decide which process shows a book. Claim
 * registers the name: the first process keeps the application object and listens for "activate",
 * while a later one sends that signal to the owner and lets go. Every failure on the way yields
 * NoBus.
 */
#include "platform/CBookInstance.h"

#include <gio/gio.h>

namespace Quire::Viewer {

// Lives on the heap behind the unique_ptr, so its address stays fixed for the signal handler that
// holds it as a raw pointer.
struct CBookInstance::CApplication {
    GApplication* m_pApplication = nullptr;
    std::function<void()> m_onAnotherStart;

    static void Activated(GApplication* /*application*/, gpointer self)
    {
        auto* application = static_cast<CApplication*>(self);
        // Calling an empty std::function would throw into GLib's C code.
        if (application->m_onAnotherStart)
            application->m_onAnotherStart();
    }
};

CBookInstance::CBookInstance() : m_pApplication(std::make_unique<CApplication>())
{
}

CBookInstance::~CBookInstance()
{
    // Null unless Claim returned Owned, as the other outcomes release their object themselves.
    if (m_pApplication->m_pApplication)
        g_object_unref(m_pApplication->m_pApplication);
}

wxString CBookInstance::NameOf(const wxString& appId, const wxString& bookId)
{
    // An element of a bus name may not begin with a digit.
    return appId + wxS(".Book_") + bookId;
}

CBookInstance::EClaim CBookInstance::Claim(const wxString& appId, const wxString& bookId,
                                           std::function<void()> onAnotherStart)
{
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus)
        return EClaim::NoBus;
    // The connection was wanted only as proof that a bus exists.
    g_object_unref(bus);
    const std::string name = NameOf(appId, bookId).utf8_string();
    // An id with a space, for example, makes no valid name and also ends as NoBus.
    if (!g_application_id_is_valid(name.c_str()))
        return EClaim::NoBus;
    GApplication* application = g_application_new(name.c_str(), G_APPLICATION_DEFAULT_FLAGS);
    GError* error = nullptr;
    if (!g_application_register(application, nullptr, &error)) {
        g_clear_error(&error);
        g_object_unref(application);
        return EClaim::NoBus;
    }
    if (g_application_get_is_remote(application)) {
        // The viewer that owns the book comes forward; this one ends, once
        // the request has left.
        g_application_activate(application);
        g_dbus_connection_flush_sync(g_application_get_dbus_connection(application), nullptr, nullptr);
        g_object_unref(application);
        return EClaim::Elsewhere;
    }
    // Keeping this reference keeps the application object alive, and with it the claim on the
    // name.
    m_pApplication->m_pApplication = application;
    m_pApplication->m_onAnotherStart = std::move(onAnotherStart);
    g_signal_connect(application, "activate", G_CALLBACK(&CApplication::Activated), m_pApplication.get());
    return EClaim::Owned;
}

} // namespace Quire::Viewer
