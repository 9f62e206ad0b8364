// The fillers of the text-view dialog: the processed texts, the font
// encodings, the settings store's entries and the vocabulary with its sort
// keys.
#include "core/myframecore.h"
#include "core/tvl5core.h"

#include <wx/filename.h>

#include <algorithm>
#include <memory>

namespace {

// Shows the busy cursor for the lifetime of the guard.
struct BusyCursor {
    explicit BusyCursor(EngineHost& h) : host(h) { host.SetBusy(true); }
    ~BusyCursor() { host.SetBusy(false); }
    EngineHost& host;
};

// Appends the values of a packed reference string, each followed by a blank.
void AppendReferenceValues(wxString& html, const wxString& reference)
{
    wxArrayString symbols, values;
    MyFrameCore::unpacknewreferences(reference, symbols, values);
    for (const wxString& v : values)
        html << v << " ";
}

void AppendPads(wxString& out, int64_t count)
{
    for (int64_t i = 0; i < count; ++i)
        out << "&nbsp;";
}

} // namespace

void MyFrameCore::fillviewtext(TextViewPanes* dialog)
{
    dialog->ClearPanes();
    long long maxLines = 10;
    if (!dialog->MaxLineCountValue().ToLongLong(&maxLines, 10))
        maxLines = 10;
    const int32_t showCodes = dialog->ShowCodesState();
    wxString html, textList;
    fillviewtextOLD(maxLines, html, textList, showCodes, dialog->ReferenceCodesValue());
    BusyCursor busy(Host());
    dialog->AppendHtml(html);
    dialog->WriteText(textList);
    dialog->SetTextInsertionPoint(0);
    Host().YieldToUser();
}

void MyFrameCore::fillviewtextOLD(int64_t maxLines, wxString& html, wxString& textList,
                                  int32_t showCodes, wxString referenceCodes)
{
    const project& pr = currentProject;
    wxString heading;
    ProcessedTextWalk walk;
    walk.referenceCodes = referenceCodes;
    std::unique_ptr<BusyCursor> busy;
    walk.onOpened = [&](int32_t opened) {
        // The heading is made from the state of a scan about to start: line
        // -1, the text that opened; nothing an earlier scan left counts.
        MakeReferenceHeading(1, currentReferences, -1, opened, heading);
        busy.reset(new BusyCursor(Host()));
    };

    // Every budget of 1 or less shows one line; a floor keeps the count
    // from running past its range.
    maxLines = std::max<int64_t>(maxLines, 0);
    wxString out, list;
    const wxString symbolOpening = wxString::Format("<font face=\"%s\">", textFont.faceName);
    bool printing = true;
    int64_t budget = maxLines;
    bool started = false;
    bool inRun = false;
    // A row begins at the first symbol of its line and shows the values of
    // its row reference (ProcessedSymbol::RowReference): the in-text
    // references at the start of a line count for it, and the end of a text
    // (whose reference already describes the text after it) begins no row.
    // Once a text's budget is spent, the mark of the cut stands in a row of
    // its own, with the values of the first line not shown.
    bool atRowStart = true;
    bool cutDue = false;
    const ProcessedTextWalkEnd end = WalkProcessedTexts(walk, [&](const ProcessedSymbol& s) {
        if (!started) {
            started = true;
            out << wxString::Format("<font face=\"%s\">", referencesFont.faceName) << heading
                << "<br/>\n";
        }
        if (s.code == CODE_ACTUAL_EOF) {
            if (inRun) {
                out << "</font>";
                inRun = false;
            }
            // A text whose last line has no end (its end taken by an open
            // reference) still ends its row.
            if (!atRowStart && printing)
                out << "<br/>\n";
            if (cutDue)
                out << "...<br/>\n";
            const wxString stored = s.file >= 0 && static_cast<size_t>(s.file) < pr.urlList.size()
                                        ? pr.urlList[s.file]
                                        : wxString();
            list << wxString::Format("%3d: %s\n", static_cast<int>(s.file + 1), stored);
            printing = true;
            cutDue = false;
            atRowStart = true;
            budget = maxLines;
            return true;
        }
        if (!printing) {
            if (cutDue) {
                AppendReferenceValues(out, s.RowReference());
                out << "...<br/>\n";
                cutDue = false;
            }
            return true;
        }
        if (atRowStart) {
            AppendReferenceValues(out, s.RowReference());
            atRowStart = false;
        }
        // Symbols in a row share one font element: the HTML pane draws each
        // element apart, which would part a letter from its combining marks.
        if (!inRun)
            out << symbolOpening;
        out << StringToXML(s.text);
        inRun = showCodes == 0 && s.code != CODE_ACTUAL_EOL;
        if (!inRun)
            out << "</font>";
        if (showCodes == 1 || showCodes == 2)
            out << "<font face=\"Courier New\" color=\"red\">" << Tvl5AppCore::Code2SYMB(s.code)
                << "</font>";
        if (showCodes == 2)
            out << wxString::Format("<font face=\"Courier New\" color=\"green\">%ld</font>",
                                    static_cast<long>(s.rank));
        if (s.code == CODE_ACTUAL_EOL) {
            out << "<br/>\n";
            atRowStart = true;
            if (budget <= 1) {
                printing = false;
                cutDue = true;
            }
            --budget;
        }
        return true;
    });
    if (end == ProcessedTextWalkEnd::NoText)
        return;
    if (inRun)
        out << "</font>";
    if (!started) {
        // The stream ended before its first symbol (a stray end-comment
        // marker at the very start): the heading alone.
        out << wxString::Format("<font face=\"%s\">", referencesFont.faceName) << heading
            << "<br/>\n";
    }
    out << "</font>";
    html << out;
    textList = list;
}

