// The concordance symbol stream: every symbol of every text of the project
// in order, with comments blanked, references and markers taken out, the
// line counters kept and the citation reference renewed.
//
// A reference ends on its own line, as in the vocabulary reader: a start
// marker with no end marker after it on its line is handed on as a sign
// (code 0) and the rest of the line comes as text. The line's symbols are
// all scanned before the first is taken, so this is known at the marker.
// A piece of a line too long for the scanner (LineSymbols::goesOn) ends
// without an end-of-line mark, and the next piece keeps the line's number.
#include "core/myframecore.h"

#include <wx/filename.h>
#include <algorithm>
#include <wx/uri.h>

wxString MyFrameCore::ResolveTextLocation(const wxString& stored) const
{
    const wxURI uri(stored);
    const wxString scheme = uri.GetScheme();
    // A one-letter "scheme" is a drive letter, not a protocol.
    if (!scheme.empty() && scheme.length() > 1 && scheme.Lower() != "file")
        return stored;
    wxString path = scheme.length() > 1 ? wxURI::Unescape(uri.GetPath()) : stored;
    if (!baseFolder.empty() && !path.StartsWith("/"))
        path = baseFolder + wxFileName::GetPathSeparator() + path;
    return path;
}

bool MyFrameCore::KPMscan()
{
    lineSymbols.Scan(scanner, currentProject.eol.empty() ? wxString("/") : currentProject.eol,
                     kStreamPlainCodes, keyFormFilter.get());
    currentLine = &lineSymbols;
    codetype = lineSymbols.lastCode;
    StartScannedLine();
    return true;
}

void MyFrameCore::StartScannedLine()
{
    LineSymbols& ls = *currentLine;
    ls.line = lineCount;
    ls.file = fileIndex;
    logicalLineHasWord = false;
    lineSymbolIndex = 0;
}

void MyFrameCore::ReadAndScanLine()
{
    if (linePrefetchAllowed && !linePrefetch) {
        linePrefetch = std::make_unique<LinePrefetch>(
            scanner, currentProject.eol.empty() ? wxString("/") : currentProject.eol,
            kStreamPlainCodes, keyFormFilter);
        if (!linePrefetch->Started())
            linePrefetch.reset();
    }
    if (linePrefetch) {
        if (LineSymbols* line = linePrefetch->Take()) {
            currentLine = line;
            for (const wxString& message : line->messages)
                Host().ShowMessage(message);
            codetype = line->lastCode;
            StartScannedLine();
            return;
        }
        // The text's last line was taken: any further line is read here.
        StopLinePrefetch();
    }
    scanner.KPMlinein();
    KPMscan();
}

void MyFrameCore::StopLinePrefetch()
{
    // The line being read may still be wanted: it moves here first.
    if (linePrefetch && currentLine != &lineSymbols) {
        lineSymbols.Swap(*currentLine);
        currentLine = &lineSymbols;
    }
    linePrefetch.reset();
}

void MyFrameCore::kpmGetSymbol0(wxString& text, int64_t& code, int64_t& rank, int32_t& file,
                                int64_t& line)
{
    project& p = currentProject;
    if (code == CODE_FINAL_EOF) {
        // Asked for again and again once the texts are read out (the ring
        // fills with the end): a copy, not a conversion from a narrow text.
        static const wxString space(L" ");
        text = space;
        inComment = false;
        return;
    }
    if (code == CODE_ACTUAL_EOF) {
        StopLinePrefetch();
        scanner.CloseInput();
        for (;;) {
            text = " ";
            inComment = false;
            code = CODE_ACTUAL_EOF;
            ++fileIndex;
            if (fileIndex >= p.urlCount || fileIndex >= static_cast<int64_t>(p.urlList.size())) {
                code = CODE_FINAL_EOF;
                text = " ";
                return;
            }
            code = CODE_SPACE;
            LoadScannerProgram();
            inComment = false;
            const wxString location = ResolveTextLocation(p.urlList[fileIndex]);
            const wxString encoding = fileIndex < static_cast<int32_t>(p.urlEncodings.size())
                                          ? p.urlEncodings[fileIndex]
                                          : wxString("UTF8");
            if (scanner.KPMopen(location, fileIndex, encoding)) {
                Message(location + " cannot be opened, it will be ignored");
                continue;
            }
            strayMarkerReported = false;
            YieldIfDue();
            ++lineCount;
            ReadAndScanLine();
            code = 0;
            break;
        }
    } else if (code == CODE_ACTUAL_EOL) {
        if (!currentLine->goesOn)
            ++lineCount;
        ReadAndScanLine();
    }
    const LineSymbols& ls = *currentLine;
    if (lineSymbolIndex >= 0 && static_cast<size_t>(lineSymbolIndex) < ls.count) {
        const size_t i = static_cast<size_t>(lineSymbolIndex++);
        const int32_t c = ls.ch[i];
        if (c >= 0) {
            // Most symbols are one character: kept in the slot's own buffer
            // without a call into the string library.
            text.clear();
            text += static_cast<wchar_t>(c);
        } else if (c == LineSymbols::kEmpty) {
            // (A line's end, most often: its place is not read, so the
            // line's `length` need not come into this core's cache.)
            text.clear();
        } else if (ls.length[i] > 0)
            text.assign(reinterpret_cast<const wchar_t*>(ls.Cells(ls.from[i])),
                        static_cast<size_t>(ls.length[i]));
        else if (ls.length[i] == 0)
            text.clear();
        else
            text = ls.extra[static_cast<size_t>(ls.from[i])];
        code = ls.code[i];
        rank = ls.rank[i];
        line = ls.line;
        file = ls.file;
    }
}

