// Every writer of a user's file under the faults a disk shows (see
// support/diskfaults.h): a full file system, a file-size limit reached
// mid-write or one byte short of the end, a read-only file system and a
// folder the user may not write in. Each cell of the table (writer x
// fault) must either refuse, saying why once and leaving the old file as it
// was and no temporary file beside it, or save the file whole. A fault that
// cannot be made here is skipped, and says so.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/xml/xml.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/myframecore.h"
#include "output/xmlappend.h"
#include "support/diskfaults.h"
#include "support/testenv.h"

namespace {

using tvltest::Fault;
using tvltest::FaultyFolder;
using tvltest::FilesIn;
using tvltest::Name;

// A writer: `prepare` puts what it reads and the old file into `folder`
// (before the fault) and gives the target's path; `write` writes it. The
// alphabet file's writer has no host: its reason comes back in `error`.
struct Writer {
    // Appears in the failure texts, joined with the fault's name, to tell which cell of the table
    // went wrong.
    const char* name;
    std::function<wxString(const wxString& folder)> prepare;
    std::function<bool(MyFrameCore&, const wxString& target, wxString& error)> write;
};

// The frame every writer writes from: a project with a font, a
// concordance, a word list, statistics, keys, key words and a text.
struct Frame {
    // Declared before f, which takes its address. Every message a writer shows collects here, and
    // the test clears the list before each write.
    tvltest::RecordingHost host;
    MyFrameCore f{&host};
    tvltest::TempDir inputs;
    EstimatingTextMeasurer measurer;
    DefaultPageSetupSource page;
    ResultViewHost views;
    // Held by value and handed to the writers by address, so the Frame must outlive the list that
    // Writers returns.
    wxXmlDocument kwic, wordlist;
    wxString text, bigText;

    Frame()
    {
        f.InitCoreState();
        f.textMeasurer = &measurer;
        f.pageSetupSource = &page;
        f.resultViewHost = &views;
        f.referencesFont.faceName = "Courier New";
        project& p = f.currentProject;
        p.font = std::make_shared<FontDesc>();
        p.font->faceName = "Gentium Plus";
        p.font->pointSize = 10;
        p.title = "faults";
        p.vocabCount = 3;
        p.wordCount = 9;
        // Indexed by the character itself. L is the letter that the concordance references built
        // below carry.
        p.refsUsed[static_cast<int>('L')] = 1;
        p.alphabet = "English";
        p.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-'";
        p.smaller = "abcdefghijklmnopqrstuvwxyz-'";
        // One code for each character of the alphabet: 26 for the letters and two for the hyphen
        // and the apostrophe, 28 in all, the same length as capital and smaller. wxString takes
        // the character first and the repeat count second.
        p.codings = wxString('1', 26) + "33";

        // Texts outside the faulty folders (readable by anyone).
        chmod(inputs.Path().utf8_str(), 0755);
        text = inputs.File("text.txt");
        // Source for the UTF-16 copy and for the statistics RTF, both of which read this file. The
        // lines hold bytes outside ASCII, so the conversion has more than plain letters to deal
        // with.
        std::string lines;
        for (int i = 0; i < 2000; ++i)
            lines += "alpha beta gamma \xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82 line " +
                     std::to_string(i) + "\n";
        tvltest::WriteFile(text, lines);
        bigText = inputs.File("big.txt");
        // 20000 lines of more than 50 bytes come to over a million bytes. No writer names this
        // file directly; it reaches them through the project's list of texts.
        std::string big;
        for (int i = 0; i < 20000; ++i)
            big += "a text long enough to run past a small file system " + std::to_string(i) +
                   "\n";
        tvltest::WriteFile(bigText, big);
        p.urlList.Add(text);
        p.urlList.Add(bigText);
        // Adds the encoding twice, once for each of the two paths, so that urlList, urlEncodings
        // and urlCount agree.
        p.urlEncodings.Add("UTF8", 2);
        p.urlCount = 2;

        kwic.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "KwicConcordance"));
        XmlAppender top(kwic.GetRoot());
        // Each of the 300 words has one citation with a reference and a left and right context,
        // which makes the saved concordance much longer than a few lines.
        for (int w = 0; w < 300; ++w) {
            wxXmlNode* word = new wxXmlNode(wxXML_ELEMENT_NODE, "word");
            word->AddAttribute("f", "1");
            word->AddAttribute("w", wxString::Format("word%d", w));
            XmlAppender a(word);
            a.AppendText("theRef", wxString::Format("<r><s>L</s><v>%d</v></r>", w));
            a.AppendText("leftc", "the context before it&nbsp;");
            a.AppendText("rightc", wxString::Format("<B>word%d</B> and after it", w));
            top.Append(word);
        }

