// The three parallel encoding tables and their lookups.
#include "core/tvlcommon.h"
// Ties an encoding's name, its number and its charset number together through three arrays that
// share one row index. The two functions search an array from the top and return a row, which
// serves as index into the other arrays once -1 has been ruled out. A row inserted, removed or
// moved in one array needs the same change in the other two, or names and numbers come apart.
const int32_t arrayenc[TVL_ENCODING_ROWS] = {
    -1, 0, 1, 2, 3, 4, 5, 6, 7, 8,
    9, 10, 11, 12, 13, 14, 15, 16, 17, 18,
    19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
    29, 30, 31, 32, 33, 34, 35, 36, 37, 38,
    39, 40, 41, 42, 43, 44, 45, 46, 47, 48,
    49, 50, 51, 52, 53, 54, 55, 56, 57, 58,
    59, 60, 61, 62, 63, 64, 65, 66, 67, 68,
    69, 70, 71, 72, 73, 74, 75, 76, 77, 78,
    79, 80, 81, 82, 83, 84, 85, 86, 87, 88,
    89, 90, 49, 88, 28, 30, 27, 29, 40, 39,
};

// Up to "MAX" a row's number in arrayenc is its index less one: "UTF8" in row 44 has 43. The rows
// after it reuse earlier numbers: "BIG5" in row 95 has 30, as "CP950" in row 31 does.
const wxString sarrayenc[TVL_ENCODING_ROWS] = {
    "SYSTEM", "DEFAULT", "ISO8859_1", "ISO8859_2", "ISO8859_3", "ISO8859_4",
    "ISO8859_5", "ISO8859_6", "ISO8859_7", "ISO8859_8", "ISO8859_9", "ISO8859_10",
    "ISO8859_11", "ISO8859_12", "ISO8859_13", "ISO8859_14", "ISO8859_15", "ISO8859_MAX",
    "KOI8", "KOI8_U", "ALTERNATIVE", "BULGARIAN", "CP437", "CP850",
    "CP852", "CP855", "CP866", "CP874", "CP932", "CP936",
    "CP949", "CP950", "CP1250", "CP1251", "CP1252", "CP1253",
    "CP1254", "CP1255", "CP1256", "CP1257", "CP1258", "CP1361",
    "CP12_MAX", "UTF7", "UTF8", "EUC_JP", "UTF16BE", "UTF16LE",
    "UTF32BE", "UTF32LE", "MACROMAN", "MACJAPANESE", "MACCHINESETRAD", "MACKOREAN",
    "MACARABIC", "MACHEBREW", "MACGREEK", "MACCYRILLIC", "MACDEVANAGARI", "MACGURMUKHI",
    "MACGUJARATI", "MACORIYA", "MACBENGALI", "MACTAMIL", "MACTELUGU", "MACKANNADA",
    "MACMALAJALAM", "MACSINHALESE", "MACBURMESE", "MACKHMER", "MACTHAI", "MACLAOTIAN",
    "MACGEORGIAN", "MACARMENIAN", "MACCHINESESIMP", "MACTIBETAN", "MACMONGOLIAN", "MACETHIOPIC",
    "MACCENTRALEUR", "MACVIATNAMESE", "MACARABICEXT", "MACSYMBOL", "MACDINGBATS", "MACTURKISH",
    "MACCROATIAN", "MACICELANDIC", "MACROMANIAN", "MACCELTIC", "MACGAELIC", "MACKEYBOARD",
    "ISO2022_JP", "MAX", "MACMIN", "MACMAX", "GB2312", "BIG5",
    "SHIFT_JIS", "EUC_KR", "JOHAB", "VIETNAMESE",
};

const int32_t charsetnumber[TVL_ENCODING_ROWS] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 255, 0, 0, 0, 0, 222, 128, 134,
    129, 136, 238, 204, 0, 161, 162, 177, 178, 186,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 178, 177, 161, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 238, 0,
    0, 0, 0, 162, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 134, 136, 128, 129, 0, 0,
};

// The first match wins, so the order of rows matters: 134 gives row 29 (CP936), not row 94
// (GB2312), and 0 gives row 0.
int EncodingRowOfCharset(int32_t charset)
{
    for (int row = 0; row < TVL_ENCODING_ROWS; ++row)
        if (charsetnumber[row] == charset)
            return row;
    return -1;
}

// The comparison is exact and case counts: "CP1250" gives 32, "cp1250" gives -1.
int EncodingRowOfName(const wxString& name)
{
    for (int row = 0; row < TVL_ENCODING_ROWS; ++row)
        if (sarrayenc[row] == name)
            return row;
    return -1;
}
