// The content document reader on hostile text: a content error, never a crash.
#include <cstdint>

#include "FuzzWorld.h"
#include "data/CatalogueReader.h"
#include "data/ContentError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MainData& mainData = fuzzing::SharedMainData();
    try {
        CatalogueReader::Read(mainData, fuzzing::AsText(data, size), fuzzing::SharedWorld().engine->GetAssets());
    } catch (const ContentError&) {
    }
    return 0;
}
