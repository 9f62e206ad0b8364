// The Line and Kwic run commands: gather the options, choose the headwords,
// call the concordance builder and show the result.
#include "app/myframe.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/html/htmlwin.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

#include "app/tvl5.h"

// --- builders -----------------------------------------------------------------------

void ConcordanceBuilders::lineConcordance(MyFrameCore& frame, const wxString& kind,
                                          const wxString& method, wxArrayString headwords,
                                          Int64Array orderNumbers, bool vocabulary, bool index,
                                          int32_t& citations, bool progress)
{
    frame.lineConcordance(kind, method, headwords, orderNumbers, vocabulary, index, citations,
                          progress);
}

void ConcordanceBuilders::kwicConcordance(MyFrameCore& frame, wxXmlDocument* document,
                                          const wxString& kind, const wxString& method,
                                          wxArrayString headwords, Int64Array orderNumbers,
                                          bool vocabulary, bool index, int32_t& citations,
                                          bool progress)
{
    frame.kwicConcordance(document, kind, method, headwords, orderNumbers, vocabulary, index,
                          citations, progress);
}

// --- words of a search term ------------------------------------------------------

void MyFrame::WordsOfText(const wxString& text, wxArrayString& words)
{
    // The term is the scanner's input (the program is loaded by the caller);
    // the word symbols are kept in order.
    words.clear();
    scanner.KPMstringin(text);
    codetype = 0;
    wxString word;
    int64_t code = 0;
    // Every call reads at least one symbol, so the input bounds the loop.
    for (size_t guard = text.length() + 2; guard > 0; --guard) {
        GetWordA(word, code);
        if (!word.empty() && IsWordCode(code))
            words.Add(word);
        if (codetype == CODE_ACTUAL_EOL || code == CODE_ACTUAL_EOL || code == CODE_FINAL_EOF)
            break;
    }
}

// --- the run commands --------------------------------------------------------------

void MyFrame::DoOnLine()
{
    ConcordanceRun(false);
}

void MyFrame::DoOnKwic()
{
    ConcordanceRun(true);
}

namespace {

// Marks a run as under way for its lifetime.
struct RunGuard {
    bool& flag;
    explicit RunGuard(bool& f) : flag(f) { flag = true; }
    ~RunGuard() { flag = false; }
};

Int64Array OrderNumbers(size_t n)
{
    Int64Array v(n);
    for (size_t k = 0; k < n; ++k)
        v[k] = static_cast<int64_t>(k);
    return v;
}

} // namespace

