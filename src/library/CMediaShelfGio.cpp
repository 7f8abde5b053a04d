#include "library/CMediaShelf.h"

#include <gio/gio.h>

// GIO's volume monitor tells of mounts through signals of one object, shared
// by the process; the shelf holds it and its handlers for its own life.
struct CMediaShelf::CMonitor {
    GVolumeMonitor* m_pVolumes = nullptr;
    std::function<void()> m_onChange;
    gulong m_added = 0;
    gulong m_removed = 0;
    gulong m_changed = 0;

    static void Changed(GVolumeMonitor* /*monitor*/, GMount* /*mount*/, gpointer self)
    {
        auto* monitor = static_cast<CMonitor*>(self);
        if (monitor->m_onChange)
            monitor->m_onChange();
    }
};

CMediaShelf::CMediaShelf(std::function<void()> onChange) : m_pMonitor(std::make_unique<CMonitor>())
{
    m_pMonitor->m_pVolumes = g_volume_monitor_get();
    m_pMonitor->m_onChange = std::move(onChange);
    const auto handler = G_CALLBACK(&CMonitor::Changed);
    m_pMonitor->m_added = g_signal_connect(m_pMonitor->m_pVolumes, "mount-added", handler, m_pMonitor.get());
    m_pMonitor->m_removed = g_signal_connect(m_pMonitor->m_pVolumes, "mount-removed", handler, m_pMonitor.get());
    m_pMonitor->m_changed = g_signal_connect(m_pMonitor->m_pVolumes, "mount-changed", handler, m_pMonitor.get());
}

CMediaShelf::~CMediaShelf()
{
    for (const gulong handler : {m_pMonitor->m_added, m_pMonitor->m_removed, m_pMonitor->m_changed})
        g_signal_handler_disconnect(m_pMonitor->m_pVolumes, handler);
    g_object_unref(m_pMonitor->m_pVolumes);
}

std::vector<CMediaShelf::CMedium> CMediaShelf::Media() const
{
    std::vector<CMedium> media;
    GList* mounts = g_volume_monitor_get_mounts(m_pMonitor->m_pVolumes);
    for (GList* item = mounts; item; item = item->next) {
        GMount* mount = G_MOUNT(item->data);
        GFile* root = g_mount_get_root(mount);
        char* path = g_file_get_path(root);
        char* name = g_mount_get_name(mount);
        // Only media on this machine's file system can hold a book the
        // viewer reads; network shares without a local path cannot.
        if (path && !g_mount_is_shadowed(mount))
            media.push_back({wxString::FromUTF8(name ? name : ""), wxString::FromUTF8(path)});
        g_free(name);
        g_free(path);
        g_object_unref(root);
    }
    g_list_free_full(mounts, g_object_unref);
    return media;
}
