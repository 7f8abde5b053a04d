/*
 * Builds a WebKit context on a data manager that either stores under the book's data and cache
 * folders or, without them, holds everything in memory.
 */
#include "startup/CBookWebContext.h"

#include <webkit2/webkit2.h>

WebKitWebContext* CBookWebContext::Make(const CBookDataFolder* keptIn)
{
    WebKitWebsiteDataManager* data = keptIn ? webkit_website_data_manager_new(
                                         "base-data-directory", keptIn->DataPath().utf8_string().c_str(),
                                         "base-cache-directory", keptIn->CachePath().utf8_string().c_str(), nullptr)
                                            : webkit_website_data_manager_new_ephemeral();
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
    // The context holds its own reference, so this one is dropped.
    g_object_unref(data);
    return context;
}
