// Built-in resources: text files from the build's assets folder by path, and
// object templates ("Prefabs/" + name) from a registry that content fills.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace eng {

class GameObject;
class Transform;

class Resources {
 public:
  // "Configs/LvDesign" -> <assets>/Configs/LvDesign.json, else .txt, else the
  // exact name; nullopt with a log line when absent. Empty and absolute paths,
  // ".." parts and backslashes are refused.
  static std::optional<std::string> LoadText(const std::string& path);
  static const std::string& assetDir();
  // Defaults to $FC_ASSET_DIR, else <executable dir>/../assets or
  // <executable dir>/assets, else ./assets. "" resolves it again.
  static void SetAssetDir(const std::string& dir);

  using PrefabFactory = std::function<GameObject*(Transform* parent)>;
  static void RegisterPrefab(const std::string& path, PrefabFactory factory);
  static bool HasPrefab(const std::string& path);
  // A new object from the template at `path` ("Prefabs/CardUI"), or nullptr
  // with a log line.
  static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
  static void ClearPrefabs();
};

}  // namespace eng
