/*
 * Checks the Xml helpers on small in-memory documents: selecting nodes by path, reading
 * attributes, the text of errors, and writing. The selection tests parse the same string and
 * identify each match by its v attribute. Selected nodes are pugixml handles into the parsed
 * document, so doc has to stay in scope for as long as they are used.
 */
#include <gtest/gtest.h>

#include "platform/assets/Xml.h"

using platform::Xml;

namespace {

std::vector<std::string> Values(const std::vector<pugi::xml_node>& nodes) {
    std::vector<std::string> out;
    for (auto n : nodes) out.push_back(n.attribute("v").value());
    return out;
}

// The second episode puts an empty epi_scripts before the one holding 'c', so a search that
// follows just the first match of each step would miss it. Extra sits between the episodes to show
// that unrelated siblings are skipped.
const char* kDoc =
    "<data>"
    "<episode v='e1'><stage v='s11'/><stage v='s12'/><epi_scripts><script v='a'/><script "
    "v='b'/></epi_scripts>"
    "</episode>"
    "<Extra v='x'/>"
    "<episode v='e2'><stage v='s21'/><epi_scripts/><epi_scripts><script v='c'/></epi_scripts></episode>"
    "</data>";

}  // namespace

TEST(XmlTests, SelectNodesFollowsEveryMatchOfEachStepInDocumentOrder) {
    auto doc = Xml::Parse(kDoc, "fixture");
    EXPECT_EQ(Values(Xml::SelectNodes(doc, "data/episode")), (std::vector<std::string>{"e1", "e2"}));
    EXPECT_EQ(Values(Xml::SelectNodes(doc, "data/episode/stage")),
              (std::vector<std::string>{"s11", "s12", "s21"}));
    auto second = Xml::SelectNodes(doc, "data/episode")[1];
    // The path starts at the given node, so 'a' and 'b' under the first episode do not appear.
    EXPECT_EQ(Values(Xml::SelectNodes(second, "epi_scripts/script")), std::vector<std::string>{"c"});
    EXPECT_TRUE(Xml::SelectNodes(doc, "data/nothing/script").empty());
    EXPECT_TRUE(Xml::SelectNodes(doc, "episode").empty());  // relative to the document: no root "episode"
    EXPECT_EQ(Values(Xml::Children(second, "stage")), std::vector<std::string>{"s21"});
}

TEST(XmlTests, SelectSingleNodeIsTheFirstMatchOrEmpty) {
    auto doc = Xml::Parse(kDoc, "fixture");
    EXPECT_STREQ(Xml::SelectSingleNode(doc, "data/Extra").attribute("v").value(), "x");
    EXPECT_STREQ(Xml::SelectSingleNode(doc, "data/episode/epi_scripts/script").attribute("v").value(), "a");
    auto second = Xml::SelectNodes(doc, "data/episode")[1];
    // The first epi_scripts is empty; the match comes from the second.
    EXPECT_STREQ(Xml::SelectSingleNode(second, "epi_scripts/script").attribute("v").value(), "c");
    EXPECT_FALSE(Xml::SelectSingleNode(doc, "data/extra"));  // case-sensitive
}

TEST(XmlTests, AttributesByNameAndRequiredOnesNameElementAndAttribute) {
    auto doc = Xml::Parse("<stage num='3' empty=''/>", "fixture");
    auto stage = doc.document_element();
    EXPECT_EQ(Xml::Attribute(stage, "num"), "3");
    // An attribute that is present but empty gives a filled optional holding "", which stays
    // distinct from the missing one below.
    EXPECT_EQ(Xml::Attribute(stage, "empty"), "");
    EXPECT_FALSE(Xml::Attribute(stage, "time").has_value());
    try {
        Xml::RequiredAttribute(stage, "time");
        FAIL() << "no error";
    } catch (const Xml::Error& e) {
        EXPECT_STREQ(e.what(), "element 'stage' has no attribute 'time'");
    }
}

TEST(XmlTests, ParseErrorsNameTheDocument) {
    for (const char* bad : {"", "<data>", "<data></other>", "just text"}) {
        try {
            Xml::Parse(bad, "full_data");
            FAIL() << bad;
        } catch (const Xml::Error& e) {
            // With a start position of 0, rfind can match nowhere but at the beginning, so a
            // result of 0 means the message starts with the document's name.
            EXPECT_EQ(std::string(e.what()).rfind("full_data: ", 0), 0u) << e.what();
        }
        // TryParse reports the same inputs through an empty optional instead of throwing.
        EXPECT_FALSE(Xml::TryParse(bad).has_value()) << bad;
    }
}

TEST(XmlTests, WritesWithoutDeclarationOrWhitespace) {
    pugi::xml_document doc;
    auto data = doc.append_child("player").append_child("data");
    data.append_attribute("rest_hint_num") = "3";
    data.append_child("episode_list").append_child("episode").append_attribute("update") = "True";
    // Added after the child element, yet written inside the start tag, because pugixml keeps
    // attributes and children in separate lists.
    data.append_attribute("language") = "0";
    EXPECT_EQ(Xml::Write(doc),
              "<player><data rest_hint_num=\"3\" language=\"0\"><episode_list><episode update=\"True\"/>"
              "</episode_list></data></player>");
    auto back = Xml::Parse(Xml::Write(doc), "written");
    EXPECT_EQ(Xml::Write(back), Xml::Write(doc));
}
