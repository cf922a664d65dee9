/*
 * Checks how MainData writes, reads and defends the player's save file. A test builds a World,
 * often plants a save with WriteSavePlain, creates a MainData and compares its fields or the file
 * with what is expected. Reading has two steps: Load either writes a new save or takes just the
 * sign-in choice, and GuestLoading, DataLoad or UserDataLoad then reads the rest. DataSave refuses
 * to write until that second step, or the making of a new save, has given it a full state. Fields
 * are often set to a wrong value before a read, so that a passing check can come from the reader
 * alone.
 */
#include <gtest/gtest.h>

#include "DataFixtures.h"
#include "platform/assets/Cipher.h"

using fixtures::SaveText;
using fixtures::World;

namespace {

// Spells out the text of a new save by hand, attribute order included, so that a changed default
// or a reordered attribute in the real writer shows as a mismatch. The language is passed as the
// number stored in the file, for example "2" for a device set to "ja".
std::string NewSavePlain(const std::string& language = "0") {
    std::string out = "<player><data rest_hint_num=\"3\"><episode_list>";
    // Ten episodes of ten uncleared stages. Indexes 0 to 4 are written with update="True", so a
    // new save opens the first five episodes.
    for (int i = 0; i < 10; ++i) {
        out += std::string("<episode show_script=\"False\" all_clear=\"False\" update=\"") +
               (i < 5 ? "True" : "False") + "\">";
        for (int j = 0; j < 10; ++j) out += "<stage clear=\"False\"/>";
        out += "</episode>";
    }
    // "<player>" takes up indexes 0 to 7, so a search from 8 skips its closing bracket and finds
    // the one that ends the data tag. The settings go in just before that bracket.
    out.insert(
        out.find('>', 8),  // after rest_hint_num, before the children
        " language=\"" + language +
            "\" google_login=\"False\" music=\"True\" sound=\"True\" show_stage_select_tutorial=\"True\" "
            "show_review=\"True\" show_zoom_tutorial=\"True\"");
    return out + "</episode_list></data></player>";
}

}  // namespace

