/*
 * Checks that documents saved under a folder and a name come back for that pair, across two stores
 * sharing one file, until they expire. It also fills a folder up to its size limits and tries
 * files that cannot be read or written. Load is called before the first Save wherever a store has
 * a file, and the current time is passed in.
 */
#include "browser/CUserDataStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

constexpr std::time_t NOW = 1797249600;
using ESaved = CUserDataStore::ESaved;

class UserDataStoreTest : public testing::Test {
protected:
    wxString File() const { return m_home.Path("book/userdata.json"); }
    // An `expires` of 0 means the document does not expire. The failure text is dropped, so a test
    // that needs it calls the store directly.
    ESaved Save(CUserDataStore& store, const std::string& folder, const std::string& name, const std::string& xml,
                std::time_t expires = 0)
    {
        std::string failure;
        return store.Save(folder, name, xml, expires, NOW, failure);
    }
    TempFolder m_home;
};

TEST_F(UserDataStoreTest, DocumentsAreThereAtTheNextReadingForTheirFolderUntilTheyExpire)
{
    {
        CUserDataStore store(File());
        std::string failure;
        ASSERT_TRUE(store.Load(failure)) << failure;
        EXPECT_EQ(Save(store, "/book/lesson/", "answers", "<ROOTSTUB q1=\"3\"/>"), ESaved::Saved);
        EXPECT_EQ(Save(store, "/book/lesson/", "soon", "<ROOTSTUB/>", NOW + 60), ESaved::Saved);
        EXPECT_EQ(Save(store, "/book/", "answers", "<ROOTSTUB q1=\"9\"/>"), ESaved::Saved);
    }
    // The first store is gone by now, so whatever this one returns came from the file.
    CUserDataStore store(File());
    std::string failure;
    ASSERT_TRUE(store.Load(failure)) << failure;
    EXPECT_EQ(store.Document("/book/lesson/", "answers", NOW), std::optional<std::string>("<ROOTSTUB q1=\"3\"/>"));
    EXPECT_EQ(store.Document("/book/", "answers", NOW), std::optional<std::string>("<ROOTSTUB q1=\"9\"/>"));
    // Folders are matched exactly: /book/ has an "answers", but a folder below it does not see it.
    EXPECT_EQ(store.Document("/book/other/", "answers", NOW), std::nullopt);
    EXPECT_EQ(store.Document("/book/lesson/", "soon", NOW), std::optional<std::string>("<ROOTSTUB/>"));
    EXPECT_EQ(store.Document("/book/lesson/", "soon", NOW + 61), std::nullopt);
}

TEST_F(UserDataStoreTest, SizesAsInternetExplorerAllowedThem)
{
    CUserDataStore store;
    // The limit is inclusive: a document of exactly this size is saved, and one character more is
    // refused.
    const std::string large(CUserDataStore::LARGEST_DOCUMENT, 'x');
    EXPECT_EQ(Save(store, "/b/", "too", large + "x"), ESaved::TooLarge);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Save(store, "/b/", "n" + std::to_string(i), large), ESaved::Saved) << i;
    // The eight full documents above use up what the folder may hold, so even one character is too
    // much.
    EXPECT_EQ(Save(store, "/b/", "one-more", "x"), ESaved::TooLarge);
    // The old size has to be given back before the new one counts: n0 shrinks to five characters,
    // which leaves room for "one-more".
    EXPECT_EQ(Save(store, "/b/", "n0", "small"), ESaved::Saved) << "replacing one makes room";
    EXPECT_EQ(Save(store, "/b/", "one-more", "x"), ESaved::Saved);
}

TEST_F(UserDataStoreTest, AStoreThatCannotBeReadOrWrittenLastsThisReading)
{
    m_home.MakeFile("book/userdata.json", "{\"trunc");
    CUserDataStore damaged(File());
    std::string failure;
    EXPECT_FALSE(damaged.Load(failure));
    EXPECT_NE(failure.find("cannot be read"), std::string::npos) << failure;
    // After a failed load the store works from memory and answers Saved, whereas the failed write
    // below answers NotKept.
    EXPECT_EQ(Save(damaged, "/b/", "a", "<ROOTSTUB/>"), ESaved::Saved);
    EXPECT_EQ(damaged.Document("/b/", "a", NOW), std::optional<std::string>("<ROOTSTUB/>"));

    m_home.MakeFile("nowhere", "a file");
    CUserDataStore unwritable(m_home.Path("nowhere/userdata.json"));
    ASSERT_TRUE(unwritable.Load(failure)) << failure;
    EXPECT_EQ(unwritable.Save("/b/", "a", "<ROOTSTUB/>", 0, NOW, failure), ESaved::NotKept);
    // `failure` may still hold the text of the damaged load, so the check looks for the wording of
    // a failed write.
    EXPECT_NE(failure.find("cannot be written"), std::string::npos) << failure;
    EXPECT_EQ(unwritable.Document("/b/", "a", NOW), std::optional<std::string>("<ROOTSTUB/>"));
}

} // namespace
