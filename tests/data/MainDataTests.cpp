/*
 * Follows the MainData object through a run: its start values, the choice of language, its
 * survival across scene loads, the start and end of its services, and the parts of Setup it cannot
 * do without. A World supplies the engine, device, storage and cipher, and MakeSetup yields the
 * Setup that Create takes. The small fakes write into the list behind gEvents, so a test can
 * compare the order of calls made on separate components.
 */
#include <gtest/gtest.h>

#include "DataFixtures.h"
#include "data/GameService.h"
#include "data/GameShape.h"
#include "data/PlayTimeReporter.h"

using fixtures::World;

namespace {

// Points at a list local to the running test. It must be set before a fake is called, because the
// fakes use it without a check.
std::vector<std::string>* gEvents = nullptr;

struct FakeAds : platform::Behaviour, GameService {
    void Initialize() override { gEvents->push_back("ads initialised"); }
};
struct FakeAnalytics : platform::Behaviour, PlayTimeReporter {
    void WhenPlayTimeToGame() override { gEvents->push_back("play time"); }
};
// SaveToCloud only records the call: nothing is stored and the callback is not run.
struct RecordingSocial : fixtures::FakeSocial {
    void Initialize() override { gEvents->push_back("games service initialised"); }
    void SaveToCloud(const std::string&, Callback) override { gEvents->push_back("cloud save"); }
};

}  // namespace

TEST(MainDataTests, CreationSetsTheStartValues) {
    World world;
    MainData* md = world.Create();
    EXPECT_TRUE(md->isXmlLoadComplete);
    EXPECT_FALSE(md->isReturnInGame || md->isLoadComplete || md->isFirstPlay || md->isShowReview ||
                 md->isShowPrologue || md->isShowButton || md->isShowStageSelectTutorial);
    EXPECT_TRUE(md->isMusicOn && md->isSoundOn && md->isShowZoomTutorial && md->isGoogleLogin);
    EXPECT_EQ(md->episodeNum, 1);
    EXPECT_EQ(md->stageNum, 1);
    EXPECT_EQ(md->restHintNum, 2);
    EXPECT_EQ(md->GetNode().Name(), "MainData");
    ASSERT_NE(md->social, nullptr);
    // The link runs both ways: the social component sits on MainData's own node and points back to
    // its owner.
    EXPECT_EQ(md->social->mainData, md);
    EXPECT_EQ(md->social, md->GetNode().GetComponent<SocialManager>());
}

TEST(MainDataTests, LanguageComesFromTheDeviceUnlessOverridden) {
    // Codes without a translation, such as "it" and "zh", and an empty code fall back to English.
    const std::pair<std::string, Language> table[] = {
        {"ko", Language::Korean},  {"ja", Language::Japanese}, {"fr", Language::French},
        {"es", Language::Spanish}, {"ru", Language::Russian},  {"de", Language::German},
        {"en", Language::English}, {"it", Language::English},  {"zh", Language::English},
        {"", Language::English},
    };
    for (auto& [code, language] : table) {
        // Each row needs a fresh World, because the device's language is looked at when MainData
        // is created.
        World world;
        world.device->language = code;
        EXPECT_EQ(world.Create()->currentLanguage, language) << code;
    }
    World world;
    world.device->language = "ko";
    // The device says ko, yet the override wins, and SystemChosenLanguage reports the override as
    // well.
    MainData* md = world.Create(Language::German);
    EXPECT_EQ(md->currentLanguage, Language::German);
    EXPECT_EQ(md->SystemChosenLanguage(), Language::German);
}

TEST(MainDataTests, OneObjectForTheWholeRunAcrossSceneLoads) {
    World world;
    int builds = 0;
    MainData* first = nullptr;
    // The builder calls Create on every load of the scene, as a real scene would. On the second
    // load Create must hand back the object that already exists, which is compared with the one
    // remembered from the first.
    world.engine->RegisterScene(game::scenes::kPrologue, [&](platform::Engine& e) {
        ++builds;
        MainData* md = MainData::Create(e, world.MakeSetup());
        if (!first) first = md;
        EXPECT_EQ(md, first);
        e.CreateNode("SceneThing");
    });
    world.engine->RegisterScene(game::scenes::kTitle,
                                [](platform::Engine& e) { e.CreateNode("TitleThing"); });
    world.engine->LoadSceneNow(game::scenes::kPrologue);
    ASSERT_NE(first, nullptr);
    // A mark on the object: a newly made MainData would show the start value 2 here instead of 42.
    first->restHintNum = 42;
    world.engine->LoadSceneNow(game::scenes::kTitle);
    world.engine->LoadSceneNow(game::scenes::kPrologue);
    EXPECT_EQ(builds, 2);
    platform::Node* node = world.engine->Find("MainData");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetComponent<MainData>(), first);
    EXPECT_EQ(first->restHintNum, 42);
    // An ordinary node goes away with its scene, in contrast to the node that holds MainData.
    EXPECT_EQ(world.engine->Find("TitleThing"), nullptr);
}

