#include "data/MainData.h"

#include <algorithm>
#include <stdexcept>

#include "data/CatalogueReader.h"
#include "data/ContentError.h"
#include "data/Encryption.h"
#include "data/XmlValue.h"
#include "platform/assets/Assets.h"
#include "platform/device/DeviceInfo.h"
#include "platform/core/Engine.h"
#include "platform/assets/Storage.h"
#include "platform/assets/Xml.h"
#include "services/GameService.h"
#include "services/PlayTimeReporter.h"
#include "services/SocialManager.h"

using platform::Xml;

namespace {

constexpr int kNewSaveHints = 3;
constexpr int kEpisodeCount = 10;
constexpr int kStageCount = 10;
constexpr int kReleasedEpisodes = 5;
// The fifth episode is always playable, whatever a save says.
constexpr int kAlwaysOpenEpisode = 4;

// Deciphers and parses a save text; nothing (and why) when it is not a save.
std::optional<pugi::xml_document> OpenSave(std::string_view text, std::string& reason) {
    auto plain = Encryption::TryDecryptData(text);
    if (!plain) {
        reason = text.empty() ? "it is empty" : "it cannot be deciphered with the game's key";
        return std::nullopt;
    }
    std::string error;
    auto doc = Xml::TryParse(*plain, &error);
    if (!doc) {
        reason = "its deciphered text is not XML (" + error + ")";
        return std::nullopt;
    }
    if (!Xml::SelectSingleNode(*doc, "player/data")) {
        reason = "it has no player/data element";
        return std::nullopt;
    }
    return doc;
}

// Reads the attributes of one save document. A missing attribute reads as its
// value in a new save; a value of the wrong form too, with a warning.
class SaveValues {
public:
    SaveValues(platform::Log& log, std::string source) : log_(log), source_(std::move(source)) {}

    bool Bool(pugi::xml_node element, std::string_view name, bool fresh) const {
        auto text = Xml::Attribute(element, name);
        if (!text) return fresh;
        if (auto v = XmlValue::ParseBool(*text)) return *v;
        Warn(element, name, *text, XmlValue::BoolText(fresh));
        return fresh;
    }
    // A hint count, held to 0..kMaxHints so that a gain can never overflow.
    int Hints(pugi::xml_node element, std::string_view name, int fresh) const {
        auto text = Xml::Attribute(element, name);
        if (!text) return fresh;
        auto v = XmlValue::ParseInt(*text);
        if (!v) {
            Warn(element, name, *text, std::to_string(fresh));
            return fresh;
        }
        const int held = std::clamp(*v, 0, MainData::kMaxHints);
        if (held != *v) Warn(element, name, *text, std::to_string(held));
        return held;
    }
    Language LanguageOf(pugi::xml_node data, Language fresh) const {
        auto text = Xml::Attribute(data, "language");
        if (!text) return fresh;
        auto v = XmlValue::ParseInt(*text);
        if (!v) {
            Warn(data, "language", *text, std::to_string(int(fresh)));
            return fresh;
        }
        if (*v < 0 || *v >= kLanguageCount) {
            Warn(data, "language", *text, "0 (English)");
            return Language::English;
        }
        return Language(*v);
    }
    // Some value had to be read as something else than the file says.
    bool IsRepaired() const { return !repairs_.empty(); }
    const std::string& FirstRepair() const { return repairs_.front(); }
    // The episode elements of data's first episode_list, in order.
    static std::vector<pugi::xml_node> Episodes(pugi::xml_node data) {
        return Xml::Children(Xml::SelectSingleNode(data, "episode_list"), "episode");
    }

private:
    void Warn(pugi::xml_node element, std::string_view name, std::string_view text,
              const std::string& used) const {
        std::string what = "attribute '" + std::string(name) + "' of '" + element.name() + "' is '" +
                           std::string(text) + "'; read as " + used;
        log_.Warning(source_ + ": " + what);
        repairs_.push_back(std::move(what));
    }
    platform::Log& log_;
    std::string source_;
    mutable std::vector<std::string> repairs_;
};

}  // namespace

// --- creation --------------------------------------------------------------

