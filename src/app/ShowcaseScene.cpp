/*
 * Builds one screen that exercises sprites, a mask, fills, text, tweens and a button without
 * loading a picture file: its textures are computed in memory, mostly by MakePicture and MakeDisc.
 * Build first sets up the camera and the world sprites, then a canvas with labels, language cards,
 * a dial and a panel. The tweens loop without end, so the screen keeps moving after Build returns,
 * and the button's callback is the one part that reacts to input.
 */
#include "app/ShowcaseScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Trace.h"
#include "platform/render/Texture.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteMask.h"
#include "platform/world/SpriteRenderer.h"

using namespace platform;

namespace {

// A picture with enough detail to see clipping, scaling and mirroring: a
// gradient sky, a checkered floor and an off-centre amber disc.
std::shared_ptr<Texture> MakePicture(int w, int h) {
    // Four bytes a pixel, in red, green, blue, alpha order; the cast to size_t comes first so the
    // product is computed in the wide type.
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    const int discX = w / 4, discY = h / 3;  // whole pixels
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
            float t = float(y) / float(h);
            // Integer division: at 250 rows the limit is 166, so the floor starts at row 167.
            bool isFloor = y > h * 2 / 3;
            bool isDark = ((x / 20) + (y / 20)) % 2 == 0;
            float dx = float(x - discX), dy = float(y - discY);
            // Compares squares to avoid a root. The radius is h / 5, so 50 pixels at a height of
            // 250, around the centre (100, 83) of a 400-wide picture.
            bool isDisc = dx * dx + dy * dy < float(h * h) / 25.0f;
            if (isDisc) {
                p[0] = 0xe0, p[1] = 0xa8, p[2] = 0x4a;
            } else if (isFloor) {
                p[0] = p[1] = p[2] = isDark ? 0x40 : 0xf4;
            } else {
                // t stays below 1, so the largest sum, 0x4f + 0x70 = 191, fits in a byte.
                p[0] = std::uint8_t(0x23 + 0x60 * t), p[1] = std::uint8_t(0x30 + 0x50 * t),
                p[2] = std::uint8_t(0x4f + 0x70 * t);
            }
            p[3] = 255;
        }
    return std::make_shared<Texture>(w, h, std::move(px), "showcase-picture");
}

std::shared_ptr<Texture> MakeDisc(int size, Color c) {
    std::vector<std::uint8_t> px(std::size_t(size) * size * 4);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres, hence the 0.5. With size 80 the radius is 40; pixel (0,
            // 40) lies about 39.5 from the centre, which gives a coverage near 0.5 and an alpha of
            // 126.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            float a = std::clamp(r - d, 0.0f, 1.0f);  // one pixel of soft edge
            std::uint8_t* p = &px[(std::size_t(y) * size + x) * 4];
            p[0] = std::uint8_t(c.r * 255), p[1] = std::uint8_t(c.g * 255), p[2] = std::uint8_t(c.b * 255);
            p[3] = std::uint8_t(a * 255);
        }
    return std::make_shared<Texture>(size, size, std::move(px), "showcase-disc");
}

}  // namespace

