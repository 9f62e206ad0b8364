// Word readers beside the vocabulary's: the inverted-key reader of one
// vocabulary entry, the string splitter of search terms and word lists,
// and a plain word reader over an open text.
#include "core/myframecore.h"

namespace {

inline wxString Five(int64_t value)
{
    return MyFrameCore::Numbers(static_cast<int>(value));
}

inline int64_t Rounded(int64_t rank)
{
    return rank / 10 * 10;
}

} // namespace

void MyFrameCore::GetWord1(wxString& word, int64_t& code, wxString& invertedKey)
{
    const bool merge = currentProject.capitalOptionMerge;
    const bool let = workingOptions.Let;
    int64_t c = 0, rank = 0;
    wxString level1, level2, level3, level4;
    do {
        scanner.KPMsymbol(scannedSymbolText, &rank, &c);
        if (c == CODE_ACTUAL_EOL || c == CODE_ACTUAL_EOF || c == CODE_FINAL_EOF) {
            scannedSymbolText = "ACTUAL_EOL";
            code = CODE_ACTUAL_EOL;
            return;
        }
    } while (!IsWordCode(c));

    word.clear();
    if (c == CODE_ALPHA || (c >= CODE_UNIQUE && c <= CODE_IGNORE))
        level3 = Five(Rounded(rank));
    if (c == CODE_UNIQUE) {
        if (merge) {
            scannedSymbolText = AlphabetForm(rank, let, scannedSymbolText);
            level2 += Five(Rounded(rank));
        } else {
            level4 = Five(rank) + level4;
            level2 += Five(rank);
        }
        word += scannedSymbolText;
    } else {
        if (c == CODE_DRIGHT)
            c = CODE_DEFERRED;
        for (;;) {
            if (c == CODE_ALPHA || c == CODE_UNIQUE || c == CODE_DEFERRED || c == CODE_DLEFT) {
                wxString number;
                if (merge) {
                    scannedSymbolText = AlphabetForm(rank, let, scannedSymbolText);
                    number = Five(Rounded(rank));
                } else {
                    number = Five(rank);
                    level4 = number + level4;
                }
                if (c == CODE_ALPHA)
                    level1 = number + level1;
                else
                    level2 += number;
                word += scannedSymbolText;
            } else if (c == CODE_LIGATURE) {
                // Its letters, each as a letter of the word; level 3 marks
                // the ligature so the word stays apart from its spelled-out
                // twin.
                std::vector<int32_t> ranks;
                LigatureRanks(scannedSymbolText, ranks);
                for (const int32_t r : ranks) {
                    const wxString number = Five(merge ? Rounded(r) : r);
                    if (!merge)
                        level4 = number + level4;
                    level1 = number + level1;
                }
                level3 += Five(5);
                if (merge)
                    word += AlphabetForm(rank, false, scannedSymbolText);
                else
                    word += scannedSymbolText;
                c = CODE_ALPHA;
            } else if (c != CODE_IGNORE) {
                break;
            }
            if (c == CODE_DLEFT)
                break;
            scanner.KPMsymbol(scannedSymbolText, &rank, &c);
        }
    }
    code = CODE_ALPHA;
    invertedKey = level1 + "00000" + level2 + "00000" + level3 + "00000" + level4;
}

void MyFrameCore::GetWordA(wxString& word, int64_t& code)
{
    const bool exact = exactLetters;
    const bool partner = matchPartnerLetters;
    auto next = [&] { scanner.KPMsymbol(scannedSymbolText, &symbolRank, &codetype); };
    auto lineEnded = [&]() -> bool {
        if (codetype == CODE_ACTUAL_EOL) {
            scannedSymbolText.clear();
            code = CODE_ACTUAL_EOL;
            return true;
        }
        if (codetype == CODE_FINAL_EOF) {
            scannedSymbolText = "EOFF2";
            code = CODE_FINAL_EOF;
            return true;
        }
        return false;
    };
    if (lineEnded())
        return;
    while (!IsWordCode(codetype) && codetype != CODE_ACTUAL_EOF && codetype != CODE_FINAL_EOF) {
        next();
        if (lineEnded())
            return;
    }
    word.clear();
    if (codetype == CODE_ACTUAL_EOF)
        return;
    if (codetype == CODE_FINAL_EOF) {
        lineEnded();
        return;
    }
    if (codetype == CODE_UNIQUE) {
        if (!exact)
            scannedSymbolText = AlphabetForm(symbolRank, partner, scannedSymbolText);
        word = scannedSymbolText;
        next();
        code = CODE_ALPHA;
        return;
    }
    for (;;) {
        switch (codetype) {
        case CODE_ALPHA:
        case CODE_UNIQUE:
        case CODE_DEFERRED:
        case CODE_DLEFT:
        case CODE_LIGATURE:
            if (!exact)
                scannedSymbolText = AlphabetForm(symbolRank, partner, scannedSymbolText);
            word += scannedSymbolText;
            break;
        case CODE_IGNORE:
            break;
        case CODE_DRIGHT:
            codetype = CODE_ALPHA;
            code = CODE_ALPHA;
            return;
        default:
            code = CODE_ALPHA;
            return;
        }
        const bool closes = codetype == CODE_DLEFT;
        next();
        if (closes) {
            code = CODE_ALPHA;
            return;
        }
    }
}

