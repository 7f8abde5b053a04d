/*
 * Feeds hand-built ABC blocks to CAbcPrintJobNames::Rewrite and checks its three outcomes. Where a
 * name resolves to PrintJob in flash.printing, it returns a new block in which that name points to
 * quire.printing. Where no name does, it returns nullopt, and where the pools cannot be read it
 * throws CMovieRefusal. Blocks are compared byte for byte, so the position of an added entry
 * matters as much as its content.
 */
#include "movie/CAbcPrintJobNames.h"

#include "movie/CMovieRefusal.h"

#include "AbcBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace AbcBuilder;

// Kind bytes of a namespace entry. A plain namespace can stand for the package as PACKAGE does,
// but a private one cannot.
const std::uint8_t NAMESPACE = 0x08;
const std::uint8_t PRIVATE = 0x05;

// New entries go at the end of their pools, so the indexes already in use stay valid. In the first
// case quire.printing becomes string 3 and its namespace entry 2, and the name changes from
// QName(1, 2) to QName(2, 2).
TEST(AbcPrintJobNamesTest, NamesOurPrintJobWhereTheCodeNamesFlashs)
{
    const struct {
        const char* name;
        // Pool indexes start at 1, since entry 0 is implied. In "two sets" the first name uses set
        // 2, so the copy of {1, 2} becomes set 3 as {1, 3}; the next uses set 1, so the copy of
        // {2} becomes set 4 as {3}.
        std::string abc, expected;
    } cases[] = {
        {"a QName", Abc(Strings({"flash.printing", "PrintJob"}), {Ns(PACKAGE, 1)}, {}, {QName(1, 2)}),
         Abc(Strings({"flash.printing", "PrintJob", "quire.printing"}), {Ns(PACKAGE, 1), Ns(PACKAGE, 3)}, {},
             {QName(2, 2)})},
        // Imported: the set keeps its other namespaces, and a name that
        // shares it keeps the set.
        {"a Multiname with a set",
         Abc(Strings({"", "flash.printing", "PrintJob", "PrintJobOptions"}), {Ns(PACKAGE, 1), Ns(PACKAGE, 2)},
             {Set({1, 2})}, {Multiname(3, 1), Multiname(4, 1), Multiname(3, 1)}),
         Abc(Strings({"", "flash.printing", "PrintJob", "PrintJobOptions", "quire.printing"}),
             {Ns(PACKAGE, 1), Ns(PACKAGE, 2), Ns(PACKAGE, 5)}, {Set({1, 2}), Set({1, 3})},
             {Multiname(3, 2), Multiname(4, 1), Multiname(3, 2)})},
        // Each set gets a copy of its own, in the order first used.
        {"two sets",
         Abc(Strings({"", "flash.printing", "PrintJob"}), {Ns(PACKAGE, 1), Ns(PACKAGE, 2)}, {Set({2}), Set({1, 2})},
             {Multiname(3, 2), Multiname(3, 1)}),
         Abc(Strings({"", "flash.printing", "PrintJob", "quire.printing"}),
             {Ns(PACKAGE, 1), Ns(PACKAGE, 2), Ns(PACKAGE, 4)}, {Set({2}), Set({1, 2}), Set({1, 3}), Set({3})},
             {Multiname(3, 3), Multiname(3, 4)})},
        // The package's name, where the pool has it, is not added again.
        {"our package named already",
         Abc(Strings({"quire.printing", "flash.printing", "PrintJob"}), {Ns(NAMESPACE, 2)}, {}, {QName(1, 3)}),
         Abc(Strings({"quire.printing", "flash.printing", "PrintJob"}), {Ns(NAMESPACE, 2), Ns(PACKAGE, 1)}, {},
             {QName(2, 3)})},
        // An index of more than one byte, and the count growing past one.
        {"wide indexes",
         [] {
             std::vector<std::string> strings(200, "other");
             // The vector counts from 0 and the pool from 1, so strings[150] is string 151 and
             // strings[199] is string 200.
             strings[150] = "flash.printing";
             strings[199] = "PrintJob";
             std::vector<std::string> namespaces(127, Ns(PACKAGE, 1));
             // Only the last of the 127 namespaces names flash.printing; the others name string 1,
             // "other".
             namespaces[126] = Ns(PACKAGE, 151);
             return Abc(Strings(strings), namespaces, {}, {QName(127, 200)});
         }(),
         [] {
             std::vector<std::string> strings(200, "other");
             strings[150] = "flash.printing";
             strings[199] = "PrintJob";
             strings.emplace_back("quire.printing");
             std::vector<std::string> namespaces(127, Ns(PACKAGE, 1));
             namespaces[126] = Ns(PACKAGE, 151);
             namespaces.push_back(Ns(PACKAGE, 201));
             // The name's namespace index goes from 127, which fits in one byte, to 128, which
             // takes two, so the names after the change are a byte longer.
             return Abc(Strings(strings), namespaces, {}, {QName(128, 200)});
         }()},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> rewritten = CAbcPrintJobNames::Rewrite(c.abc);
        // Stops here on nullopt, since the next line dereferences the result.
        ASSERT_TRUE(rewritten.has_value()) << c.name;
        EXPECT_EQ(*rewritten, c.expected) << c.name;
    }
}

