#pragma once

#include "../CompatScriptEngine.h"

#include <string>

// The VBScript translator and runtime in JavaScriptCore, with a host that
// answers message boxes from a list and keeps what the script showed, wrote
// and logged (through `Report`, a JavaScript function of the page that the
// script calls). The page is a fake document with no elements.
class VbScriptHarness {
public:
    VbScriptHarness() : m_engine({"activex.js", "xmldom.js", "vbscript/translator.js", "vbscript/runtime.js"})
    {
        m_engine.Run(R"(
            var log = [];
            var answers = [];
            window.Report = function () { log.push(Array.prototype.map.call(arguments, String).join(',')); };
            window.document = { getElementById: function () { return null; },
                                querySelector: function () { return null; } };
            window.HTMLFormElement = function () {};
            var $vb = compat.vbRuntime(window, {
              messageBox: function (text, buttons, title) {
                log.push('MsgBox ' + text + ' [' + buttons + (title === null ? '' : ' ' + title) + ']');
                return answers.shift();
              },
              inputBox: function (prompt, title, value) {
                log.push('InputBox ' + prompt + ' [' + value + ']');
                return answers.shift();
              },
              createObject: function (progId) { return compat.createControl(progId); },
              write: function (document, text) { log.push('write ' + text); return true; },
              handler: function (text) {
                var translated = compat.vbTranslate(text, $vb.globals, $vb.isBuiltin, true);
                return new Function('$vb', '$g', translated.code)($vb, window);
              },
              warn: function (text) { log.push('warn ' + text); },
            });
            function runVb(source) {
              var translated = compat.vbTranslate(source, $vb.globals, $vb.isBuiltin);
              new Function('$vb', '$g', translated.code)($vb, window);
              return translated;
            }
        )");
    }

    // What running `source` logged, lines joined by "|", with `answers`
    // (a JavaScript array's text) for its boxes; or "threw: " and why.
    std::string Run(const std::string& source, const std::string& answers = "[]")
    {
        m_engine.Run("log = []; answers = " + answers + ";");
        return m_engine.Evaluate("runVb(" + Quote(source) + "); log.join('|')");
    }

    // The value of a VBScript expression, as CStr gives it.
    std::string Value(const std::string& expression) { return Run("Report CStr(" + expression + ")"); }

    CompatScriptEngine& Engine() { return m_engine; }

    static std::string Quote(const std::string& text)
    {
        std::string quoted = "\"";
        for (char c : text) {
            if (c == '"' || c == '\\')
                quoted += '\\';
            if (c == '\n') {
                quoted += "\\n";
                continue;
            }
            quoted += c;
        }
        return quoted + "\"";
    }

private:
    CompatScriptEngine m_engine;
};
