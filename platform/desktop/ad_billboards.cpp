// Billboards drawn as a network's test creative: a dark frame on two posts,
// a white face with the yellow "TEST AD" tag and the creative's line in
// block letters on a sky-blue field.
#include "platform/desktop/ad_billboards.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shape_mesh.h"
#include "platform/ad_views.h"
#include "platform/desktop/stand_in_ads.h"

namespace platform {

namespace {

constexpr glm::vec4 kFrame{0.16f, 0.17f, 0.2f, 1};
constexpr glm::vec4 kPost{0.35f, 0.36f, 0.4f, 1};
constexpr glm::vec4 kPaper{1, 1, 1, 1};
constexpr glm::vec4 kBadge{0.98f, 0.77f, 0.18f, 1};
constexpr glm::vec4 kInk{0.13f, 0.14f, 0.18f, 1};
constexpr glm::vec4 kArt{0.56f, 0.8f, 0.98f, 1};

constexpr float kWidth = 3.2f, kHeight = 1.6f, kLift = 0.55f;
// Beside the far end of the arena, clear of the enemy rows, leaning back a
// little towards the camera.
constexpr float kBoardX = 3.0f, kBoardZ = 8.1f, kLean = -18.f;

// 5 x 7 block letters, one row per byte, top row first, bit 4 the left column.
using Glyph = std::array<uint8_t, 7>;
const Glyph* GlyphOf(char c) {
  static const Glyph kA{0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11};
  static const Glyph kB{0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E};
  static const Glyph kD{0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E};
  static const Glyph kE{0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F};
  static const Glyph kH{0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11};
  static const Glyph kN{0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11};
  static const Glyph kO{0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E};
  static const Glyph kR{0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11};
  static const Glyph kS{0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E};
  static const Glyph kT{0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04};
  static const Glyph kU{0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E};
  static const Glyph kY{0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04};
  switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'A': return &kA;
    case 'B': return &kB;
    case 'D': return &kD;
    case 'E': return &kE;
    case 'H': return &kH;
    case 'N': return &kN;
    case 'O': return &kO;
    case 'R': return &kR;
    case 'S': return &kS;
    case 'T': return &kT;
    case 'U': return &kU;
    case 'Y': return &kY;
    default: return nullptr;
  }
}

int Columns(const std::string& text) {
  return text.empty() ? 0 : static_cast<int>(text.size()) * 6 - 1;
}

// Block letters of `text` centred on `centre` (board coordinates), `pixel` a
// cell. Letters without a glyph stay blank. Each run of cells in a row is one
// box: the same face with a fraction of the triangles.
void AddText(std::vector<eng::ModelShape>& out, const std::string& text, glm::vec3 centre,
             float pixel, glm::vec4 color) {
  const float left = centre.x - Columns(text) * pixel * 0.5f;
  const float top = centre.y + 3.5f * pixel;
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph* g = GlyphOf(text[i]);
    if (!g) continue;
    for (int row = 0; row < 7; ++row) {
      const auto bits = (*g)[static_cast<size_t>(row)];
      for (int col = 0; col < 5;) {
        if (!(bits & (0x10 >> col))) {
          ++col;
          continue;
        }
        int end = col + 1;
        while (end < 5 && (bits & (0x10 >> end))) ++end;
        const float run = static_cast<float>(end - col);
        const float x = left + (static_cast<float>(i) * 6 + col + run * 0.5f) * pixel;
        const float y = top - (row + 0.5f) * pixel;
        out.push_back(
            eng::Shape(eng::ShapeKind::Box, {x, y, centre.z}, {pixel * run, pixel, 0.02f}, color));
        col = end;
      }
    }
  }
}

