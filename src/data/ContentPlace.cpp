/*
 * Reads required attributes strictly and turns each fault into a ContentError that says where in
 * the document it lies. The typed readers fetch the text through Required, then parse it and
 * report a bad value through BadValue. Both kinds of fault end in Fail, the one place that throws.
 */
#include "data/ContentPlace.h"

#include "data/ContentDocument.h"
#include "data/ContentError.h"
#include "data/XmlValue.h"
#include "platform/assets/Xml.h"

using platform::Xml;

// Returns a new place and leaves this one unchanged, so a caller can derive many children from one
// parent. An empty place adds no leading comma.
ContentPlace ContentPlace::With(const std::string& more) const {
    return ContentPlace(text_.empty() ? more : text_ + ", " + more);
}

// An empty place is left out together with its colon, which gives "full_data: message".
void ContentPlace::Fail(const std::string& message) const {
    throw ContentError(std::string(ContentDocument::kResource) + ": " + text_ + (text_.empty() ? "" : ": ") +
                       message);
}

void ContentPlace::BadValue(pugi::xml_node element, std::string_view name, std::string_view text,
                            const char* expected) const {
    Fail("attribute '" + std::string(name) + "' of element '" + element.name() + "' is '" +
         std::string(text) + "', not " + expected);
}

std::string_view ContentPlace::Required(pugi::xml_node element, std::string_view name) const {
    if (auto v = Xml::Attribute(element, name)) return *v;
    Fail("element '" + std::string(element.name()) + "' has no attribute '" + std::string(name) + "'");
}

int ContentPlace::RequiredInt(pugi::xml_node element, std::string_view name) const {
    std::string_view text = Required(element, name);
    if (auto v = XmlValue::ParseInt(text)) return *v;
    BadValue(element, name, text, "a whole number");
}

float ContentPlace::RequiredFloat(pugi::xml_node element, std::string_view name) const {
    std::string_view text = Required(element, name);
    if (auto v = XmlValue::ParseFloat(text)) return *v;
    BadValue(element, name, text, "a decimal number");
}

bool ContentPlace::RequiredBool(pugi::xml_node element, std::string_view name) const {
    std::string_view text = Required(element, name);
    if (auto v = XmlValue::ParseBool(text)) return *v;
    BadValue(element, name, text, "True or False");
}

// Languages are tried in order and the first missing one throws: with the prefix "script_",
// script_en is asked for first.
LocalizedText ContentPlace::RequiredLocalized(pugi::xml_node element, std::string_view prefix) const {
    LocalizedText out;
    for (int i = 0; i < kLanguageCount; ++i)
        out[i] = std::string(Required(element, std::string(prefix) + std::string(kLanguageSuffixes[i])));
    return out;
}
