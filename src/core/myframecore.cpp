/*
 * Sets up and tears down the state behind the main window, and gives long runs their yields, a
 * temporary set of options and the text sizes for progress. Yields go through m_host, which the
 * constructor and SetHost keep non-null. InitCoreDefaults loads the configuration that
 * InitCoreState reads, so it comes first. Around a script run the order is savecurrentoptions,
 * defaultthecurrentoptions, restorecurrentoptions, all three acting on the application's one
 * config.
 */
#include "core/myframecore.h"
#include "core/lettertally.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>
#include <wx/time.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/tvl5core.h"
#include "scanner/fetch.h"

MyFrameCore::MyFrameCore(EngineHost* host) : m_host(host ? host : &m_nullHost)
{
    ResetLigatureTable();
}

// The prefetch is stopped before any document is deleted. Documents that were never made need no
// test, since delete ignores null. The host is not deleted here.
MyFrameCore::~MyFrameCore()
{
    StopLinePrefetch();
    delete collocationsDocument;
    DropCompactResult();
    delete resultDocument;
    delete statisticsDocument;
    delete cooccurrenceDocument;
    delete wordListDocument;
    if (!collocationFileName.empty())
        wxRemoveFile(collocationFileName);
}

// Null switches back to the built-in m_nullHost, so callers can use m_host without a test.
void MyFrameCore::SetHost(EngineHost* host)
{
    m_host = host ? host : &m_nullHost;
}

