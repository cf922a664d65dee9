#ifdef __EMSCRIPTEN__

#include "app/WebHost.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/App.h"
#include "data/GameShape.h"
#include "data/MainData.h"
#include "platform/assets/AssetDownloads.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Trace.h"
#include "platform/device/Input.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/services/ServiceHost.h"
#include "platform/services/SystemScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"

namespace {

// --- The page's side (web/pre.js keeps it on Module.sl) ---------------------
// These bodies are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, sl_js_want, (const char* folder), { Module.sl.want(UTF8ToString(folder)); });
EM_JS(int, sl_js_is_ready, (const char* folder), { return Module.sl.isReady(UTF8ToString(folder)) ? 1 : 0; });
EM_JS(double, sl_js_progress, (), { return Module.sl.progress(); });
EM_JS(int, sl_js_failure, (char* buffer, int capacity), {
  const failure = Module.sl.packs.failure;
  if (!failure) return 0;
  stringToUTF8(failure, buffer, capacity);
  return 1;
});
EM_JS(void, sl_js_retry, (), { Module.sl.retry(); });
// The next page event: 0 none, 1 back key, 2 text (in buffer), 3 backspace, 4 enter.
EM_JS(int, sl_js_next_event, (char* buffer, int capacity), {
  const e = Module.sl.events.shift();
  if (!e) return 0;
  if (e.type === "back") return 1;
  if (e.type === "text") { stringToUTF8(e.text, buffer, capacity); return 2; }
  return e.type === "backspace" ? 3 : 4;
});
EM_JS(void, sl_js_show_field, (int shown, double left, double top, double width, double height), {
  Module.sl.showTextField(shown ? [left, top, width, height] : null);
});
EM_JS(double, sl_js_safe_top, (), { return Module.sl.safeTop(); });
EM_JS(void, sl_js_open_url, (const char* url), { Module.sl.openUrl(UTF8ToString(url)); });
EM_JS(void, sl_js_ended, (), { Module.sl.ended(); });
EM_JS(int, sl_js_language, (char* buffer, int capacity), {
  stringToUTF8(navigator.language || "", buffer, capacity);
  return 1;
});
EM_JS(int, sl_js_online, (), { return navigator.onLine ? 1 : 0; });
// Milliseconds since the player last touched, clicked, typed or the page resized.
EM_JS(double, sl_js_since_input, (), { return performance.now() - Module.sl.lastInput; });
// The loop's pace: 0 the animation frames, else a frame every that many milliseconds
// (web/pre.js's wake() puts it back on the animation frames at the next input).
EM_JS(void, sl_js_set_pace, (int ms), { Module.sl.setPace(ms); });
// clang-format on

// Asset folders fetched by the page in packs; ready once the pack is in the
// in-memory file system under the asset root.
class PageDownloads : public platform::AssetDownloads {
public:
    void Want(const std::string& folder) override { sl_js_want(folder.c_str()); }
    bool IsReady(const std::string& folder) const override { return sl_js_is_ready(folder.c_str()) != 0; }
    float Progress() const override { return float(sl_js_progress()); }
    std::optional<std::string> Failure() const override {
        char buffer[512];
        if (!sl_js_failure(buffer, sizeof buffer)) return std::nullopt;
        return std::string(buffer);
    }
    void Retry() override { sl_js_retry(); }
};

struct Host {
    std::unique_ptr<App> app;
    std::shared_ptr<PageDownloads> downloads;
    int frame = 0;
    // The times (ms) of the frames of the last second that changed the picture.
    std::deque<double> changedAt;
    std::uint64_t changedFrames = 0;
    int changedInARow = 0;
    double restSince = -1;  // ms; -1 while not at rest
    int safeTop = -1;
    bool isFieldShown = false;
    platform::Rect fieldBox{};
};

Host* host = nullptr;

// The page's events of this frame, into the engine's input.
void PumpPageEvents(platform::Engine& engine) {
    platform::Input& input = engine.GetInput();
    char buffer[1024];
    for (int kind; (kind = sl_js_next_event(buffer, sizeof buffer)) != 0;) {
        if (kind == 1)
            input.QueueBackKey();
        else if (kind == 2)
            input.QueueText(buffer);
        else if (kind == 3)
            input.QueueEditKey(platform::EditKey::Backspace);
        else
            input.QueueEditKey(platform::EditKey::Enter);
    }
}

// The cut-out at the top of a phone's screen (CSS env(safe-area-inset-top)),
// in output pixels, as the game's safe top; it changes when the phone turns.
void FollowSafeTop(Host& h) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    if (cssWidth <= 0) return;
    const double pixelsPerCss = double(h.app->GetDevice()->OutputWidth()) / cssWidth;
    const int top = int(std::lround(sl_js_safe_top() * pixelsPerCss));
    if (top == h.safeTop) return;
    h.safeTop = top;
    h.app->GetInput()->SetSafeTop(top);
}

