// Night scenery shared by backgrounds, episode cards and clear vignettes: sky, stars, moon,
// fog, rain clouds, rain, a city skyline and one landmark per episode theme.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string_view>

#include "art/Paint.h"

namespace content::art {

void NightSky(cairo_t* cr, double w, double h, const Rgba& top, const Rgba& bottom);
void Stars(cairo_t* cr, double w, double h, std::uint32_t seed, int count, double maxSize);
void Moon(cairo_t* cr, double x, double y, double r);
void FogBand(cairo_t* cr, double w, double y, double height, double alpha);
void RainStreaks(cairo_t* cr, double w, double h, std::uint32_t seed, int count, double alpha);
// A low ceiling of rain clouds from the top down to about `base`: rows of billows, darker above,
// their undersides lit by the city below. Rain falls only from under it, never from a starry sky.
void Clouds(cairo_t* cr, double w, double base, std::uint32_t seed, const Rgba& dark, const Rgba& lit);
// Whether a theme's nights are rainy (overcast: clouds, no stars, no moon).
bool RainyTheme(std::string_view theme);
// Row of houses with lit windows, bottom edge at `base`.
void Skyline(cairo_t* cr, double w, double base, double height, std::uint32_t seed, const Rgba& color,
             double windowAlpha);
// The theme's landmark standing on `base`, centred at x, roughly `size` tall.
void Landmark(cairo_t* cr, std::string_view theme, double x, double base, double size, const Rgba& color);
// The detective's silhouette (hat and coat), feet at (x, base), `size` tall.
void DetectiveSilhouette(cairo_t* cr, double x, double base, double size, const Rgba& color);
// Soft dark edges.
void Vignette(cairo_t* cr, double w, double h, double strength);
// Colours of the theme's sky (top, bottom) and its accent light.
Rgba ThemeSkyTop(std::string_view theme);
Rgba ThemeSkyBottom(std::string_view theme);
Rgba ThemeLight(std::string_view theme);

}  // namespace content::art
