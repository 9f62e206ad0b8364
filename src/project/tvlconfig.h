// The user's output and layout settings, and the working copy the builders
// read during one analysis run.
#pragma once

#include <wx/string.h>
#include <cstdint>

struct tvlCONFIG {
    bool Kdot = false;
    bool Bold = false;
    bool Let = false;
    int64_t Repeated = 0;
    bool Whole = false;
    int64_t Context = 0;
    wxString RefSep;
    bool OccFreq = false;
    bool CitRefs = false;
    bool Replicates = false;
    bool LeadingZero = false;
    wxString SepWordlist;
    int64_t WordlistWidth = 0;
    wxString DefaultReferencesFacename;
    int64_t DefaultReferencesPointsize = 0;
    wxString ProjectsDir;
    int32_t fontscalingexponent = 0;
    int64_t openingMode = 0;

    // The record with every setting at its default; `projectsDir` is the
    // default projects directory.
    static tvlCONFIG Defaults(const wxString& projectsDir);

    bool operator==(const tvlCONFIG& o) const;
    bool operator!=(const tvlCONFIG& o) const { return !(*this == o); }
};

// Working copy of eleven settings, refreshed before each analysis.
struct WorkingOptions {
    bool Kdot = false;
    bool Bold = false;
    bool Let = false;
    bool Repeated = false;
    int64_t Context = 0;
    wxString RefSep;
    bool OccFreq = false;
    bool CitRefs = false;
    bool LeadingZero = false;
    wxString SepWordlist;
    int64_t WordlistWidth = 0;

    void CopyFrom(const tvlCONFIG& c);
};