MainData::MainData(Setup setup) : setup_(std::move(setup)) {
    if (!setup_.storage)
        throw std::invalid_argument(
            "MainData: Setup::storage is required (the data folder of the save file)");
}

MainData* MainData::Create(platform::Engine& engine, Setup setup) {
    if (platform::Node* existing = engine.Find("MainData"))
        if (auto* found = existing->GetComponent<MainData>()) return found;
    platform::Node* node = engine.CreateNode("MainData");
    auto makeSocial = setup.makeSocial;
    auto services = setup.services;
    auto* mainData = node->AddComponent<MainData>(std::move(setup));
    SocialManager* social = makeSocial ? makeSocial(*node) : node->AddComponent<SocialManager>();
    mainData->social = social;
    if (social) social->mainData = mainData;
    for (auto& install : services) install(*node, *mainData);
    // Inside a scene build Awake waits for the build's end; the state is wanted now.
    mainData->RunCreationSteps();
    return mainData;
}

void MainData::Awake() {
    RunCreationSteps();
}

void MainData::RunCreationSteps() {
    if (isCreated_) return;
    isCreated_ = true;
    GetEngine().DontDestroyOnLoad(&GetNode());
    prologueDatas.clear();
    episodeDatas = {};
    isXmlLoadComplete = isLoadComplete = isFirstPlay = isShowReview = isShowPrologue = false;
    isMusicOn = isSoundOn = isShowZoomTutorial = true;
    episodeNum = stageNum = 1;
    restHintNum = 2;
    isGoogleLogin = true;
    if (setup_.languageOverride)
        currentLanguage = *setup_.languageOverride;
    else
        currentLanguage =
            LanguageFromSystemCode(setup_.device ? setup_.device->SystemLanguage() : std::string());
    systemLanguage_ = currentLanguage;
    XmlLoad();
}

void MainData::Start() {
    // The games service first, then the others (ads), in the order they were added.
    if (auto* s = dynamic_cast<GameService*>(social)) s->Initialize();
    for (GameService* service : GetNode().GetComponents<GameService>())
        if (service != dynamic_cast<GameService*>(social)) service->Initialize();
}

void MainData::OnApplicationQuit() {
    if (auto* reporter = GetNode().GetComponent<PlayTimeReporter>()) reporter->WhenPlayTimeToGame();
    if (isLoadComplete) DataSave();
}

// --- catalogue -------------------------------------------------------------

void MainData::XmlLoad() {
    platform::Assets& assets = GetEngine().GetAssets();
    auto text = assets.LoadText(kContentResource);
    if (!text)
        throw ContentError(std::string(kContentResource) +
                           ": the content document is missing (no text resource '" +
                           std::string(kContentResource) + "' under the asset root)");
    CatalogueReader::Read(*this, *text, assets);
    isXmlLoadComplete = true;
}

// --- save file -------------------------------------------------------------

std::filesystem::path MainData::SaveFilePath() const {
    return setup_.storage->Resolve(kSavePath);
}

std::string MainData::LocalFileText() const {
    return setup_.storage->ReadFile(SaveFilePath()).value_or("");
}

std::string MainData::BuildSaveText(bool isCloudCopy) const {
    pugi::xml_document doc;
    pugi::xml_node data = doc.append_child("player").append_child("data");
    data.append_attribute("rest_hint_num") = std::to_string(restHintNum).c_str();
    pugi::xml_node list = data.append_child("episode_list");
    for (const EpisodeData& episode : episodeDatas) {
        pugi::xml_node e = list.append_child("episode");
        e.append_attribute("show_script") = XmlValue::BoolText(episode.isShowStartScript);
        e.append_attribute("all_clear") = XmlValue::BoolText(episode.isClear);
        e.append_attribute("update") = XmlValue::BoolText(episode.isUpdate);
        for (const StageData& stage : episode.stages)
            e.append_child("stage").append_attribute("clear") = XmlValue::BoolText(stage.isClear);
    }
    if (!isCloudCopy) {
        data.append_attribute("language") = std::to_string(LanguageIndex(currentLanguage)).c_str();
        data.append_attribute("google_login") = XmlValue::BoolText(isGoogleLogin);
        data.append_attribute("music") = XmlValue::BoolText(isMusicOn);
        data.append_attribute("sound") = XmlValue::BoolText(isSoundOn);
        data.append_attribute("show_stage_select_tutorial") = XmlValue::BoolText(isShowStageSelectTutorial);
        data.append_attribute("show_review") = XmlValue::BoolText(isShowReview);
        data.append_attribute("show_zoom_tutorial") = XmlValue::BoolText(isShowZoomTutorial);
    }
    return Xml::Write(doc);
}

