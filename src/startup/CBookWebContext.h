#pragma once

#include "book/CBookDataFolder.h"

typedef struct _WebKitWebContext WebKitWebContext;

// The engine context of the book's browsers: what its pages save (storage,
// the player's shared objects, caches) is kept in the book's own folders.
// Where those cannot be made, the book is read keeping nothing, and standard
// error says so once.
class CBookWebContext {
public:
    // The context lives as long as the process: every browser of the book
    // holds it.
    static WebKitWebContext* Make(const CBookDataFolder& folder);
};
