#include "stage/XmlManager.h"

#include <future>
#include <stdexcept>
#include <vector>

#include "data/ContentError.h"
#include "data/MainData.h"
#include "data/XmlValue.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/world/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/assets/Xml.h"
#include "stage/CheckSpot.h"
#include "stage/StageLayoutTarget.h"
#include "stage/StagePreviewTarget.h"

using platform::Xml;

namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& message) {
    throw ContentError(std::string(MainData::kContentResource) + ": " + where + ": " + message);
}

std::string_view Required(pugi::xml_node element, std::string_view name, const std::string& where) {
    if (auto v = Xml::Attribute(element, name)) return *v;
    Fail(where, "element '" + std::string(element.name()) + "' has no attribute '" + std::string(name) + "'");
}

[[noreturn]] void BadValue(pugi::xml_node element, std::string_view name, std::string_view text,
                           const std::string& where, const char* expected) {
    Fail(where, "attribute '" + std::string(name) + "' of element '" + element.name() + "' is '" +
                    std::string(text) + "', not " + expected);
}

int RequiredInt(pugi::xml_node element, std::string_view name, const std::string& where) {
    std::string_view text = Required(element, name, where);
    if (auto v = XmlValue::ParseInt(text)) return *v;
    BadValue(element, name, text, where, "a whole number");
}

float RequiredFloat(pugi::xml_node element, std::string_view name, const std::string& where) {
    std::string_view text = Required(element, name, where);
    if (auto v = XmlValue::ParseFloat(text)) return *v;
    BadValue(element, name, text, where, "a decimal number");
}

bool RequiredBool(pugi::xml_node element, std::string_view name, const std::string& where) {
    std::string_view text = Required(element, name, where);
    if (auto v = XmlValue::ParseBool(text)) return *v;
    BadValue(element, name, text, where, "True or False");
}

// The picture of a found spot, remade one world unit wide: pivot at the
// centre, as many pixels per unit as the picture is wide.
std::shared_ptr<platform::Sprite> SpotPicture(platform::Assets& assets, const std::string& path,
                                              const std::string& where) {
    auto texture = assets.LoadTexture(path);
    if (!texture) Fail(where, "the spot picture '" + path + "' names no resource");
    const float width = float(texture->Width());
    return platform::Sprite::Create(texture, {0, 0, width, float(texture->Height())}, {0.5f, 0.5f}, width);
}

}  // namespace

std::string XmlManager::TwoDigits(int n) {
    return n <= 9 ? "0" + std::to_string(n) : std::to_string(n);
}

std::string XmlManager::StagePicturePath(int episode, int stage) {
    const std::string ee = TwoDigits(episode);
    return "Textures/Epi_" + ee + "/img_ep_" + ee + "_st_" + TwoDigits(stage);
}

void XmlManager::Start() {
    PrefetchStagePicture();
}

void XmlManager::PrefetchStagePicture() {
    platform::Node* node = GetEngine().Find("MainData");
    MainData* state = node ? node->GetComponent<MainData>() : nullptr;
    if (!state) return;
    prefetchPath_ = StagePicturePath(state->episodeNum, state->stageNum);
    platform::Assets& assets = GetEngine().GetAssets();
    prefetch_ =
        std::async(std::launch::async, [&assets, path = prefetchPath_] { return assets.LoadTexture(path); });
}

void XmlManager::StageLoad() {
    try {
        StageLoadOrThrow();
    } catch (const ContentError& e) {
        lastError_ = e.what();
        const std::string why = std::string("stage not started: ") + e.what();
        if (mainGame)
            mainGame->LeaveStage(why);  // it logs why
        else
            GetEngine().GetLog().Error(why);
    }
}