// A screen asking for typed text gets a field of the page laid over its own,
// so a phone shows its keyboard; the field's typing comes back as page events.
void FollowTextField(Host& h, platform::Engine& engine) {
    const platform::SystemScreen* screen = nullptr;
    if (auto* services = platform::ServiceHost::Find(engine)) screen = services->Top();
    std::optional<platform::Rect> box = screen ? screen->TextField() : std::nullopt;
    if (!box) {
        if (h.isFieldShown) sl_js_show_field(0, 0, 0, 0, 0);
        h.isFieldShown = false;
        return;
    }
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const double k = cssWidth / platform::SystemScreen::kWidth;  // screen units to CSS pixels
    if (h.isFieldShown && *box == h.fieldBox) return;
    h.isFieldShown = true;
    h.fieldBox = *box;
    sl_js_show_field(1, box->x * k, box->y * k, box->width * k, box->height * k);
}

// Episodes open during play (a last stage cleared): their pictures are asked
// for at once, so they are there when the menu or the stage needs them.
void WantOpenEpisodes(Host& h, platform::Engine& engine) {
    // Before the menu the loading scene asks; the start-up scenes leave the
    // network to the page's own start.
    const std::string& scene = engine.ActiveSceneName();
    if (scene != game::scenes::kStageSelect && scene != game::scenes::kMainGame) return;
    platform::Node* node = engine.Find("MainData");
    MainData* data = node ? node->GetComponent<MainData>() : nullptr;
    if (!data) return;
    for (const std::string& folder : data->NeededAssetFolders()) h.downloads->Want(folder);
}

// At rest the loop leaves the animation frames for a frame every 100 ms, and
// every 250 ms after two seconds of rest (the desktop window slows to 20 a
// second): at rest when half a second went by with nothing new on the
// screen, or, a second after the last input, when the picture changes a few
// times a second at most and never two frames in a row (the stage's clock
// ticking). Any input puts the loop back on the animation frames at once (the
// page's wake()); an animation does at its second frame.
void FollowRest(Host& h) {
    const platform::SdlDevice& device = *h.app->GetDevice();
    const double now = emscripten_get_now();
    const bool isChanged = device.ChangedFrames() != h.changedFrames;
    h.changedInARow = isChanged ? h.changedInARow + 1 : 0;
    if (isChanged) {
        h.changedFrames = device.ChangedFrames();
        h.changedAt.push_back(now);
    }
    while (!h.changedAt.empty() && h.changedAt.front() < now - 1000) h.changedAt.pop_front();
    constexpr int kStillFrames = 30;        // the desktop's half a second
    constexpr double kInputGone = 1000;     // ms
    constexpr std::size_t kFewChanges = 6;  // a second
    const double sinceInput = sl_js_since_input();
    const bool isAtRest =
        h.changedInARow < 2 && (device.UnchangedInARow() > kStillFrames ||
                                (sinceInput > kInputGone && h.changedAt.size() <= kFewChanges));
    if (!isAtRest)
        h.restSince = -1;
    else if (h.restSince < 0 || sinceInput < now - h.restSince)
        h.restSince = now;                               // rest begins, or begins again after an input
    constexpr int kRestPace = 100, kDeepRestPace = 250;  // ms
    constexpr double kDeepRestAfter = 2000;              // ms
    sl_js_set_pace(!isAtRest ? 0 : now - h.restSince > kDeepRestAfter ? kDeepRestPace : kRestPace);
}

void Frame() {
    Host& h = *host;
    platform::Engine& engine = *h.app->GetEngine();
    PumpPageEvents(engine);
    if (h.frame % 30 == 0) {
        FollowSafeTop(h);
        if (h.frame > 0) WantOpenEpisodes(h, engine);
    }
    FollowTextField(h, engine);
    ++h.frame;
    if (h.app->RunFrame()) {
        FollowRest(h);
        return;
    }
    emscripten_cancel_main_loop();
    h.app->Finish();
    sl_js_ended();
}

// Screen pixels (origin bottom-left) to CSS pixels of the canvas (origin top-left).
std::pair<double, double> ScreenToCss(platform::Vec3 screen) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    platform::SdlDevice& device = *host->app->GetDevice();
    const double k = cssWidth > 0 ? double(device.OutputWidth()) / cssWidth : 1;
    return {screen.x / k, (double(device.OutputHeight()) - screen.y) / k};
}

