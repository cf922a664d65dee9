/*
 * Checks the story loader from two sides. The RealStory tests load the shipped story folder once,
 * share that one object and check its shape, texts, scripts and portraits. The StoryFixture tests
 * build a small valid story as strings, edit those strings, write them to a private temporary
 * folder and load that folder. BrokenStory runs the same path over a table of edits, each of which
 * must make LoadStory throw a StoryError naming the right place. A language is an index
 * throughout, in the order en, kr, jp, fr, es, ru, de, so index 0 is the English text that the
 * other languages are compared with.
 */
#include "content/story/Story.h"
#include "data/GameShape.h"

#include <gtest/gtest.h>

#include <ostream>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

namespace fs = std::filesystem;
using content::kLanguageCodes;
using content::kLanguageCount;
using content::LoadStory;
using content::Story;
using content::StoryError;
using content::Texts;

namespace {

// The build may pass the source root as SL_SOURCE_DIR. Without it the root is worked out from the
// path of this source file as the compiler saw it.
fs::path StoryDir() {
#ifdef SL_SOURCE_DIR
    return fs::path(SL_SOURCE_DIR) / "content" / "story";
#else
    // Three steps up lead from tests/content/StoryTests.cpp through tests/content and tests to the
    // root, so moving this file to another depth breaks the lookup.
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "content" / "story";
#endif
}

// Every text of the story with a readable label, so checks over all texts stay one loop.
std::vector<std::pair<std::string, const Texts*>> AllTexts(const Story& story) {
    // The result holds plain pointers into the story that was passed in, so that story must
    // outlive the list and must not be changed while the list is in use.
    std::vector<std::pair<std::string, const Texts*>> all;
    for (std::size_t i = 0; i < story.prologue.size(); ++i)
        all.emplace_back("prologue " + std::to_string(i + 1), &story.prologue[i]);
    for (const auto& ep : story.episodes) {
        const std::string e = "episode " + std::to_string(ep.num);
        all.emplace_back(e + " name", &ep.name);
        all.emplace_back(e + " alias", &ep.alias);
        all.emplace_back(e + " ability", &ep.ability);
        all.emplace_back(e + " objective", &ep.objective);
        all.emplace_back(e + " clear", &ep.clear);
        // The lambda appends to the outer list by reference. It labels speaker and text
        // separately, so a failure reads for example "episode 3 stage 2 closing speaker 1".
        const auto addLines = [&](const std::string& where, const std::vector<content::Line>& lines) {
            for (std::size_t i = 0; i < lines.size(); ++i) {
                all.emplace_back(where + " speaker " + std::to_string(i + 1), &lines[i].speaker);
                all.emplace_back(where + " line " + std::to_string(i + 1), &lines[i].text);
            }
        };
        addLines(e + " opening", ep.opening);
        for (std::size_t s = 0; s < ep.stages.size(); ++s) {
            const std::string st = e + " stage " + std::to_string(s + 1);
            addLines(st + " opening", ep.stages[s].opening);
            addLines(st + " closing", ep.stages[s].closing);
            for (std::size_t k = 0; k < ep.stages[s].evidence.size(); ++k)
                all.emplace_back(st + " evidence " + std::to_string(k + 1),
                                 &ep.stages[s].evidence[k].description);
        }
    }
    return all;
}

// Counts characters rather than bytes by skipping UTF-8 continuation bytes, whose top two bits are
// 10. An "é" is stored as C3 A9; C3 is counted and A9 is not, which gives 1.
std::size_t CodePoints(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// True when s holds a code point in [lo, hi] (decoded from UTF-8).
bool HasCodePointIn(const std::string& s, char32_t lo, char32_t hi) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        // The lead byte decides the length of the sequence and which of its bits belong to the
        // code point. A byte below 0xC0 is taken as a one-byte character.
        std::size_t n = 1;
        if (c >= 0xF0) {
            cp = c & 0x07;
            n = 4;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            n = 3;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            n = 2;
        }
        // Each following byte adds six bits. For EA B0 80 the value goes from 0xA to 0x2B0 to
        // 0xAC00, the first Hangul syllable. The bound on i + k keeps a sequence cut off at the
        // end from reading past the string.
        for (std::size_t k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        if (cp >= lo && cp <= hi) return true;
        i += n;
    }
    return false;
}

class RealStory : public ::testing::Test {
protected:
    // Runs once before the first test of this suite, so the shipped files are parsed a single
    // time. The tests share the object and must only read it, or the result of one would depend on
    // the order in which they run.
    static void SetUpTestSuite() { story_ = new Story(LoadStory(StoryDir())); }
    static void TearDownTestSuite() {
        delete story_;
        story_ = nullptr;
    }
    static Story* story_;
};
Story* RealStory::story_ = nullptr;

// Pins the shape of the shipped story: six prologue blocks, then per episode the number, theme,
// picture names and the amounts of dialogue and evidence. The first check is fatal; most later
// ones are not, so one run lists several faults.
TEST_F(RealStory, HasTheFixedShape) {
    const Story& story = *story_;
    ASSERT_EQ(story.prologue.size(), 6u);
    // The order matters: the entry at index i is the theme of episode i + 1.
    const std::array<const char*, game::kEpisodeCount> themes = {"circus",
                                                                 "train station",
                                                                 "library",
                                                                 "harbour in the rain",
                                                                 "museum",
                                                                 "opera house",
                                                                 "botanical greenhouse",
                                                                 "clock-tower workshop",
                                                                 "night market",
                                                                 "observatory"};
    // Declared outside the episode loop so that a picture reused in a different episode is caught
    // as well.
    std::set<std::string> images;
    for (std::size_t i = 0; i < std::size_t(game::kEpisodeCount); ++i) {
        const auto& ep = story.episodes[i];
        // Pads the number to two digits for the resource names: index 0 gives "01" and index 9
        // gives "10".
        const std::string nn = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
        SCOPED_TRACE("episode " + nn);
        EXPECT_EQ(ep.num, static_cast<int>(i + 1));
        EXPECT_EQ(ep.theme, themes[i]);
        EXPECT_EQ(ep.face, "face_ep_" + nn);
        EXPECT_EQ(ep.clearImage, "clear_ep_" + nn);
        EXPECT_FALSE(ep.opening.empty());
        std::size_t evidence = 0, stagesWithStory = 0;
        for (std::size_t s = 0; s < std::size_t(game::kStageCount); ++s) {
            const auto& stage = ep.stages[s];
            // A stage counts once, whether it has an opening, a closing or both.
            if (!stage.opening.empty() || !stage.closing.empty()) ++stagesWithStory;
            EXPECT_LE(stage.evidence.size(), 2u);
            // Evidence may first appear on stage two; the loader is held to the same rule by the
            // EvidenceOnStageOne case.
            if (s == 0) {
                EXPECT_TRUE(stage.evidence.empty());
            }
            for (const auto& e : stage.evidence) {
                // A search from the end that may start no later than position 0 can match only at
                // the front, so this is a "starts with" test.
                EXPECT_EQ(e.image.rfind("ep" + nn + "_", 0), 0u) << e.image;
                // The insert reports false in its second member when the name is already in the
                // set, which is how a repeat shows up.
                EXPECT_TRUE(images.insert(e.image).second) << "evidence image used twice: " << e.image;
            }
            evidence += stage.evidence.size();
        }
        EXPECT_LE(evidence, 5u);
        // Every episode carries the full story: a start dialogue of several lines, dialogue
        // around most stages, and enough evidence to answer its mystery.
        EXPECT_GE(ep.opening.size(), 5u);
        EXPECT_GE(stagesWithStory, 6u);
        // Episodes 1 to 5 need at least four pieces of evidence and later ones at least three.
        // With the upper limit of five above, the first half may hold four or five.
        EXPECT_GE(evidence, i < 5 ? 4u : 3u);
    }
}

TEST_F(RealStory, EveryTextIsPresentAndDialogueFitsTheBox) {
    for (const auto& [label, texts] : AllTexts(*story_)) {
        for (std::size_t lang = 0; lang < kLanguageCount; ++lang)
            EXPECT_FALSE((*texts)[lang].empty()) << label << " in " << kLanguageCodes[lang];
    }
    for (const auto& ep : story_->episodes) {
        const auto check = [&](const std::vector<content::Line>& lines) {
            // The limit of 110 is applied to the English text only and counts characters, so a
            // curly quote of three bytes costs one. Translations may be longer without failing
            // here.
            for (const auto& line : lines) EXPECT_LE(CodePoints(line.text[0]), 110u) << line.text[0];
        };
        check(ep.opening);
        for (const auto& stage : ep.stages) {
            check(stage.opening);
            check(stage.closing);
        }
    }
}

// A translator who copies the English line into another file leaves the game half-translated;
// names of people are the only texts that may read the same.
TEST_F(RealStory, TranslationsAreNotCopiesOfEnglish) {
    // AllTexts also returns names and speakers, so their English forms are collected first and
    // skipped below. The match is by text, so another text that happens to equal a name is skipped
    // too.
    std::set<std::string> names;
    for (const auto& ep : story_->episodes) {
        names.insert(ep.name[0]);
        for (const auto& stage : ep.stages)
            for (const auto* lines : {&stage.opening, &stage.closing})
                for (const auto& line : *lines) names.insert(line.speaker[0]);
        for (const auto& line : ep.opening) names.insert(line.speaker[0]);
    }
    for (const auto& [label, texts] : AllTexts(*story_)) {
        const std::string& english = (*texts)[0];
        // Texts under 12 characters are left out because short words can rightly be the same in
        // two languages.
        if (names.count(english) != 0 || CodePoints(english) < 12) continue;
        // Starts at 1 because index 0 is the English text itself.
        for (std::size_t lang = 1; lang < kLanguageCount; ++lang)
            EXPECT_NE((*texts)[lang], english)
                << label << " in " << kLanguageCodes[lang] << " is the English text";
    }
}

TEST_F(RealStory, NonLatinLanguagesAreWrittenInTheirScript) {
    struct Script {
        std::size_t lang;
        char32_t lo, hi;    // the script's main block
        char32_t lo2, hi2;  // a second block (Japanese titles may be all kanji)
    };
    // The rows are Korean (Hangul syllables), Japanese (kana, then CJK ideographs) and Russian
    // (Cyrillic). Where one block is enough it is given twice, so the check below needs no special
    // case.
    const Script scripts[] = {{1, 0xAC00, 0xD7A3, 0xAC00, 0xD7A3},
                              {2, 0x3040, 0x30FF, 0x4E00, 0x9FFF},
                              {5, 0x0400, 0x04FF, 0x0400, 0x04FF}};
    for (const auto& [label, texts] : AllTexts(*story_)) {
        if (CodePoints((*texts)[0]) < 12) continue;  // names may stay short and Latin-free
        for (const Script& s : scripts) {
            const std::string& text = (*texts)[s.lang];
            // One character of the script is enough, so a translation may still contain Latin
            // names, digits or punctuation.
            EXPECT_TRUE(HasCodePointIn(text, s.lo, s.hi) || HasCodePointIn(text, s.lo2, s.hi2))
                << label << " in " << kLanguageCodes[s.lang];
        }
    }
}

TEST_F(RealStory, PortraitsListEveryDistinctSpeakerPicture) {
    const auto portraits = story_->Portraits();
    // Sorted order is needed by the checks that follow: binary_search relies on it, and
    // adjacent_find sees a repeated name only when equal names stand side by side.
    EXPECT_TRUE(std::is_sorted(portraits.begin(), portraits.end()));
    EXPECT_EQ(std::adjacent_find(portraits.begin(), portraits.end()), portraits.end());
    for (const char* expr : {"normal", "smile", "surprised", "serious"})
        EXPECT_TRUE(
            std::binary_search(portraits.begin(), portraits.end(), std::string("character_01_") + expr))
            << expr;
    std::set<std::string> used;
    for (const auto& ep : story_->episodes) {
        // Face pictures of episodes are a separate kind of resource and must not turn up among the
        // speaker portraits.
        EXPECT_FALSE(std::binary_search(portraits.begin(), portraits.end(), ep.face));
        for (const auto& l : ep.opening) used.insert(l.portrait);
        for (const auto& st : ep.stages) {
            for (const auto& l : st.opening) used.insert(l.portrait);
            for (const auto& l : st.closing) used.insert(l.portrait);
        }
    }
    // A set iterates in sorted order without repeats, so this comparison catches both a portrait
    // that is missing from the list and one that no line uses.
    EXPECT_EQ(std::vector<std::string>(used.begin(), used.end()), portraits);
    // Together with the comparison above this also rejects a line with an empty portrait: if the
    // empty name were listed, it would fail the prefix test.
    for (const auto& p : portraits) EXPECT_EQ(p.rfind("character_", 0), 0u) << p;
}

// ---- Small fixtures, written to a temporary folder per test ----

struct FixtureFiles {
    // The content of structure.xml. It stays in memory, where tests can edit it, until
    // StoryFixture::Write puts it on disk.
    std::string structure;
    std::array<std::string, kLanguageCount> texts;
    std::array<std::string, kLanguageCount> uiTexts;  // text/ui/<lang>.txt
    // Indexes of languages that Write leaves out; both the story file and the ui file of such a
    // language are then absent.
    std::set<std::size_t> missingFiles;