namespace {

// A monotonic clock: no time zone to look up, and no jump when the wall
// clock is set.
long long MonotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// Gives a run a full interval before its first yield; the call counter is left as it is.
void MyFrameCore::RestartYieldClock()
{
    m_lastYieldMs = MonotonicMs();
}

// Only counts that leave 1 when divided by 8 (1, 9, 17) read the clock, so a yield can come up to
// seven calls after it is due.
void MyFrameCore::YieldIfDue()
{
    // The clock is read on every eighth call: the callers call often.
    if ((++m_yieldCalls & 7) != 1)
        return;
    const long long now = MonotonicMs();
    if (now - m_lastYieldMs < TVL_YIELD_INTERVAL_MS)
        return;
    // Stamped before the yield, so a nested call made while the user's command runs does not yield
    // again at once.
    m_lastYieldMs = now;
    // The user's commands may replace the letter statistics meanwhile.
    letterTally.Invalidate();
    m_host->YieldToUser();
}

void MyFrameCore::InitCoreDefaults()
{
    zoomExponent = 0;
    savedExactState = false;
    collocationsOutOfDate = true;
    defaultSaveType = "rtf";
    zoomFactor = 1.0f;
    firstWordInsertionPoint = secondWordInsertionPoint = 0;
    keyTextInsertionPoint = referenceCodesInsertionPoint = 0;
    focusedTextBox = 0;
    savedOpeningMode = 0;
    vocabularyTruncated = false;

    Tvl5AppCore& app = GetAppCore();
    app.getConfig();
    // Opening mode 1 is the only one that does not follow the system's appearance.
    app.followSystemAppearance = app.config.openingMode != 1;
}

void MyFrameCore::InitCoreState()
{
    Tvl5AppCore& app = GetAppCore();
    app.frameCore = this;

    charsetNames.clear();
    // Adds 256 copies, so that each index from 0 to 255 exists before the assignments below;
    // charset numbers not named there keep ISO8859_1.
    charsetNames.Add("ISO8859_1", 256);
    charsetNames[238] = "CP1250";
    charsetNames[204] = "CP1251";
    charsetNames[0] = "CP1252";
    charsetNames[161] = "CP1253";
    charsetNames[162] = "CP1254";
    charsetNames[177] = "CP1255";
    charsetNames[178] = "CP1256";
    charsetNames[186] = "CP1257";
    charsetNames[255] = "CP437";
    charsetNames[222] = "CP874";
    charsetNames[136] = "CP950";

    textFontFacename = "Courier New";
    textFontEncoding = 1;
    htmlCharset = "iso8859-1";
    // Sizes below 11 become 10: 8 gives 10, 14 stays 14.
    const int size = app.config.DefaultReferencesPointsize >= 11
                         ? static_cast<int>(app.config.DefaultReferencesPointsize)
                         : 10;
    // Reads textFontEncoding by reference when called, so that field must be set before the first
    // font is made.
    auto fixedFont = [&](const wxString& face) {
        FontDesc f;
        f.faceName = face;
        f.pointSize = size;
        f.family = FontDesc::FamilyTeletype;
        f.encoding = textFontEncoding;
        return f;
    };
    textFont = fixedFont(textFontFacename);
    referencesFont = fixedFont(app.config.DefaultReferencesFacename);
    gridFont = fixedFont("Courier New");

    // Temporary names: slot 0 keeps its empty file (the scanner program goes
    // there); the others are bare names until a writer needs them.
    for (int k = 0; k <= 8; ++k) {
        const wxString prefix = wxString::Format("%dtvl", k);
        wxString p = app.CreateTempFile(prefix);
        if (k == 0) {
            app.TempSlot(0) = p;
            continue;
        }
        if (!p.empty())
            wxRemoveFile(p);
        // Slots 1 to 4 get the extension "htm", 5 to 8 keep the name as created. An empty name
        // from a failed creation is stored empty; SetExt would turn it into a bare extension.
        if (k <= 4 && !p.empty()) {
            wxFileName fn(p);
            fn.SetExt("htm");
            p = fn.GetFullPath();
        }
        app.TempSlot(k) = p;
    }

    const int n = app.config.fontscalingexponent;
    // Each step of the exponent scales by 1.2: 0 gives 1.0, 2 gives 1.44, -1 about 0.83. Factor
    // and exponent describe the same zoom and must change together.
    zoomFactor = static_cast<float>(std::pow(1.2, static_cast<double>(n)));
    zoomExponent = n;

    Initialise();

    schemeNames.reset(new wxArrayString);
    schemeCapitals.reset(new wxArrayString);
    schemeSmalls.reset(new wxArrayString);
    schemeCodings.reset(new wxArrayString);
    schemeHints.reset(new wxArrayString);
    schemeNotes.reset(new wxArrayString);
    GetSchemes();
}

// Empties the scheme arrays but keeps the objects, so pointers to them stay valid. The null test
// covers a close before InitCoreState has made them.
void MyFrameCore::CloseDownCore()
{
    ForgetCollocations();
    for (auto* a : {schemeNames.get(), schemeCapitals.get(), schemeSmalls.get(),
                    schemeCodings.get(), schemeHints.get(), schemeNotes.get()})
        if (a)
            a->clear();
}

// Fills five parallel arrays, one element each per row, so an index means the same ligature in all
// of them. Clearing first lets a repeated call rebuild the table without doubling it.
void MyFrameCore::ResetLigatureTable()
{
    struct Row {
        wxChar ligature;
        const char* expansion;
        const char* flag;
        const char* code;
    };
    // Capital and small expansions alternate. 0xFB00 and 0xFB01 stand twice because one character
    // serves both cases: index 4 expands 0xFB00 to "FF", index 5 to "ff". A search by ligature
    // from the top meets the capital form first.
    static const Row rows[] = {
        {0x0152, "OE", "1", "00001"}, {0x0153, "oe", "0", "00000"},
        {0x00C6, "AE", "1", "00001"}, {0x00E6, "ae", "0", "00000"},
        {0xFB00, "FF", "1", "00001"}, {0xFB00, "ff", "0", "00000"},
        {0xFB01, "FI", "1", "00001"}, {0xFB01, "fi", "0", "00000"},
        {0xA732, "AA", "1", "00001"}, {0xA733, "aa", "0", "00000"},
        {0xA74E, "OO", "1", "00001"}, {0xA74F, "oo", "0", "00000"},
    };
    LigatureTable& t = ligatureTable;
    t.expansion.clear();
    t.capitalFlag.clear();
    t.ligature.clear();
    t.capitalCode.clear();
    t.smallCode.clear();
    for (const Row& r : rows) {
        t.expansion.Add(r.expansion);
        t.capitalFlag.Add(r.flag);
        t.ligature.Add(wxString(r.ligature));
        t.capitalCode.Add(r.code);
        t.smallCode.Add(r.code);
    }
}

// --- settings around a script run ------------------------------------------

void MyFrameCore::gettheoptions()
{
    workingOptions.CopyFrom(GetAppCore().config);
}

// Takes the snapshot that restorecurrentoptions puts back, so it must run before the defaults are
// held; afterwards the user's values are no longer in config.
void MyFrameCore::savecurrentoptions()
{
    Tvl5AppCore& app = GetAppCore();
    app.getConfig();
    gettheoptions();
    savedOptions = app.config;
}

void MyFrameCore::defaultthecurrentoptions()
{
    // The defaults are held in memory for the run; the user's settings
    // store is never written with them, so no end of the run can leave it
    // changed.
    Tvl5AppCore& app = GetAppCore();
    // The defaults must be held before getConfig and gettheoptions, which carry them on into
    // config and workingOptions.
    app.HoldConfigInMemory(tvlCONFIG::Defaults(Tvl5AppCore::DefaultProjectsDir()));
    app.getConfig();
    gettheoptions();
}

// Ends the holding first, then puts the snapshot back. workingOptions is not touched here;
// gettheoptions copies the restored values into it.
void MyFrameCore::restorecurrentoptions()
{
    Tvl5AppCore& app = GetAppCore();
    app.ReleaseConfig();
    app.config = savedOptions;
}

void MyFrameCore::ClearData()
{
    currentProject.Reset();
}

// Collects one size for each of the first `texts` entries, capped at the list's length: 5 asked of
// 3 gives 3.
TextsProgress MyFrameCore::TextsProgressOf(const project& p, int64_t texts) const
{
    std::vector<int64_t> sizes;
    const int64_t n = std::min<int64_t>(texts, static_cast<int64_t>(p.urlList.size()));
    // A negative `texts` makes n negative; cast to size_t it would ask for a huge reserve, hence
    // the floor of 0.
    sizes.reserve(static_cast<size_t>(std::max<int64_t>(0, n)));
    for (int64_t t = 0; t < n; ++t) {
        const wxString location = ResolveTextLocation(p.urlList[t]);
        // -1 marks an unknown size: a web address, a missing file or a failed query. It is still
        // pushed, so sizes[t] keeps matching urlList[t].
        int64_t size = -1;
        if (!IsWebAddress(location) && wxFileName::FileExists(location)) {
            const wxULongLong bytes = wxFileName::GetSize(location);
            if (bytes != wxInvalidSize)
                size = static_cast<int64_t>(bytes.GetValue());
        }
        sizes.push_back(size);
    }
    return TextsProgress(sizes);
}