void Locate(const platform::Node& node, std::string_view name, bool isAnyState, platform::Camera& camera,
            std::string& out) {
    if (!isAnyState && !node.IsActiveInHierarchy()) return;
    if (node.Name() == name) {
        if (auto* rect = node.GetComponent<platform::RectTransform>()) {
            const platform::Rect box = rect->WorldRect();
            auto [left, top] = ScreenToCss(camera.WorldToScreenPoint({box.x, box.YMax(), 0}));
            auto [right, bottom] = ScreenToCss(camera.WorldToScreenPoint({box.XMax(), box.y, 0}));
            const auto* button = node.GetComponent<platform::Button>();
            char item[160];
            std::snprintf(item, sizeof item, "%s[%.1f,%.1f,%.1f,%.1f,%d]", out.empty() ? "" : ",", left, top,
                          right - left, bottom - top, button && button->interactable ? 1 : 0);
            out += item;
        }
    }
    for (const auto& child : node.Children()) Locate(*child, name, isAnyState, camera, out);
}

}  // namespace

// For the browser tests: where the active nodes of a name are on the page
// (with isAnyState, the hidden ones too: a layout's guides), as JSON
// [[left, top, width, height, interactable], ...] in CSS pixels of the
// canvas; the game's own layout decides, so the tests follow it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sl_web_locate(const char* name, int isAnyState) {
    static std::string out;
    out.clear();
    platform::Engine* engine = host && host->app ? host->app->GetEngine() : nullptr;
    platform::Camera* camera = engine ? platform::Camera::Main(*engine) : nullptr;
    if (camera)
        for (const auto& root : engine->Roots()) Locate(*root, name, isAnyState != 0, *camera, out);
    out = "[" + out + "]";
    return out.c_str();
}

// For the browser tests: a world point (the stage's traced spots) in CSS pixels of the canvas.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sl_web_world_to_page(double x, double y) {
    static std::string out;
    platform::Engine* engine = host && host->app ? host->app->GetEngine() : nullptr;
    platform::Camera* camera = engine ? platform::Camera::Main(*engine) : nullptr;
    if (!camera) return "null";
    auto [left, top] = ScreenToCss(camera->WorldToScreenPoint({float(x), float(y), 0}));
    char text[64];
    std::snprintf(text, sizeof text, "[%.1f,%.1f]", left, top);
    out = text;
    return out.c_str();
}

// For the browser tests and benchmarks: the device's frame counts as JSON
// {"frames", "changed", "partial", "skipped"}: frames finished, those that
// drew something new, those of them that redrew only what changed, and those
// left on the screen as they were.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sl_web_frame_counts() {
    static std::string out;
    const platform::SdlDevice* device = host && host->app ? host->app->GetDevice() : nullptr;
    if (!device) return "null";
    char text[160];
    std::snprintf(text, sizeof text, "{\"frames\":%llu,\"changed\":%llu,\"partial\":%llu,\"skipped\":%llu}",
                  static_cast<unsigned long long>(device->FrameCount()),
                  static_cast<unsigned long long>(device->ChangedFrames()),
                  static_cast<unsigned long long>(device->PartialFrames()),
                  static_cast<unsigned long long>(device->SkippedFrames()));
    out = text;
    return out.c_str();
}

int WebHost::Run(int argc, char** argv) {
    // Keys reach the game through the page (Escape, the text field): SDL
    // listens on the canvas only, so it never takes a key from the field.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    AppOptions options;
    if (auto code = AppOptions::Parse(argc, argv, options)) return *code;
    // The window takes the page's size in CSS pixels; the device draws at
    // the screen's pixel ratio.
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    if (options.width <= 0 && cssWidth > 0) options.width = int(cssWidth);
    if (options.height <= 0 && cssHeight > 0) options.height = int(cssHeight);
    host = new Host;
    host->app = std::make_unique<App>(std::move(options));
    host->downloads = std::make_shared<PageDownloads>();
    if (auto code = host->app->Start()) {
        sl_js_ended();
        return *code;
    }
    host->app->GetEngine()->GetAssets().SetDownloads(host->downloads);
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}

std::string WebDeviceInfo::SystemLanguage() const {
    char buffer[64];
    sl_js_language(buffer, sizeof buffer);
    std::string tag(buffer);
    // "ko-KR" -> "ko"
    if (auto dash = tag.find('-'); dash != std::string::npos) tag.resize(dash);
    for (char& c : tag) c = char(std::tolower(static_cast<unsigned char>(c)));
    return tag;
}

bool WebDeviceInfo::IsInternetReachable() const {
    return sl_js_online() != 0;
}

bool WebDeviceInfo::OpenAddress(std::string_view address) {
    if (!address.starts_with("https://")) return false;
    sl_js_open_url(std::string(address).c_str());
    return true;
}

#endif