    // Adds "key = <lang> key" to every language.
    void AddKey(const std::string& key) {
        // Appends without looking for an existing entry. A key must be added once per fixture,
        // since the loader is expected to reject a repeated key.
        for (std::size_t lang = 0; lang < kLanguageCount; ++lang)
            texts[lang] += key + " = " + std::string(kLanguageCodes[lang]) + " " + key + "\n";
    }
    void Replace(const std::string& from, const std::string& to) {
        // Changes the first match only, so text that occurs in several episodes is edited in
        // episode 1. If nothing matches, the assertion records a failure and leaves just this
        // function; the calling test carries on.
        const auto at = structure.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        structure.replace(at, from.size(), to);
    }
    void ReplaceText(std::size_t lang, const std::string& from, const std::string& to) {
        const auto at = texts[lang].find(from);
        ASSERT_NE(at, std::string::npos) << from;
        texts[lang].replace(at, from.size(), to);
    }
    void ReplaceUiText(std::size_t lang, const std::string& from, const std::string& to) {
        const auto at = uiTexts[lang].find(from);
        ASSERT_NE(at, std::string::npos) << from;
        uiTexts[lang].replace(at, from.size(), to);
    }
};

// Returns the XML of one episode and, as a side effect, adds the text keys it refers to into
// files. The caller has to put the returned XML into the structure. The speaker key "who" is
// shared by the episodes and is added by ValidFixture, not here.
std::string EpisodeXml(int n, FixtureFiles& files) {
    const std::string e = "e" + std::to_string(n);
    std::string xml =
        "<episode num=\"" + std::to_string(n) + "\" theme=\"t\" face=\"face_ep\" clear_image=\"clear_ep\"";
    for (const char* field : {"name", "alias", "ability", "objective", "clear"}) {
        xml += std::string(" ") + field + "=\"" + e + "." + field + "\"";
        files.AddKey(e + "." + field);
    }
    xml += ">\n<opening><line portrait=\"character_01_normal\" speaker=\"who\" text=\"" + e +
           ".open\"/></opening>\n";
    files.AddKey(e + ".open");
    for (int s = 1; s <= game::kStageCount; ++s) {
        // Stage 2 alone carries a closing line and one piece of evidence; the others are empty
        // elements. The broken cases look for these exact strings, so a change in the layout or
        // the line breaks here must be carried over to them.
        if (s == 2) {
            xml += "<stage num=\"2\"><closing><line portrait=\"character_02_smile\" speaker=\"who\" text=\"" +
                   e + ".close\"/></closing><evidence image=\"ev_" + std::to_string(n) + "\" text=\"" + e +
                   ".evi\"/></stage>\n";
            files.AddKey(e + ".close");
            files.AddKey(e + ".evi");
        } else {
            xml += "<stage num=\"" + std::to_string(s) + "\"/>\n";
        }
    }
    return xml + "</episode>\n";
}

// Builds the smallest story the tests treat as valid, which each broken case then damages in its
// own copy. Values name their language and key, as in "kr e3.name", so a text loaded into the
// wrong slot is visible.
FixtureFiles ValidFixture() {
    FixtureFiles files;
    // The leading line starting with # also shows that the loader accepts comment lines.
    for (std::size_t lang = 0; lang < kLanguageCount; ++lang) files.texts[lang] = "# fixture\n";
    files.AddKey("who");
    files.structure = "<?xml version=\"1.0\"?>\n<story>\n<prologue>\n";
    for (int i = 1; i <= 6; ++i) {
        files.structure += "<block text=\"p" + std::to_string(i) + "\"/>\n";
        files.AddKey("p" + std::to_string(i));
    }
    files.structure += "</prologue>\n";
    for (int n = 1; n <= game::kEpisodeCount; ++n) files.structure += EpisodeXml(n, files);
    files.structure += "</story>\n";
    for (std::size_t lang = 0; lang < kLanguageCount; ++lang) {
        const std::string code(kLanguageCodes[lang]);
        files.uiTexts[lang] = "ui.button.ok = " + code + " ok\nui.stage.label = " + code + " {0} {1}\n";
    }
    return files;
}

class StoryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test programs running at the same time, and the counter
        // separates tests within one process.
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() /
               ("story_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // Clears what an earlier run with the same process id may have left behind, so stale files
        // cannot affect the result.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "text" / "ui");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Write(const FixtureFiles& files) {
        // Binary mode writes the bytes unchanged, which the byte-order mark and line-end cases
        // rely on. The stream is a temporary, so it is flushed and closed at the end of the
        // statement, before LoadStory reads the file.
        std::ofstream(dir_ / "structure.xml", std::ios::binary) << files.structure;
        for (std::size_t lang = 0; lang < kLanguageCount; ++lang) {
            if (files.missingFiles.count(lang) != 0) continue;
            std::ofstream(dir_ / "text" / (std::string(kLanguageCodes[lang]) + ".txt"), std::ios::binary)
                << files.texts[lang];
            std::ofstream(dir_ / "text" / "ui" / (std::string(kLanguageCodes[lang]) + ".txt"),
                          std::ios::binary)
                << files.uiTexts[lang];
        }
    }

