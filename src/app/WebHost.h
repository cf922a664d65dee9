#pragma once

#ifdef __EMSCRIPTEN__

#include <memory>
#include <string>
#include <string_view>

#include "platform/device/DeviceInfo.h"

class App;

// The browser build's side of the app: the page owns the loop, so the game
// runs one App frame per animation frame and never blocks. Between frames it
// carries the page's events into the game (the back button, Escape, the text
// field the phone's keyboard types into, the cut-out) and asks the page for
// the asset folders play needs next. The page's half is web/pre.js.
class WebHost {
public:
    // Starts the app and hands the loop to the browser; returns at once.
    static int Run(int argc, char** argv);
};

// DeviceInfo in a browser: the language the browser prefers, whether it
// thinks it is online, and addresses opened in a new tab.
class WebDeviceInfo : public platform::DeviceInfo {
public:
    std::string SystemLanguage() const override;
    bool IsInternetReachable() const override;
    bool OpenAddress(std::string_view address) override;
};

#endif