void MyFrame::ConcordanceRun(bool kwic)
{
    // A run yields to the event loop; a second one cannot start meanwhile.
    if (runInProgress)
        return;
    RunGuard running(runInProgress);
    SetBusy(true);

    const bool index = indexRadio->GetValue();
    DropCompactResult();
    delete resultDocument;
    resultDocument = new wxXmlDocument;
    resultDocument->SetRoot(new wxXmlNode(
        wxXML_ELEMENT_NODE, kwic ? (index ? "KwicIndex" : "KwicConcordance")
                                 : (index ? "LineIndex" : "LineConcordance")));
    // The builder writes into the document it was given, whatever happens to
    // the member during the run's yields; its citations stay in compact form
    // until a reader of the whole document asks for them (ResultDocument).
    wxXmlDocument* document = resultDocument;
    StartCompactResult(document);

    gettheoptions();
    // The reference pattern of the run is what the reference-codes box holds
    // (or the web-site command's copy of it).
    referenceCodes =
        runReferenceCodes.empty() ? referenceCodesText->GetValue() : runReferenceCodes;
    StartRunCounters();

    concordanceStopButton->Enable();
    stopRequested = false;
    int64_t keyCount = 0;
    int32_t citations = 0;

    concordanceStatus->SetLabel(" ");
    concordanceProgressText->SetLabel(" ");
    concordanceView->SetPage(wxEmptyString);
    concordanceGauge->Show();
    concordanceGauge->SetRange(static_cast<int>(currentProject.urlCount > 0
                                                    ? currentProject.urlCount
                                                    : 1));
    concordanceGauge->SetValue(0);

    leftContextSize = static_cast<int32_t>(workingOptions.Context / 2);
    rightContextSize = static_cast<int32_t>(workingOptions.Context - leftContextSize);
    kwicOrder = kwicOrderCombo ? kwicOrderCombo->GetSelection() : 0;

    wxString kind = ForeignToEnglish(keyKindCombo->GetValue());
    wxString method;
    if (prefixRadio->GetValue())
        method = "prefix";
    else if (suffixRadio->GetValue())
        method = "suffix";
    else if (wordRadio->GetValue())
        method = "word";
    else if (anywhereRadio->GetValue())
        method = "anywhere";

    // The Exact box decides whether words keep their written letters. A run
    // over the whole vocabulary of a project that keeps capitals apart
    // matches the vocabulary's own written forms, as the key-word run does
    // (it ticks Exact for such projects); otherwise no capitalised word of
    // the vocabulary would find its citations.
    const bool vocabularyRun =
        concordanceAllRadio->GetValue() || concordanceKeyWordsRadio->GetValue();
    exactLetters =
        exactCheck->GetValue() || (vocabularyRun && !currentProject.capitalOptionMerge);
    matchPartnerLetters = workingOptions.Let && !exactLetters;

    ConcordanceBuilders& builders = *concordanceBuilders;
    auto build = [&](const wxString& k, const wxString& m, const wxArrayString& heads,
                     const Int64Array& orders, bool vocabulary) {
        if (kwic)
            builders.kwicConcordance(*this, document, k, m, heads, orders, vocabulary, index,
                                     citations, true);
        else
            builders.lineConcordance(*this, k, m, heads, orders, vocabulary, index, citations,
                                     true);
    };

    wxArrayString words;
    if (concordanceKeyWordsRadio->GetValue() || concordanceAllRadio->GetValue()) {
        project& p = currentProject;
        const bool keyWords = concordanceKeyWordsRadio->GetValue();
        wxArrayString& list = keyWords ? p.keyWords : p.vocabularyWords;
        Int64Array& freqs = keyWords ? p.keyFreqs : p.vocabularyFreqs;
        Int64Array& positions = keyWords ? p.keyWordIndex : p.vocabularyIndex;
        const int32_t order = sortOrderCombo->GetSelection() < 0
                                  ? 0
                                  : sortOrderCombo->GetSelection();
        if (!list.empty()) {
            if (!invertCheck->GetValue()) {
                quickSortArray(0, static_cast<int64_t>(list.size()) - 1, list, freqs, positions,
                               order);
                build(kind, method, list, OrderNumbers(list.size()), true);
            } else {
                wxArrayString inverted;
                Int64Array counts;
                MakeInvertedArray(list, freqs, inverted, counts);
                Int64Array orders = OrderNumbers(inverted.size());
                if (!inverted.empty())
                    quickSortArray(0, static_cast<int64_t>(inverted.size()) - 1, inverted, counts,
                                   orders, order);
                build(kind, method, inverted, OrderNumbers(inverted.size()), true);
            }
        }
    } else {
        const wxString term = keyText->GetValue();
        AddKey(keyKindCombo->GetValue(), method, term);
        LoadScannerProgram();
        inComment = false;
        if (keysTableCheck->GetValue()) {
            // The number of keys comes from the table itself, not from the
            // label that shows it.
            const size_t entries = static_cast<size_t>(KeysTableCount());
            keyCount = static_cast<int64_t>(entries);
            for (size_t i = 0; i < entries; ++i) {
                if (kwic && stopRequested) {
                    SetBusy(false);
                    return;
                }
                WordsOfText(keysTable.value[i], words);
                if (words.empty())
                    continue;
                method = ForeignToEnglish(keysTable.method[i]);
                kind = ForeignToEnglish(keysTable.kind[i]);
                build(kind, method, words, OrderNumbers(words.size()), false);
            }
        } else {
            WordsOfText(term, words);
            if (!words.empty())
                build(kind, method, words, OrderNumbers(words.size()), false);
        }
    }

    if (stopRequested) {
        concordanceProgressText->SetLabel(kwic ? wxString() : wxString("STOPPED by Request"));
        concordanceGauge->Hide();
        concordanceStopButton->Disable();
        if (kwic) {
            kwicButton->SetFocus();
        } else {
            lineButton->SetFocus();
            concordanceStatus->SetLabel("STOPPED by Request");
        }
        SetBusy(false);
        return;
    }
    DoConcordanceXmlView(document, kwic ? "Kwic" : "Line", keyCount, citations, words, kind,
                         zoomFactor);
    SetBusy(false);
}
