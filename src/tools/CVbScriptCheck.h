#pragma once

#include <string>

typedef struct _JSCContext JSCContext;

// What of a book's VBScript the compatibility layer cannot run: the layer's
// own translator, in a JavaScript engine of its own, reads each block (it
// translates, never runs, the book's script).
class CVbScriptCheck {
public:
    struct CProblem {
        int m_nLine = 0;       // the block's line, from 1; 0: none
        std::string m_strText; // why, as the layer tells the console
    };

    CVbScriptCheck();
    ~CVbScriptCheck();
    CVbScriptCheck(const CVbScriptCheck&) = delete;
    CVbScriptCheck& operator=(const CVbScriptCheck&) = delete;

    // The first thing in `source` (a block, or where `handler`, the body of
    // a <script for event> block) that the layer cannot run.
    CProblem Check(const std::string& source, bool handler);

private:
    JSCContext* m_pContext;
};
