/*
 * Holds the game state and moves it between memory, the local save file and the cloud copy. Create
 * builds the object and reads the catalogue; Load then checks that a usable save exists, and
 * DataLoad reads the progress, from the local file alone or merged with the cloud copy. DataSave
 * refuses to write until a read has completed or a new save was begun, because the fields hold
 * start-up values before that. Reading, writing and merging all run over the SaveFields tables, so
 * a field's rule is applied the same way everywhere. Reads of the save file go through
 * SettledStorage, which first waits for a pending background write.
 */
#include "data/MainData.h"

#include <algorithm>
#include <stdexcept>

#include "data/AssetPaths.h"
#include "data/CatalogueReader.h"
#include "data/CloudSave.h"
#include "data/ContentDocument.h"
#include "data/ContentError.h"
#include "data/Encryption.h"
#include "data/GameService.h"
#include "data/GameShape.h"
#include "data/PlayTimeReporter.h"
#include "data/SaveFields.h"
#include "data/XmlValue.h"
#include "platform/assets/Assets.h"
#include "platform/assets/BackgroundWriter.h"
#include "platform/assets/Storage.h"
#include "platform/assets/Xml.h"
#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "platform/device/DeviceInfo.h"

using platform::Xml;

namespace {

constexpr int kNewSaveHints = SaveFields::kNewSaveHints;
using game::kEpisodeCount;
using game::kStageCount;
constexpr int kReleasedEpisodes = SaveFields::kReleasedEpisodes;
// The fifth episode is always playable, whatever a save says.
constexpr int kAlwaysOpenEpisode = 4;

// Deciphers and parses a save text; nothing (and why) when it is not a save.
std::optional<pugi::xml_document> OpenSave(const Encryption& cipher, std::string_view text,
                                           std::string& reason) {
    // The checks run from the outside in, cipher, XML, then the player/data element, and each sets
    // its own reason for the caller's log or for the file moved aside.
    auto plain = cipher.TryDecryptData(text);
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
    // The caller must keep this document for as long as it uses nodes taken from it: a
    // pugi::xml_node is only a handle into the document.
    return doc;
}

// Reads the attributes of one save document. A missing attribute reads as its
// value in a new save; a value of the wrong form too, with a warning.
class SaveValues {
public:
    // The source names the document in warnings, such as "save file" or "cloud copy", so that two
    // readers used in one merge can be told apart in the log.
    SaveValues(platform::Log& log, std::string source) : log_(log), source_(std::move(source)) {}