TEST(SaveFileTests, FirstStartWritesTheNewSave) {
    World world;
    world.device->language = "ja";
    MainData* md = world.Create();
    // Creating MainData must not touch the disk; the file checked further down is the work of
    // Load.
    ASSERT_FALSE(std::filesystem::exists(world.SavePath()));
    md->Load();
    EXPECT_TRUE(md->isFirstPlay);
    EXPECT_TRUE(md->isShowButton);
    EXPECT_TRUE(md->isShowPrologue);
    // Load makes the new save but does not finish loading; that flag waits for the full read.
    EXPECT_FALSE(md->isLoadComplete);
    EXPECT_EQ(world.SavePlain(), NewSavePlain("2"));
    // One line of Base64, nothing else.
    std::string raw = *world.storage->ReadFile(world.SavePath());
    // A line break would also be found here, since it is not in the allowed set.
    EXPECT_EQ(raw.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
}

TEST(SaveFileTests, LaterStartReadsOnlyTheSignInChoice) {
    World world;
    SaveText t = SaveText::Default();
    // Each value differs from what MainData holds before a read, so a setting taken over too early
    // would show.
    t.dataAttributes = "rest_hint_num=\"9\" language=\"3\" google_login=\"true\" music=\"False\"";
    world.WriteSavePlain(t.Text());
    MainData* md = world.Create();
    md->Load();
    EXPECT_TRUE(md->isGoogleLogin);
    EXPECT_FALSE(md->isShowButton || md->isShowPrologue || md->isFirstPlay);
    // The file says 9 and a new save would say 3. A count of 2 is what MainData starts with, so
    // neither the file nor the new-save values were applied.
    EXPECT_EQ(md->restHintNum, 2);           // not read here
    EXPECT_TRUE(md->isMusicOn);              // not read here
    EXPECT_EQ(world.SavePlain(), t.Text());  // untouched
}

TEST(SaveFileTests, RoundTripKeepsProgressAndSettings) {
    World world;
    MainData* md = world.Create();
    md->Load();
    // The full read comes first so that the changes below land on a complete state and DataSave is
    // willing to write.
    md->GuestLoading(nullptr);
    md->restHintNum = 17;
    md->currentLanguage = Language::Russian;
    md->isMusicOn = false;
    md->isShowReview = false;
    md->isShowZoomTutorial = false;
    md->episodeDatas[0].isClear = true;
    md->episodeDatas[0].isShowStartScript = true;
    md->episodeDatas[7].isUpdate = true;
    md->episodeDatas[2].stages[6].isClear = true;
    ASSERT_TRUE(md->DataSave());

    // The second MainData is made after a reset, and the files survive that reset, so the values
    // checked below can come from the disk alone.
    world.Reset();
    MainData* again = world.Create();
    again->Load();
    // Starts false and takes the callback's argument, so one check proves both that the callback
    // ran before DataLoad returned and that it reported success.
    bool isCalled = false;
    again->DataLoad([&](bool ok) { isCalled = ok; });
    EXPECT_TRUE(isCalled);
    EXPECT_TRUE(again->isLoadComplete);
    EXPECT_EQ(again->restHintNum, 17);
    EXPECT_EQ(again->currentLanguage, Language::Russian);
    EXPECT_FALSE(again->isMusicOn);
    // Sound was never changed, so it guards against the music value being written to or read from
    // its neighbour.
    EXPECT_TRUE(again->isSoundOn);
    EXPECT_FALSE(again->isShowReview);
    EXPECT_FALSE(again->isShowZoomTutorial);
    EXPECT_TRUE(again->episodeDatas[0].isClear && again->episodeDatas[0].isShowStartScript);
    EXPECT_TRUE(again->episodeDatas[7].isUpdate);
    // The neighbours of the changed entries, episode index 6 and stage index 5, must stay false;
    // an index off by one would set them.
    EXPECT_FALSE(again->episodeDatas[6].isUpdate);
    EXPECT_TRUE(again->episodeDatas[2].stages[6].isClear);
    EXPECT_FALSE(again->episodeDatas[2].stages[5].isClear);
}

TEST(SaveFileTests, BooleansReadInAnyCase) {
    World world;
    SaveText t = SaveText::Default();
    t.dataAttributes =
        "rest_hint_num=\"3\" language=\"0\" google_login=\"FALSE\" music=\"true\" sound=\"FaLsE\" "
        "show_stage_select_tutorial=\"TRUE\" show_review=\"false\" show_zoom_tutorial=\"False\"";
    // The second argument of Episode has one letter per stage, T for cleared. "TFFFFFFFFT"
    // therefore clears stage indexes 0 and 9 and leaves index 1 open, as checked at the end.
    t.episodes[1] =
        SaveText::Episode("show_script=\"TRUE\" all_clear=\"true\" update=\"True\"", "TFFFFFFFFT");
    world.WriteSavePlain(t.Text());
    MainData* md = world.Create();
    // UserDataLoad takes the enciphered text as it stands in the file. The false marks it as the
    // local save; tests that hand over a cloud copy pass true.
    EXPECT_TRUE(md->UserDataLoad(*world.storage->ReadFile(world.SavePath()), false));
    EXPECT_FALSE(md->isGoogleLogin);
    EXPECT_TRUE(md->isMusicOn);
    EXPECT_FALSE(md->isSoundOn);
    EXPECT_TRUE(md->isShowStageSelectTutorial);
    EXPECT_FALSE(md->isShowReview);
    EXPECT_FALSE(md->isShowZoomTutorial);
    EXPECT_TRUE(md->episodeDatas[1].isShowStartScript && md->episodeDatas[1].isClear);
    EXPECT_TRUE(md->episodeDatas[1].stages[0].isClear && md->episodeDatas[1].stages[9].isClear);
    EXPECT_FALSE(md->episodeDatas[1].stages[1].isClear);
}

TEST(SaveFileTests, MissingZoomTutorialReadsTrue) {
    World world;
    SaveText t = SaveText::Default();
    t.dataAttributes =
        "rest_hint_num=\"3\" language=\"0\" google_login=\"False\" music=\"True\" sound=\"True\" "
        "show_stage_select_tutorial=\"True\" show_review=\"True\"";
    world.WriteSavePlain(t.Text());
    MainData* md = world.Create();
    // Set to false first, so that the true below must have been put there by the reader and is not
    // left over from the start.
    md->isShowZoomTutorial = false;
    md->GuestLoading(nullptr);
    EXPECT_TRUE(md->isShowZoomTutorial);
    EXPECT_TRUE(md->isLoadComplete);
}

TEST(SaveFileTests, FifthEpisodeIsAlwaysAvailable) {
    World world;
    SaveText t = SaveText::Default();
    // Index 4 is the fifth episode. The file denies it, yet it must read as available, while index
    // 5 keeps the False it has in the file.
    t.episodes[4] = SaveText::Episode("show_script=\"False\" all_clear=\"False\" update=\"False\"");
    world.WriteSavePlain(t.Text());
    MainData* md = world.Create();
    md->GuestLoading(nullptr);
    EXPECT_TRUE(md->episodeDatas[4].isUpdate);
    EXPECT_FALSE(md->episodeDatas[5].isUpdate);
}

// What the format leaves open reads the sound way: a table of odd files.
TEST(SaveFileTests, OddValuesReadAsANewSaveWould) {
    struct Case {
        std::string label;
        std::string dataAttributes;
        // Each case brings its own check, because the cases look at different fields.
        std::function<void(const MainData&)> check;
    };
    // A language number outside the known range falls back to English, while a missing one falls
    // back to the device's language. A bad value spoils its own field alone: with "lots" as the
    // hint count, language 1 is still read as Korean.
    const std::vector<Case> cases = {
        {"language too high", "rest_hint_num=\"4\" language=\"7\"",
         [](const MainData& m) { EXPECT_EQ(m.currentLanguage, Language::English); }},
        {"language negative", "rest_hint_num=\"4\" language=\"-1\"",
         [](const MainData& m) { EXPECT_EQ(m.currentLanguage, Language::English); }},
        {"language missing: the device's", "rest_hint_num=\"4\"",
         [](const MainData& m) { EXPECT_EQ(m.currentLanguage, Language::French); }},
        {"hints not a number", "rest_hint_num=\"lots\" language=\"1\"",
         [](const MainData& m) {
             EXPECT_EQ(m.restHintNum, 3);
             EXPECT_EQ(m.currentLanguage, Language::Korean);
         }},
        {"settings missing", "language=\"0\"",
         [](const MainData& m) {
             EXPECT_EQ(m.restHintNum, 3);
             EXPECT_FALSE(m.isGoogleLogin);
             EXPECT_TRUE(m.isMusicOn && m.isSoundOn && m.isShowStageSelectTutorial && m.isShowReview);
         }},
        {"boolean misspelt", "music=\"yes\" sound=\"0\"",
         [](const MainData& m) { EXPECT_TRUE(m.isMusicOn && m.isSoundOn); }},
    };
    for (const Case& c : cases) {
        World world;
        // French is neither the English fallback nor a language named in the table, so the two
        // ways of falling back cannot be mistaken for each other.
        world.device->language = "fr";
        SaveText t = SaveText::Default();
        t.dataAttributes = c.dataAttributes;
        world.WriteSavePlain(t.Text());
        MainData* md = world.Create();
        // Values no new save would have. If the reader skipped a bad attribute and left the field
        // alone, these would remain and the checks would fail.
        md->isMusicOn = md->isSoundOn = false;
        md->restHintNum = 0;
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(md->UserDataLoad(*world.storage->ReadFile(world.SavePath()), false));
        c.check(*md);
    }
}

TEST(SaveFileTests, ShortAndLongFilesReadWhatIsThere) {
    World world;
    SaveText t = SaveText::Default(12);  // two extra episodes
    t.episodes[0] =
        SaveText::Episode("show_script=\"True\" all_clear=\"False\" update=\"True\"", "TTT");  // 3 stages
    t.episodes[1] = "<episode/>";  // no attributes: new-save values
    // The twelve entries are cut to three here, so this first half tests a short file; the long
    // one is tested with the second World below.
    t.episodes.resize(3);          // and then only three episodes
    world.WriteSavePlain(t.Text());
    MainData* md = world.Create();
    // Marks every episode and stage as cleared beforehand. What is still true after the read was
    // left alone, and what turned false was set from the file or from the new-save values.
    for (auto& ep : md->episodeDatas) {
        ep.isClear = true;
        for (auto& st : ep.stages) st.isClear = true;
    }
    md->GuestLoading(nullptr);
    EXPECT_TRUE(md->episodeDatas[0].isShowStartScript);
    EXPECT_TRUE(md->episodeDatas[0].stages[2].isClear);
    // The string "TTT" covers stage indexes 0 to 2, so index 3 is the first one the file says
    // nothing about.
    EXPECT_TRUE(md->episodeDatas[0].stages[3].isClear);  // not in the file: as it was
    EXPECT_FALSE(md->episodeDatas[0].isClear);
    EXPECT_FALSE(md->episodeDatas[1].isClear);  // attribute missing: new-save value
    EXPECT_TRUE(md->episodeDatas[1].isUpdate);  // episode 2's new-save value
    EXPECT_TRUE(md->episodeDatas[3].isClear);   // episode not in the file: as it was
    EXPECT_TRUE(md->isLoadComplete);

    World more;
    SaveText twelve = SaveText::Default(12);
    // The twelfth episode is all cleared and has twelve stages, more than a new save holds in
    // either direction. None of it may spill into an episode that MainData keeps.
    twelve.episodes[11] =
        SaveText::Episode("show_script=\"True\" all_clear=\"True\" update=\"True\"", "TTTTTTTTTTTT");
    more.WriteSavePlain(twelve.Text());
    MainData* m = more.Create();
    m->GuestLoading(nullptr);
    for (auto& ep : m->episodeDatas) EXPECT_FALSE(ep.isClear);
}

TEST(SaveFileTests, UnreadableFileIsKeptAsideAndPlayStartsAnew) {
    // Each entry fails at a different depth: decoding, deciphering, parsing, then finding the data
    // element. The last has no content at all. All must end in the same way, with the file kept
    // and a new save written.
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"not base64", "this is not a save"},
        {"wrong key",
         platform::Cipher::EncryptToBase64("98765432109876543210987654321098", SaveText::Default().Text())},
        {"not xml", fixtures::TestCipher().EncryptData("<player><data")},
        {"no data element", fixtures::TestCipher().EncryptData("<player/>")},
        {"empty file", ""},
    };
    for (auto& [label, content] : broken) {
        SCOPED_TRACE(label);
        World world;
        std::filesystem::create_directories(world.SavePath().parent_path());
        world.storage->WriteFileAtomic(world.SavePath(), content);
        MainData* md = world.Create();
        md->Load();
        EXPECT_TRUE(md->isFirstPlay && md->isShowPrologue && md->isShowButton);
        auto entries = world.UserFolderEntries();
        // Exactly two entries: the new save and the old file under its new name. A third would
        // mean a temporary file or a second copy was left behind.
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0], "player.xml");
        EXPECT_EQ(entries[1].rfind("player.xml.broken-", 0), 0u);
        // The kept copy must match byte for byte. ReadFile's result is compared without unwrapping
        // it, so a copy that cannot be read fails the check and does not crash the test.
        EXPECT_EQ(world.storage->ReadFile(world.SavePath().parent_path() / entries[1]), content);
        EXPECT_EQ(world.SavePlain(), NewSavePlain());
        EXPECT_FALSE(world.Warnings().empty());
    }
}

