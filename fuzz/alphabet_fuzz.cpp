// The alphabet file: read it, merge it into a list, write the list, read it
// again: the same alphabets come back.
#include "fuzzenv.h"

#include "core/myframecore.h"

using namespace tvlfuzz;

namespace {

// The six arrays run in parallel: index i in each describes one alphabet, so code that adds or
// drops an entry must touch them all.
struct Schemes {
    wxArrayString names, capitals, smalls, codings, hints, notes;
    void Read(const wxString& path, bool merge)
    {
        MyFrameCore::GetSchemesFromFile(path, merge, names, capitals, smalls, codings, hints,
                                        notes);
    }
    wxString Joined() const
    {
        wxString s;
        // Each value is written as its length, a colon, the value and a bar, so "Kept" gives
        // "4:Kept|". Text that slips from one column into the next therefore changes the result.
        for (size_t i = 0; i < names.size(); ++i)
            for (const wxArrayString* a : {&names, &capitals, &smalls, &codings, &hints, &notes})
                s << (*a)[i].length() << ':' << (*a)[i] << '|';
        return s;
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString path = Scratch("a.dat");
    if (!WriteBytes(path, data, size))
        return 0;
    Schemes s;
    // Seeding one alphabet first gives the merge something to keep even when the input yields
    // none, which the check for a non-empty list relies on.
    MyFrameCore::AddScheme("Kept", "AB", "ab", "11", "", "", s.names, s.capitals, s.smalls,
                           s.codings, s.hints, s.notes);
    s.Read(path, true);
    Check(!s.names.empty(), "a merged list keeps an alphabet");
    for (size_t i = 1; i < s.names.size(); ++i)
        Check(s.names[i - 1].compare(s.names[i]) < 0, "the list is sorted without repeats");

    const wxString out = Scratch("out.dat");
    wxString error;
    Check(MyFrameCore::WriteAlphabetFile(out, s.names, s.capitals, s.smalls, s.codings, s.hints,
                                         s.notes, &error),
          "a list read can be written", error);
    Schemes back;
    // back starts empty, so what it holds comes from the written file alone.
    back.Read(out, false);
    Check(back.Joined() == s.Joined(), "a written list reads back the same",
          s.Joined() + "\n" + back.Joined());
    return 0;
}
