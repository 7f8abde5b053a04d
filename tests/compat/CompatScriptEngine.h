#pragma once

#include <jsc/jsc.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>

// JavaScriptCore holding some of the layer's files, loaded as the bundle
// loads them: layer.js first, then each file in a scope of its own, all
// sharing `compat`, which stays reachable as a global. The global object is
// `window` and the page is on the book's scheme; whatever a test needs of
// the DOM it fakes itself.
class CompatScriptEngine {
public:
    static constexpr const char* SETTINGS = R"({"language": "ko-KR", "playerUrl": "quire-book:///viewer/ruffle/"})";

    explicit CompatScriptEngine(std::initializer_list<const char*> files, const std::string& settings = SETTINGS)
        : m_context(jsc_context_new())
    {
        std::string script = "var window = this; var location = {protocol: 'quire-book:'};\n"
                             "var compat = (function () {\n'use strict';\nvar settings = "
                             + settings + ";\n" + ReadSource("layer.js") + "\n";
        for (const char* file : files)
            script += "(function () {\n" + ReadSource(file) + "\n})();\n";
        script += "return compat;\n})();\n";
        Run(script);
    }
    ~CompatScriptEngine() { g_object_unref(m_context); }
    CompatScriptEngine(const CompatScriptEngine&) = delete;
    CompatScriptEngine& operator=(const CompatScriptEngine&) = delete;

    // The value of `script` as a string, or "threw: " and the exception's
    // message.
    std::string Evaluate(const std::string& script)
    {
        JSCValue* value = jsc_context_evaluate(m_context, script.c_str(), -1);
        std::string result;
        if (JSCException* exception = jsc_context_get_exception(m_context)) {
            result = std::string("threw: ") + jsc_exception_get_message(exception);
            jsc_context_clear_exception(m_context);
        } else {
            gchar* text = jsc_value_to_string(value);
            result = text ? text : "";
            g_free(text);
        }
        g_object_unref(value);
        return result;
    }

    // Runs `script` where it must not fail.
    void Run(const std::string& script)
    {
        const std::string result = Evaluate(script);
        if (result.rfind("threw: ", 0) == 0)
            throw std::runtime_error(result);
    }

    // Installs one concern of the layer on the global object, as run.js does.
    void Install(const std::string& name)
    {
        Run("(function (found) { if (found.length !== 1) throw new Error('no installer " + name
            + "');"
              " found[0].install(window); })(compat.installers.filter(function (i) { return i.name === '"
            + name + "'; }));");
    }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream stream(path, std::ios::binary);
        if (!stream)
            throw std::runtime_error("cannot read " + path);
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    static std::string ReadSource(const std::string& file)
    {
        return ReadFile(std::string(QUIRE_COMPAT_SOURCE_DIR) + "/" + file);
    }

private:
    JSCContext* m_context;
};