        wordlist.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "wordlist"));
        XmlAppender list(wordlist.GetRoot());
        // Agrees with the 3000 entries added below. The four leading elements must be appended
        // before the first w entry to keep their place in the list.
        list.AppendText("count", "3000");
        list.AppendText("maxfreq", "9");
        list.AppendText("maxwidth", "12");
        list.AppendText("maxcount", "5000");
        for (int w = 0; w < 3000; ++w) {
            wxXmlNode* e = new wxXmlNode(wxXML_ELEMENT_NODE, "w");
            e->AddAttribute("f", "2");
            e->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), wxString::Format("w%d", w)));
            list.Append(e);
        }

        // The values run from 1 to 37 and start again. 400 is 10 * 37 + 30, so frequencies 1 to 30
        // occur eleven times and 31 to 37 ten times.
        std::vector<int64_t> frequencies;
        for (int i = 0; i < 400; ++i)
            frequencies.push_back(1 + i % 37);
        // Has to run before the statistics writers are used, because they save
        // f.statisticsDocument and nothing else in this constructor fills it.
        f.DoStatistics(frequencies, MyFrameCore::StatisticsBasis::Vocabulary);

        for (int k = 0; k < 400; ++k)
            f.AddKey("Keys", "prefix", wxString::Format("key%d", k));

        // Words and flags are two lists that grow together, one flag for each word. Adding to one
        // alone would put them out of step.
        for (int w = 0; w < 500; ++w) {
            p.vocabularyWords.Add(wxString::Format("keyword%d", w));
            p.keyFlags.push_back(2);
        }
    }
    // The letter statistics are cleared by a free function and not by the frame's destructor, so
    // without this call they would outlive the Frame.
    ~Frame() { ClearLetterStatistics(); }
};

// A writer whose target is `name` in the folder.
std::function<wxString(const wxString&)> Target(const char* name)
{
    // The lambda keeps the pointer and not a copy of the name, so callers must pass a string that
    // lives on, as the literals below do.
    return [name](const wxString& folder) { return folder + "/" + name; };
}

