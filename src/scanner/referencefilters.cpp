// Reference filters: the tables, their defaults and the verdict on a
// citation's reference, with the pattern-list, formula and
// regular-expression tests.
#include "core/myframecore.h"

#include <wx/log.h>
#include <wx/regex.h>

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace {

// A numeral: an optional sign and one or more decimal digits, nothing else.
// No value when the text is not one or its number exceeds 64 bits.
std::optional<int64_t> Numeral(const wxString& text, size_t from, size_t to)
{
    size_t i = from;
    bool negative = false;
    if (i < to && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= to)
        return std::nullopt;
    uint64_t v = 0;
    // The magnitude is gathered unsigned because the negative side reaches one further than the
    // positive: 9223372036854775808 is allowed after a minus sign, 9223372036854775807 at most
    // without one.
    const uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
    for (; i < to; ++i) {
        const wxUniChar ch = text[i];
        if (ch < '0' || ch > '9')
            return std::nullopt;
        const uint64_t d = static_cast<uint64_t>(ch.GetValue() - '0');
        // Tested before the multiplication, so v never passes the limit. With the positive limit
        // and v = 922337203685477580, a digit 7 gives (limit - 7) / 10 = v and is taken; a digit 8
        // gives a quotient one smaller and the numeral is refused.
        if (v > (limit - d) / 10)
            return std::nullopt;
        v = v * 10 + d;
    }
    // The magnitude of INT64_MIN does not fit in int64_t, so it cannot be cast and then negated
    // like the others.
    if (negative)
        return v == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -static_cast<int64_t>(v);
    return static_cast<int64_t>(v);
}

std::optional<int64_t> Numeral(const wxString& text)
{
    return Numeral(text, 0, text.length());
}

// The number of a reference value: after leading white space, an optional
// sign and the digits that follow; the rest is ignored.
std::optional<int64_t> LeadingNumber(const wxString& value)
{
    size_t i = 0;
    const size_t n = value.length();
    while (i < n && wxIsspace(value[i]))
        ++i;
    size_t j = i;
    if (j < n && (value[j] == '+' || value[j] == '-'))
        ++j;
    size_t k = j;
    while (k < n && value[k] >= '0' && value[k] <= '9')
        ++k;
    if (k == j)
        return std::nullopt;
    // Only the sign and digits are handed over, so "  -7b" gives -7. There is still no value when
    // the digits exceed 64 bits.
    return Numeral(value, i, k);
}

// One formula item. Without a number only the items that accept any number
// ("*") are satisfied; an empty item is handled by the caller.
bool FormulaItem(const std::optional<int64_t>& number, const wxString& item)
{
    // Formula settles empty items itself, but evalP passes its item straight on; this return also
    // keeps item[0] below from reading an empty string.
    if (item.empty())
        return true;
    // After a leading minus sign the rest of the item is not read: any number satisfies it, and
    // only a missing number fails.
    if (item[0] == '-')
        return number.has_value();
    const size_t k = item.find('-');
    if (k == wxString::npos) {
        if (item == "*")
            return true;
        const std::optional<int64_t> v = Numeral(item);
        // An item that is no numeral, such as "abc", accepts nothing.
        return number && v && *v == *number;
    }
    // The first minus sign splits a range: "3-7" has k = 1, low 3 and high "7". Since an item
    // starting with a minus sign has already returned, low is never below zero.
    const std::optional<int64_t> low = Numeral(item, 0, k);
    if (!low || !number)
        return false;
    const wxString high = item.Mid(k + 1);
    // "5-*" has no upper end and accepts 5 and everything above; "5-" leaves an empty high, which
    // is no numeral and accepts nothing.
    if (high == "*")
        return *low <= *number;
    const std::optional<int64_t> h = Numeral(high);
    if (!h)
        return false;
    return *low <= *number && *number <= *h;
}

// One satisfied item is enough: for 15, "3,10-20" fails on "3" and passes on "10-20". An empty
// formula or a trailing comma gives an empty item, which passes even when there is no number.
bool Formula(const std::optional<int64_t>& number, const wxString& formula)
{
    size_t start = 0;
    while (true) {
        const size_t comma = formula.find(',', start);
        const size_t end = comma == wxString::npos ? formula.length() : comma;
        if (end == start)
            return true; // an empty item accepts every number
        if (FormulaItem(number, formula.substr(start, end - start)))
            return true;
        if (comma == wxString::npos)
            return false;
        start = comma + 1;
    }
}

// Symbols of the reference pattern that never carry a condition, whatever style the table holds
// for them.
bool IsUnfilteredSymbol(uint32_t c)
{
    return c == '!' || c == '#' || c == '$' || c == '+' || c == '~';
}

} // namespace

// --- compiled expressions ----------------------------------------------------

struct ReferenceRegExCache::Impl {
    // An expression that did not compile stays here with a null pointer, so it is neither compiled
    // again nor reported again until the cache is cleared.
    std::unordered_map<wxString, std::unique_ptr<wxRegEx>, WxStringHash> compiled;
};

