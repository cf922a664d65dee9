#include "stage/XmlManager.h"

#include <stdexcept>
#include <vector>

#include "data/AssetPaths.h"
#include "data/ContentDocument.h"
#include "data/ContentError.h"
#include "data/ContentPlace.h"
#include "data/GameShape.h"
#include "data/MainData.h"
#include "data/XmlValue.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Xml.h"
#include "platform/core/Engine.h"
#include "platform/render/Texture.h"
#include "platform/world/Sprite.h"
#include "stage/CheckSpot.h"
#include "stage/StageLayoutTarget.h"
#include "stage/StagePreviewTarget.h"

using platform::Xml;

namespace {

// The picture of a found spot, remade one world unit wide: pivot at the
// centre, as many pixels per unit as the picture is wide.
std::shared_ptr<platform::Sprite> SpotPicture(platform::Assets& assets, const std::string& path,
                                              const ContentPlace& where) {
    auto texture = assets.LoadTexture(path);
    if (!texture) where.Fail("the spot picture '" + path + "' names no resource");
    const float width = float(texture->Width());
    // Passing the width as pixels per unit fixes the width at one unit and lets the height follow:
    // a 128 x 64 picture becomes 1 x 0.5 world units.
    return platform::Sprite::Create(texture, {0, 0, width, float(texture->Height())}, {0.5f, 0.5f}, width);
}

}  // namespace

XmlManager::~XmlManager() {
    prefetch_.CancelOrWait();
    previousPrefetch_.CancelOrWait();
}

void XmlManager::Start() {
    PrefetchStagePicture();
}

XmlManager::PictureDecode XmlManager::DecodeAhead(std::string path) {
    // The assets are the engine's, which outlive every scene; the job holds nothing of this manager.
    return GetEngine().GetWorkers().Compute(
        [&assets = GetEngine().GetAssets(), path = std::move(path)] { return assets.LoadTexture(path); });
}

void XmlManager::PrefetchStagePicture() {
    platform::Node* node = GetEngine().Find("MainData");
    MainData* state = node ? node->GetComponent<MainData>() : nullptr;
    if (!state) return;
    const int episodeNum = state->episodeNum, stageNum = state->stageNum;
    prefetchPath_ = AssetPaths::StagePicture(episodeNum, stageNum);
    prefetch_.CancelOrWait();
    previousPrefetch_.CancelOrWait();
    prefetch_ = DecodeAhead(prefetchPath_);
    // A stage that opens with the picture change first shows the previous
    // stage's picture: it is decoded alongside, so both are ready when the
    // fade ends. The load itself reports a document that says nothing sound.
    previousPrefetch_ = {};
    if (IsChangeStage(*state, episodeNum, stageNum))
        previousPrefetch_ = DecodeAhead(AssetPaths::StagePicture(episodeNum, stageNum - 1));
}

// Answers false wherever it cannot be sure, because the answer only decides whether a decode
// starts early. StageLoadOrThrow repeats the checks and reports what is wrong. Stage 1 is refused
// first, so the caller can form stageNum - 1 without reaching 0.
bool XmlManager::IsChangeStage(MainData& state, int episodeNum, int stageNum) {
    const ContentDocument* content = state.Content();
    if (!content || stageNum <= 1) return false;
    auto episodes = Xml::SelectNodes(content->Document(), "data/episode");
    if (episodeNum < 1 || std::size_t(episodeNum) > episodes.size()) return false;
    auto stages = Xml::Children(episodes[episodeNum - 1], "stage");
    if (std::size_t(stageNum) > stages.size()) return false;
    auto change = Xml::Attribute(stages[stageNum - 1], "change");
    return change && XmlValue::ParseBool(*change) == true;
}