void MyFrameCore::GetLineOfWords(const wxString& line, wxArrayString& words)
{
    GetLineOfWords(line, words, true);
}

void MyFrameCore::GetLineOfWords(const wxString& line, wxArrayString& words, bool loadProgram)
{
    if (loadProgram)
        LoadScannerProgram();
    inComment = false;
    scanner.KPMstringin(line + "\n");
    codetype = 0;
    words.clear();
    wxString word;
    int64_t code = 0;
    // A string input ends with its line; the bound only guards a program
    // that never reaches it.
    for (size_t guard = 0; guard <= line.length() + 2; ++guard) {
        GetWordA(word, code);
        if (IsWordCode(code) && !word.empty())
            words.Add(word);
        if (codetype == CODE_ACTUAL_EOL || codetype == CODE_ACTUAL_EOF ||
            codetype == CODE_FINAL_EOF)
            break;
    }
}

void MyFrameCore::GetWord(wxString& word, int64_t& code)
{
    const bool merge = currentProject.capitalOptionMerge;
    auto next = [&] { scanner.KPMsymbol(scannedSymbolText, &symbolRank, &codetype); };
    if (codetype == CODE_FINAL_EOF) {
        scannedSymbolText = "EOFF3";
        code = CODE_FINAL_EOF;
        return;
    }
    while (!IsWordCode(codetype) && codetype != CODE_FINAL_EOF) {
        if (codetype == CODE_ACTUAL_EOF) {
            word.clear();
            return;
        }
        if (codetype == CODE_ACTUAL_EOL) {
            scannedSymbolText.clear();
            code = CODE_ACTUAL_EOL;
            scanner.KPMlinein();
        }
        next();
    }
    word.clear();
    if (codetype == CODE_FINAL_EOF) {
        scannedSymbolText = "EOFF3";
        code = CODE_FINAL_EOF;
        return;
    }
    // After each symbol of the word: the next one, over an end hyphen onto
    // the next line.
    auto advance = [&] {
        next();
        if (codetype == CODE_ENDHYPHEN) {
            scanner.KPMlinein();
            next();
        }
    };
    if (codetype == CODE_UNIQUE) {
        scannedSymbolText = AlphabetForm(symbolRank, false, scannedSymbolText);
        word = scannedSymbolText;
        advance();
        code = CODE_ALPHA;
        return;
    }
    for (;;) {
        switch (codetype) {
        case CODE_ALPHA:
        case CODE_UNIQUE:
        case CODE_DEFERRED:
        case CODE_DLEFT:
            scannedSymbolText = AlphabetForm(symbolRank, false, scannedSymbolText);
            word += scannedSymbolText;
            break;
        case CODE_LIGATURE:
            if (merge)
                scannedSymbolText = AlphabetForm(symbolRank, false, scannedSymbolText);
            word += scannedSymbolText;
            codetype = CODE_ALPHA;
            break;
        case CODE_IGNORE:
            break;
        case CODE_DRIGHT:
            codetype = CODE_ALPHA;
            code = CODE_ALPHA;
            return;
        default:
            code = CODE_ALPHA;
            return;
        }
        const bool closes = codetype == CODE_DLEFT;
        advance();
        if (closes) {
            code = CODE_ALPHA;
            return;
        }
    }
}
