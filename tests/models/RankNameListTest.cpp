/*
 * Pins rank names to player levels: level n is read at index n - 1, so level 20 is index 19, and
 * no name may be empty.
 */
#include "models/RankNameList.hpp"

#include <gtest/gtest.h>

namespace tivela {
namespace {

TEST(RankNameListTest, RanksGoWithTheirLevels) {
    EXPECT_EQ(RankNameList::DATA[1 - 1], "novice");
    EXPECT_EQ(RankNameList::DATA[3 - 1], "lab assistant");
    EXPECT_EQ(RankNameList::DATA[11 - 1], "space analyst");
    EXPECT_EQ(RankNameList::DATA[13 - 1], "celestial engineer");
    EXPECT_EQ(RankNameList::DATA[20 - 1], "god apprentice");
    for (std::string_view name : RankNameList::DATA) EXPECT_FALSE(name.empty());
}

}  // namespace
}  // namespace tivela
