/*
 * Holds the game's display name and hands out the SL_VERSION macro.
 */
#include "app/GameInfo.h"

std::string_view GameInfo::Name() {
    return "Second Look";
}
std::string_view GameInfo::Version() {
    return SL_VERSION;
}
