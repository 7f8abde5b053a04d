#include "startup/CBookWebContext.h"

#include <webkit2/webkit2.h>

#include <iostream>

WebKitWebContext* CBookWebContext::Make(const CBookDataFolder& folder)
{
    std::string failure;
    WebKitWebsiteDataManager* data = nullptr;
    if (folder.Prepare(failure)) {
        data = webkit_website_data_manager_new("base-data-directory", folder.DataPath().utf8_string().c_str(),
                                               "base-cache-directory", folder.CachePath().utf8_string().c_str(),
                                               nullptr);
    } else {
        std::cerr << "quire-viewer: what the book saves cannot be kept (" << failure
                  << "); it lasts this reading only\n";
        data = webkit_website_data_manager_new_ephemeral();
    }
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
    return context;
}