    fs::path dir_;
};

TEST_F(StoryFixture, ValidFixtureLoadsEveryLanguageIntoItsSlot) {
    FixtureFiles files = ValidFixture();
    // Windows line ends, a byte-order mark and an escaped line break are all accepted.
    files.texts[3] = "\xEF\xBB\xBF" + files.texts[3];
    // The doubled backslashes in the source put a backslash and an n into the file, which must
    // load as a line break, and two backslashes, which must load as one. Only this line ends in CR
    // LF, so mixed line ends are covered too.
    files.ReplaceText(3, "p1 = fr p1\n", "p1 = ligne un\\nligne deux \\\\ fin\r\n");
    // Blanks before the key, around the equals sign and after the value must be dropped, leaving
    // just "Beweis".
    files.ReplaceText(6, "e3.evi = de e3.evi", "  e3.evi   =   Beweis  ");
    Write(files);

    const Story story = LoadStory(dir_);
    ASSERT_EQ(story.prologue.size(), 6u);
    EXPECT_EQ(story.prologue[0][0], "en p1");
    EXPECT_EQ(story.prologue[0][3], "ligne un\nligne deux \\ fin");
    // Both indexes start at 0: this is the sixth block in the language at index 5, Russian.
    EXPECT_EQ(story.prologue[5][5], "ru p6");
    const auto& ep3 = story.episodes[2];
    EXPECT_EQ(ep3.num, 3);
    EXPECT_EQ(ep3.name[1], "kr e3.name");
    EXPECT_EQ(ep3.clear[2], "jp e3.clear");
    ASSERT_EQ(ep3.opening.size(), 1u);
    EXPECT_EQ(ep3.opening[0].portrait, "character_01_normal");
    EXPECT_EQ(ep3.opening[0].speaker[4], "es who");
    ASSERT_EQ(ep3.stages[1].evidence.size(), 1u);
    EXPECT_EQ(ep3.stages[1].evidence[0].image, "ev_3");
    EXPECT_EQ(ep3.stages[1].evidence[0].description[6], "Beweis");
    EXPECT_EQ(ep3.stages[1].closing[0].text[0], "en e3.close");
    EXPECT_TRUE(ep3.stages[0].opening.empty());
    // Ten episodes use the same two portraits, so this also shows that repeats are merged.
    EXPECT_EQ(story.Portraits(), (std::vector<std::string>{"character_01_normal", "character_02_smile"}));
    // The map has one entry per key, not per language: two keys in seven files still give two
    // entries.
    ASSERT_EQ(story.ui.size(), 2u);
    EXPECT_EQ(story.ui.at("ui.button.ok")[5], "ru ok");
    EXPECT_EQ(story.ui.at("ui.stage.label")[1], "kr {0} {1}");
}

