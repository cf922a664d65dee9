#pragma once

#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "data/Language.h"

// A place in the content document ("episode 2, stage 3, check 1"), and the
// strict readers of the attributes the game requires there. Every fault
// throws ContentError: "full_data: <place>: <what is wrong>", naming the
// element and the attribute, so the content can be mended from the message.
class ContentPlace {
public:
    ContentPlace() = default;
    explicit ContentPlace(std::string text) : text_(std::move(text)) {}

    // The place one step further in: "episode 2" -> "episode 2, stage 3".
    ContentPlace With(const std::string& more) const;
    const std::string& Text() const { return text_; }
    [[noreturn]] void Fail(const std::string& message) const;

    std::string_view Required(pugi::xml_node element, std::string_view name) const;
    int RequiredInt(pugi::xml_node element, std::string_view name) const;
    float RequiredFloat(pugi::xml_node element, std::string_view name) const;
    bool RequiredBool(pugi::xml_node element, std::string_view name) const;
    // The seven attributes prefix + "en" ... prefix + "de", in language order.
    LocalizedText RequiredLocalized(pugi::xml_node element, std::string_view prefix) const;

private:
    [[noreturn]] void BadValue(pugi::xml_node element, std::string_view name, std::string_view text,
                               const char* expected) const;
    std::string text_;
};
