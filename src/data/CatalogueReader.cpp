/*
 * Turns the parsed content document into the catalogue that MainData holds: the prologue blocks,
 * then each episode with its stages, dialogue lines and evidence. Read walks the document from the
 * top and passes a ContentPlace down with it, one step longer at each level, so a fault found deep
 * inside still names its episode and stage. Records are filled in place in mainData, which is why
 * those read before a fault remain. Pictures become SpriteRef values built from path names.
 */
#include "data/CatalogueReader.h"

#include "data/AssetPaths.h"
#include "data/ContentDocument.h"
#include "data/ContentPlace.h"
#include "data/GameShape.h"
#include "platform/assets/Xml.h"

using platform::Xml;

namespace {

using Where = ContentPlace;

// The portrait's name also decides its side: an img_name that contains "character_01" anywhere
// sets isLeft, any other leaves it false. Name and script are required in every language, so one
// missing attribute throws and no half-filled line is returned.
MainData::ScriptData DialogueLine(pugi::xml_node element, platform::Assets& assets, const Where& where) {
    MainData::ScriptData line;
    const std::string image(where.Required(element, "img_name"));
    line.character = SpriteRef(assets, AssetPaths::Portrait(image));
    line.isLeft = image.find("character_01") != std::string::npos;
    line.name = where.RequiredLocalized(element, "object_");
    line.script = where.RequiredLocalized(element, "script_");
    return line;
}

// Appends a dialogue line per element of path under `from`; true when there was one.
bool ReadLines(pugi::xml_node from, std::string_view path, std::vector<MainData::ScriptData>& out,
               platform::Assets& assets, const Where& where, const std::string& label) {
    auto elements = Xml::SelectNodes(from, path);
    for (std::size_t k = 0; k < elements.size(); ++k)
        out.push_back(
            DialogueLine(elements[k], assets, where.With(label + " line " + std::to_string(k + 1))));
    return !elements.empty();
}

}  // namespace

void CatalogueReader::Read(MainData& mainData, const ContentDocument& content, platform::Assets& assets) {
    const Where top{};
    const pugi::xml_document* doc = &content.Document();

    // Prologue: data/Extra, then prologue, then its script blocks.
    pugi::xml_node extra = Xml::SelectSingleNode(*doc, "data/Extra");
    if (!extra) top.Fail("there is no element 'data/Extra'");
    pugi::xml_node prologue = Xml::SelectSingleNode(extra, "prologue");
    if (!prologue) top.Fail("element 'Extra' has no child 'prologue'");
    auto blocks = Xml::SelectNodes(prologue, "script");
    // assign drops the old blocks before sizing, so reading again does not add to them.
    mainData.prologueDatas.assign(blocks.size(), {});
    for (std::size_t k = 0; k < blocks.size(); ++k)
        mainData.prologueDatas[k].script =
            top.With("prologue block " + std::to_string(k + 1)).RequiredLocalized(blocks[k], "script_");

    auto episodes = Xml::SelectNodes(*doc, "data/episode");
    // Counts to the fixed number of episodes, so extra elements in the document are ignored. A
    // shortage throws on reaching the first missing one, after the earlier episodes have been
    // filled.
    for (int i = 0; i < game::kEpisodeCount; ++i) {
        if (std::size_t(i) >= episodes.size())
            top.Fail("element 'data' holds " + std::to_string(episodes.size()) +
                     " 'episode' elements; the game needs " + std::to_string(game::kEpisodeCount));
        pugi::xml_node element = episodes[i];
        const Where at("episode " + std::to_string(i + 1));

        // Starts from an empty record, because the dialogue and evidence lists are appended to and
        // a second read would double them. This also resets the progress flags kept in the record.
        mainData.episodeDatas[i] = MainData::EpisodeData{};
        MainData::EpisodeData& episode = mainData.episodeDatas[i];
        // Read before the clear and evidence pictures, whose folder is built from this number and
        // not from the loop position: num 3 gives Textures/Epi_03.
        episode.epiNum = at.RequiredInt(element, "num");
        episode.characterFace = SpriteRef(assets, AssetPaths::Portrait(at.Required(element, "img_name")));
        episode.evidenceNum = at.RequiredInt(element, "evi_count");
        episode.characterName = at.RequiredLocalized(element, "cn_");
        episode.replacement = at.RequiredLocalized(element, "rep_");
        episode.psychicAbility = at.RequiredLocalized(element, "pa_");
        episode.objective = at.RequiredLocalized(element, "st_");
        episode.clearSprite = SpriteRef(
            assets, AssetPaths::EpisodePicture(episode.epiNum, at.Required(element, "clear_img_name")));
        episode.clearScript = at.RequiredLocalized(element, "clear_script_");

        // The result is dropped: an episode may have no opening dialogue, and epiScripts then
        // stays empty.
        ReadLines(element, "epi_scripts/script", episode.epiScripts, assets, at, "opening dialogue");

        auto stages = Xml::Children(element, "stage");
        for (int j = 0; j < game::kStageCount; ++j) {
            if (std::size_t(j) >= stages.size())
                at.Fail("element 'episode' holds " + std::to_string(stages.size()) +
                        " 'stage' elements; the game needs " + std::to_string(game::kStageCount));
            pugi::xml_node stageElement = stages[j];
            const Where st = at.With("stage " + std::to_string(j + 1));

            episode.stages[j] = MainData::StageData{};
            MainData::StageData& stage = episode.stages[j];
            stage.stageNum = st.RequiredInt(stageElement, "num");
            // The flag is true exactly when at least one line was appended, so it agrees with
            // startScripts being non-empty.
            stage.isStartScript = ReadLines(stageElement, "stage_scripts/start/script", stage.startScripts,
                                            assets, st, "start");
            stage.isEndScript =
                ReadLines(stageElement, "stage_scripts/end/script", stage.endScripts, assets, st, "end");

            auto evidences = Xml::SelectNodes(stageElement, "stage_evidences/script");
            stage.isEvidence = !evidences.empty();
            for (std::size_t k = 0; k < evidences.size(); ++k) {
                const Where ev = st.With("evidence " + std::to_string(k + 1));
                MainData::EvidenceData evidence;
                // With epiNum 1, an img_name of "key" gives Textures/Epi_01/img_key.
                evidence.evidence = SpriteRef(
                    assets,
                    AssetPaths::EvidencePicture(episode.epiNum, ev.Required(evidences[k], "img_name")));
                evidence.descript = ev.RequiredLocalized(evidences[k], "script_");
                stage.evidences.push_back(std::move(evidence));
            }
        }
    }
}
