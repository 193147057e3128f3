// Disk syncs of the preference store, counted by a VFS wrapped around
// SQLite's default one: a first start creates the file without waiting on
// the disk, and a flush still makes what was committed durable.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "engine/core/engine.h"
#include "tests/engine/prefs/prefs_fixture.h"

namespace {

int g_syncs = 0;
sqlite3_vfs* g_base = nullptr;

// Each opened file: the real one right behind our methods.
struct CountedFile {
  sqlite3_file self;
  sqlite3_file* real;
};

sqlite3_io_methods g_methods;
const sqlite3_io_methods* g_realMethods = nullptr;

sqlite3_file* Real(sqlite3_file* f) {
  return reinterpret_cast<CountedFile*>(f)->real;
}

int Sync(sqlite3_file* f, int flags) {
  ++g_syncs;
  return Real(f)->pMethods->xSync(Real(f), flags);
}

// Every other method passes the call on to the real file.
void FillMethods(const sqlite3_io_methods* real) {
  g_realMethods = real;
  g_methods = *real;
  g_methods.xClose = [](sqlite3_file* f) {
    sqlite3_file* r = Real(f);
    const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    sqlite3_free(r);
    return rc;
  };
  g_methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return Real(f)->pMethods->xRead(Real(f), b, n, o);
  };
  g_methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    return Real(f)->pMethods->xWrite(Real(f), b, n, o);
  };
  g_methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
    return Real(f)->pMethods->xTruncate(Real(f), n);
  };
  g_methods.xSync = Sync;
  g_methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
    return Real(f)->pMethods->xFileSize(Real(f), n);
  };
  g_methods.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
  g_methods.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
  g_methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
  };
  g_methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
  };
  g_methods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
  g_methods.xDeviceCharacteristics = [](sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
  };
  g_methods.xShmMap = [](sqlite3_file* f, int pg, int sz, int extend, void volatile** p) {
    return Real(f)->pMethods->xShmMap(Real(f), pg, sz, extend, p);
  };
  g_methods.xShmLock = [](sqlite3_file* f, int off, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), off, n, flags);
  };
  g_methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
  g_methods.xShmUnmap = [](sqlite3_file* f, int del) {
    return Real(f)->pMethods->xShmUnmap(Real(f), del);
  };
  g_methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    return Real(f)->pMethods->xFetch(Real(f), o, n, p);
  };
  g_methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), o, p);
  };
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* counted = reinterpret_cast<CountedFile*>(f);
  counted->self.pMethods = nullptr;
  counted->real = static_cast<sqlite3_file*>(sqlite3_malloc(g_base->szOsFile));
  if (!counted->real) return SQLITE_NOMEM;
  counted->real->pMethods = nullptr;
  const int rc = g_base->xOpen(g_base, name, counted->real, flags, outFlags);
  if (rc != SQLITE_OK || !counted->real->pMethods) {
    if (counted->real->pMethods) counted->real->pMethods->xClose(counted->real);
    sqlite3_free(counted->real);
    return rc;
  }
  if (!g_realMethods) FillMethods(counted->real->pMethods);
  counted->self.pMethods = &g_methods;
  return SQLITE_OK;
}

int SyncDir(sqlite3_vfs*, const char* name, int syncDir) {
  // A delete that syncs its folder waits on the disk too.
  if (syncDir) ++g_syncs;
  return g_base->xDelete(g_base, name, syncDir);
}

class PrefsSyncTest : public PrefsFileTest {
 protected:
  void SetUp() override {
    PrefsFileTest::SetUp();
    g_base = sqlite3_vfs_find(nullptr);
    vfs_ = *g_base;
    vfs_.zName = "fc_counted";
    vfs_.szOsFile = int(sizeof(CountedFile));
    vfs_.xOpen = Open;
    vfs_.xDelete = SyncDir;
    vfs_.pAppData = nullptr;
    ASSERT_EQ(sqlite3_vfs_register(&vfs_, 1), SQLITE_OK);
    g_syncs = 0;
  }
  void TearDown() override {
    sqlite3_vfs_unregister(&vfs_);
    g_realMethods = nullptr;
    PrefsFileTest::TearDown();
  }
  sqlite3_vfs vfs_{};
};

TEST_F(PrefsSyncTest, AFirstStartWaitsOnNoSyncAndAFlushStillSyncs) {
  {
    eng::Prefs p(path);
    p.SetInt("coins", 5);
    p.SetInt("lv", 2);
    p.Flush();  // the quit hook's flush: commit, then checkpoint
  }
  // Open, first commit and the flush's checkpoint in one count: the
  // checkpoint syncs the log and the file, and nothing before it waits.
  EXPECT_GT(g_syncs, 0) << "a flush no longer reaches the disk";
  EXPECT_LE(g_syncs, 3);
  EXPECT_EQ(OnDisk("coins"), "5");

  g_syncs = 0;
  {
    eng::Prefs p(path);
    EXPECT_EQ(p.GetInt("lv"), 2);
    p.SetInt("coins", 6);
  }
  EXPECT_EQ(OnDisk("coins"), "6");
}

TEST_F(PrefsSyncTest, CreatingTheFileAndItsFrameCommitsTakeNoSync) {
  eng::Engine engine;
  eng::Prefs::Install(std::make_unique<eng::Prefs>(path));
  for (int frame = 1; frame <= 3; ++frame) {
    eng::Prefs::Get().SetInt("coins", frame);
    engine.Step(0.02f);  // the store commits at the end of each frame
  }
  EXPECT_EQ(g_syncs, 0);
  EXPECT_EQ(OnDisk("coins"), "3") << "the frames' commits are not in the file";
}

}  // namespace
