// Icon shapes as signed distance fields (negative inside), composited in
// layers of white shades and baked into the atlas.
#include "engine/gl/ui_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>

namespace eng::gl {

namespace {

using glm::vec2;
using Sdf = std::function<float(vec2)>;

// Distance primitives -------------------------------------------------------

float Circle(vec2 p, vec2 c, float r) {
  return glm::length(p - c) - r;
}

float Box(vec2 p, vec2 c, vec2 h, float r) {
  vec2 q = glm::abs(p - c) - (h - vec2(r));
  return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

float Segment(vec2 p, vec2 a, vec2 b, float r) {
  vec2 pa = p - a, ba = b - a;
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
  return glm::length(pa - ba * h) - r;
}

float Ring(vec2 p, vec2 c, float r, float w) {
  return std::abs(glm::length(p - c) - r) - w;
}

// Any simple polygon (winding-number sign).
float Polygon(vec2 p, std::initializer_list<vec2> pts) {
  const vec2* v = pts.begin();
  const size_t n = pts.size();
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    vec2 e = v[j] - v[i], w = p - v[i];
    vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
    d = std::min(d, glm::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Star(vec2 p, vec2 c, float r, float inner) {
  vec2 q = p - c;
  // Fold into one of the five sectors, then one edge against a triangle.
  const float pi = std::numbers::pi_v<float>;
  float a = std::atan2(q.x, q.y);  // 0 = up
  float sector = 2 * pi / 5;
  a = std::fmod(a + sector * 10.5f, sector) - sector * 0.5f;
  vec2 f = glm::length(q) * vec2(std::abs(std::sin(a)), std::cos(a));
  vec2 tip(0, r), valley(std::sin(sector * 0.5f) * r * inner, std::cos(sector * 0.5f) * r * inner);
  vec2 e = valley - tip, w = f - tip;
  vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
  float side = e.x * w.y - e.y * w.x;  // > 0 outside the edge
  return glm::length(b) * (side > 0 ? 1.f : -1.f);
}

vec2 Rotate(vec2 p, float degrees) {
  float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

float Union(std::initializer_list<float> ds) {
  return std::min(ds);
}

// Icons ------------------------------------------------------------------------

struct Layer {
  Sdf sdf;
  float lum;  // shade of white
};

struct Icon {
  std::string name;
  std::vector<Layer> layers;  // bottom first; the rim follows their union
};

Sdf Speaker() {
  return [](vec2 p) {
    return Union(
        {Box(p, {-0.48f, 0}, {0.17f, 0.22f}, 0.04f),
         Polygon(p, {{-0.45f, 0.22f}, {-0.05f, 0.56f}, {-0.05f, -0.56f}, {-0.45f, -0.22f}}) -
             0.02f});
  };
}

std::vector<Icon> MakeIcons() {
  std::vector<Icon> icons;
  icons.push_back({"coin",
                   {{[](vec2 p) {
                       return Circle(p, {0, 0}, 0.86f);
                     },
                     1.f},
                    {[](vec2 p) {
                       return Ring(p, {0, 0}, 0.66f, 0.045f);
                     },
                     0.74f},
                    {[](vec2 p) {
                       return Star(p, {0, -0.02f}, 0.42f, 0.48f) - 0.03f;
                     },
                     0.78f}}});
  icons.push_back({"lock",
                   {{[](vec2 p) {
                       return std::max(Ring(p, {0, 0.18f}, 0.36f, 0.09f), 0.12f - p.y);
                     },
                     0.8f},
                    {[](vec2 p) {
                       return Box(p, {0, -0.32f}, {0.6f, 0.46f}, 0.13f);
                     },
                     1.f},
                    {[](vec2 p) {
                       return Union({Circle(p, {0, -0.24f}, 0.12f),
                                     Box(p, {0, -0.44f}, {0.05f, 0.15f}, 0.03f)});
                     },
                     0.3f}}});
  icons.push_back({"star",
                   {{[](vec2 p) {
                       return Star(p, {0, -0.05f}, 0.9f, 0.5f) - 0.05f;
                     },
                     1.f},
                    {[](vec2 p) {
                       return Star(p, {0, -0.05f}, 0.45f, 0.5f) - 0.02f;
                     },
                     0.9f}}});
  Sdf gear = [](vec2 p) {
    float d = Circle(p, {0, 0}, 0.6f);
    for (int k = 0; k < 8; ++k)
      d = std::min(d, Box(Rotate(p, -45.f * k), {0.74f, 0}, {0.17f, 0.15f}, 0.05f));
    return d;
  };
  Sdf hub = [](vec2 p) { return Circle(p, {0, 0}, 0.25f); };
  icons.push_back({"gear", {{gear, 0.95f}, {hub, 0.3f}}});
  icons.push_back({"settings", {{gear, 0.95f}, {hub, 0.3f}}});
  icons.push_back({"gift",
                   {{[](vec2 p) {
                       return Box(p, {0, -0.32f}, {0.66f, 0.5f}, 0.07f);
                     },
                     0.95f},
                    {[](vec2 p) {
                       return Box(p, {0, 0.26f}, {0.8f, 0.17f}, 0.07f);
                     },
                     1.f},
                    {[](vec2 p) {
                       return Box(p, {0, -0.14f}, {0.13f, 0.7f}, 0.02f);
                     },
                     0.62f},
                    {[](vec2 p) {
                       return Union({Ring(p, {-0.26f, 0.62f}, 0.17f, 0.065f),
                                     Ring(p, {0.26f, 0.62f}, 0.17f, 0.065f),
                                     Circle(p, {0, 0.5f}, 0.11f)});
                     },
                     0.62f}}});
  icons.push_back({"card",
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
                       return Star(p, {0, 0.15f}, 0.28f, 0.5f);
                     },
                     0.95f}}});
  auto sword = [](vec2 p) { return Rotate(p, 45.f); };  // blade drawn upright, shown diagonal
  icons.push_back(
      {"sword",
       {{[=](vec2 p) {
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
           return Box(sword(p), {0, -0.3f}, {0.38f, 0.075f}, 0.05f);
         },
         0.72f},
        {[=](vec2 p) {
           return Box(sword(p), {0, -0.56f}, {0.075f, 0.2f}, 0.03f);
         },
         0.5f},
        {[=](vec2 p) {
           return Circle(sword(p), {0, -0.8f}, 0.12f);
         },
         0.72f}}});
  icons.push_back(
      {"dino",
       {{[](vec2 p) {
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
           return Circle(p, {0.02f, 0.3f}, 0.17f);
         },
         0.35f},
        {[](vec2 p) {
           return Circle(p, {0.02f, 0.3f}, 0.13f);
         },
         1.f},
        {[](vec2 p) {
           return Circle(p, {0.05f, 0.29f}, 0.075f);
         },
         0.18f},
        {[](vec2 p) {
           return Circle(p, {0.68f, 0.16f}, 0.045f);
         },
         0.35f}}});
  icons.push_back({"arrow",
                   {{[](vec2 p) {
                       return Union(
                           {Box(p, {-0.28f, 0}, {0.44f, 0.17f}, 0.05f),
                            Polygon(p, {{0.02f, 0.52f}, {0.88f, 0}, {0.02f, -0.52f}}) - 0.04f});
                     },
                     1.f}}});
  icons.push_back({"play",
                   {{[](vec2 p) {
                       return Circle(p, {0, 0}, 0.88f);
                     },
                     1.f},
                    {[](vec2 p) {
                       return Polygon(p, {{-0.24f, 0.42f}, {0.46f, 0}, {-0.24f, -0.42f}}) - 0.05f;
                     },
                     0.3f}}});
  icons.push_back({"ad",
                   {{[](vec2 p) {
                       return Box(p, {0, 0}, {0.86f, 0.62f}, 0.2f);
                     },
                     1.f},
                    {[](vec2 p) {
                       return Polygon(p, {{-0.2f, 0.34f}, {0.36f, 0}, {-0.2f, -0.34f}}) - 0.04f;
                     },
                     0.3f}}});
  icons.push_back({"check",
                   {{[](vec2 p) {
                       return Union({Segment(p, {-0.56f, 0.02f}, {-0.18f, -0.38f}, 0.14f),
                                     Segment(p, {-0.18f, -0.38f}, {0.6f, 0.46f}, 0.14f)});
                     },
                     1.f}}});
  icons.push_back({"close",
                   {{[](vec2 p) {
                       return Union({Segment(p, {-0.52f, -0.52f}, {0.52f, 0.52f}, 0.15f),
                                     Segment(p, {-0.52f, 0.52f}, {0.52f, -0.52f}, 0.15f)});
                     },
                     1.f}}});
  icons.push_back({"plus",
                   {{[](vec2 p) {
                       return Union({Box(p, {0, 0}, {0.72f, 0.17f}, 0.07f),
                                     Box(p, {0, 0}, {0.17f, 0.72f}, 0.07f)});
                     },
                     1.f}}});
  icons.push_back({"heart",
                   {{[](vec2 p) {
                       return Union(
                           {Circle(p, {-0.33f, 0.24f}, 0.42f), Circle(p, {0.33f, 0.24f}, 0.42f),
                            Polygon(p, {{-0.71f, 0.1f}, {0.71f, 0.1f}, {0, -0.8f}}) - 0.04f});
                     },
                     1.f}}});
  icons.push_back({"hand",
                   {{[](vec2 p) {
                       return Box(p, {0.08f, -0.8f}, {0.36f, 0.13f}, 0.05f);
                     },
                     0.7f},
                    {[](vec2 p) {
                       return Union({Box(p, {-0.08f, 0.36f}, {0.14f, 0.48f}, 0.14f),
                                     Box(p, {0.08f, -0.24f}, {0.42f, 0.44f}, 0.2f),
                                     Box(p, {0.22f, 0.06f}, {0.13f, 0.18f}, 0.12f),
                                     Box(p, {0.44f, -0.02f}, {0.12f, 0.16f}, 0.11f),
                                     Segment(p, {-0.3f, -0.2f}, {-0.52f, 0.08f}, 0.12f)});
                     },
                     1.f},
                    {[](vec2 p) {
                       return Box(p, {-0.08f, 0.62f}, {0.08f, 0.1f}, 0.08f);
                     },
                     0.85f}}});
  Sdf waves = [](vec2 p) {
    float cone = std::abs(std::atan2(p.y, p.x + 0.05f)) - 0.85f;
    float r = std::min(Ring(p, {-0.05f, 0}, 0.36f, 0.065f), Ring(p, {-0.05f, 0}, 0.64f, 0.065f));
    return std::max(r, cone * 0.5f);
  };
  icons.push_back({"sound", {{Speaker(), 1.f}, {waves, 1.f}}});
  icons.push_back({"sound_off",
                   {{Speaker(), 1.f},
                    {[](vec2 p) {
                       return Union({Segment(p, {0.22f, -0.26f}, {0.72f, 0.26f}, 0.08f),
                                     Segment(p, {0.22f, 0.26f}, {0.72f, -0.26f}, 0.08f)});
                     },
                     1.f}}});
  icons.push_back(
      {"trophy",
       {{[](vec2 p) {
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
           return Union({Polygon(p, {{-0.56f, 0.8f}, {0.56f, 0.8f}, {0.42f, 0.2f}, {-0.42f, 0.2f}}),
                         std::max(Circle(p, {0, 0.22f}, 0.42f), p.y - 0.3f)});
         },
         1.f},
        {[](vec2 p) {
           return Star(p, {0, 0.4f}, 0.26f, 0.5f);
         },
         0.82f}}});
  return icons;
}

void Bake(const Icon& icon, int cellX, int cellY, std::vector<uint8_t>& px) {
  constexpr int n = IconAtlas::kCell;
  constexpr float kSpan = 1.08f;  // icon space [-1, 1] plus room for the rim
  constexpr float kRim = 0.055f, kRimLum = 0.34f;
  const float pixel = 2.f * kSpan / n;
  auto coverage = [&](float d) { return std::clamp(0.5f - d / pixel, 0.f, 1.f); };
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      vec2 p((x + 0.5f) / n * 2.f - 1.f, 1.f - (y + 0.5f) / n * 2.f);
      p *= kSpan;
      float all = 1e9f;
      float d[8];
      size_t count = std::min<size_t>(icon.layers.size(), 8);
      for (size_t i = 0; i < count; ++i) all = std::min(all, d[i] = icon.layers[i].sdf(p));
      float a = coverage(all - kRim), lum = kRimLum;
      for (size_t i = 0; i < count; ++i) {
        float c = coverage(d[i]);
        if (c <= 0) continue;
        float out = c + a * (1 - c);
        lum = (icon.layers[i].lum * c + lum * a * (1 - c)) / out;
        a = out;
      }
      lum *= 0.9f + 0.1f * (p.y / kSpan * 0.5f + 0.5f);  // a touch lighter at the top
      uint8_t* o = &px[(size_t(cellY * n + y) * IconAtlas::kSize + cellX * n + x) * 4];
      uint8_t l = uint8_t(std::lround(std::clamp(lum, 0.f, 1.f) * 255.f));
      o[0] = o[1] = o[2] = l;
      o[3] = uint8_t(std::lround(a * 255.f));
    }
}

}  // namespace

const std::vector<std::string>& IconAtlas::names() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> v;
    for (auto& i : MakeIcons()) v.push_back(i.name);
    return v;
  }();
  return list;
}

IconAtlas::IconAtlas() : pixels_(size_t(kSize) * kSize * 4, 0) {
  auto icons = MakeIcons();
  for (size_t i = 0; i < icons.size() && i < size_t(kColumns * kColumns); ++i)
    Bake(icons[i], int(i % kColumns), int(i / kColumns), pixels_);
}

bool IconAtlas::Find(std::string_view name, glm::vec4& uv) const {
  const auto& list = names();
  auto it = std::find(list.begin(), list.end(), name);
  if (it == list.end()) return false;
  int i = int(it - list.begin());
  float x0 = float(i % kColumns * kCell) / kSize, x1 = x0 + float(kCell) / kSize;
  float yTop = float(i / kColumns * kCell) / kSize, yBottom = yTop + float(kCell) / kSize;
  uv = {x0, yBottom, x1, yTop};  // rows are stored top first
  return true;
}

}  // namespace eng::gl
