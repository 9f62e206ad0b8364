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

// The inverted key has the levels of the vocabulary's key (the letters'
// sort groups, the bound and deferred symbols' groups, the rows, the ranks)
// made as the vocabulary reader makes them, each read from the word's end:
// so "á" sorts as "a" until the accents decide, as in the ascending order,
// and a word of one unique symbol has its letter level like any other.
void MyFrameCore::GetWord1(wxString& word, int64_t& code, wxString& invertedKey)
{
    const bool merge = currentProject.capitalOptionMerge;
    const bool let = workingOptions.Let;
    int64_t c = 0, rank = 0;
    do {
        scanner.KPMsymbol(scannedSymbolText, &rank, &c);
        if (c == CODE_ACTUAL_EOL || c == CODE_ACTUAL_EOF || c == CODE_FINAL_EOF) {
            scannedSymbolText = "ACTUAL_EOL";
            code = CODE_ACTUAL_EOL;
            return;
        }
    } while (!IsWordCode(c));

    // Kept between calls: the inverted order reads every vocabulary word.
    static std::vector<int32_t> levels[4];
    for (std::vector<int32_t>& l : levels)
        l.clear();
    const int64_t groups = static_cast<int64_t>(alphabetRowGroup.size());
    auto group10 = [&](int64_t r) -> int32_t {
        const int64_t row = r / 10 - 1;
        return row >= 0 && row < groups ? alphabetRowGroup[static_cast<size_t>(row)] * 10 : 0;
    };
    // One symbol at every level: a letter's group at the first, a bound or
    // deferred symbol's at the second.
    auto symbol = [&](int64_t r, bool letter) {
        levels[letter ? 0 : 1].push_back(group10(r));
        levels[2].push_back(static_cast<int32_t>(Rounded(r)));
        if (!merge)
            levels[3].push_back(static_cast<int32_t>(r));
    };
    auto text = [&] {
        word += merge ? AlphabetForm(rank, let, scannedSymbolText) : scannedSymbolText;
    };

    word.clear();
    if (c == CODE_UNIQUE) {
        symbol(rank, true);
        text();
    } else {
        if (c == CODE_DRIGHT)
            c = CODE_DEFERRED;
        for (;;) {
            if (c == CODE_ALPHA || c == CODE_DEFERRED || c == CODE_DLEFT) {
                symbol(rank, c == CODE_ALPHA);
                text();
            } else if (c == CODE_LIGATURE) {
                // Its letters, each as a letter of the word; the row level
                // marks the ligature (its last number + 5) so the word stays
                // apart from its spelled-out twin.
                std::vector<int32_t> ranks;
                LigatureRanks(scannedSymbolText, ranks);
                for (size_t k = 0; k < ranks.size(); ++k) {
                    levels[0].push_back(group10(ranks[k]));
                    levels[2].push_back(static_cast<int32_t>(Rounded(ranks[k])) +
                                        (k + 1 == ranks.size() ? 5 : 0));
                    if (!merge)
                        levels[3].push_back(ranks[k]);
                }
                if (ranks.empty())
                    levels[2].push_back(5);
                word += merge ? AlphabetForm(rank, false, scannedSymbolText) : scannedSymbolText;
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
    invertedKey.clear();
    for (int k = 0; k < 4; ++k) {
        if (k > 0)
            invertedKey << "00000";
        for (auto v = levels[k].rbegin(); v != levels[k].rend(); ++v)
            invertedKey << Five(*v);
    }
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
