// The painters a set's Theme entry names: its architecture (Backdrop.cpp), the pictures of its
// own world on posters and paintings (PropPainter.cpp) and its own things (ThemeDesigns.cpp).
#pragma once

#include <cairo.h>

#include <vector>

#include "content/gen/Design.h"
#include "content/gen/Scene.h"

namespace content::gen {

struct Theme;

// The set's walls, floor, windows and architecture, in set coordinates.
namespace sets {
void Circus(cairo_t* cr, const Scene& s, const Theme& t);
void Station(cairo_t* cr, const Scene& s, const Theme& t);
void Library(cairo_t* cr, const Scene& s, const Theme& t);
void Harbour(cairo_t* cr, const Scene& s, const Theme& t);
void Museum(cairo_t* cr, const Scene& s, const Theme& t);
void Opera(cairo_t* cr, const Scene& s, const Theme& t);
void Greenhouse(cairo_t* cr, const Scene& s, const Theme& t);
void Workshop(cairo_t* cr, const Scene& s, const Theme& t);
void Market(cairo_t* cr, const Scene& s, const Theme& t);
void Observatory(cairo_t* cr, const Scene& s, const Theme& t);
// What the upper part of a set is built of (drawn over the set, under its marks).
void GlazedRoof(cairo_t* cr, const Scene& s, const Theme& t);
void TentRigging(cairo_t* cr, const Scene& s, const Theme& t);
void Cornice(cairo_t* cr, const Scene& s, const Theme& t);
void Rafters(cairo_t* cr, const Scene& s, const Theme& t);
void BulbStrings(cairo_t* cr, const Scene& s, const Theme& t);
void DomeFrame(cairo_t* cr, const Scene& s, const Theme& t);
// The two masts and the yard between them along the top edge, which the harbour's hanging
// things hang from; drawn in picture space.
void HarbourRigging(cairo_t* cr, const Scene& s);
}  // namespace sets

// Posters' and paintings' pictures, in the box [x, x + w] x [y, y + h].
namespace motifs {
void BigTop(cairo_t* cr, const Prop& p, double x, double y, double w, double h);
void Juggler(cairo_t* cr, const Prop& p, double x, double y, double w, double h);
void Locomotive(cairo_t* cr, const Prop& p, double x, double y, double w, double h);
void Rails(cairo_t* cr, const Prop& p, double x, double y, double w, double h);
void OpenBook(cairo_t* cr, const Prop& p, double x, double y, double w, double h);
void Quill(cairo_t* cr, const Prop& p, double x, double y, double w, double h);
void Lighthouse(cairo_t* cr, const Prop& p, double x, double y, double w, double h);
void ShipUnderSail(cairo_t* cr, const Prop& p, double x, double y, double w, double h);
void TempleFront(cairo_t* cr, const Prop& p, double x, double y, double w, double h);
void PaintedAmphora(cairo_t* cr, const Prop& p, double x, double y, double w, double h);
void OperaMasks(cairo_t* cr, const Prop& p, double x, double y, double w, double h);
void SingerOnStage(cairo_t* cr, const Prop& p, double x, double y, double w, double h);
void Bloom(cairo_t* cr, const Prop& p, double x, double y, double w, double h);
void LeafPlate(cairo_t* cr, const Prop& p, double x, double y, double w, double h);
void ClockFace(cairo_t* cr, const Prop& p, double x, double y, double w, double h);
void MeshedGears(cairo_t* cr, const Prop& p, double x, double y, double w, double h);
void PaperLanterns(cairo_t* cr, const Prop& p, double x, double y, double w, double h);
void AwningAndFruit(cairo_t* cr, const Prop& p, double x, double y, double w, double h);
void RingedPlanet(cairo_t* cr, const Prop& p, double x, double y, double w, double h);
void Constellation(cairo_t* cr, const Prop& p, double x, double y, double w, double h);
}  // namespace motifs

// Each set's own things.
namespace designs {
std::vector<Design> Circus();
std::vector<Design> Station();
std::vector<Design> Library();
std::vector<Design> Harbour();
std::vector<Design> Museum();
std::vector<Design> Opera();
std::vector<Design> Greenhouse();
std::vector<Design> Workshop();
std::vector<Design> Market();
std::vector<Design> Observatory();
}  // namespace designs

}  // namespace content::gen
