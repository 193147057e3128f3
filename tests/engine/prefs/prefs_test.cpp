// Typed values, buffering, persistence and the frame-end commit.
#include "engine/prefs/prefs.h"

#include "engine/core/engine.h"
#include "tests/engine/prefs/prefs_fixture.h"

namespace {

using eng::Prefs;

TEST_F(PrefsFileTest, TypedValuesDefaultsAndTypeChanges) {
  Prefs p(path);
  // The three reads of an absent key must not create it, which the HasKey check after them
  // confirms.
  EXPECT_EQ(p.GetInt("coin", 7), 7);
  EXPECT_EQ(p.GetFloat("coin", 1.5f), 1.5f);
  EXPECT_EQ(p.GetString("coin", "none"), "none");
  EXPECT_FALSE(p.HasKey("coin"));

  p.SetInt("coin", 120);
  p.SetFloat("speed", 2.25f);
  p.SetString("AllyData", "[{\"pos\":1}]");
  EXPECT_TRUE(p.HasKey("coin"));
  EXPECT_EQ(p.GetInt("coin"), 120);
  EXPECT_EQ(p.GetFloat("speed"), 2.25f);
  EXPECT_EQ(p.GetString("AllyData"), "[{\"pos\":1}]");

  // A key read as another type gives the default: the store is typed.
  EXPECT_EQ(p.GetInt("speed", -1), -1);
  EXPECT_EQ(p.GetFloat("coin", -1), -1);
  EXPECT_EQ(p.GetString("coin", "d"), "d");

  // Writing another type replaces the key.
  p.SetString("coin", "many");
  EXPECT_EQ(p.GetInt("coin", -1), -1);
  EXPECT_EQ(p.GetString("coin"), "many");

  p.DeleteKey("coin");
  // Deleting a key that was never set must do nothing.
  p.DeleteKey("never-set");
  EXPECT_FALSE(p.HasKey("coin"));
  EXPECT_EQ(p.GetString("coin", "gone"), "gone");
}

TEST_F(PrefsFileTest, ValuesSurviveReopen) {
  // The explicit length 35 counts the embedded NUL and the three letters after it; without it the
  // string would end after 31 characters. It serves below as a value and as a key, so quotes and
  // NUL must survive in both.
  const std::string odd = std::string("quote ' \"; DROP TABLE prefs; --\0nul", 35);
  {
    Prefs p(path);
    p.SetInt("level", 12);
    p.SetInt("big", 2147483647);
    p.SetInt("neg", -5);
    p.SetFloat("dinoPrice", 133.1f);
    p.SetString("rc_LvDesign", odd);
    p.SetString(odd, "key from outside");
    p.SetString("empty", "");
    p.SetInt("deleted", 1);
    p.Flush();
    // These two changes come after a flush, so closing has to remove a row already on disk and
    // overwrite 12 with 13.
    p.DeleteKey("deleted");
    p.SetInt("level", 13);
  }  // closing commits what is still buffered
  Prefs p(path);
  EXPECT_EQ(p.GetInt("level"), 13);
  EXPECT_EQ(p.GetInt("big"), 2147483647);
  EXPECT_EQ(p.GetInt("neg"), -5);
  EXPECT_EQ(p.GetFloat("dinoPrice"), 133.1f);
  EXPECT_EQ(p.GetString("rc_LvDesign"), odd);
  EXPECT_EQ(p.GetString(odd), "key from outside");
  EXPECT_TRUE(p.HasKey("empty"));
  EXPECT_FALSE(p.HasKey("deleted"));

  auto all = p.All();
  // Eight different keys were written and one deleted, which leaves 7; the empty string counts as
  // a stored value.
  ASSERT_EQ(all.size(), 7u);
  EXPECT_TRUE(
      std::is_sorted(all.begin(), all.end(), [](auto& a, auto& b) { return a.key < b.key; }));
}

TEST_F(PrefsFileTest, WritesReachDiskOnlyOnFlush) {
  Prefs p(path);
  p.SetInt("coin", 50);
  EXPECT_EQ(OnDisk("coin"), "<absent>");
  p.Flush();
  EXPECT_EQ(OnDisk("coin"), "50");

  // DeleteAll is buffered like any other write: the store looks empty at once while the file still
  // holds 50. The order counts too, since a key set after it must survive the same flush.
  p.DeleteAll();
  p.SetInt("after", 1);
  EXPECT_FALSE(p.HasKey("coin"));
  EXPECT_EQ(OnDisk("coin"), "50");
  p.Flush();
  EXPECT_EQ(OnDisk("coin"), "<absent>");
  EXPECT_EQ(OnDisk("after"), "1");
}

TEST_F(PrefsFileTest, InstalledStoreCommitsAtFrameEnd) {
  eng::Engine engine;
  Prefs::Install(std::make_unique<Prefs>(path));
  // Set during Update: committed by the same frame's end, not before.
  std::string seenDuringFrame;
  // The system runs inside Step and reads the file through a separate connection, so it sees only
  // what was committed before the frame ended.
  engine.AddSystem(eng::Phase::Late, [&] {
    Prefs::Get().SetInt("level", 3);
    seenDuringFrame = OnDisk("level");
  });
  engine.Step(0.02f);
  EXPECT_EQ(seenDuringFrame, "<absent>");
  EXPECT_EQ(OnDisk("level"), "3");

  // A replacement store takes over the hook; the old one is flushed and gone.
  Prefs::Get().SetInt("last-of-old", 1);
  const std::string other = dir + "/other.db";
  // No Step runs between the write and this call, so the old store's last value can only reach the
  // disk through the replacement itself.
  Prefs::Install(std::make_unique<Prefs>(other));
  EXPECT_EQ(OnDisk("last-of-old"), "1");
  Prefs::Get().SetInt("in-new", 2);
  engine.Step(0.02f);
  // The installed store is still open here, so the value read comes from the frame-end commit and
  // not from closing.
  Prefs reopened(other);
  EXPECT_EQ(reopened.GetInt("in-new"), 2);
}

TEST_F(PrefsFileTest, StoreOutlivesItsEngine) {
  {
    eng::Engine engine;
    Prefs::Install(std::make_unique<Prefs>(path));
    engine.Step(0.02f);
  }
  // The engine the store was hooked to is already destroyed, so this write must not touch it.
  Prefs::Get().SetInt("after-engine", 1);
  // A later engine picks up the frame-end commit.
  eng::Engine next;
  // The result is dropped; what matters is that the store is accessed after `next` exists and
  // before its first step.
  Prefs::Get();
  next.Step(0.02f);
  EXPECT_EQ(OnDisk("after-engine"), "1");
}

TEST(PrefsGet, LazyInMemoryStoreWhenNoneInstalled) {
  eng::Log::SetQuiet(true);
  eng::Log::SetCapture(true);
  Prefs::Install(nullptr);
  Prefs::Get().SetInt("x", 4);
  EXPECT_EQ(Prefs::Get().GetInt("x"), 4);
  EXPECT_EQ(Prefs::Get().path(), ":memory:");
  bool warned = false;
  for (auto& l : eng::Log::TakeCaptured())
    warned |= l.level == eng::LogLevel::Warning && l.text.find("in-memory") != std::string::npos;
  EXPECT_TRUE(warned);
  // Drops the store that Get created, so `x` does not leak into later tests.
  Prefs::Install(nullptr);
  eng::Log::SetCapture(false);
  eng::Log::SetQuiet(false);
}

}  // namespace
