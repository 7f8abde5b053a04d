/*
 * Checks that CNameOrder compares names without regard to letter case and runs of digits by value,
 * with the exact text as the tie-break, and that swapping the two names turns the sign round.
 */
#include "explorer/CNameOrder.h"

#include <gtest/gtest.h>

using namespace Quire::Viewer;

namespace {

int Sign(int value)
{
    // Only the sign of a comparison counts: 7 gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
    return (value > 0) - (value < 0);
}

} // namespace

TEST(NameOrderTest, LetterCaseIgnoredAndNumbersByValue)
{
    const struct {
        const char* a;
        const char* b;
        int order; // -1: a first, 0: the same, 1: b first
    } cases[] = {
        {"apple", "Banana", -1},
        {"Apple", "banana", -1},
        {"page2", "page10", -1},
        {"page010", "page9", 1},
        {"10", "9a", 1},
        {"chapter 1 part 2", "chapter 1 part 10", -1},
        {"abc", "abcd", -1},
        {"", "a", -1},
        {"a", "a", 0},
        // Equal but for case or leading zeros: the exact text decides.
        {"File", "file", -1},
        {"x01y", "x1y", -1},
        {u8"가나", u8"나", -1},
        {u8"éa", u8"Éb", -1},
        {u8"ÉCOLE", u8"école", -1},
    };
    for (const auto& c : cases) {
        const wxString a = wxString::FromUTF8(c.a);
        const wxString b = wxString::FromUTF8(c.b);
        EXPECT_EQ(Sign(CNameOrder::Compare(a, b)), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(Sign(CNameOrder::Compare(b, a)), -c.order) << c.b << " / " << c.a;
    }
}
