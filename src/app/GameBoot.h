#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppOptions.h"

namespace platform {
class DeviceInfo;
class Engine;
class Log;
class Settings;
}  // namespace platform
struct ServiceSettings;

// Makes the two objects that live for the whole run ("MainData" with its
// catalogue, "SoundManager") before the first scene is built. For
// development and tests it also starts further on: in a named scene, or
// playing a stage (the save is read, Load then the full read DataLoad: the
// guest path unless sign-in was saved, then "MainGame" loads with the chosen
// episode and stage).
class GameBoot {
public:
    // The device the game runs on: a desktop system, or a browser.
    static std::shared_ptr<platform::DeviceInfo> MakeDeviceInfo(platform::Log& log);
    // An "E-S" pair, episode and stage each from 1 to its count; nothing when malformed.
    static std::optional<std::pair<int, int>> ParseStage(std::string_view text);
    // The folders of the asset tree that every stage reads from.
    static constexpr const char* kRequiredFolders[] = {"Textures/UI"};
    // Throws, naming the asset root and the folder, when one of them is missing.
    static void CheckAssetTree(platform::Engine& engine);
    // Checks the asset tree, takes the save cipher's key from the settings and makes the game state
    // with its services (once per engine). Throws with a clear message on a bad key or content.
    static void Prepare(platform::Engine& engine, const AppOptions& options,
                        const platform::Settings& settings, const ServiceSettings& services);
    // --scene NAME for a scene after the first: the save's first read (as
    // the first scene does), then "Title" or "Loading" at once, or any later
    // scene once the full read (as the loading scene does) has answered.
    static void StartScene(platform::Engine& engine, const std::string& name);
    // Reads the save and loads "MainGame" on episode e, stage s. With
    // options.isSignIn games-service sign-in is chosen first (and saved), as
    // the title's choice does; with options.isShowAchievements the service's
    // achievements screen opens once the read has signed in.
    static void StartStage(platform::Engine& engine, int episode, int stage, const AppOptions& options = {});
    // The same read, then the episode-select scene "StageSelect".
    static void StartMenu(platform::Engine& engine, const AppOptions& options = {});
};
