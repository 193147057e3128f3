// Text resources from the assets folder and the registry of object
// templates. Resource paths are checked so they never leave the folder.
#include "engine/app/resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Finds and reads text assets, and makes objects from factories registered by path. LoadText
// checks the path, joins it to the asset folder and tries a fixed list of suffixes. The folder is
// searched for on first need and then remembered. Prefabs live in a separate map that must be
// filled before Instantiate can find anything.
struct ResourceState {
  std::string assetDir;
  std::unordered_map<std::string, Resources::PrefabFactory> prefabs;
};

ResourceState& S() {
  static ResourceState s;
  return s;
}

std::string FindAssetDir() {
  std::error_code ec;
  if (const char* env = std::getenv("FC_ASSET_DIR"); env && *env) {
    if (!fs::is_directory(env, ec)) LogWarning("assets", "FC_ASSET_DIR '{}' is not a folder", env);
    // Returned even when it is not a folder: the explicit setting wins over the search.
    return env;
  }
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // For /opt/g/bin/game this tries /opt/g/assets, then /opt/g/bin/assets; normalising folds the
    // ".." out of the result.
    for (fs::path candidate : {exe.parent_path() / ".." / "assets", exe.parent_path() / "assets"})
      if (fs::is_directory(candidate, ec)) return candidate.lexically_normal().string();
  }
  if (!fs::is_directory("assets", ec))
    LogWarning("assets", "no assets folder found; using ./assets");
  return "assets";
}

// Why `path` is not an acceptable resource path, or nullptr when it is.
const char* PathProblem(const std::string& path) {
  if (path.empty()) return "empty";
  // Joining an absolute path with the / of fs::path would discard the asset folder.
  if (path.front() == '/') return "absolute";
  if (path.find('\\') != std::string::npos) return "backslash";
  if (path.find('\0') != std::string::npos) return "NUL byte";
  // Whole parts are compared, so "a..b" is accepted and "a/../b" is not.
  for (const auto& part : fs::path(path))
    if (part == "..") return "'..'";
  return nullptr;
}

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // An empty file still succeeds with an empty string: copying nothing sets failbit on `text`, not
  // on `in`.
  if (!in || in.bad()) return std::nullopt;
  return text.str();
}

}  // namespace

std::optional<std::string> Resources::LoadText(const std::string& path) {
  if (const char* why = PathProblem(path)) {
    LogError("assets", "resource path '{}' refused ({})", path, why);
    return std::nullopt;
  }
  const fs::path base = fs::path(assetDir()) / path;
  std::error_code ec;
  for (const char* suffix : {".json", ".txt", ""}) {
    fs::path file = base;
    // Appends rather than replacing an extension, so "Configs/a.b" is tried as "Configs/a.b.json"
    // first.
    file += suffix;
    if (!fs::is_regular_file(file, ec)) continue;
    if (auto text = ReadFile(file)) return text;
    LogError("assets", "resource '{}' cannot be read from '{}'", path, file.string());
    // The first regular file found decides: an unreadable .json does not fall through to .txt.
    return std::nullopt;
  }
  LogWarning("assets", "resource '{}' not found in '{}'", path, assetDir());
  return std::nullopt;
}

const std::string& Resources::assetDir() {
  if (S().assetDir.empty()) {
    S().assetDir = FindAssetDir();
    LogInfo("assets", "assets from '{}'", S().assetDir);
  }
  return S().assetDir;
}

void Resources::SetAssetDir(const std::string& dir) {
  S().assetDir = dir;
}

void Resources::RegisterPrefab(const std::string& path, PrefabFactory factory) {
  // Calling an empty std::function throws, and Instantiate calls what it finds without testing it.
  if (!factory) {
    LogWarning("assets", "prefab '{}' registered without a factory; ignored", path);
    return;
  }
  S().prefabs[path] = std::move(factory);
}

bool Resources::HasPrefab(const std::string& path) {
  return S().prefabs.count(path) != 0;
}

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
  auto it = S().prefabs.find(path);
  if (it == S().prefabs.end()) {
    LogError("assets", "prefab '{}' not found", path);
    return nullptr;
  }
  GameObject* obj = it->second(parent);
  if (!obj) LogError("assets", "prefab '{}' made no object", path);
  return obj;
}

void Resources::ClearPrefabs() {
  S().prefabs.clear();
}

}  // namespace eng
