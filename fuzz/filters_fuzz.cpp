// The reference filters' formulas and pattern lists: the tests agree with
// their definition on numbers of the whole 64-bit range, and any text is
// accepted or refused without misbehaving.
#include "fuzzenv.h"

#include "core/myframecore.h"

#include <cstring>

using namespace tvlfuzz;

namespace {

int64_t Number(Input& in)
{
    uint64_t v = 0;
    for (int k = 0; k < 8; ++k)
        v = (v << 8) | in.Pick(256);
    int64_t n;
    std::memcpy(&n, &v, sizeof n);
    // Small numbers as often as large ones.
    return in.Flag() ? n : n % 100;
}

wxString Numeral(int64_t n)
{
    return wxString::Format("%lld", static_cast<long long>(n));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    const int64_t n = Number(in), a = Number(in), b = Number(in);
    const wxString formula = in.Text(), other = in.Text();
    const wxString value = in.Text(), patterns = in.Text();

    // Formulas: the items of a comma list are alternatives.
    const bool f1 = MyFrameCore::evalF(n, formula), f2 = MyFrameCore::evalF(n, other);
    Check(MyFrameCore::evalF(n, formula + "," + other) == (f1 || f2),
          "a comma joins alternatives", formula + " , " + other);
    Check(MyFrameCore::evalF(n, "") && MyFrameCore::evalF(n, "*"), "empty and * accept all");
    Check(MyFrameCore::evalF(n, Numeral(a)) == (n == a || a < 0),
          "a numeral accepts its number", Numeral(a));
    if (a >= 0)
        Check(MyFrameCore::evalF(n, Numeral(a) + "-" + Numeral(b)) == (a <= n && n <= b),
              "a range accepts what lies in it", Numeral(a) + "-" + Numeral(b));
    if (a >= 0)
        Check(MyFrameCore::evalF(n, Numeral(a) + "-*") == (a <= n), "an open range");
    Check(MyFrameCore::IsSameAsFormula(Numeral(n), formula) == f1,
          "a value's number is tested", Numeral(n) + " " + formula);
    MyFrameCore::IsSameAsFormula(value, formula);

    // Pattern lists: "*" accepts everything, a plain text itself only.
    Check(MyFrameCore::pevalF(value, "*"), "* accepts every value");
    if (!value.empty() && value.find_first_of("*?,[\\") == wxString::npos)
        Check(MyFrameCore::pevalF(value, value), "a plain pattern accepts its text", value);
    Check(!MyFrameCore::pevalF(value, ""), "an empty list accepts nothing");
    Check(MyFrameCore::IsSameAsPattern(value, patterns) == MyFrameCore::pevalF(value, patterns),
          "the pattern test is the list test");
    return 0;
}
