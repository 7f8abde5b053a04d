#pragma once

#include "book/CBookDataFolder.h"

typedef struct _WebKitWebContext WebKitWebContext;

// The engine context of the book's browsers: what its pages save (storage,
// the player's shared objects, caches) is kept in the book's own folders.
class CBookWebContext {
public:
    // With `keptIn` null, the book is read keeping nothing. The context
    // lives as long as the process: every browser of the book holds it.
    static WebKitWebContext* Make(const CBookDataFolder* keptIn);
};