void MyFrameCore::MakeReferenceHeading(int64_t position, wxString currentRefs, int64_t line,
                                       int32_t file, wxString& heading)
{
    const project& pr = currentProject;
    heading.clear();
    const wxString format = lineNumberFormat.empty() ? wxString("%ld") : lineNumberFormat;
    referenceValues['L'] =
        StringToXMLwithNBSP(wxString::Format(format, static_cast<long>(position)) + currentRefs);

    size_t longest = 0;
    for (const wxString& stored : pr.urlList)
        longest = std::max(longest, stored.length());
    const int64_t m = static_cast<int64_t>(longest);

    size_t n = referencePattern.length();
    if (referencePatternLength < 0)
        n = 0;
    else if (static_cast<uint64_t>(referencePatternLength) < n)
        n = static_cast<size_t>(referencePatternLength);
    for (size_t i = 0; i < n; ++i) {
        const wxUniChar symbol = referencePattern[i];
        const uint32_t c = symbol.GetValue();
        switch (c) {
        case '!': {
            int64_t w = 0;
            if (file >= 0 && static_cast<size_t>(file) < pr.urlList.size()) {
                const wxString& stored = pr.urlList[file];
                wxFileName fn(stored);
                wxString path = stored;
                if (!fn.IsAbsolute() && !baseFolder.empty())
                    path = baseFolder + wxFileName::GetPathSeparator() + stored;
                w = static_cast<int64_t>(wxFileName::FileExists(path) ? fn.GetFullName().length()
                                                                      : stored.length());
            }
            AppendPads(heading, w - 1);
            heading << "!&nbsp;";
            break;
        }
        case '#':
            AppendPads(heading, 5);
            heading << "#&nbsp;";
            break;
        case '$':
            AppendPads(heading, lineCount + file);
            heading << "$&nbsp;";
            break;
        case '+':
            AppendPads(heading, m - 1);
            heading << "+&nbsp;";
            break;
        case '/':
            AppendPads(heading, logicalLineNumber - 1);
            heading << "/&nbsp;";
            break;
        case ':':
            AppendPads(heading, position - 1);
            heading << ":&nbsp;";
            break;
        case ';':
            AppendPads(heading, lineCount);
            heading << ";&nbsp;";
            break;
        case '=':
            AppendPads(heading, line);
            heading << "=&nbsp;";
            break;
        case '~':
            AppendPads(heading, 2);
            heading << "~&nbsp;";
            break;
        default:
            if (c >= static_cast<uint32_t>(TVL_REFERENCE_TABLE_SIZE) || referenceValues[c].empty())
                break;
            AppendPads(heading, pr.refMaxLength[c] - 1);
            heading << symbol << "&nbsp;";
            break;
        }
    }
}

