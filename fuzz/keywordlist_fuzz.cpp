// Key-word list files: import a list into the choice, export the choice,
// import the export: the same words are chosen; reading never chooses a
// word twice over or one outside the vocabulary.
#include "fuzzenv.h"

#include "core/myframecore.h"

using namespace tvlfuzz;

namespace {

// Builds the engine and its eight-word vocabulary on the first call only; later calls reuse them
// and just reset the flags, so no choice carries over from one input to the next.
MyFrameCore& Frame()
{
    static EngineHost host;
    static MyFrameCore f(&host);
    static bool ready = false;
    if (!ready) {
        project& p = f.currentProject;
        p.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ'";
        p.smaller = "abcdefghijklmnopqrstuvwxyz'";
        // One code for each character of the alphabet rows: 26 letters, then the apostrophe, 27 in
        // all.
        p.codings = wxString('1', 26) + "4";
        p.capitalOptionMerge = false;
        Check(f.Create_code_tablesKPM(p) && f.LoadScannerProgram(), "the alphabet compiles");
        for (const char* w : {"a", "ab", "abc", "b", "don't", "the", "The", "zebra"}) {
            p.vocabularyWords.Add(w);
            p.vocabularyFreqs.push_back(1);
        }
        ready = true;
    }
    // Bit 0 set and bit 1 clear for each word: a key word, not yet chosen.
    f.currentProject.keyFlags.assign(f.currentProject.vocabularyWords.size(), 1);
    return f;
}

// One digit per word in vocabulary order, from bit 1 alone: flags 1, 3, 1 give "010".
wxString Chosen(const MyFrameCore& f)
{
    wxString s;
    for (size_t i = 0; i < f.currentProject.keyFlags.size(); ++i)
        s << (f.currentProject.keyFlags[i] & 2 ? '1' : '0');
    return s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString path = Scratch("list.txt");
    if (!WriteBytes(path, data, size))
        return 0;
    MyFrameCore& f = Frame();
    std::vector<int64_t> positions;
    Check(f.ReadKeyWordList(path, positions), "an existing list can be read");
    for (int64_t i : positions)
        Check(i >= 0 && static_cast<size_t>(i) < f.currentProject.vocabularyWords.size(),
              "a list word is a vocabulary word");
    Check(f.ImportKeyWordList(path, KeyWordImport::Replace), "a list can be imported");
    const wxString first = Chosen(f);
    const wxString out = Scratch("out.txt");
    Check(f.ExportKeyWordList(out), "a choice can be exported");
    // The flags still hold the first choice here, so a word lost in the export shows only if
    // Replace clears them.
    Check(f.ImportKeyWordList(out, KeyWordImport::Replace), "an export can be imported");
    Check(Chosen(f) == first, "an exported list chooses the same words", first + " / " + Chosen(f));
    // Frame() set bit 0 everywhere, so 1 and 3 pass, 0 and 2 fail.
    for (int64_t flag : f.currentProject.keyFlags)
        Check((flag & 1) == 1, "importing never changes the key words themselves");
    return 0;
}