// The lambdas in the result refer to fr, so the vector must not be used after it is gone. They are
// called many times over, once for the plain run and once for each fault that can be made.
std::vector<Writer> Writers(Frame& fr)
{
    using F = MyFrameCore;
    auto doc = [&fr] { return &fr.kwic; };
    // A small version-4 project as input for the import. The lambda that uses it captures a copy,
    // since this local is gone by the time the lambda runs.
    const std::string tvl4 =
        "<?xml version=\"1.0\"?>\r\n<tvl producedby=\"tvl4.0\">\r\n<filecount>1</filecount>\r\n"
        "<filelist>\r\n<filepath>/old/a.txt</filepath>\r\n</filelist>\r\n"
        "<capital>ABC</capital>\r\n<smaller>abc</smaller>\r\n</tvl>\r\n";
    return {
        {"project file", Target("p.tvl"),
         [](F& f, const wxString& t, wxString&) { return f.Data2XML(f.currentProject, t, 0); }},
        {"script form", Target("p.tvx"),
         [](F& f, const wxString& t, wxString&) {
             return f.Data2XMLscript(f.currentProject, t, false, 0);
         }},
        {"zipped package", Target("p.zip"),
         [](F& f, const wxString& t, wxString&) {
             return f.SaveProjectPackage(f.currentProject, t, 0);
         }},
        {"version-4 import",
         [tvl4](const wxString& folder) {
             tvltest::WriteFile(folder + "/four.tvl", tvl4);
             // The converter is given the source path alone and picks the name of its result
             // itself. This is the name it must pick; with another one, the plain run would find
             // no file here and stop the test.
             return folder + "/four5.tvl";
         },
         [](F& f, const wxString& t, wxString&) {
             wxString converted, encoding;
             // Only the folder of the target is used, to find the source that prepare put beside
             // it.
             return f.ConvertTvl4(wxFileName(t).GetPath() + "/four.tvl", converted, encoding);
         }},
        {"UTF-16 copy", Target("u.txt"),
         [&fr](F& f, const wxString& t, wxString&) { return f.TextFile2UtextFile(t, fr.text); }},
        {"concordance HTML", Target("c.htm"),
         [doc](F& f, const wxString& t, wxString&) {
             return f.DoConcordanceXmlSaveHtml(doc(), "Kwic", true, t, 0, "KEYS");
         }},
        {"concordance RTF", Target("c.rtf"),
         [doc](F& f, const wxString& t, wxString&) {
             return f.DoConcordanceXmlSaveRtf(doc(), "Kwic", true, t);
         }},
        {"concordance text", Target("c.txt"),
         [doc](F& f, const wxString& t, wxString&) {
             return f.DoConcordanceXmlSaveText(doc(), "Kwic", true, t);
         }},
        {"concordance XML", Target("c.xml"),
         [doc](F& f, const wxString& t, wxString&) {
             return f.DoConcordanceXmlSaveXml(doc(), "Kwic", true, t);
         }},
        {"word list HTML", Target("w.htm"),
         [&fr](F& f, const wxString& t, wxString&) {
             return f.DoWordListXmlSaveHtml(&fr.wordlist, "One Column", true, t, true);
         }},
        {"word list RTF", Target("w.rtf"),
         [&fr](F& f, const wxString& t, wxString&) {
             return f.DoWordListXmlSaveRtf(&fr.wordlist, "One Column", true, t);
         }},
        {"word list text", Target("w.txt"),
         [&fr](F& f, const wxString& t, wxString&) {
             return f.DoWordListXmlSaveText(&fr.wordlist, "One Column", true, t);
         }},
        {"word list XML", Target("w.xml"),
         [&fr](F& f, const wxString& t, wxString&) {
             return f.DoWordListXmlSaveXml(&fr.wordlist, "One Column", true, t);
         }},
        {"statistics profile HTML", Target("sp.htm"),
         [](F& f, const wxString& t, wxString&) {
             return f.DoStatisticsProfileSave(f.statisticsDocument, "html", t);
         }},
        {"statistics profile text", Target("sp.txt"),
         [](F& f, const wxString& t, wxString&) {
             return f.DoStatisticsProfileSave(f.statisticsDocument, "text", t);
         }},
        {"project statistics HTML", Target("ss.htm"),
         [](F& f, const wxString& t, wxString&) {
             return f.DoStatisticsProjectSave(f.statisticsDocument, "html", t);
         }},
        {"project statistics text", Target("ss.txt"),
         [](F& f, const wxString& t, wxString&) {
             return f.DoStatisticsProjectSave(f.statisticsDocument, "text", t);
         }},
        {"letter grid HTML", Target("g.htm"),
         [](F& f, const wxString& t, wxString&) { return f.DoStatisticsLetterGridSaveHtml2(t); }},
        {"letter grid text", Target("g.txt"),
         [](F& f, const wxString& t, wxString&) {
             return f.DoStatisticsLetterGridSave2("text", t);
         }},
        {"statistics RTF", Target("s.rtf"),
         [&fr](F& f, const wxString& t, wxString&) {
             // Converts the plain text file, not the statistics document, so it does not depend on
             // DoStatistics.
             return f.TextFile2RtfFile(t, fr.text, "Gentium Plus", 0);
         }},
        {"keys export", Target("k.txt"),
         [](F& f, const wxString& t, wxString&) { return f.ExportKeys(t); }},
        {"key word list", Target("kw.txt"),
         [](F& f, const wxString& t, wxString&) { return f.ExportKeyWordList(t); }},
        {"alphabet file", Target("a.xml"),
         [](F& f, const wxString& t, wxString& error) {
             // Called on the class and not on the frame, so it has no host to speak through and
             // gives its reason in error. The other writers leave error empty and report to the
             // host.
             return MyFrameCore::WriteAlphabetFile(t, *f.schemeNames, *f.schemeCapitals,
                                                   *f.schemeSmalls, *f.schemeCodings,
                                                   *f.schemeHints, *f.schemeNotes, &error);
         }},
    };
}

} // namespace

