// The record of one concordance project.
#pragma once

#include <wx/string.h>
#include <wx/arrstr.h>
#include <memory>

#include "core/tvlcommon.h"
#include "project/fontdesc.h"

// A plain value type; the font is shared, never owned: copies refer to the
// same font, and a reset or destruction leaves it to whoever else uses it.
struct project {
    wxString title;
    wxString date;
    wxString time;
    wxString os;
    int64_t urlCount = 0;
    wxArrayString urlList;
    wxArrayString urlEncodings;
    int64_t totalLineCount = 0;
    int64_t totalLine = 0;
    int64_t wordCount = 0;
    int64_t vocabCount = 0;
    int64_t maxWordWidth = 0;
    int64_t maxDigits = 0;
    int64_t rCount = 0;
    wxString fontName;
    std::shared_ptr<FontDesc> font;
    int32_t fontEncoding = 0;
    int32_t charset = 0;
    bool buildVocabCheck = false;
    bool capitalOptionMerge = false;
    wxString map;
    wxString alphabet;
    wxString capital;
    wxString smaller;
    wxString codings;
    wxString hint;
    wxString notes;
    bool referOptionNone = false;
    wxString begin;
    wxString end;
    bool commentsOn = false;
    wxString beginComment;
    wxString endComment;
    wxString eol;
    wxString join;
    wxString endHyphen;
    wxString sentence;
    wxString rmKey;
    wxString rmContext;
    int32_t refsUsed[TVL_REFERENCE_TABLE_SIZE] = {};
    int32_t refMaxLength[TVL_REFERENCE_TABLE_SIZE] = {};
    wxString refValue[TVL_REFERENCE_TABLE_SIZE];
    wxString refMeaning[TVL_REFERENCE_TABLE_SIZE];
    wxString others;
    wxArrayString keyWords;
    Int64Array keyFreqs;
    Int64Array keyWordIndex;
    wxArrayString vocabularyWords;
    Int64Array vocabularyFreqs;
    Int64Array vocabularyIndex;
    Int64Array keyFlags;
    Int64Array firstOcc;
    Int64Array lastOcc;
    Int64Array prevOcc;

    // Puts the record into the state a project-file read starts from:
    // everything empty or zero, the three flags set, the font dropped.
    // The font encoding and the occurrence arrays keep their values.
    void Reset();
};
