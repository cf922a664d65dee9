/*
 * Loads the story by walking the XML structure once and joining it with the per-language text
 * files. While walking, StructureReader checks the markup, fills the plain fields of the Story,
 * and records for each text attribute its key and the address of the Texts it belongs to. The
 * language files are read afterwards, because a key is judged by whether the structure used it,
 * and the texts are then copied through the recorded addresses. Those addresses point into the
 * Story under construction, so its vectors must not reallocate before that copy. Problems found on
 * the way leave as StoryError, so a caller gets a complete Story or none.
 */
#include "content/story/Story.h"
#include "data/GameShape.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

namespace content {

namespace {

constexpr int kPrologueBlocks = 6;
constexpr int kEpisodes = game::kEpisodeCount;
constexpr int kStages = game::kStageCount;
// Both limits hold at once: stages with 2, 2 and 1 pieces fill an episode, and a sixth piece fails
// even on a stage that still has room.
constexpr std::size_t kMaxEvidencePerEpisode = 5;
// Also the capacity LoadStory reserves for a stage's evidence, so the check and the reserve must
// keep using the same number.
constexpr std::size_t kMaxEvidencePerStage = 2;

std::string BuildMessage(const std::string& file, int line, const std::string& key,
                         const std::string& language, const std::string& problem) {
    std::string message = file;
    if (line > 0) message += ":" + std::to_string(line);
    message += ":";
    if (!key.empty()) message += " key '" + key + "'";
    if (!language.empty()) message += " language '" + language + "'";
    message += (key.empty() && language.empty()) ? " " : ": ";
    message += problem;
    return message;
}

// The ranges are spelled out so the answer does not depend on the locale, and the bytes of a
// multi-byte UTF-8 character match none of them.
bool IsKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// Resource names become file paths in the asset tree; keep them to plain identifiers so a
// typo can never point outside the tree.
bool IsResourceName(std::string_view s) {
    // all_of is true for an empty range, so the empty name has to be refused on its own.
    if (s.empty()) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Accepts well-formed UTF-8 only (no overlongs, no surrogates), since the texts go to the
// font renderer and into an XML document as they are.
bool IsValidUtf8(std::string_view s) {
    // Each round decodes one character starting at i. For the bytes C3 A9 the lead byte gives
    // extra = 1 and cp = 3, the next byte makes cp = (3 << 6) | 0x29 = 0xE9, and i moves on by 2.
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        unsigned int cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            // Reached by a continuation byte with no lead byte before it, and by lead bytes from
            // F8 up.
            return false;
        }
        // The last byte of the character sits at i + extra; past the end means the text stops in
        // the middle of a character. This must come before the loop that reads those bytes.
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Refuses a character written in more bytes than it needs: C0 AF decodes to 0x2F, which is
        // below 0x80 and belongs in one byte.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000))
            return false;
        // Four bytes can encode more than Unicode holds: F4 90 80 80 gives 0x110000, one past the
        // last code point.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// The result is a view into the same characters, so it lives no longer than the string behind it.
// A string of blanks comes back empty.
std::string_view Trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// A text key as the structure uses it: the line it was first used on, for messages.
struct KeyUse {
    std::string key;
    int line = 0;
};

// Where a text lands in the model once all languages are read.
struct TextSlot {
    std::string key;
    // Not owned. It points into the Story that LoadStory is building and must stay valid until the
    // texts are copied in.
    Texts* target = nullptr;
};

// Holds what the walk over structure.xml needs: the checks on elements and attributes, the mapping
// from byte offsets to lines, and the keys met so far. A key is listed once in uses_ however often
// it appears, while slots_ gets an entry for each place that shows it.
class StructureReader {
public:
    StructureReader(std::string file, const std::string& source) : file_(std::move(file)) {
        // Line starts, so pugixml's byte offsets can be reported as line numbers.
        lineStarts_.push_back(0);
        // Each newline starts a line at the byte after it: "ab\ncd" gives the starts 0 and 3.
        for (std::size_t i = 0; i < source.size(); ++i)
            if (source[i] == '\n') lineStarts_.push_back(i + 1);
    }

    int LineOf(std::ptrdiff_t offset) const {
        // pugixml reports -1 when it has no offset; 0 stands for an unknown line and is left out
        // of the message.
        if (offset < 0) return 0;
        const auto it =
            std::upper_bound(lineStarts_.begin(), lineStarts_.end(), static_cast<std::size_t>(offset));
        return static_cast<int>(it - lineStarts_.begin());
    }

    // The language stays empty because the structure is shared by all languages. Being noreturn,
    // it lets callers go on after a failed check without a return of their own.
    [[noreturn]] void Fail(const pugi::xml_node& node, const std::string& problem,
                           const std::string& key = {}) const {
        throw StoryError(file_, LineOf(node.offset_debug()), key, "", problem);
    }

    // Catches misspelt or surplus attributes; a missing one is caught by Required. An empty list
    // allows no attributes at all.
    void ExpectAttributes(const pugi::xml_node& node, std::initializer_list<const char*> allowed) const {
        for (const auto& attr : node.attributes()) {
            const bool known = std::any_of(allowed.begin(), allowed.end(),
                                           [&](const char* a) { return std::strcmp(a, attr.name()) == 0; });
            if (!known)
                Fail(node, std::string("element <") + node.name() + "> has unknown attribute '" +
                               attr.name() + "'");
        }
    }

    void ExpectChildren(const pugi::xml_node& node, std::initializer_list<const char*> allowed) const {
        for (const auto& child : node.children()) {
            // Only elements are compared with the list, so text between them is passed over
            // without an error.
            if (child.type() != pugi::node_element) continue;
            const bool known = std::any_of(allowed.begin(), allowed.end(),
                                           [&](const char* a) { return std::strcmp(a, child.name()) == 0; });
            if (!known)
                Fail(child,
                     std::string("unexpected element <") + child.name() + "> inside <" + node.name() + ">");
        }
    }

    // Treats an absent attribute and an empty one alike, so callers can count on at least one
    // character.
    std::string Required(const pugi::xml_node& node, const char* name) const {
        const auto attr = node.attribute(name);
        if (!attr || attr.value()[0] == '\0')
            Fail(node,
                 std::string("element <") + node.name() + "> needs a non-empty attribute '" + name + "'");
        return attr.value();
    }

    std::string Resource(const pugi::xml_node& node, const char* name) const {
        std::string value = Required(node, name);
        if (!IsResourceName(value))
            Fail(node, std::string("attribute '") + name + "' = '" + value +
                           "' is not a resource name (letters, digits and '_' only)");
        return value;
    }

    // Stores no words yet, only the key and where its texts will go. The target must keep its
    // address until LoadStory fills the slots, so a vector holding it has to be at full size or
    // capacity before this call.
    void Text(const pugi::xml_node& node, const char* name, Texts& target) {
        std::string key = Required(node, name);
        if (!std::all_of(key.begin(), key.end(), IsKeyChar))
            Fail(node, std::string("attribute '") + name + "' is not a valid text key", key);
        // emplace succeeds only on the first use of a key, which keeps uses_ free of duplicates
        // and ties the key to the earliest line.
        if (usedAt_.emplace(key, LineOf(node.offset_debug())).second)
            uses_.push_back({key, LineOf(node.offset_debug())});
        // Added on repeated use too: a speaker key shared by twenty lines has one entry in uses_
        // and twenty slots.
        slots_.push_back({key, &target});
    }

    // Meant to be called once for each vector. A second call on the same one could reallocate it
    // and leave the first call's slots dangling; LoadStory refuses a repeated element before it
    // gets here.
    void Lines(const pugi::xml_node& parent, std::vector<Line>& out) {
        ExpectChildren(parent, {"line"});
        ExpectAttributes(parent, {});
        // Slots point into `out`: reserve so appending never moves the lines.
        out.reserve(static_cast<std::size_t>(
            std::distance(parent.children("line").begin(), parent.children("line").end())));
        for (const auto& node : parent.children("line")) {
            ExpectAttributes(node, {"portrait", "speaker", "text"});
            ExpectChildren(node, {});
            Line& line = out.emplace_back();
            line.portrait = Resource(node, "portrait");
            Text(node, "speaker", line.speaker);
            Text(node, "text", line.text);
        }
    }

    const std::vector<KeyUse>& Uses() const { return uses_; }
    std::vector<TextSlot>& Slots() { return slots_; }
    // Gives the final answer only after the whole structure has been walked, which is why the
    // language files are read after that.
    bool IsUsed(const std::string& key) const { return usedAt_.count(key) != 0; }

private:
    std::string file_;
    std::vector<std::size_t> lineStarts_;
    // In order of first appearance, which decides which missing translation is reported first.
    std::vector<KeyUse> uses_;
    // Key to the line of its first use; serves the quick lookup in IsUsed and the duplicate test
    // in Text.
    std::unordered_map<std::string, int> usedAt_;
    std::vector<TextSlot> slots_;
};

// Binary mode keeps the bytes as they are on disk, so the offsets pugixml reports match the line
// starts counted from the same string.
std::string ReadWholeFile(const std::filesystem::path& path, const std::string& language = {}) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw StoryError(path.string(), 0, "", language, "cannot open the file");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) throw StoryError(path.string(), 0, "", language, "cannot read the file");
    return buffer.str();
}

// One language's text file: key = value lines, '#' comments, "\n" inside a value for a
// line break and "\\" for a backslash.
struct TextEntry {
    std::string value;
    // Quoted when a later line repeats the key, and for the English screen texts when another
    // language lacks it.
    int line = 0;
};

// isKnown tells the keys this file may give; unknown names why another key is refused.
template <class IsKnown>
std::map<std::string, TextEntry> ReadTextFile(const std::filesystem::path& path, const std::string& language,
                                              const IsKnown& isKnown, const char* unknown) {
    const std::string file = path.string();
    std::string source = ReadWholeFile(path, language);
    std::string_view rest = source;
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // editors on some systems add a BOM

    std::map<std::string, TextEntry> entries;
    // Raised at the top of the loop, before any check, so lines count from 1 and blank and comment
    // lines are included.
    int lineNumber = 0;
    while (!rest.empty()) {
        ++lineNumber;
        const std::size_t end = rest.find('\n');
        std::string_view raw = rest.substr(0, end);
        // A newline at the very end leaves nothing behind, so it does not count as a further line.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // Files with CRLF line ends keep a '\r' here; it has to go before the control character
        // check, which would refuse it.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

        if (!IsValidUtf8(raw))
            throw StoryError(file, lineNumber, "", language, "the line is not valid UTF-8");
        // Control characters would make the generated XML document ill-formed.
        if (std::any_of(raw.begin(), raw.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; }))
            throw StoryError(file, lineNumber, "", language, "the line holds a control character");
        const std::string_view text = Trim(raw);
        // Comes after the encoding and control character checks, so those apply to comment lines
        // as well.
        if (text.empty() || text.front() == '#') continue;

        // The first '=' splits the line and later ones belong to the value: "a = b = c" gives key
        // "a" and value "b = c".
        const std::size_t eq = text.find('=');
        if (eq == std::string_view::npos)
            throw StoryError(file, lineNumber, "", language, "malformed line, expected 'key = value'");
        const std::string key(Trim(text.substr(0, eq)));
        // Must precede the character check, which an empty key would pass.
        if (key.empty()) throw StoryError(file, lineNumber, "", language, "malformed line, the key is empty");
        if (!std::all_of(key.begin(), key.end(), IsKeyChar))
            throw StoryError(file, lineNumber, key, language,
                             "malformed line, a key may hold only letters, digits, '.', '_' and '-'");

        const std::string_view rawValue = Trim(text.substr(eq + 1));
        std::string value;
        value.reserve(rawValue.size());
        for (std::size_t i = 0; i < rawValue.size(); ++i) {
            if (rawValue[i] != '\\') {
                value += rawValue[i];
                continue;
            }
            // A backslash at the end of the value has no partner; the '\0' then falls through to
            // the error below.
            const char next = i + 1 < rawValue.size() ? rawValue[i + 1] : '\0';
            if (next == 'n') {
                value += '\n';
            } else if (next == '\\') {
                value += '\\';
            } else {
                throw StoryError(file, lineNumber, key, language,
                                 "malformed value, only \\n and \\\\ may follow a backslash");
            }
            // Skips the partner too, so it is not read again. Two backslashes followed by 'n'
            // therefore give one backslash and the letter n, not a line break.
            ++i;
        }

        if (!isKnown(key)) throw StoryError(file, lineNumber, key, language, unknown);
        // Tested after decoding, so "key =" is refused while a value made of a single \n escape
        // counts as text.
        if (value.empty()) throw StoryError(file, lineNumber, key, language, "the text is empty");
        // emplace leaves an existing entry alone, so on a duplicate the iterator leads to the
        // first one and its line can be named.
        const auto [it, isNew] = entries.emplace(key, TextEntry{std::move(value), lineNumber});
        if (!isNew)
            throw StoryError(file, lineNumber, key, language,
                             "duplicate key, first given on line " + std::to_string(it->second.line));
    }
    return entries;
}

}  // namespace

