/*
 * Checks that CStringTable::Load gives the two update messages for ids 136 and 137, by number and
 * by constant alike, and an empty text for the ids around them.
 */
#include "resources/CStringTable.h"

#include <gtest/gtest.h>

using Quire::Viewer::CStringTable;

namespace {

TEST(StringTableTest, LoadsTheStringsByTheirIds)
{
    const struct {
        unsigned id;
        const char* text;
    } cases[] = {
        {136, "업데이트 파일이 존재합니다. 업데이트를 진행하시겠습니까?"},
        {137, "최신 버젼을 사용하고 있습니다."},
        {CStringTable::IDS_UPDATE_AVAILABLE, "업데이트 파일이 존재합니다. 업데이트를 진행하시겠습니까?"},
        {CStringTable::IDS_LATEST_VERSION, "최신 버젼을 사용하고 있습니다."},
        {0, ""},
        {138, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CStringTable::Load(c.id), wxString::FromUTF8(c.text)) << c.id;
}

} // namespace
