// Baked atlases kept in a cache folder: a second run packs the same glyph
// pages and icon pixels from the files; a damaged, stale or unwritable file
// is logged and baked again, never trusted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/gl/font.h"
#include "engine/gl/internal/ui_glyph_atlas.h"
#include "engine/gl/ui_icons.h"
#include "engine/ui/icon_shape.h"

namespace {

namespace fs = std::filesystem;
using eng::gl::Font;
using eng::gl::GlyphAtlas;
using eng::gl::GlyphStore;
using eng::gl::IconAtlas;

// Must be built inside a running test, because current_test_info() is null outside one. The test's
// name in the path keeps the two users in this file apart.
struct CacheDir {
  fs::path path =
      fs::temp_directory_path() /
      ("fc_atlas_cache_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  CacheDir() {
    // The same path can come up again on a later run, so anything left by a run that died is
    // cleared first. A leftover cache file would make the first load a hit.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~CacheDir() { fs::remove_all(path); }
  std::string str() const { return path.string(); }
};

// Only the characters matter here, as the tests compare atlas pages and not text layout, so the
// other two fields stay 0.
std::vector<eng::gl::LaidGlyph> Laid(const std::u32string& text) {
  std::vector<eng::gl::LaidGlyph> laid;
  for (char32_t cp : text) laid.push_back({cp, 0, 0});
  return laid;
}

// One byte per pixel, copied out so that the result outlives the atlas; Page returns it from a
// local one.
std::vector<uint8_t> Bytes(const GlyphAtlas& atlas) {
  return {atlas.pixels(), atlas.pixels() + size_t(atlas.width()) * atlas.height()};
}

// The page a run makes for these texts, in this order, with `store` (may be null).
std::vector<uint8_t> Page(const Font& font, GlyphStore* store, int bucket) {
  GlyphAtlas atlas(bucket, store);
  atlas.Prepare(font, Laid(U"LEVEL 12 Fight!"));
  // A single lookup between two batches, so both ways into the atlas affect the packing order. The
  // second text repeats the space, 1 and 2 of the first.
  atlas.Get(font, U'Q');
  atlas.Prepare(font, Laid(U"x2 COINS 1.5K"));
  return Bytes(atlas);
}

// Taking the lines empties the capture, so each call sees only what was logged since the last one.
// A bare call discards them.
std::vector<std::string> Lines() {
  std::vector<std::string> out;
  for (const eng::LogLine& l : eng::Log::TakeCaptured()) out.push_back(l.text);
  return out;
}

bool Mentions(const std::vector<std::string>& lines, const std::string& word) {
  for (const std::string& l : lines)
    if (l.find(word) != std::string::npos) return true;
  return false;
}

TEST(AtlasCache, StoredGlyphsPackTheSamePageAsRenderedOnes) {
  const Font* font = Font::Default();
  ASSERT_TRUE(font);
  CacheDir dir;
  const std::vector<uint8_t> plain = Page(*font, nullptr, 48);

  GlyphStore first;
  first.Load(dir.str(), *font);
  EXPECT_EQ(Page(*font, &first, 48), plain);
  // The first call must refuse; the 30 after it are enough quiet calls for the file to appear.
  EXPECT_FALSE(first.SaveIfSettled(30)) << "written while texts still come";
  for (int i = 0; i < 30; ++i) first.SaveIfSettled(30);
  EXPECT_TRUE(fs::exists(dir.path / "glyphs.bin"));
  const size_t kept = first.size();
  // The texts use 22 different characters, counting the space, so 15 is a loose lower bound.
  EXPECT_GT(kept, 15u);

  // The next run finds every glyph stored and packs them in the same order,
  // also when a text mixes stored glyphs with new ones.
  GlyphStore second;
  second.Load(dir.str(), *font);
  EXPECT_EQ(second.size(), kept);
  EXPECT_EQ(Page(*font, &second, 48), plain);
  EXPECT_FALSE(second.SaveIfSettled(0)) << "nothing new: nothing to write";
  // Z, A, P, J and W are new to the store, while L, E and V come from the file. The reference
  // atlas has no store and renders them all.
  GlyphAtlas mixed(48, &second), reference(48);
  for (GlyphAtlas* a : {&mixed, &reference}) {
    a->Prepare(*font, Laid(U"LEVEL"));
    a->Prepare(*font, Laid(U"ZAP LEVEL JW"));
  }
  EXPECT_EQ(Bytes(mixed), Bytes(reference));
  EXPECT_GT(second.size(), kept);
}

TEST(AtlasCache, ABadGlyphFileIsLoggedAndBakedAgain) {
  const Font* font = Font::Default();
  ASSERT_TRUE(font);
  const std::vector<uint8_t> plain = Page(*font, nullptr, 24);
  struct Case {
    const char* name;
    void (*spoil)(const fs::path&);
    const char* logged;
  };
  const Case cases[] = {
      {"truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }, "damaged"},
      {"one byte changed",
       [](const fs::path& p) {
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         // Opening for both in and out keeps the old contents, so a single byte near the end
         // changes and the length stays the same.
         f.seekp(std::streamoff(fs::file_size(p) - 7));
         f.put('\x5a');
       },
       "damaged"},
      {"not a cache file", [](const fs::path& p) { std::ofstream(p) << "hello"; }, "damaged"},
      {"another font's",
       [](const fs::path& p) {
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         // A changed key is reported as other inputs, not as damage, unlike the changed byte near
         // the end.
         f.seekp(8);  // the key
         f.put('\x01');
       },
       "other inputs"},
  };
  eng::Log::SetQuiet(true);
  eng::Log::SetCapture(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CacheDir dir;
    GlyphStore good;
    good.Load(dir.str(), *font);
    Page(*font, &good, 24);
    ASSERT_TRUE(good.SaveIfSettled(0));
    c.spoil(dir.path / "glyphs.bin");
    // Drops what the setup logged, so the check below sees only the load of the spoiled file.
    Lines();

    GlyphStore store;
    store.Load(dir.str(), *font);
    EXPECT_TRUE(Mentions(Lines(), c.logged));
    // A bad file is refused whole: even the half left by truncation adds no glyphs.
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(Page(*font, &store, 24), plain);
    // Rewritten whole: the run after loads it again.
    ASSERT_TRUE(store.SaveIfSettled(0));
    GlyphStore after;
    after.Load(dir.str(), *font);
    EXPECT_EQ(after.size(), store.size());
    EXPECT_TRUE(Lines().empty());
  }
  eng::Log::SetCapture(false);
}

eng::ui::IconShape Ring(const char* name, float radius) {
  using namespace eng::ui::sdf;
  return {name,
          {{[radius](glm::vec2 p) {
              // Qualified because the plain name would find this helper first. The radius is
              // captured by value since the shape outlives this call.
              return eng::ui::sdf::Ring(p, {0, 0}, radius, 0.1f);
            },
            0.8f}}};
}

TEST(AtlasCache, IconsComeFromTheFileUntilAnIconChanges) {
  eng::Log::SetQuiet(true);
  eng::Log::SetCapture(true);
  CacheDir dir;
  eng::ui::RegisterIcon(Ring("cache_ring", 0.6f));
  const IconAtlas baked;
  const IconAtlas first(IconAtlas::Bake::NearEdges, dir.str());
  EXPECT_FALSE(first.fromCache());
  // The first atlas is still alive here, so its file must have been written by the time its
  // constructor returned.
  const IconAtlas second(IconAtlas::Bake::NearEdges, dir.str());
  EXPECT_TRUE(second.fromCache());
  EXPECT_EQ(second.pixels(), baked.pixels());
  EXPECT_EQ(second.mips(), baked.mips());
  EXPECT_EQ(second.names(), baked.names());
  Lines();

  // Same name, another shape: the file is stale, baked again and rewritten.
  eng::ui::RegisterIcon(Ring("cache_ring", 0.4f));
  const IconAtlas changed(IconAtlas::Bake::NearEdges, dir.str());
  EXPECT_FALSE(changed.fromCache());
  EXPECT_TRUE(Mentions(Lines(), "other inputs"));
  EXPECT_EQ(changed.pixels(), IconAtlas().pixels());
  EXPECT_TRUE(IconAtlas(IconAtlas::Bake::NearEdges, dir.str()).fromCache());

  // A file cut short is baked again.
  fs::resize_file(dir.path / "icons.bin", 1000);
  const IconAtlas cut(IconAtlas::Bake::NearEdges, dir.str());
  EXPECT_FALSE(cut.fromCache());
  EXPECT_TRUE(Mentions(Lines(), "damaged"));
  EXPECT_EQ(cut.pixels(), changed.pixels());

  // A cache folder that cannot be made: baked, logged, no crash.
  std::ofstream(dir.path / "file") << "x";
  // A regular file stands where a parent folder is needed, so creating the folder fails whatever
  // the user's permissions are.
  const IconAtlas nowhere(IconAtlas::Bake::NearEdges, (dir.path / "file" / "sub").string());
  EXPECT_EQ(nowhere.pixels(), changed.pixels());
  EXPECT_TRUE(Mentions(Lines(), "cannot write"));
  eng::Log::SetCapture(false);
}

}  // namespace
