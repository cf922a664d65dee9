// The save reader on hostile text. The first byte picks the form: the file's
// or the cloud copy's, as raw Base64 or as a document that is enciphered
// first (so the XML reader is reached). The good local file stays on disk, so
// a broken text is refused without touching it.
#include <cstdint>

#include "FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    MainData& mainData = fuzzing::SharedMainData();
    const std::uint8_t form = data[0] & 3;
    const std::string_view rest = fuzzing::AsText(data + 1, size - 1);
    const bool isCloud = form & 1;
    const bool isDeciphered = form & 2;
    const std::string text =
        isDeciphered ? fuzzing::SharedWorld().cipher.EncryptData(rest) : std::string(rest);
    mainData.UserDataLoad(text, isCloud);
    // Whatever the text said, the state stays in its ranges.
    if (mainData.restHintNum < 0 || mainData.restHintNum > MainData::kMaxHints) __builtin_trap();
    if (LanguageIndex(mainData.currentLanguage) < 0 ||
        LanguageIndex(mainData.currentLanguage) >= kLanguageCount)
        __builtin_trap();
    return 0;
}
