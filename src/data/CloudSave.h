#pragma once

#include <functional>
#include <string>

class MainData;

// What the save file asks of the games service: sign-in and the cloud copy.
// The games-service wrapper (SocialManager, on the "MainData" object)
// implements it; the game state reaches the service only through it, so the
// data folder does not depend on the services above it.
class CloudSave {
public:
    using Callback = std::function<void(bool)>;

    virtual ~CloudSave() = default;
    // The game state into which a cloud copy is merged; called once at creation.
    virtual void SetMainData(MainData* mainData) = 0;
    // Signs in; callback(true) once signed in, callback(false) otherwise.
    virtual void AuthenticateUser(Callback callback) = 0;
    virtual bool IsAuthenticated() const = 0;
    // The last sign-in ended because the player cancelled it (not a failure).
    virtual bool IsSignInCancelled() const { return false; }
    // Sends the cloud copy (the enciphered Base64 text); the callback may be empty.
    virtual void SaveToCloud(const std::string& data, Callback callback) = 0;
    // Reads the cloud copy and hands a non-empty one to MainData::UserDataLoad(text, true);
    // callback(true) when the read succeeded.
    virtual void LoadFromCloud(Callback callback) = 0;
};
