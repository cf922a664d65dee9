#pragma once

#include <optional>
#include <string>

namespace platform {

// Asset folders that arrive after the start, such as a browser fetching an
// episode's pictures the first time they are needed. Where every folder is
// there from the start (a desktop install) the assets have none of this.
// Called on the main thread only.
class AssetDownloads {
public:
    virtual ~AssetDownloads() = default;
    // Asks for a folder of the asset tree ("Textures/Epi_02"); nothing when it
    // is there already or on its way.
    virtual void Want(const std::string& folder) = 0;
    // True when the folder is there.
    virtual bool IsReady(const std::string& folder) const = 0;
    // How much of what was asked for has arrived, 0 to 1 (1: all of it).
    virtual float Progress() const = 0;
    // Why a fetch failed (the server gone, a missing file), until Retry().
    virtual std::optional<std::string> Failure() const = 0;
    // Asks again for every folder that failed.
    virtual void Retry() = 0;
};

}  // namespace platform
