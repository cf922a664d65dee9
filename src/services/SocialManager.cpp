#include "services/SocialManager.h"

void SocialManager::Initialize() {}

void SocialManager::AuthenticateUser(Callback callback) {
    if (callback) callback(false);
}

bool SocialManager::IsAuthenticated() const {
    return false;
}

void SocialManager::SignOut() {}

void SocialManager::ShowAchievements() {}

void SocialManager::UnlockAchievement(const std::string&, Callback callback) {
    if (callback) callback(false);
}

void SocialManager::SaveToCloud(const std::string&, Callback callback) {
    if (callback) callback(false);
}

void SocialManager::LoadFromCloud(Callback callback) {
    if (callback) callback(false);
}
