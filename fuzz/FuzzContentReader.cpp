// The content document reader on hostile text: a content error, never a crash.
#include <cstdint>

#include "FuzzWorld.h"
#include "data/CatalogueReader.h"
#include "data/ContentDocument.h"
#include "data/ContentError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MainData& mainData = fuzzing::SharedMainData();
    try {
        const ContentDocument content(fuzzing::AsText(data, size));
        CatalogueReader::Read(mainData, content, fuzzing::SharedWorld().engine->GetAssets());
    } catch (const ContentError&) {
    }
    return 0;
}
