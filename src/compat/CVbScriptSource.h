#pragma once

// The layer's VBScript translator (vbscript/translator.js) as text, built
// in, for the book check, which gives a book's VBScript to it to tell what
// the layer cannot run.
class CVbScriptSource {
public:
    // A script that sets `compat.vbTranslate` on an object `compat` it
    // finds in scope.
    static const char* Translator();
};
