#include "movie/CByteCountBlock.h"

#include "movie/CActions.h"

#include <cstdint>
#include <string_view>

namespace {

using namespace Quire::Movie;

// Where the block keeps the player's own methods and ExternalInterface.call,
// on the prototypes it changes.
const char* const PAGE_CALL = "__quire_movieBytes";
const char* const BYTES_TOTAL = "__quire_bytesTotal";
const char* const BYTES_LOADED = "__quire_bytesLoaded";
const char* const GET_PROGRESS = "__quire_getProgress";
const char* const BROADCAST = "__quire_broadcast";
const char* const CLIP_COUNTS = "__quire_clipCounts";

CActions This()
{
    CActions actions;
    actions.Push({"this"}).Do(ACTION_GET_VARIABLE);
    return actions;
}

// Leaves the value in register `into` and nothing on the stack.
CActions Keep(std::uint8_t into)
{
    CActions actions;
    actions.Store(into).Do(ACTION_POP);
    return actions;
}

// this.<method>() in register `into`.
CActions OwnCall(std::string_view method, std::uint8_t into)
{
    CActions actions;
    actions.Push({0}).Then(This()).Push({method}).Do(ACTION_CALL_METHOD).Then(Keep(into));
    return actions;
}

// Leaves on the stack the page's answer of `kind` for the movie whose
// address `url` pushes, given the player's count in register `count` and
// its total in `total`; the player's count where no number comes back (the
// page cannot be called). Register `scratch` is used.
CActions FileCount(std::string_view kind, const CActions& url, std::uint8_t count, std::uint8_t total,
                   std::uint8_t scratch)
{
    CActions players;
    players.Push({CRegister{count}}).Then(Keep(scratch));
    CActions actions;
    actions.Push({CRegister{total}, CRegister{count}, kind}).Then(url);
    actions.Push({CByteCountBlock::PAGE_FUNCTION, 5}).Then(This()).Push({PAGE_CALL}).Do(ACTION_CALL_METHOD);
    actions.Then(Keep(scratch)).Push({CRegister{scratch}}).Do(ACTION_TYPE_OF).Push({"number"}).Do(ACTION_EQUALS2);
    actions.IfThenSkip(players).Then(players).Push({CRegister{scratch}});
    return actions;
}

CActions OwnUrl()
{
    CActions actions;
    actions.Then(This()).Push({"_url"}).Do(ACTION_GET_MEMBER);
    return actions;
}

// MovieClip's getBytesTotal(): the file's length where the clip is the
// root of a served movie.
CActions BytesTotal()
{
    CActions body;
    body.Then(OwnCall(BYTES_TOTAL, 1)).Then(FileCount("total", OwnUrl(), 1, 1, 2)).Do(ACTION_RETURN);
    return body;
}

// MovieClip's getBytesLoaded().
CActions BytesLoaded()
{
    CActions body;
    body.Then(OwnCall(BYTES_LOADED, 1)).Then(OwnCall(BYTES_TOTAL, 2));
    body.Then(FileCount("loaded", OwnUrl(), 1, 2, 3)).Do(ACTION_RETURN);
    return body;
}

// MovieClipLoader's getProgress(target) (in register 1): both members count
// the whole movie of the clip the target names (a clip, its path, or a
// level's number).
CActions GetProgress()
{
    // A level's number is taken whole, as the player takes it (0.9 is 0).
    CActions toLevel;
    toLevel.Push({"_level", CRegister{3}}).Do(ACTION_TO_INTEGER).Do(ACTION_STRING_ADD).Then(Keep(3));
    CActions resolve;
    resolve.Push({CRegister{3}}).Do(ACTION_GET_VARIABLE).Then(Keep(3));
    CActions body;
    body.Push({CRegister{1}, 1}).Then(This()).Push({GET_PROGRESS}).Do(ACTION_CALL_METHOD).Then(Keep(2));
    body.Push({CRegister{1}}).Then(Keep(3));
    body.Push({CRegister{3}}).Do(ACTION_TYPE_OF).Push({"number"}).Do(ACTION_EQUALS2).Do(ACTION_NOT);
    body.IfThenSkip(toLevel).Then(toLevel);
    body.Push({CRegister{3}}).Do(ACTION_TYPE_OF).Push({"string"}).Do(ACTION_EQUALS2).Do(ACTION_NOT);
    body.IfThenSkip(resolve).Then(resolve);
    body.Push({CRegister{3}, "_url"}).Do(ACTION_GET_MEMBER).Then(Keep(4));
    CActions url;
    url.Push({CRegister{4}});
    for (const std::string_view member : {"bytesLoaded", "bytesTotal"}) {
        body.Push({CRegister{2}, member}).Do(ACTION_GET_MEMBER).Then(Keep(5));
        body.Push({CRegister{2}, member}).Then(FileCount("size", url, 5, 5, 6)).Do(ACTION_SET_MEMBER);
    }
    body.Push({CRegister{2}}).Do(ACTION_RETURN);
    return body;
}

// MovieClipLoader's broadcastMessage(message, ...), through which the
// player tells the listeners: onLoadProgress(target, loaded, total) gets
// the file's counts, every message goes on as it came.
CActions Broadcast()
{
    CActions url;
    url.Push({CRegister{2}});
    CActions progress;
    progress.Push({CRegister{1}, 1}).Do(ACTION_GET_MEMBER).Push({"_url"}).Do(ACTION_GET_MEMBER).Then(Keep(2));
    progress.Push({CRegister{1}, 2}).Do(ACTION_GET_MEMBER).Then(Keep(3));
    progress.Push({CRegister{1}, 3}).Do(ACTION_GET_MEMBER).Then(Keep(4));
    progress.Push({CRegister{1}, 2}).Then(FileCount("progress", url, 3, 4, 5)).Do(ACTION_SET_MEMBER);
    progress.Push({CRegister{1}, 3}).Then(FileCount("size", url, 4, 4, 5)).Do(ACTION_SET_MEMBER);
    // A movie of the other set of classes, loaded into a level, comes with
    // a clip whose prototype its own block has not reached before its
    // first frame: the loader's listeners hear of it first.
    CActions adopt;
    adopt.Then(This()).Push({PAGE_CALL}).Do(ACTION_GET_MEMBER);
    adopt.Push({CRegister{2}, "__proto__"}).Do(ACTION_GET_MEMBER).Push({2}).Then(This()).Push({CLIP_COUNTS});
    adopt.Do(ACTION_CALL_METHOD).Do(ACTION_POP);
    CActions body;
    body.Push({"arguments"}).Do(ACTION_GET_VARIABLE).Then(Keep(1));
    body.Push({CRegister{1}, 1}).Do(ACTION_GET_MEMBER).Then(Keep(2));
    body.Push({CRegister{2}}).Do(ACTION_TYPE_OF).Push({"movieclip"}).Do(ACTION_EQUALS2).Do(ACTION_NOT);
    body.IfThenSkip(adopt).Then(adopt);
    body.Push({CRegister{1}, 0}).Do(ACTION_GET_MEMBER).Push({"onLoadProgress"}).Do(ACTION_EQUALS2).Do(ACTION_NOT);
    body.IfThenSkip(progress).Then(progress);
    body.Push({CRegister{1}}).Then(This()).Push({2}).Then(This()).Push({BROADCAST}).Do(ACTION_GET_MEMBER);
    body.Push({"apply"}).Do(ACTION_CALL_METHOD).Do(ACTION_RETURN);
    return body;
}

// prototype (in `holder`).<kept> = prototype.<name>
CActions KeepOwn(CRegister holder, std::string_view kept, std::string_view name)
{
    CActions actions;
    actions.Push({holder, kept, holder, name}).Do(ACTION_GET_MEMBER).Do(ACTION_SET_MEMBER);
    return actions;
}

// prototype (in `holder`).<name> = the function of `body`
CActions Replace(CRegister holder, std::string_view name, const std::vector<std::string_view>& parameters,
                 std::uint8_t registers, const CActions& body)
{
    CActions actions;
    actions.Push({holder, name}).Function(parameters, registers, 0, body).Do(ACTION_SET_MEMBER);
    return actions;
}

// The function (prototype, ExternalInterface.call) that gives a clips'
// prototype the file's getBytesTotal and getBytesLoaded, unless it has
// them, or inherits them, already.
CActions ClipCounts()
{
    const CRegister clips{1};
    const CRegister call{2};
    CActions install;
    install.Push({clips, PAGE_CALL, call}).Do(ACTION_SET_MEMBER);
    install.Then(KeepOwn(clips, BYTES_TOTAL, "getBytesTotal")).Then(KeepOwn(clips, BYTES_LOADED, "getBytesLoaded"));
    install.Then(Replace(clips, "getBytesTotal", {}, 3, BytesTotal()));
    install.Then(Replace(clips, "getBytesLoaded", {}, 4, BytesLoaded()));
    install.SetPropFlags(clips, "__quire_movieBytes,__quire_bytesTotal,__quire_bytesLoaded", DONT_ENUM, 0);
    CActions body;
    body.Push({clips, BYTES_TOTAL}).Do(ACTION_GET_MEMBER).Do(ACTION_TYPE_OF).Push({"undefined"});
    body.Do(ACTION_EQUALS2).Do(ACTION_NOT).IfThenSkip(install).Then(install);
    return body;
}

} // namespace