void XmlManager::StageLoadOrThrow() {
    lastError_.clear();
    platform::Engine& engine = GetEngine();
    platform::Node* node = engine.Find("MainData");
    mainData = node ? node->GetComponent<MainData>() : nullptr;
    if (!mainData) throw std::logic_error("stage load: there is no \"MainData\" object with the game state");
    const int episodeNum = mainData->episodeNum;
    const int stageNum = mainData->stageNum;
    const std::string ee = TwoDigits(episodeNum);
    const std::string where = "episode " + std::to_string(episodeNum) + ", stage " + std::to_string(stageNum);

    platform::Assets& assets = engine.GetAssets();
    const std::string picture = StagePicturePath(episodeNum, stageNum);
    // The stage picture is the slow part of a stage start: decode it on a worker while
    // the document is read and the file saved. Holding it here until the layout is
    // handed on lets the controller's load find it decoded (or join the decode).
    std::vector<std::shared_future<std::shared_ptr<platform::Texture>>> prefetch;
    auto fetch = [&assets](std::string path) { return assets.LoadTexture(path); };
    if (prefetch_.valid() && prefetchPath_ == picture)
        prefetch.push_back(prefetch_);
    else
        prefetch.push_back(std::async(std::launch::async, fetch, picture));
    // Held by the local list from here on: the picture is not pinned past this load.
    prefetch_ = {};

    auto text = assets.LoadText(MainData::kContentResource);
    if (!text) Fail(where, "the content document is missing");
    std::string parseError;
    auto doc = Xml::TryParse(*text, &parseError);
    if (!doc) Fail(where, "the document does not parse (" + parseError + ")");

    auto episodes = Xml::SelectNodes(*doc, "data/episode");
    if (episodeNum < 1 || std::size_t(episodeNum) > episodes.size())
        Fail(where, "there is no episode " + std::to_string(episodeNum) + " (the document holds " +
                        std::to_string(episodes.size()) + ")");
    auto stages = Xml::Children(episodes[episodeNum - 1], "stage");
    if (stageNum < 1 || std::size_t(stageNum) > stages.size() || stageNum > 10)
        Fail(where, "there is no stage " + std::to_string(stageNum) + " in this episode");
    pugi::xml_node stage = stages[stageNum - 1];

    const bool isChange = RequiredBool(stage, "change", where);
    if (isChange && stageNum > 1)
        prefetch.push_back(std::async(std::launch::async, fetch, StagePicturePath(episodeNum, stageNum - 1)));

    // The dialogues are the catalogue's own lists.
    if (episodeNum > int(mainData->episodeDatas.size()))
        Fail(where, "the catalogue has no episode " + std::to_string(episodeNum));
    const MainData::StageData& record = mainData->episodeDatas[episodeNum - 1].stages[stageNum - 1];

    pugi::xml_node checks = Xml::SelectSingleNode(stage, "stage_checks");
    if (!checks) Fail(where, "element 'stage' has no child 'stage_checks'");
    const int count = RequiredInt(checks, "count", where);
    auto checkElements = Xml::Children(checks, "check");
    if (count < 0 || std::size_t(count) > checkElements.size())
        Fail(where, "'stage_checks' says count " + std::to_string(count) + " but holds " +
                        std::to_string(checkElements.size()) + " 'check' elements");
    auto evidences = Xml::SelectNodes(stage, "stage_evidences/script");

    CheckSpotList spots;
    spots.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        pugi::xml_node check = checkElements[i];
        const std::string at = where + ", check " + std::to_string(i + 1);
        auto spot = std::make_shared<CheckSpot>();
        const float x = RequiredFloat(check, "x", at);
        const float y = RequiredFloat(check, "y", at);
        const int n = RequiredInt(check, "evi_index", at);
        std::shared_ptr<platform::Sprite> sprite;
        LocalizedText scripts{};
        if (n != 0) {
            if (n < 0 || std::size_t(n) > evidences.size())
                Fail(at, "'evi_index' " + std::to_string(n) + " names no evidence (the stage has " +
                             std::to_string(evidences.size()) + ")");
            pugi::xml_node evidence = evidences[n - 1];
            const std::string evidenceAt = at + ", evidence " + std::to_string(n);
            sprite = SpotPicture(
                assets,
                "Textures/Epi_" + ee + "/img_" + std::string(Required(evidence, "img_name", evidenceAt)),
                evidenceAt);
            for (int k = 0; k < kLanguageCount; ++k)
                scripts[k] = std::string(
                    Required(evidence, "script_" + std::string(kLanguageSuffixes[k]), evidenceAt));
        } else {
            sprite = SpotPicture(assets, "Textures/UI/star", at);
        }
        spot->SetCheck({x, y}, n, std::move(sprite), std::move(scripts));
        spots.push_back(std::move(spot));
    }
    const int time = RequiredInt(stage, "time", where);

    mainData->DataSave();

    if (isChange) {
        if (!mgPreview)
            throw std::logic_error(where +
                                   ": the stage opens with the picture change but the scene has no preview");
        mgPreview->PrevChange(picture, std::move(spots), time, count, record.isStartScript,
                              record.startScripts, record.isEndScript, record.endScripts);
        return;
    }
    if (auto* previewComponent = dynamic_cast<platform::Component*>(mgPreview))
        previewComponent->GetNode().SetActive(false);
    if (!mainGame)
        throw std::logic_error(where + ": the scene has no stage controller to hand the layout to");
    mainGame->Load(picture, std::move(spots), time, count, record.isStartScript, record.startScripts,
                   record.isEndScript, record.endScripts);
}
