// The stand-in networks' ads on screen. Sizes come from the networks in
// density-independent units; this canvas has no scaler, so one unit is one
// screen pixel and every size is multiplied by the screen density.
#include "platform/desktop/ad_overlay.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_build.h"
#include "platform/ad_views.h"
#include "platform/desktop/stand_in_ads.h"

namespace platform {

namespace {

using eng::ui::Place;

constexpr glm::vec4 kPaper{1, 1, 1, 1};
constexpr glm::vec4 kFrame{0.78f, 0.8f, 0.84f, 1};
constexpr glm::vec4 kText{0.13f, 0.14f, 0.18f, 1};
constexpr glm::vec4 kSubtle{0.42f, 0.45f, 0.5f, 1};
constexpr glm::vec4 kBadge{0.98f, 0.77f, 0.18f, 1};
constexpr glm::vec4 kAction{0.1f, 0.45f, 0.95f, 1};
constexpr glm::vec4 kInstall{0.13f, 0.65f, 0.33f, 1};
constexpr glm::vec4 kArt{0.56f, 0.8f, 0.98f, 1};
// Just short of opaque: a trace of the game still shows through behind a full-screen ad.
constexpr glm::vec4 kDim{0.02f, 0.03f, 0.06f, 0.97f};

// Read afresh at each use. Fonts, offsets and controls are converted once, while the views are
// built; the views' own boxes are converted in AdOverlay::Place.
float D() {
  return StandInAds::Density();
}

// A length in whole pixels, rounded and never below 1, so a thin frame survives a low density: at
// 1.5, Px(11) is 16.5 and gives 17; at 0.4, Px(1) rounds to 0 and gives 1. The lower bound also
// turns any negative argument into 1, so an offset to the left or downwards is written -Px(4), not
// Px(-4).
int Px(float dp) {
  return std::max(1, static_cast<int>(std::lround(dp * D())));
}

// Top-left anchored node whose size and place are set later.
eng::GameObject* TopLeft(eng::GameObject* parent, const char* name) {
  // Anchor and pivot are both the parent's top-left corner, so the anchored position is the offset
  // of the view's own top-left corner, which is what AdOverlay::Place relies on. The 10 x 10 size
  // only holds until then.
  auto* obj = eng::ui::Node(parent, name, {{0, 1}, {0, 0}, {10, 10}});
  eng::ui::RectOf(obj)->SetPivot({0, 1});
  return obj;
}

// Bold label. Only the font size `dp` is scaled here; the offset and size in `p` must already be
// in pixels.
eng::ui::Text* Ink(eng::GameObject* parent, const char* name, const std::string& text, float dp,
                   const Place& p, glm::vec4 color = kText) {
  auto* t = eng::ui::Label(parent, name, text, Px(dp), p, color, 0, color);
  t->bold = true;
  return t;
}

// The yellow "Test Ad" tag every test creative carries.
void TestBadge(eng::GameObject* parent, glm::vec2 anchor, glm::vec2 offsetDp) {
  // The offset is multiplied by the density directly because it may be negative, which Px would
  // turn into 1. At density 2, {26, -10} becomes (52, -20) and the tag measures 88 x 32 pixels.
  const glm::vec2 size{Px(44), Px(16)};
  auto* badge = eng::ui::Panel(parent, "testAdBadge",
                               {anchor, {offsetDp.x * D(), offsetDp.y * D()}, size}, kBadge, Px(3));
  // The tag lets presses through to the ad view below, so a tap on it counts like a tap anywhere
  // else on the ad.
  badge->raycastTarget = false;
  Ink(&badge->gameObject(), "label", "Test Ad", 10, {{0.5f, 0.5f}, {0, 0}, size});
}

// The ad view takes every press on it, as a native view over the game does,
// and a tap on it is the network's click.
void TakesTaps(eng::GameObject* view, AdBox::Kind kind) {
  // The handler keeps only the kind and looks the networks up at the time of the tap, so it holds
  // no pointer that could go stale; with no networks the tap does nothing.
  view->AddComponent<eng::ui::ViewCover>();
  eng::ui::MakeButton(view, [kind] {
    if (auto* s = StandInAds::Existing()) s->ClickAd(kind);
  });
}

// One side of a card's frame: a strip along an edge of the frame node.
void Edge(eng::GameObject* frame, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
          glm::vec2 size) {
  // The pivot is the midpoint of the two anchors, which keeps the strip inside the frame. For the
  // top edge, anchors (0, 1) and (1, 1) give pivot (0.5, 1), so the strip hangs down from the
  // edge. Along the stretched axis `size` is added to the parent's length: 0 means the full
  // length.
  auto* obj = eng::ui::FullNode(frame, name);
  auto* rt = eng::ui::RectOf(obj);
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot((anchorMin + anchorMax) * 0.5f);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition({0, 0});
  auto* img = obj->AddComponent<eng::ui::Image>();
  img->sprite = eng::ui::Sprite::MakeRect();
  img->color = kFrame;
}

// A white card with a thin frame, stretched over its parent (the ad view).
// The frame is four strips, not a rectangle under the paper: on a software
// renderer every covered pixel is shaded, and the cards are large.
eng::GameObject* Card(eng::GameObject* parent, AdBox::Kind kind) {
  auto* frameNode = eng::ui::FullNode(parent, "frame");
  const float w = float(Px(1));
  Edge(frameNode, "top", {0, 1}, {1, 1}, {0, w});
  Edge(frameNode, "bottom", {0, 0}, {1, 0}, {0, w});
  // The side strips are shorter by one strip width at each end, so the corners belong to the top
  // and bottom strips and no pixel is covered twice. With w = 2 on a view 100 pixels high, the
  // sides are 96 high.
  Edge(frameNode, "left", {0, 0}, {0, 1}, {w, -2 * w});
  Edge(frameNode, "right", {1, 0}, {1, 1}, {w, -2 * w});
  // The click handler sits on the view itself, not on the paper, so one button serves the whole
  // card.
  TakesTaps(parent, kind);
  auto* paper = eng::ui::FullNode(frameNode, "paper");
  auto* rt = eng::ui::RectOf(paper);
  // Inset by the same Px(1) as the strips' width, so the paper meets the frame without a gap or an
  // overlap.
  rt->Stretch(glm::vec4(Px(1), Px(1), Px(1), Px(1)));
  auto* img = paper->AddComponent<eng::ui::Image>();
  img->sprite = eng::ui::Sprite::MakeRect();
  img->color = kPaper;
  // The paper and the strips take the view's taps, as the whole frame did.
  return paper;
}

// Content shared by the plain banner and the closed collapsible one. The OPEN button is only
// painted: it takes no presses, so they land on the paper and count as a click on the banner.
void BuildBannerFace(eng::GameObject* paper, const char* headline) {
  TestBadge(paper, {0, 1}, {26, -10});
  eng::ui::ShrinkToFit(
      Ink(paper, "headline", headline, 12, {{0.5f, 0.5f}, {0, -Px(4)}, {Px(200), Px(22)}}), 8);
  auto* open =
      eng::ui::Panel(paper, "open", {{1, 0.5f}, {-Px(38), 0}, {Px(60), Px(30)}}, kAction, Px(4));
  open->raycastTarget = false;
  Ink(&open->gameObject(), "label", "OPEN", 12, {{0.5f, 0.5f}, {0, 0}, {Px(60), Px(30)}}, kPaper);
}

}  // namespace

void EnsureAdOverlay() {
  AdOverlay::Ensure();
}

// May be called any number of times: when an overlay already exists the call returns without
// building another.
void AdOverlay::Ensure() {
  auto& engine = eng::Engine::current();
  if (engine.FindObjectOfType<AdOverlay>(true)) return;
  auto* obj = eng::ui::CreateUIObject("[AdOverlay]");
  // The canvas is added before the overlay component, so it is already there when Awake builds the
  // views.
  auto* canvas = obj->AddComponent<eng::ui::Canvas>();
  canvas->sortingOrder = 1000;  // over every game canvas
  obj->AddComponent<AdOverlay>();
  // Kept across scene loads, so a call from a later scene finds this overlay instead of building a
  // second one.
  eng::GameObject::DontDestroyOnLoad(obj);
}

void AdOverlay::Awake() {
  Build();
}

// Creates every view once and leaves all of them hidden; from then on LateUpdate only shows, hides
// and moves them. It must run before Place or UpdateFullScreen, which use these nodes without
// checking them.
void AdOverlay::Build() {
  BuildBanners();
  BuildMRec();
  BuildAudioIcon();
  BuildFullScreen();
  for (Box* b : {&banner_, &collapsible_, &expanded_, &mrec_, &audio_}) b->root->SetActive(false);
  full_->SetActive(false);
}

void AdOverlay::BuildBanners() {
  eng::GameObject* root = &gameObject();
  banner_.root = TopLeft(root, "adBanner");
  BuildBannerFace(Card(banner_.root, AdBox::Kind::Banner), "Nice job! This is a test banner.");

  collapsible_.root = TopLeft(root, "adCollapsibleBanner");
  BuildBannerFace(Card(collapsible_.root, AdBox::Kind::CollapsibleBanner),
                  "Collapsible test banner.");

  // The opened form is a view of its own with the same ad kind as the closed strip, so a tap on
  // either is reported as a click on the collapsible banner.
  expanded_.root = TopLeft(root, "adCollapsibleExpanded");
  eng::GameObject* paper = Card(expanded_.root, AdBox::Kind::CollapsibleBanner);
  TestBadge(paper, {0, 1}, {26, -12});
  auto* art =
      eng::ui::Panel(paper, "art", {{0, 0.5f}, {Px(70), -Px(4)}, {Px(110), Px(84)}}, kArt, Px(6));
  art->raycastTarget = false;
  Ink(&art->gameObject(), "artText", "Test Ad", 18, {{0.5f, 0.5f}, {0, 0}, {Px(100), Px(40)}},
      kPaper);
  eng::ui::ShrinkToFit(Ink(paper, "headline", "Collapsible banner, opened", 13,
                           {{0.5f, 0.5f}, {Px(60), -Px(4)}, {Px(180), Px(24)}}),
                       8);
  // The collapse control: a round chevron at the top edge.
  auto* chevron = eng::ui::Panel(paper, "btnAdCollapse",
                                 {{1, 1}, {-Px(22), -Px(18)}, {Px(30), Px(30)}}, kSubtle, Px(15));
  Ink(&chevron->gameObject(), "label", "v", 16, {{0.5f, 0.5f}, {0, 0}, {Px(30), Px(30)}}, kPaper);
  // Unlike the art panel, the chevron has a button of its own: pressing it collapses the banner
  // instead of clicking the ad.
  eng::ui::MakeButton(&chevron->gameObject(), [] {
    if (auto* s = StandInAds::Existing()) s->CollapseBanner();
  });
}

// The content is laid out for a 300 x 250 box with fixed sizes and offsets from the paper's edges.
// Place resizes only the outer view, so a box of another size moves these parts but does not scale
// them.
void AdOverlay::BuildMRec() {
  eng::GameObject* root = &gameObject();
  mrec_.root = TopLeft(root, "adMRec");
  eng::GameObject* paper = Card(mrec_.root, AdBox::Kind::MRec);
  TestBadge(paper, {0, 1}, {26, -12});
  Ink(paper, "info", "i", 11, {{1, 1}, {-Px(12), -Px(12)}, {Px(14), Px(14)}}, kSubtle);
  auto* art = eng::ui::Panel(paper, "art", {{0.5f, 1}, {0, -Px(92)}, {Px(280), Px(130)}}, kArt, 0);
  art->raycastTarget = false;
  Ink(&art->gameObject(), "size", "300 x 250", 26, {{0.5f, 0.5f}, {0, 0}, {Px(260), Px(50)}},
      kPaper);
  Ink(paper, "headline", "Stand-in Network", 15, {{0, 0}, {Px(90), Px(62)}, {Px(160), Px(22)}});
  Ink(paper, "body", "This is a test medium rectangle.", 11,
      {{0, 0}, {Px(110), Px(40)}, {Px(200), Px(18)}}, kSubtle);
  auto* install = eng::ui::Panel(paper, "install", {{1, 0}, {-Px(52), Px(22)}, {Px(84), Px(28)}},
                                 kInstall, Px(4));
  install->raycastTarget = false;
  Ink(&install->gameObject(), "label", "INSTALL", 12, {{0.5f, 0.5f}, {0, 0}, {Px(84), Px(28)}},
      kPaper);
}

void AdOverlay::BuildAudioIcon() {
  eng::GameObject* root = &gameObject();
  audio_.root = TopLeft(root, "adAudioIcon");
  // No card here: the disc is the view's own image and takes the taps, while the icon and the tag
  // on top let them through.
  auto* disc = audio_.root->AddComponent<eng::ui::Image>();
  disc->sprite = eng::ui::Sprite::MakeCircle();
  disc->sprite.WithBorder(static_cast<float>(Px(2)), kPaper);
  disc->color = glm::vec4(0.45f, 0.2f, 0.85f, 1);
  TakesTaps(audio_.root, AdBox::Kind::AudioIcon);
  auto* icon = eng::ui::FullNode(audio_.root, "sound")->AddComponent<eng::ui::Image>();
  icon->sprite = eng::ui::Sprite::MakeIcon("sound");
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  eng::ui::RectOf(&icon->gameObject())->Stretch(glm::vec4(Px(8), Px(8), Px(8), Px(8)));
  auto* tag =
      eng::ui::Panel(audio_.root, "adTag", {{1, 0}, {0, 0}, {Px(18), Px(11)}}, kBadge, Px(2));
  tag->raycastTarget = false;
  Ink(&tag->gameObject(), "label", "AD", 8, {{0.5f, 0.5f}, {0, 0}, {Px(18), Px(11)}});
}

// No ClickAd handler is attached to this ad: the creative and its INSTALL button are only painted,
// and presses on them fall through to the backdrop. The controls that act are the close and
// continue buttons.
void AdOverlay::BuildFullScreen() {
  eng::GameObject* root = &gameObject();
  // Full-screen ad: a backdrop that takes every touch, the creative, the
  // countdown and the close control.
  full_ = eng::ui::FullNode(root, "adFullScreen");
  auto* dim = full_->AddComponent<eng::ui::Image>();
  dim->sprite = eng::ui::Sprite::MakeRect();
  dim->color = kDim;
  TestBadge(full_, {0, 1}, {38, -28});
  auto* card =
      eng::ui::Panel(full_, "creative", {{0.5f, 0.5f}, {0, 0}, {Px(300), Px(380)}}, kPaper, Px(10));
  card->raycastTarget = false;
  eng::GameObject* c = &card->gameObject();
  auto* art = eng::ui::Panel(c, "art", {{0.5f, 1}, {0, -Px(100)}, {Px(270), Px(170)}}, kArt, Px(8));
  art->raycastTarget = false;
  Ink(&art->gameObject(), "artText", "Test Ad", 40, {{0.5f, 0.5f}, {0, 0}, {Px(250), Px(70)}},
      kPaper);
  // These three lines start empty; UpdateFullScreen fills them for the kind of ad on show.
  fullTitle_ = Ink(c, "title", "", 19, {{0.5f, 0}, {0, Px(150)}, {Px(280), Px(30)}});
  fullBody_ = Ink(c, "body", "", 12, {{0.5f, 0}, {0, Px(118)}, {Px(280), Px(36)}}, kSubtle);
  rewardLine_ = Ink(c, "reward", "", 14, {{0.5f, 0}, {0, Px(84)}, {Px(280), Px(22)}}, kInstall);
  auto* install =
      eng::ui::Panel(c, "install", {{0.5f, 0}, {0, Px(40)}, {Px(200), Px(40)}}, kInstall, Px(6));
  install->raycastTarget = false;
  Ink(&install->gameObject(), "label", "INSTALL", 15, {{0.5f, 0.5f}, {0, 0}, {Px(200), Px(40)}},
      kPaper);

  // The corner radius, Px(18), is half of the Px(36) side, which makes the panel a disc. It has
  // the same place and size as the close control below, and UpdateFullScreen moves it aside when
  // both are visible.
  auto* ring = eng::ui::Panel(full_, "adCountdown", {{1, 1}, {-Px(34), -Px(34)}, {Px(36), Px(36)}},
                              glm::vec4(0, 0, 0, 0.55f), Px(18), static_cast<float>(Px(2)), kPaper);
  ring->raycastTarget = false;
  countdownRing_ = &ring->gameObject();
  countdown_ =
      Ink(countdownRing_, "seconds", "5", 15, {{0.5f, 0.5f}, {0, 0}, {Px(36), Px(36)}}, kPaper);

  auto* close =
      eng::ui::Panel(full_, "btnAdClose", {{1, 1}, {-Px(34), -Px(34)}, {Px(36), Px(36)}},
                     glm::vec4(0, 0, 0, 0.55f), Px(18), static_cast<float>(Px(2)), kPaper);
  close_ = &close->gameObject();
  auto* x = eng::ui::FullNode(close_, "x")->AddComponent<eng::ui::Image>();
  x->sprite = eng::ui::Sprite::MakeIcon("close");
  x->preserveAspect = true;
  x->raycastTarget = false;
  eng::ui::RectOf(&x->gameObject())->Stretch(glm::vec4(Px(9), Px(9), Px(9), Px(9)));
  eng::ui::MakeButton(close_, [] {
    if (auto* s = StandInAds::Existing()) s->Close();
  });

  // A second way to close, shown for app open ads only.
  auto* cont = eng::ui::Panel(full_, "btnAdContinue", {{0.5f, 0}, {0, Px(70)}, {Px(220), Px(44)}},
                              glm::vec4(1, 1, 1, 0.15f), Px(22), static_cast<float>(Px(1)), kPaper);
  continue_ = &cont->gameObject();
  Ink(continue_, "label", "Continue to app  >", 15, {{0.5f, 0.5f}, {0, 0}, {Px(220), Px(44)}},
      kPaper);
  eng::ui::MakeButton(continue_, [] {
    if (auto* s = StandInAds::Existing()) s->Close();
  });
}

// Shows or hides a view and moves it when its box has changed. The box is in density-independent
// units measured down from the top-left corner, while the canvas counts upwards, hence the negated
// y: at density 2, a box at (10, 20) lands at (20, -40).
void AdOverlay::Place(Box& box, bool shown, float x, float y, float w, float h) {
  if (box.root->activeSelf() != shown) box.root->SetActive(shown);
  // Hiding keeps the last box, so a view that returns to the same place needs no new layout; the
  // zeros passed when hiding are never stored.
  if (!shown) return;
  if (x == box.x && y == box.y && w == box.w && h == box.h) return;
  box.x = x, box.y = y, box.w = w, box.h = h;
  auto* rt = eng::ui::RectOf(box.root);
  const float d = D();
  rt->SetSizeDelta({w * d, h * d});
  rt->SetAnchoredPosition({x * d, -y * d});
}

// Asks the networks for their state every frame instead of being told of changes. The first box of
// each kind is shown and further ones of that kind are ignored; a kind without a box, or every
// kind when no networks exist, is hidden after the loop.
void AdOverlay::LateUpdate() {
  const StandInAds* s = StandInAds::Existing();
  bool banner = false, collapsible = false, expanded = false, mrec = false, audio = false;
  if (s) {
    s->FillBoxes(boxes_);
    for (const AdBox& b : boxes_) {
      switch (b.kind) {
        case AdBox::Kind::Banner:
          if (!banner) Place(banner_, true, b.x, b.y, b.width, b.height);
          banner = true;
          break;
        case AdBox::Kind::CollapsibleBanner:
          // The opened and closed forms are tracked separately, so switching between them shows
          // one view and hides the other in the same frame.
          if (b.expanded && !expanded) {
            Place(expanded_, true, b.x, b.y, b.width, b.height);
            expanded = true;
          } else if (!b.expanded && !collapsible) {
            Place(collapsible_, true, b.x, b.y, b.width, b.height);
            collapsible = true;
          }
          break;
        case AdBox::Kind::MRec:
          if (!mrec) Place(mrec_, true, b.x, b.y, b.width, b.height);
          mrec = true;
          break;
        case AdBox::Kind::AudioIcon:
          if (!audio) Place(audio_, true, b.x, b.y, b.width, b.height);
          audio = true;
          break;
      }
    }
  }
  if (!banner) Place(banner_, false, 0, 0, 0, 0);
  if (!collapsible) Place(collapsible_, false, 0, 0, 0, 0);
  if (!expanded) Place(expanded_, false, 0, 0, 0, 0);
  if (!mrec) Place(mrec_, false, 0, 0, 0, 0);
  if (!audio) Place(audio_, false, 0, 0, 0, 0);
  UpdateFullScreen();
}

void AdOverlay::OnDestroy() {
  // If the overlay goes away while an ad is showing, the capture has to go with it; otherwise the
  // input would stay held for a destroyed object.
  eng::Input::Release(this);
}

void AdOverlay::UpdateFullScreen() {
  const StandInAds* s = StandInAds::Existing();
  // Missing networks count as no ad, so past the early return below `s` is never null.
  const FullScreenKind kind = s ? s->showing() : FullScreenKind::None;
  if (kind == FullScreenKind::None) {
    eng::Input::Release(this);
    if (full_->activeSelf()) full_->SetActive(false);
    // Forgets the kind, so the next ad sets its texts again even when it is of the same kind as
    // the last.
    shownKind_ = -1;
    return;
  }
  // The ad covers the game: no touch reaches the field below, only the
  // ad's own controls.
  eng::Input::Capture(this);
  if (!full_->activeSelf()) full_->SetActive(true);
  if (shownKind_ != static_cast<int>(kind)) {
    shownKind_ = static_cast<int>(kind);
    // No count shown matches -1, so the count and the reward line are rewritten below even if the
    // new ad starts at the same second the previous one stopped at. Without this, a reward line
    // could remain on an interstitial.
    shownSeconds_ = -1;
    switch (kind) {
      case FullScreenKind::Interstitial:
        fullTitle_->text = "Interstitial test ad";
        fullBody_->text = "This is a test ad from the stand-in network.";
        break;
      case FullScreenKind::Rewarded:
        fullTitle_->text = "Rewarded test ad";
        fullBody_->text = "Watch to the end to earn the reward.";
        break;
      case FullScreenKind::AppOpen:
        fullTitle_->text = "App open test ad";
        fullBody_->text = "Welcome back! This is a test ad.";
        break;
      // Not reached, as None has already returned above.
      case FullScreenKind::None: break;
    }
    continue_->SetActive(kind == FullScreenKind::AppOpen);
  }
  // Rounded up, so the count reaches 0 only when the time is really over: 4.2 s left shows 5, and
  // 0.3 s still shows 1.
  const int left = static_cast<int>(std::ceil(s->countdown()));
  const bool closable = s->closable();
  if (close_->activeSelf() != closable) close_->SetActive(closable);
  const bool counting = left > 0;
  // The countdown sits where the close control appears; a closable rewarded
  // video shows its close beside the count.
  if (countdownRing_->activeSelf() != counting) countdownRing_->SetActive(counting);
  if (counting && closable) {
    // Moves the ring 46 units to the left of the close control; both are 36 wide, which leaves a
    // gap of about 10 between them.
    eng::ui::RectOf(countdownRing_)->SetAnchoredPosition({-Px(80), -Px(34)});
  } else {
    eng::ui::RectOf(countdownRing_)->SetAnchoredPosition({-Px(34), -Px(34)});
  }
  // The texts change only when the whole second does, not every frame. The reward line merely
  // reports the count; nothing is granted here.
  if (left != shownSeconds_) {
    shownSeconds_ = left;
    countdown_->text = std::to_string(left);
    if (kind == FullScreenKind::Rewarded)
      rewardLine_->text = left > 0 ? fmt::format("Reward in {} s", left) : "Reward granted";
    else
      rewardLine_->text = "";
  }
}

}  // namespace platform
