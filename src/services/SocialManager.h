#pragma once

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "data/CloudSave.h"
#include "data/GameService.h"

class MainData;

// The games-service wrapper on the "MainData" object: sign-in, the cloud saved
// game and achievements.
//
// This class is the seam the save file relies on. Without a games service
// (this base behaviour) every request fails the way a real service's failure
// does: sign-in and cloud reads report false through their callback, nobody
// is signed in, and nothing is sent. The games-service wrapper fills these in.
class SocialManager : public platform::Behaviour, public GameService, public CloudSave {
public:
    using Callback = CloudSave::Callback;

    // The game state into which a cloud copy is merged (set by the factory).
    MainData* mainData = nullptr;
    bool IsEnableSaveGames = true;
    bool IsRequestEmail = false;
    bool IsRequestIdToken = false;

    // Configures and activates the client; called when the first scene starts.
    void Initialize() override;
    void SetMainData(MainData* state) override { mainData = state; }
    // Signs in; callback(true) once signed in, callback(false) otherwise. Called once.
    void AuthenticateUser(Callback callback) override;
    bool IsAuthenticated() const override;
    virtual void SignOut();
    virtual void ShowAchievements();
    // Reports the achievement done; the callback (may be empty) gets the service's answer.
    virtual void UnlockAchievement(const std::string& achieveId, Callback callback);
    // Sends the cloud copy (the enciphered Base64 text); the callback may be empty.
    void SaveToCloud(const std::string& data, Callback callback) override;
    // Reads the cloud copy: a non-empty one goes to MainData::UserDataLoad(text, true),
    // an empty one has the local file read instead; callback(true) when the read
    // succeeded, callback(false) when it failed.
    void LoadFromCloud(Callback callback) override;
};