StoryError::StoryError(std::string file, int line, std::string key, std::string language,
                       const std::string& problem)
    : std::runtime_error(BuildMessage(file, line, key, language, problem)),
      file_(std::move(file)),
      line_(line),
      key_(std::move(key)),
      language_(std::move(language)) {}

std::vector<std::string> Story::Portraits() const {
    // The set both drops repeats and gives the sorted order.
    std::set<std::string> names;
    const auto add = [&](const std::vector<Line>& lines) {
        for (const Line& line : lines) names.insert(line.portrait);
    };
    for (const Episode& episode : episodes) {
        add(episode.opening);
        for (const Stage& stage : episode.stages) {
            add(stage.opening);
            add(stage.closing);
        }
    }
    return {names.begin(), names.end()};
}

Story LoadStory(const std::filesystem::path& storyDir) {
    const std::filesystem::path structurePath = storyDir / "structure.xml";
    const std::string structureFile = structurePath.string();
    const std::string source = ReadWholeFile(structurePath);

    // Made before parsing, so that a parse error, too, can be turned from an offset into a line.
    StructureReader reader(structureFile, source);
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(source.data(), source.size());
    if (!parsed)
        throw StoryError(structureFile, reader.LineOf(parsed.offset), "", "",
                         std::string("malformed XML: ") + parsed.description());

    // The slots will point into this object, so it must not be copied or moved until they are
    // filled.
    Story story;
    const pugi::xml_node root = doc.child("story");
    if (!root) throw StoryError(structureFile, 0, "", "", "the root element must be <story>");
    reader.ExpectChildren(root, {"prologue", "episode"});
    reader.ExpectAttributes(root, {});

    // Prologue: the prologue scene shows exactly six text blocks.
    const pugi::xml_node prologue = root.child("prologue");
    if (!prologue) reader.Fail(root, "missing <prologue>");
    // child() gives the first match, so a further sibling of the same name would otherwise be
    // ignored without a word.
    if (prologue.next_sibling("prologue"))
        reader.Fail(prologue.next_sibling("prologue"), "a second <prologue>");
    reader.ExpectChildren(prologue, {"block"});
    reader.ExpectAttributes(prologue, {});
    const auto blockCount =
        std::distance(prologue.children("block").begin(), prologue.children("block").end());
    if (blockCount != kPrologueBlocks)
        reader.Fail(prologue, "the prologue needs exactly " + std::to_string(kPrologueBlocks) +
                                  " blocks, found " + std::to_string(blockCount));
    // Sized in one go before the loop takes addresses of its elements. The count check above also
    // keeps the index in the loop within range.
    story.prologue.resize(kPrologueBlocks);
    {
        std::size_t i = 0;
        for (const auto& block : prologue.children("block")) {
            reader.ExpectAttributes(block, {"text"});
            reader.Text(block, "text", story.prologue[i++]);
        }
    }

    // Episodes, in order, numbered 1 to 10.
    int episodeIndex = 0;
    for (const auto& node : root.children("episode")) {
        // Tested before the array is indexed, so an eleventh episode ends in a message rather than
        // an access past the end.
        if (episodeIndex == kEpisodes)
            reader.Fail(node, "too many episodes: the story has exactly " + std::to_string(kEpisodes));
        Episode& episode = story.episodes[static_cast<std::size_t>(episodeIndex)];
        ++episodeIndex;
        reader.ExpectAttributes(
            node, {"num", "theme", "face", "clear_image", "name", "alias", "ability", "objective", "clear"});
        reader.ExpectChildren(node, {"opening", "stage"});
        // Compared as text, so "1" is accepted for the first episode but "01" is not. The index
        // was raised just above and is the 1-based number from here on.
        if (reader.Required(node, "num") != std::to_string(episodeIndex))
            reader.Fail(node,
                        "episode number must be " + std::to_string(episodeIndex) + " (episodes go in order)");
        episode.num = episodeIndex;
        episode.theme = reader.Required(node, "theme");
        episode.face = reader.Resource(node, "face");
        episode.clearImage = reader.Resource(node, "clear_image");
        reader.Text(node, "name", episode.name);
        reader.Text(node, "alias", episode.alias);
        reader.Text(node, "ability", episode.ability);
        reader.Text(node, "objective", episode.objective);
        reader.Text(node, "clear", episode.clear);

        const pugi::xml_node opening = node.child("opening");
        // An episode may go without an opening; its list of lines then stays empty.
        if (opening) {
            if (opening.next_sibling("opening"))
                reader.Fail(opening.next_sibling("opening"), "a second <opening>");
            reader.Lines(opening, episode.opening);
        }

        int stageIndex = 0;
        // Counts over all stages of this episode and starts again at zero for the next.
        std::size_t evidenceCount = 0;
        for (const auto& stageNode : node.children("stage")) {
            if (stageIndex == kStages)
                reader.Fail(stageNode, "too many stages: an episode has exactly " + std::to_string(kStages));
            Stage& stage = episode.stages[static_cast<std::size_t>(stageIndex)];
            stage.evidence.reserve(kMaxEvidencePerStage);  // slots point into it
            ++stageIndex;
            reader.ExpectAttributes(stageNode, {"num"});
            reader.ExpectChildren(stageNode, {"opening", "closing", "evidence"});
            if (reader.Required(stageNode, "num") != std::to_string(stageIndex))
                reader.Fail(stageNode,
                            "stage number must be " + std::to_string(stageIndex) + " (stages go in order)");
            // Each part is optional and may appear once; both go through the same checks.
            for (const char* part : {"opening", "closing"}) {
                const pugi::xml_node lines = stageNode.child(part);
                if (!lines) continue;
                if (lines.next_sibling(part))
                    reader.Fail(lines.next_sibling(part), std::string("a second <") + part + ">");
                reader.Lines(lines, std::strcmp(part, "opening") == 0 ? stage.opening : stage.closing);
            }
            for (const auto& evidenceNode : stageNode.children("evidence")) {
                // The first stage teaches the play; evidence starts from stage 2.
                if (stageIndex == 1) reader.Fail(evidenceNode, "evidence is not allowed on stage 1");
                // Stops before emplace_back could outgrow the reserved capacity, which would move
                // the evidence and break the slots pointing at it.
                if (stage.evidence.size() == kMaxEvidencePerStage)
                    reader.Fail(evidenceNode, "a stage holds at most " +
                                                  std::to_string(kMaxEvidencePerStage) +
                                                  " pieces of evidence");
                if (++evidenceCount > kMaxEvidencePerEpisode)
                    reader.Fail(evidenceNode, "an episode holds at most " +
                                                  std::to_string(kMaxEvidencePerEpisode) +
                                                  " pieces of evidence");
                reader.ExpectAttributes(evidenceNode, {"image", "text"});
                reader.ExpectChildren(evidenceNode, {});
                Evidence& evidence = stage.evidence.emplace_back();
                evidence.image = reader.Resource(evidenceNode, "image");
                reader.Text(evidenceNode, "text", evidence.description);
            }
        }
        // Too many stages were already refused inside the loop, so a mismatch here means too few.
        if (stageIndex != kStages)
            reader.Fail(node, "episode " + std::to_string(episodeIndex) + " has " +
                                  std::to_string(stageIndex) + " stages, it needs exactly " +
                                  std::to_string(kStages));
    }
    if (episodeIndex != kEpisodes)
        reader.Fail(root, "the story has " + std::to_string(episodeIndex) + " episodes, it needs exactly " +
                              std::to_string(kEpisodes));

    // Texts: every language must give every key the structure uses, and nothing else.
    std::array<std::map<std::string, TextEntry>, kLanguageCount> languages;
    // All files are read before any is checked for missing keys, so a malformed line in the last
    // language is reported ahead of a gap in the first.
    for (std::size_t lang = 0; lang < kLanguageCount; ++lang) {
        const std::string code(kLanguageCodes[lang]);
        languages[lang] = ReadTextFile(
            storyDir / "text" / (code + ".txt"), code,
            [&](const std::string& key) { return reader.IsUsed(key); },
            "the key is not used by the story structure");
    }
    for (std::size_t lang = 0; lang < kLanguageCount; ++lang) {
        const std::string code(kLanguageCodes[lang]);
        for (const KeyUse& use : reader.Uses()) {
            if (languages[lang].count(use.key) == 0)
                throw StoryError((storyDir / "text" / (code + ".txt")).string(), 0, use.key, code,
                                 "missing translation (the key is used on line " + std::to_string(use.line) +
                                     " of " + structureFile + ")");
        }
    }
    // The check above has shown that each used key exists in each language, so at() finds its
    // entry. A key used in several places is copied to each of them.
    for (TextSlot& slot : reader.Slots()) {
        for (std::size_t lang = 0; lang < kLanguageCount; ++lang)
            (*slot.target)[lang] = languages[lang].at(slot.key).value;
    }
    // Separate from the slots: these keys come from the English file and not from the structure.
    story.ui = LoadUiTexts(storyDir);
    return story;
}