void MyFrameCore::fontencodings(TextViewPanes* dialog)
{
    const wxArrayString& descriptions = GetAppCore().encodingDescriptions;
    wxString lines;
    int count = 0;
    for (int i = 0; i < TVL_ENCODING_ROWS; ++i) {
        const wxString description =
            static_cast<size_t>(i) < descriptions.size() ? descriptions[i] : wxString();
        const wxString lower = description.Lower();
        if (lower.StartsWith("unknown") || lower.StartsWith("default"))
            continue;
        lines << sarrayenc[i] << "\t" << description << "\n";
        ++count;
    }
    dialog->WriteText(wxString::Format("%d Font encodings found\n", count));
    dialog->WriteText(lines);
    dialog->SetTextInsertionPoint(0);
    Host().YieldToUser();
}

void MyFrameCore::fillconfig(TextViewPanes* dialog)
{
    const wxArrayString names = GetAppCore().showConfig();
    wxString text = wxString::Format("%d Config entries found\n", static_cast<int>(names.size()));
    for (const wxString& name : names)
        text << name << "\n";
    dialog->WriteText(text);
    dialog->SetTextInsertionPoint(0);
    Host().YieldToUser();
}

bool MyFrameCore::IsReadableWord(const wxString& word)
{
    scanner.KPMstringin(word);
    wxString text;
    int64_t rank = 0, code = 0;
    bool hasWord = false;
    for (;;) {
        scanner.KPMsymbol(text, &rank, &code);
        if (code == CODE_ACTUAL_EOL || code == CODE_ACTUAL_EOF)
            return hasWord;
        if (IsWordCode(code))
            hasWord = true;
        else if (code != CODE_BREAKWORD && code != CODE_SPACE && code != CODE_JUNK)
            return false;
    }
}

void MyFrameCore::fillvocabulary(TextViewPanes* dialog)
{
    dialog->SetHtmlPage(wxEmptyString);
    project& pr = currentProject;
    // Reading a word must not count as reading the texts.
    const int64_t totalLine = pr.totalLine, totalLineCount = pr.totalLineCount;
    const int32_t lineValue = lineReferenceValue, maxLineValue = maxLineReferenceValue;
    LoadScannerProgram();
    inComment = false;
    wxString html, scanned, key;
    for (const wxString& word : pr.vocabularyWords) {
        scanned.clear();
        key.clear();
        // The word reader reads further lines until it has a word; a string
        // has none, so an entry without a word symbol (or with a marker that
        // makes the reader look further) is shown without a reading.
        if (IsReadableWord(word)) {
            scanner.KPMstringin(word);
            codetype = 0;
            symbolCode = 0;
            tvlGetWord(scanned, symbolCode, key, false);
        }
        html << StringToXML(word) << "(" << StringToXML(scanned) << ") : ";
        for (size_t at = 0; at < key.length(); at += 5)
            html << key.Mid(at, 5) << " ";
        html << "<br/>\n";
    }
    pr.totalLine = totalLine;
    pr.totalLineCount = totalLineCount;
    lineReferenceValue = lineValue;
    maxLineReferenceValue = maxLineValue;
    dialog->AppendHtml(html);
    Host().YieldToUser();
}
