// The list of pictures the game needs, grouped by the scenes that use them.
#pragma once

#include <vector>

#include "art/ArtJob.h"
#include "story/Story.h"

namespace content::art {

// Portraits, episode faces, evidence cards and clear pictures named by the story.
void AddStoryJobs(const content::Story& story, std::vector<ArtJob>& jobs);
// Buttons, panels, marks, HUD pieces, particles (Textures/UI/).
void AddUiJobs(std::vector<ArtJob>& jobs);
// What the windows add to the UI pictures (Textures/UI/).
void AddWindowJobs(std::vector<ArtJob>& jobs);
// Title, loading and menu backgrounds, logo pieces, episode cards, stage buttons (Textures/Title/,
// Textures/Loading/, Textures/Menu/).
void AddSceneJobs(std::vector<ArtJob>& jobs);
// The five prologue scenes and their separately animated layers (Textures/Prologue/).
void AddPrologueJobs(std::vector<ArtJob>& jobs);

}  // namespace content::art