std::map<std::string, Texts> LoadUiTexts(const std::filesystem::path& storyDir) {
    // English names the keys; the other languages give exactly those.
    const std::filesystem::path folder = storyDir / "text" / "ui";
    const std::string english(kLanguageCodes[0]);
    // rfind with position 0 can match only at the very start, so this tests for the prefix without
    // searching the rest of the key.
    const auto englishEntries = ReadTextFile(
        folder / (english + ".txt"), english,
        [](const std::string& key) { return key.rfind(kUiKeyPrefix, 0) == 0; },
        "a key of the screens' texts must start with 'ui.'");
    std::map<std::string, Texts> texts;
    // Creates the entry for the key with the English text in place and the other languages still
    // empty; the loop below fills them.
    for (const auto& [key, entry] : englishEntries) texts[key][0] = entry.value;
    for (std::size_t lang = 1; lang < kLanguageCount; ++lang) {
        const std::string code(kLanguageCodes[lang]);
        const std::filesystem::path path = folder / (code + ".txt");
        // Surplus keys are refused during reading and missing ones in the loop that follows;
        // together they make each language's key set equal to the English one.
        const auto entries = ReadTextFile(
            path, code, [&](const std::string& key) { return texts.count(key) != 0; },
            "the key is not in the English file");
        for (auto& [key, values] : texts) {
            const auto it = entries.find(key);
            if (it == entries.end())
                throw StoryError(path.string(), 0, key, code,
                                 "missing translation (the key is on line " +
                                     std::to_string(englishEntries.at(key).line) + " of " +
                                     (folder / (english + ".txt")).string() + ")");
            values[lang] = it->second.value;
        }
    }
    return texts;
}

}  // namespace content
