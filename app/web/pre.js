// Before the game starts in the page: the store's folder on IndexedDB, the
// flags from ?args=..., the asset folder, files a test put in fcPageFiles; after each frame that wrote to the
// store, and when the page is hidden, the folder is synced to IndexedDB.
var Module = typeof Module !== "undefined" ? Module : {};
(function() {
  var kData = "/data";
  var params = new URLSearchParams(globalThis.location ? location.search : "");
  var extra = (params.get("args") || "").split(/\s+/).filter(function(a) { return a.length; });
  Module.arguments = ["--data-dir", kData + "/fuse-clash"].concat(extra);
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function() {
    ENV.FC_ASSET_DIR = "/assets";
    // Files a test hands the page before it loads (a scenario script).
    var files = globalThis.fcPageFiles || {};
    for (var path in files) FS.writeFile(path, files[path]);
    FS.mkdir(kData);
    FS.mount(IDBFS, {}, kData);
    addRunDependency("fc-store");
    FS.syncfs(true, function(err) {
      if (err) console.warn("store: IndexedDB not read (" + err + "); starting fresh");
      removeRunDependency("fc-store");
    });
    // A write into the store's folder marks it for the next sync.
    var write = FS.write;
    FS.write = function(stream) {
      if (stream && stream.path && stream.path.indexOf(kData + "/") === 0) Module.fcStoreDirty = true;
      return write.apply(this, arguments);
    };
  });
  var syncing = false, again = false;
  function sync() {
    if (syncing) { again = true; return; }
    syncing = true;
    Module.fcStoreDirty = false;
    FS.syncfs(false, function(err) {
      syncing = false;
      if (err) console.warn("store: IndexedDB sync failed (" + err + ")");
      Module.fcSyncs = (Module.fcSyncs || 0) + 1;
      if (again || Module.fcStoreDirty) { again = false; sync(); }
    });
  }
  Module.fcSyncStore = sync;
  // True once every write so far is on IndexedDB (tests wait for it).
  Module.fcStoreSynced = function() {
    return !syncing && !again && !Module.fcStoreDirty;
  };
  Module.fcAfterFrame = function() {
    if (Module.fcStoreDirty) sync();
  };
  if (globalThis.addEventListener) {
    addEventListener("pagehide", sync);
    document.addEventListener("visibilitychange", function() {
      if (document.visibilityState === "hidden") sync();
    });
  }
})();