bool MainData::WriteLocal(const std::string& plainText) {
    platform::Storage& storage = *setup_.storage;
    const auto path = SaveFilePath();
    isLastWriteFailed_ = !storage.CreateDirectories(path.parent_path()) ||
                         !storage.WriteFileAtomic(path, Encryption::EncryptData(plainText));
    return !isLastWriteFailed_;
}

bool MainData::DataSave() {
    platform::Log& log = GetEngine().GetLog();
    // Before the first full read the fields hold start-up values, not the
    // player's progress: writing them would wipe the save.
    if (!isLoadComplete && !isNewSave_) {
        log.Warning("save skipped: the save file has not been read yet in this run");
        return false;
    }
    if (isSaveBlocked_) {
        log.Warning(
            "save skipped: the unreadable save file could not be moved aside, so it is left untouched");
        return false;
    }
    if (social && social->IsAuthenticated() && isGoogleLogin)
        social->SaveToCloud(Encryption::EncryptData(BuildSaveText(true)), nullptr);
    return WriteLocal(BuildSaveText(false));
}

void MainData::InitData() {
    isGoogleLogin = false;
    restHintNum = kNewSaveHints;
    isMusicOn = isSoundOn = isShowStageSelectTutorial = isShowReview = isShowZoomTutorial = true;
    for (int i = 0; i < kEpisodeCount; ++i) {
        EpisodeData& episode = episodeDatas[i];
        episode.isShowStartScript = false;
        episode.isClear = false;
        episode.isUpdate = i < kReleasedEpisodes;
        for (StageData& stage : episode.stages) stage.isClear = false;
    }
    isNewSave_ = true;
}

void MainData::Load() {
    platform::Storage& storage = *setup_.storage;
    const auto path = SaveFilePath();
    // Saves interrupted by a crash leave their temporary files behind.
    storage.RemoveStaleTemporaries(path.parent_path());
    if (storage.Exists(path)) {
        std::string reason = "it cannot be read";
        auto text = storage.ReadFile(path, &reason);
        auto doc = text ? OpenSave(*text, reason) : std::nullopt;
        if (doc) {
            SaveValues values(GetEngine().GetLog(), "save file");
            isGoogleLogin = values.Bool(Xml::SelectSingleNode(*doc, "player/data"), "google_login", false);
            isShowButton = false;
            isShowPrologue = false;
            return;
        }
        // Keep the broken file for a look later, and start over as on a first start.
        if (!storage.MoveAside(path, reason)) isSaveBlocked_ = true;
    }
    InitData();
    DataSave();
    isFirstPlay = true;
    isShowButton = true;
    isShowPrologue = true;
}

void MainData::DataLoad(std::function<void(bool)> callback) {
    // Told exactly once, whatever the services do.
    auto finish = [callback, isDone = std::make_shared<bool>(false)] {
        if (*isDone) return;
        *isDone = true;
        if (callback) callback(true);
    };
    if (!isGoogleLogin || !social) {
        UserDataLoad(LocalFileText(), false);
        finish();
        return;
    }
    // The services answer later; reach this object through its handle then.
    platform::Engine* engine = &GetEngine();
    const platform::NodeId id = GetNode().Id();
    auto self = [engine, id]() -> MainData* {
        platform::Node* node = engine->Resolve(id);
        return node ? node->GetComponent<MainData>() : nullptr;
    };
    social->AuthenticateUser([self, finish](bool isSignedIn) {
        MainData* mainData = self();
        if (!mainData) return finish();
        if (!isSignedIn || !mainData->social) {
            mainData->UserDataLoad(mainData->LocalFileText(), false);
            return finish();
        }
        mainData->social->LoadFromCloud([self, finish](bool isRead) {
            if (MainData* m = self(); m && !isRead) m->UserDataLoad(m->LocalFileText(), false);
            finish();
        });
    });
}

