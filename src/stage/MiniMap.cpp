/*
 * Keeps a small map of the first picture and outlines on it the part that the frame shows. SetMap
 * must run once the picture has its sprite, because it fits the map and its collider to that
 * sprite, and LineDraw then measures by the collider.
 */
#include "stage/MiniMap.h"

#include "platform/core/Node.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/LineRenderer.h"
#include "platform/world/SpriteRenderer.h"

void MiniMap::Awake() {
    isTouchOpen = isOpen = false;
}

void MiniMap::Update() {
    // At scale 1 the whole picture is in view, so the outline is left as it was.
    if (firstSprite->LocalScale().x > 1 && isOpen) LineDraw();
}

void MiniMap::SetMap() {
    auto* picture = firstSprite->GetComponent<platform::SpriteRenderer>();
    auto* renderer = map->GetComponent<platform::SpriteRenderer>();
    renderer->sprite = picture->sprite;
    if (!renderer->sprite) return;
    // Stretch the picture to the map's 2 x 1 units whatever its proportions.
    platform::Vec2 size = renderer->sprite->Size();
    // A sprite of 4 x 2.5 units gets the scale 0.5 x 0.4.
    map->SetLocalScale({2.0f / size.x, 1.0f / size.y, 1});
    if (auto* collider = map->GetComponent<platform::BoxCollider2D>()) collider->size = size;
}

void MiniMap::MiniMapOpen(bool t) {
    isTouchOpen = t;
    isOpen = true;
    map->SetActive(true);
    if (frame) frame->SetActive(true);
    Line->GetNode().SetActive(true);
}

void MiniMap::MiniMapClose(bool t) {
    // Closes just for the kind of opening that is current: after MiniMapOpen(true),
    // MiniMapClose(false) does nothing.
    if (isTouchOpen != t) return;
    isTouchOpen = isOpen = false;
    map->SetActive(false);
    if (frame) frame->SetActive(false);
    Line->GetNode().SetActive(false);
}

void MiniMap::LineDraw() {
    platform::Rect view = first->GetComponent<platform::BoxCollider2D>()->WorldBounds();
    platform::Rect picture = firstSprite->GetComponent<platform::BoxCollider2D>()->WorldBounds();
    platform::Rect m = map->GetComponent<platform::BoxCollider2D>()->WorldBounds();
    platform::Vec2 cf = view.Center(), cp = picture.Center();
    // With a view 2 wide centred at 0.5 and a picture 4 wide centred at 0, x is 0.25; on a map 2
    // wide, w is 0.5, so the outline runs from -0.25 to 0.75.
    float x = 2 * (cf.x - cp.x) / picture.width;
    float y = (cf.y - cp.y) / picture.height;
    float w = 0.5f * m.width * view.width / picture.width;
    float h = 0.5f * m.height * view.height / picture.height;
    Line->points = {{x - w, y - h, 0}, {x + w, y - h, 0}, {x + w, y + h, 0}, {x - w, y + h, 0}};
}
