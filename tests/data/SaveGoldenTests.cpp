#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "DataFixtures.h"
#include "data/SaveFields.h"

using fixtures::World;

namespace {

// tests/fixtures/save: a save with every setting off its new-save value and
// progress scattered over the episodes; player.b64 is player.xml enciphered
// with the test key by the OpenSSL command line, player_cloud.b64 its cloud copy.
std::string Golden(const std::string& name) {
    std::ifstream in(std::string(SL_SOURCE_DIR) + "/tests/fixtures/save/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(SaveGoldenTests, KnownSaveRoundTripsByteForByte) {
    const std::string file = Golden("player.b64");
    ASSERT_FALSE(file.empty());
    ASSERT_EQ(fixtures::TestCipher().DecryptData(file), Golden("player.xml"));

    World world;
    std::filesystem::create_directories(world.SavePath().parent_path());
    ASSERT_TRUE(world.storage->WriteFileAtomic(world.SavePath(), file));
    MainData* md = world.Create();
    md->Load();
    md->GuestLoading(nullptr);
    ASSERT_TRUE(md->isLoadComplete);
    world.social->isSignedIn = true;  // the cloud copy goes out with the same save
    ASSERT_TRUE(md->DataSave());

    EXPECT_EQ(*world.storage->ReadFile(world.SavePath()), file);
    ASSERT_EQ(world.social->sent.size(), 1u);
    EXPECT_EQ(world.social->sent[0], Golden("player_cloud.b64"));
    EXPECT_TRUE(world.Warnings().empty());
}

// A cloud copy merged into the very local file it came from changes nothing:
// every rule of the table keeps a value that both copies agree on.
TEST(SaveGoldenTests, MergingASaveWithItsOwnCloudCopyChangesNothing) {
    World world;
    std::filesystem::create_directories(world.SavePath().parent_path());
    ASSERT_TRUE(world.storage->WriteFileAtomic(world.SavePath(), Golden("player.b64")));
    MainData* md = world.Create();
    md->Load();
    ASSERT_TRUE(md->UserDataLoad(Golden("player_cloud.b64"), true));
    ASSERT_TRUE(md->DataSave());
    EXPECT_EQ(world.SavePlain(), Golden("player.xml"));
}

// The table names each attribute once; a name twice would write an attribute
// twice and read the first copy for both fields.
TEST(SaveGoldenTests, EveryAttributeIsNamedOncePerElement) {
    auto names = [](const auto& fields) {
        std::vector<std::string> out;
        std::apply([&](const auto&... f) { (out.emplace_back(f.name), ...); }, fields);
        return out;
    };
    for (auto list : {names(SaveFields::kData), names(SaveFields::kEpisode), names(SaveFields::kStage)}) {
        auto sorted = list;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
            << ::testing::PrintToString(list);
    }
}
