// Drawing helpers shared by every generated picture: paths with rounded corners, gradient
// fills, soft shadows and glows. All take a Cairo context and work in its current user
// space (pixels unless the caller has transformed it). Fill functions consume the current path.
#pragma once

#include <cairo.h>

#include "content/draw/Color.h"

namespace content::draw {

void SetColor(cairo_t* cr, const Color& c);

// Path only (no fill): a rectangle with corner radius r (clamped to half the shorter side).
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// Path only: an axis-aligned ellipse.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);

// Fill or stroke the current path in one colour (the path is consumed). StrokePath keeps the
// line join and cap as they are set; RoundStroke makes both round first.
void FillPath(cairo_t* cr, const Color& c);
void StrokePath(cairo_t* cr, const Color& c, double width);
void RoundStroke(cairo_t* cr, const Color& c, double width);

void FillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r, const Color& c);

// Fills the current path with a vertical gradient from colour top at y0 to bottom at y1.
void FillVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom);
// Fills the current path with a horizontal gradient from left at x0 to right at x1.
void FillHorizontal(cairo_t* cr, double x0, double x1, const Color& left, const Color& right);
// Fills the current path with a radial gradient: inner at (cx, cy), outer at distance radius.
void FillRadial(cairo_t* cr, double cx, double cy, double radius, const Color& inner, const Color& outer);

// Fills the current path flat and strokes its outline (width in user units), the flat-vector look.
void FillAndOutline(cairo_t* cr, const Color& fill, const Color& outline, double width);

// A soft shadow under a rounded rectangle: blur is the fall-off width; colour's alpha is the
// darkest point. Drawn as stacked translucent rings, which reads as a blur at this size.
void SoftShadowRect(cairo_t* cr, double x, double y, double w, double h, double r, double blur,
                    const Color& shadow);
// A soft elliptical shadow (contact shadow on a floor), fading to nothing at its rim.
void SoftShadowEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Color& shadow);
// A light glow: colour at the centre fading to transparent at radius.
void Glow(cairo_t* cr, double cx, double cy, double radius, const Color& light);

}  // namespace content::draw
