/*
 * Parses text into pugixml trees, finds elements and attributes by exact name, and prints a tree
 * back to text. Parse and RequiredAttribute wrap TryParse and Attribute and turn an empty result
 * into an Error. The nodes and text views handed out point into the document's own memory, so the
 * document must outlive them.
 */
#include "platform/assets/Xml.h"

#include <utility>

namespace platform {

namespace {

// pugixml may deliver the output in several chunks, so each call appends.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

}  // namespace

std::optional<pugi::xml_document> Xml::TryParse(std::string_view text, std::string* error) {
    std::optional<pugi::xml_document> doc(std::in_place);
    // load_buffer parses a private copy, so the text needs no terminating zero and may be freed
    // afterwards.
    pugi::xml_parse_result result =
        doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        if (error) *error = std::string(result.description()) + " at byte " + std::to_string(result.offset);
        return std::nullopt;
    }
    if (!doc->document_element()) {
        if (error) *error = "no root element";
        return std::nullopt;
    }
    return doc;
}

pugi::xml_document Xml::Parse(std::string_view text, std::string_view name) {
    std::string error;
    auto doc = TryParse(text, &error);
    if (!doc) throw Error(std::string(name) + ": not an XML document (" + error + ")");
    // The document cannot be copied, and *doc is not itself a local variable, so the move must be
    // explicit.
    return std::move(*doc);
}

std::vector<pugi::xml_node> Xml::SelectNodes(pugi::xml_node from, std::string_view path) {
    std::vector<pugi::xml_node> current{from};
    std::size_t start = 0;
    while (start <= path.size() && !current.empty()) {
        std::size_t slash = path.find('/', start);
        std::string_view step =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Holds the next level: for "data/episode" the first pass collects the data elements, the
        // second the episodes under each of them. An empty step, as in "" or "data/", matches no
        // element, so the result is empty.
        std::vector<pugi::xml_node> next;
        for (pugi::xml_node n : current)
            for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
                if (c.type() == pugi::node_element && step == c.name()) next.push_back(c);
        current = std::move(next);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return current;
}

pugi::xml_node Xml::SelectSingleNode(pugi::xml_node from, std::string_view path) {
    // Depth-first along the path, so the first match in document order comes first.
    std::size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    for (pugi::xml_node c = from.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || step != c.name()) continue;
        if (slash == std::string_view::npos) return c;
        // A matching element without the rest of the path below it does not end the search; the
        // next sibling is tried.
        if (pugi::xml_node found = SelectSingleNode(c, path.substr(slash + 1))) return found;
    }
    return {};
}

std::vector<pugi::xml_node> Xml::Children(pugi::xml_node from, std::string_view name) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node c = from.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && name == c.name()) out.push_back(c);
    return out;
}

// An attribute that is present but empty gives an empty view, not nullopt.
std::optional<std::string_view> Xml::Attribute(pugi::xml_node element, std::string_view name) {
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
        if (name == a.name()) return std::string_view(a.value());
    return std::nullopt;
}

std::string_view Xml::RequiredAttribute(pugi::xml_node element, std::string_view name) {
    if (auto v = Attribute(element, name)) return *v;
    throw Error("element '" + std::string(element.name()) + "' has no attribute '" + std::string(name) + "'");
}

std::string Xml::Write(const pugi::xml_node& document) {
    StringWriter writer;
    document.print(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.out;
}

}  // namespace platform
