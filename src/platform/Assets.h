#pragma once

namespace platform {

class Log;

// Text and image resources looked up by path without extension under an asset
// root (filled in by the storage work).
class Assets {
public:
    explicit Assets(Log& log) : log_(log) {}

private:
    Log& log_;
};

}  // namespace platform
