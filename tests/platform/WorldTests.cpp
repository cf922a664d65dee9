/*
 * Checks the world-space rectangles that colliders, sprites and masks report, and the fallback of
 * unset material floats. Each test builds its own Engine and hangs components on its nodes. Bounds
 * are read without stepping the engine, so they must follow the latest transforms and fields at
 * the moment of the call.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/SpriteMask.h"
#include "platform/world/SpriteRenderer.h"

using namespace platform;

namespace {

constexpr float kEps = 1e-4f;

// x and y are the rectangle's lower-left corner, not its centre, so callers subtract half the size
// from a centre.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, kEps);
    EXPECT_NEAR(r.y, y, kEps);
    EXPECT_NEAR(r.width, w, kEps);
    EXPECT_NEAR(r.height, h, kEps);
}

// 200 x 100 pixels at 100 per unit: 2 x 1 world units.
std::shared_ptr<Sprite> WideSprite(Vec2 pivot = {0.5f, 0.5f}) {
    return Sprite::Create(Texture::Solid(200, 100, Color::White()), {0, 0, 200, 100}, pivot);
}

}  // namespace

TEST(World, ColliderBoundsFollowParentScaleAndOffset) {
    Engine engine;
    Node* parent = engine.CreateNode("parent");
    parent->SetLocalPosition({1, 2, 0});
    parent->SetLocalScale({2, 3, 1});
    Node* child = parent->CreateChild("child");
    child->SetLocalPosition({0.5f, 0, 0});
    auto* box = child->AddComponent<BoxCollider2D>();
    box->size = {1, 2};
    box->offset = {0.25f, 0.5f};
    // Centre: parent (1,2) + scale * (child pos + offset) = (1 + 2*0.75, 2 + 3*0.5).
    ExpectRect(box->WorldBounds(), 2.5f - 1.0f, 3.5f - 3.0f, 2, 6);
}

TEST(World, ColliderBoundsUnderRotationAndMirror) {
    Engine engine;
    Node* n = engine.CreateNode("n");
    auto* box = n->AddComponent<BoxCollider2D>();
    box->size = {2, 1};
    box->offset = {1, 0};
    // The offset (1, 0) turns to (0, 1) and the 2 x 1 box becomes 1 x 2, so y runs from 1 - 1 = 0
    // to 2.
    n->SetLocalEulerAngles({0, 0, 90});
    // A quarter turn stands the box up; the offset turns with it.
    ExpectRect(box->WorldBounds(), -0.5f, 0, 1, 2);
    n->SetLocalEulerAngles({0, 180, 0});
    // Half a turn about y mirrors: the offset goes to the left.
    ExpectRect(box->WorldBounds(), -2, -0.5f, 2, 1);
}

TEST(World, SpriteBoundsUseSizePivotScaleAndFlip) {
    Engine engine;
    Node* n = engine.CreateNode("n");
    n->SetLocalPosition({1, 1, 0});
    auto* r = n->AddComponent<SpriteRenderer>();
    ExpectRect(r->Bounds(), 1, 1, 0, 0);  // no sprite: empty at the node
    r->sprite = WideSprite({0, 0});
    ExpectRect(r->Bounds(), 1, 1, 2, 1);
    // With the pivot on the left edge, the span 1..3 folds over x = 1 to -1..1.
    r->flipX = true;  // mirrored about the pivot
    ExpectRect(r->Bounds(), -1, 1, 2, 1);
    r->flipX = false;
    n->SetLocalScale({0.5f, 2, 1});
    ExpectRect(r->Bounds(), 1, 1, 1, 2);
}

TEST(World, MaskBoundsThroughParents) {
    Engine engine;
    Node* frame = engine.CreateNode("First");
    frame->SetLocalPosition({0, 2, 0});
    frame->SetLocalScale({1.5f, 1.5f, 1});
    auto* mask = frame->CreateChild("mask")->AddComponent<SpriteMask>();
    // The centred 2 x 1 sprite grows by 1.5 to 3 x 1.5 around (0, 2).
    mask->sprite = WideSprite();
    ExpectRect(mask->WorldBounds(), -1.5f, 2 - 0.75f, 3, 1.5f);
    EXPECT_TRUE(mask->IsClipping());
    mask->GetNode().SetActive(false);
    EXPECT_FALSE(mask->IsClipping());
}

TEST(World, MaterialFloatsFallBackWhenUnset) {
    Engine engine;
    auto* r = engine.CreateNode("n")->AddComponent<SpriteRenderer>();
    EXPECT_FALSE(r->HasMaterialFloat("_FillAmount"));
    EXPECT_FLOAT_EQ(r->GetMaterialFloat("_FillAmount", 1), 1);
    r->SetMaterialFloat("_FillAmount", 0.25f);
    EXPECT_TRUE(r->HasMaterialFloat("_FillAmount"));
    EXPECT_FLOAT_EQ(r->GetMaterialFloat("_FillAmount", 1), 0.25f);
    // The fallback belongs to the call: setting one name leaves others unset.
    EXPECT_FLOAT_EQ(r->GetMaterialFloat("_Other", -3), -3);
}
