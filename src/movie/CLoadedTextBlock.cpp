#include "movie/CLoadedTextBlock.h"

#include "movie/CActions.h"

#include <string>
#include <string_view>

namespace {

using namespace Quire::Movie;

// Where the block keeps ExternalInterface.call, on the prototypes it changes.
const char* const PAGE_CALL = "__quire_pageCall";

// The replacement of the method kept as `kept`: it tells the page the
// address it loads (its first argument) where System.useCodepage is set,
// then does what the method did.
CActions Telling(std::string_view kept)
{
    CActions tell;
    tell.Push({"_level0"}).Do(ACTION_GET_VARIABLE).Push({"_url"}).Do(ACTION_GET_MEMBER);
    tell.Push({CRegister{1}, 0}).Do(ACTION_GET_MEMBER).Push({CLoadedTextBlock::PAGE_FUNCTION, 3});
    tell.Push({"this"}).Do(ACTION_GET_VARIABLE).Push({PAGE_CALL}).Do(ACTION_CALL_METHOD).Do(ACTION_POP);
    CActions body;
    body.Push({"arguments"}).Do(ACTION_GET_VARIABLE).Store(1).Do(ACTION_POP);
    body.Push({"System"}).Do(ACTION_GET_VARIABLE).Push({"useCodepage"}).Do(ACTION_GET_MEMBER).Do(ACTION_NOT);
    body.IfThenSkip(tell).Then(tell);
    body.Push({CRegister{1}}).Push({"this"}).Do(ACTION_GET_VARIABLE).Push({2, "this"}).Do(ACTION_GET_VARIABLE);
    body.Push({kept}).Do(ACTION_GET_MEMBER).Push({"apply"}).Do(ACTION_CALL_METHOD).Do(ACTION_RETURN);
    return body;
}

} // namespace

std::string CLoadedTextBlock::Actions()
{
    // Register 1 holds _global, 2 ExternalInterface.call and 3 the
    // prototype being changed.
    const CRegister global{1};
    const CRegister prototype{3};
    CActions setup;
    setup.Then(ExternalInterfaceCall(global)).Store(2).Do(ACTION_POP);
    for (const std::string_view loader : {"LoadVars", "XML"}) {
        CActions install;
        install.Push({prototype, PAGE_CALL, CRegister{2}}).Do(ACTION_SET_MEMBER);
        std::string hidden = PAGE_CALL;
        for (const std::string_view method : {"load", "sendAndLoad"}) {
            const std::string kept = "__quire_" + std::string(method);
            install.Push({prototype, kept, prototype, method}).Do(ACTION_GET_MEMBER).Do(ACTION_SET_MEMBER);
            install.Push({prototype, method}).Function({}, 2, 0, Telling(kept)).Do(ACTION_SET_MEMBER);
            hidden += "," + kept;
        }
        install.SetPropFlags(prototype, hidden, DONT_ENUM, 0);
        // Once for each set of classes: the first movie of the set puts it
        // in; a player without the class has nothing to change.
        setup.Push({global, loader}).Do(ACTION_GET_MEMBER).Push({"prototype"}).Do(ACTION_GET_MEMBER).Store(3);
        setup.Do(ACTION_TYPE_OF).Push({"object"}).Do(ACTION_EQUALS2).Do(ACTION_NOT);
        CActions fresh;
        fresh.Push({prototype, "__quire_load"}).Do(ACTION_GET_MEMBER).Do(ACTION_TYPE_OF).Push({"undefined"});
        fresh.Do(ACTION_EQUALS2).Do(ACTION_NOT).IfThenSkip(install).Then(install);
        setup.IfThenSkip(fresh).Then(fresh);
    }
    CActions block;
    block.Push({0}).Function({}, 4, PRELOAD_GLOBAL, setup).Push({CUndefined{}}).Do(ACTION_CALL_METHOD);
    block.Do(ACTION_POP);
    return block.Text() + std::string(1, '\0');
}
