/*
 * Converts fonts field by field in both directions, casting the family, style and encoding numbers
 * straight across without a translation table.
 */
#include "app/fontconv.h"

// These checks stop the build if the sample values of the two sets of numbers drift apart, since
// the casts below would then pick wrong fonts.
static_assert(int(FontDesc::FamilyDefault) == int(wxFONTFAMILY_DEFAULT), "font family values");
static_assert(int(FontDesc::FamilyTeletype) == int(wxFONTFAMILY_TELETYPE), "font family values");
static_assert(int(FontDesc::StyleNormal) == int(wxFONTSTYLE_NORMAL), "font style values");
static_assert(int(FontDesc::StyleItalic) == int(wxFONTSTYLE_ITALIC), "font style values");
static_assert(int(FontDesc::WeightNormal) == int(wxFONTWEIGHT_NORMAL), "font weight values");
static_assert(int(FontDesc::WeightBold) == int(wxFONTWEIGHT_BOLD), "font weight values");

wxFont ToWxFont(const FontDesc& d)
{
    // A size of zero or less counts as unset and becomes 10 points.
    wxFontInfo info(d.pointSize > 0 ? d.pointSize : 10);
    info.Family(static_cast<wxFontFamily>(d.family))
        .Style(static_cast<wxFontStyle>(d.style))
        .Weight(d.weight)
        .Underlined(d.underlined)
        .Strikethrough(d.strikethrough)
        .Encoding(static_cast<wxFontEncoding>(d.encoding));
    // With no face name the toolkit picks a face from the family.
    if (!d.faceName.empty())
        info.FaceName(d.faceName);
    return wxFont(info);
}

FontDesc FromWxFont(const wxFont& font)
{
    FontDesc d;
    // An invalid font has no attributes to ask for, so the default description is returned.
    if (!font.IsOk())
        return d;
    d.faceName = font.GetFaceName();
    d.pointSize = font.GetPointSize();
    d.family = font.GetFamily();
    d.style = font.GetStyle();
    d.weight = font.GetNumericWeight();
    d.underlined = font.GetUnderlined();
    d.strikethrough = font.GetStrikethrough();
    d.encoding = font.GetEncoding();
    return d;
}
