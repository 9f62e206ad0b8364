// A plain description of a font, held by the engine; the window side turns
// it into a real font.
#pragma once

#include <wx/string.h>
#include <cstdint>

struct FontDesc {
    // Values follow the toolkit's font constants so the window side can pass
    // them on unchanged.
    enum Family { FamilyDefault = 70, FamilyTeletype = 76 };
    enum Style { StyleNormal = 90, StyleItalic = 93 };
    enum Weight { WeightNormal = 400, WeightBold = 700 };

    wxString faceName;
    int pointSize = 10;
    int family = FamilyDefault;
    int style = StyleNormal;
    int weight = WeightNormal;
    bool underlined = false;
    bool strikethrough = false;
    int32_t encoding = 1; // toolkit font encoding, 1 = ISO-8859-1

    bool operator==(const FontDesc& o) const
    {
        return faceName == o.faceName && pointSize == o.pointSize && family == o.family &&
               style == o.style && weight == o.weight && underlined == o.underlined &&
               strikethrough == o.strikethrough && encoding == o.encoding;
    }
};
