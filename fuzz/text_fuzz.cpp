// Texts in every listed encoding, with the shipped alphabets: the decoder
// gives the same characters whether the bytes come whole or in pieces; the
// vocabulary reader and the concordance stream read the same words; the
// line and KWIC builders run over the text, and a key list and a phrase of
// its one word cite the same places.
#include "fuzzenv.h"

#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/myframecore.h"
#include "core/tvl5core.h"
#include "core/tvlcommon.h"
#include "scanner/textdecoder.h"

using namespace tvlfuzz;

namespace {

std::vector<int32_t> Decode(wxInputStream* in, const wxString& encoding)
{
    TextDecoder d;
    d.Reset(in, encoding);
    std::vector<int32_t> out;
    for (int32_t c; (c = d.Next()) >= 0;)
        out.push_back(c);
    return out;
}

struct Schemes {
    wxArrayString names, capitals, smalls, codings, hints, notes;
};

const Schemes& Shipped()
{
    static Schemes s;
    if (s.names.empty())
        MyFrameCore::GetSchemesFromFile(Tvl5AppCore::ResourcesDir() + "/tvl5.dat", false,
                                        s.names, s.capitals, s.smalls, s.codings, s.hints,
                                        s.notes);
    return s;
}

bool InWord(int64_t code)
{
    return code == CODE_ALPHA || code == CODE_UNIQUE || code == CODE_DEFERRED ||
           code == CODE_DLEFT || code == CODE_DRIGHT || code == CODE_LIGATURE;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Initialize();
    Shipped();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    const wxString encoding = in.Encoding();
    const Schemes& schemes = Shipped();
    const size_t alphabet = in.Pick(schemes.names.size());
    const unsigned seed = in.Pick(256);
    const std::string bytes = in.Rest();

    // Whole or in pieces, the same characters.
    int64_t lines = 0;
    {
        wxMemoryInputStream whole(bytes.data(), bytes.size());
        PieceStream pieces(bytes, seed);
        const std::vector<int32_t> chars = Decode(&whole, encoding);
        Check(chars == Decode(&pieces, encoding), "a text decodes the same whole and in pieces",
              encoding);
        for (int32_t c : chars)
            Check(c >= 0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF),
                  "a text decodes into characters only", wxString::Format("%X", c));
        // LF, CR LF and a lone CR each end a line; so does the end of a
        // last line without a break.
        for (size_t i = 0; i < chars.size(); ++i) {
            if (chars[i] == '\r' && i + 1 < chars.size() && chars[i + 1] == '\n')
                continue;
            if (chars[i] == '\n' || chars[i] == '\r' || i + 1 == chars.size())
                ++lines;
        }
    }

    static EngineHost host;
    static MyFrameCore f(&host);
    project& p = f.currentProject;
    p.urlList.clear();
    p.urlEncodings.clear();
    ClearLetterStatistics(); // the reader counts into the process-wide maps
    p.capital = schemes.capitals[alphabet];
    p.smaller = schemes.smalls[alphabet];
    p.codings = schemes.codings[alphabet];
    p.begin = "<";
    p.end = ">";
    p.commentsOn = true;
    p.beginComment = "{";
    p.endComment = "}";
    p.eol = "|";
    p.join = "+";
    p.endHyphen = "-";
    if (!f.Create_code_tablesKPM(p) || !f.LoadScannerProgram())
        return 0;
    const wxString path = Scratch("t.txt");
    WriteBytes(path, bytes);
    p.urlList.Add(path);
    p.urlEncodings.Add(encoding);
    p.urlCount = 1;

    // The vocabulary reader's words and lines.
    p.totalLine = p.totalLineCount = 0;
    wxString vocabulary;
    wxArrayString words;
    int64_t running = 0;
    {
        if (f.scanner.KPMopen(path, 0, encoding))
            return 0;
        f.wordLookaheadText = " ";
        codetype = CODE_SPACE;
        f.ReadCountedLine();
        wxString word, key;
        int64_t code = 0;
        for (int guard = 0; guard < 1000000; ++guard) {
            f.tvlGetWord(word, code, key, true);
            if (code == CODE_ACTUAL_EOF || code == CODE_FINAL_EOF)
                break;
            vocabulary << word;
            if (!word.empty())
                ++running;
            if (!word.empty() && words.size() < 3)
                words.Add(word);
        }
        f.scanner.CloseInput();
        // (A line after an end hyphen is read as part of the line before.)
        Check(p.totalLine <= lines && p.totalLineCount <= p.totalLine,
              "the vocabulary counts no line twice and lines with text among all",
              wxString::Format("%lld lines, %lld counted, %lld with text",
                               static_cast<long long>(lines),
                               static_cast<long long>(p.totalLine),
                               static_cast<long long>(p.totalLineCount)));
    }