struct BrokenCase {
    // Also becomes the test name, so it must be unique and made of letters, digits or underscores,
    // as GoogleTest requires.
    const char* name;
    // Receives a valid fixture and damages it in memory, before anything is written.
    std::function<void(FixtureFiles&)> breakIt;
    const char* file;      // file name the error must name
    const char* key;       // key it must name ("" when none)
    const char* language;  // language code it must name ("" when none)
    // False in the cases where a key or a whole file is absent, since there is then no line to
    // point to.
    bool hasLine;          // a line number is known
};

// Test names and listings show the case by its name.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenStory : public StoryFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenStory, ErrorNamesFileKeyAndLanguage) {
    const BrokenCase& c = GetParam();
    FixtureFiles files = ValidFixture();
    c.breakIt(files);
    Write(files);
    try {
        // Reaching the next line means the broken story was accepted. Only StoryError is caught
        // below; another exception type escapes the test body and GoogleTest reports it as a
        // failure.
        LoadStory(dir_);
        FAIL() << "loaded a broken story";
    } catch (const StoryError& error) {
        const std::string what = error.what();
        // "ui/kr.txt" names the screens' texts, "kr.txt" the story's.
        const fs::path file(error.File());
        // The parent folder tells the two files of a language apart: a path ending in
        // text/ui/kr.txt is compared as "ui/kr.txt", one ending in text/kr.txt as "kr.txt".
        const bool isUi = file.parent_path().filename() == "ui";
        EXPECT_EQ(isUi ? ("ui/" + file.filename().string()) : file.filename().string(), c.file) << what;
        EXPECT_NE(what.find(c.file), std::string::npos) << what;
        EXPECT_EQ(error.Key(), c.key) << what;
        // The key is searched for inside quotes, so a longer key that merely contains it does not
        // count. With no key expected, Key() must be empty and the message is not searched.
        if (*c.key != '\0') {
            EXPECT_NE(what.find(std::string("'") + c.key + "'"), std::string::npos) << what;
        }
        EXPECT_EQ(error.Language(), c.language) << what;
        // The quotes matter here: the file name "kr.txt" in the message does not satisfy a search
        // for 'kr'.
        if (*c.language != '\0') {
            EXPECT_NE(what.find(std::string("'") + c.language + "'"), std::string::npos) << what;
        }
        // Checks that a line number is given or not, but not which line it is.
        EXPECT_EQ(error.LineNumber() > 0, c.hasLine) << what;
    }
}

