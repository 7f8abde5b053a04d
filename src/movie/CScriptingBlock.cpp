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
    ACTION_STRING_ADD = 0x21,
    ACTION_POP = 0x17,
    ACTION_GET_VARIABLE = 0x1C,
    ACTION_SET_VARIABLE = 0x1D,
    ACTION_CALL_FUNCTION = 0x3D,
    ACTION_RETURN = 0x3E,
    ACTION_INIT_OBJECT = 0x43,
    ACTION_TYPE_OF = 0x44,
    ACTION_EQUALS2 = 0x49,
    ACTION_TO_STRING = 0x4B,
    ACTION_GET_MEMBER = 0x4E,
    ACTION_SET_MEMBER = 0x4F,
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
// The last version whose loaded text Flash Player read in the code page.
const std::uint8_t LAST_CODE_PAGE_VERSION = 5;

struct CNull {};
struct CUndefined {};
struct CRegister {
    std::uint8_t m_nIndex;
};
using CValue = std::variant<std::string_view, int, bool, CNull, CUndefined, CRegister>;

// The longest string one push carries: its action's length is 16 bits.
const std::size_t PUSHED_TEXT_BYTES = 0xFF00;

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
            } else if (const auto* truth = std::get_if<bool>(&value)) {
                body.U8(5);
                body.U8(*truth ? 1 : 0);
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

    // A text of any length, pushed in parts that are joined.
    CActions& PushText(std::string_view text)
    {
        Push({text.substr(0, PUSHED_TEXT_BYTES)});
        for (std::size_t at = PUSHED_TEXT_BYTES; at < text.size(); at += PUSHED_TEXT_BYTES)
            Push({text.substr(at, PUSHED_TEXT_BYTES)}).Do(ACTION_STRING_ADD);
        return *this;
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
    setup.Then(SetPropFlags(global, "flash", 0, VERSION_8_ONLY));
    setup.Push({global, "flash"}).Do(ACTION_GET_MEMBER).Push({"external"}).Do(ACTION_GET_MEMBER);
    setup.Push({"ExternalInterface"}).Do(ACTION_GET_MEMBER).Store(3).Do(ACTION_POP);
    setup.Then(SetPropFlags(external, "addCallback", 0, VERSION_8_ONLY));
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
    setup.Then(SetPropFlags(external, "addCallback", VERSION_8_ONLY, 0));
    setup.Then(SetPropFlags(global, "flash", VERSION_8_ONLY, 0));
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