ReferenceRegExCache::ReferenceRegExCache() : m_impl(new Impl) {}
ReferenceRegExCache::~ReferenceRegExCache() = default;

// The cache owns the result, which stays valid until Clear or the cache's end; null means the
// expression is invalid. firstFailure is true only for the call that tried to compile it, not for
// later lookups.
const wxRegEx* ReferenceRegExCache::Get(const wxString& expression, bool& firstFailure)
{
    firstFailure = false;
    auto it = m_impl->compiled.find(expression);
    if (it != m_impl->compiled.end())
        return it->second.get();
    std::unique_ptr<wxRegEx> re(new wxRegEx);
    bool ok;
    {
        wxLogNull quiet; // the failure is reported to the user by the caller
        ok = re->Compile(expression, wxRE_EXTENDED | wxRE_NOSUB);
    }
    if (!ok) {
        re.reset();
        firstFailure = true;
    }
    // Taken before the move, which leaves re empty.
    const wxRegEx* result = re.get();
    m_impl->compiled.emplace(expression, std::move(re));
    return result;
}

void ReferenceRegExCache::Clear()
{
    m_impl->compiled.clear();
}

// --- tables --------------------------------------------------------------------

void MyFrameCore::Initialise()
{
    for (int row = 0; row < TVL_REFERENCE_FILTER_ROWS; ++row) {
        referenceFilters.active[row] = true;
        for (int c = 0; c < TVL_REFERENCE_TABLE_SIZE; ++c)
            referenceFilters.values[row][c] = "*";
    }
    // Styles are indexed by the symbol's character code, as are the columns of each row. 'L' is
    // compared as a number, so a filter such as "10-20" means a range there.
    for (int c = 0; c < TVL_REFERENCE_TABLE_SIZE; ++c)
        referenceFilters.styles[c] = FILTER_STYLE_PATTERN;
    referenceFilters.styles['L'] = FILTER_STYLE_FORMULA;
    filterCount = 0;
    referenceRegExCache.Clear();
}

// Names are matched exactly, case included; any other name, an empty one too, gives
// FILTER_STYLE_IGNORE, which puts no condition on the symbol.
int32_t MyFrameCore::FilterStyleCode(const wxString& name)
{
    if (name == "Pattern")
        return FILTER_STYLE_PATTERN;
    if (name == "Formula")
        return FILTER_STYLE_FORMULA;
    if (name == "NotPattern")
        return FILTER_STYLE_NOTPATTERN;
    if (name == "NotFormula")
        return FILTER_STYLE_NOTFORMULA;
    if (name == "NotRegExp")
        return FILTER_STYLE_NOTREGEXP;
    if (name == "RegExp")
        return FILTER_STYLE_REGEXP;
    if (name == "NotIgnore")
        return FILTER_STYLE_NOTIGNORE;
    return FILTER_STYLE_IGNORE;
}

// --- the verdict -----------------------------------------------------------------

wxString MyFrameCore::ReferenceFilterValue(uint32_t c) const
{
    // These four symbols are answered from the counters of the last reference and not from
    // referenceValues.
    switch (c) {
    case '=':
        return wxString::Format("%lld", static_cast<long long>(lastReferenceCounters.lineInRun));
    case ':':
        return wxString::Format("%lld", static_cast<long long>(lastReferenceCounters.position));
    case '/':
        return wxString::Format("%lld", static_cast<long long>(lastReferenceCounters.logicalLine));
    case ';':
        return wxString::Format("%lld", static_cast<long long>(lastReferenceCounters.linesRead));
    default:
        break;
    }
    if (c >= static_cast<uint32_t>(TVL_REFERENCE_TABLE_SIZE))
        return wxString();
    wxString plain = XMLToTextString(referenceValues[c]);
    if (c == 'L') {
        // The line number is padded to its column with blanks unless zeros
        // are asked for; the padding is not part of the value.
        size_t i = 0;
        while (i < plain.length() && plain[i] == ' ')
            ++i;
        plain.erase(0, i);
    }
    return plain;
}

// Gives 1 for a match, 0 for none and -1 for an expression that does not compile. The caller asks
// for exactly 1 or exactly 0, so -1 fails the plain and the negated style alike.
int MyFrameCore::ReferenceRegExpTest(const wxString& value, const wxString& expression, uint32_t c)
{
    if (expression == "*" || expression.empty())
        return 1; // the table's "any value" default, and the empty expression
    bool firstFailure = false;
    const wxRegEx* re = referenceRegExCache.Get(expression, firstFailure);
    if (!re) {
        if (firstFailure)
            Message(wxString::Format(
                _("The reference filter for %c holds \"%s\", which is not a valid regular expression: no reference passes this condition."),
                static_cast<wxChar>(c), expression));
        return -1;
    }
    // The expression may match anywhere in the value: "12" is found in "3124" unless it is
    // anchored with ^ and $.
    return re->Matches(value) ? 1 : 0;
}

