#pragma once

#include <string>
#include <string_view>

#include "data/MainData.h"

namespace platform {
class Assets;
}

class ContentDocument;

// Reads the content document into MainData's catalogue (prologue, ten
// episodes with ten stages each), in document order. Pictures are named, not
// decoded: each sprite loads on first use through the assets.
class CatalogueReader {
public:
    // Fills mainData.prologueDatas and mainData.episodeDatas from the parsed
    // document. Throws ContentError at the first fault, naming the element, the
    // attribute, and the episode and stage (positions from 1); what was read
    // before it stays in place.
    static void Read(MainData& mainData, const ContentDocument& content, platform::Assets& assets);
};