void MainData::GuestLoading(std::function<void(bool)> callback) {
    UserDataLoad(LocalFileText(), false);
    if (callback) callback(true);
}

bool MainData::UserDataLoad(std::string_view str, bool isCloud) {
    return isCloud ? MergeCloud(str) : ReadLocal(str);
}

void MainData::RecoverFromBrokenLocal(const std::string& reason) {
    platform::Storage& storage = *setup_.storage;
    platform::Log& log = GetEngine().GetLog();
    const auto path = SaveFilePath();
    if (storage.Exists(path)) {
        if (!storage.MoveAside(path, reason)) isSaveBlocked_ = true;
    } else if (isLastWriteFailed_) {
        log.Warning("save file '" + path.string() +
                    "' is not there: it could not be written earlier in this run (see above); playing on "
                    "from a new save");
    } else {
        log.Warning("save file '" + path.string() + "' is missing (" + reason +
                    "); starting from a new save");
    }
    // The sign-in choice of this run stands; everything else starts anew.
    const bool keepLogin = isGoogleLogin;
    InitData();
    isGoogleLogin = keepLogin;
    isLoadComplete = true;
    if (!isSaveBlocked_) WriteLocal(BuildSaveText(false));
}

bool MainData::ReadLocal(std::string_view str) {
    std::string reason;
    auto doc = OpenSave(str, reason);
    if (!doc) {
        // A stray text is no reason to touch a save file that reads fine.
        if (auto file = setup_.storage->ReadFile(SaveFilePath()); file && *file != str) {
            std::string fileReason;
            if (OpenSave(*file, fileReason)) {
                GetEngine().GetLog().Warning("save text cannot be read (" + reason +
                                             "); the save file and the game state are left as they are");
                return false;
            }
        }
        RecoverFromBrokenLocal(reason);
        return false;
    }
    const SaveValues values(GetEngine().GetLog(), "save file");
    pugi::xml_node data = Xml::SelectSingleNode(*doc, "player/data");
    currentLanguage = values.LanguageOf(data, systemLanguage_);
    isGoogleLogin = values.Bool(data, "google_login", false);
    restHintNum = values.Hints(data, "rest_hint_num", kNewSaveHints);
    isMusicOn = values.Bool(data, "music", true);
    isSoundOn = values.Bool(data, "sound", true);
    isShowStageSelectTutorial = values.Bool(data, "show_stage_select_tutorial", true);
    isShowReview = values.Bool(data, "show_review", true);
    isShowZoomTutorial = values.Bool(data, "show_zoom_tutorial", true);

    // Episodes and stages that the file lacks keep their values; extra ones are ignored.
    auto episodes = SaveValues::Episodes(data);
    for (std::size_t i = 0; i < episodes.size() && i < std::size_t(kEpisodeCount); ++i) {
        EpisodeData& episode = episodeDatas[i];
        episode.isShowStartScript = values.Bool(episodes[i], "show_script", false);
        episode.isClear = values.Bool(episodes[i], "all_clear", false);
        episode.isUpdate = values.Bool(episodes[i], "update", int(i) < kReleasedEpisodes);
        auto stages = Xml::Children(episodes[i], "stage");
        for (std::size_t j = 0; j < stages.size() && j < std::size_t(kStageCount); ++j)
            episode.stages[j].isClear = values.Bool(stages[j], "clear", false);
    }
    episodeDatas[kAlwaysOpenEpisode].isUpdate = true;
    isLoadComplete = true;
    if (values.IsRepaired()) KeepRepairedOriginal(str, values.FirstRepair());
    return true;
}

void MainData::KeepRepairedOriginal(std::string_view str, const std::string& repair) {
    // The next save rewrites the file from the repaired state: keep what it said.
    platform::Storage& storage = *setup_.storage;
    if (auto file = storage.ReadFile(SaveFilePath()); file && *file == str) storage.CopyAside(SaveFilePath(), repair);
}

