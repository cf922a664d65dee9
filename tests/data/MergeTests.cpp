/*
 * Checks how MainData combines copies of a save: the local file with a cloud copy on a full read
 * (UserDataLoad), and two cloud copies at a commit (MergeCloudCopies). Copy and Ep build save
 * texts that differ in single flags; WriteSavePlain puts the local one in place, and the cloud one
 * is enciphered and either passed in or handed out by the fake games service. A merge on reading
 * changes the object in memory and leaves a readable local file as it was, while a broken one is
 * set aside and replaced.
 */
#include <gtest/gtest.h>

#include "DataFixtures.h"

using fixtures::SaveText;
using fixtures::World;

namespace {

// One copy of the save, as the merge sees it.
struct Copy {
    // Both copies start from the same hints and episodes, so that a row has to state only what
    // differs.
    int hints = 3;
    std::string settings;  // extra data attributes (the local file's)
    std::vector<std::string> episodes = SaveText::Default().episodes;

    std::string Plain(bool isCloud) const {
        SaveText t;
        // A cloud copy gets hints and episodes only; the settings belong to one install and stay
        // in its local file.
        t.dataAttributes =
            "rest_hint_num=\"" + std::to_string(hints) + "\"" + (isCloud ? "" : " " + settings);
        t.episodes = episodes;
        return t.Text();
    }
};

// Builds one episode element with its flags written as "True" or "False". Each letter of stages is
// one stage in order, T for cleared: "TTTFFFFFFF" clears the first three of ten, and a shorter
// string gives an episode with fewer stages.
std::string Ep(bool showScript, bool allClear, bool update, const std::string& stages = "FFFFFFFFFF") {
    auto b = [](bool v) { return v ? "True" : "False"; };
    return SaveText::Episode(std::string("show_script=\"") + b(showScript) + "\" all_clear=\"" + b(allClear) +
                                 "\" update=\"" + b(update) + "\"",
                             stages);
}

// The language is stored as a number, and 5 is read as Russian. show_zoom_tutorial is absent,
// which lets the first row check the value a missing setting gets.
const char* kLocalSettings =
    "language=\"5\" google_login=\"False\" music=\"False\" sound=\"True\" "
    "show_stage_select_tutorial=\"False\" "
    "show_review=\"False\"";

}  // namespace

