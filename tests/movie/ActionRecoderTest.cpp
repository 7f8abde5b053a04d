/*
 * Checks how CActionRecoder rewrites the strings inside a list of movie actions while keeping the
 * list consistent. Each case assembles the actions byte by byte, passes them to Recode with Grow
 * as the text converter, and compares the whole result. Since Grow lengthens the text, the action
 * lengths, jump distances and code sizes around it have to change as well. Lists that are
 * malformed, or whose new lengths no longer fit their fields, must end in a CMovieRefusal that
 * names the reason.
 */
#include "movie/CActionRecoder.h"
#include "movie/CMovieRefusal.h"

#include "SwfBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace SwfBuilder;

// Every "#" grows to three bytes, as a Korean syllable does from the code
// page (two bytes) to UTF-8 (three), so moved offsets are easy to follow.
std::string Grow(std::string_view text)
{
    std::string out;
    for (const char c : text)
        out += c == '#' ? std::string("***") : std::string(1, c);
    return out;
}

using namespace std::string_literals;

// A whole action in one byte: codes below 0x80 have no length field and no body.
const std::string STOP = "\x07";
// Built by count, because a literal holding just a zero byte would convert to an empty string.
const std::string END(1, '\0');

TEST(ActionRecoderTest, ConvertsEveryStringAndFixesWhatCountsBytes)
{
    // PushString("#") takes 1 + 2 + 1 + 2 = 6 bytes and grows to 8, which gives the numbers below.
    // A jump over it goes from 6 to 8. A branch back counts from the end of its own 5 bytes, so
    // -11 becomes -13, written as 0x10000 less the distance. A function body of that push and STOP
    // goes from 7 to 9. WaitForFrame2 counts actions, not bytes, and keeps its 1.
    const struct {
        const char* name;
        std::string actions, expected;
    } cases[] = {
        {"a pushed string", PushString("a#") + END, PushString("a***") + END},
        {"a push of every type",
         Action(0x96, std::string("\0#\0", 3) + "\x07" + U32(5) + "\x06" + std::string(8, '\x01') + "\x08\x01" + "\x09"
                          + U16(300) + "\x05\x01" + "\x04\x00"s + "\x02" + "\x03" + "\x01" + U32(7)),
         Action(0x96, std::string("\0***\0", 5) + "\x07" + U32(5) + "\x06" + std::string(8, '\x01') + "\x08\x01"
                          + "\x09" + U16(300) + "\x05\x01" + "\x04\x00"s + "\x02" + "\x03" + "\x01" + U32(7))},
        {"a constant pool", Action(0x88, U16(2) + Str("#") + Str("b")), Action(0x88, U16(2) + Str("***") + Str("b"))},
        {"getURL's address and window", Action(0x83, Str("#.htm") + Str("#")),
         Action(0x83, Str("***.htm") + Str("***"))},
        {"a label to go to", Action(0x8C, Str("#")), Action(0x8C, Str("***"))},
        {"a target", Action(0x8B, Str("/#")), Action(0x8B, Str("/***"))},
        {"a jump forward over a string", Action(0x99, U16(6)) + PushString("#") + STOP + END,
         Action(0x99, U16(8)) + PushString("***") + STOP + END},
        {"a branch back over a string", PushString("#") + Action(0x9D, U16(0x10000 - 11)) + END,
         PushString("***") + Action(0x9D, U16(0x10000 - 13)) + END},
        {"a jump to the end of the list", Action(0x99, U16(6)) + PushString("#"),
         Action(0x99, U16(8)) + PushString("***")},
        {"a function's name, parameters and code size",
         Action(0x9B, Str("f#") + U16(1) + Str("p#") + U16(7)) + PushString("#") + STOP + END,
         Action(0x9B, Str("f***") + U16(1) + Str("p***") + U16(9)) + PushString("***") + STOP + END},
        {"DefineFunction2's names and code size",
         Action(0x8E, Str("g") + U16(1) + "\x02" + U16(0) + "\x01" + Str("#") + U16(6)) + PushString("#"),
         Action(0x8E, Str("g") + U16(1) + "\x02" + U16(0) + "\x01" + Str("***") + U16(8)) + PushString("***")},
        {"a with block", Action(0x94, U16(6)) + PushString("#") + END, Action(0x94, U16(8)) + PushString("***") + END},
        {"try, catch and finally",
         Action(0x8F, std::string(1, '\0') + U16(6) + U16(6) + U16(1) + Str("e#")) + PushString("#") + PushString("#")
             + STOP,
         Action(0x8F, std::string(1, '\0') + U16(8) + U16(8) + U16(1) + Str("e***")) + PushString("***")
             + PushString("***") + STOP},
        {"WaitForFrame2 skips a count of actions", Action(0x8D, "\x01") + PushString("#") + END,
         Action(0x8D, "\x01") + PushString("***") + END},
        {"an action without strings", Action(0x81, U16(3)) + STOP + END, Action(0x81, U16(3)) + STOP + END},
        {"what follows End and is not an action", END + "\x96\xFF", END + "\x96\xFF"},
        {"an action's bytes past its known fields", Action(0x8C, Str("#") + "xy"), Action(0x8C, Str("***") + "xy")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CActionRecoder::Recode(c.actions, Grow), c.expected) << c.name;
}

TEST(ActionRecoderTest, RefusesMalformedActionsAndLengthsThatNoLongerFit)
{
    // The first branch ends one byte into the push, where no action starts. 30000 signs grow to
    // 90000 bytes, more than a 16-bit length holds. In the last case the push itself still fits
    // with 60002 bytes of body, but the jump over it grows from 20005 to 60005, past the 32767
    // that a signed 16-bit distance can reach.
    const struct {
        const char* name;
        std::string actions;
        const char* reason;
    } cases[] = {
        {"a branch into an action", Action(0x99, U16(1)) + PushString("#"), "lands inside"},
        {"a branch before the list", Action(0x99, U16(0x10000 - 10)) + END, "leaves"},
        {"a code size past the list", Action(0x94, U16(50)) + END, "leaves"},
        {"an action longer than the list",
         std::string("\x96\x05\x00"
                     "ab",
                     5),
         "runs past"},
        {"a string without its end", Action(0x96, std::string("\0abc", 4)), "no end"},
        {"a push of an unknown type", Action(0x96, "\x0A"), "unknown type"},
        {"an action grown past 64 KB", PushString(std::string(30000, '#')), "64 KB"},
        {"a jump grown past its field", Action(0x99, U16(20005)) + PushString(std::string(20000, '#')),
         "no longer fits"},
    };
    for (const auto& c : cases) {
        try {
            CActionRecoder::Recode(c.actions, Grow);
            // Reached only when Recode returns, so a list that should be refused cannot pass
            // unnoticed.
            ADD_FAILURE() << c.name << ": converted";
        } catch (const CMovieRefusal& refusal) {
            EXPECT_NE(std::string(refusal.what()).find(c.reason), std::string::npos)
                << c.name << ": " << refusal.what();
        }
    }
}

} // namespace
