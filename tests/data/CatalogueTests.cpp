/*
 * Feeds content documents built in memory to MainData and checks the records, the picture handles
 * and the error texts that result. In the usual path a World registers the text as "full_data",
 * Create runs the load, and the test reads the MainData it returns. Tests of altered content edit
 * the pugi tree first and write it back to text, because the loader takes text. The MainData is a
 * component inside an engine, so that engine must outlive the pointer.
 */
#include <gtest/gtest.h>

#include "DataFixtures.h"
#include "data/CatalogueReader.h"
#include "data/ContentError.h"
#include "platform/world/Sprite.h"

using fixtures::World;

namespace {

// Gives the message of the ContentError that Create throws. A load that succeeds gives "(no
// error)", which matches none of the expected parts, so a missed fault fails the caller's checks
// with a readable text. Each call has its own World, so cases share no state.
std::string LoadError(const std::string& content) {
    World world(content);
    try {
        world.Create();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(CatalogueTests, ReadsEveryRecordInDocumentOrder) {
    World world;
    MainData* md = world.Create();
    ASSERT_TRUE(md->isXmlLoadComplete);
    // ASSERT stops the test on a wrong size, before the indexing below could run past the end.
    ASSERT_EQ(md->prologueDatas.size(), 2u);
    // The index into a text is the language: 0 is en and 6 is de, in the order of
    // kLanguageSuffixes.
    EXPECT_EQ(md->prologueDatas[1].script[0], "prologue 2 en");
    EXPECT_EQ(md->prologueDatas[1].script[6], "prologue 2 de");

    // Records are indexed from 0 and numbered from 1, so index 2 holds episode 3.
    const auto& ep = md->episodeDatas[2];
    EXPECT_EQ(ep.epiNum, 3);
    EXPECT_EQ(ep.evidenceNum, 1);
    EXPECT_EQ(ep.characterFace.Path(), "Textures/Characters/face_3");
    EXPECT_EQ(ep.clearSprite.Path(), "Textures/Epi_03/clear");
    const std::pair<const LocalizedText*, std::string> texts[] = {{&ep.characterName, "name 3 "},
                                                                  {&ep.replacement, "rep 3 "},
                                                                  {&ep.psychicAbility, "pa 3 "},
                                                                  {&ep.objective, "goal 3 "},
                                                                  {&ep.clearScript, "cleared 3 "}};
    // The fixture ends each text with its language suffix, as in "name 3 kr", so two swapped
    // languages or two swapped fields would show up here.
    for (auto& [text, prefix] : texts)
        for (int i = 0; i < kLanguageCount; ++i)
            EXPECT_EQ((*text)[i], prefix + std::string(kLanguageSuffixes[i]));
    ASSERT_EQ(ep.epiScripts.size(), 2u);
    EXPECT_EQ(ep.epiScripts[0].name[1], "who hello 3 kr");
    EXPECT_EQ(ep.epiScripts[1].script[2], "reply 3 jp");
    EXPECT_FALSE(ep.isUpdate || ep.isShowStartScript || ep.isClear);  // progress starts false

    // Stage 3 is odd, so it has an opening dialogue, and it is the one stage with evidence.
    const auto& stage3 = ep.stages[2];
    EXPECT_EQ(stage3.stageNum, 3);
    EXPECT_TRUE(stage3.isStartScript);
    ASSERT_EQ(stage3.startScripts.size(), 1u);
    EXPECT_EQ(stage3.startScripts[0].character.Path(), "Textures/Characters/character_03");
    EXPECT_FALSE(stage3.isEndScript);
    EXPECT_TRUE(stage3.endScripts.empty());
    ASSERT_TRUE(stage3.isEvidence);
    ASSERT_EQ(stage3.evidences.size(), 1u);
    EXPECT_EQ(stage3.evidences[0].evidence.Path(), "Textures/Epi_03/img_ev_3_3");
    EXPECT_EQ(stage3.evidences[0].descript[5], "clue 3-3 ru");

    // The reverse of stage 3. The empty elements are present in the document, so the flags must
    // follow the lines inside them and not the elements themselves.
    const auto& stage10 = ep.stages[9];
    EXPECT_FALSE(stage10.isStartScript);  // even stage: empty <start>
    EXPECT_TRUE(stage10.isEndScript);
    EXPECT_FALSE(stage10.isEvidence);  // empty <stage_evidences>
    EXPECT_FALSE(stage10.isClear);
}

TEST(CatalogueTests, EpisodePicturesSitInTheTwoDigitFolder) {
    World world;
    MainData* md = world.Create();
    EXPECT_EQ(md->episodeDatas[8].clearSprite.Path(), "Textures/Epi_09/clear");
    EXPECT_EQ(md->episodeDatas[9].clearSprite.Path(), "Textures/Epi_10/clear");
}

// The first portrait carries a "_smile" ending, so comparing for equality with "character_01"
// would fail. Stage dialogues follow the same rule as episode openings.
TEST(CatalogueTests, PortraitSideFollowsCharacter01AnywhereInTheName) {
    World world;
    MainData* md = world.Create();
    EXPECT_TRUE(md->episodeDatas[0].epiScripts[0].isLeft);   // "character_01_smile"
    EXPECT_FALSE(md->episodeDatas[0].epiScripts[1].isLeft);  // "character_02"
    EXPECT_TRUE(md->episodeDatas[0].stages[9].endScripts[0].isLeft);
}

TEST(CatalogueTests, ExtraEpisodesAndStagesAreIgnored) {
    auto doc = fixtures::ContentDocument(12, 11);
    // The last child of data is episode 12, beyond the ten that are read, so its number 99 must
    // not disturb the load.
    doc.child("data").last_child().attribute("num") = "99";
    World world(platform::Xml::Write(doc));
    MainData* md = world.Create();
    EXPECT_TRUE(md->isXmlLoadComplete);
    EXPECT_EQ(md->episodeDatas[9].epiNum, 10);
    EXPECT_EQ(md->episodeDatas[9].stages[9].stageNum, 10);
}

TEST(CatalogueTests, EmptyPrologueGivesNoBlocks) {
    auto doc = fixtures::ContentDocument();
    // Only the children go; the prologue element stays. Removing the element itself is an error,
    // as the "no prologue" case below shows.
    auto prologue = doc.child("data").child("Extra").child("prologue");
    while (prologue.first_child()) prologue.remove_child(prologue.first_child());
    World world(platform::Xml::Write(doc));
    MainData* md = world.Create();
    EXPECT_TRUE(md->isXmlLoadComplete);
    EXPECT_TRUE(md->prologueDatas.empty());
}

TEST(CatalogueTests, PicturesLoadOnFirstUseAndMissingOnesStayEmpty) {
    World world;
    auto face = platform::Texture::Solid(8, 8, platform::Color::White(), "face");
    // Registered under the path built from the fixture's img_name "face_1"; under another path Get
    // would not find it.
    world.engine->GetAssets().AddTexture("Textures/Characters/face_1", face);
    MainData* md = world.Create();
    const auto& ep = md->episodeDatas[0];
    EXPECT_FALSE(ep.characterFace.IsLoaded());  // nothing decoded at start-up
    auto sprite = ep.characterFace.Get();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetTexture(), face);
    EXPECT_TRUE(ep.characterFace.IsLoaded());
    EXPECT_EQ(ep.characterFace.Get(), sprite);  // loaded once
    EXPECT_EQ(ep.clearSprite.Get(), nullptr);   // names nothing: empty, no throw
    EXPECT_FALSE(ep.clearSprite);
}

TEST(CatalogueTests, LanguageSwitchReadsAnotherIndexOfTheSameRecords) {
    World world;
    MainData* md = world.Create();
    // Only the field changes between the two reads, with no second load: the records already hold
    // all languages.
    md->currentLanguage = Language::English;
    EXPECT_EQ(md->Localized(md->episodeDatas[0].objective), "goal 1 en");
    md->currentLanguage = Language::German;
    EXPECT_EQ(md->Localized(md->episodeDatas[0].objective), "goal 1 de");
}

// Broken documents: each names what is wrong and where.
TEST(CatalogueTests, ContentErrorsNameElementAttributeEpisodeAndStage) {
    using Mutate = std::function<void(pugi::xml_document&)>;
    // Counts n from 1. The returned node is a light handle into d, so edits through it change the
    // document.
    auto episode = [](pugi::xml_document& d, int n) {
        auto e = d.child("data").child("episode");
        for (int i = 1; i < n; ++i) e = e.next_sibling("episode");
        return e;
    };
    auto stage = [&](pugi::xml_document& d, int ep, int n) {
        auto s = episode(d, ep).child("stage");
        for (int i = 1; i < n; ++i) s = s.next_sibling("stage");
        return s;
    };
    // One fault per case: mutate breaks a fresh document, and every string in expected must occur
    // in the message, in whatever order.
    struct Case {
        std::string label;
        Mutate mutate;
        std::vector<std::string> expected;
    };
    // The place in a message has to come from the position in the document, since in the first two
    // cases the num itself is missing or unreadable. 99999999999 is all digits but exceeds a
    // 32-bit integer.
    const std::vector<Case> cases = {
        {"stage num missing",
         [&](auto& d) { stage(d, 3, 7).remove_attribute("num"); },
         {"episode 3, stage 7", "'stage'", "'num'"}},
        {"episode num not a number",
         [&](auto& d) { episode(d, 4).attribute("num") = "four"; },
         {"episode 4", "'num'", "'four'"}},
        {"evi_count overflow",
         [&](auto& d) { episode(d, 2).attribute("evi_count") = "99999999999"; },
         {"episode 2", "'evi_count'"}},
        {"objective text missing",
         [&](auto& d) { episode(d, 5).remove_attribute("st_ru"); },
         {"episode 5", "'episode'", "'st_ru'"}},
        {"dialogue line without name",
         [&](auto& d) {
             // Must be an odd stage: even ones have no start line, and pugixml ignores edits on an
             // empty node, so nothing would break.
             stage(d, 6, 5)
                 .child("stage_scripts")
                 .child("start")
                 .child("script")
                 .remove_attribute("object_fr");
         },
         {"episode 6, stage 5", "start line 1", "'object_fr'"}},
        {"evidence without picture",
         [&](auto& d) {
             // Stage 3 is the only one with an evidence to damage.
             stage(d, 1, 3).child("stage_evidences").child("script").remove_attribute("img_name");
         },
         {"episode 1, stage 3", "evidence 1", "'img_name'"}},
        {"nine stages",
         [&](auto& d) { episode(d, 8).remove_child(stage(d, 8, 10)); },
         {"episode 8", "9 'stage'", "10"}},
        {"nine episodes",
         [&](auto& d) { d.child("data").remove_child(episode(d, 10)); },
         {"9 'episode'", "10"}},
        {"no Extra", [&](auto& d) { d.child("data").remove_child("Extra"); }, {"data/Extra"}},
        {"no prologue",
         [&](auto& d) { d.child("data").child("Extra").remove_child("prologue"); },
         {"'prologue'"}},
        {"prologue text missing",
         [&](auto& d) {
             d.child("data").child("Extra").child("prologue").child("script").remove_attribute("script_es");
         },
         {"prologue block 1", "'script_es'"}},
    };
    for (const Case& c : cases) {
        auto doc = fixtures::ContentDocument();
        c.mutate(doc);
        const std::string error = LoadError(platform::Xml::Write(doc));
        // rfind with position 0 can match only at the start, so this checks the prefix.
        EXPECT_EQ(error.rfind("full_data: ", 0), 0u) << c.label << ": " << error;
        for (const auto& part : c.expected)
            EXPECT_NE(error.find(part), std::string::npos) << c.label << ": " << error;
    }
    // Passed as raw text, because a pugi tree cannot hold mismatched tags.
    EXPECT_NE(LoadError("<data><episode></data>").find("does not parse"), std::string::npos);
    EXPECT_NE(LoadError("").find("does not parse"), std::string::npos);
}

TEST(CatalogueTests, ErrorStopsTheLoadAndKeepsWhatWasRead) {
    auto doc = fixtures::ContentDocument();
    auto ep4 =
        doc.child("data").child("episode").next_sibling("episode").next_sibling("episode").next_sibling(
            "episode");
    ep4.child("stage").next_sibling("stage").remove_attribute("num");  // episode 4, stage 2
    World world(platform::Xml::Write(doc));
    EXPECT_THROW(world.Create(), ContentError);
    // Create threw and returned no pointer, so the partly filled component is looked up by its
    // node name.
    platform::Node* node = world.engine->Find("MainData");
    ASSERT_NE(node, nullptr);
    MainData* md = node->GetComponent<MainData>();
    ASSERT_NE(md, nullptr);
    EXPECT_FALSE(md->isXmlLoadComplete);
    EXPECT_EQ(md->prologueDatas.size(), 2u);
    EXPECT_EQ(md->episodeDatas[2].epiNum, 3);
    EXPECT_EQ(md->episodeDatas[2].stages[9].stageNum, 10);
    // The episode's own number is stored before its stages are read, so it survives the fault in
    // stage 2.
    EXPECT_EQ(md->episodeDatas[3].epiNum, 4);
    EXPECT_EQ(md->episodeDatas[3].stages[0].stageNum, 1);
    // 0 is what a record holds until its number is read; the slot exists either way, so indexing
    // it is valid.
    EXPECT_EQ(md->episodeDatas[3].stages[1].stageNum, 0);
    EXPECT_EQ(md->episodeDatas[4].epiNum, 0);  // never reached
}

TEST(CatalogueTests, MissingDocumentIsAContentError) {
    World world;
    world.Reset();
    // World always registers "full_data" in its own engine, so a second, bare engine is needed to
    // have none.
    auto engine = std::make_unique<platform::Engine>();
    engine->GetLog().SetSink([](platform::LogLevel, std::string_view) {});
    engine->GetAssets().SetRoot(world.folder.path);
    MainData::Setup setup;
    setup.storage = world.storage;
    setup.encryption.emplace(fixtures::kTestKey);
    try {
        MainData::Create(*engine, std::move(setup));
        // Reached only if Create returns normally; an exception of another type also fails the
        // test, as nothing here catches it.
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("'full_data'"), std::string::npos) << e.what();
    }
}