// Rows are alternatives, and within a row every tested symbol must hold. The verdict is true at
// the first active row that accepts.
bool MyFrameCore::ReferencePassesFilters()
{
    if (!filterReferencesOn || filterCount <= 0)
        return true;
    const int rows = std::min<int>(filterCount, TVL_REFERENCE_FILTER_ROWS);

    size_t n = referencePattern.length();
    // A negative length counts as an empty pattern and one beyond the text is cut to it. With no
    // symbols to test, any active row accepts.
    if (referencePatternLength < 0)
        n = 0;
    else if (static_cast<uint64_t>(referencePatternLength) < n)
        n = static_cast<size_t>(referencePatternLength);

    // The symbols of the pattern that carry a condition, with the values
    // they are tested on (taken once for all rows).
    struct Tested {
        uint32_t c;
        int32_t style;
        wxString value;
    };
    std::vector<Tested> tested;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t c = referencePattern[i].GetValue();
        // The bound protects the style table here and the row values read later with the same
        // index.
        if (IsUnfilteredSymbol(c) || c >= static_cast<uint32_t>(TVL_REFERENCE_TABLE_SIZE))
            continue;
        const int32_t style = referenceFilters.styles[c];
        switch (style) {
        case FILTER_STYLE_PATTERN:
        case FILTER_STYLE_FORMULA:
        case FILTER_STYLE_NOTPATTERN:
        case FILTER_STYLE_NOTFORMULA:
        case FILTER_STYLE_REGEXP:
        case FILTER_STYLE_NOTREGEXP:
            tested.push_back(Tested{c, style, ReferenceFilterValue(c)});
            break;
        default:
            break;
        }
    }

    bool tried = false;
    for (int row = 0; row < rows; ++row) {
        if (!referenceFilters.active[row])
            continue;
        tried = true;
        bool accepts = true;
        for (const Tested& t : tested) {
            const wxString& f = referenceFilters.values[row][t.c];
            bool holds;
            switch (t.style) {
            case FILTER_STYLE_PATTERN: holds = IsSameAsPattern(t.value, f); break;
            case FILTER_STYLE_FORMULA: holds = IsSameAsFormula(t.value, f); break;
            // Under a negated style a filter of "*" holds for no value, so a row left at that
            // default rejects the reference.
            case FILTER_STYLE_NOTPATTERN: holds = !IsSameAsPattern(t.value, f); break;
            // A value without a leading number satisfies no numeral or range, so here it holds
            // against them.
            case FILTER_STYLE_NOTFORMULA: holds = !IsSameAsFormula(t.value, f); break;
            case FILTER_STYLE_REGEXP: holds = ReferenceRegExpTest(t.value, f, t.c) == 1; break;
            default: // FILTER_STYLE_NOTREGEXP; an invalid expression holds for no value
                holds = ReferenceRegExpTest(t.value, f, t.c) == 0;
                break;
            }
            if (!holds) {
                accepts = false;
                break;
            }
        }
        if (accepts)
            return true;
    }
    // When every row in use is inactive there is nothing to fail, and the reference passes.
    return !tried;
}

// --- value tests ---------------------------------------------------------------------

bool MyFrameCore::IsSameAsPattern(wxString value, wxString patterns)
{
    return pevalF(value, patterns);
}

bool MyFrameCore::IsSameAsFormula(wxString value, wxString formula)
{
    // Only the number at the start of the value counts, so "12a" is tested as 12.
    return Formula(LeadingNumber(value), formula);
}

bool MyFrameCore::pevalF(wxString value, wxString patterns)
{
    size_t start = 0;
    while (true) {
        const size_t comma = patterns.find(',', start);
        const size_t end = comma == wxString::npos ? patterns.length() : comma;
        // Unlike in Formula, an empty item refuses, and the items after it are not tried: in
        // "a,,b" the "b" is never reached. An empty list matches nothing, not even an empty value.
        if (end == start)
            return false; // an empty item ends the test
        // Wildcards * and ? are understood, and the pattern must cover the whole value: "c?" takes
        // "cd" but not "cde".
        if (value.Matches(patterns.substr(start, end - start)))
            return true;
        if (comma == wxString::npos)
            return false;
        start = comma + 1;
    }
}

bool MyFrameCore::evalF(int64_t number, wxString formula)
{
    return Formula(number, formula);
}

// Takes a single item; a comma does not separate here, so "3,4" is no numeral and fails.
bool MyFrameCore::evalP(int64_t number, wxString item)
{
    return FormulaItem(number, item);
}

// Sets bound on each path: -1 for "*", the number itself when the item equals it, else -2. Ranges
// are not understood. The result must be read with it, since a matching number of -2 leaves the
// same bound as a failure.
bool MyFrameCore::evalM(int64_t number, wxString item, int64_t& bound)
{
    if (item == "*") {
        bound = -1;
        return true;
    }
    const std::optional<int64_t> v = Numeral(item);
    if (v && *v == number) {
        bound = number;
        return true;
    }
    bound = -2;
    return false;
}

void MyFrameCore::evalMa(wxString text, int64_t& bound)
{
    if (text == "*") {
        bound = -1;
        return;
    }
    const std::optional<int64_t> v = Numeral(text);
    bound = v ? *v : -2;
}