    bool Bool(pugi::xml_node element, std::string_view name, bool fresh) const {
        auto text = Xml::Attribute(element, name);
        // A missing attribute is no repair: it gives the fresh value without a warning, so a save
        // without this field still loads quietly.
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
        // A number outside the range is moved to the nearest limit and counts as a repair: "-3" is
        // read as 0 with a warning.
        const int held = std::clamp(*v, 0, MainData::kMaxHints);
        if (held != *v) Warn(element, name, *text, std::to_string(held));
        return held;
    }
    Language LanguageOf(pugi::xml_node data, std::string_view name, Language fresh) const {
        auto text = Xml::Attribute(data, name);
        if (!text) return fresh;
        auto v = XmlValue::ParseInt(*text);
        if (!v) {
            Warn(data, name, *text, std::to_string(int(fresh)));
            return fresh;
        }
        // A number outside the known languages becomes English, while text that is no number at
        // all falls back to the fresh value above. With seven languages, "6" is accepted and "7"
        // is not. The test must come before the cast, since the result is used as an array index.
        if (*v < 0 || *v >= kLanguageCount) {
            Warn(data, name, *text, "0 (English)");
            return Language::English;
        }
        return Language(*v);
    }
    // The value of a save field, by the field's type. The save's integers are
    // counts (today the hint stock alone), held to 0..kMaxHints.
    bool Read(pugi::xml_node e, std::string_view name, bool fresh) const { return Bool(e, name, fresh); }
    // The overload is picked by the type of the fresh value, so the templates below can call Read
    // without knowing which kind of field they hold.
    int Read(pugi::xml_node e, std::string_view name, int fresh) const { return Hints(e, name, fresh); }
    Language Read(pugi::xml_node e, std::string_view name, Language fresh) const {
        return LanguageOf(e, name, fresh);
    }
    // Some value had to be read as something else than the file says.
    bool IsRepaired() const { return !repairs_.empty(); }
    // Call only when IsRepaired is true: front() on an empty list is undefined.
    const std::string& FirstRepair() const { return repairs_.front(); }
    // The episode elements of data's first episode_list, in order.
    static std::vector<pugi::xml_node> Episodes(pugi::xml_node data) {
        // Position in this list is what pairs a saved episode with its record; no number is read
        // from the element.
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
    // Mutable because the readers are const yet must note what they had to repair.
    mutable std::vector<std::string> repairs_;
};

// --- the save fields' table, applied -----------------------------------------

std::string ValueText(bool value) {
    return XmlValue::BoolText(value);
}
std::string ValueText(int value) {
    return std::to_string(value);
}
std::string ValueText(Language value) {
    return std::to_string(LanguageIndex(value));
}

// The fields form a tuple whose members have different types, so a plain loop cannot visit them.
// The fold calls each once per field, in table order, and each must therefore be a generic lambda.
template <class Fields, class Each>
void ForEachField(const Fields& fields, Each each) {
    std::apply([&](const auto&... field) { (each(field), ...); }, fields);
}

// Writes the record's attributes (those of the cloud copy only, for one).
template <class Record, class Fields>
void WriteFields(pugi::xml_node element, const Record& record, bool isCloudCopy, const Fields& fields) {
    ForEachField(fields, [&](const auto& field) {
        // The name is a string_view, which need not end in a null character; the temporary string
        // supplies one for pugixml, which copies the text before the temporary goes.
        if (!isCloudCopy || field.isInCloudCopy)
            element.append_attribute(std::string(field.name).c_str()) =
                ValueText(record.*field.member).c_str();
    });
}

// Reads the record from one save document's element.
template <class Record, class Fields>
void ReadFields(const SaveValues& values, pugi::xml_node element, Record& record, const MainData& state,
                int index, const Fields& fields) {
    ForEachField(fields, [&](const auto& field) {
        // The fresh value is worked out for each field from the state and the record's position,
        // so one table can give different episodes different defaults.
        record.*field.member = values.Read(element, field.name, field.fresh(state, index));
    });
}

// Merges a cloud copy's element into the record, by each field's rule; either
// element may be missing (a copy with fewer episodes or stages).
template <class Record, class Fields>
void MergeFields(const SaveValues& fromCloud, pugi::xml_node cloud, const SaveValues& fromLocal,
                 pugi::xml_node local, Record& record, const MainData& state, int index,
                 const Fields& fields) {
    // The record is both input and output: where neither rule nor element supplies a value, what
    // it held before the merge stays.
    ForEachField(fields, [&](const auto& field) {
        auto& value = record.*field.member;
        using T = std::remove_reference_t<decltype(value)>;
        const T fresh = field.fresh(state, index);
        switch (field.merge) {
            case SaveMerge::Local:
                // With no local element the record is left alone; the cloud's value is not looked
                // at for this kind of field.
                if (local) value = fromLocal.Read(local, field.name, fresh);
                break;
            case SaveMerge::Kept:
                break;
            case SaveMerge::Hints:
                // The switch is compiled for every field type, so the type test keeps std::max
                // away from fields that are not counts. A field of another type marked Hints would
                // be left unchanged.
                if constexpr (std::is_same_v<T, int>) {
                    const int c = fromCloud.Read(cloud, field.name, fresh);
                    const int l = fromLocal.Read(local, field.name, fresh);
                    // On a first play the local count is only the stock a new save starts with, so
                    // the cloud's count replaces it. Otherwise the larger wins: cloud 3 and local
                    // 5 give 5, but 3 on a first play.
                    value = state.isFirstPlay ? c : std::max(c, l);
                }
                break;
            case SaveMerge::Either:
                if constexpr (std::is_same_v<T, bool>) {
                    // A missing cloud element counts as false, while a missing local one falls
                    // back to the value in memory. A flag that is true on either side ends true,
                    // so progress is not taken back by a merge.
                    const bool c = cloud && fromCloud.Read(cloud, field.name, fresh);
                    const bool l = local ? fromLocal.Read(local, field.name, fresh) : value;
                    value = c || l;
                }
                break;
        }
    });
}

// Merges the newest cloud copy's element into this install's cloud copy
// before a commit, by each field's rule (see MainData::MergeCloudCopies).
template <class Fields>
void MergeForCommit(const SaveValues& fromOpened, pugi::xml_node opened, const SaveValues& fromOurs,
                    pugi::xml_node ours, const MainData& state, int index, bool isNews,
                    const Fields& fields) {
    // Works on the XML of our copy and not on the game state, which serves only to compute fresh
    // values. Our value is the starting point, and the opened copy can change it in just two
    // cases: a larger hint count, or a flag that is true there.
    ForEachField(fields, [&](const auto& field) {
        if (!field.isInCloudCopy || !ours) return;
        using T = std::remove_cvref_t<decltype(field.fresh(state, index))>;
        const T fresh = field.fresh(state, index);
        T value = fromOurs.Read(ours, field.name, fresh);
        if constexpr (std::is_same_v<T, int>) {
            // The opened copy's hints count only when isNews is set: with 5 opened and 3 ours the
            // result is 5 with isNews and 3 without it. Taking the larger each time would give
            // back hints already spent here.
            if (field.merge == SaveMerge::Hints && isNews && opened)
                value = std::max(value, fromOpened.Read(opened, field.name, fresh));
        }
        if constexpr (std::is_same_v<T, bool>) {
            if (field.merge == SaveMerge::Either && opened)
                value = value || fromOpened.Read(opened, field.name, fresh);
        }
        const std::string name(field.name);
        pugi::xml_attribute attribute = ours.attribute(name.c_str());
        // Our copy may lack the attribute; it is then added, so that the merged value is written
        // in either case.
        if (!attribute) attribute = ours.append_attribute(name.c_str());
        attribute.set_value(ValueText(value).c_str());
    });
}

}  // namespace

// --- creation --------------------------------------------------------------

MainData::MainData(Setup setup) : setup_(std::move(setup)) {
    // The members are tested and not the parameter, which has been moved from by now. Later code
    // uses both pointers without testing them again.
    if (!setup_.storage)
        throw std::invalid_argument(
            "MainData: Setup::storage is required (the data folder of the save file)");
    if (!setup_.encryption)
        throw std::invalid_argument(
            "MainData: Setup::encryption is required (the save file's cipher, from the settings)");
}

MainData::~MainData() = default;

// Makes the one MainData of the engine, or returns the one already there; in that case the given
// setup is ignored.
MainData* MainData::Create(platform::Engine& engine, Setup setup) {
    if (platform::Node* existing = engine.Find("MainData"))
        if (auto* found = existing->GetComponent<MainData>()) return found;
    platform::Node* node = engine.CreateNode("MainData");
    // Copied out first, because setup is moved into the component two lines further on and both
    // are needed after that.
    auto makeSocial = setup.makeSocial;
    auto services = setup.services;
    auto* mainData = node->AddComponent<MainData>(std::move(setup));
    mainData->social = makeSocial ? makeSocial(*node) : nullptr;
    // The lookup must follow makeSocial, which may add the component that implements CloudSave.
    // Without one cloudSave_ is null and the game runs on the local save alone.
    mainData->cloudSave_ = node->GetComponent<CloudSave>();
    if (mainData->cloudSave_) mainData->cloudSave_->SetMainData(mainData);
    for (auto& install : services) install(*node, *mainData);
    // Inside a scene build Awake waits for the build's end; the state is wanted now.
    mainData->RunCreationSteps();
    return mainData;
}

void MainData::Awake() {
    RunCreationSteps();
}

// Runs once however often it is called: Create calls it directly and Awake may come later. A
// second run would clear the catalogue and any progress loaded in between.
void MainData::RunCreationSteps() {
    if (isCreated_) return;
    isCreated_ = true;
    GetEngine().DontDestroyOnLoad(&GetNode());
    prologueDatas.clear();
    episodeDatas = {};
    // isLoadComplete must start false, since DataSave takes it as the sign that the fields hold
    // the player's progress.
    isXmlLoadComplete = isLoadComplete = isFirstPlay = isShowReview = isShowPrologue = false;
    isMusicOn = isSoundOn = isShowZoomTutorial = true;
    episodeNum = stageNum = 1;
    restHintNum = 2;
    isGoogleLogin = true;
    // The override wins over the device. With neither, an empty code is passed, which gives
    // English.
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
    auto* games = dynamic_cast<GameService*>(cloudSave_);
    if (games) games->Initialize();
    for (GameService* service : GetNode().GetComponents<GameService>())
        if (service != games) service->Initialize();
}

void MainData::OnApplicationQuit() {
    if (auto* reporter = GetNode().GetComponent<PlayTimeReporter>()) reporter->WhenPlayTimeToGame();
    // Nothing is written when the app closes before a save was fully read, so the file on disk
    // stays as it was.
    if (isLoadComplete) DataSave();
    // The app ends after this: the save must be on the disk.
    FinishSaving();
}

// --- catalogue -------------------------------------------------------------

void MainData::XmlLoad() {
    // The two texts are treated differently: without the content document there is no game and
    // this throws, while missing screen texts are only logged.
    platform::Assets& assets = GetEngine().GetAssets();
    auto text = assets.LoadText(kContentResource);
    if (!text)
        throw ContentError(std::string(kContentResource) +
                           ": the content document is missing (no text resource '" +
                           std::string(kContentResource) + "' under the asset root)");
    auto content = std::make_shared<const ContentDocument>(*text);
    CatalogueReader::Read(*this, *content, assets);
    // Kept only after the catalogue was read without a fault; if Read throws, content_ does not
    // change and isXmlLoadComplete stays false.
    content_ = std::move(content);
    if (auto ui = assets.LoadText(UiTexts::kResource))
        uiTexts = UiTexts::Parse(*ui);
    else
        GetEngine().GetLog().Error(std::string(UiTexts::kResource) +
                                   ": the screens' texts are missing; they show as their keys");
    isXmlLoadComplete = true;
}

// --- save file -------------------------------------------------------------

std::filesystem::path MainData::SaveFilePath() const {
    return setup_.storage->Resolve(kSavePath);
}

// Waits for the background writer before handing out the storage, so a read that follows sees the
// last save and not the one before it. The outcome of that write is noted here, as WriteLocal
// could not know it.
platform::Storage& MainData::SettledStorage() const {
    if (writer_) isLastWriteFailed_ = !writer_->Finish();
    return *setup_.storage;
}

bool MainData::FinishSaving() {
    SettledStorage();
    return !isLastWriteFailed_;
}

std::string MainData::LocalFileText() const {
    // A missing file and an unreadable one both become an empty text, which OpenSave then turns
    // down with a reason.
    return SettledStorage().ReadFile(SaveFilePath()).value_or("");
}

// Writes player/data with its episode_list. Episodes and stages are written in array order, and
// the readers pair them by position, so this order is part of the save format.
std::string MainData::BuildSaveText(bool isCloudCopy) const {
    pugi::xml_document doc;
    pugi::xml_node data = doc.append_child("player").append_child("data");
    WriteFields(data, *this, isCloudCopy, SaveFields::kData);
    pugi::xml_node list = data.append_child("episode_list");
    for (const EpisodeData& episode : episodeDatas) {
        pugi::xml_node e = list.append_child("episode");
        WriteFields(e, episode, isCloudCopy, SaveFields::kEpisode);
        for (const StageData& stage : episode.stages)
            WriteFields(e.append_child("stage"), stage, isCloudCopy, SaveFields::kStage);
    }
    return Xml::Write(doc);
}

// With background writing, true means only that the write was queued; a failure shows up later in
// SettledStorage. Without it, the result is that of the finished write.
bool MainData::WriteLocal(const std::string& plainText) {
    platform::Storage& storage = *setup_.storage;
    const auto path = SaveFilePath();
    if (!storage.CreateDirectories(path.parent_path())) {
        isLastWriteFailed_ = true;
        return false;
    }
    // The text is built and enciphered on the calling thread; only the finished bytes are handed
    // over, so later changes to the state cannot leak into this save.
    if (setup_.isWritingBehind) {
        // On the engine's pool; made at the first save, once the state is on its node.
        if (!writer_)
            writer_ = std::make_unique<platform::BackgroundWriter>(*setup_.storage, GetEngine().GetWorkers());
        // How it went is known at FinishSaving or the next read of the file.
        writer_->Write(path, GetEncryption().EncryptData(plainText));
        return true;
    }
    isLastWriteFailed_ = !storage.WriteFileAtomic(path, GetEncryption().EncryptData(plainText));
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
    // The cloud gets its own text, which holds only the fields marked isInCloudCopy. Its callback
    // is empty, so the value returned below speaks of the local write alone.
    if (cloudSave_ && cloudSave_->IsAuthenticated() && isGoogleLogin)
        cloudSave_->SaveToCloud(GetEncryption().EncryptData(BuildSaveText(true)), nullptr);
    return WriteLocal(BuildSaveText(false));
}

// Resets progress and settings to those of a new save but leaves the catalogue texts and pictures
// in place. It also switches the sign-in off, so callers that want to keep the player's choice
// must restore it afterwards.
void MainData::InitData() {
    isGoogleLogin = false;
    restHintNum = kNewSaveHints;
    isMusicOn = isSoundOn = isShowStageSelectTutorial = isShowReview = isShowZoomTutorial = true;
    for (int i = 0; i < kEpisodeCount; ++i) {
        EpisodeData& episode = episodeDatas[i];
        episode.isShowStartScript = false;
        episode.isClear = false;
        // The first kReleasedEpisodes positions become playable, the others wait as "coming soon".
        episode.isUpdate = i < kReleasedEpisodes;
        for (StageData& stage : episode.stages) stage.isClear = false;
    }
    // Lets DataSave write although no save has been read: in this state the start values are what
    // should be stored.
    isNewSave_ = true;
}

// Finds out whether there is a usable save and takes only the sign-in choice from it, which
// DataLoad needs to pick its path. The progress itself is read later by DataLoad or GuestLoading.
void MainData::Load() {
    platform::Storage& storage = SettledStorage();
    const auto path = SaveFilePath();
    // Saves interrupted by a crash leave their temporary files behind.
    storage.RemoveStaleTemporaries(path.parent_path());
    if (storage.Exists(path)) {
        std::string reason = "it cannot be read";
        auto text = storage.ReadFile(path, &reason);
        // The same reason string passes through both steps, so it ends up telling which of them
        // failed.
        auto doc = text ? OpenSave(GetEncryption(), *text, reason) : std::nullopt;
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
    // InitData must come first: it sets the flag that lets DataSave write, and it switches the
    // sign-in off, so this empty state goes to the local file and not over a cloud copy.
    InitData();
    DataSave();
    isFirstPlay = true;
    isShowButton = true;
    isShowPrologue = true;
}

// Guests, and builds without a cloud service, read the local file and finish before this returns.
// Otherwise sign-in, cloud read and a time limit run side by side, and whichever reaches finish
// first tells the caller. The callback receives true on every path, so it means that loading has
// ended and not that a save was found.
void MainData::DataLoad(std::function<void(bool)> callback) {
    // Told exactly once, whatever the services do.
    auto isDone = std::make_shared<bool>(false);
    auto finish = [callback = std::move(callback), isDone] {
        // The flag is shared by all copies of this lambda, so the time limit and the service's
        // answer cannot both call the callback.
        if (*isDone) return;
        *isDone = true;
        if (callback) callback(true);
    };
    if (!isGoogleLogin || !cloudSave_) {
        UserDataLoad(LocalFileText(), false);
        finish();
        return;
    }
    // The services answer later; reach this object through its handle then.
    platform::Engine* engine = &GetEngine();
    // The id is kept instead of a pointer, because the node may be gone when the answer comes;
    // Resolve then gives null and the state is left alone.
    const platform::NodeId id = GetNode().Id();
    auto self = [engine, id]() -> MainData* {
        platform::Node* node = engine->Resolve(id);
        return node ? node->GetComponent<MainData>() : nullptr;
    };
    // The local save, unless it was read already: an answer after the wait
    // ran out must not set back what has been played since.
    auto readLocal = [](MainData& m) {
        if (!m.isLoadComplete) m.UserDataLoad(m.LocalFileText(), false);
    };
    // Started before the sign-in, so the limit also covers a service that does not answer at all.
    StartCoroutine(WaitForService(isDone, [self, finish, readLocal] {
        if (MainData* m = self()) readLocal(*m);
        finish();
    }));
    cloudSave_->AuthenticateUser([self, finish, readLocal](bool isSignedIn) {
        MainData* mainData = self();
        // The state is gone but the caller is still waiting, so finish is called all the same.
        if (!mainData) return finish();
        if (!isSignedIn || !mainData->cloudSave_) {
            readLocal(*mainData);
            if (mainData->cloudSave_ && mainData->cloudSave_->IsSignInCancelled()) {
                // The player said no: a guest from now on, and not asked again at the next start.
                mainData->GetEngine().GetLog().Info("sign-in cancelled; playing on as a guest");
                // Cleared before the save, so that the choice is stored in the file and DataSave
                // does not try the cloud.
                mainData->isGoogleLogin = false;
                mainData->DataSave();
            }
            return finish();
        }
        mainData->cloudSave_->LoadFromCloud([self, finish, readLocal](bool isRead) {
            // Only a failed read falls back to the local file here. A copy that was found has
            // already been given to UserDataLoad by the service.
            if (MainData* m = self(); m && !isRead) readLocal(*m);
            finish();
        });
    });
}

// Both arguments are taken by value, so they live in the coroutine's frame for the whole wait;
// references could dangle by the time it resumes.
platform::Coroutine MainData::WaitForService(std::shared_ptr<const bool> isDone,
                                             std::function<void()> giveUp) {
    co_await platform::WaitForSecondsRealtime(kServiceWaitSeconds);
    if (*isDone) co_return;
    GetEngine().GetLog().Warning("the games service has not answered in " +
                                 std::to_string(int(kServiceWaitSeconds)) +
                                 " s; playing on with the local save while it keeps trying");
    platform::Trace(GetEngine(), "loading: the games service is late; the local save is read");
    // Giving up does not cancel the service. A late failure finds isLoadComplete set and changes
    // nothing, while a late cloud copy can still be merged into what has been played since.
    giveUp();
}

void MainData::GuestLoading(const std::function<void(bool)>& callback) {
    UserDataLoad(LocalFileText(), false);
    if (callback) callback(true);
}

// False means that the given text was not usable, not that the state is unusable: the readers then
// fall back to the local save, a new one, or what was already loaded.
bool MainData::UserDataLoad(std::string_view str, bool isCloud) {
    return isCloud ? MergeCloud(str) : ReadLocal(str);
}

void MainData::RecoverFromBrokenLocal(const std::string& reason) {
    platform::Storage& storage = SettledStorage();
    platform::Log& log = GetEngine().GetLog();
    const auto path = SaveFilePath();
    if (storage.Exists(path)) {
        // If the broken file cannot be moved aside, saving is blocked for the run, since any write
        // would replace the only copy of it.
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
    // InitData switches the sign-in off, hence the value kept before it and put back after it.
    InitData();
    isGoogleLogin = keepLogin;
    isLoadComplete = true;
    // Writes directly and not through DataSave, which would also send this empty state to the
    // cloud for a signed-in player.
    if (!isSaveBlocked_) WriteLocal(BuildSaveText(false));
}

bool MainData::ReadLocal(std::string_view str) {
    std::string reason;
    auto doc = OpenSave(GetEncryption(), str, reason);
    // Two cases differ here. If the file on disk holds another text that opens, only the given
    // text is bad and nothing changes. If the file holds the same text, or does not open either,
    // the save itself is broken and a new one is begun.
    if (!doc) {
        // A stray text is no reason to touch a save file that reads fine.
        if (auto file = SettledStorage().ReadFile(SaveFilePath()); file && *file != str) {
            std::string fileReason;
            if (OpenSave(GetEncryption(), *file, fileReason)) {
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
    // The fields are read straight into this object, and the same object is passed as the state
    // from which fresh values are computed.
    ReadFields(values, data, *this, *this, 0, SaveFields::kData);

    // Episodes and stages that the file lacks keep their values; extra ones are ignored.
    auto episodes = SaveValues::Episodes(data);
    for (std::size_t i = 0; i < episodes.size() && i < std::size_t(kEpisodeCount); ++i) {
        EpisodeData& episode = episodeDatas[i];
        ReadFields(values, episodes[i], episode, *this, int(i), SaveFields::kEpisode);
        auto stages = Xml::Children(episodes[i], "stage");
        for (std::size_t j = 0; j < stages.size() && j < std::size_t(kStageCount); ++j)
            ReadFields(values, stages[j], episode.stages[j], *this, int(j), SaveFields::kStage);
    }
    // Set after the loop, because the file may carry false for this episode.
    episodeDatas[kAlwaysOpenEpisode].isUpdate = true;
    isLoadComplete = true;
    // Must come last: the repairs are collected while the fields above are read.
    if (values.IsRepaired()) KeepRepairedOriginal(str, values.FirstRepair());
    return true;
}

void MainData::KeepRepairedOriginal(std::string_view str, const std::string& repair) {
    // The next save rewrites the file from the repaired state: keep what it said.
    platform::Storage& storage = SettledStorage();
    // The copy is made only while the file still holds the text that was repaired; a text from
    // elsewhere, or a file saved again since, is not copied.
    if (auto file = storage.ReadFile(SaveFilePath()); file && *file == str)
        storage.CopyAside(SaveFilePath(), repair);
}

bool MainData::IsReadableCloudCopy(std::string_view text) const {
    std::string reason;
    return OpenSave(GetEncryption(), text, reason).has_value();
}

// Joins two enciphered cloud copies into one without touching the game state. The result is our
// document with values from the newest one added, and nothing is returned when either of them does
// not open, so the caller must handle that case.
std::optional<std::string> MainData::MergeCloudCopies(std::string_view opened, std::string_view ours,
                                                      bool isNews) const {
    platform::Log& log = GetEngine().GetLog();
    std::string reason;
    auto newest = OpenSave(GetEncryption(), opened, reason);
    if (!newest) {
        log.Warning("newest cloud copy cannot be read (" + reason + ")");
        return std::nullopt;
    }
    auto mine = OpenSave(GetEncryption(), ours, reason);
    if (!mine) {
        log.Warning("this install's cloud copy cannot be read (" + reason + ")");
        return std::nullopt;
    }
    const SaveValues fromOpened(log, "newest cloud copy");
    const SaveValues fromOurs(log, "cloud copy");
    pugi::xml_node newestData = Xml::SelectSingleNode(*newest, "player/data");
    pugi::xml_node ourData = Xml::SelectSingleNode(*mine, "player/data");
    MergeForCommit(fromOpened, newestData, fromOurs, ourData, *this, 0, isNews, SaveFields::kData);
    // Paired by position, as at a read; what the newest copy lacks adds nothing.
    auto newestEpisodes = SaveValues::Episodes(newestData);
    auto ourEpisodes = SaveValues::Episodes(ourData);
    // Runs over our episodes, so one that exists only in the newest copy is not carried over.
    for (std::size_t i = 0; i < ourEpisodes.size() && i < std::size_t(kEpisodeCount); ++i) {
        // A null node stands for an episode the newest copy lacks; MergeForCommit then keeps our
        // values.
        pugi::xml_node ne = i < newestEpisodes.size() ? newestEpisodes[i] : pugi::xml_node();
        MergeForCommit(fromOpened, ne, fromOurs, ourEpisodes[i], *this, int(i), isNews, SaveFields::kEpisode);
        auto newestStages = ne ? Xml::Children(ne, "stage") : std::vector<pugi::xml_node>();
        auto ourStages = Xml::Children(ourEpisodes[i], "stage");
        for (std::size_t j = 0; j < ourStages.size() && j < std::size_t(kStageCount); ++j)
            MergeForCommit(fromOpened, j < newestStages.size() ? newestStages[j] : pugi::xml_node(), fromOurs,
                           ourStages[j], *this, int(j), isNews, SaveFields::kStage);
    }
    return GetEncryption().EncryptData(Xml::Write(*mine));
}

// Merges the cloud copy with the local file into the state in memory. When the local file is
// usable the merged result is not written here and reaches the disk with the next save.
bool MainData::MergeCloud(std::string_view str) {
    platform::Storage& storage = SettledStorage();
    platform::Log& log = GetEngine().GetLog();
    std::string reason;
    auto cloud = OpenSave(GetEncryption(), str, reason);
    if (!cloud) {
        // Counts as a failed cloud read: the local file alone, nothing local lost.
        log.Warning("cloud copy cannot be read (" + reason + "); using the local save alone");
        // ReadLocal also handles a local file that is broken too, so the state is complete
        // afterwards even though false is returned.
        ReadLocal(LocalFileText());
        return false;
    }

    std::string localReason;
    auto local = OpenSave(GetEncryption(), LocalFileText(), localReason);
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
        // The new state is written out and parsed back, so that the merge below has a local
        // document to work with and needs no second path.
        local = Xml::Parse(BuildSaveText(false), "new save");
        isLocalRenewed = true;
    }

    const SaveValues fromCloud(log, "cloud copy");
    const SaveValues fromLocal(log, "save file");
    pugi::xml_node cloudData = Xml::SelectSingleNode(*cloud, "player/data");
    pugi::xml_node localData = Xml::SelectSingleNode(*local, "player/data");

    // Settings are the device's own: always the local file's. Hints: see SaveMerge::Hints.
    MergeFields(fromCloud, cloudData, fromLocal, localData, *this, *this, 0, SaveFields::kData);

    // Progress is the union of both copies, paired by position. What the cloud
    // copy lacks adds nothing; what the local file lacks keeps its value.
    auto cloudEpisodes = SaveValues::Episodes(cloudData);
    auto localEpisodes = SaveValues::Episodes(localData);
    // Runs over the game's own episodes and not over either list, as both may be shorter. With ten
    // episodes in the cloud and four in the file, the seventh joins the cloud's flags with the
    // values in memory.
    for (int i = 0; i < kEpisodeCount; ++i) {
        EpisodeData& episode = episodeDatas[i];
        pugi::xml_node ce = std::size_t(i) < cloudEpisodes.size() ? cloudEpisodes[i] : pugi::xml_node();
        pugi::xml_node le = std::size_t(i) < localEpisodes.size() ? localEpisodes[i] : pugi::xml_node();
        MergeFields(fromCloud, ce, fromLocal, le, episode, *this, i, SaveFields::kEpisode);

        auto cloudStages = ce ? Xml::Children(ce, "stage") : std::vector<pugi::xml_node>();
        auto localStages = le ? Xml::Children(le, "stage") : std::vector<pugi::xml_node>();
        for (std::size_t j = 0; j < std::size_t(kStageCount); ++j)
            MergeFields(fromCloud, j < cloudStages.size() ? cloudStages[j] : pugi::xml_node(), fromLocal,
                        j < localStages.size() ? localStages[j] : pugi::xml_node(), episode.stages[j], *this,
                        int(j), SaveFields::kStage);
    }
    episodeDatas[kAlwaysOpenEpisode].isUpdate = true;
    isLoadComplete = true;
    // Skipped for a renewed save: its text was made just now, and a broken original has already
    // been moved aside or left in place.
    if (!isLocalRenewed && fromLocal.IsRepaired())
        KeepRepairedOriginal(LocalFileText(), fromLocal.FirstRepair());
    // The old file is missing or was moved aside, so the merged state is written at once to leave
    // a readable save on disk.
    if (isLocalRenewed && !isSaveBlocked_) WriteLocal(BuildSaveText(false));
    return true;
}

// Lists the folders that play may need next: the shared ones, then those of each episode that is
// both playable and open.
std::vector<std::string> MainData::NeededAssetFolders() const {
    std::vector<std::string> folders{"Textures/Menu", "Textures/Characters", "Sounds"};
    for (std::size_t i = 0; i < episodeDatas.size(); ++i) {
        const EpisodeData& episode = episodeDatas[i];
        // An episode is open if it is the first, if the last stage of the one before is cleared,
        // or if one of its own stages is. Clearing stage 10 of episode 1 thus adds
        // Textures/Epi_02. Testing i == 0 first also keeps i - 1 within the array.
        const bool isOpen = i == 0 || episodeDatas[i - 1].stages.back().isClear ||
                            std::any_of(episode.stages.begin(), episode.stages.end(),
                                        [](const StageData& stage) { return stage.isClear; });
        if (episode.isUpdate && isOpen) folders.push_back(AssetPaths::EpisodeFolder(int(i) + 1));
    }
    return folders;
}
