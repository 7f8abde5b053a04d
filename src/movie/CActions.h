#pragma once

#include "movie/CSwfWriter.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The actions of the blocks the scheme adds to a movie, assembled by hand.
namespace Quire::Movie {

enum EAction : std::uint8_t {
    ACTION_NOT = 0x12,
    ACTION_STRING_ADD = 0x21,
    ACTION_TO_INTEGER = 0x18,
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

struct CNull {};
struct CUndefined {};
struct CRegister {
    std::uint8_t m_nIndex;
};
using CValue = std::variant<std::string_view, int, bool, CNull, CUndefined, CRegister>;

// The longest string one push carries: its action's length is 16 bits.
const std::size_t PUSHED_TEXT_BYTES = 0xFF00;

// The property attributes that hide a member from a for..in loop, and from
// movies before version 8.
const int DONT_ENUM = 0x01;
const int VERSION_8_ONLY = 0x1000;

// DefineFunction2's flag that puts _global in register 1.
const std::uint16_t PRELOAD_GLOBAL = 0x0100;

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

    // ASSetPropFlags(the object in `holder`, name, set, clear)
    CActions& SetPropFlags(CRegister holder, std::string_view name, int set, int clear)
    {
        return Push({clear, set, name, holder, 4, "ASSetPropFlags"}).Do(ACTION_CALL_FUNCTION).Do(ACTION_POP);
    }

    const std::string& Text() const { return m_out.Text(); }

private:
    CSwfWriter m_out;
};

// Leaves flash.external.ExternalInterface.call on the stack, which reaches
// the page from movies of every version: the player hides `flash` from
// movies before version 8, so it is uncovered for the time it is read.
inline CActions ExternalInterfaceCall(CRegister global)
{
    CActions actions;
    actions.SetPropFlags(global, "flash", 0, VERSION_8_ONLY);
    actions.Push({global, "flash"}).Do(ACTION_GET_MEMBER).Push({"external"}).Do(ACTION_GET_MEMBER);
    actions.Push({"ExternalInterface"}).Do(ACTION_GET_MEMBER).Push({"call"}).Do(ACTION_GET_MEMBER);
    actions.SetPropFlags(global, "flash", VERSION_8_ONLY, 0);
    return actions;
}

} // namespace Quire::Movie
