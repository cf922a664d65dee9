#pragma once

#include <string>
#include <string_view>

// Where the game's pictures live in the asset tree. Paths are resource names:
// relative to the asset root and without extension, as the engine's assets
// look them up; the files on disk add kPictureExtension. The generator writes
// to these paths, the checker and the game read from them. Standard library
// only, so the content tools can share it.
class AssetPaths {
public:
    static constexpr std::string_view kPictureExtension = ".png";

    // "01" to "09", then "10".
    static std::string TwoDigits(int n) { return (n >= 0 && n <= 9 ? "0" : "") + std::to_string(n); }
    // "Textures/Epi_01": the folder of an episode's pictures.
    static std::string EpisodeFolder(int episode) { return "Textures/Epi_" + TwoDigits(episode); }
    // "Textures/Epi_01/img_ep_01_st_03": a stage's picture, both versions stacked.
    static std::string StagePicture(int episode, int stage) {
        const std::string ee = TwoDigits(episode);
        return EpisodeFolder(episode) + "/img_ep_" + ee + "_st_" + TwoDigits(stage);
    }
    // "Textures/Epi_01/<name>": another picture of the episode (its clear picture).
    static std::string EpisodePicture(int episode, std::string_view name) {
        return EpisodeFolder(episode) + "/" + std::string(name);
    }
    // "Textures/Epi_01/img_<image>": an evidence picture, by the document's img_name.
    static std::string EvidencePicture(int episode, std::string_view image) {
        return EpisodeFolder(episode) + "/img_" + std::string(image);
    }
    // "Textures/Characters/<name>": a portrait.
    static std::string Portrait(std::string_view name) { return "Textures/Characters/" + std::string(name); }
    // "Textures/UI/<name>": a piece of the interface.
    static std::string Ui(std::string_view name) { return "Textures/UI/" + std::string(name); }
};
