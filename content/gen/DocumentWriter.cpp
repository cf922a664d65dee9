/*
 * Turns the finished story, the stage plans and the difference spots into one XML text, and the
 * screens' own texts into another. Build walks the episodes and their stages in order, fills the
 * document tree through Family and Lines, and checks on the way that spots, plan and evidence
 * agree. Write and WriteUiTexts get the complete text before they start the atomic file write, so
 * a stage that fails a check throws while the output file is still untouched. Arrays are indexed
 * from 0 here, while the episode, stage and evidence numbers in the document count from 1.
 */
#include "content/gen/DocumentWriter.h"

#include <pugixml.hpp>

#include <charconv>
#include <sstream>
#include <stdexcept>

#include "content/draw/Surface.h"
#include "data/GameShape.h"

namespace content::gen {

namespace {

// Adds one attribute per language, named by the prefix plus the language code, so "cn_" and "en"
// give cn_en. The texts and kLanguageCodes share one index: reordering one of them alone would
// file texts under the wrong language.
void Family(pugi::xml_node node, const std::string& prefix, const Texts& texts) {
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
        node.append_attribute((prefix + std::string(kLanguageCodes[i])).c_str()) = texts[i].c_str();
    }
}

// The nodes follow the order of the vector. No sequence number is written, so that order alone
// says who speaks first.
void Lines(pugi::xml_node parent, const std::vector<Line>& lines) {
    for (const Line& line : lines) {
        pugi::xml_node s = parent.append_child("script");
        s.append_attribute("img_name") = line.portrait.c_str();
        Family(s, "object_", line.speaker);
        Family(s, "script_", line.text);
    }
}

// Fixed notation with a point, whatever the process locale says.
std::string Fraction(double v) {
    // Four decimals: 0.5 becomes 0.5000 and 0.123456 becomes 0.1235. to_chars writes no closing
    // zero, so the string has to end at res.ptr.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
    return std::string(buf, res.ptr);
}

}  // namespace

std::string DocumentWriter::Build(const Story& story, const std::array<StagePlan, game::kEpisodeCount>& plans,
                                  const StageSpots& spots) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node data = doc.append_child("data");
    pugi::xml_node prologue = data.append_child("Extra").append_child("prologue");
    for (const Texts& block : story.prologue) Family(prologue.append_child("script"), "script_", block);

    for (std::size_t e = 0; e < std::size_t(game::kEpisodeCount); ++e) {
        const Episode& ep = story.episodes[e];
        const int num = static_cast<int>(e) + 1;
        int evidenceTotal = 0;
        // Summed over the episode's stages for evi_count; stages with 2, 0 and 1 pieces of
        // evidence give 3.
        for (const Stage& st : ep.stages) evidenceTotal += static_cast<int>(st.evidence.size());
        pugi::xml_node en = data.append_child("episode");
        en.append_attribute("num") = num;
        en.append_attribute("img_name") = ep.face.c_str();
        en.append_attribute("evi_count") = evidenceTotal;
        Family(en, "cn_", ep.name);
        Family(en, "rep_", ep.alias);
        Family(en, "pa_", ep.ability);
        Family(en, "st_", ep.objective);
        en.append_attribute("clear_img_name") = ep.clearImage.c_str();
        Family(en, "clear_script_", ep.clear);
        Lines(en.append_child("epi_scripts"), ep.opening);

        for (std::size_t s = 0; s < std::size_t(game::kStageCount); ++s) {
            const Stage& st = ep.stages[s];
            const auto& list = spots[e][s];
            const std::string where = "episode " + std::to_string(num) + " stage " + std::to_string(s + 1);
            // A shortfall and a surplus both stop the build, before a node for this stage is
            // added.
            if (static_cast<int>(list.size()) != plans[e].count[s]) {
                throw std::runtime_error(where + ": " + std::to_string(list.size()) + " spots drawn, " +
                                         std::to_string(plans[e].count[s]) + " planned");
            }
            pugi::xml_node sn = en.append_child("stage");
            sn.append_attribute("num") = static_cast<int>(s) + 1;
            sn.append_attribute("time") = plans[e].time[s];
            sn.append_attribute("change") = plans[e].change[s] ? "True" : "False";
            pugi::xml_node scripts = sn.append_child("stage_scripts");
            Lines(scripts.append_child("start"), st.opening);
            Lines(scripts.append_child("end"), st.closing);
            pugi::xml_node evidences = sn.append_child("stage_evidences");
            for (const Evidence& ev : st.evidence) {
                pugi::xml_node en2 = evidences.append_child("script");
                en2.append_attribute("img_name") = ev.image.c_str();
                Family(en2, "script_", ev.description);
            }
            pugi::xml_node checks = sn.append_child("stage_checks");
            checks.append_attribute("count") = static_cast<int>(list.size());
            std::vector<int> seen(st.evidence.size(), 0);
            for (const check::Spot& spot : list) {
                // Index 0 is a spot without evidence, and 1 to n name the stage's evidence. With
                // two pieces 0, 1 and 2 pass, while -1 and 3 throw. The check also keeps the index
                // into seen below within its size.
                if (spot.eviIndex < 0 || spot.eviIndex > static_cast<int>(st.evidence.size())) {
                    throw std::runtime_error(where + ": spot names evidence " +
                                             std::to_string(spot.eviIndex));
                }
                if (spot.eviIndex > 0) ++seen[spot.eviIndex - 1];
                pugi::xml_node c = checks.append_child("check");
                c.append_attribute("x") = Fraction(spot.x).c_str();
                c.append_attribute("y") = Fraction(spot.y).c_str();
                c.append_attribute("evi_index") = spot.eviIndex;
            }
            for (std::size_t k = 0; k < seen.size(); ++k) {
                // A piece with no spot could not be found in the picture, and one with two spots
                // would be found twice, so counts of 0 and 2 both throw. A stage without evidence
                // has an empty seen and passes.
                if (seen[k] != 1) {
                    throw std::runtime_error(where + ": evidence " + std::to_string(k + 1) + " (" +
                                             st.evidence[k].image + ") has " + std::to_string(seen[k]) +
                                             " spots, needs exactly one");
                }
            }
        }
    }
    // Texts were put into the tree as they are; pugixml escapes characters such as & and < while
    // saving.
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

void DocumentWriter::Write(const Story& story, const std::array<StagePlan, game::kEpisodeCount>& plans,
                           const StageSpots& spots, const std::filesystem::path& file) {
    const std::string text = Build(story, plans, spots);
    draw::WriteFileAtomic(file, text.data(), text.size());
}

std::string DocumentWriter::BuildUiTexts(const Story& story) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child("ui_text");
    for (const auto& [key, texts] : story.ui) {
        pugi::xml_node node = root.append_child("text");
        node.append_attribute("key") = key.c_str();
        Family(node, "text_", texts);
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

void DocumentWriter::WriteUiTexts(const Story& story, const std::filesystem::path& file) {
    const std::string text = BuildUiTexts(story);
    draw::WriteFileAtomic(file, text.data(), text.size());
}

}  // namespace content::gen
