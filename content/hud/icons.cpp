// The game's icons, drawn as layered distance fields in shades of white so
// the image colour tints them (a gold "coin", a grey "lock") and keeps their
// detail.
#include "content/hud/icons.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/icon_shape.h"

namespace content {

namespace {

using eng::ui::IconSdf;
using glm::vec2;
using namespace eng::ui::sdf;

// Describes the icons as stacks of layers and registers each stack under the name that layouts ask
// for. A layer pairs a distance function, negative inside the shape, with a brightness; later
// layers cover earlier ones, so their order is part of the drawing. Points have the origin at the
// icon's centre with y up, and shapes stay within about one unit of it. Taking the smaller of two
// distances joins shapes, the larger keeps their overlap, and subtracting a constant grows a shape
// and rounds its corners. The speaker has its own function because both sound icons use it.
IconSdf Speaker() {
  return [](vec2 p) {
    // The box spans x from -0.65 to -0.31 and the horn starts at -0.45, so the two overlap and
    // leave no seam.
    return Union(
        {Box(p, {-0.48f, 0}, {0.17f, 0.22f}, 0.04f),
         Polygon(p, {{-0.45f, 0.22f}, {-0.05f, 0.56f}, {-0.05f, -0.56f}, {-0.45f, -0.22f}}) -
             0.02f});
  };
}

}  // namespace

// The names are lookup keys used by the layouts ("coin", "star", "ad", "arrow", "close"), so
// renaming one here means changing its callers too. Lambdas that need locals copy them, so the
// distance functions stay valid after this function returns.
void RegisterIcons() {
  eng::ui::RegisterIcon({"coin",
                         {{[](vec2 p) {
                             return Circle(p, {0, 0}, 0.86f);
                           },
                           1.f},
                          {[](vec2 p) {
                             return Ring(p, {0, 0}, 0.66f, 0.045f);
                           },
                           0.74f},
                          {[](vec2 p) {
                             // The last argument is the inner radius as a share of the outer one:
                             // 0.42 * 0.48 puts the notches at about 0.2. The tips stay well
                             // inside the ring at 0.66.
                             return Star(p, {0, -0.02f}, 0.42f, 0.48f) - 0.03f;
                           },
                           0.78f}}});
  eng::ui::RegisterIcon({"lock",
                         {{[](vec2 p) {
                             // 0.12 - p.y is negative above y = 0.12, so the larger value keeps
                             // just the upper arc of the ring as the shackle.
                             return std::max(Ring(p, {0, 0.18f}, 0.36f, 0.09f), 0.12f - p.y);
                           },
                           0.8f},
                          {[](vec2 p) {
                             // The body reaches up to -0.32 + 0.46 = 0.14 and hides the shackle's
                             // cut ends at 0.12, which is why it comes second.
                             return Box(p, {0, -0.32f}, {0.6f, 0.46f}, 0.13f);
                           },
                           1.f},
                          {[](vec2 p) {
                             // A round hole and a slot below it, overlapping so they read as one
                             // keyhole.
                             return Union({Circle(p, {0, -0.24f}, 0.12f),
                                           Box(p, {0, -0.44f}, {0.05f, 0.15f}, 0.03f)});
                           },
                           0.3f}}});
  eng::ui::RegisterIcon({"star",
                         {{[](vec2 p) {
                             return Star(p, {0, -0.05f}, 0.9f, 0.5f) - 0.05f;
                           },
                           1.f},
                          {[](vec2 p) {
                             // Half the size of the outer star and slightly darker, which gives a
                             // soft inner facet.
                             return Star(p, {0, -0.05f}, 0.45f, 0.5f) - 0.02f;
                           },
                           0.9f}}});
  // Eight teeth, 45 degrees apart.
  std::array<Rotation, 8> teeth{Rotation(0.f),    Rotation(-45.f),  Rotation(-90.f),
                                Rotation(-135.f), Rotation(-180.f), Rotation(-225.f),
                                Rotation(-270.f), Rotation(-315.f)};
  // Captures the rotations by value, because the array is a local of this function.
  IconSdf gear = [teeth](vec2 p) {
    float d = Circle(p, {0, 0}, 0.6f);
    // Turns the point instead of the tooth, so one box on the x axis serves for all eight. It
    // starts at 0.74 - 0.17 = 0.57, inside the 0.6 disc, so no tooth comes loose.
    for (const Rotation& r : teeth) d = std::min(d, Box(r(p), {0.74f, 0}, {0.17f, 0.15f}, 0.05f));
    return d;
  };
  // A darker disc painted over the gear, not a hole cut through it.
  IconSdf hub = [](vec2 p) { return Circle(p, {0, 0}, 0.25f); };
  eng::ui::RegisterIcon({"gear", {{gear, 0.95f}, {hub, 0.3f}}});
  // The same drawing under a second name; a change to `gear` or `hub` shows in both.
  eng::ui::RegisterIcon({"settings", {{gear, 0.95f}, {hub, 0.3f}}});
  eng::ui::RegisterIcon({"gift",
                         {{[](vec2 p) {
                             return Box(p, {0, -0.32f}, {0.66f, 0.5f}, 0.07f);
                           },
                           0.95f},
                          {[](vec2 p) {
                             // The lid is wider than the box (0.8 against 0.66) and overlaps its
                             // top edge, from y = 0.09 to 0.18.
                             return Box(p, {0, 0.26f}, {0.8f, 0.17f}, 0.07f);
                           },
                           1.f},
                          {[](vec2 p) {
                             // The ribbon runs over both box and lid, up to y = 0.56, where the
                             // bow's knot covers its end.
                             return Box(p, {0, -0.14f}, {0.13f, 0.7f}, 0.02f);
                           },
                           0.62f},
                          {[](vec2 p) {
                             // Two loops and a knot in the ribbon's shade, so bow and ribbon look
                             // like one piece.
                             return Union({Ring(p, {-0.26f, 0.62f}, 0.17f, 0.065f),
                                           Ring(p, {0.26f, 0.62f}, 0.17f, 0.065f),
                                           Circle(p, {0, 0.5f}, 0.11f)});
                           },
                           0.62f}}});
  eng::ui::RegisterIcon({"card",
                         {{[](vec2 p) {
                             return Box(p, {0, 0}, {0.64f, 0.9f}, 0.13f);
                           },
                           1.f},
                          {[](vec2 p) {
                             return Box(p, {0, 0.15f}, {0.48f, 0.56f}, 0.08f);
                           },
                           0.76f},
                          {[](vec2 p) {
                             return Box(p, {0, -0.66f}, {0.48f, 0.1f}, 0.05f);
                           },
                           0.76f},
                          {[](vec2 p) {
                             // Shares its centre, y = 0.15, with the picture window drawn above
                             // the caption strip.
                             return Star(p, {0, 0.15f}, 0.28f, 0.5f);
                           },
                           0.95f}}});
  const Rotation sword(45.f);  // blade drawn upright, shown diagonal
  eng::ui::RegisterIcon(
      {"sword",
       {{[=](vec2 p) {
           // Every sword layer turns the point first and then describes its part upright. A layer
           // without the turn would stand apart from the diagonal blade.
           vec2 q = sword(p);
           return Polygon(
               q, {{-0.12f, -0.26f}, {0.12f, -0.26f}, {0.12f, 0.72f}, {0, 0.94f}, {-0.12f, 0.72f}});
         },
         1.f},
        {[=](vec2 p) {
           return Segment(sword(p), {0, -0.2f}, {0, 0.7f}, 0.025f);
         },
         0.8f},
        {[=](vec2 p) {
           // The guard spans y from -0.375 to -0.225 and so covers the blade's lower end at -0.26.
           return Box(sword(p), {0, -0.3f}, {0.38f, 0.075f}, 0.05f);
         },
         0.72f},
        {[=](vec2 p) {
           return Box(sword(p), {0, -0.56f}, {0.075f, 0.2f}, 0.03f);
         },
         0.5f},
        {[=](vec2 p) {
           // The pommel reaches up to y = -0.68 and overlaps the grip, which ends at -0.76.
           return Circle(sword(p), {0, -0.8f}, 0.12f);
         },
         0.72f}}});
  eng::ui::RegisterIcon(
      {"dino",
       {{[](vec2 p) {
           // The spikes come first so that the head, drawn next, hides their bases.
           return Union({Polygon(p, {{-0.58f, 0.42f}, {-0.8f, 0.76f}, {-0.32f, 0.62f}}) - 0.03f,
                         Polygon(p, {{-0.26f, 0.62f}, {-0.34f, 0.96f}, {0.02f, 0.66f}}) - 0.03f});
         },
         0.75f},
        {[](vec2 p) {
           return Union({Circle(p, {-0.2f, 0.14f}, 0.52f),
                         Box(p, {0.3f, 0.04f}, {0.54f, 0.3f}, 0.26f),
                         Box(p, {-0.4f, -0.46f}, {0.3f, 0.42f}, 0.16f)});
         },
         1.f},
        {[](vec2 p) {
           return Box(p, {0.2f, -0.3f}, {0.46f, 0.14f}, 0.12f);
         },
         0.86f},
        {[](vec2 p) {
           return Segment(p, {0.3f, -0.15f}, {0.8f, -0.12f}, 0.025f);
         },
         0.4f},
        {[](vec2 p) {
           // The eye is three discs from large to small: dark, white, dark. The white one, 0.04
           // smaller, leaves a thin dark rim.
           return Circle(p, {0.02f, 0.3f}, 0.17f);
         },
         0.35f},
        {[](vec2 p) {
           return Circle(p, {0.02f, 0.3f}, 0.13f);
         },
         1.f},
        {[](vec2 p) {
           // The pupil sits 0.03 right of the eye's centre for a forward look; its far edge, about
           // 0.107 from that centre, stays inside the white at 0.13.
           return Circle(p, {0.05f, 0.29f}, 0.075f);
         },
         0.18f},
        {[](vec2 p) {
           return Circle(p, {0.68f, 0.16f}, 0.045f);
         },
         0.35f}}});
  eng::ui::RegisterIcon(
      {"arrow",
       {{[](vec2 p) {
           // Has to point along +x: the bonus wheel turns it by 90 degrees to make it point up.
           // The shaft ends at x = 0.16, past the head's base at 0.02, so the two join.
           return Union({Box(p, {-0.28f, 0}, {0.44f, 0.17f}, 0.05f),
                         Polygon(p, {{0.02f, 0.52f}, {0.88f, 0}, {0.02f, -0.52f}}) - 0.04f});
         },
         1.f}}});
  eng::ui::RegisterIcon(
      {"play",
       {{[](vec2 p) {
           return Circle(p, {0, 0}, 0.88f);
         },
         1.f},
        {[](vec2 p) {
           // The corners average out at x of about 0, so the triangle looks centred in the disc
           // although its tip reaches further right than its base does left.
           return Polygon(p, {{-0.24f, 0.42f}, {0.46f, 0}, {-0.24f, -0.42f}}) - 0.05f;
         },
         0.3f}}});
  eng::ui::RegisterIcon(
      {"ad",
       {{[](vec2 p) {
           return Box(p, {0, 0}, {0.86f, 0.62f}, 0.2f);
         },
         1.f},
        {[](vec2 p) {
           // Placed by its corner average like the "play" triangle, but on a wide rounded plate.
           return Polygon(p, {{-0.2f, 0.34f}, {0.36f, 0}, {-0.2f, -0.34f}}) - 0.04f;
         },
         0.3f}}});
  eng::ui::RegisterIcon({"check",
                         {{[](vec2 p) {
                             // Both strokes share the point (-0.18, -0.38), which gives a closed,
                             // rounded elbow.
                             return Union({Segment(p, {-0.56f, 0.02f}, {-0.18f, -0.38f}, 0.14f),
                                           Segment(p, {-0.18f, -0.38f}, {0.6f, 0.46f}, 0.14f)});
                           },
                           1.f}}});
  eng::ui::RegisterIcon({"close",
                         {{[](vec2 p) {
                             return Union({Segment(p, {-0.52f, -0.52f}, {0.52f, 0.52f}, 0.15f),
                                           Segment(p, {-0.52f, 0.52f}, {0.52f, -0.52f}, 0.15f)});
                           },
                           1.f}}});
  eng::ui::RegisterIcon({"plus",
                         {{[](vec2 p) {
                             return Union({Box(p, {0, 0}, {0.72f, 0.17f}, 0.07f),
                                           Box(p, {0, 0}, {0.17f, 0.72f}, 0.07f)});
                           },
                           1.f}}});
  eng::ui::RegisterIcon(
      {"heart",
       {{[](vec2 p) {
           // Each lobe reaches 0.33 + 0.42 = 0.75 sideways, and the triangle's corners at 0.71
           // plus 0.04 of rounding match that, so the sides run on without a step.
           return Union({Circle(p, {-0.33f, 0.24f}, 0.42f), Circle(p, {0.33f, 0.24f}, 0.42f),
                         Polygon(p, {{-0.71f, 0.1f}, {0.71f, 0.1f}, {0, -0.8f}}) - 0.04f});
         },
         1.f}}});
  eng::ui::RegisterIcon({"hand",
                         {{[](vec2 p) {
                             // The cuff's top edge at y = -0.67 tucks under the palm, which starts
                             // at -0.68.
                             return Box(p, {0.08f, -0.8f}, {0.36f, 0.13f}, 0.05f);
                           },
                           0.7f},
                          {[](vec2 p) {
                             // In order: the raised finger, the palm, two folded fingers and the
                             // thumb, joined in one layer so no edges show between them.
                             return Union({Box(p, {-0.08f, 0.36f}, {0.14f, 0.48f}, 0.14f),
                                           Box(p, {0.08f, -0.24f}, {0.42f, 0.44f}, 0.2f),
                                           Box(p, {0.22f, 0.06f}, {0.13f, 0.18f}, 0.12f),
                                           Box(p, {0.44f, -0.02f}, {0.12f, 0.16f}, 0.11f),
                                           Segment(p, {-0.3f, -0.2f}, {-0.52f, 0.08f}, 0.12f)});
                           },
                           1.f},
                          {[](vec2 p) {
                             // The nail, kept inside the fingertip: 0.08 against 0.14 in half
                             // width, with its top at 0.72 below the finger's 0.84.
                             return Box(p, {-0.08f, 0.62f}, {0.08f, 0.1f}, 0.08f);
                           },
                           0.85f}}});
  IconSdf waves = [](vec2 p) {
    // Negative within 0.85 radians, about 49 degrees, either side of +x. Straight up gives 1.57 -
    // 0.85 = 0.72, which is outside.
    float cone = std::abs(std::atan2(p.y, p.x + 0.05f)) - 0.85f;
    // Both arcs share the cone's apex at x = -0.05, so they are cut along the same two rays.
    float r = std::min(Ring(p, {-0.05f, 0}, 0.36f, 0.065f), Ring(p, {-0.05f, 0}, 0.64f, 0.065f));
    // The cone value is an angle, not a length. Times 0.5 it is the arc length at radius 0.5,
    // midway between the arcs, which keeps the cut edges close to a true distance.
    return std::max(r, cone * 0.5f);
  };
  eng::ui::RegisterIcon({"sound", {{Speaker(), 1.f}, {waves, 1.f}}});
  eng::ui::RegisterIcon({"sound_off",
                         {{Speaker(), 1.f},
                          {[](vec2 p) {
                             // The cross takes the place of the waves and begins near x = 0.14,
                             // clear of the horn's end at about -0.03.
                             return Union({Segment(p, {0.22f, -0.26f}, {0.72f, 0.26f}, 0.08f),
                                           Segment(p, {0.22f, 0.26f}, {0.72f, -0.26f}, 0.08f)});
                           },
                           1.f}}});
  eng::ui::RegisterIcon(
      {"trophy",
       {{[](vec2 p) {
           // The handles are full rings; the cup, drawn later, covers their inner sides.
           return Union(
               {Ring(p, {-0.55f, 0.42f}, 0.22f, 0.065f), Ring(p, {0.55f, 0.42f}, 0.22f, 0.065f)});
         },
         0.8f},
        {[](vec2 p) {
           return Box(p, {0, -0.3f}, {0.1f, 0.26f}, 0.03f);
         },
         0.85f},
        {[](vec2 p) {
           return Box(p, {0, -0.7f}, {0.46f, 0.13f}, 0.05f);
         },
         0.8f},
        {[](vec2 p) {
           // p.y - 0.3 keeps the part of the circle below y = 0.3 as the bowl. Its radius equals
           // the polygon's lower half width, 0.42, so the walls run on into the curve.
           return Union({Polygon(p, {{-0.56f, 0.8f}, {0.56f, 0.8f}, {0.42f, 0.2f}, {-0.42f, 0.2f}}),
                         std::max(Circle(p, {0, 0.22f}, 0.42f), p.y - 0.3f)});
         },
         1.f},
        {[](vec2 p) {
           return Star(p, {0, 0.4f}, 0.26f, 0.5f);
         },
         0.82f}}});
  // Three points over a band, a gem in the middle: the boss of a level.
  eng::ui::RegisterIcon({"crown",
                         {{[](vec2 p) {
                             // One outline with dips at x = -0.42 and 0.42. The balls overlap the
                             // points: the middle one reaches down to y = 0.62, below the tip at
                             // 0.66.
                             return Union({Polygon(p, {{-0.78f, -0.45f},
                                                       {0.78f, -0.45f},
                                                       {0.86f, 0.5f},
                                                       {0.42f, 0.0f},
                                                       {0, 0.66f},
                                                       {-0.42f, 0.0f},
                                                       {-0.86f, 0.5f}}),
                                           Circle(p, {0, 0.74f}, 0.12f),
                                           Circle(p, {0.88f, 0.58f}, 0.1f),
                                           Circle(p, {-0.88f, 0.58f}, 0.1f)});
                           },
                           1.f},
                          {[](vec2 p) {
                             // The band's top at y = -0.42 lies over the crown's lower edge at
                             // -0.45.
                             return Box(p, {0, -0.55f}, {0.8f, 0.13f}, 0.04f);
                           },
                           0.8f},
                          {[](vec2 p) {
                             return Circle(p, {0, -0.12f}, 0.15f);
                           },
                           0.7f}}});
}

}  // namespace content
