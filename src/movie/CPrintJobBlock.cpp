#include "movie/CPrintJobBlock.h"

#include "movie/CSwfWriter.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <variant>

namespace {

enum EAction : std::uint8_t {
    ACTION_POP = 0x17,
    ACTION_GET_VARIABLE = 0x1C,
    ACTION_CALL_FUNCTION = 0x3D,
    ACTION_RETURN = 0x3E,
    ACTION_GET_MEMBER = 0x4E,
    ACTION_SET_MEMBER = 0x4F,
    ACTION_CALL_METHOD = 0x52,
    ACTION_GET_URL = 0x83,
    ACTION_PUSH = 0x96,
    ACTION_GET_URL2 = 0x9A,
    ACTION_DEFINE_FUNCTION = 0x9B,
};

// The property attributes that hide a member from a for..in loop, and from
// movies before version 8.
const int DONT_ENUM = 0x01;
const int VERSION_8_ONLY = 0x1000;
// Where the page's ExternalInterface is kept for the methods: movies before
// version 8 do not see it.
const char* const KEPT = "__quire_printJobs";

void Act(CSwfWriter& out, EAction code, std::string_view body = {})
{
    out.U8(code);
    if (code >= 0x80) {
        out.U16(static_cast<std::uint16_t>(body.size()));
        out.Bytes(body);
    }
}

void Push(CSwfWriter& out, std::initializer_list<std::variant<std::string_view, int>> values)
{
    CSwfWriter body;
    for (const auto& value : values) {
        if (const auto* text = std::get_if<std::string_view>(&value)) {
            body.U8(0);
            body.String(*text);
        } else {
            body.U8(7);
            body.U32(static_cast<std::uint32_t>(std::get<int>(value)));
        }
    }
    Act(out, ACTION_PUSH, body.Text());
}

// _global.<name>, left on the stack.
void Global(CSwfWriter& out, std::string_view name)
{
    Push(out, {"_global"});
    Act(out, ACTION_GET_VARIABLE);
    Push(out, {name});
    Act(out, ACTION_GET_MEMBER);
}

// ASSetPropFlags(_global or _global.<kept>, name, set, clear).
void SetPropFlags(CSwfWriter& out, bool onKept, std::string_view name, int set, int clear)
{
    Push(out, {clear, set, name});
    if (onKept) {
        Global(out, KEPT);
    } else {
        Push(out, {"_global"});
        Act(out, ACTION_GET_VARIABLE);
    }
    Push(out, {4, "ASSetPropFlags"});
    Act(out, ACTION_CALL_FUNCTION);
    Act(out, ACTION_POP);
}

// PrintJob.prototype.<name> = function (target) { FSCommand; return answer }
void Method(CSwfWriter& out, std::string_view name, bool withTarget)
{
    CSwfWriter body;
    const std::string command = std::string("FSCommand:") + CPrintJobBlock::COMMAND + " " + std::string(name);
    if (withTarget) {
        // The target, as text: a clip gives its path, a level its number.
        Push(body, {command, "target"});
        Act(body, ACTION_GET_VARIABLE);
        Act(body, ACTION_GET_URL2, std::string(1, '\0'));
    } else {
        CSwfWriter url;
        url.String(command);
        url.String("");
        Act(body, ACTION_GET_URL, url.Text());
    }
    Push(body, {CPrintJobBlock::ANSWER, 1});
    Global(body, KEPT);
    Push(body, {"call"});
    Act(body, ACTION_CALL_METHOD);
    Act(body, ACTION_RETURN);

    Push(out, {"PrintJob"});
    Act(out, ACTION_GET_VARIABLE);
    Push(out, {"prototype"});
    Act(out, ACTION_GET_MEMBER);
    Push(out, {name});
    CSwfWriter head;
    head.String("");
    head.U16(withTarget ? 1 : 0);
    if (withTarget)
        head.String("target");
    head.U16(static_cast<std::uint16_t>(body.Size()));
    Act(out, ACTION_DEFINE_FUNCTION, head.Text());
    out.Bytes(body.Text());
    Act(out, ACTION_SET_MEMBER);
}

} // namespace

std::string CPrintJobBlock::Actions()
{
    CSwfWriter out;
    // _global.<kept> = flash.external.ExternalInterface, uncovered for the
    // time it is read; its call() stays uncovered on it alone.
    SetPropFlags(out, false, "flash", 0, VERSION_8_ONLY);
    Push(out, {"_global"});
    Act(out, ACTION_GET_VARIABLE);
    Push(out, {KEPT});
    Global(out, "flash");
    Push(out, {"external"});
    Act(out, ACTION_GET_MEMBER);
    Push(out, {"ExternalInterface"});
    Act(out, ACTION_GET_MEMBER);
    Act(out, ACTION_SET_MEMBER);
    SetPropFlags(out, false, "flash", VERSION_8_ONLY, 0);
    SetPropFlags(out, false, KEPT, DONT_ENUM, 0);
    SetPropFlags(out, true, "call", 0, VERSION_8_ONLY);
    Method(out, "start", false);
    Method(out, "addPage", true);
    Method(out, "send", false);
    out.U8(0); // End
    return std::move(out.Text());
}
