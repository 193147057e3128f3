// A fresh random UUID (version 4) in its 36-character lower-case form, sent
// with every collapsible banner request.
#pragma once
#include <string>

std::string NewCollapsibleRequestId();
