/*
 * Checks the node tree of an Engine: how local position, turn and scale combine into world values,
 * what a change of parent keeps, sibling order, name paths, component lookups and id handles. The
 * tests build their own Engine, create nodes through it and compare the results, so no state
 * passes from one test to the next. Vectors and matrices go through two tolerance helpers, while
 * pointers and counts are compared exactly.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/Engine.h"

using namespace platform;

namespace {

constexpr float kEps = 1e-4f;

// EXPECT_NEAR does not stop the test, so one call reports x, y and z even when the first of them
// is off.
void ExpectVec(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

// The column index comes first. The message names the cell because sixteen comparisons share one
// source line.
void ExpectMatrix(const Mat4& actual, const Mat4& expected) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(actual[c][r], expected[c][r], 1e-4f) << "column " << c << " row " << r;
}

struct Marker : Component {};
// Not added to any node here, which gives the lookup test a sure miss.
struct Other : Component {};

}  // namespace

TEST(Node, HalfTurnAboutYMirrorsHorizontally) {
    Engine engine;
    Node* page = engine.CreateNode("page");
    page->SetLocalEulerAngles({0, 180, 0});
    ExpectVec(page->TransformPoint({1, 2, 0}), {-1, 2, 0});
    // Under a moved parent the mirror is about the node's own origin.
    Node* parent = engine.CreateNode("parent");
    parent->SetLocalPosition({3, 0, 0});
    // Without a second argument SetParent keeps local values, so the half turn survives: (1, 0, 0)
    // turns to (-1, 0, 0) and the parent adds 3 to give 2.
    page->SetParent(parent);
    page->SetLocalPosition({0, 0, 0});
    ExpectVec(page->TransformPoint({1, 0, 0}), {2, 0, 0});
}

TEST(Node, WorldTransformComposesParentScaleRotationAndPosition) {
    Engine engine;
    Node* parent = engine.CreateNode("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 1});
    Node* child = parent->CreateChild("child");
    child->SetLocalPosition({1, 0, 0});
    // (1,0) scaled to (2,0), turned a quarter to (0,2), moved to (10,2).
    ExpectVec(child->Position(), {10, 2, 0});
    ExpectVec(child->InverseTransformPoint({10, 2, 0}), {0, 0, 0});
    ExpectVec(child->LossyScale(), {2, 2, 1});
    // Backwards through the parent: (10, 4) less (10, 0) is (0, 4), turned back a quarter it is
    // (4, 0), and halved by the scale it is (2, 0).
    child->SetPosition({10, 4, 0});
    ExpectVec(child->LocalPosition(), {2, 0, 0});
}

TEST(Node, RotationOrderIsZThenXThenY) {
    Engine engine;
    Node* n = engine.CreateNode("n");
    // With y first, +y would stay put and then go to (0, 0, 1), so these angles tell the two
    // orders apart.
    n->SetLocalEulerAngles({90, 90, 0});
    // x first sends +y to +z, then y sends +z to +x.
    ExpectVec(n->TransformPoint({0, 1, 0}), {1, 0, 0});
    n->SetLocalEulerAngles({0, 90, 90});
    // z first sends +x to +y; y leaves +y alone.
    ExpectVec(n->TransformPoint({1, 0, 0}), {0, 1, 0});
}

struct ReparentCase {
    const char* name;
    Vec3 fromPos, fromEuler, fromScale;
    Vec3 toPos, toEuler, toScale;
};

// Test names and listings show the case by its name.
void PrintTo(const ReparentCase& c, std::ostream* os) {
    *os << c.name;
}

class NodeReparent : public ::testing::TestWithParam<ReparentCase> {};

TEST_P(NodeReparent, WorldPositionStaysKeepsTheWholeWorldTransform) {
    const ReparentCase& c = GetParam();
    Engine engine;
    Node* from = engine.CreateNode("from");
    from->SetLocalPosition(c.fromPos);
    from->SetLocalEulerAngles(c.fromEuler);
    from->SetLocalScale(c.fromScale);
    Node* to = engine.CreateNode("to");
    to->SetLocalPosition(c.toPos);
    to->SetLocalEulerAngles(c.toEuler);
    to->SetLocalScale(c.toScale);
    Node* child = from->CreateChild("child");
    child->SetLocalPosition({1, 2, 0});
    child->SetLocalEulerAngles({0, 0, 30});
    // Scales are equal in x and y here and in the parents, because an uneven scale under a turned
    // child gives a shear that position, turn and scale cannot express.
    child->SetLocalScale({1.5f, 1.5f, 1});
    Mat4 before = child->WorldMatrix();
    child->SetParent(to, true);
    EXPECT_EQ(child->Parent(), to);
    ExpectMatrix(child->WorldMatrix(), before);
    // Still compared with the matrix taken before the first move, so the errors of both moves
    // count against one tolerance.
    child->SetParent(nullptr, true);
    ExpectMatrix(child->WorldMatrix(), before);
}

// The last argument makes the names into test names, so they must be unique and hold just letters,
// digits or underscores. In the "scaled" row the parent scale drops from 2 to 0.5, so the child's
// local position goes from (1, 2) to (4, 8) and its scale from 1.5 to 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeReparent,
    ::testing::Values(
        ReparentCase{"moved", {1, 1, 0}, {0, 0, 0}, {1, 1, 1}, {-3, 4, 0}, {0, 0, 0}, {1, 1, 1}},
        ReparentCase{"turnedInPlane", {0, 0, 0}, {0, 0, 45}, {1, 1, 1}, {2, 0, 0}, {0, 0, -60}, {1, 1, 1}},
        ReparentCase{"mirroredPage", {0, 0, 0}, {0, 180, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        ReparentCase{"scaled", {0, 0, 0}, {0, 0, 0}, {2, 2, 1}, {0, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 1}},
        ReparentCase{
            "scaledAndTurned", {1, 0, 0}, {0, 0, 90}, {2, 2, 1}, {0, 1, 0}, {0, 180, 0}, {0.5f, 0.5f, 1}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Node, ReparentWithoutWorldPositionStaysKeepsLocalValues) {
    Engine engine;
    Node* a = engine.CreateNode("a");
    Node* b = engine.CreateNode("b");
    b->SetLocalPosition({5, 0, 0});
    Node* child = a->CreateChild("child");
    child->SetLocalPosition({1, 0, 0});
    child->SetParent(b);
    ExpectVec(child->LocalPosition(), {1, 0, 0});
    ExpectVec(child->Position(), {6, 0, 0});
    EXPECT_EQ(a->ChildCount(), 0);
    EXPECT_TRUE(child->IsChildOf(b));
}

TEST(Node, SiblingOrderAndChildPaths) {
    Engine engine;
    Node* root = engine.CreateNode("Root");
    Node* a = root->CreateChild("A");
    Node* b = root->CreateChild("B");
    Node* c = root->CreateChild("C");
    // The order runs from A B C to C A B, then C B A, then B C A.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(a->SiblingIndex(), 1);
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), a);
    // A negative index is clamped to the front, not refused.
    b->SetSiblingIndex(-5);
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(root->GetChild(3), nullptr);
    Node* title = b->CreateChild("Panel")->CreateChild("Title");
    EXPECT_EQ(root->FindChild("B/Panel/Title"), title);
    EXPECT_EQ(root->FindChild("B/Nope/Title"), nullptr);
    EXPECT_EQ(root->FindInSubtree("Title"), title);
}

TEST(Node, ComponentLookups) {
    Engine engine;
    Node* root = engine.CreateNode("root");
    Node* hidden = root->CreateChild("hidden");
    Node* shown = root->CreateChild("shown");
    // The hidden node comes first in the hierarchy, so a search that forgot to skip inactive nodes
    // would return this marker.
    auto* hiddenMarker = hidden->AddComponent<Marker>();
    auto* shownMarker = shown->AddComponent<Marker>();
    shown->AddComponent<Marker>();
    hidden->SetActive(false);
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), shownMarker);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), hiddenMarker);
    EXPECT_EQ(shown->GetComponents<Marker>().size(), 2u);
    EXPECT_EQ(shown->GetComponent<Other>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInParent<Marker>(), hiddenMarker);
    EXPECT_EQ(&shownMarker->GetNode(), shown);
    EXPECT_TRUE(shownMarker->IsActiveAndEnabled());
    EXPECT_FALSE(hiddenMarker->IsActiveAndEnabled());
}

TEST(Node, HandlesOfDestroyedNodesNeverResolveToANewNode) {
    Engine engine;
    Node* old = engine.CreateNode("old");
    NodeId oldId = old->Id();
    engine.Destroy(old);
    // A frame runs before the new node is made, so the old slot has its chance to be reused and a
    // stale id its chance to match.
    engine.Step(1.0f / 60);
    Node* fresh = engine.CreateNode("fresh");  // may reuse the slot
    EXPECT_EQ(engine.Resolve(oldId), nullptr);
    EXPECT_EQ(engine.Resolve(fresh->Id()), fresh);
    EXPECT_EQ(engine.Resolve(NodeId{}), nullptr);
    // An id that was not handed out, far beyond the two nodes made here, must give null.
    EXPECT_EQ(engine.Resolve(NodeId{999, 1}), nullptr);
}
