// Turning the engine's font descriptions into real fonts and back.
#pragma once

#include <wx/font.h>

#include "project/fontdesc.h"

wxFont ToWxFont(const FontDesc& desc);
FontDesc FromWxFont(const wxFont& font);