    // The concordance stream's word symbols.
    wxString stream;
    {
        f.inComment = false;
        f.logicalLineNumber = 1;
        f.logicalLineHasWord = true;
        f.positionNumber = 1;
        f.LoadScannerProgram();
        f.fileIndex = 0;
        if (f.scanner.KPMopen(path, 0, encoding))
            return 0;
        f.scanner.KPMlinein();
        f.lineCount = 0;
        f.lineNumberBase = -1;
        f.symbolLine = -1;
        f.KPMscan();
        f.symbolCode = 0;
        f.MakeReference(1, f.currentReferences, f.symbolReference, f.referenceMatchesFilter,
                        f.symbolLine, f.symbolFileIndex);
        // The stream's words as the pickers cut them: an ignored symbol
        // joins the parts around it and adds no text; a unique or
        // left-bound symbol ends its word after itself; a unique or
        // right-bound one begins a new word. A word without a letter, a
        // unique symbol or a ligature (an apostrophe alone) is no word, as
        // in the vocabulary.
        wxString run;
        bool inRun = false;
        bool runHasLetter = false;
        auto endRun = [&] {
            if (runHasLetter)
                stream << run;
            run.clear();
            inRun = false;
            runHasLetter = false;
        };
        for (int guard = 0; guard < 4000000; ++guard) {
            f.GetSymbolConc(f.symbolText, f.symbolCode, f.symbolRank, f.symbolFileIndex,
                            f.symbolLine, f.symbolReference);
            if (f.symbolCode == CODE_ACTUAL_EOF || f.symbolCode == CODE_FINAL_EOF)
                break;
            const int64_t c = f.symbolCode;
            if (!InWord(c) && c != CODE_IGNORE) {
                endRun();
                continue;
            }
            if (inRun && (c == CODE_UNIQUE || c == CODE_DRIGHT))
                endRun();
            inRun = true;
            if (c != CODE_IGNORE)
                run << f.symbolText;
            runHasLetter = runHasLetter || c == CODE_ALPHA || c == CODE_UNIQUE ||
                           c == CODE_LIGATURE;
            if (c == CODE_UNIQUE || c == CODE_DLEFT)
                endRun();
        }
        endRun();
        f.scanner.CloseInput();
    }
    Check(vocabulary == stream, "the vocabulary and the concordance read the same words",
          vocabulary + "\n" + stream);

    // The vocabulary builder and the concordance builders for one input in
    // four: they cost more than the rest. The vocabulary holds every running
    // word the reader found.
    if (seed % 4 != 0)
        return 0;
    f.GetVocabulary(p, ProgressPanel::WordList);
    int64_t total = 0;
    for (int64_t n : p.vocabularyFreqs)
        total += n;
    Check(p.wordCount == running && total == running,
          "the vocabulary counts every running word",
          wxString::Format("%lld read, %lld counted, %lld in the list",
                           static_cast<long long>(running),
                           static_cast<long long>(p.wordCount), static_cast<long long>(total)));
    RunConcordances(f, words);

    // One key by the key list (its pickers owe the ring their pulls) and as
    // a phrase of one word (its pickers pull): the same citations.
    if (!words.empty()) {
        auto citations = [&](const char* kind) {
            wxArrayString one;
            one.Add(words[0]);
            wxXmlDocument doc;
            RunConcordance(f, true, kind, one, Int64Array{0}, doc);
            wxString out;
            for (wxXmlNode* w = doc.GetRoot()->GetChildren(); w; w = w->GetNext())
                for (wxXmlNode* c = w->GetChildren(); c; c = c->GetNext())
                    out << c->GetName() << "=" << c->GetNodeContent() << "\n";
            return out;
        };
        const wxString keys = citations("Keys");
        const wxString phrase = citations("Phrase");
        Check(keys == phrase, "a key list and a phrase of one word cite the same places",
              keys + "\n----\n" + phrase);
    }
    return 0;
}
