// Utilities beside the text view: a character dump of the project's texts,
// one text read through the scanner as plain text or HTML, a text file
// written again as UTF-16, the head of an HTML page, and the font encoding
// of an encoding name.
#include "core/myframecore.h"
#include "core/atomicfile.h"

#include <wx/convauto.h>
#include <wx/filename.h>
#include <wx/fontenc.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>

#include "scanner/textdecoder.h"

namespace {

constexpr int64_t kDumpLimit = 100000;

// A face name as it may stand inside a quoted CSS string: characters that
// would end the string or the style element are dropped.
wxString CssFaceName(const wxString& face)
{
    wxString out;
    for (wxUniChar c : face) {
        if (c != '"' && c != '\\' && c != '<' && c != '>' && c != '{' && c != '}' && c != ';' &&
            c.GetValue() >= 32)
            out << c;
    }
    return out;
}

} // namespace

void MyFrameCore::fillfileviewtext(TextViewPanes* dialog)
{
    const project& pr = currentProject;
    // The encoding automatic detection falls back on when a text has no
    // byte-order mark and is not UTF-8. It carries over from one text to the
    // next, as a process-wide setting would, but is kept here so that no
    // other reader's detection changes.
    int32_t fallback = wxFONTENCODING_UTF8;
    wxFontEncoding detectionFallback = wxConvAuto::GetFallbackEncoding();
    for (size_t i = 0; i < pr.urlList.size(); ++i) {
        const wxString& stored = pr.urlList[i];
        const wxString location = ResolveTextLocation(stored);
        dialog->WriteText(stored + "\n");
        if (!wxFileName::FileExists(location))
            continue;
        wxFileInputStream file(location);
        if (!file.IsOk())
            continue;
        wxBufferedInputStream in(file);
        const wxString name = i < pr.urlEncodings.size() ? pr.urlEncodings[i] : wxString();
        const int row = EncodingRowOfName(name);
        if (row >= 0)
            fallback = arrayenc[row];
        if (name != "UTF8")
            detectionFallback = static_cast<wxFontEncoding>(fallback);
        wxConvAuto conv(detectionFallback);
        wxTextInputStream text(in, " \t", conv);
        wxString dump;
        int64_t dumped = 0;
        bool more = false;
        for (;;) {
            const wxChar c = text.GetChar();
            if (c == 0)
                break;
            if (dumped == kDumpLimit) {
                more = true;
                break;
            }
            const long code = static_cast<long>(static_cast<uint32_t>(c));
            dump << wxUniChar(static_cast<uint32_t>(c))
                 << wxString::Format("(%ld,%lx)", code, code);
            ++dumped;
        }
        if (more)
            dump << "etc.etc.etc. more than 100000";
        dialog->WriteText(dump);
    }
    dialog->SetTextInsertionPoint(0);
    Host().YieldToUser();
}

namespace {

// Shows the busy cursor for the lifetime of the guard.
struct ReaderBusy {
    explicit ReaderBusy(EngineHost& h) : host(h) { host.SetBusy(true); }
    ~ReaderBusy() { host.SetBusy(false); }
    EngineHost& host;
};

} // namespace

// Opens one text and starts the scanner on it, as the single-text readers
// share it; false (nothing started) when the number is out of range or the
// text does not open.
static bool StartSingleText(MyFrameCore& f, int32_t textNumber)
{
    const project& pr = f.currentProject;
    const int64_t texts = std::min<int64_t>(pr.urlCount, static_cast<int64_t>(pr.urlList.size()));
    if (textNumber < 0 || textNumber >= texts)
        return false;
    const wxString location = f.ResolveTextLocation(pr.urlList[textNumber]);
    const wxString encoding = static_cast<size_t>(textNumber) < pr.urlEncodings.size()
                                  ? pr.urlEncodings[textNumber]
                                  : wxString();
    if (f.scanner.KPMopen(location, textNumber, encoding))
        return false;
    f.fileIndex = textNumber;
    f.logicalLineHasWord = true;
    f.logicalLineNumber = 1;
    f.inComment = false;
    f.symbolCode = 1;
    f.lineCount = 0;
    for (wxString& v : f.referenceValues)
        v = " ";
    f.positionNumber = 1;
    f.LoadScannerProgram();
    f.inComment = false;
    f.scanner.KPMlinein();
    f.lineCount = 0;
    f.lineNumberBase = -1;
    f.symbolLine = -1;
    f.KPMscan();
    f.symbolCode = 0;
    f.symbolText.clear();
    f.symbolRank = 0;
    // The reference names the text being read.
    f.symbolFileIndex = textNumber;
    f.symbolReference.clear();
    return true;
}

void MyFrameCore::ReadFileToText(int32_t textNumber, wxString& text)
{
    text.clear();
    if (!StartSingleText(*this, textNumber))
        return;
    ReaderBusy busy(Host());
    MakeReference(1, currentReferences, symbolReference, referenceMatchesFilter, symbolLine,
                  symbolFileIndex);
    // Each line starts with its reference and a blank; the reference an end
    // of line carries belongs to the line after it, written when that line
    // has something to show.
    wxString pending = symbolReference;
    bool havePending = true;
    for (;;) {
        GetSymbolConc(symbolText, symbolCode, symbolRank, symbolFileIndex, symbolLine,
                      symbolReference);
        if (symbolCode == CODE_EOL)
            continue;
        if (symbolCode == CODE_ACTUAL_EOL) {
            if (havePending)
                text << pending << " ";
            text << "\n";
            pending = symbolReference;
            havePending = true;
            continue;
        }
        if (symbolCode == CODE_ACTUAL_EOF) {
            text << symbolText;
            break;
        }
        if (symbolCode == CODE_FINAL_EOF)
            break;
        if (havePending) {
            text << pending << " ";
            havePending = false;
        }
        text << symbolText;
    }
    scanner.CloseInput();
}

