/*
 * Feeds the generated asset tree through MainData, XmlManager and UiTexts. The first test builds a
 * World from full_data.xml, points the engine's assets at the tree, collects the missing pictures
 * from the loaded data, then steps through the stages with a Counter in place of the game screens.
 * The second parses ui_text.xml and checks both formatted and plain texts. AnyImage replaces the
 * decoder, so no real picture data is decoded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "DataFixtures.h"
#include "data/AssetPaths.h"
#include "data/GameShape.h"
#include "data/UiTexts.h"
#include "platform/render/ImageDecoder.h"
#include "stage/StageLayoutTarget.h"
#include "stage/StagePreviewTarget.h"
#include "stage/XmlManager.h"

// The shipped content read through the game's own loaders: every episode and
// stage loads, every picture the catalogue names is there, and every stage's
// layout goes through. Skipped when the asset tree has not been generated.

namespace {

// Both tests take their root from here, so the check that decides on skipping and the loaders look
// at the same tree.
std::filesystem::path Assets() {
    return SL_TEST_ASSETS;
}

// Any bytes become a 2 x 2 picture: the layout needs the pictures to exist, not their pixels.
struct AnyImage : platform::ImageDecoder {
    std::shared_ptr<platform::Texture> Decode(std::span<const std::uint8_t>, std::string_view name) override {
        return platform::Texture::Solid(2, 2, platform::Color::White(), std::string(name));
    }
};

// Takes the place of both the game screen and the preview. Load and PrevChange raise the same
// counter, so one layout counts as one whichever of the two XmlManager calls.
struct Counter : platform::Behaviour, StageLayoutTarget, StagePreviewTarget {
    int loads = 0;
    void Load(const std::string&, CheckSpotList, int, int, bool, const std::vector<MainData::ScriptData>&,
              bool, const std::vector<MainData::ScriptData>&) override {
        ++loads;
    }
    void LeaveStage(const std::string&) override {}
    void PrevChange(const std::string&, CheckSpotList, int, int, bool,
                    const std::vector<MainData::ScriptData>&, bool,
                    const std::vector<MainData::ScriptData>&) override {
        ++loads;
    }
};

}  // namespace

TEST(GeneratedContentTests, EveryEpisodeStageAndPictureLoads) {
    if (!std::filesystem::exists(Assets() / "full_data.xml"))
        GTEST_SKIP() << "no generated assets at " << Assets();
    std::ifstream in(Assets() / "full_data.xml", std::ios::binary);
    fixtures::World world(
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    // Root and decoder are set before Create, so that whatever is loaded from there on comes from
    // the shipped tree.
    world.engine->GetAssets().SetRoot(Assets());
    world.engine->GetAssets().SetImageDecoder(std::make_shared<AnyImage>());
    MainData* md = world.Create();
    ASSERT_TRUE(md->isXmlLoadComplete);

    auto& shipped = world.engine->GetAssets();
    std::vector<std::string> missing;
    // Collects the gaps instead of failing at the first, so that one run can report how many there
    // are.
    auto need = [&](const SpriteRef& s) {
        if (!shipped.Exists(s.Path())) missing.push_back(s.Path());
    };
    for (const auto& ep : md->episodeDatas) {
        need(ep.characterFace);
        need(ep.clearSprite);
        for (const auto& line : ep.epiScripts) need(line.character);
        for (const auto& st : ep.stages) {
            for (const auto& line : st.startScripts) need(line.character);
            for (const auto& line : st.endScripts) need(line.character);
            for (const auto& ev : st.evidences) need(ev.evidence);
        }
    }
    // The message is evaluated only when the check fails, and then missing has at least one entry,
    // so front() is not called on an empty vector.
    EXPECT_TRUE(missing.empty()) << missing.size() << " pictures missing, the first: " << missing.front();

    // Load is only the first part of the read; GuestLoading completes it before a stage is opened.
    md->Load();
    md->GuestLoading(nullptr);
    auto* xml = world.engine->CreateNode("XmlManager")->AddComponent<XmlManager>();
    auto* target = world.engine->CreateNode(std::string(game::nodes::kMainGame))->AddComponent<Counter>();
    // One object serves as both targets, so the total checked below does not depend on which of
    // them StageLoad uses.
    xml->mainGame = target;
    xml->mgPreview = target;
    // Episode and stage numbers start at 1, hence the loops that include the count itself.
    for (int e = 1; e <= game::kEpisodeCount; ++e)
        for (int s = 1; s <= game::kStageCount; ++s) {
            md->episodeNum = e;
            md->stageNum = s;
            xml->StageLoad();
            EXPECT_EQ(xml->LastError(), "") << "episode " << e << ", stage " << s;
            EXPECT_TRUE(shipped.Exists(AssetPaths::StagePicture(e, s))) << AssetPaths::StagePicture(e, s);
            // Each round starts with the target's node active, whatever the last StageLoad did to
            // it.
            target->GetNode().SetActive(true);
        }
    // Catches a stage that reports no error and yet never reached the layout, or reached it twice.
    EXPECT_EQ(target->loads, game::kEpisodeCount * game::kStageCount);
    // The fixture keeps a star in memory; the shipped one must be on disk.
    EXPECT_TRUE(std::filesystem::exists(Assets() / "Textures" / "UI" / "star.png"));
}

TEST(GeneratedContentTests, EveryScreenTextTheGameNamesIsShippedInSevenLanguages) {
    const auto path = Assets() / "ui_text.xml";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no generated assets at " << Assets();
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named document.
    const std::string document((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Parse refuses a document that lacks any key of UiKey in any language.
    const UiTexts texts = UiTexts::Parse(document);
    EXPECT_EQ(texts.Format(UiKey::StageLabel, Language::English, {"3", "7"}), "EPISODE 3  ·  STAGE 7");
    EXPECT_EQ(texts.Format(UiKey::StageLabel, Language::German, {"1", "2"}), "EPISODE 1  ·  LEVEL 2");
    // A text equal to its key's own name counts as missing. UiKey::Count marks the end and is not
    // a key, so the loop stops before it.
    for (int k = 0; k < int(UiKey::Count); ++k)
        for (int lang = 0; lang < kLanguageCount; ++lang)
            EXPECT_NE(texts.Get(UiKey(k), Language(lang)), UiKeyName(UiKey(k)))
                << UiKeyName(UiKey(k)) << " in " << kLanguageSuffixes[std::size_t(lang)];
}
