// A small file system of its own for full-disk and read-only tests: a tmpfs
// mounted over a fresh folder, which needs root (CI runs as root). Without
// it, available() is false and the test skips with a message.
#pragma once
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace test_support {

class SmallDisk {
 public:
  explicit SmallDisk(const char* size = "512k") {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fc_disk_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return;
    path_ = tmpl;
    const std::string options = std::string("size=") + size;
    mounted_ = geteuid() == 0 && mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool available() const { return mounted_; }
  const std::string& path() const { return path_; }
  // Fills every free byte with one file; Free removes it.
  void Fill() {
    std::FILE* f = std::fopen((path_ + "/.filler").c_str(), "ab");
    if (!f) return;
    // Unbuffered, so a short write shows at once; then byte by byte to the end.
    std::setvbuf(f, nullptr, _IONBF, 0);
    static const char block[4096] = {};
    while (std::fwrite(block, 1, sizeof block, f) == sizeof block) {
    }
    while (std::fwrite(block, 1, 1, f) == 1) {
    }
    std::fclose(f);
  }
  void Free() {
    std::error_code ec;
    std::filesystem::remove(path_ + "/.filler", ec);
  }
  // The whole file system read-only (root is not stopped by permissions).
  bool SetReadOnly(bool readOnly) {
    return mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0),
                 nullptr) == 0;
  }

 private:
  std::string path_;
  bool mounted_ = false;
};

}  // namespace test_support
