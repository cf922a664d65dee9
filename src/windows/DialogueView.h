#pragma once

#include <string>
#include <vector>

namespace platform {
class Node;
}  // namespace platform
class ScriptDialogue;

// Builds the dialogue's elements under root (a node stretched over the
// canvas) and wires them into window: the backdrop whose taps advance the
// dialogue, the two portraits, the bubble with its name plate, the name and
// the line. Everything starts hidden. The stage's dialogue window and the
// menu's episode dialogue both use it, so they look and move alike.
void BuildDialogueView(platform::Node* root, ScriptDialogue& window);

// The pictures BuildDialogueView draws with (resource paths), so a scene can
// decode them with the rest of its art before it is built.
std::vector<std::string> DialogueViewArt();