bool MainData::MergeCloud(std::string_view str) {
    platform::Storage& storage = *setup_.storage;
    platform::Log& log = GetEngine().GetLog();
    std::string reason;
    auto cloud = OpenSave(str, reason);
    if (!cloud) {
        // Counts as a failed cloud read: the local file alone, nothing local lost.
        log.Warning("cloud copy cannot be read (" + reason + "); using the local save alone");
        ReadLocal(LocalFileText());
        return false;
    }

    std::string localReason;
    auto local = OpenSave(LocalFileText(), localReason);
    bool isLocalRenewed = false;
    if (!local) {
        const auto path = SaveFilePath();
        if (storage.Exists(path)) {
            if (!storage.MoveAside(path, localReason)) isSaveBlocked_ = true;
        } else {
            log.Warning("save file '" + path.string() +
                        "' is missing; merging the cloud copy into a new save");
        }
        const bool keepLogin = isGoogleLogin;
        InitData();
        isGoogleLogin = keepLogin;
        local = Xml::Parse(BuildSaveText(false), "new save");
        isLocalRenewed = true;
    }

    const SaveValues fromCloud(log, "cloud copy");
    const SaveValues fromLocal(log, "save file");
    pugi::xml_node cloudData = Xml::SelectSingleNode(*cloud, "player/data");
    pugi::xml_node localData = Xml::SelectSingleNode(*local, "player/data");

    // Settings are the device's own: always the local file's.
    currentLanguage = fromLocal.LanguageOf(localData, systemLanguage_);
    isMusicOn = fromLocal.Bool(localData, "music", true);
    isSoundOn = fromLocal.Bool(localData, "sound", true);
    isShowStageSelectTutorial = fromLocal.Bool(localData, "show_stage_select_tutorial", true);
    isShowReview = fromLocal.Bool(localData, "show_review", true);
    isShowZoomTutorial = fromLocal.Bool(localData, "show_zoom_tutorial", true);

    const int cloudHints = fromCloud.Hints(cloudData, "rest_hint_num", kNewSaveHints);
    const int localHints = fromLocal.Hints(localData, "rest_hint_num", kNewSaveHints);
    restHintNum = isFirstPlay ? cloudHints : std::max(cloudHints, localHints);

    // Progress is the union of both copies, paired by position. What the cloud
    // copy lacks adds nothing; what the local file lacks keeps its value.
    auto cloudEpisodes = SaveValues::Episodes(cloudData);
    auto localEpisodes = SaveValues::Episodes(localData);
    for (int i = 0; i < kEpisodeCount; ++i) {
        EpisodeData& episode = episodeDatas[i];
        pugi::xml_node ce = std::size_t(i) < cloudEpisodes.size() ? cloudEpisodes[i] : pugi::xml_node();
        pugi::xml_node le = std::size_t(i) < localEpisodes.size() ? localEpisodes[i] : pugi::xml_node();
        auto either = [&](std::string_view name, bool current) {
            bool c = ce && fromCloud.Bool(ce, name, false);
            bool l = le ? fromLocal.Bool(le, name, false) : current;
            return c || l;
        };
        episode.isShowStartScript = either("show_script", episode.isShowStartScript);
        episode.isClear = either("all_clear", episode.isClear);
        if (le) episode.isUpdate = fromLocal.Bool(le, "update", i < kReleasedEpisodes);

        auto cloudStages = ce ? Xml::Children(ce, "stage") : std::vector<pugi::xml_node>();
        auto localStages = le ? Xml::Children(le, "stage") : std::vector<pugi::xml_node>();
        for (int j = 0; j < kStageCount; ++j) {
            StageData& stage = episode.stages[j];
            bool c = std::size_t(j) < cloudStages.size() && fromCloud.Bool(cloudStages[j], "clear", false);
            bool l = std::size_t(j) < localStages.size() ? fromLocal.Bool(localStages[j], "clear", false)
                                                         : stage.isClear;
            stage.isClear = c || l;
        }
    }
    episodeDatas[kAlwaysOpenEpisode].isUpdate = true;
    isLoadComplete = true;
    if (!isLocalRenewed && fromLocal.IsRepaired()) KeepRepairedOriginal(LocalFileText(), fromLocal.FirstRepair());
    if (isLocalRenewed && !isSaveBlocked_) WriteLocal(BuildSaveText(false));
    return true;
}
