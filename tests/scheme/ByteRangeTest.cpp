/*
 * Checks how CByteRange::Of reads a Range header against a file size and what ContentRange
 * answers. A range yields a part, is unsatisfiable when it selects no byte of the file, or is
 * ignored in favour of the whole file when it is malformed, reversed or a list.
 */
#include "scheme/CByteRange.h"

#include <gtest/gtest.h>

namespace {

using EKind = CByteRange::EKind;

// Both ends are inclusive and the last is cut to the file: "90-200" of 100 bytes becomes 90-99,
// length 10. "-10" means the last ten, from 100 - 10 = 90. A number too large for 64 bits counts
// as past the end.
TEST(ByteRangeTest, AnswersARangeAsAServerWould)
{
    const struct {
        const char* header;
        std::uint64_t size;
        EKind kind;
        std::uint64_t first, length;
        const char* contentRange; // for parts and unsatisfiable ranges
    } cases[] = {
        {"", 100, EKind::Whole, 0, 0, nullptr},
        {"bytes=0-9", 100, EKind::Part, 0, 10, "bytes 0-9/100"},
        {"bytes=10-", 100, EKind::Part, 10, 90, "bytes 10-99/100"},
        {"bytes=90-200", 100, EKind::Part, 90, 10, "bytes 90-99/100"},
        {"bytes=99-99", 100, EKind::Part, 99, 1, "bytes 99-99/100"},
        {"bytes=-10", 100, EKind::Part, 90, 10, "bytes 90-99/100"},
        {"bytes=-500", 100, EKind::Part, 0, 100, "bytes 0-99/100"},
        {" Bytes = 5 - 6 ", 100, EKind::Part, 5, 2, "bytes 5-6/100"},
        {"bytes=0-99999999999999999999999", 100, EKind::Part, 0, 100, "bytes 0-99/100"},
        {"bytes=100-", 100, EKind::Unsatisfiable, 0, 0, "bytes */100"},
        {"bytes=99999999999999999999999-", 100, EKind::Unsatisfiable, 0, 0, "bytes */100"},
        {"bytes=-0", 100, EKind::Unsatisfiable, 0, 0, "bytes */100"},
        {"bytes=0-", 0, EKind::Unsatisfiable, 0, 0, "bytes */0"},
        {"bytes=-5", 0, EKind::Unsatisfiable, 0, 0, "bytes */0"},
        // Ignored: the whole file is served.
        {"bytes=9-0", 100, EKind::Whole, 0, 0, nullptr},
        {"bytes=-", 100, EKind::Whole, 0, 0, nullptr},
        {"bytes=0-9,20-29", 100, EKind::Whole, 0, 0, nullptr},
        {"bytes=a-9", 100, EKind::Whole, 0, 0, nullptr},
        {"bytes 0-9", 100, EKind::Whole, 0, 0, nullptr},
        {"items=0-9", 100, EKind::Whole, 0, 0, nullptr},
        {"bytes=+1-9", 100, EKind::Whole, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        const CByteRange range = CByteRange::Of(c.header, c.size);
        EXPECT_EQ(range.m_eKind, c.kind) << c.header;
        // First and length are compared for parts only; the zeros in the other rows are mere
        // fillers.
        if (c.kind == EKind::Part) {
            EXPECT_EQ(range.m_nFirst, c.first) << c.header;
            EXPECT_EQ(range.m_nLength, c.length) << c.header;
        }
        if (c.contentRange) {
            EXPECT_EQ(range.ContentRange(c.size), c.contentRange) << c.header;
        }
    }
}

} // namespace
