// Fonts of the project file: the three forms the reader understands.
#pragma once

#include <memory>
#include <wx/string.h>

#include "project/fontdesc.h"

namespace projectfont {

// Font encoding of a Windows character-set number: the first row of the
// encoding table with that number, else `fallback` (also for 0).
int32_t EncodingOfCharset(int32_t charset, int32_t fallback);

// The plain teletype font the "msfont" block gives back.
std::shared_ptr<FontDesc> PlainFont(const wxString& face, double size, int32_t encoding);

// A font of the family named by a "family" element, everything else the
// defaults.
std::shared_ptr<FontDesc> FamilyFont(const wxString& family);

} // namespace projectfont
