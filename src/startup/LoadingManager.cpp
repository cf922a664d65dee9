/*
 * Runs the loading screen as a chain of coroutines that ends in the stage selection. Start sizes
 * the full-screen images and launches FadeInAndRead, which uncovers the screen, sets the label
 * typing and asks MainData for the save. The answer to that read starts AwaitAssetsThenMenu, which
 * polls the downloads frame by frame where there are any and then loads the next scene. The
 * label's tween runs beside all this and is not waited for.
 */
#include "startup/LoadingManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/GameShape.h"
#include "data/MainData.h"
#include "platform/assets/AssetDownloads.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Node.h"
#include "platform/core/Trace.h"
#include "platform/device/Input.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace platform;

void LoadingManager::Awake() {
    Engine& engine = GetEngine();
    if (!canvas) canvas = Canvas::Find(engine);
    if (Node* node = engine.Find("MainData")) mainData = node->GetComponent<MainData>();
}

void LoadingManager::Start() {
    const Vec2 size = canvas ? canvas->Size() : Vec2(Canvas::kReferenceWidth, 960);
    for (Image* full : {fadeGround, backGround})
        if (full) full->GetNode().GetComponent<RectTransform>()->SetSizeDelta(size);
    // The episode list's pictures decode on a worker while the save is read,
    // so its build finds them ready; where they arrive from a server, once
    // they are there.
    if (!GetEngine().GetAssets().Downloads()) GetEngine().PrefetchSceneArt(game::scenes::kStageSelect);
    StartCoroutine(FadeInAndRead());
}

Coroutine LoadingManager::FadeInAndRead() {
    co_await WaitForSeconds(1);
    co_await TweenAlpha(fadeGround, 0, 0.5f).SetLink(*this);
    if (loadingText) {
        loadingText->text = std::string(kLabel);
        // The speed follows from the length, so a round lasts kTypeSeconds whatever the label: ten
        // visible characters over 3 s give about 3.3 per second.
        const float charsPerSecond = float(loadingText->VisibleLength()) / kTypeSeconds;
        TweenText(loadingText, charsPerSecond).SetLoops(-1, LoopType::Restart).SetLink(*this);
    }
    // Set before the request goes out, so IsReading() already holds if the answer comes back at
    // once.
    isReading_ = true;
    if (!mainData) co_return;
    // The read may answer after this scene is gone (a quit, a scene load): by handle.
    mainData->DataLoad(Bind(*this, [](LoadingManager& self, bool isDone) {
        // A read that answers while the app quits leads nowhere.
        if (!isDone || self.GetEngine().IsQuitRequested()) return;
        Trace(self.GetEngine(), "loading: the save is read");
        self.StartCoroutine(self.AwaitAssetsThenMenu());
    }));
}

Coroutine LoadingManager::AwaitAssetsThenMenu() {
    Engine& engine = GetEngine();
    // Without a downloader there is nothing to wait for, and control drops straight to LoadScene.
    if (AssetDownloads* downloads = engine.GetAssets().Downloads(); downloads && mainData) {
        const std::vector<std::string> folders = mainData->NeededAssetFolders();
        for (const std::string& folder : folders) downloads->Want(folder);
        // Capturing folders by reference holds across the waits below because the vector lives in
        // the coroutine's frame. An empty list counts as ready, so the loop is then skipped.
        auto isAllReady = [&folders, downloads] {
            return std::all_of(folders.begin(), folders.end(),
                               [downloads](const std::string& f) { return downloads->IsReady(f); });
        };
        // Keeps a lasting failure from being traced again each frame; a retry clears it, so a
        // second failure is reported anew.
        bool isFailShown = false;
        while (!isAllReady()) {
            if (auto failure = downloads->Failure()) {
                if (!isFailShown) {
                    Trace(engine, "loading: fetch failed: " + *failure);
                    if (statusText) statusText->text = "Could not load the pictures.\nTap to try again.";
                    isFailShown = true;
                }
                if (engine.GetInput().IsPointerDown()) {
                    Trace(engine, "loading: retry");
                    downloads->Retry();
                    isFailShown = false;
                    // The same tap must not count as a second retry.
                    while (engine.GetInput().IsPointerDown()) co_await NextFrame();
                }
            } else if (statusText) {
                // The cast cuts the fraction off: 0.999 shows as 99 %, and 100 % needs a progress
                // of 1.
                statusText->text = std::to_string(int(downloads->Progress() * 100)) + " %";
            }
            co_await NextFrame();
        }
        if (statusText) statusText->text.clear();
        Trace(engine, "loading: pictures ready");
        engine.PrefetchSceneArt(game::scenes::kStageSelect);
    }
    engine.LoadScene(game::scenes::kStageSelect);
}
