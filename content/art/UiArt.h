// Building blocks of the interface art, shared by the UI, menu and title pictures.
#pragma once

#include <cairo.h>

#include <string_view>

#include "art/Paint.h"

namespace content::art {

enum class ButtonState { Normal, Pressed, Disabled };

// Round brass-rimmed button filling size x size, with its icon (see DrawIcon) on top.
void RoundButton(cairo_t* cr, double size, ButtonState state, std::string_view icon);
// Wide rounded button: "primary" (amber) or "secondary" (ink with brass rim).
void WideButton(cairo_t* cr, double w, double h, ButtonState state, bool primary);
// An icon drawn in a unit box centred at the origin (about -1..1), in colour `c`.
void DrawIcon(cairo_t* cr, std::string_view icon, const Rgba& c);
// The same icon centred at (x, y), `size` pixels to the unit.
void IconAt(cairo_t* cr, std::string_view icon, double x, double y, double size, const Rgba& c);
// Paper card or dark panel with a soft shadow inside w x h (margin kept for the shadow).
void PaperPanel(cairo_t* cr, double w, double h, double radius, std::uint32_t seed);
void DarkPanel(cairo_t* cr, double w, double h, double radius);

}  // namespace content::art
