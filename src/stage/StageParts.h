#pragma once

#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace platform {
class Button;
class Canvas;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace platform
class ClockManager;
class HintCountLabel;
class MainGamePreview;
class MiniMap;
struct StagePlan;
class ZoomTutorial;

// The parts of the stage scene. Each Build... function makes one part and
// returns typed references to what the controllers and the layout use, so
// nothing between builder and controller goes by child index or name. Parts
// are made in drawing order (later parts draw over earlier ones); canvas
// parts take the canvas root and the vertical plan, figures in canvas units.

// The world: backdrop, the two picture frames (collider and mask on the
// frame, the picture inside, a border beside it so the mask does not clip
// it) and the node the spots hang under.
struct StageFrames {
    platform::Node* backdrop = nullptr;
    platform::Node* first = nullptr;
    platform::Node* firstPicture = nullptr;
    platform::Node* firstBorder = nullptr;
    platform::Node* second = nullptr;
    platform::Node* secondPicture = nullptr;
    platform::Node* secondBorder = nullptr;
    platform::Node* checkManager = nullptr;
};
StageFrames BuildStageFrames(platform::Engine& engine);

// The minimap at the first frame's corner: its map and view line stay hidden
// until the first zoom.
struct StageMiniMap {
    platform::Node* root = nullptr;
    MiniMap* miniMap = nullptr;
};
StageMiniMap BuildStageMiniMap(platform::Engine& engine, const StageFrames& frames);

// The top of the HUD: the two bars' backgrounds (spanning the screen), the
// clock group, the option button (left) and the hint stock (right).
struct StageHud {
    platform::RectTransform* topBar = nullptr;
    platform::RectTransform* bottomBar = nullptr;
    platform::RectTransform* top = nullptr;
    platform::RectTransform* clock = nullptr;
    ClockManager* clockManager = nullptr;
    platform::RectTransform* lefttop = nullptr;
    platform::Button* optionButton = nullptr;
    platform::RectTransform* righttop = nullptr;
    HintCountLabel* hintCount = nullptr;
};
StageHud BuildStageHud(platform::Engine& engine, platform::Node* ui, const StagePlan& plan);

// The row of slots under the top bar: its art and the node the slots are
// made under, both placed once, where they stay.
struct StageSlotRow {
    platform::RectTransform* back = nullptr;
    platform::RectTransform* slots = nullptr;
};
StageSlotRow BuildStageSlotRow(platform::Engine& engine, platform::Node* ui, const StagePlan& plan);

// The bottom of the HUD: the hint button, the stage label and the time bonus
// button (hidden until offered). The buttons' handlers are wired by the caller.
struct StageBottomBar {
    platform::RectTransform* bottom = nullptr;
    platform::Button* hintButton = nullptr;
    platform::Text* stageLabel = nullptr;
    platform::Button* adPlusTime = nullptr;
};
StageBottomBar BuildStageBottomBar(platform::Engine& engine, platform::Node* ui, const StagePlan& plan,
                                   std::string stageLabel);

// The pinch hint over the first frame (hidden).
struct StageZoomTutorial {
    platform::RectTransform* rect = nullptr;
    ZoomTutorial* tutorial = nullptr;
};
StageZoomTutorial BuildStageZoomTutorial(platform::Engine& engine, platform::Node* ui, const StagePlan& plan);

// The preview overlay (hidden): a dimmer, the two pictures where the frames
// are, and the cover it changes pictures under.
struct StagePreview {
    MainGamePreview* preview = nullptr;
    platform::RectTransform* firstField = nullptr;
    platform::RectTransform* secondField = nullptr;
};
StagePreview BuildStagePreview(platform::Engine& engine, platform::Node* ui, const StagePlan& plan);

// The dimmer over everything made before it: the opening fade and the title
// card's backdrop. Stretched over the canvas, so it keeps covering it when
// the screen changes.
platform::Image* BuildStageDimmer(platform::Engine& engine, platform::Node* ui);

// The title card between the frames (hidden, at scale 0), made after the
// dimmer so it shows over it: the controller writes the title.
struct StageTitleCard {
    platform::RectTransform* card = nullptr;
    platform::Text* title = nullptr;
};
StageTitleCard BuildStageTitleCard(platform::Engine& engine, platform::Node* ui, const StagePlan& plan);

// The touch barrier over everything (hidden): while up, no touch reaches the
// stage or its buttons.
platform::Node* BuildStageTouchBarrier(platform::Engine& engine, platform::Node* ui);

// What the controller makes per stage: the slots, the spots with their
// markers, the miss marks and the effects.
struct StageTemplates {
    platform::Prefab checkUI;
    platform::Prefab check;
    platform::Prefab fail;
    platform::Prefab checkParticle;
    platform::Prefab pathParticle;
    std::shared_ptr<platform::Sprite> questionMark;
};
StageTemplates BuildStageTemplates(platform::Engine& engine);
