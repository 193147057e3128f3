// Replacing a file so that a crash or a full disk leaves either the old
// contents or the new ones, never a short or empty file: the text goes to a
// temp file beside it, every step (write, flush, fsync, close) is checked,
// and only then is it renamed over the old one (and the folder synced).
#pragma once
#include <string>
#include <string_view>

namespace eng {

// False with the reason in `error` when any step failed; the old file is
// then untouched and the temp file removed.
bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error);

}  // namespace eng