void ShowcaseScene::Build(Engine& engine) {
    const Color ink = Color::Hex(0x23304f), paper = Color::Hex(0xf4ecd8), brass = Color::Hex(0xe0a84a);
    const Color teal = Color::Hex(0x3fb6a8);

    auto* camera = engine.CreateNode("Main Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color::Hex(0x141a2e);

    // --- world: a masked picture sliding under its mask, a mirrored copy, a radial fill.
    Node* frame = engine.CreateNode("PictureFrame");
    frame->SetLocalPosition({-1.2f, 2.45f, 0});
    auto* mask = frame->AddComponent<SpriteMask>();
    mask->sprite = Sprite::FromTexture(Texture::Solid(300, 180, Color::White(), "mask"));  // 3 x 1.8 units
    Node* picture = frame->CreateChild("Picture");
    auto* pictureRenderer = picture->AddComponent<SpriteRenderer>();
    pictureRenderer->sprite =
        Sprite::FromTexture(MakePicture(400, 250));  // 4 x 2.5 units, larger than the mask
    TweenLocalPosition(picture, {0.6f, 0.2f, 0}, 2.0f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

    Node* mirrored = engine.CreateNode("Mirrored");
    mirrored->SetLocalPosition({1.9f, 3.05f, 0});
    mirrored->SetLocalScale({0.3f, 0.3f, 1});
    auto* mirroredRenderer = mirrored->AddComponent<SpriteRenderer>();
    // Both renderers share one sprite; the flip belongs to the renderer, so the original stays
    // unmirrored.
    mirroredRenderer->sprite = pictureRenderer->sprite;
    mirroredRenderer->flipX = true;

    Node* ring = engine.CreateNode("RadialFill");
    ring->SetLocalPosition({1.9f, 1.95f, 0});
    auto* ringRenderer = ring->AddComponent<SpriteRenderer>();
    ringRenderer->sprite = Sprite::FromTexture(MakeDisc(80, teal));
    ringRenderer->SetMaterialFloat("_FillAmount", 0);
    TweenMaterialFloat(ringRenderer, "_FillAmount", 1, 2.5f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);

    // --- canvas: title, seven languages, a tweened panel with a button.
    Canvas* canvas = Canvas::Create(engine);
    Node* root = &canvas->GetNode();

    // Strips across the top, 20 in from the sides.
    const auto topLine = [](float height, float offset) {
        ui::Place place = ui::TopStrip(height, offset);
        // The strip stretches with its parent, so this is a difference from the parent's width:
        // 640 would give 600.
        place.size.x = -40;
        return place;
    };
    ui::AddLabel(root, "Title", topLine(90, 20),
                 "Second Look <size=22><color=#e0a84a>showcase</color></size>",
                 {.fontSize = 40,
                  .color = paper,
                  .alignment = TextAlignment::UpperCenter,
                  .isBold = true,
                  .isSerif = true});
    // The tween below counts to VisibleLength, since the string's own length includes the tags.
    // The value is cut to a whole number, so the last character shows only when the tween reaches
    // its end. It runs on the label's own node, whose Text the callback holds as a plain pointer.
    Text* rich = ui::AddLabel(
        root, "Rich", topLine(40, 72),
        "<b>bold</b>, <i>italic</i>, <color=#3fb6a8>teal</color>, <size=30>big</size> and typed text",
        {.fontSize = 20, .color = paper, .alignment = TextAlignment::UpperCenter});
    // Typing: reveal the line one character at a time, again and again.
    TweenValue(&rich->GetNode(), 0, float(rich->VisibleLength()), 3.0f,
               [rich](float v) { rich->visibleCharacters = int(v); })
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);

    const std::vector<std::pair<std::string, std::string>> samples = {
        {"EN", "The lamp was moved. Look again at the desk by the window."},
        {"KR", "램프가 옮겨졌습니다. 창가의 책상을 다시 한 번 살펴보세요."},
        {"JP", "ランプが動かされた。窓際の机をもう一度見てください。"},
        {"FR", "La lampe a été déplacée. Regardez encore le bureau près de la fenêtre."},
        {"ES", "La lámpara se movió. Mira otra vez el escritorio junto a la ventana."},
        {"RU", "Лампу передвинули. Посмотрите ещё раз на стол у окна."},
        {"DE", "Die Lampe wurde verschoben. Sieh dir den Schreibtisch noch einmal an."},
    };
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Two columns, filled left to right. Entry 3 lands at x 155, row 1, y -28; entry 6 at x
        // -155, row 3, y -264, which leaves the right cell of that row for the dial. Cards of 300
        // by 108 on steps of 310 and 118 keep gaps of 10.
        float x = i % 2 == 0 ? -155.0f : 155.0f;
        const std::size_t row = i / 2;
        float y = 90.0f - float(row) * 118.0f;
        Image* card = ui::AddPanel(root, "Lang" + samples[i].first, ui::Centre({x, y}, {300, 108}), nullptr,
                                   {.color = paper});
        ui::AddLabel(&card->GetNode(), "Label", ui::Stretch({12, 8}),
                     "<b>" + samples[i].first + "</b>  " + samples[i].second,
                     {.fontSize = 18, .color = ink, .alignment = TextAlignment::UpperLeft});
    }

    // A radial fill on the canvas beside the last language.
    Image* dialImage = ui::AddPanel(root, "Dial", ui::Centre({155, 90.0f - 3 * 118.0f}, {90, 90}),
                                    Sprite::FromTexture(MakeDisc(90, brass)), {.preserveAspect = false});
    dialImage->type = ImageType::Filled;
    // Overwritten once the tween below runs, which goes from 0 to 1 and back.
    dialImage->fillAmount = 0.3f;
    TweenValue(&dialImage->GetNode(), 0, 1, 2.0f, [dialImage](float v) { dialImage->fillAmount = v; })
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo);

    // Pinned at its bottom middle, so the scaling below widens it to both sides and lets it grow
    // upwards; button and counter are children and scale along.
    Node* panel = &ui::AddPanel(root, "Panel", ui::Pinned({0.5f, 0}, {0.5f, 0}, {0, 24}, {600, 96}), nullptr,
                                {.color = ink})
                       ->GetNode();
    // The panel breathes so tweens can be judged by eye.
    TweenScale(panel, {1.03f, 1.06f, 1}, 0.9f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

    // The one panel here that asks to take raycasts, since it has to receive the taps.
    Image* button = ui::AddPanel(panel, "Button", ui::Centre({-150, 0}, {220, 64}), nullptr,
                                 {.color = brass, .isRaycastTarget = true});
    ui::AddLabel(&button->GetNode(), "Label", ui::Stretch({4, 4}), "Tap me",
                 {.fontSize = 26, .color = ink, .isBold = true});
    Text* counter = ui::AddLabel(panel, "Counter", ui::Centre({130, 0}, {292, 56}), "Taps: 0",
                                 {.fontSize = 24, .color = paper, .alignment = TextAlignment::MiddleLeft});
    // Shared ownership keeps the count alive after Build returns, and copies of the callback would
    // still add to the same number.
    auto count = std::make_shared<int>(0);
    Engine* e = &engine;
    ui::AddButton(&button->GetNode(),
                  [e, counter = WeakRef<Text>(*counter), count] {
                      // If the label is gone, the tap does nothing: the count stays and no trace
                      // is written.
                      Text* c = counter.Get();
                      if (!c) return;
                      ++*count;
                      c->text = "Taps: " + std::to_string(*count);
                      Trace(*e, "showcase button " + std::to_string(*count));
                  },
                  {.seconds = 0.3f, .vibrato = 10});
}
