// The story of Second Look: prologue, ten episodes, their dialogues and evidence, in seven
// languages. The structure (which lines, portraits and pictures exist) lives in structure.xml;
// the words live in text/<lang>.txt, one file per language so translators never touch markup.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameShape.h"

namespace content {

// Index order of every Texts array, and the file name stem of each language's text file.
inline constexpr std::size_t kLanguageCount = 7;
inline constexpr std::array<std::string_view, kLanguageCount> kLanguageCodes = {"en", "kr", "jp", "fr",
                                                                                "es", "ru", "de"};

using Texts = std::array<std::string, kLanguageCount>;  // index: en kr jp fr es ru de

// portrait: resource name under Textures/Characters/ (e.g. "character_01_smile")
struct Line {
    std::string portrait;
    Texts speaker;
    Texts text;
};

// image: name after "img_" in the episode folder (file Textures/Epi_ee/img_<image>.png)
struct Evidence {
    std::string image;
    Texts description;
};

struct Stage {
    std::vector<Line> opening, closing;
    std::vector<Evidence> evidence;
};

// face: resource under Textures/Characters/; clearImage: name in the episode folder
struct Episode {
    int num = 0;
    std::string theme;
    std::string face;
    std::string clearImage;
    Texts name, alias, ability, objective, clear;
    std::vector<Line> opening;
    std::array<Stage, game::kStageCount> stages;
};

// The start of every key of the screens' own texts (buttons, labels, captions).
inline constexpr std::string_view kUiKeyPrefix = "ui.";

struct Story {
    std::vector<Texts> prologue;
    std::array<Episode, game::kEpisodeCount> episodes;
    // The screens' own texts by key ("ui.button.ok"), from text/ui/<lang>.txt.
    std::map<std::string, Texts> ui;

    // Every distinct portrait used by a dialogue line, sorted; episode faces are not included.
    std::vector<std::string> Portraits() const;
};

// A content error. The message names the file, the line (when known), the key and the
// language, so a broken translation stops the build with something a translator can act on.
class StoryError : public std::runtime_error {
public:
    StoryError(std::string file, int line, std::string key, std::string language, const std::string& problem);

    const std::string& File() const { return file_; }
    int LineNumber() const { return line_; }  // 0 when unknown
    const std::string& Key() const { return key_; }
    const std::string& Language() const { return language_; }  // language code, empty when none

private:
    std::string file_;
    int line_;
    std::string key_;
    std::string language_;
};

// Reads storyDir/structure.xml and storyDir/text/<lang>.txt for all seven languages.
// Throws StoryError on any malformed file, missing, empty, duplicate or unused key, or a
// broken limit (six prologue blocks, ten episodes of ten stages, evidence rules).
// The screens' texts (text/ui/<lang>.txt) are read and checked the same way: see LoadUiTexts.
Story LoadStory(const std::filesystem::path& storyDir);

// Reads storyDir/text/ui/<lang>.txt: the English file names the keys (each starting with
// "ui."); every other language must give each of them, non-empty, and no other. Throws
// StoryError naming the file, key and language.
std::map<std::string, Texts> LoadUiTexts(const std::filesystem::path& storyDir);

}  // namespace content