// One board in its own coordinates: face centre at the origin, facing -z.
std::vector<eng::ModelShape> Board(const std::string& label) {
  std::vector<eng::ModelShape> s;
  for (float x : {-kWidth * 0.35f, kWidth * 0.35f})
    s.push_back(eng::Shape(eng::ShapeKind::Box, {x, -(kHeight * 0.5f + kLift) * 0.5f, 0.1f},
                           {0.14f, kHeight * 0.5f + kLift, 0.14f}, kPost));
  s.push_back(eng::Shape(eng::ShapeKind::Box, {0, 0, 0}, {kWidth, kHeight, 0.12f}, kFrame));
  s.push_back(eng::Shape(eng::ShapeKind::Box, {0, 0, -0.07f},
                         {kWidth - 0.12f, kHeight - 0.12f, 0.02f}, kPaper));
  const glm::vec2 art{kWidth - 0.36f, kHeight - 0.62f};
  const float artY = -kHeight * 0.5f + 0.18f + art.y * 0.5f;
  s.push_back(eng::Shape(eng::ShapeKind::Box, {0, artY, -0.09f}, {art.x, art.y, 0.02f}, kArt));
  // The tag in the top-left corner.
  const float tagPixel = 0.036f;
  const glm::vec2 tag{Columns("TEST AD") * tagPixel + 0.16f, 7 * tagPixel + 0.1f};
  const glm::vec3 tagCentre{-kWidth * 0.5f + 0.18f + tag.x * 0.5f,
                            kHeight * 0.5f - 0.11f - tag.y * 0.5f, -0.09f};
  s.push_back(eng::Shape(eng::ShapeKind::Box, tagCentre, {tag.x, tag.y, 0.02f}, kBadge));
  AddText(s, "TEST AD", tagCentre - glm::vec3(0, 0, 0.02f), tagPixel, kInk);
  const int cols = std::max(1, Columns(label));
  const float pixel = std::min(art.x * 0.88f / static_cast<float>(cols), art.y * 0.6f / 7.f);
  AddText(s, label, {0, artY, -0.11f}, pixel, kPaper);
  return s;
}

}  // namespace

std::vector<eng::ModelShape> AdBillboards::Shapes(const std::vector<std::string>& labels) {
  std::vector<eng::ModelShape> out;
  const glm::quat lean = eng::Euler(kLean, 0, 0);
  for (size_t i = 0; i < labels.size() && i < 2; ++i) {
    const glm::vec3 at{i == 0 ? -kBoardX : kBoardX, kLift + kHeight * 0.5f, kBoardZ};
    for (eng::ModelShape s : Board(labels[i])) {
      s.offset = at + lean * s.offset;
      s.euler = {kLean, 0, 0};
      out.push_back(s);
    }
  }
  return out;
}

void BuildAdBillboards() {
  AdBillboards::Build();
}

AdBillboards* AdBillboards::Build() {
  auto* obj = eng::GameObject::Create("AdBillboards");
  auto* self = obj->AddComponent<AdBillboards>();
  self->boards_ = eng::GameObject::Create("boards", &obj->transform());
  auto mat = eng::Material::Create("ad_billboard");
  // A lit face would go grey on its shaded side; creatives show their colours.
  mat->unlit = true;
  self->boards_->AddComponent<eng::MeshFilter>();
  auto* renderer = self->boards_->AddComponent<eng::MeshRenderer>();
  renderer->sharedMaterial = mat;
  // The boards stand still: kept with the scenery's picture, not drawn each frame.
  renderer->isStatic = true;
  self->boards_->SetActive(false);
  return self;
}

void AdBillboards::LateUpdate() {
  const StandInAds* ads = StandInAds::Existing();
  const bool filled = ads && ads->HasBillboards();
  if (filled == !shown_.empty()) return;
  std::vector<std::string> labels;
  if (filled)
    for (const Billboard& b : ads->Billboards()) labels.push_back(b.label);
  shown_ = labels;
  if (labels.empty()) {
    boards_->SetActive(false);
    return;
  }
  boards_->GetComponent<eng::MeshFilter>()->sharedMesh =
      std::make_shared<eng::Mesh>(eng::BuildShapesMesh(Shapes(labels)));
  boards_->SetActive(true);
  eng::LogInfo("in-game-ads", "{} billboard(s) on the field", std::min<size_t>(labels.size(), 2));
}

}  // namespace platform