bool MyFrameCore::ReadInTextReference(wxString& text, int64_t& code, int64_t& rank,
                                      int32_t& file, int64_t& line, wxString& reference)
{
    {
        // A reference ends on its own line: the line's symbols (its end
        // last) are all scanned, so whether an end marker follows is known
        // before anything is taken.
        const LineSymbols& ls = *currentLine;
        bool closed = false;
        for (size_t i = static_cast<size_t>(std::max(0, lineSymbolIndex)); i < ls.count; ++i)
            if (ls.code[i] == CODE_REFERENCE_END) {
                closed = true;
                break;
            }
        if (!closed) {
            ReportUnclosedReference(line - lineNumberBase);
            code = CODE_BREAKWORD;
            return false;
        }
    }
    auto read = [&] { kpmGetSymbol0(text, code, rank, file, line); };
    auto ends = [&] {
        return code == CODE_REFERENCE_END || code == CODE_ACTUAL_EOF || code == CODE_FINAL_EOF;
    };
    auto skipToEnd = [&] {
        while (!ends())
            read();
    };
    read();
    wxChar letter = 0;
    if (!text.empty() && !ends()) {
        const wxChar c = text[0];
        if (c >= 'A' && c <= 'Z')
            letter = c;
        else if (c >= 'a' && c <= 'z')
            letter = static_cast<wxChar>(c - 'a' + 'A');
    }
    if (!letter) {
        skipToEnd();
        return true;
    }
    read();
    if (ends() || text.length() != 1 || text[0] != ' ') {
        skipToEnd();
        return true;
    }
    while (!ends() && text.length() == 1 && text[0] == ' ')
        read();
    wxString value;
    while (!ends()) {
        value += text;
        read();
    }
    if (letter == 'L') {
        value.Trim(true).Trim(false);
        size_t digits = 0;
        while (digits < value.length() && value[digits] >= '0' && value[digits] <= '9')
            ++digits;
        long long n = 0;
        if (digits > 0 && digits <= 18 && value.Left(digits).ToLongLong(&n)) {
            positionNumber = n;
            currentReferences = value.Mid(digits);
        } else {
            positionNumber = 1;
            currentReferences = value;
        }
        if (positionNumber == 0)
            positionNumber = 1;
    }
    SetReferenceValue(letter, value);
    // The reference describes the line it stands on. The references made
    // at a line's end describe the line that follows, which the line-number
    // base of a text start (-1) counts in; so this one is made as at the
    // end of the line before, or the line numbers ("#") of its line would be
    // one too high.
    MakeReference(positionNumber, currentReferences, reference, referenceMatchesFilter, line - 1,
                  file);
    return true;
}

