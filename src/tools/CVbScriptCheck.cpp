/*
 * Runs the layer's translator in a JavaScript context and turns what it throws into a line and a
 * reason. The constructor loads the translator with a small "check" function around it; each Check
 * then calls that function in the same context and reads its answer back as JSON text.
 */
#include "tools/CVbScriptCheck.h"

#include "compat/CVbScriptSource.h"

#include <jsc/jsc.h>

#include <nlohmann/json.hpp>

CVbScriptCheck::CVbScriptCheck() : m_pContext(jsc_context_new())
{
    const std::string script = std::string("var compat = {};\n") + CVbScriptSource::Translator()
                               + "\nfunction check(source, handler) {\n"
                                 "  try { compat.vbTranslate(source, {}, null, handler); return [0, '']; }\n"
                                 "  catch (error) { return [error.line || 1, error.text || String(error)]; }\n"
                                 "}\n";
    g_object_unref(jsc_context_evaluate(m_pContext, script.c_str(), -1));
}

CVbScriptCheck::~CVbScriptCheck()
{
    g_object_unref(m_pContext);
}

CVbScriptCheck::CProblem CVbScriptCheck::Check(const std::string& source, bool handler)
{
    // The block's text reaches the engine as a JSON string, which no text can
    // break out of.
    const std::string call = "JSON.stringify(check("
                             + nlohmann::json(source).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                             + ", " + (handler ? "true" : "false") + "))";
    JSCValue* value = jsc_context_evaluate(m_pContext, call.c_str(), -1);
    CProblem problem;
    // An exception stays in the context until cleared, so without the clear the next block would
    // be given this one's problem; the message is copied first.
    if (JSCException* exception = jsc_context_get_exception(m_pContext)) {
        problem = {1, jsc_exception_get_message(exception)};
        jsc_context_clear_exception(m_pContext);
    } else {
        gchar* text = jsc_value_to_string(value);
        // Parsing with exceptions off gives a discarded value for bad text, which fails the array
        // test below.
        const nlohmann::json answer = nlohmann::json::parse(text ? text : "", nullptr, false);
        g_free(text);
        if (answer.is_array() && answer.size() == 2 && answer[0].is_number_integer() && answer[1].is_string())
            problem = {answer[0].get<int>(), answer[1].get<std::string>()};
        else
            problem = {1, "the translator gave no answer"};
    }
    g_object_unref(value);
    return problem;
}
