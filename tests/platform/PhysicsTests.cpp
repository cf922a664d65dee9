/*
 * Checks Physics2D::OverlapCircleAll against BoxCollider2D components: where a circle starts to
 * touch a box, the order of the hits, which colliders are left out and how node transforms shape
 * the bounds. The tests place colliders on nodes of a fresh Engine and query at once, without
 * stepping a frame, so changes to the tree must show in the very next query.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Physics2D.h"

using namespace platform;

namespace {

// Keeps the order of the hits, so comparing the lists checks the order as well as the members.
std::vector<std::string> Names(const std::vector<BoxCollider2D*>& hits) {
    std::vector<std::string> out;
    for (auto* h : hits) out.push_back(h->GetNode().Name());
    return out;
}

}  // namespace

// One unit box at the origin: bounds [-0.5, 0.5] on both axes.
struct EdgeCase {
    const char* what;
    Vec2 point;
    float radius;
    bool isHit;
};

// The test library finds this by argument lookup, so it must stay in the namespace of EdgeCase.
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.what;
}

class PhysicsEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(PhysicsEdge, CircleAgainstBox) {
    const EdgeCase& c = GetParam();
    Engine engine;
    engine.CreateNode("box")->AddComponent<BoxCollider2D>();
    EXPECT_EQ(Physics2D::OverlapCircleAll(engine, c.point, c.radius).size(), c.isHit ? 1u : 0u) << c.what;
}

// Touching counts as a hit: 1.0 - 0.5 meets the edge at 0.5. At a corner the true distance
// decides: (0.75, 0.75) is about 0.354 away, beyond 0.3, though the circle's bounding square
// overlaps the box. (0.8, 0.9) is 0.5 away, within 0.51. The negative radius guards against
// squaring it, which would make -1 act as 1.
INSTANTIATE_TEST_SUITE_P(Table, PhysicsEdge,
                         ::testing::Values(EdgeCase{"centre inside", {0, 0}, 0.01f, true},
                                           EdgeCase{"point on the edge, radius 0", {0.5f, 0}, 0, true},
                                           EdgeCase{"touching the right edge", {1.0f, 0}, 0.5f, true},
                                           EdgeCase{"just short of the right edge", {1.0f, 0}, 0.49f, false},
                                           EdgeCase{"touching the top edge", {0.25f, 0.75f}, 0.25f, true},
                                           EdgeCase{
                                               "near a corner but outside it", {0.75f, 0.75f}, 0.3f, false},
                                           EdgeCase{"reaching past the corner", {0.8f, 0.9f}, 0.51f, true},
                                           EdgeCase{"far away", {5, 5}, 1, false},
                                           EdgeCase{"negative radius finds nothing", {0, 0}, -1, false}));

TEST(Physics, HitsComeInHierarchyOrder) {
    Engine engine;
    Node* a = engine.CreateNode("A");
    Node* b = engine.CreateNode("B");
    Node* a1 = a->CreateChild("A1");
    Node* a2 = a->CreateChild("A2");
    Node* a11 = a1->CreateChild("A11");
    for (Node* n : {b, a2, a11, a1, a}) n->AddComponent<BoxCollider2D>();  // added out of order on purpose
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(engine, {0, 0}, 0.05f)),
              (std::vector<std::string>{"A", "A1", "A11", "A2", "B"}));
    // A11 moves along with A1, since a parent is followed by its whole subtree before the next
    // sibling.
    a2->SetSiblingIndex(0);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(engine, {0, 0}, 0.05f)),
              (std::vector<std::string>{"A", "A2", "A1", "A11", "B"}));
}

TEST(Physics, SkipsInactiveDisabledAndDestroyed) {
    Engine engine;
    Node* parent = engine.CreateNode("parent");
    Node* hidden = parent->CreateChild("hidden");
    // Active in itself, but it must be skipped because its parent is inactive.
    Node* under = hidden->CreateChild("underHidden");
    Node* off = parent->CreateChild("disabled");
    Node* doomed = parent->CreateChild("doomed");
    Node* ok = parent->CreateChild("ok");
    for (Node* n : {hidden, under, off, doomed, ok}) n->AddComponent<BoxCollider2D>();
    hidden->SetActive(false);
    off->GetComponent<BoxCollider2D>()->enabled = false;
    // No frame runs before the query, so a node marked for destruction must drop out at once.
    engine.Destroy(doomed);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(engine, {0, 0}, 0.05f)), (std::vector<std::string>{"ok"}));
}

TEST(Physics, UsesWorldBoundsOfScaledAndMovedPictures) {
    Engine engine;
    Node* frame = engine.CreateNode("First");
    frame->SetLocalPosition({0, 2, 0});
    auto* frameBox = frame->AddComponent<BoxCollider2D>();
    frameBox->size = {6, 3.75f};
    Node* picture = frame->CreateChild("picture");
    picture->SetLocalScale({2, 2, 1});
    // The parent adds y 2, so the picture is centred on (1, 2). Its half width is 3 x 2 = 6,
    // giving world x from -5 to 7.
    picture->SetLocalPosition({1, 0, 0});
    auto* pictureBox = picture->AddComponent<BoxCollider2D>();
    pictureBox->size = {6, 3.75f};
    // x = 6.9 is outside the frame (right edge 3) but inside the zoomed picture (1 + 6).
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(engine, {6.9f, 2}, 0.05f)),
              (std::vector<std::string>{"picture"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(engine, {2.9f, 2}, 0.05f)),
              (std::vector<std::string>{"First", "picture"}));
}
