// Evidence pictures: one object on a paper card, chosen from the words of the evidence name
// (ticket, key, glove, letter, ...), and the episode clear vignettes.
#pragma once

#include <cairo.h>

#include <string_view>

namespace content::art {

// Draws the evidence card for `name` (e.g. "ep01_ticket") filling size x size.
void DrawEvidence(cairo_t* cr, std::string_view name, std::string_view theme, double size);

// Draws only the object (no card), centred at the origin, about 300 units across; used by the
// evidence cards and by scene art that shows the same objects.
void DrawEvidenceObject(cairo_t* cr, std::string_view name, std::string_view theme);

// True when `name` names an object the painter knows (a stub, the glove or a word of its
// table); any other name is drawn as a plain box, which no story evidence should be.
bool HasEvidenceDrawing(std::string_view name);

// A night vignette of the episode's theme with the detective's silhouette, width x height.
void DrawClearVignette(cairo_t* cr, std::string_view theme, int episode, double width, double height);

}  // namespace content::art
