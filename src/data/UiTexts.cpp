/*
 * Turns the ui_text document into a table indexed by text key and language, and fills numbered
 * placeholders when a text is shown. The constructor fills the table with key names; Parse starts
 * from such a table, overwrites it from the XML and returns it only once no key is left ungiven.
 * Get and Format then read by enum value, without a bounds check.
 */
#include "data/UiTexts.h"

#include <pugixml.hpp>

#include "data/ContentError.h"

namespace {

// Indexed by UiKey, so the order must match the enum's. A name missing here still compiles, since
// the array's last entries would just be empty.
constexpr std::array<std::string_view, std::size_t(UiKey::Count)> kNames = {
    "ui.stage.label",
    "ui.button.ok",
    "ui.button.cancel",
    "ui.button.retry",
    "ui.button.continue",
    "ui.button.menu",
    "ui.button.next",
    "ui.button.close",
    "ui.button.yes",
    "ui.button.no",
    "ui.option.title",
    "ui.option.music",
    "ui.option.sound",
    "ui.option.to_menu",
    "ui.option.language",
    "ui.option.sign_in",
    "ui.option.sign_out",
    "ui.option.achievements",
    "ui.quit.ask",
    "ui.hint.title",
    "ui.hint.body",
    "ui.clear.stage",
    "ui.clear.title",
    "ui.clear.double",
    "ui.over.title",
    "ui.evidence.title",
    "ui.menu.placeholder",
    "ui.prologue.skip",
    "ui.title.guest",
    "ui.title.tap_to_start",
    "ui.tutorial.episodes",
    "ui.tutorial.stages",
    "ui.review.go",
    "ui.review.later",
    "ui.signin.title",
    "ui.signin.line",
    "ui.signin.accounts",
    "ui.signin.name",
    "ui.signin.other_name",
    "ui.signin.type_name",
    "ui.signin.confirm",
    "ui.achievements.unlocked",
    "ui.achievements.locked",
    "ui.video.reward_in",
    "ui.video.reward_earned",
    "ui.video.play_now",
    "ui.video.ad",
    "ui.video.none",
    "ui.quit.again",
    "ui.evidence.tap",
    "ui.episode.coming_soon",
};

[[noreturn]] void Fail(const std::string& problem) {
    throw ContentError(std::string(UiTexts::kResource) + ": " + problem);
}

}  // namespace

std::string_view UiKeyName(UiKey key) {
    return kNames[std::size_t(key)];
}

UiTexts UiTexts::Parse(std::string_view document) {
    pugi::xml_document doc;
    if (auto parsed = doc.load_buffer(document.data(), document.size()); !parsed)
        Fail(std::string("malformed XML: ") + parsed.description());
    pugi::xml_node root = doc.child("ui_text");
    if (!root) Fail("the root element must be <ui_text>");
    UiTexts texts;
    // Tracks which keys the document gave, because a text left at its default could not be told
    // from one that was read.
    std::array<bool, kNames.size()> isGiven{};
    for (pugi::xml_node node : root.children("text")) {
        const std::string_view key = node.attribute("key").value();
        // A key that is not in kNames falls through unnoticed, and when a key is repeated the
        // later element overwrites the earlier one.
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (kNames[i] != key) continue;
            for (int lang = 0; lang < kLanguageCount; ++lang) {
                const std::string name = "text_" + std::string(kLanguageSuffixes[std::size_t(lang)]);
                pugi::xml_attribute value = node.attribute(name.c_str());
                // An empty attribute counts as missing, so no text can come out blank.
                if (!value || value.value()[0] == '\0')
                    Fail("text '" + std::string(key) + "' has no attribute '" + name + "'");
                texts.texts_[i][std::size_t(lang)] = value.value();
            }
            isGiven[i] = true;
        }
    }
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (!isGiven[i]) Fail("no text '" + std::string(kNames[i]) + "'");
    return texts;
}

UiTexts::UiTexts() {
    for (std::size_t i = 0; i < kNames.size(); ++i) texts_[i].fill(std::string(kNames[i]));
}

const std::string& UiTexts::Get(UiKey key, Language language) const {
    return texts_[std::size_t(key)][std::size_t(language)];
}

std::string UiTexts::Format(UiKey key, Language language, std::initializer_list<std::string> args) const {
    const std::string& pattern = Get(key, language);
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string::npos;
        // Accepts one or two characters between the braces, which also keeps stoi within range.
        // With two args, "{1}" is replaced but "{2}", "{}" and "{name}" are copied as they stand.
        if (close != std::string::npos && close > i + 1 && close - i <= 3) {
            const std::string index = pattern.substr(i + 1, close - i - 1);
            if (index.find_first_not_of("0123456789") == std::string::npos &&
                std::size_t(std::stoi(index)) < args.size()) {
                out += *(args.begin() + std::stoi(index));
                // The loop's increment then steps past the brace. Inserted text is not scanned
                // again, so an argument containing "{0}" stays literal.
                i = close;
                continue;
            }
        }
        // Copies one character even at an unmatched brace, so "{{0}" still gets its inner
        // placeholder replaced.
        out += pattern[i];
    }
    return out;
}
