/*
 * Parses into a local result and moves it into the member on success, so failure leaves no object.
 */
#include "data/ContentDocument.h"

#include "data/ContentPlace.h"
#include "platform/assets/Xml.h"

ContentDocument::ContentDocument(std::string_view text) {
    std::string parseError;
    auto doc = platform::Xml::TryParse(text, &parseError);
    if (!doc) ContentPlace().Fail("the document does not parse (" + parseError + ")");
    doc_ = std::move(*doc);
}