// Each row lists the name, the edit, then the expected file, key, language and whether a line is
// known. An edit should break one rule only, or a different error may be reported first. In
// InvalidUtf8, for instance, C3 announces a two-byte character but 28 is no continuation byte. A
// ui key missing from Russian is reported without a line, while one found only in German has a
// line to show.
const BrokenCase kBrokenCases[] = {
    {"MissingKeyInOneLanguage", [](FixtureFiles& f) { f.ReplaceText(1, "e4.alias = kr e4.alias\n", ""); },
     "kr.txt", "e4.alias", "kr", false},
    {"EmptyValue", [](FixtureFiles& f) { f.ReplaceText(3, "e2.evi = fr e2.evi", "e2.evi =   "); }, "fr.txt",
     "e2.evi", "fr", true},
    {"MalformedLine", [](FixtureFiles& f) { f.texts[6] += "this line has no equals sign\n"; }, "de.txt", "",
     "de", true},
    {"BadEscape", [](FixtureFiles& f) { f.ReplaceText(2, "p2 = jp p2", "p2 = a\\tb"); }, "jp.txt", "p2", "jp",
     true},
    {"InvalidUtf8", [](FixtureFiles& f) { f.ReplaceText(5, "p3 = ru p3", "p3 = \xC3\x28"); }, "ru.txt", "",
     "ru", true},
    {"ControlCharacter", [](FixtureFiles& f) { f.ReplaceText(4, "p4 = es p4", "p4 = bell\x07"); }, "es.txt",
     "", "es", true},
    {"UnknownKey", [](FixtureFiles& f) { f.texts[4] += "e9.typo = sobra\n"; }, "es.txt", "e9.typo", "es",
     true},
    {"DuplicateKey", [](FixtureFiles& f) { f.texts[5] += "e1.name = again\n"; }, "ru.txt", "e1.name", "ru",
     true},
    {"MissingLanguageFile", [](FixtureFiles& f) { f.missingFiles.insert(2); }, "jp.txt", "", "jp", false},
    {"UiKeyMissingInOneLanguage", [](FixtureFiles& f) { f.ReplaceUiText(5, "ui.button.ok = ru ok\n", ""); },
     "ui/ru.txt", "ui.button.ok", "ru", false},
    {"UiKeyOnlyInATranslation", [](FixtureFiles& f) { f.uiTexts[6] += "ui.button.extra = mehr\n"; },
     "ui/de.txt", "ui.button.extra", "de", true},
    {"UiKeyWithoutPrefix", [](FixtureFiles& f) { f.uiTexts[0] += "button.back = Back\n"; }, "ui/en.txt",
     "button.back", "en", true},
    {"UiEmptyValue", [](FixtureFiles& f) { f.ReplaceUiText(2, "ui.button.ok = jp ok", "ui.button.ok ="); },
     "ui/jp.txt", "ui.button.ok", "jp", true},
    {"ElevenEpisodes",
     [](FixtureFiles& f) {
         // The keys of episode 11 go into a throwaway fixture, so the text files do not gain them.
         // The expected error still concerns structure.xml and names no key.
         FixtureFiles extra;
         const std::string xml = EpisodeXml(11, extra);
         f.Replace("</story>", xml + "</story>");
     },
     "structure.xml", "", "", true},
    {"NineStages", [](FixtureFiles& f) { f.Replace("<stage num=\"10\"/>\n</episode>", "</episode>"); },
     "structure.xml", "", "", true},
    {"EvidenceOnStageOne",
     [](FixtureFiles& f) {
         // Reuses the existing key e1.evi so that the text itself resolves. Episode 1 then has two
         // pieces of evidence, within its limit of five, which leaves the stage as the only fault.
         f.Replace("<stage num=\"1\"/>", "<stage num=\"1\"><evidence image=\"x\" text=\"e1.evi\"/></stage>");
     },
     "structure.xml", "", "", true},
    {"SixEvidenceInAnEpisode",
     [](FixtureFiles& f) {
         // Stages 3 to 7 of episode 1 gain one piece each. With the one already on stage 2 that
         // makes six, above the episode limit of five, while no stage exceeds its own limit of
         // two.
         for (int s = 3; s <= 7; ++s)
             f.Replace(
                 "<stage num=\"" + std::to_string(s) + "\"/>",
                 "<stage num=\"" + std::to_string(s) + "\"><evidence image=\"x\" text=\"e1.evi\"/></stage>");
     },
     "structure.xml", "", "", true},
    {"ThreeEvidenceInAStage",
     [](FixtureFiles& f) {
         // Stage 2 of episode 1 goes from one piece to three. That breaks the limit of two per
         // stage but stays below five for the episode.
         f.Replace("text=\"e1.evi\"/>",
                   "text=\"e1.evi\"/><evidence image=\"y\" text=\"e1.evi\"/><evidence image=\"z\" "
                   "text=\"e1.evi\"/>");
     },
     "structure.xml", "", "", true},
    {"FivePrologueBlocks", [](FixtureFiles& f) { f.Replace("<block text=\"p6\"/>\n", ""); }, "structure.xml",
     "", "", true},
    {"MalformedXml", [](FixtureFiles& f) { f.Replace("<stage num=\"5\"/>", "<stage num=\"5\">"); },
     "structure.xml", "", "", true},
    {"EpisodesOutOfOrder", [](FixtureFiles& f) { f.Replace("<episode num=\"2\"", "<episode num=\"7\""); },
     "structure.xml", "", "", true},
    {"PathInResourceName",
     [](FixtureFiles& f) { f.Replace("portrait=\"character_02_smile\"", "portrait=\"../../etc/passwd\""); },
     "structure.xml", "", "", true},
    {"UnknownAttribute",
     [](FixtureFiles& f) { f.Replace("<stage num=\"4\"/>", "<stage num=\"4\" tiem=\"60\"/>"); },
     "structure.xml", "", "", true},
};

// The last argument names each test after its row, for example
// Cases/BrokenStory.ErrorNamesFileKeyAndLanguage/EmptyValue, so a single case can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenStory, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& row) { return row.param.name; });

}  // namespace