TEST(AbcPrintJobNamesTest, LeavesCodeThatNamesNoFlashPrintJob)
{
    // A pool may give its count as 1 or as 0 when it has no entries, and both must read as empty.
    // The other blocks hold part of what is looked for, such as the right class in another package
    // or the right package with another class.
    const struct {
        const char* name;
        std::string abc;
    } cases[] = {
        {"no PrintJob", Abc(Strings({"", "flash.display", "Sprite"}), {Ns(PACKAGE, 2)}, {Set({1})}, {QName(1, 3)})},
        {"empty pools", NUMBERS + Pool({}) + Pool({}) + Pool({}) + Pool({}) + REST},
        {"pools of count 0", NUMBERS + U30(0) + U30(0) + U30(0) + U30(0) + REST},
        {"another package's PrintJob",
         Abc(Strings({"flash.printing", "PrintJob", "lesson"}), {Ns(PACKAGE, 1), Ns(PACKAGE, 3)}, {}, {QName(2, 2)})},
        {"flash.printing's other classes",
         Abc(Strings({"flash.printing", "PrintJob", "PrintJobOptions"}), {Ns(PACKAGE, 1)}, {}, {QName(1, 3)})},
        {"a set without flash.printing",
         Abc(Strings({"flash.printing", "PrintJob", ""}), {Ns(PACKAGE, 1), Ns(PACKAGE, 3)}, {Set({2})},
             {Multiname(2, 1), QName(1, 1)})},
        // A class's private namespace of that name is the class's own.
        {"a private namespace", Abc(Strings({"flash.printing", "PrintJob"}), {Ns(PRIVATE, 1)}, {}, {QName(1, 2)})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CAbcPrintJobNames::Rewrite(c.abc), std::nullopt) << c.name;
}

TEST(AbcPrintJobNamesTest, RefusesCodeWhosePoolsCannotBeRead)
{
    const std::string strings = Strings({"flash.printing", "PrintJob"});
    // Uncut, this is the block that the first rewriting case accepts, so a refusal of a shortened
    // copy comes from the cut.
    const std::string whole = Abc(strings, {Ns(PACKAGE, 1)}, {}, {QName(1, 2)});
    // The first cut leaves three of the four version bytes, the second ends three letters into
    // "flash.printing", and the third takes the last byte of the only name. The endless integer is
    // six bytes that all have the continuation bit, where a U30 has at most five. The remaining
    // blocks are complete but hold an index past the end of a pool, or a kind of name that is not
    // known.
    const struct {
        const char* name;
        std::string abc;
    } cases[] = {
        {"cut in its version", whole.substr(0, 3)},
        {"cut in its strings", whole.substr(0, NUMBERS.size() + 5)},
        {"cut in its names", whole.substr(0, whole.size() - REST.size() - 1)},
        {"a string longer than the block", NUMBERS + U30(2) + U30(1000) + "flash"},
        {"an endless integer", NUMBERS + std::string(6, '\xFF')},
        {"a namespace naming no string", Abc(strings, {Ns(PACKAGE, 3)}, {}, {QName(1, 2)})},
        {"a set naming no namespace", Abc(strings, {Ns(PACKAGE, 1)}, {Set({2})}, {Multiname(2, 1)})},
        {"a name in no namespace", Abc(strings, {Ns(PACKAGE, 1)}, {}, {QName(2, 2)})},
        {"a name in no set", Abc(strings, {Ns(PACKAGE, 1)}, {}, {Multiname(2, 1)})},
        {"a name of an unknown kind", Abc(strings, {Ns(PACKAGE, 1)}, {}, {QName(1, 2), "\x42"})},
        {"a type name of no name",
         Abc(strings, {Ns(PACKAGE, 1)}, {}, {QName(1, 2), '\x1D' + U30(1) + U30(1) + U30(5)})},
    };
    for (const auto& c : cases)
        EXPECT_THROW(CAbcPrintJobNames::Rewrite(c.abc), CMovieRefusal) << c.name;
}

} // namespace
