#pragma once

#include <optional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Small helpers over pugixml for the two documents the game reads and writes
// (the content document and the save file).
class Xml {
public:
    // A document that does not parse, or an element without a required attribute.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Parses text; throws Error naming `name`, the byte offset and the reason.
    static pugi::xml_document Parse(std::string_view text, std::string_view name);
    // Parses text; nothing (and the reason in `error` when given) when it does not parse.
    static std::optional<pugi::xml_document> TryParse(std::string_view text, std::string* error = nullptr);

    // Every element reached from `from` by a relative path of element names
    // separated by '/' ("data/episode", "stage_scripts/start/script"), in
    // document order: all matches of each step are followed.
    static std::vector<pugi::xml_node> SelectNodes(pugi::xml_node from, std::string_view path);
    // The first element of SelectNodes(from, path), or an empty node.
    static pugi::xml_node SelectSingleNode(pugi::xml_node from, std::string_view path);
    // The direct children of `from` named `name`, in order.
    static std::vector<pugi::xml_node> Children(pugi::xml_node from, std::string_view name);

    // The attribute's text, or nothing when it is absent.
    static std::optional<std::string_view> Attribute(pugi::xml_node element, std::string_view name);
    // The attribute's text; throws Error naming the element and the attribute when absent.
    static std::string_view RequiredAttribute(pugi::xml_node element, std::string_view name);

    // The document as text: no declaration, no indentation, no whitespace between elements.
    static std::string Write(const pugi::xml_node& document);
};

}  // namespace platform