TEST(SaveFileTests, FileBrokenAtTheFullReadIsKeptAsideToo) {
    World world;
    MainData* md = world.Create();
    md->Load();
    md->isGoogleLogin = false;
    // The save was fine when Load ran and is spoiled before the full read, so DataLoad has to
    // notice the damage by itself.
    world.storage->WriteFileAtomic(world.SavePath(), "garbage");
    md->restHintNum = 40;
    bool isCalled = false;
    md->DataLoad([&](bool ok) { isCalled = ok; });
    // Falling back to a new save still counts as a successful load, so the caller is told true and
    // play can go on.
    EXPECT_TRUE(isCalled);
    EXPECT_TRUE(md->isLoadComplete);
    // The 40 set above is replaced by the new save's 3, which shows that the state in memory
    // starts anew along with the file.
    EXPECT_EQ(md->restHintNum, 3);
    EXPECT_EQ(world.UserFolderEntries().size(), 2u);
    EXPECT_EQ(world.SavePlain(), NewSavePlain());
}

TEST(SaveFileTests, FailedWriteLeavesTheOldFileWhole) {
    World world;
    MainData* md = world.Create();
    md->Load();
    md->GuestLoading(nullptr);
    const std::string before = *world.storage->ReadFile(world.SavePath());
    md->restHintNum = 99;
    // The hook returns true for the step that should fail. Both a failed write and a failed rename
    // must make DataSave return false, keep the old bytes and leave no temporary file in the
    // folder.
    for (auto step : {platform::Storage::WriteStep::Write, platform::Storage::WriteStep::Rename}) {
        world.storage->SetFaultHook([step](platform::Storage::WriteStep s) { return s == step; });
        EXPECT_FALSE(md->DataSave());
        EXPECT_EQ(*world.storage->ReadFile(world.SavePath()), before);
        EXPECT_EQ(world.UserFolderEntries(), std::vector<std::string>{"player.xml"});
    }
    // An empty hook ends the faults. The next save must work and carry the 99, so a failed attempt
    // neither blocks later saves nor loses the change in memory.
    world.storage->SetFaultHook({});
    EXPECT_TRUE(md->DataSave());
    EXPECT_NE(world.SavePlain().find("rest_hint_num=\"99\""), std::string::npos);
}

