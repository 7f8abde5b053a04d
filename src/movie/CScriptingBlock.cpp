#include "movie/CScriptingBlock.h"

#include "movie/CActions.h"
#include "movie/CSwfWriter.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using namespace Quire::Movie;

// The last version whose loaded text Flash Player read in the code page.
const std::uint8_t LAST_CODE_PAGE_VERSION = 5;

// (path): the variable or property at the path as text, or null where there
// is none.
CActions GetVariable()
{
    CActions none;
    none.Push({CNull{}}).Do(ACTION_RETURN);
    CActions found;
    found.Push({CRegister{2}}).Do(ACTION_TO_STRING).Do(ACTION_RETURN);
    CActions body;
    body.Push({CRegister{1}}).Do(ACTION_GET_VARIABLE).Store(2).Do(ACTION_TYPE_OF).Push({"undefined"});
    body.Do(ACTION_EQUALS2).IfThenSkip(found).Then(found).Then(none);
    return body;
}

// (path, value)
CActions SetVariable()
{
    CActions body;
    body.Push({CRegister{1}, CRegister{2}}).Do(ACTION_SET_VARIABLE);
    return body;
}

// (clip path, method, argument): the clip's method called with the
// argument; null where the path names no clip.
CActions CallMethod()
{
    CActions none;
    none.Push({CNull{}}).Do(ACTION_RETURN);
    CActions call;
    call.Push({CRegister{3}, 1, CRegister{4}, CRegister{2}}).Do(ACTION_CALL_METHOD).Do(ACTION_RETURN);
    CActions body;
    body.Push({CRegister{1}}).Do(ACTION_GET_VARIABLE).Store(4).Do(ACTION_TYPE_OF).Push({"movieclip"});
    body.Do(ACTION_EQUALS2).Do(ACTION_NOT).IfThenSkip(call).Then(call).Then(none);
    return body;
}

// ("clip path:frame"): the frame's actions run, as call() ran them.
CActions CallFrame()
{
    CActions body;
    body.Push({CRegister{1}}).Do(ACTION_CALL);
    return body;
}

// (url, target): a movie loaded into a level or a clip.
CActions LoadMovie()
{
    CActions body;
    body.Push({CRegister{1}, CRegister{2}}).With(ACTION_GET_URL2, std::string(1, '\0'));
    return body;
}

// (): the table of CMovieTimelines, which the callback is called on (movies
// before version 6 have no closures to keep it in).
CActions Timelines()
{
    CActions body;
    body.Push({"this"}).Do(ACTION_GET_VARIABLE).Push({"table"}).Do(ACTION_GET_MEMBER).Do(ACTION_RETURN);
    return body;
}

} // namespace

std::string CScriptingBlock::Actions(std::uint8_t version, std::string_view timelines)
{
    // Register 1 holds _global, 2 the table of timelines (given as the
    // argument) and 3 ExternalInterface while the callbacks are registered;
    // the flags are as they were afterwards.
    const CRegister global{1};
    const CRegister table{2};
    const CRegister external{3};
    CActions setup;
    setup.SetPropFlags(global, "flash", 0, VERSION_8_ONLY);
    setup.Push({global, "flash"}).Do(ACTION_GET_MEMBER).Push({"external"}).Do(ACTION_GET_MEMBER);
    setup.Push({"ExternalInterface"}).Do(ACTION_GET_MEMBER).Store(3).Do(ACTION_POP);
    setup.SetPropFlags(external, "addCallback", 0, VERSION_8_ONLY);
    // What a callback is called on: nothing, or {table: the table}.
    CActions none;
    none.Push({CNull{}});
    CActions holder;
    holder.Push({"table", table, 1}).Do(ACTION_INIT_OBJECT);
    const struct {
        const char* m_name;
        std::vector<std::string_view> m_parameters;
        CActions m_body;
        const CActions& m_instance;
    } callbacks[] = {
        {GET, {"path"}, GetVariable(), none},
        {SET, {"path", "value"}, SetVariable(), none},
        {CALL, {"target", "method", "argument"}, CallMethod(), none},
        {CALL_FRAME, {"frame"}, CallFrame(), none},
        {LOAD, {"url", "target"}, LoadMovie(), none},
        {TIMELINES, {}, Timelines(), holder},
    };
    for (const auto& callback : callbacks) {
        setup.Function(callback.m_parameters, 5, 0, callback.m_body).Then(callback.m_instance);
        setup.Push({callback.m_name, 3, external, "addCallback"}).Do(ACTION_CALL_METHOD).Do(ACTION_POP);
    }
    setup.SetPropFlags(external, "addCallback", VERSION_8_ONLY, 0);
    setup.SetPropFlags(global, "flash", VERSION_8_ONLY, 0);
    // Flash Player read the text a movie of version 5 loads in the system's
    // code page; the player we ship reads it so when System.useCodepage is
    // set, from the charset the layer gives it (movietext.js), and as
    // Windows-1252 otherwise.
    if (version <= LAST_CODE_PAGE_VERSION)
        setup.Push({global, "System"}).Do(ACTION_GET_MEMBER).Push({"useCodepage", true}).Do(ACTION_SET_MEMBER);

    // Only the movie of level 0 answers the page: a movie it loads into a
    // level or a clip carries the block too.
    CActions registration;
    registration.PushText(timelines).Push({1}).Function({"timelines"}, 4, PRELOAD_GLOBAL, setup).Push({CUndefined{}});
    registration.Do(ACTION_CALL_METHOD).Do(ACTION_POP);
    CActions block;
    block.Push({"_level0"}).Do(ACTION_GET_VARIABLE).Push({"this"}).Do(ACTION_GET_VARIABLE).Do(ACTION_EQUALS2);
    block.Do(ACTION_NOT).IfThenSkip(registration).Then(registration);
    return block.Text() + std::string(1, '\0');
}
