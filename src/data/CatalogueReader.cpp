#include "data/CatalogueReader.h"

#include "data/ContentError.h"
#include "data/XmlValue.h"
#include "platform/assets/Xml.h"

using platform::Xml;

namespace {

constexpr std::string_view kCharacters = "Textures/Characters/";

// Where in the document the reader is, for the error messages.
struct Where {
    std::string text;
    Where With(const std::string& more) const { return {text + ", " + more}; }
    [[noreturn]] void Fail(const std::string& message) const {
        throw ContentError(std::string(MainData::kContentResource) + ": " + text +
                           (text.empty() ? "" : ": ") + message);
    }
};

std::string_view Required(pugi::xml_node element, std::string_view name, const Where& where) {
    if (auto v = Xml::Attribute(element, name)) return *v;
    where.Fail("element '" + std::string(element.name()) + "' has no attribute '" + std::string(name) + "'");
}

int RequiredInt(pugi::xml_node element, std::string_view name, const Where& where) {
    std::string_view text = Required(element, name, where);
    if (auto v = XmlValue::ParseInt(text)) return *v;
    where.Fail("attribute '" + std::string(name) + "' of element '" + element.name() + "' is '" +
               std::string(text) + "', not a whole number");
}

// The seven attributes prefix + "en" ... prefix + "de", in language order.
LocalizedText Localized(pugi::xml_node element, std::string_view prefix, const Where& where) {
    LocalizedText out;
    for (int i = 0; i < kLanguageCount; ++i)
        out[i] =
            std::string(Required(element, std::string(prefix) + std::string(kLanguageSuffixes[i]), where));
    return out;
}

MainData::ScriptData DialogueLine(pugi::xml_node element, platform::Assets& assets, const Where& where) {
    MainData::ScriptData line;
    const std::string image(Required(element, "img_name", where));
    line.character = SpriteRef(assets, std::string(kCharacters) + image);
    line.isLeft = image.find("character_01") != std::string::npos;
    line.name = Localized(element, "object_", where);
    line.script = Localized(element, "script_", where);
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

std::string CatalogueReader::EpisodeFolder(int epiNum) {
    return epiNum < 10 ? "Textures/Epi_0" + std::to_string(epiNum) + "/"
                       : "Textures/Epi_" + std::to_string(epiNum) + "/";
}

void CatalogueReader::Read(MainData& mainData, std::string_view documentText, platform::Assets& assets) {
    const Where top{};
    std::string parseError;
    auto doc = Xml::TryParse(documentText, &parseError);
    if (!doc) top.Fail("the document does not parse (" + parseError + ")");

    // Prologue: data/Extra, then prologue, then its script blocks.
    pugi::xml_node extra = Xml::SelectSingleNode(*doc, "data/Extra");
    if (!extra) top.Fail("there is no element 'data/Extra'");
    pugi::xml_node prologue = Xml::SelectSingleNode(extra, "prologue");
    if (!prologue) top.Fail("element 'Extra' has no child 'prologue'");
    auto blocks = Xml::SelectNodes(prologue, "script");
    mainData.prologueDatas.assign(blocks.size(), {});
    for (std::size_t k = 0; k < blocks.size(); ++k)
        mainData.prologueDatas[k].script =
            Localized(blocks[k], "script_", top.With("prologue block " + std::to_string(k + 1)));

    auto episodes = Xml::SelectNodes(*doc, "data/episode");
    for (int i = 0; i < 10; ++i) {
        if (std::size_t(i) >= episodes.size())
            top.Fail("element 'data' holds " + std::to_string(episodes.size()) +
                     " 'episode' elements; the game needs 10");
        pugi::xml_node element = episodes[i];
        const Where at{"episode " + std::to_string(i + 1)};

        mainData.episodeDatas[i] = MainData::EpisodeData{};
        MainData::EpisodeData& episode = mainData.episodeDatas[i];
        episode.epiNum = RequiredInt(element, "num", at);
        episode.characterFace =
            SpriteRef(assets, std::string(kCharacters) + std::string(Required(element, "img_name", at)));
        episode.evidenceNum = RequiredInt(element, "evi_count", at);
        episode.characterName = Localized(element, "cn_", at);
        episode.replacement = Localized(element, "rep_", at);
        episode.psychicAbility = Localized(element, "pa_", at);
        episode.objective = Localized(element, "st_", at);
        const std::string folder = EpisodeFolder(episode.epiNum);
        episode.clearSprite =
            SpriteRef(assets, folder + std::string(Required(element, "clear_img_name", at)));
        episode.clearScript = Localized(element, "clear_script_", at);

        ReadLines(element, "epi_scripts/script", episode.epiScripts, assets, at, "opening dialogue");

        auto stages = Xml::Children(element, "stage");
        for (int j = 0; j < 10; ++j) {
            if (std::size_t(j) >= stages.size())
                at.Fail("element 'episode' holds " + std::to_string(stages.size()) +
                        " 'stage' elements; the game needs 10");
            pugi::xml_node stageElement = stages[j];
            const Where st = at.With("stage " + std::to_string(j + 1));

            episode.stages[j] = MainData::StageData{};
            MainData::StageData& stage = episode.stages[j];
            stage.stageNum = RequiredInt(stageElement, "num", st);
            stage.isStartScript = ReadLines(stageElement, "stage_scripts/start/script", stage.startScripts,
                                            assets, st, "start");
            stage.isEndScript =
                ReadLines(stageElement, "stage_scripts/end/script", stage.endScripts, assets, st, "end");

            auto evidences = Xml::SelectNodes(stageElement, "stage_evidences/script");
            stage.isEvidence = !evidences.empty();
            for (std::size_t k = 0; k < evidences.size(); ++k) {
                const Where ev = st.With("evidence " + std::to_string(k + 1));
                MainData::EvidenceData evidence;
                evidence.evidence =
                    SpriteRef(assets, folder + "img_" + std::string(Required(evidences[k], "img_name", ev)));
                evidence.descript = Localized(evidences[k], "script_", ev);
                stage.evidences.push_back(std::move(evidence));
            }
        }
    }
}
