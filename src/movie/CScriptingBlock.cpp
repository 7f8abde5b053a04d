#include "movie/CScriptingBlock.h"

#include "movie/CSwfWriter.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <variant>
#include <vector>

namespace {

enum EAction : std::uint8_t {
    ACTION_NOT = 0x12,
    ACTION_POP = 0x17,
    ACTION_GET_VARIABLE = 0x1C,
    ACTION_SET_VARIABLE = 0x1D,
    ACTION_CALL_FUNCTION = 0x3D,
    ACTION_RETURN = 0x3E,
    ACTION_TYPE_OF = 0x44,
    ACTION_EQUALS2 = 0x49,
    ACTION_TO_STRING = 0x4B,
    ACTION_GET_MEMBER = 0x4E,
    ACTION_CALL_METHOD = 0x52,
    ACTION_STORE_REGISTER = 0x87,
    ACTION_DEFINE_FUNCTION2 = 0x8E,
    ACTION_PUSH = 0x96,
    ACTION_GET_URL2 = 0x9A,
    ACTION_IF = 0x9D,
    ACTION_CALL = 0x9E,
};

// DefineFunction2's flag that puts _global in register 1.
const std::uint16_t PRELOAD_GLOBAL = 0x0100;
// The property attribute that hides a member from movies before version 8.
const int VERSION_8_ONLY = 0x1000;

struct CNull {};
struct CUndefined {};
struct CRegister {
    std::uint8_t m_nIndex;
};
using CValue = std::variant<std::string_view, int, CNull, CUndefined, CRegister>;

// Actions assembled one after the other.
class CActions {
public:
    CActions& Do(EAction code)
    {
        m_out.U8(code);
        if (code >= 0x80)
            m_out.U16(0);
        return *this;
    }

    CActions& With(EAction code, std::string_view body)
    {
        m_out.U8(code);
        m_out.U16(static_cast<std::uint16_t>(body.size()));
        m_out.Bytes(body);
        return *this;
    }

    CActions& Push(std::initializer_list<CValue> values)
    {
        CSwfWriter body;
        for (const CValue& value : values) {
            if (const auto* text = std::get_if<std::string_view>(&value)) {
                body.U8(0);
                body.String(*text);
            } else if (const auto* number = std::get_if<int>(&value)) {
                body.U8(7);
                body.U32(static_cast<std::uint32_t>(*number));
            } else if (std::holds_alternative<CNull>(value)) {
                body.U8(2);
            } else if (std::holds_alternative<CUndefined>(value)) {
                body.U8(3);
            } else {
                body.U8(4);
                body.U8(std::get<CRegister>(value).m_nIndex);
            }
        }
        return With(ACTION_PUSH, body.Text());
    }

    CActions& Store(std::uint8_t index)
    {
        return With(ACTION_STORE_REGISTER, std::string(1, static_cast<char>(index)));
    }

    // Jumps over `skipped` when the value on the stack is true.
    CActions& IfThenSkip(const CActions& skipped)
    {
        CSwfWriter offset;
        offset.U16(static_cast<std::uint16_t>(skipped.Text().size()));
        return With(ACTION_IF, offset.Text());
    }

    CActions& Then(const CActions& more)
    {
        m_out.Bytes(more.Text());
        return *this;
    }

    // An anonymous function left on the stack: `parameters` in registers
    // from `firstRegister` on.
    CActions& Function(const std::vector<std::string_view>& parameters, std::uint8_t registers, std::uint16_t flags,
                       const CActions& body)
    {
        const std::uint8_t firstRegister = (flags & PRELOAD_GLOBAL) != 0 ? 2 : 1;
        CSwfWriter head;
        head.String("");
        head.U16(static_cast<std::uint16_t>(parameters.size()));
        head.U8(registers);
        head.U16(flags);
        std::uint8_t index = firstRegister;
        for (const std::string_view parameter : parameters) {
            head.U8(index++);
            head.String(parameter);
        }
        head.U16(static_cast<std::uint16_t>(body.Text().size()));
        With(ACTION_DEFINE_FUNCTION2, head.Text());
        m_out.Bytes(body.Text());
        return *this;
    }

    const std::string& Text() const { return m_out.Text(); }

private:
    CSwfWriter m_out;
};

// ASSetPropFlags(object in `holder`, name, set, clear)
CActions SetPropFlags(CRegister holder, std::string_view name, int set, int clear)
{
    CActions actions;
    actions.Push({clear, set, name, holder, 4, "ASSetPropFlags"}).Do(ACTION_CALL_FUNCTION).Do(ACTION_POP);
    return actions;
}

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

} // namespace

std::string CScriptingBlock::Actions()
{
    // Register 1 holds _global and 2 ExternalInterface while the callbacks
    // are registered; their flags are as they were afterwards.
    const CRegister global{1};
    const CRegister external{2};
    CActions setup;
    setup.Then(SetPropFlags(global, "flash", 0, VERSION_8_ONLY));
    setup.Push({global, "flash"}).Do(ACTION_GET_MEMBER).Push({"external"}).Do(ACTION_GET_MEMBER);
    setup.Push({"ExternalInterface"}).Do(ACTION_GET_MEMBER).Store(2).Do(ACTION_POP);
    setup.Then(SetPropFlags(external, "addCallback", 0, VERSION_8_ONLY));
    const struct {
        const char* m_name;
        std::vector<std::string_view> m_parameters;
        CActions m_body;
    } callbacks[] = {
        {GET, {"path"}, GetVariable()},
        {SET, {"path", "value"}, SetVariable()},
        {CALL, {"target", "method", "argument"}, CallMethod()},
        {CALL_FRAME, {"frame"}, CallFrame()},
        {LOAD, {"url", "target"}, LoadMovie()},
    };
    for (const auto& callback : callbacks) {
        setup.Function(callback.m_parameters, 5, 0, callback.m_body);
        setup.Push({CNull{}, callback.m_name, 3, external, "addCallback"}).Do(ACTION_CALL_METHOD).Do(ACTION_POP);
    }
    setup.Then(SetPropFlags(external, "addCallback", VERSION_8_ONLY, 0));
    setup.Then(SetPropFlags(global, "flash", VERSION_8_ONLY, 0));

    // Only the movie of level 0 answers the page: a movie it loads into a
    // level or a clip carries the block too.
    CActions registration;
    registration.Push({0}).Function({}, 3, PRELOAD_GLOBAL, setup).Push({CUndefined{}});
    registration.Do(ACTION_CALL_METHOD).Do(ACTION_POP);
    CActions block;
    block.Push({"_level0"}).Do(ACTION_GET_VARIABLE).Push({"this"}).Do(ACTION_GET_VARIABLE).Do(ACTION_EQUALS2);
    block.Do(ACTION_NOT).IfThenSkip(registration).Then(registration);
    return block.Text() + std::string(1, '\0');
}