// The merge rules, one row each.
TEST(MergeTests, EveryFieldFollowsItsRule) {
    // arrange edits the two copies and, where the rule depends on it, the live object before the
    // read; check looks at the live object after it.
    struct Row {
        std::string rule;
        std::function<void(Copy& local, Copy& cloud, MainData& md)> arrange;
        std::function<void(const MainData& md)> check;
    };
    const std::vector<Row> rows = {
        {"settings come from the local file",
         [](Copy& local, Copy&, MainData&) { local.settings = kLocalSettings; },
         [](const MainData& m) {
             EXPECT_EQ(m.currentLanguage, Language::Russian);
             EXPECT_FALSE(m.isMusicOn);
             EXPECT_TRUE(m.isSoundOn);
             EXPECT_FALSE(m.isShowStageSelectTutorial);
             EXPECT_FALSE(m.isShowReview);
             EXPECT_TRUE(m.isShowZoomTutorial);  // not in the local file: true
         }},
        {"zoom tutorial from the local file",
         [](Copy& local, Copy&, MainData&) { local.settings = "show_zoom_tutorial=\"False\""; },
         [](const MainData& m) { EXPECT_FALSE(m.isShowZoomTutorial); }},
        {"hints: the larger", [](Copy& local, Copy& cloud, MainData&) { local.hints = 7, cloud.hints = 4; },
         [](const MainData& m) { EXPECT_EQ(m.restHintNum, 7); }},
        {"hints: the larger (cloud)",
         [](Copy& local, Copy& cloud, MainData&) { local.hints = 2, cloud.hints = 9; },
         [](const MainData& m) { EXPECT_EQ(m.restHintNum, 9); }},
        {"hints on the first run: the cloud's, even below 3",
         [](Copy& local, Copy& cloud, MainData& md) {
             // isFirstPlay switches off the rule of the larger number: max(3, 1) would give 3, but
             // on a first run the cloud's 1 is the player's real count.
             md.isFirstPlay = true;
             local.hints = 3;
             cloud.hints = 1;
         },
         [](const MainData& m) { EXPECT_EQ(m.restHintNum, 1); }},
        {"start dialogue shown: either copy",
         [](Copy& local, Copy& cloud, MainData&) {
             // Each copy sets the flag on a different episode, so a merge that trusts one side
             // alone fails. Index 2 is set in neither and catches a merge that sets too much.
             cloud.episodes[0] = Ep(true, false, true);
             local.episodes[1] = Ep(true, false, true);
         },
         [](const MainData& m) {
             EXPECT_TRUE(m.episodeDatas[0].isShowStartScript);
             EXPECT_TRUE(m.episodeDatas[1].isShowStartScript);
             EXPECT_FALSE(m.episodeDatas[2].isShowStartScript);
         }},
        {"episode cleared: either copy",
         [](Copy& local, Copy& cloud, MainData&) {
             // The same pattern for cleared episodes. Their update flag is False, so a clear is
             // kept even for an episode that is not available.
             cloud.episodes[6] = Ep(false, true, false);
             local.episodes[7] = Ep(false, true, false);
         },
         [](const MainData& m) {
             EXPECT_TRUE(m.episodeDatas[6].isClear);
             EXPECT_TRUE(m.episodeDatas[7].isClear);
             EXPECT_FALSE(m.episodeDatas[8].isClear);
         }},
        {"available: the local file's, and always the fifth",
         [](Copy& local, Copy& cloud, MainData&) {
             // The cloud's True for index 6 must be ignored and the local True for index 8 kept.
             // Index 4, the fifth episode, ends up available although the local file says False;
             // index 0 has no such exception and becomes unavailable.
             cloud.episodes[6] = Ep(false, false, true);
             local.episodes[8] = Ep(false, false, true);
             local.episodes[4] = Ep(false, false, false);
             local.episodes[0] = Ep(false, false, false);
         },
         [](const MainData& m) {
             EXPECT_FALSE(m.episodeDatas[6].isUpdate);
             EXPECT_TRUE(m.episodeDatas[8].isUpdate);
             EXPECT_TRUE(m.episodeDatas[4].isUpdate);
             EXPECT_FALSE(m.episodeDatas[0].isUpdate);
         }},
        {"stage cleared: either copy",
         [](Copy& local, Copy& cloud, MainData&) {
             // The first stage is cleared in the cloud, the last in the local file: TFFFFFFFFF
             // with FFFFFFFFFT must give TFFFFFFFFT.
             cloud.episodes[2] = Ep(false, false, true, "TFFFFFFFFF");
             local.episodes[2] = Ep(false, false, true, "FFFFFFFFFT");
         },
         [](const MainData& m) {
             EXPECT_TRUE(m.episodeDatas[2].stages[0].isClear);
             EXPECT_TRUE(m.episodeDatas[2].stages[9].isClear);
             EXPECT_FALSE(m.episodeDatas[2].stages[5].isClear);
         }},
        {"sign-in choice untouched",
         [](Copy& local, Copy&, MainData& md) {
             // Unlike language or music, the sign-in choice is not taken from the file: the live
             // True stands against the file's False.
             local.settings = "google_login=\"False\"";
             md.isGoogleLogin = true;
         },
         [](const MainData& m) { EXPECT_TRUE(m.isGoogleLogin); }},
        {"short cloud copy adds nothing, local keeps the rest",
         [](Copy& local, Copy& cloud, MainData&) {
             // The cloud copy ends after two episodes, and its second has only two stages. What it
             // lacks counts as not cleared and not as an error, so the local clears at index 3
             // remain.
             cloud.episodes.resize(2);
             cloud.episodes[1] = Ep(false, false, true, "TT");
             local.episodes[3] = Ep(false, true, true, "FFFFFFFFFT");
         },
         [](const MainData& m) {
             EXPECT_TRUE(m.episodeDatas[1].stages[1].isClear);
             EXPECT_FALSE(m.episodeDatas[1].stages[2].isClear);
             EXPECT_TRUE(m.episodeDatas[3].isClear);
             EXPECT_TRUE(m.episodeDatas[3].stages[9].isClear);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        // A new World for each row, so that no flag or file carries over to the next.
        World world;
        MainData* md = world.Create();
        Copy local, cloud;
        // Runs after Create, because a row may change the live object, and before the texts are
        // built, because Plain reads the fields set here.
        row.arrange(local, cloud, *md);
        // The local copy has to be on disk first: UserDataLoad is given only the cloud text and
        // reads the local file itself.
        world.WriteSavePlain(local.Plain(false));
        EXPECT_TRUE(md->UserDataLoad(fixtures::TestCipher().EncryptData(cloud.Plain(true)), true));
        EXPECT_TRUE(md->isLoadComplete);
        row.check(*md);
        EXPECT_EQ(world.SavePlain(), local.Plain(false));  // the merge itself writes nothing
    }
}

TEST(MergeTests, BrokenCloudCopyCountsAsAFailedReadAndTheLocalFileIsUsed) {
    World world;
    MainData* md = world.Create();
    Copy local;
    local.hints = 8;
    local.episodes[0] = Ep(true, true, true, "TTTTTTTTTT");
    world.WriteSavePlain(local.Plain(false));
    // Three ways to be broken: not enciphered at all, enciphered XML with an unclosed element, and
    // well-formed XML with the wrong root.
    for (std::string broken : {std::string("garbage"), fixtures::TestCipher().EncryptData("<player>"),
                               fixtures::TestCipher().EncryptData("<other/>")}) {
        // Cleared in each round, so that the 8 must come from this round's read of the local file.
        md->restHintNum = 0;
        // The false result speaks of the cloud copy only; the read still completes with the local
        // progress.
        EXPECT_FALSE(md->UserDataLoad(broken, true));
        EXPECT_EQ(md->restHintNum, 8);
        EXPECT_TRUE(md->episodeDatas[0].isClear);
        EXPECT_TRUE(md->isLoadComplete);
        EXPECT_EQ(world.SavePlain(), local.Plain(false));
        // A broken cloud copy leaves no extra file behind, in contrast to a broken local one.
        EXPECT_EQ(world.UserFolderEntries(), std::vector<std::string>{"player.xml"});
    }
}

TEST(MergeTests, BrokenLocalFileIsKeptAsideAndTheCloudCopyMergedIntoANewSave) {
    World world;
    MainData* md = world.Create();
    md->isGoogleLogin = true;
    // The folder is made first, as no save has been written yet; the text then goes in through the
    // storage without being enciphered.
    std::filesystem::create_directories(world.SavePath().parent_path());
    world.storage->WriteFileAtomic(world.SavePath(), "broken");
    Copy cloud;
    cloud.hints = 5;
    cloud.episodes[0] = Ep(true, true, true, "TTTFFFFFFF");
    // True although the local file was unreadable: the result follows the cloud copy.
    EXPECT_TRUE(md->UserDataLoad(fixtures::TestCipher().EncryptData(cloud.Plain(true)), true));
    EXPECT_EQ(md->restHintNum, 5);
    EXPECT_TRUE(md->episodeDatas[0].stages[2].isClear);
    EXPECT_TRUE(md->isGoogleLogin);
    EXPECT_TRUE(md->episodeDatas[0].isUpdate);
    EXPECT_FALSE(md->episodeDatas[5].isUpdate);
    auto entries = world.UserFolderEntries();
    // The new save and the old file, whose bytes must be unchanged. ASSERT stops the test here if
    // there are fewer, because entries[1] is read next.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(*world.storage->ReadFile(world.SavePath().parent_path() / entries[1]), "broken");
    EXPECT_NE(world.SavePlain().find("rest_hint_num=\"5\""), std::string::npos);  // the new local file
}

// The full read through the games service, case by case.
TEST(MergeTests, FullReadTakesTheRightRoad) {
    // The two call counts show how far the road went: 0 and 0 for a guest, 1 and 0 when sign-in
    // fails, 1 and 1 once a cloud read is tried.
    struct Case {
        std::string label;
        bool isGoogleLogin, isAuthOk;
        // Empty text is a case of its own: the read succeeds, but the saved game has no content
        // yet.
        std::optional<std::string> cloudPlain;  // nothing: the cloud read fails
        int expectedHints;
        int authCalls, loadCalls;
    };
    Copy cloud;
    cloud.hints = 11;
    // With 4 hints in the local file and 11 in the cloud, the final number tells which road was
    // taken: 11 appears only if the cloud copy was really merged.
    const std::vector<Case> cases = {
        {"guest", false, true, cloud.Plain(true), 4, 0, 0},
        {"sign-in failed", true, false, cloud.Plain(true), 4, 1, 0},
        {"cloud read failed", true, true, std::nullopt, 4, 1, 1},
        {"cloud copy merged", true, true, cloud.Plain(true), 11, 1, 1},
        {"saved game never written", true, true, std::string(), 4, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        World world;
        Copy local;
        local.hints = 4;
        // Load takes the sign-in choice from this file and DataLoad then goes by it, so it must be
        // written before Load; the ASSERT below confirms that it arrived.
        local.settings = std::string("google_login=\"") + (c.isGoogleLogin ? "True" : "False") + "\"";
        world.WriteSavePlain(local.Plain(false));
        MainData* md = world.Create();
        md->Load();
        ASSERT_EQ(md->isGoogleLogin, c.isGoogleLogin);
        world.social->isAuthOk = c.isAuthOk;
        // Empty text is handed over as it is, because enciphering it would give a padded block and
        // no longer the case of an empty saved game.
        if (c.cloudPlain)
            world.social->cloudCopy =
                c.cloudPlain->empty() ? "" : fixtures::TestCipher().EncryptData(*c.cloudPlain);
        // Each case reports success, since the local file is readable in all of them; the counter
        // catches a callback that runs twice or not at all.
        int calls = 0;
        md->DataLoad([&](bool ok) {
            EXPECT_TRUE(ok);
            ++calls;
        });
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(md->isLoadComplete);
        EXPECT_EQ(md->restHintNum, c.expectedHints);
        EXPECT_EQ(world.social->authCalls, c.authCalls);
        EXPECT_EQ(world.social->loadCalls, c.loadCalls);
    }
}

// The merge of a commit: this install's cloud copy on top of the newest one.
TEST(MergeTests, ACommitKeepsEveryFlagTheNewestCopyHasAndItsOwnHintsUnlessTheNewestIsNews) {
    World w;
    MainData* md = w.Create();
    md->Load();
    // Hides the outer Copy within this test. It varies only the hints, the first episode and the
    // sixth episode's availability, and its Text is already enciphered, as MergeCloudCopies takes
    // and returns cloud text.
    struct Copy {
        int hints = 3;
        std::string episode1 = "FFFFFFFFFF";
        bool allClear1 = false;
        bool update6 = false;
        std::string Text() const {
            SaveText t = SaveText::Default();
            t.dataAttributes = "rest_hint_num=\"" + std::to_string(hints) + "\"";
            t.episodes[0] = SaveText::Episode(std::string("show_script=\"False\" all_clear=\"") +
                                                  (allClear1 ? "True" : "False") + "\" update=\"True\"",
                                              episode1);
            t.episodes[5] =
                SaveText::Episode(std::string("show_script=\"False\" all_clear=\"False\" update=\"") +
                                  (update6 ? "True" : "False") + "\"");
            return fixtures::TestCipher().EncryptData(t.Text());
        }
    };
    // opened is the newest copy in the cloud and ours is this install's; the fields after isNews
    // are what the merged copy must hold.
    struct Row {
        const char* name;
        Copy opened, ours;
        bool isNews;
        int hints;
        std::string episode1;
        bool allClear1;
        bool update6;
    };
    // Clears are joined: TF... with FT... gives TT.... Hints depend on isNews: for 5 in the cloud
    // and 2 here, false gives 2, so that spent hints count, and true gives the larger, 5; with 7
    // here, true gives 7. Availability comes from ours, so the cloud's True for the sixth episode
    // is dropped.
    const std::vector<Row> rows = {
        {"clears of both", {3, "TFFFFFFFFF"}, {3, "FTFFFFFFFF"}, false, 3, "TTFFFFFFFF", false, false},
        {"an episode clear of the newest", {3, "FFFFFFFFFF", true}, {}, false, 3, "FFFFFFFFFF", true, false},
        {"hints spent here reach the cloud", {5}, {2}, false, 2, "FFFFFFFFFF", false, false},
        {"hints gained elsewhere stand", {5}, {2}, true, 5, "FFFFFFFFFF", false, false},
        {"hints gained here stand", {5}, {7}, true, 7, "FFFFFFFFFF", false, false},
        {"availability is this install's",
         {3, "FFFFFFFFFF", false, true},
         {},
         true,
         3,
         "FFFFFFFFFF",
         false,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto merged = md->MergeCloudCopies(row.opened.Text(), row.ours.Text(), row.isNews);
        // ASSERT is needed here and below, because a missing value would be dereferenced by the
        // next step.
        ASSERT_TRUE(merged);
        auto plain = fixtures::TestCipher().TryDecryptData(*merged);
        ASSERT_TRUE(plain);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(plain->c_str()));
        pugi::xml_node data = doc.child("player").child("data");
        EXPECT_EQ(data.attribute("rest_hint_num").as_int(), row.hints);
        // pugixml returns an empty attribute for a missing name, and that converts to false.
        EXPECT_FALSE(data.attribute("language")) << "a cloud copy carries no settings";
        std::vector<pugi::xml_node> episodes;
        for (auto e : data.child("episode_list").children("episode")) episodes.push_back(e);
        // Guards the indexes 0 and 5 used below, and shows that the merge lost no episode.
        ASSERT_EQ(episodes.size(), 10u);
        // Turns the stages back into T and F letters, so one comparison covers their number, order
        // and state.
        std::string clears;
        for (auto s : episodes[0].children("stage"))
            clears += std::string(s.attribute("clear").value()) == "True" ? 'T' : 'F';
        EXPECT_EQ(clears, row.episode1);
        EXPECT_EQ(std::string(episodes[0].attribute("all_clear").value()), row.allClear1 ? "True" : "False");
        EXPECT_EQ(std::string(episodes[5].attribute("update").value()), row.update6 ? "True" : "False");
    }
    // If either copy is unreadable there is no result at all, rather than one built from the other
    // copy alone.
    EXPECT_FALSE(md->MergeCloudCopies("not a cloud copy", Copy().Text(), true));
    EXPECT_FALSE(md->MergeCloudCopies(Copy().Text(), "", false));
}
