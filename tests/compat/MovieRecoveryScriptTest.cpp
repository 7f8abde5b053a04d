/*
 * Checks how a failure of the player is told from a page's own error, both from a thrown value and
 * from the text of the player's error panel. Rows are pasted into a script call and the answer is
 * compared as text.
 */
#include "CompatScriptEngine.h"

#include <gtest/gtest.h>

namespace {

class MovieRecoveryScriptTest : public testing::Test {
protected:
    MovieRecoveryScriptTest() : m_engine({"movierecovery.js"}) {}
    CompatScriptEngine m_engine;
};

TEST_F(MovieRecoveryScriptTest, TellsAFailingPlayersErrorFromAPagesOwn)
{
    // The plain object shows that the name is enough, without the engine's own RuntimeError type.
    // A message counts by "panicked at" with a source position after it, so the lesson that
    // "panicked at noon" stays the page's error. Strings and null must answer false and not throw.
    const struct {
        const char* error;
        const char* fault;
    } cases[] = {
        {"new WebAssembly.RuntimeError('Out of bounds memory access')", "true"},
        {"({name: 'RuntimeError', message: 'Unreachable code should not be executed'})", "true"},
        {"new Error('panicked at core/src/avm2/globals.rs:684:5: Failed to lookup Date: AvmError')", "true"},
        {"new Error('Error: panicked at core/src/player.rs:3150:14: corrupt deflate stream')", "true"},
        // A page's own errors, and what is not an error at all.
        {"new TypeError('undefined is not an object')", "false"},
        {"new Error('the lesson panicked at noon')", "false"},
        {"'RuntimeError: a string'", "false"},
        {"null", "false"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_engine.Evaluate(std::string("compat.isPlayerFault(") + c.error + ")"), c.fault) << c.error;
}

TEST_F(MovieRecoveryScriptTest, ReadsTheFaultThePlayersPanelReports)
{
    // The doubled backslash leaves \n for the script's string literal, which turns it into a line
    // break. A fault is returned as name, colon and message, without the stack. In the last load
    // failure "RuntimeError" stands inside the message, and that must not make it a fault.
    const struct {
        const char* details;
        const char* fault;
    } cases[] = {
        {"# Error Info\\nError name: RuntimeError\\nError message: Unreachable code should not be executed\\n",
         "RuntimeError: Unreachable code should not be executed"},
        {"# Error Info\\nError name: Error\\nError message: panicked at core/src/avm2.rs:260:5: unwrap\\n"
         "Error stack:\\n```\\nat x\\n```\\n",
         "Error: panicked at core/src/avm2.rs:260:5: unwrap"},
        // A movie that cannot be read or fetched would fail a new player too;
        // the panel of a player that failed twice is no new fault.
        {"# Error Info\\nError name: InvalidSwfError\\nError message: Invalid SWF\\n", "null"},
        {"# Error Info\\nError name: LoadSwfError\\nError message: Failed to fetch a.swf\\n", "null"},
        {"# Error Info\\nError name: Error\\nError message: Failed to begin SWF load: RuntimeError: x\\n", "null"},
        {"", "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_engine.Evaluate(std::string("String(compat.panelFault('") + c.details + "'))"), c.fault)
            << c.details;
}

} // namespace
