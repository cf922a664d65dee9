/*
 * Checks how a stage's entry in the content document turns into the call that starts the stage.
 * StageLoad takes the episode and stage numbers from the game state, reads the entry, saves, and
 * hands picture path, check spots and scripts to the main controller or, for a change stage, to
 * the preview. Fake targets record what they got and whether the save was on disk by then. A
 * content error stops this before the save, and the controller is told to leave. The last tests
 * count how often pictures are decoded, before and during the load.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "DataFixtures.h"
#include "data/AssetPaths.h"
#include "data/GameShape.h"
#include "platform/render/ImageDecoder.h"
#include "platform/world/Sprite.h"
#include "stage/StageLayoutTarget.h"
#include "stage/StagePreviewTarget.h"
#include "stage/XmlManager.h"

using fixtures::World;

namespace {

// What a stage controller or preview was handed.
struct Handed {
    int calls = 0;
    std::string f;
    CheckSpotList arrC;
    // -1 means nothing was handed yet, since 0 is a real count of checks.
    int t = -1, tcc = -1;
    bool s = false, e = false;
    // Addresses, not copies, so a test can tell the catalogue's own list from an equal one. They
    // are valid only while the game state lives.
    const std::vector<MainData::ScriptData>* arrS = nullptr;
    const std::vector<MainData::ScriptData>* arrE = nullptr;
    bool isSavedFirst = false;
};

// Tells whether the save on disk already has the change made by Play. Each Stage sets it anew and
// it refers to that Stage, so it must not be called after the Stage is gone.
std::function<bool()> gIsSaved;

struct FakeGame : platform::Behaviour, StageLayoutTarget {
    Handed got;
    std::shared_ptr<platform::Texture> picture;  // loaded during Load, as the stage controller does
    void Load(const std::string& f, CheckSpotList arrC, int t, int tcc, bool s,
              const std::vector<MainData::ScriptData>& arrS, bool e,
              const std::vector<MainData::ScriptData>& arrE) override {
        // The right side is built in full before the assignment, so the old call count is still
        // there to add 1 to. gIsSaved runs during the call, which is what proves the save came
        // first.
        got = {got.calls + 1, f, std::move(arrC), t, tcc, s, e, &arrS, &arrE, gIsSaved()};
        picture = GetEngine().GetAssets().LoadTexture(f);
    }
    // Counts how often the controller was told to give the stage up.
    int leaves = 0;
    void LeaveStage(const std::string&) override { ++leaves; }
};
// Records the same values as FakeGame but loads no picture, so it adds no decodes of its own.
struct FakePreview : platform::Behaviour, StagePreviewTarget {
    Handed got;
    void PrevChange(const std::string& f, CheckSpotList arrC, int t, int tcc, bool s,
                    const std::vector<MainData::ScriptData>& arrS, bool e,
                    const std::vector<MainData::ScriptData>& arrE) override {
        got = {got.calls + 1, f, std::move(arrC), t, tcc, s, e, &arrS, &arrE, gIsSaved()};
    }
};

// A world with the save loaded and the loader wired to both fakes. Content is passed as text, so a
// test must change the document before it makes a Stage.
struct Stage {
    World world;
    MainData* md = nullptr;
    XmlManager* xml = nullptr;
    FakeGame* game = nullptr;
    FakePreview* preview = nullptr;

    explicit Stage(std::string content = fixtures::ContentText()) : world(std::move(content)) {
        md = world.Create();
        md->Load();
        md->GuestLoading(nullptr);
        xml = world.engine->CreateNode("XmlManager")->AddComponent<XmlManager>();
        game = world.engine->CreateNode(std::string(game::nodes::kMainGame))->AddComponent<FakeGame>();
        preview = world.engine->CreateNode("MainGamePreview")->AddComponent<FakePreview>();
        // StageLoad reaches its two receivers through these fields, so they are set before any
        // Play.
        xml->mainGame = game;
        xml->mgPreview = preview;
        // Looks in the file, not in memory: Play sets 77 only in memory, so it is found here only
        // after a save.
        gIsSaved = [this] { return world.SavePlain().find("rest_hint_num=\"77\"") != std::string::npos; };
    }
    // Both numbers count from 1, so Play(10, 10) concerns episodeDatas[9].stages[9].
    void Play(int episode, int stage) {
        md->episodeNum = episode;
        md->stageNum = stage;
        md->restHintNum = 77;  // a menu change that must be on disk when the stage starts
        xml->StageLoad();
    }
};

}  // namespace

TEST(XmlManagerTests, OrdinaryStageGoesStraightToTheControllerAfterTheSave) {
    Stage st;
    st.Play(10, 10);
    ASSERT_EQ(st.xml->LastError(), "");
    ASSERT_EQ(st.game->got.calls, 1);
    EXPECT_EQ(st.preview->got.calls, 0);
    // An ordinary stage must leave the preview's node switched off.
    EXPECT_FALSE(st.preview->GetNode().IsActiveSelf());
    const Handed& h = st.game->got;
    EXPECT_TRUE(h.isSavedFirst);
    EXPECT_EQ(h.f, "Textures/Epi_10/img_ep_10_st_10");
    EXPECT_EQ(h.t, 110);
    // The document's "count", which decides how many spots are built.
    EXPECT_EQ(h.tcc, 3);
    ASSERT_EQ(h.arrC.size(), 3u);  // the fourth check is beyond "count"
    EXPECT_NEAR(h.arrC[0]->pos.x, 0.1f, 1e-6);
    EXPECT_NEAR(h.arrC[0]->pos.y, 0.9f, 1e-6);
    const auto& record = st.md->episodeDatas[9].stages[9];
    EXPECT_EQ(h.s, record.isStartScript);
    EXPECT_EQ(h.e, record.isEndScript);
    EXPECT_TRUE(h.e);
    EXPECT_EQ(h.arrS, &record.startScripts);  // the catalogue's own lists
    EXPECT_EQ(h.arrE, &record.endScripts);
    for (const auto& spot : h.arrC) {
        // Index 0 means a spot without evidence: its texts are empty and its picture is the star.
        EXPECT_EQ(spot->evidenceIndex, 0);
        for (const auto& text : spot->evidenceScripts) EXPECT_EQ(text, "");
        ASSERT_NE(spot->sprite, nullptr);
        EXPECT_FLOAT_EQ(spot->sprite->PixelsPerUnit(), 64.0f);  // the star, one unit wide
        EXPECT_EQ(spot->sprite->Pivot(), platform::Vec2(0.5f, 0.5f));
        EXPECT_FALSE(spot->isCheck || spot->isHint);
    }
}

TEST(XmlManagerTests, EvidenceSpotCarriesItsPictureAndTexts) {
    Stage st;
    st.Play(2, 3);
    const Handed& h = st.game->got;
    ASSERT_EQ(h.arrC.size(), 3u);
    // The second check is the one that names evidence 1.
    const auto& spot = *h.arrC[1];
    EXPECT_EQ(spot.evidenceIndex, 1);
    ASSERT_NE(spot.sprite, nullptr);
    EXPECT_EQ(spot.sprite->GetRect(), (platform::Rect{0, 0, 40, 20}));
    // The picture's width, which makes it one unit wide whatever its size: 40 by 20 pixels becomes
    // 1 by 0.5 units.
    EXPECT_FLOAT_EQ(spot.sprite->PixelsPerUnit(), 40.0f);
    EXPECT_EQ(spot.evidenceScripts[0], "clue 2-3 en");
    // The texts are held by language, with English at 0 and German at 6.
    EXPECT_EQ(spot.evidenceScripts[6], "clue 2-3 de");
    EXPECT_EQ(h.f, "Textures/Epi_02/img_ep_02_st_03");
}

TEST(XmlManagerTests, TwoSpotsWithTheSameEvidenceShowTheSameOne) {
    auto doc = fixtures::ContentDocument();
    // Two steps on from the first stage lead to the third, which Play(1, 3) starts.
    auto stage =
        doc.child("data").child("episode").child("stage").next_sibling("stage").next_sibling("stage");
    // Makes the first check name the same evidence as the second.
    stage.child("stage_checks").first_child().attribute("evi_index") = "1";
    Stage st(platform::Xml::Write(doc));
    st.Play(1, 3);
    const Handed& h = st.game->got;
    ASSERT_EQ(h.arrC.size(), 3u);
    // Compares the textures themselves, so two equal pictures loaded separately would not pass.
    EXPECT_EQ(h.arrC[0]->sprite->GetTexture(), h.arrC[1]->sprite->GetTexture());
    EXPECT_EQ(h.arrC[0]->evidenceScripts, h.arrC[1]->evidenceScripts);
}

TEST(XmlManagerTests, ChangeStageGoesToThePreview) {
    Stage st;
    st.Play(2, 2);
    EXPECT_EQ(st.game->got.calls, 0);
    ASSERT_EQ(st.preview->got.calls, 1);
    // The preview's node is switched on for a change stage, the opposite of the ordinary case.
    EXPECT_TRUE(st.preview->GetNode().IsActiveSelf());
    EXPECT_EQ(st.preview->got.f, "Textures/Epi_02/img_ep_02_st_02");
    EXPECT_TRUE(st.preview->got.isSavedFirst);
}

TEST(XmlManagerTests, CountZeroGivesNoSpots) {
    auto doc = fixtures::ContentDocument();
    // The check elements stay in the document, so only the count can be what leaves the list
    // empty.
    doc.child("data").child("episode").child("stage").child("stage_checks").attribute("count") = "0";
    Stage st(platform::Xml::Write(doc));
    st.Play(1, 1);
    ASSERT_EQ(st.game->got.calls, 1);
    EXPECT_TRUE(st.game->got.arrC.empty());
    // Zero is a valid count, not a content error, so the stage still starts.
    EXPECT_EQ(st.game->got.tcc, 0);
}

TEST(XmlManagerTests, ContentErrorsStopTheStageBeforeTheSave) {
    using Mutate = std::function<void(pugi::xml_node stage)>;
    struct Case {
        std::string label;
        Mutate mutate;
        // Each part must appear in the one error message, so that it names both the place and the
        // value at fault.
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"no time", [](pugi::xml_node s) { s.remove_attribute("time"); }, {"episode 1, stage 4", "'time'"}},
        {"change not a boolean",
         [](pugi::xml_node s) { s.attribute("change") = "Maybe"; },
         {"'change'", "'Maybe'"}},
        {"count beyond the checks",
         [](pugi::xml_node s) { s.child("stage_checks").attribute("count") = "5"; },
         {"count 5", "4 'check'"}},
        {"x not a number",
         [](pugi::xml_node s) { s.child("stage_checks").first_child().attribute("x") = "0,5"; },
         {"check 1", "'x'", "'0,5'"}},
        {"evidence index beyond the evidence",
         [](pugi::xml_node s) { s.child("stage_checks").first_child().attribute("evi_index") = "2"; },
         {"check 1", "'evi_index' 2"}},
        {"evidence picture missing",
         [](pugi::xml_node s) {
             // The element appended below is the evidence this index points to, so the index is in
             // range and only the picture's name can fail.
             s.child("stage_checks").first_child().attribute("evi_index") = "1";
             auto ev = s.child("stage_evidences").append_child("script");
             ev.append_attribute("img_name") = "nowhere";
             // Gives the texts for the languages, so a missing text is not what stops the stage.
             fixtures::Localized(ev, "script_", "x");
         },
         {"'Textures/Epi_01/img_nowhere'", "names no resource"}},
        {"no stage_checks", [](pugi::xml_node s) { s.remove_child("stage_checks"); }, {"'stage_checks'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto doc = fixtures::ContentDocument();
        auto stage = doc.child("data").child("episode").child("stage");
        // Three steps from the first stage lead to the fourth, the one played below.
        for (int i = 1; i < 4; ++i) stage = stage.next_sibling("stage");
        c.mutate(stage);
        Stage st(platform::Xml::Write(doc));
        st.Play(1, 4);
        EXPECT_EQ(st.game->got.calls, 0);
        EXPECT_EQ(st.game->leaves, 1);  // told, so play is not left frozen
        EXPECT_EQ(st.preview->got.calls, 0);
        // The change made by Play must not have reached the disk.
        EXPECT_FALSE(gIsSaved());
        for (const auto& part : c.expected)
            EXPECT_NE(st.xml->LastError().find(part), std::string::npos) << st.xml->LastError();
    }
    // Sound content this time: the numbers themselves are what is wrong.
    Stage st;
    st.Play(11, 1);
    EXPECT_NE(st.xml->LastError().find("no episode 11"), std::string::npos) << st.xml->LastError();
    // Numbers start at 1, so 0 must be refused and not turned into index -1. The same Stage is
    // used again, so the message must also replace the one about episode 11.
    st.Play(1, 0);
    EXPECT_NE(st.xml->LastError().find("no stage 0"), std::string::npos) << st.xml->LastError();
}

namespace {
// Ignores the bytes it is given, so a file holding only the word "png" serves as a picture.
struct CountingDecoder : platform::ImageDecoder {
    // Atomic because a decode started ahead may run on a worker thread while the test reads the
    // count.
    std::atomic<int> calls{0};
    std::shared_ptr<platform::Texture> Decode(std::span<const std::uint8_t>, std::string_view name) override {
        ++calls;
        return platform::Texture::Solid(4, 4, platform::Color::White(), std::string(name));
    }
};
}  // namespace

// The document is parsed once, when the game state is made: a stage start
// reads that parse and never the resource again.
TEST(XmlManagerTests, StageStartReadsTheDocumentParsedAtCreation) {
    Stage st;
    // Puts malformed XML in the resource's place after the game state was made, so reading it
    // again would end in an error.
    st.world.engine->GetAssets().AddText("full_data", "<data><episode");
    st.Play(1, 4);
    EXPECT_EQ(st.xml->LastError(), "");
    EXPECT_EQ(st.game->got.calls, 1);
    ASSERT_NE(st.md->Content(), nullptr);
}

TEST(XmlManagerTests, StagePictureDecodedOnceWhetherPrefetchedOrNot) {
    for (bool isPrefetched : {false, true}) {
        SCOPED_TRACE(isPrefetched ? "prefetched" : "cold");
        Stage st;
        auto decoder = std::make_shared<CountingDecoder>();
        auto& assets = st.world.engine->GetAssets();
        // Pictures are now looked up in the world's own folder, where the file below is written.
        assets.SetRoot(st.world.folder.path);
        assets.SetImageDecoder(decoder);
        std::filesystem::create_directories(st.world.folder.path / "Textures" / "Epi_04");
        std::ofstream(st.world.folder.path / "Textures" / "Epi_04" / "img_ep_04_st_05.png") << "png";
        // Set before the frame, because the decode started ahead picks its picture by these
        // numbers.
        st.md->episodeNum = 4;
        st.md->stageNum = 5;
        if (isPrefetched) st.world.engine->Step(1 / 60.0f);  // XmlManager's Start begins the decode
        st.Play(4, 5);
        ASSERT_EQ(st.xml->LastError(), "");
        ASSERT_NE(st.game->picture, nullptr);
        EXPECT_EQ(st.game->picture->Name(), "Textures/Epi_04/img_ep_04_st_05");
        // Exactly one in both cases: a load that finds the decode begun or done must use its
        // result and not start a second.
        EXPECT_EQ(decoder->calls, 1);
    }
}

// The first frame starts decoding what the stage will show: its own picture,
// and for a stage that opens with the picture change also the previous
// stage's, so that neither is decoded (or waited for) when the fade ends.
TEST(XmlManagerTests, FirstFramePrefetchesThePreviousPictureOnlyForAChangeStage) {
    struct Case {
        const char* name;
        int episode, stage;
        // Stage 2-2 opens with a change from 2-1 and needs two pictures; stage 4-5 needs only its
        // own.
        int decodes;  // before the load: the pictures the stage shows
    };
    for (const Case& c : {Case{"change stage 2-2", 2, 2, 2}, Case{"ordinary stage 4-5", 4, 5, 1}}) {
        SCOPED_TRACE(c.name);
        Stage st;
        auto decoder = std::make_shared<CountingDecoder>();
        auto& assets = st.world.engine->GetAssets();
        assets.SetRoot(st.world.folder.path);
        assets.SetImageDecoder(decoder);
        // Both files exist in both cases, so a count of 1 for the ordinary stage cannot come from
        // a missing previous picture.
        for (int s : {c.stage - 1, c.stage}) {
            auto path = st.world.folder.path / (AssetPaths::StagePicture(c.episode, s) + ".png");
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path) << "png";
        }
        st.md->episodeNum = c.episode;
        st.md->stageNum = c.stage;
        st.world.engine->Step(1 / 60.0f);  // XmlManager's Start begins the decodes
        // The decodes may run on other threads, so this waits for them, for about a second at the
        // least before giving up (500 times 2 ms), and stops as soon as the count is reached.
        for (int i = 0; i < 500 && decoder->calls < c.decodes; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(decoder->calls, c.decodes);
        st.Play(c.episode, c.stage);
        ASSERT_EQ(st.xml->LastError(), "");
        EXPECT_EQ(decoder->calls, c.decodes) << "the load decodes nothing more";
    }
}
