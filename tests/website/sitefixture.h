// A two-text project with a line concordance built by the real scanner and
// builder, ready to be written as a web site. Both texts have the same file
// name (with a blank, a Greek letter and a "#") in two folders.
#pragma once

#include <wx/filename.h>
#include <wx/xml/xml.h>

#include "core/tvl5core.h"
#include "scanner/readertest.h"

namespace sitetest {

// "M" is 8 pixels wide in every face.
class FixedMeasurer : public TextMeasurer {
public:
    TextExtent Measure(const FontDesc&, const wxString& text) override
    {
        return TextExtent{8 * static_cast<int>(text.length()), 16};
    }
};

// Keeps the settings the site is written with and puts the old ones back.
struct SiteSettings {
    tvlCONFIG saved = GetAppCore().config;
    SiteSettings()
    {
        tvlCONFIG& c = GetAppCore().config;
        c.CitRefs = true;
        c.OccFreq = true;
        c.RefSep = ", ";
        c.Bold = true;
    }
    ~SiteSettings() { GetAppCore().config = saved; }
};

inline wxString TextName() { return wxString::FromUTF8("Story \xCE\xB1#1.txt"); }

struct SiteFixture {
    SiteSettings settings;
    tvltest::ReaderFrame r{true};
    FixedMeasurer measurer;
    MyFrameCore& frame = r.frame;

    explicit SiteFixture(const wxString& referenceCodes = "~#C")
    {
        const wxString base = r.dir.Path();
        wxFileName::Mkdir(base + "/one", 0700);
        wxFileName::Mkdir(base + "/two", 0700);
        AddText("one/" + TextName(),
                "<c 1>In the beginning God made\nthe heaven & the earth.\n"
                "<c 2>And God said: <let> light!\n");
        AddText("two/" + TextName(), "<c 5>God saw the light,\nand it was good.\n");
        frame.baseFolder = base;
        frame.textMeasurer = &measurer;
        frame.referencesFont.faceName = "DejaVu Sans Mono";
        frame.currentProject.font = std::make_shared<FontDesc>();
        frame.currentProject.font->faceName = "DejaVu Serif";
        // The options of a run, as the Line command takes them.
        frame.gettheoptions();
        frame.leftContextSize = static_cast<int32_t>(frame.workingOptions.Context / 2);
        frame.rightContextSize =
            static_cast<int32_t>(frame.workingOptions.Context - frame.leftContextSize);
        frame.referenceCodes = referenceCodes;
        Build({"god", "light", "the"});
    }
    ~SiteFixture() { frame.textMeasurer = nullptr; }

    void AddText(const wxString& relative, const std::string& bytes)
    {
        EXPECT_TRUE(tvltest::WriteFile(r.dir.Path() + "/" + relative, bytes));
        project& p = frame.currentProject;
        p.urlList.Add(relative);
        p.urlEncodings.Add("UTF8");
        p.urlCount = static_cast<int64_t>(p.urlList.size());
    }

    // A line concordance of the words, as the Line command makes it; with
    // `compact` its citations are held in compact form, as after a run.
    void Build(const std::vector<const char*>& words, bool compact = false)
    {
        frame.DropCompactResult();
        delete frame.resultDocument;
        frame.resultDocument = new wxXmlDocument;
        frame.resultDocument->SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "LineConcordance"));
        if (compact)
            frame.StartCompactResult(frame.resultDocument);
        frame.maxReferenceWidth = 0;
        frame.logicalLineNumber = 1;
        frame.logicalLineHasWord = true;
        frame.lineNumberBase = 0;
        wxArrayString heads;
        Int64Array numbers;
        for (const char* w : words) {
            numbers.push_back(static_cast<int64_t>(heads.size()));
            heads.Add(w);
        }
        int32_t count = 0;
        frame.lineConcordance("Keys", "word", heads, numbers, false, false, count, true);
    }

    // Writes the site into `folder` (made when missing).
    bool Write(const wxString& folder, bool references = true, wxString* message = nullptr)
    {
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
        wxString m;
        const bool ok = frame.DoConcordanceXmlSaveHtmlWebSite(
            frame.resultDocument, GetAppCore().config.OccFreq, folder, 0, "Sample website", 0, 0,
            references, m);
        if (message)
            *message = m;
        return ok;
    }
};

} // namespace sitetest
