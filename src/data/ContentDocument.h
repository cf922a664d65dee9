#pragma once

#include <string_view>

#include <pugixml.hpp>

// The content document, the text resource "full_data": parsed once per run
// (MainData::XmlLoad), then read by the catalogue and by every stage start.
class ContentDocument {
public:
    static constexpr std::string_view kResource = "full_data";

    // Throws ContentError when the text does not parse.
    explicit ContentDocument(std::string_view text);

    const pugi::xml_document& Document() const { return doc_; }

private:
    pugi::xml_document doc_;
};