TEST(SaveFileTests, NoSaveBeforeTheStateWasReadOrMadeNew) {
    World world;
    SaveText t = SaveText::Default();
    t.dataAttributes = "rest_hint_num=\"12\" language=\"0\" google_login=\"False\"";
    world.WriteSavePlain(t.Text());
    MainData* md = world.Create();
    md->Load();  // a later start: only the sign-in choice is read
    // At this point MainData does not yet know the 12 in the file. A save now would overwrite the
    // player's progress with starting values.
    EXPECT_FALSE(md->DataSave());
    // Quitting must respect the same rule, for instance when the player leaves before choosing how
    // to sign in.
    md->OnApplicationQuit();
    EXPECT_EQ(world.SavePlain(), t.Text());
    md->GuestLoading(nullptr);
    EXPECT_TRUE(md->DataSave());
    EXPECT_NE(world.SavePlain().find("rest_hint_num=\"12\""), std::string::npos);
}

TEST(SaveFileTests, CloudCopySentOnlyWhenSignedInWithSignInChosenAndWithoutSettings) {
    World world;
    MainData* md = world.Create();
    md->Load();
    md->GuestLoading(nullptr);
    md->restHintNum = 6;
    struct Case {
        bool isSignedIn, isGoogleLogin;
        std::size_t sent;
    };
    // All four combinations; only signed in together with sign-in chosen sends a copy. The local
    // save succeeds in each of them.
    const Case cases[] = {{false, false, 0}, {false, true, 0}, {true, false, 0}, {true, true, 1}};
    for (const Case& c : cases) {
        world.social->sent.clear();
        world.social->isSignedIn = c.isSignedIn;
        md->isGoogleLogin = c.isGoogleLogin;
        EXPECT_TRUE(md->DataSave());
        ASSERT_EQ(world.social->sent.size(), c.sent);
    }
    // Relies on the last case being the one that sends: the list is cleared on each pass, so any
    // other order would leave sent[0] without an element.
    const std::string cloud = fixtures::TestCipher().DecryptData(world.social->sent[0]);
    // The data tag closes right after rest_hint_num, so the cloud copy can hold no further
    // attribute there, not even one missing from the list below.
    EXPECT_EQ(cloud.rfind("<player><data rest_hint_num=\"6\"><episode_list><episode ", 0), 0u) << cloud;
    for (const char* setting : {"language", "google_login", "music", "sound", "show_stage_select_tutorial",
                                "show_review", "show_zoom_tutorial"})
        EXPECT_EQ(cloud.find(setting), std::string::npos) << setting;
    // The local file written by the same save still has its settings, beginning with the language.
    EXPECT_EQ(world.SavePlain().find("<player><data rest_hint_num=\"6\" language="), 0u);
}

TEST(SaveFileTests, InitDataKeepsTheLanguage) {
    World world;
    MainData* md = world.Create();
    // Spanish is not the language of a new save, so finding it after InitData shows it was kept
    // and not merely set to the default.
    md->currentLanguage = Language::Spanish;
    md->restHintNum = 50;
    md->episodeDatas[9].isUpdate = true;
    md->episodeDatas[3].stages[3].isClear = true;
    md->InitData();
    EXPECT_EQ(md->currentLanguage, Language::Spanish);
    EXPECT_EQ(md->restHintNum, 3);
    EXPECT_FALSE(md->isGoogleLogin);
    EXPECT_FALSE(md->episodeDatas[9].isUpdate);
    EXPECT_TRUE(md->episodeDatas[0].isUpdate);
    EXPECT_FALSE(md->episodeDatas[3].stages[3].isClear);
}
