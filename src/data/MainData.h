#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CatalogueRecords.h"
#include "data/ContentDocument.h"
#include "data/Encryption.h"
#include "data/GameShape.h"
#include "data/Language.h"
#include "data/UiTexts.h"
#include "platform/core/Behaviour.h"

namespace platform {
class BackgroundWriter;
class DeviceInfo;
class Engine;
class Node;
class Storage;
}  // namespace platform

class AdmobManager;
class CloudSave;
class SocialManager;

// The one game-state object of the run, on the persistent node "MainData":
// the content catalogue, the player's progress and settings, the episode and
// stage being played and the start-up flags. Controllers find it by name and
// read and write its fields directly. Make it with MainData::Create.
class MainData : public platform::Behaviour {
public:
    // --- catalogue records (read once from the content document) ----------
    using PrologueData = ::PrologueData;
    using ScriptData = ::ScriptData;
    using EvidenceData = ::EvidenceData;
    using StageData = ::StageData;
    using EpisodeData = ::EpisodeData;

    // What the game state needs from the app at creation.
    struct Setup {
        // The data folder of the save file; required.
        std::shared_ptr<platform::Storage> storage;
        // The device's language and the other device queries; none: English.
        std::shared_ptr<platform::DeviceInfo> device;
        // Stands in for the system language (--lang).
        std::optional<Language> languageOverride;
        // The save file's cipher, from the settings; required.
        std::optional<Encryption> encryption;
        // Makes the games-service component on the node (it is the node's
        // CloudSave); none: no games service, the local file alone.
        std::function<SocialManager*(platform::Node&)> makeSocial;
        // Add the other service components (ads, analytics) to the node, in order.
        std::vector<std::function<void(platform::Node&, MainData&)>> services;
        // The local file is written on a thread of its own, behind the frame
        // (the app); otherwise each save is on the disk when DataSave returns.
        bool isWritingBehind = false;
        // The app's store page, which the review prompt opens (a setting).
        std::string storePage;
    };

    // The content document's resource name, and the save file under the data folder.
    static constexpr std::string_view kContentResource = ContentDocument::kResource;
    static constexpr std::string_view kSavePath = "user/player.xml";
    // Hint counts read from a save are held to 0..kMaxHints.
    static constexpr int kMaxHints = 9999;

    // --- fields, in the game's order ---------------------------------------
    std::vector<PrologueData> prologueDatas;
    std::array<EpisodeData, game::kEpisodeCount> episodeDatas{};
    bool isXmlLoadComplete = false;
    bool isReturnInGame = false;
    int episodeNum = 1;
    int stageNum = 1;
    bool isMusicOn = true;
    bool isSoundOn = true;
    Language currentLanguage = Language::English;
    int restHintNum = 2;
    bool isGoogleLogin = true;
    SocialManager* social = nullptr;
    // The screens' own texts, read with the catalogue.
    UiTexts uiTexts;
    AdmobManager* admob = nullptr;
    bool isShowButton = false;
    bool isShowStageSelectTutorial = false;
    bool isShowPrologue = false;
    bool isLoadComplete = false;
    bool isFirstPlay = false;
    bool isShowReview = false;
    bool isShowZoomTutorial = true;

    // Makes the "MainData" node with MainData and its service components, and
    // runs the creation steps (language, catalogue). When one already exists
    // it is returned unchanged: there is one per run. Throws ContentError when
    // the content document is broken (the app reports it and stops).
    static MainData* Create(platform::Engine& engine, Setup setup);

    explicit MainData(Setup setup);
    // Waits for a save still being written.
    ~MainData() override;

    // --- lifecycle ----------------------------------------------------------
    // The creation steps; run once (Create calls it, Awake otherwise).
    void Awake() override;
    // First scene start: the service components are initialised.
    void Start() override;
    // The play-time event, then the save once the full read has finished;
    // returns once that save is on the disk.
    void OnApplicationQuit() override;

    // --- catalogue ------------------------------------------------------------
    // Parses the resource "full_data" (once per run: the stage starts read the
    // same parse) and builds the catalogue from it. Throws ContentError (naming
    // element, attribute, episode and stage) on a broken document; the records
    // made so far stay and isXmlLoadComplete stays false. Reads the screens'
    // texts (resource "ui_text") too: a missing one is logged and the texts
    // read as their keys; a broken one throws ContentError.
    void XmlLoad();