void MyFrameCore::ReadFileToHtml(int32_t textNumber, wxString& html)
{
    html.clear();
    if (!StartSingleText(*this, textNumber))
        return;
    ReaderBusy busy(Host());
    MakeReference(1, currentReferences, symbolReference, referenceMatchesFilter, symbolLine,
                  symbolFileIndex);
    html << symbolReference;
    for (;;) {
        GetSymbolConc(symbolText, symbolCode, symbolRank, symbolFileIndex, symbolLine,
                      symbolReference);
        html << StringToXML(symbolText);
        if (symbolCode == CODE_ACTUAL_EOF || symbolCode == CODE_FINAL_EOF)
            break;
    }
    scanner.CloseInput();
}

bool MyFrameCore::TextFile2UtextFile(wxString outputPath, wxString inputPath)
{
    wxLogNull quiet;
    std::unique_ptr<wxFileInputStream> file;
    if (wxFileName::FileExists(inputPath))
        file.reset(new wxFileInputStream(inputPath));
    if (!file || !file->IsOk()) {
        Message(wxString::Format(_("Cannot open file '%s'."), inputPath));
        return false;
    }
    wxBufferedInputStream in(*file);
    TextDecoder decoder;
    // No encoding named: a byte-order mark decides, else UTF-8.
    decoder.Reset(&in, wxString());

    AtomicBinaryFile out(outputPath);
    if (!out.IsOk()) {
        Message(out.Error());
        return false;
    }
    ReaderBusy busy(Host());
    static const unsigned char bom[2] = {0xFF, 0xFE};
    static const unsigned char crlf[4] = {0x0D, 0x00, 0x0A, 0x00};
    out.Write(bom, sizeof bom);
    std::vector<unsigned char> line;
    for (;;) {
        line.clear();
        int32_t c = decoder.Next();
        if (c < 0)
            break;
        bool ended = false;
        while (c >= 0) {
            if (c == '\n') {
                ended = true;
                break;
            }
            if (c == '\r') {
                ended = true;
                if (decoder.Peek() == '\n')
                    decoder.Next();
                break;
            }
            auto unit = [&](uint32_t u) {
                line.push_back(static_cast<unsigned char>(u & 0xFF));
                line.push_back(static_cast<unsigned char>(u >> 8));
            };
            const uint32_t cp = static_cast<uint32_t>(c);
            if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
                unit(0xFFFD);
            } else if (cp >= 0x10000) {
                const uint32_t v = cp - 0x10000;
                unit(0xD800 + (v >> 10));
                unit(0xDC00 + (v & 0x3FF));
            } else {
                unit(cp);
            }
            c = decoder.Next();
        }
        // An empty line ends the conversion, as does the end of the input.
        if (line.empty())
            break;
        out.Write(line.data(), line.size());
        out.Write(crlf, sizeof crlf);
        // A failed write ends the copy; the commit below says why.
        if (!ended || !out.IsOk())
            break;
    }
    decoder.Close();
    if (!out.Commit()) {
        Message(out.Error());
        return false;
    }
    return true;
}

void MyFrameCore::iframeInjector(wxTextOutputStream& stream, wxString cellText,
                                 wxString fixedFace, wxString textFace, wxString unused,
                                 int32_t firstColumnWidth, wxString resultKind)
{
    (void)unused;
    auto fontLine = [](const wxString& face) {
        return wxString::Format(
            "  font-family: \"%s\", \"Lucida Console\", \"Courier New\", monospace;\n",
            CssFaceName(face));
    };
    wxString s;
    s << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
      << "<meta name=\"color-scheme\" content=\"light dark\">\n"
      << "<meta charset=\"utf-8\">\n"
      << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n"
      << "<meta http-equiv=\"content-type\" content=\"text/html\">\n"
      << "<title>TVL5 iframe</title>\n";
    if (resultKind == "KwicConcordance")
        s << "<style>table {width:100%;table-layout: fixed;}</style>\n";
    else
        s << "<style>table {width:100%;}</style>\n";
    s << "<style>\n" << ".fixed {\n" << fontLine(fixedFace) << "}\n";
    s << ".text {\n" << fontLine(textFace) << "}\n";
    s << ".textR {\n" << fontLine(textFace) << "text-align:right\n" << "}\n";
    s << ".R {\n" << "text-align:right\n" << "}\n" << "</style>\n";
    s << "</head>\n<body>\n";
    s << "<table border=\"0\" border-spacing=\"0\" cellspacing=\"0\" cellpadding=\"0\" >\n<tr>\n"
      << "<td class=\"text\">" << cellText << "</td>" << "</tr>\n</table>\n";
    s << "<table border=\"0\" border-spacing=\"0\" cellspacing=\"0\" cellpadding=\"0\" >\n"
      << "<colgroup>\n"
      << wxString::Format("<col style=\"width:%dpt;\">", static_cast<int>(firstColumnWidth))
      << "<col><col>" << "</colgroup>\n";
    stream.WriteString(s);
}

int32_t MyFrameCore::string2encoding(const wxString& name)
{
    const int row = EncodingRowOfName(name);
    return row < 0 ? -1 : arrayenc[row];
}