TEST(MainDataTests, ServicesStartWithTheFirstSceneAndQuitSendsPlayTimeThenSaves) {
    std::vector<std::string> events;
    gEvents = &events;
    World world;
    auto setup = world.MakeSetup();
    // The fake is also stored in world.social, through which the test signs it in further down.
    setup.makeSocial = [&](platform::Node& n) { return world.social = n.AddComponent<RecordingSocial>(); };
    setup.services.push_back([](platform::Node& n, MainData&) { n.AddComponent<FakeAds>(); });
    setup.services.push_back([](platform::Node& n, MainData&) { n.AddComponent<FakeAnalytics>(); });
    MainData* md = MainData::Create(*world.engine, std::move(setup));
    // By the end of the first step both services have started, the games service ahead of the one
    // from the services list. FakeAnalytics adds nothing yet, as it records play time only.
    world.engine->Step(1 / 60.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"games service initialised", "ads initialised"}));

    // Quit before the full read: the event only, the file stays as it was.
    md->Load();
    // Load may itself write the file, so the text to compare with is taken after it.
    const std::string before = world.SavePlain();
    events.clear();
    world.engine->Quit();
    EXPECT_EQ(events, std::vector<std::string>{"play time"});
    EXPECT_EQ(world.SavePlain(), before);

    // After the full read: the event first, then the save (seen here as its cloud copy).
    md->GuestLoading(nullptr);
    // With both flags set the save goes to the cloud as well, which makes it visible in the event
    // list.
    world.social->isSignedIn = true;
    md->isGoogleLogin = true;
    md->restHintNum = 31;
    events.clear();
    md->OnApplicationQuit();
    EXPECT_EQ(events, (std::vector<std::string>{"play time", "cloud save"}));
    EXPECT_NE(world.SavePlain().find("rest_hint_num=\"31\""), std::string::npos);
    // The list ends with this test, so the pointer must not outlive it.
    gEvents = nullptr;
}

TEST(MainDataTests, StorageIsRequired) {
    World world;
    // A Setup left at its defaults has no storage, and Create refuses it with an exception.
    MainData::Setup setup;
    EXPECT_THROW(MainData::Create(*world.engine, std::move(setup)), std::invalid_argument);
}

TEST(MainDataTests, CipherIsRequired) {
    World world;
    auto setup = world.MakeSetup();
    // The rest of the Setup stays complete, so the missing cipher is the one cause left, and the
    // message must name that field.
    setup.encryption.reset();
    try {
        MainData::Create(*world.engine, std::move(setup));
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Setup::encryption"), std::string::npos) << e.what();
    }
}

// Without a games service the save is the local file alone, whatever the sign-in choice.
TEST(MainDataTests, WithoutAGamesServiceTheFullReadIsTheLocalFile) {
    World world;
    auto setup = world.MakeSetup();
    // A null makeSocial is allowed and means no games service, so social stays null.
    setup.makeSocial = nullptr;
    MainData* md = MainData::Create(*world.engine, std::move(setup));
    EXPECT_EQ(md->social, nullptr);
    md->Load();
    md->isGoogleLogin = true;
    md->restHintNum = 23;
    ASSERT_TRUE(md->DataSave());
    // Cleared so that the 23 can come back only from the file.
    md->restHintNum = 0;
    // Ends up true only if the callback ran before DataLoad returned and reported success.
    bool isCalled = false;
    md->DataLoad([&](bool ok) { isCalled = ok; });
    EXPECT_TRUE(isCalled);
    EXPECT_TRUE(md->isLoadComplete);
    EXPECT_EQ(md->restHintNum, 23);
}

// Each game state enciphers with the key it was given: two runs in one
// process (two engines) do not share one.
TEST(MainDataTests, EachGameStateUsesItsOwnKey) {
    World first;
    MainData* a = first.Create();
    a->Load();
    World second;
    // The cipher has to be replaced before Create passes it on to the game state.
    second.cipher = Encryption("99998888777766665555444433332222");
    MainData* b = second.Create();
    b->Load();
    // Load has already left a save file behind in both worlds, and each world can read its own;
    // "<player>" is 8 characters long.
    EXPECT_EQ(first.SavePlain().substr(0, 8), "<player>");
    EXPECT_EQ(second.SavePlain().substr(0, 8), "<player>");
    // The raw file of the second world does not open with the first world's key.
    EXPECT_FALSE(first.cipher.TryDecryptData(*second.storage->ReadFile(second.SavePath())).has_value());
}