    // --- save file ------------------------------------------------------------
    // Writes the local file and, when signed in with sign-in chosen, sends the
    // cloud copy. False when nothing was written (logged): a failed write, or
    // a game state that was never read nor made new, which must not replace the file.
    // Written behind the frame, true means the save was handed to the writer:
    // FinishSaving tells how that went.
    bool DataSave();
    // Waits for the local file writes still under way; false when one failed
    // (logged; the file keeps what it held). Every read of the file waits so too.
    bool FinishSaving();
    // The first read at start-up: with a file only "google_login" is read; without
    // one (or with one that cannot be read, which is kept aside) a new save is
    // made and written and the prologue is to play.
    void Load();
    // The game state of a new save (the language is kept).
    void InitData();
    // The full read, signing in and merging the cloud copy when sign-in was
    // chosen; callback(true) once it has finished, always exactly once. A
    // games service that has not answered within kServiceWaitSeconds (real
    // time) does not hold the game up: the local save is read and the
    // callback told; the request goes on, and a late cloud copy merges as on
    // time. A cancelled sign-in makes the player a guest, saved; a failed one
    // keeps the choice, so the next start tries again.
    void DataLoad(std::function<void(bool)> callback);
    static constexpr float kServiceWaitSeconds = 15;
    // The local file alone, then callback(true).
    void GuestLoading(const std::function<void(bool)>& callback);
    // Reads one enciphered save text: the local file's (isCloud false) or the
    // cloud copy, merged with the local file (isCloud true). False when `str`
    // could not be read: a broken local file is kept aside and play goes on
    // from a new save; a broken cloud copy leaves the local file alone in use.
    bool UserDataLoad(std::string_view str, bool isCloud);

    // Whether an enciphered cloud copy reads as a save (the games service
    // passes over one that does not).
    bool IsReadableCloudCopy(std::string_view text) const;
    // The cloud copy to commit on top of `opened`, the newest cloud copy:
    // `ours` (this install's cloud copy) with every stage, episode and
    // dialogue flag that `opened` has set, so a commit never drops progress
    // another install committed. The hint stock is ours, or the larger of the
    // two when `opened` is news from another install (`isNews`): a count this
    // run already merged must not undo the hints spent since. Enciphered;
    // nothing when either text is not a save.
    std::optional<std::string> MergeCloudCopies(std::string_view opened, std::string_view ours,
                                                bool isNews) const;

    // The text of a view in the current language.
    const std::string& Localized(const LocalizedText& text) const { return text[int(currentLanguage)]; }
    // A text of the screens in the current language.
    const std::string& UiText(UiKey key) const { return uiTexts.Get(key, currentLanguage); }
    // The save file's full path.
    std::filesystem::path SaveFilePath() const;
    // The asset folders play needs by now: the menu's art, the portraits, the
    // sounds and the pictures of every episode open to the player (released,
    // and the first one or the one before it cleared). A browser fetches them
    // before the menu and as episodes open.
    std::vector<std::string> NeededAssetFolders() const;
    // The local file's content, or empty when there is none.
    std::string LocalFileText() const;
    // The language chosen from the device at creation (a new save's language).
    Language SystemChosenLanguage() const { return systemLanguage_; }
    const std::shared_ptr<platform::DeviceInfo>& Device() const { return setup_.device; }
    // The app's store page address as the settings give it (unchecked).
    const std::string& StorePage() const { return setup_.storePage; }
    // The data folder, once the writes under way have finished.
    platform::Storage& GetStorage() const { return SettledStorage(); }
    // The content document as XmlLoad parsed it; nullptr before a load went through.
    const ContentDocument* Content() const { return content_.get(); }
    // The cipher of the save file and the cloud copy.
    const Encryption& GetEncryption() const { return *setup_.encryption; }

private:
    platform::Coroutine WaitForService(std::shared_ptr<const bool> isDone, std::function<void()> giveUp);
    void RunCreationSteps();
    bool WriteLocal(const std::string& plainText);
    std::string BuildSaveText(bool isCloudCopy) const;
    bool ReadLocal(std::string_view str);
    bool MergeCloud(std::string_view str);
    // Moves a local file that cannot be read out of the way and starts over from a new save.
    void RecoverFromBrokenLocal(const std::string& reason);
    // A read had to repair a value: copy the file aside while it still holds `str`.
    void KeepRepairedOriginal(std::string_view str, const std::string& repair);

    // The storage once the save being written is on the disk: every file
    // access here goes through it, so reads see the latest save.
    platform::Storage& SettledStorage() const;

    Setup setup_;
    std::unique_ptr<platform::BackgroundWriter> writer_;
    std::shared_ptr<const ContentDocument> content_;
    CloudSave* cloudSave_ = nullptr;  // the games service's side of the save: social, seen from here
    Language systemLanguage_ = Language::English;
    bool isCreated_ = false;
    bool isNewSave_ = false;      // the state is a new save made this run (InitData)
    bool isSaveBlocked_ = false;  // an unreadable file could not be moved aside: never overwrite it
    mutable bool isLastWriteFailed_ = false;
};