// Only ContentError is caught. The std::logic_error thrown when MainData, the preview or the
// controller is absent passes through to the caller, since it concerns how the scene is wired and
// not the content.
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
    const ContentPlace where("episode " + std::to_string(episodeNum) + ", stage " + std::to_string(stageNum));

    platform::Assets& assets = engine.GetAssets();
    const std::string picture = AssetPaths::StagePicture(episodeNum, stageNum);
    // The stage picture is the slow part of a stage start: decode it on a worker while
    // the document is read and the file saved. Holding it here until the layout is
    // handed on lets the controller's load find it decoded (or join the decode).
    // When the load ends, a decode no worker has started is not needed (the
    // controller decoded the picture itself meanwhile), and one under way
    // has been joined by the controller's load.
    struct Decodes {
        std::vector<PictureDecode> list;
        ~Decodes() {
            for (const PictureDecode& d : list) d.CancelOrWait();
        }
    } prefetch;
    if (prefetch_.IsValid() && prefetchPath_ == picture)
        prefetch.list.push_back(prefetch_);
    else
        prefetch.list.push_back(DecodeAhead(picture));
    // Held by the local list from here on: the picture is not pinned past this load.
    prefetch_ = {};

    // The document as the game state parsed it at start-up: a stage start reads, never parses.
    const ContentDocument* content = mainData->Content();
    if (!content) where.Fail("the content document is not loaded");
    auto episodes = Xml::SelectNodes(content->Document(), "data/episode");
    if (episodeNum < 1 || std::size_t(episodeNum) > episodes.size())
        where.Fail("there is no episode " + std::to_string(episodeNum) + " (the document holds " +
                   std::to_string(episodes.size()) + ")");
    auto stages = Xml::Children(episodes[episodeNum - 1], "stage");
    if (stageNum < 1 || std::size_t(stageNum) > stages.size() || stageNum > game::kStageCount)
        where.Fail("there is no stage " + std::to_string(stageNum) + " in this episode");
    pugi::xml_node stage = stages[stageNum - 1];

    const bool isChange = where.RequiredBool(stage, "change");
    if (isChange && stageNum > 1) {
        if (previousPrefetch_.IsValid() && prefetchPath_ == picture)
            prefetch.list.push_back(previousPrefetch_);
        else
            prefetch.list.push_back(DecodeAhead(AssetPaths::StagePicture(episodeNum, stageNum - 1)));
    }
    previousPrefetch_ = {};

    // The dialogues are the catalogue's own lists.
    if (episodeNum > int(mainData->episodeDatas.size()))
        where.Fail("the catalogue has no episode " + std::to_string(episodeNum));
    const MainData::StageData& record = mainData->episodeDatas[episodeNum - 1].stages[stageNum - 1];

    pugi::xml_node checks = Xml::SelectSingleNode(stage, "stage_checks");
    if (!checks) where.Fail("element 'stage' has no child 'stage_checks'");
    const int count = where.RequiredInt(checks, "count");
    auto checkElements = Xml::Children(checks, "check");
    if (count < 0 || std::size_t(count) > checkElements.size())
        where.Fail("'stage_checks' says count " + std::to_string(count) + " but holds " +
                   std::to_string(checkElements.size()) + " 'check' elements");
    auto evidences = Xml::SelectNodes(stage, "stage_evidences/script");

    CheckSpotList spots;
    spots.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        pugi::xml_node check = checkElements[i];
        const ContentPlace at = where.With("check " + std::to_string(i + 1));
        auto spot = std::make_shared<CheckSpot>();
        const float x = at.RequiredFloat(check, "x");
        const float y = at.RequiredFloat(check, "y");
        const int n = at.RequiredInt(check, "evi_index");
        std::shared_ptr<platform::Sprite> sprite;
        LocalizedText scripts{};
        if (n != 0) {
            if (n < 0 || std::size_t(n) > evidences.size())
                at.Fail("'evi_index' " + std::to_string(n) + " names no evidence (the stage has " +
                        std::to_string(evidences.size()) + ")");
            pugi::xml_node evidence = evidences[n - 1];
            const ContentPlace evidenceAt = at.With("evidence " + std::to_string(n));
            sprite = SpotPicture(
                assets, AssetPaths::EvidencePicture(episodeNum, evidenceAt.Required(evidence, "img_name")),
                evidenceAt);
            scripts = evidenceAt.RequiredLocalized(evidence, "script_");
        } else {
            sprite = SpotPicture(assets, AssetPaths::Ui("star"), at);
        }
        spot->SetCheck({x, y}, n, std::move(sprite), std::move(scripts));
        spots.push_back(std::move(spot));
    }
    const int time = where.RequiredInt(stage, "time");

    mainData->DataSave();

    if (isChange) {
        if (!mgPreview)
            throw std::logic_error(where.Text() +
                                   ": the stage opens with the picture change but the scene has no preview");
        mgPreview->PrevChange(picture, std::move(spots), time, count, record.isStartScript,
                              record.startScripts, record.isEndScript, record.endScripts);
        return;
    }
    if (auto* previewComponent = dynamic_cast<platform::Component*>(mgPreview))
        previewComponent->GetNode().SetActive(false);
    if (!mainGame)
        throw std::logic_error(where.Text() + ": the scene has no stage controller to hand the layout to");
    mainGame->Load(picture, std::move(spots), time, count, record.isStartScript, record.startScripts,
                   record.isEndScript, record.endScripts);
}