TEST(SaveFaults, EveryWriterRefusesWithAMessageAndKeepsTheOldFileOrSavesWhole)
{
    Frame fr;
    tvltest::TempDir scratch;
    chmod(scratch.Path().utf8_str(), 0755);
    fr.host.answerYes = true; // the import may replace what is there
    const std::vector<Writer> writers = Writers(fr);
    std::vector<wxString> skipped;
    // Counts plain and faulty folders together, so every folder name is new: the first writer uses
    // plain0 and cell1 to cell5, the second starts at plain6. Nothing left by one cell can reach
    // another.
    int cell = 0;
    for (const Writer& w : writers) {
        // The whole file, written where nothing fails.
        const wxString plain = scratch.File(wxString::Format("plain%d", cell++));
        wxFileName::Mkdir(plain, 0755);
        const wxString plainTarget = w.prepare(plain);
        wxString error;
        fr.host.messages.clear();
        // Fatal, because the cells below need this file both as the content to compare with and as
        // the size for the limits.
        ASSERT_TRUE(w.write(fr.f, plainTarget, error)) << w.name << " " << error;
        const std::string whole = tvltest::ReadFile(plainTarget);
        // The limits are worked out from this size, so an almost empty file would leave them next
        // to nothing to cut off.
        ASSERT_GT(whole.size(), 64u) << w.name;

        for (Fault fault : {Fault::FullDisk, Fault::SizeLimit, Fault::SizeLimitAtEnd,
                            Fault::ReadOnlyFolder, Fault::UnwritableFolder}) {
            const std::string where = std::string(w.name) + " / " + Name(fault);
            const wxString folder = scratch.File(wxString::Format("cell%d", cell++));
            FaultyFolder place(fault, folder);
            // Asked twice: here for a fault whose folder cannot be set up, and again after Arm for
            // one that cannot be switched on.
            if (!place.Skip().empty()) {
                skipped.push_back(wxString(Name(fault)) + ": " + place.Skip());
                continue;
            }
            // The inputs and the old file must be in place before Arm, since the fault would stop
            // them from being written as well.
            const wxString target = w.prepare(folder);
            ASSERT_TRUE(tvltest::WriteFile(target, "old")) << where;
            // Needs the size of the whole file, which is why the plain run comes first. For a file
            // of 1000 bytes, the limit one byte short of the end lies at 999.
            place.Arm(whole.size());
            if (!place.Skip().empty()) {
                // Also needed when arming did not succeed, so that nothing of the fault carries
                // over into the next cell.
                place.Disarm();
                skipped.push_back(wxString(Name(fault)) + ": " + place.Skip());
                continue;
            }
            // Taken after prepare, so the old file and the import's source are part of it and a
            // leftover temporary file stands out as a difference.
            const wxArrayString before = FilesIn(folder);
            fr.host.messages.clear();
            error.clear();
            const bool saved = w.write(fr.f, target, error);
            // Lifted before the checks, which read the folder and the file again and should not
            // run under the fault themselves.
            place.Disarm();

            const std::string now = tvltest::ReadFile(target);
            EXPECT_EQ(FilesIn(folder), before) << where << ": a file was left beside it";
            // Success under a fault is allowed, but the file must then match the plain run byte
            // for byte. A writer whose output contained its own path or the time of saving would
            // fail here.
            if (saved) {
                EXPECT_EQ(now, whole) << where << ": saved, but not whole";
                continue;
            }
            EXPECT_EQ(now, "old") << where << ": the old file was changed";
            // A copy of the host's messages, to which the returned error is added, so both ways of
            // reporting are counted together. A writer that used both would give two and fail.
            std::vector<wxString> said = fr.host.messages;
            if (!error.empty())
                said.push_back(error);
            EXPECT_EQ(said.size(), 1u) << where << ": refused, saying why once";
            // The size check above does not stop the test, so an empty list has to be kept away
            // from the index. The folder name is unique to the cell, so a message about some other
            // path does not pass.
            if (!said.empty())
                EXPECT_NE(said[0].Find(folder), wxNOT_FOUND)
                    << where << ": the message names the file: " << said[0];
        }
    }
    // The same reason can come up once for every writer. unique drops only neighbouring
    // duplicates, so the list must be sorted first.
    std::sort(skipped.begin(), skipped.end());
    skipped.erase(std::unique(skipped.begin(), skipped.end()), skipped.end());
    // Printed rather than marked as a skipped test, because the cells that could be made have
    // still been checked.
    for (const wxString& s : skipped)
        std::printf("skipped %s\n", s.utf8_str().data());
}
