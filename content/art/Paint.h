// The art's drawing vocabulary on top of content/draw: colours of the house palette, stars,
// multi-stop gradients, blurred soft shadows and glows, and paper grain.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "content/draw/Color.h"
#include "content/draw/Paint.h"
#include "content/draw/Rng.h"

namespace content::art {

using Rgba = draw::Color;

// 0xRRGGBB with an alpha.
Rgba Hex(std::uint32_t rgb, double a = 1.0);
Rgba Mix(const Rgba& x, const Rgba& y, double t);
// amount < 0 darkens towards the outline ink (not black, unlike Color::Shade), > 0 lightens
// towards white.
Rgba Shade(const Rgba& c, double amount);
Rgba WithAlpha(const Rgba& c, double a);

// The house palette.
namespace palette {
inline const Rgba inkDeep = Hex(0x141a2e);
inline const Rgba ink = Hex(0x1b2440);
inline const Rgba inkLight = Hex(0x23304f);
inline const Rgba inkLine = Hex(0x2a2233);  // outline of characters and objects
inline const Rgba brass = Hex(0xe0a84a);
inline const Rgba amber = Hex(0xf3c86b);
inline const Rgba paper = Hex(0xf4ecd8);
inline const Rgba paperDark = Hex(0xe2d5b5);
inline const Rgba red = Hex(0xd9534f);
inline const Rgba teal = Hex(0x3fb6a8);
inline const Rgba white = Hex(0xffffff);
}  // namespace palette

// Paths, flat fills and strokes shared with the stage pictures.
using draw::EllipsePath;
using draw::RoundedRectPath;
using draw::RoundStroke;
using draw::SetColor;
using draw::StrokePath;

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);

using Stops = std::vector<std::pair<double, Rgba>>;
void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const Stops& stops);
void SetRadial(cairo_t* cr, double cx, double cy, double r0, double r1, const Stops& stops);

// Fills the current path with the current source, then strokes the same path in `line` (the
// path is consumed; joins and caps stay as they are set).
void FillThenOutline(cairo_t* cr, const Rgba& line, double width);

// Fill and outline the current path (the path is consumed) with round joins and caps.
void FillStroke(cairo_t* cr, const Rgba& fill, const Rgba& line, double width);

// Draws `shape` (a function that builds a path in the current user space) into an offscreen
// mask, blurs it by `radius` device pixels and paints `color` through it at `offset`.
// Used for soft drop shadows, glows and light blooms; the target keeps its alpha channel.
void SoftShape(cairo_t* cr, const std::function<void(cairo_t*)>& shape, double radius, const Rgba& color,
               double dx = 0, double dy = 0);

// Like SoftShape, but `draw` paints freely (any source is replaced by the mask's alpha): a
// blurred drop shadow of a whole drawing. Covers the whole target, so keep it to small pictures.
void SoftDraw(cairo_t* cr, const std::function<void(cairo_t*)>& draw, double radius, const Rgba& color,
              double dx = 0, double dy = 0);

// Speckled paper grain inside the current clip (deterministic from seed).
void PaperGrain(cairo_t* cr, double x, double y, double w, double h, std::uint32_t seed, double strength);

// Deterministic random numbers (the same on every platform and standard library).
using Rng = draw::Rng;
using draw::HashName;

}  // namespace content::art
