// Baked atlases kept between runs: the glyph distance fields and the icon
// atlas take tens of milliseconds on a first frame, so a windowed run keeps
// them in a folder of the data dir. Each file carries what it was baked from
// (a key over the font bytes or the icon shapes, and the baker's version); a
// missing, damaged or stale file is baked again and rewritten.
#pragma once
#include <string>

namespace eng::gl {

// The runner sets this before the first frame (the data dir's cache folder);
// empty (the default: tests, tools) keeps nothing on disk.
void SetAtlasCacheDir(const std::string& dir);
const std::string& AtlasCacheDir();

}  // namespace eng::gl
