/*
 * Turns font settings into encodings and freshly made font descriptions, each held by a shared
 * pointer. The functions neither call one another nor keep state, and input they do not recognise
 * gets a fallback value instead of an error.
 */
#include "project/projectfont.h"

#include "core/tvl5core.h"
#include "core/tvlcommon.h"
#include "core/tvllimits.h"

#include <algorithm>

namespace projectfont {

int32_t EncodingOfCharset(int32_t charset, int32_t fallback)
{
    if (charset == 0)
        return fallback;
    const Tvl5AppCore& app = GetAppCore();
    // The smaller of the two sizes bounds the loop, so arrayenc is never read past
    // TVL_ENCODING_ROWS however many names are loaded.
    const int rows = std::min<int>(static_cast<int>(app.encodingNames.size()), TVL_ENCODING_ROWS);
    for (int row = 0; row < rows; ++row)
        if (app.charsetnum(row) == charset)
            return arrayenc[row];
    return fallback;
}

std::shared_ptr<FontDesc> PlainFont(const wxString& face, double size, int32_t encoding)
{
    auto font = std::make_shared<FontDesc>();
    font->faceName = face;
    if (!(size >= 0)) // also not a number
        size = 0;
    // The limit is applied before the cast, because converting a double too large for int is
    // undefined.
    font->pointSize = static_cast<int>(std::min(size, TVL_FONT_POINTS_LIMIT)); // cut toward zero
    font->family = FontDesc::FamilyTeletype;
    font->style = FontDesc::StyleNormal;
    font->weight = FontDesc::WeightNormal;
    font->underlined = false;
    font->strikethrough = false;
    font->encoding = encoding;
    return font;
}

std::shared_ptr<FontDesc> FamilyFont(const wxString& family)
{
    // The toolkit's family numbers: default 70, decorative 71, roman 72,
    // script 73, swiss 74, modern 75, teletype 76.
    int value = FontDesc::FamilyTeletype;
    // An empty name means the default family, whereas an unknown one keeps teletype.
    if (family.empty() || family == "default")
        value = FontDesc::FamilyDefault;
    else if (family == "decorative")
        value = 71;
    else if (family == "roman")
        value = 72;
    else if (family == "script")
        value = 73;
    else if (family == "swiss")
        value = 74;
    else if (family == "modern")
        value = 75;
    auto font = std::make_shared<FontDesc>();
    font->family = value;
    return font;
}

} // namespace projectfont
