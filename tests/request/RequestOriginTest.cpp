#include "request/RequestOrigin.h"

#include <gtest/gtest.h>

using namespace Quire::Viewer;

namespace {

// Which pages may ask is checked through the command selection
// (CommandSelectionTest); an empty text has no marker, so it asks nothing.
TEST(RequestOriginTest, AnEmptyTextIsNoForeignRequest)
{
    EXPECT_FALSE(IsForeignRequest(wxS("")));
}

} // namespace
