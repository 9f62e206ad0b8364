/*
 * Supplies the starting settings, compares two sets of them and copies part of a set into the
 * working options. Each function names its fields by hand, so a new setting must be added to each
 * one it concerns; if operator== missed it, two differing sets would count as equal.
 */
#include "project/tvlconfig.h"

tvlCONFIG tvlCONFIG::Defaults(const wxString& projectsDir)
{
    tvlCONFIG c;
    c.Kdot = false;
    c.Bold = false;
    c.Let = false;
    c.Repeated = 0;
    c.Whole = true;
    c.Context = 60;
    c.RefSep = ", ";
    c.OccFreq = false;
    c.CitRefs = true;
    c.Replicates = false;
    c.LeadingZero = false;
    c.SepWordlist = ", ";
    c.WordlistWidth = 80;
    c.DefaultReferencesFacename = "Courier New";
    c.DefaultReferencesPointsize = 10;
    c.ProjectsDir = projectsDir;
    c.fontscalingexponent = 0;
    c.openingMode = 0;
    return c;
}

bool tvlCONFIG::operator==(const tvlCONFIG& o) const
{
    return Kdot == o.Kdot && Bold == o.Bold && Let == o.Let && Repeated == o.Repeated &&
           Whole == o.Whole && Context == o.Context && RefSep == o.RefSep &&
           OccFreq == o.OccFreq && CitRefs == o.CitRefs && Replicates == o.Replicates &&
           LeadingZero == o.LeadingZero && SepWordlist == o.SepWordlist &&
           WordlistWidth == o.WordlistWidth &&
           DefaultReferencesFacename == o.DefaultReferencesFacename &&
           DefaultReferencesPointsize == o.DefaultReferencesPointsize &&
           ProjectsDir == o.ProjectsDir && fontscalingexponent == o.fontscalingexponent &&
           openingMode == o.openingMode;
}

// Whole, Replicates, ProjectsDir, openingMode and the font settings are not taken over.
void WorkingOptions::CopyFrom(const tvlCONFIG& c)
{
    Kdot = c.Kdot;
    Bold = c.Bold;
    Let = c.Let;
    // The number is reduced to a yes or no: 0 gives false, 1 and 2 both give true.
    Repeated = c.Repeated != 0;
    Context = c.Context;
    RefSep = c.RefSep;
    OccFreq = c.OccFreq;
    CitRefs = c.CitRefs;
    LeadingZero = c.LeadingZero;
    SepWordlist = c.SepWordlist;
    WordlistWidth = c.WordlistWidth;
}
