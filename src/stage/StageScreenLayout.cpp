/*
 * Turns the screen's size and cut-out into a vertical plan, then places the stage's nodes by it.
 * Update makes a new plan only when the screen differs from the one last applied. Apply writes the
 * plan out, in world units for the backdrop, frames and minimap and in canvas units for the HUD
 * and overlays.
 */
#include "stage/StageScreenLayout.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"

using platform::Vec2;
using platform::Vec3;

StagePlan StagePlan::For(const platform::Screen& screen, const platform::Canvas& canvas) {
    StagePlan p;
    p.canvasSize = canvas.Size();
    p.unsafe = canvas.UnsafeHeight();
    // Only an exact 3:4 matches: 768 x 1024 gives 3072 on both sides.
    p.hud = screen.width * 4 == screen.height * 3 ? 0.7f : 1.0f;
    const float topReserve = kTopBar * p.hud + kSlotRow + p.unsafe;
    const float available = p.canvasSize.y - topReserve - kBottomBar * p.hud;
    const float blockH = 2 * kFrameH + kFrameGap;
    // A 640 x 960 canvas with hud 1 and no cut-out leaves 960 - 122 - 76 = 762, just the block's
    // height, so k is 1. The floor of 0.1 keeps the scale positive when the bars leave no room.
    p.k = std::max(0.1f, std::min({1.0f, available / blockH, (p.canvasSize.x - 20) / kFrameW}));
    const float spare = std::max(0.0f, available - blockH * p.k);
    p.topBar = kTopBar + spare * 0.5f;
    p.bottomBar = kBottomBar + spare * 0.5f;
    // y runs up from the canvas centre: in that example the block's top is 480 - 122 = 358 and
    // firstY is 170.5.
    const float blockTop = p.canvasSize.y * 0.5f - topReserve - spare * 0.5f;
    p.firstY = blockTop - kFrameH * p.k * 0.5f;
    p.secondY = p.firstY - (kFrameH + kFrameGap) * p.k;
    p.frameScale = kFrameW * p.k * kWorldPerCanvas;
    p.halfHeight = platform::Camera::HalfHeightFor(screen);
    return p;
}

void StageScreenLayout::Update() {
    const auto& screen = GetEngine().GetScreen();
    if (isApplied_ && screen.width == applied_.width && screen.height == applied_.height &&
        screen.safeArea == applied_.safeArea)
        return;
    // Without a canvas nothing is recorded as applied, so the next Update tries again.
    if (auto* canvas = platform::Canvas::Find(GetEngine())) Apply(StagePlan::For(screen, *canvas));
}

void StageScreenLayout::Apply(const StagePlan& p) {
    // The engine's screen is recorded, so the plan must be made for that screen or Update will
    // take it as done.
    applied_ = GetEngine().GetScreen();
    isApplied_ = true;
    const float u = StagePlan::kWorldPerCanvas;

    if (auto* art = backdrop->GetComponent<platform::SpriteRenderer>(); art && art->sprite) {
        Vec2 size = art->sprite->Size();
        // The larger ratio fills both the view's width of 6 and its height; the other axis may
        // overflow.
        float cover = std::max(6.0f / size.x, p.halfHeight * 2 / size.y);
        backdrop->SetLocalScale({cover, cover, 1});
    }
    const float frameH = p.frameScale * (StagePlan::kFrameH / StagePlan::kFrameW);
    auto placeFrame = [&](platform::Node* frame, platform::Node* border, float y) {
        frame->SetPosition({0, y * u, 0});
        frame->SetLocalScale({p.frameScale, p.frameScale, 1});
        border->SetPosition({0, y * u, 0});
        if (auto* art = border->GetComponent<platform::SpriteRenderer>(); art && art->sprite) {
            // 16:10 art with a rim of 4 % on each side.
            Vec2 size = art->sprite->Size();
            // Width and height grow by the same world amount, so the rim is even: a frame 5.625
            // across adds 0.225 to both.
            border->SetLocalScale(
                {p.frameScale * 1.04f / size.x, (frameH + p.frameScale * 0.04f) / size.y, 1});
        }
    };
    placeFrame(first, firstBorder, p.firstY);
    placeFrame(second, secondBorder, p.secondY);
    // The minimap: 2 x 1 of its own units at the first frame's top-right corner.
    const float miniScale = std::min(1.0f, p.frameScale * 0.3f);
    // Half of the scaled 2 x 1 size and a margin of 0.1 are taken off the corner to get the node's
    // centre.
    miniMap->SetPosition(
        {p.frameScale * 0.5f - miniScale - 0.1f, p.firstY * u + frameH * 0.5f - miniScale * 0.5f - 0.1f, 0});
    miniMap->SetLocalScale({miniScale, miniScale, 1});

    // The bars span the screen; the groups over them shrink on 3:4.
    topBar->SetSizeDelta({0, p.topBar * p.hud + p.unsafe});
    bottomBar->SetSizeDelta({0, p.bottomBar * p.hud});
    // Not multiplied by hud, since the group's node takes hud as its scale below; the bars'
    // backgrounds are not scaled there.
    top->SetSizeDelta({0, p.topBar + p.unsafe});
    bottom->SetSizeDelta({0, p.bottomBar});
    // Everything on top sits below the cut-out.
    clock->SetAnchoredPosition({0, -p.topBar * 0.5f - p.unsafe});
    lefttop->SetAnchoredPosition({14, -p.unsafe - p.topBar * 0.5f * p.hud});
    righttop->SetAnchoredPosition({-14, -p.unsafe - p.topBar * 0.5f * p.hud});
    for (platform::RectTransform* row : {slotRowBack, findChecks})
        row->SetAnchoredPosition({0, -p.topBar * p.hud - p.unsafe});
    for (platform::RectTransform* group : {top, lefttop, righttop, bottom})
        group->GetNode().SetLocalScale({p.hud, p.hud, 1});

    tutorial->SetAnchoredPosition({0, p.firstY});
    card->SetAnchoredPosition({0, (p.firstY + p.secondY) * 0.5f});
    const Vec2 field{StagePlan::kFrameW * p.k, StagePlan::kFrameH * p.k};
    firstField->SetAnchoredPosition({0, p.firstY});
    firstField->SetSizeDelta(field);
    secondField->SetAnchoredPosition({0, p.secondY});
    secondField->SetSizeDelta(field);
}
