// Stylised bust portraits of the cast: head, hair, eyes and mouth by expression, clothing by
// the episode's theme. Drawn in a 512 x 640 design space on a transparent background.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

#include "art/Paint.h"

namespace content::art {

enum class Expression { Normal, Smile, Laugh, Surprised, Serious, Sad, Angry, Thinking, Worried, Smirk };

enum class HairStyle { Short, Bob, Long, Ponytail, Bun, Spiky, Slick, Curly, Balding };
enum class Outfit { Trench, Suit, Uniform, Ringmaster, Cardigan, Raincoat, Gown, Apron, Hooded, Robe, Vest };
enum class Hat { None, Fedora, TopHat, ConductorCap, Souwester, Beret, StrawHat, Goggles, Hood };
// The outline of the face below the temples: where the width sits and how the chin ends.
enum class FaceShape { Oval, Round, Square, Long, Heart, Diamond, Broad };
enum class Nose { Straight, Button, Long, Broad, Clown };

struct Look {
    Rgba skin, hair, eyes, cloth, accent, shirt;
    HairStyle hairStyle = HairStyle::Short;
    FaceShape face = FaceShape::Oval;
    Nose nose = Nose::Straight;
    Outfit outfit = Outfit::Suit;
    Hat hat = Hat::None;
    bool feminine = false;
    bool glasses = false, monocle = false, mustache = false, beard = false, earrings = false,
         freckles = false;
    int age = 1;           // 0 young, 1 adult, 2 old
    double eyeSize = 1.0;  // scale of the eyes (wide-eyed youth, narrow old squint)
};

// "character_01_smile" -> Smile; unknown suffixes read as Normal.
Expression ExpressionFromName(std::string_view name);
// The detective, the same in every episode.
Look DetectiveLook();
// A cast member from its number and the theme of the episode it belongs to (recurring cast
// members that appear across many episodes get theme-neutral clothes).
Look CastLook(int number, std::string_view theme, bool recurring);
// The look of a named cast member: the story's principal characters have designed looks (found
// by their English name); anyone else falls back to CastLook, with the name's title (Mrs, Mr,
// Mother, Inspector, ...) choosing the figure.
Look NamedCastLook(int number, std::string_view englishName, std::string_view theme, bool recurring);
// Number of a portrait name "character_NN_..." (0 when there is none).
int CharacterNumber(std::string_view name);

// Draws the bust scaled to fill width x height (design space 512 x 640).
void DrawPortrait(cairo_t* cr, const Look& look, Expression expression, double width, double height);

}  // namespace content::art