std::string CByteCountBlock::Actions()
{
    // Register 1 holds _global, 2 MovieClip's prototype, 3
    // ExternalInterface.call, 4 MovieClipLoader's prototype and 5 the
    // function of ClipCounts.
    const CRegister global{1};
    const CRegister clips{2};
    const CRegister call{3};
    const CRegister loaders{4};
    const CRegister clipCounts{5};
    CActions loader;
    loader.Push({loaders, PAGE_CALL, call}).Do(ACTION_SET_MEMBER);
    loader.Push({loaders, CLIP_COUNTS, clipCounts}).Do(ACTION_SET_MEMBER);
    loader.Then(KeepOwn(loaders, GET_PROGRESS, "getProgress")).Then(KeepOwn(loaders, BROADCAST, "broadcastMessage"));
    loader.Then(Replace(loaders, "getProgress", {"target"}, 7, GetProgress()));
    loader.Then(Replace(loaders, "broadcastMessage", {}, 6, Broadcast()));
    loader.SetPropFlags(loaders, "__quire_movieBytes,__quire_clipCounts,__quire_getProgress,__quire_broadcast",
                        DONT_ENUM, 0);

    // Once for each set of classes: the first movie of the set puts them in
    // (the clips' methods may have come with a loader of the other set).
    CActions setup;
    setup.Then(ExternalInterfaceCall(global)).Then(Keep(3));
    setup.Function({"prototype", "call"}, 5, 0, ClipCounts()).Then(Keep(5));
    setup.Push({global, "MovieClip"}).Do(ACTION_GET_MEMBER).Push({"prototype"}).Do(ACTION_GET_MEMBER).Then(Keep(2));
    setup.Push({call, clips, 2, clipCounts, CUndefined{}}).Do(ACTION_CALL_METHOD).Do(ACTION_POP);
    CActions fresh;
    fresh.Push({loaders, GET_PROGRESS}).Do(ACTION_GET_MEMBER).Do(ACTION_TYPE_OF).Push({"undefined"});
    fresh.Do(ACTION_EQUALS2).Do(ACTION_NOT).IfThenSkip(loader).Then(loader);
    setup.Push({global, "MovieClipLoader"}).Do(ACTION_GET_MEMBER).Push({"prototype"}).Do(ACTION_GET_MEMBER);
    setup.Then(Keep(4)).Push({loaders}).Do(ACTION_TYPE_OF).Push({"object"}).Do(ACTION_EQUALS2).Do(ACTION_NOT);
    setup.IfThenSkip(fresh).Then(fresh);

    CActions block;
    block.Push({0}).Function({}, 6, PRELOAD_GLOBAL, setup).Push({CUndefined{}}).Do(ACTION_CALL_METHOD);
    block.Do(ACTION_POP);
    return block.Text() + std::string(1, '\0');
}
