// The cloud folder's version reader on hostile text: a file another install
// (or a sync tool, or a person) left among the saved game's versions. The
// first byte picks the form: the file as it stands, or a well-formed header
// whose body is the text (so the merge of a commit reaches it as the newest
// cloud copy).
#include <cstdint>

#include "FuzzWorld.h"
#include "platform/services/CloudFolder.h"

using platform::CloudFolder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool isBody = data[0] & 1;
    const std::string_view rest = fuzzing::AsText(data + 1, size - 1);
    std::string text(rest);
    if (isBody) {
        CloudFolder::Version v;
        v.game.revision = 7;
        v.writer = "bbbbbbbbbbbbbbbb";
        v.game.data.assign(rest.begin(), rest.end());
        text = CloudFolder::Encode(v);
    }
    CloudFolder::IsLaterFormat(text);
    std::string why;
    auto version = CloudFolder::Decode(text, &why);
    if (!version) {
        if (why.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    // What is read can be followed by a commit and reads back the same.
    if (version->game.revision < 1 || version->game.revision > CloudFolder::kMaxRevision) __builtin_trap();
    auto again = CloudFolder::Decode(CloudFolder::Encode(*version));
    if (!again || again->game.revision != version->game.revision || again->game.data != version->game.data ||
        again->writer != version->writer || again->game.playedTimeMs != version->game.playedTimeMs)
        __builtin_trap();
    // Its data as the newest cloud copy at a commit: merged or refused, never more.
    MainData& mainData = fuzzing::SharedMainData();
    const std::string opened(version->game.data.begin(), version->game.data.end());
    static const std::string ours =
        fuzzing::SharedWorld().cipher.EncryptData(fixtures::SaveText::Default().Text());
    const bool isReadable = mainData.IsReadableCloudCopy(opened);
    auto merged = mainData.MergeCloudCopies(opened, ours, data[0] & 2);
    if (merged.has_value() != isReadable) __builtin_trap();
    if (merged && !mainData.IsReadableCloudCopy(*merged)) __builtin_trap();
    return 0;
}