void MyFrameCore::GetSymbolConc(wxString& text, int64_t& code, int64_t& rank, int32_t& file,
                                int64_t& line, wxString& reference)
{
    auto read = [&] { kpmGetSymbol0(text, code, rank, file, line); };
    // The symbol after an end hyphen is held and goes through every rule
    // below, as the vocabulary reader takes it: a join, comment or
    // reference there acts as everywhere else.
    bool held = false;
    for (;;) {
        if (!held)
            read();
        held = false;
        if (code == CODE_FINAL_EOF) {
            lineNumberBase = line;
            inComment = false;
            break;
        }
        if (code == CODE_ACTUAL_EOF) {
            lineNumberBase = line;
            // A text's in-text references are its own: the next one starts
            // without them, as the first text does.
            for (wxString& v : referenceValues)
                v = " ";
            currentReferences.clear();
            MakeReference(positionNumber, currentReferences, reference, referenceMatchesFilter,
                          line, file + 1);
            inComment = false;
            break;
        }
        if (inComment) {
            if (code == CODE_COMMENT_END) {
                inComment = false;
                code = CODE_SPACE;
            } else if (code != CODE_ACTUAL_EOL) {
                code = CODE_SPACE;
            }
            break;
        }
        if (code == CODE_COMMENT_END) {
            // Reported once per text and read past as a blank, as the
            // vocabulary does; it no longer ends every text after it.
            if (!strayMarkerReported)
                Message("An End Comment Symbol has been found before a Start Comment");
            strayMarkerReported = true;
            code = CODE_SPACE;
            break;
        }
        if (code == CODE_COMMENT_START) {
            inComment = true;
            code = CODE_SPACE;
            break;
        }
        if (code == CODE_ENDHYPHEN) {
            // As the vocabulary's reader takes them: the symbols after the
            // hyphen go through the rules (a join drops the rest of its
            // line, a reference is taken out), and one end-of-line marker
            // written after the hyphen may stand before the line's end.
            auto ruled = [&] {
                for (;;) {
                    read();
                    if (code == CODE_JOIN) {
                        while (code != CODE_ACTUAL_EOL && code != CODE_ACTUAL_EOF &&
                               code != CODE_FINAL_EOF)
                            read();
                        return;
                    }
                    if (code != CODE_REFERENCE_START)
                        return;
                    if (!ReadInTextReference(text, code, rank, file, line, reference))
                        return;
                }
            };
            // The mark the line scan puts before every line's end (the
            // symbol just read, when only the line's end follows it).
            auto lineEndMark = [&] {
                const LineSymbols& ls = *currentLine;
                return code == CODE_EOL && !ls.goesOn && ls.count >= 2 &&
                       static_cast<size_t>(lineSymbolIndex) + 1 == ls.count &&
                       ls.code[ls.count - 1] == CODE_ACTUAL_EOL;
            };
            ruled();
            if (code == CODE_EOL && !lineEndMark())
                ruled();
            if (lineEndMark())
                read();
            if (code == CODE_ACTUAL_EOL) {
                ++positionNumber;
                MakeReference(positionNumber, currentReferences, reference,
                              referenceMatchesFilter, line, file);
                read();
            }
            held = true;
            continue;
        }
        if (code == CODE_JOIN) {
            // The rest of the line and its end-of-line symbol go; the
            // physical line end is delivered, so the words on both sides
            // stay apart as in the vocabulary, and the next line follows in
            // full.
            while (code != CODE_ACTUAL_EOL && code != CODE_ACTUAL_EOF && code != CODE_FINAL_EOF)
                read();
            if (code == CODE_ACTUAL_EOL)
                break;
            continue;
        }
        if (code == CODE_REFERENCE_START) {
            if (ReadInTextReference(text, code, rank, file, line, reference))
                continue;
            break;
        }
        if (code == CODE_ACTUAL_EOL && line % 100 == 0)
            YieldIfDue();
        break;
    }

    const bool blank = text.length() == 1 && text[0] == ' ';
    if (code != CODE_EOL && !blank)
        logicalLineHasWord = true;
    // (A line's end belongs to the line it ends, whose reference is renewed
    // below for the line after it.)
    const bool lineKept = referenceMatchesFilter;
    if (code == CODE_EOL) {
        ++logicalLineNumber;
        if (logicalLineHasWord) {
            ++positionNumber;
            logicalLineHasWord = false;
        }
        MakeReference(positionNumber, currentReferences, reference, referenceMatchesFilter, line,
                      file);
    }
    // Every symbol of a reference that fails the filters reads as a blank
    // (a word's as a word break), so that no part of it, words or the
    // punctuation between them, shows in the contexts of the citations
    // kept; the line and text ends stay, as they end lines and texts.
    if (!(code == CODE_EOL ? lineKept : referenceMatchesFilter) && code != CODE_ACTUAL_EOL &&
        code != CODE_ACTUAL_EOF && code != CODE_FINAL_EOF) {
        if (IsWordCode(code))
            code = CODE_BREAKWORD;
        text = " ";
    }
}
