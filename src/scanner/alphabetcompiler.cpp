// The alphabet compiler: alphabet rows and row tables, ranks and the
// per-code-point tables, the scanner program text, and the scanner build of
// a project.
#include "core/myframecore.h"

#include <wx/file.h>
#include <wx/intl.h>

#include <algorithm>
#include <cstring>

#include "core/tvl5core.h"

namespace {

const wxChar kCaret = '^';
const wxChar kTilde = '~';

inline bool IsContinuation(wxChar c)
{
    return c == kCaret || c == kTilde;
}

// One alphabet row with what the compiler needs of it.
struct CompiledRow {
    wxString cap, sm;
    wxChar coding = 0;
    int32_t capR = 0, smR = 0;
};

// The test of one character: "C" and the character for 33 to 127,
// otherwise "L" and the code point in decimal (written whole, as the
// scanner stores code points whole).
wxString CharTest(wxChar c)
{
    const uint32_t v = static_cast<uint32_t>(c);
    if (v >= 33 && v <= 127)
        return wxString::Format("C%c", c);
    return wxString::Format("L%u", v);
}

wxString Ref(long n)
{
    return wxString::Format("%ld", n);
}

class ProgramWriter {
public:
    explicit ProgramWriter(wxString& text) : m_text(text) {}
    void Node(long n, const wxString& test, const wxString& success, const wxString& failure)
    {
        m_text << n << ": " << test << ' ' << success << ' ' << failure << '\n';
    }
    void Blank() { m_text << '\n'; }

private:
    wxString& m_text;
};

const char* const kPrologue =
    "1: L0 T 2\n"
    "2: 28 3 4\n"
    "3: S12 1 00\n"
    "4: S15 1 00\n"
    "5: 28 6 7\n"
    "6: S11 T 00\n"
    "7: S14 T 00\n"
    "8: S1 T C0\n"
    "9: S1 T C1\n"
    "10: S1 T C2\n"
    "11: S1 T C3\n"
    "12: S1 T C4\n"
    "13: S1 T C5\n"
    "14: S1 T C6\n"
    "15: S1 T C7\n"
    "16: S1 T C8\n"
    "17: S1 T C9\n"
    "18: S1 T C(\n"
    "19: S1 T C)\n"
    "20: S1 T C<\n"
    "21: S1 T C>\n"
    "22: S1 T C/\n"
    "23: S1 T C+\n"
    "24: S1 T C-\n"
    "25: S1 T C.\n"
    "26: S1 T C#\n"
    "27: S1 T C:\n"
    "\n";

// Appends the block of one row starting at node n; returns the next free
// node number, or -1 at the dead end (an empty form).
long GenerateRow(ProgramWriter& w, const CompiledRow& row, long n, const wxString& eol)
{
    const long lc = static_cast<long>(row.cap.length());
    const long ls = static_cast<long>(row.sm.length());
    if (lc == 0 || ls == 0)
        return -1;
    const long r = MyFrameCore::Code2Base(row.coding);
    const wxString T = "T", F = "F";
    auto rankNode = [&](long node, int32_t rank) {
        w.Node(node, "S7", Ref(r), wxString::Format("L%d", rank));
    };
    auto caseless = [&](const wxString& form, int32_t rank) {
        const long L = static_cast<long>(form.length());
        w.Node(n, Ref(n + 2), Ref(n + 1), Ref(n + L + 2));
        rankNode(n + 1, rank);
        for (long j = 0; j <= L - 2; ++j)
            w.Node(n + 2 + j, CharTest(form[j]), Ref(n + 3 + j), F);
        w.Node(n + L + 1, CharTest(form[L - 1]), T, F);
        return n + L + 2;
    };

    if (lc == ls && row.cap == row.sm) {
        const long L = lc;
        const long m = static_cast<long>(eol.length());
        if (row.coding == '-' && L >= 3 && m >= 1) {
            // End hyphen: the form is the hyphen string and two padding
            // characters that are never tested.
            const long k = L - 2;
            const wxString& h = row.cap;
            w.Node(n, Ref(n + 1), Ref(n + 2 * k + 4 + m), Ref(n + 2));
            w.Node(n + 1, Ref(n + k + 3), F, T);
            for (long j = 0; j < k; ++j)
                w.Node(n + 2 + j, CharTest(h[j]), Ref(n + 3 + j), F);
            w.Node(n + k + 2, "S7", Ref(r), wxString::Format("L%d", row.capR));
            for (long j = 0; j < k; ++j)
                w.Node(n + k + 3 + j, CharTest(h[j]), Ref(n + k + 4 + j), F);
            w.Node(n + 2 * k + 3, "S8", T, Ref(n + 2 * k + 4));
            for (long j = 0; j <= m - 2; ++j)
                w.Node(n + 2 * k + 4 + j, CharTest(eol[j]), Ref(n + 2 * k + 5 + j), F);
            w.Node(n + 2 * k + 3 + m, CharTest(eol[m - 1]), T, F);
            return n + 2 * k + 4 + m;
        }
        // Also a single row whose character lies beyond the tables (L = 1).
        return caseless(row.cap, row.capR);
    }

    if (lc == ls) {
        const long L = lc;
        const wxString &cap = row.cap, &sm = row.sm;
        w.Node(n, Ref(n + 2), Ref(n + 1), Ref(n + 2 * L + 1));
        rankNode(n + 1, row.capR);
        w.Node(n + 2, CharTest(cap[0]), Ref(n + 3), F);
        for (long j = 1; j <= L - 2; ++j) {
            w.Node(n + 2 * j + 1, CharTest(cap[j]), Ref(n + 2 * j + 3), Ref(n + 2 * j + 2));
            w.Node(n + 2 * j + 2, CharTest(sm[j]), Ref(n + 2 * j + 3), F);
        }
        w.Node(n + 2 * L - 1, CharTest(cap[L - 1]), T, Ref(n + 2 * L));
        w.Node(n + 2 * L, CharTest(sm[L - 1]), T, F);
        w.Node(n + 2 * L + 1, Ref(n + 2 * L + 3), Ref(n + 2 * L + 2), Ref(n + 2 * L + 4));
        rankNode(n + 2 * L + 2, row.smR);
        w.Node(n + 2 * L + 3, CharTest(sm[0]), Ref(n + 3), F);
        return n + 2 * L + 4;
    }

    if (lc >= 2 && ls >= 2) {
        const bool smallLonger = lc < ls;
        const wxString& P = smallLonger ? row.sm : row.cap;
        const wxString& Q = smallLonger ? row.cap : row.sm;
        const int32_t PR = smallLonger ? row.smR : row.capR;
        const int32_t QR = smallLonger ? row.capR : row.smR;
        const long LP = static_cast<long>(P.length()), LQ = static_cast<long>(Q.length());
        const wxString &cap = row.cap, &sm = row.sm;
        w.Node(n, Ref(n + 2), Ref(n + 1), Ref(n + LP + LQ + 1));
        rankNode(n + 1, PR);
        w.Node(n + 2, CharTest(P[0]), Ref(n + 3), F);
        for (long j = 1; j <= LQ - 1; ++j) {
            w.Node(n + 2 * j + 1, CharTest(cap[j]), Ref(n + 2 * j + 3), Ref(n + 2 * j + 2));
            w.Node(n + 2 * j + 2, CharTest(sm[j]), Ref(n + 2 * j + 3), F);
        }
        for (long j = LQ; j <= LP - 2; ++j)
            w.Node(n + LQ + 1 + j, CharTest(P[j]), Ref(n + LQ + 2 + j), F);
        w.Node(n + LP + LQ, CharTest(P[LP - 1]), T, F);
        const long M = n + LP + LQ + 1;
        w.Node(M, Ref(M + 2), Ref(M + 1), Ref(M + 2 * LQ + 1));
        rankNode(M + 1, QR);
        w.Node(M + 2, CharTest(Q[0]), Ref(M + 3), F);
        for (long j = 1; j <= LQ - 2; ++j) {
            w.Node(M + 2 * j + 1, CharTest(cap[j]), Ref(M + 2 * j + 3), Ref(M + 2 * j + 2));
            w.Node(M + 2 * j + 2, CharTest(sm[j]), Ref(M + 2 * j + 3), F);
        }
        w.Node(M + 2 * LQ - 1, CharTest(cap[LQ - 1]), T, Ref(M + 2 * LQ));
        w.Node(M + 2 * LQ, CharTest(sm[LQ - 1]), T, F);
        return M + 2 * LQ + 1;
    }

    // One form of one character beside a longer one: a block for the longer
    // form, then one for the single character, each with its own rank node.
    // (With the single character as an alternative inside the longer form's
    // block, the block's rank node would run after the character's and give
    // it the other form's rank: a capital counted as a small letter.)
    const bool capSingle = lc == 1;
    const wxString& P = capSingle ? row.sm : row.cap;
    const wxString& S = capSingle ? row.cap : row.sm;
    const int32_t PR = capSingle ? row.smR : row.capR;
    const int32_t SR = capSingle ? row.capR : row.smR;
    const long L = static_cast<long>(P.length());
    w.Node(n, Ref(n + 2), Ref(n + 1), Ref(n + L + 2));
    rankNode(n + 1, PR);
    for (long j = 0; j <= L - 2; ++j)
        w.Node(n + 2 + j, CharTest(P[j]), Ref(n + 3 + j), F);
    w.Node(n + L + 1, CharTest(P[L - 1]), T, F);
    const long M = n + L + 2;
    w.Node(M, Ref(M + 2), Ref(M + 1), Ref(M + 3));
    rankNode(M + 1, SR);
    w.Node(M + 2, CharTest(S[0]), T, F);
    return M + 3;
}

// Row tables of MyFrameCore::Process, computed into the given arrays.
// False when the three strings differ in length (the tables stay empty).
bool BuildRowTables(const wxString& capitals, const wxString& smalls, const wxString& codings,
                    wxArrayString& rowStrings, std::vector<int32_t>& groups,
                    std::vector<int32_t>& partners)
{
    rowStrings.clear();
    groups.clear();
    partners.clear();
    const size_t n = codings.length();
    if (capitals.length() != n || smalls.length() != n)
        return false;
    size_t i = 0;
    while (i < n && IsContinuation(codings[i]))
        ++i;
    int32_t group = 1, partner = 0, r = 0;
    while (i < n) {
        wxString sm(smalls[i]);
        const wxChar first = codings[i];
        size_t positions = 1;
        ++i;
        while (i < n && IsContinuation(codings[i])) {
            const wxChar cp = capitals[i], sp = smalls[i];
            if (codings[i] == kTilde || (cp == kCaret && sp == kCaret))
                sm += sp;
            else if (sp != kCaret)
                sm += sp;
            ++positions;
            ++i;
        }
        const bool follower = positions == 1 && first == '2';
        rowStrings.Add(sm);
        if (!follower) {
            ++group;
            partner = r;
        }
        groups.push_back(group);
        partners.push_back(partner);
        ++r;
    }
    return true;
}

} // namespace

void MyFrameCore::Text2RowGrid(wxString capitals, wxString smalls, wxString codings,
                               wxArrayString& capitalRows, wxArrayString& smallRows,
                               wxArrayString& codingRows)
{
    capitalRows.clear();
    smallRows.clear();
    codingRows.clear();
    const size_t nc = capitals.length(), ns = smalls.length(), nk = codings.length();
    const size_t n = std::min(nc, std::min(ns, nk));
    size_t i = 0;
    while (i < n) {
        wxString cap(capitals[i]), sm(smalls[i]);
        const wxString coding(codings[i]);
        ++i;
        while (i < nk && IsContinuation(codings[i])) {
            // Positions past the end of a letter string add nothing to it.
            const bool hasCap = i < nc, hasSm = i < ns;
            const wxChar cp = hasCap ? static_cast<wxChar>(capitals[i]) : 0;
            const wxChar sp = hasSm ? static_cast<wxChar>(smalls[i]) : 0;
            if (codings[i] == kTilde) {
                if (hasCap)
                    cap += cp;
                if (hasSm)
                    sm += sp;
            } else if (cp == kCaret && sp == kCaret) {
                cap += kCaret;
                sm += kCaret;
            } else {
                if (hasCap && cp != kCaret)
                    cap += cp;
                if (hasSm && sp != kCaret)
                    sm += sp;
            }
            ++i;
        }
        capitalRows.Add(cap);
        smallRows.Add(sm);
        codingRows.Add(coding);
    }
}

void MyFrameCore::Process(wxString capitals, wxString smalls, wxString codings)
{
    BuildRowTables(capitals, smalls, codings, alphabetRowStrings, alphabetRowGroup,
                   alphabetRowPartner);
    ++alphabetRowsBuild;
}

int32_t MyFrameCore::Code2Base(int32_t coding)
{
    static const int8_t table[28] = {
        26, 25, 25, 25, 25, 18, 19, 25, 23, 25, 24, 25, 22, // # $ % & ' ( ) * + , - . /
        8,  9,  10, 11, 12, 13, 14, 15, 16, 17,             // 0 to 9
        27, 25, 20, 25, 21};                                // : ; < = >
    const int32_t i = coding - 35;
    return i >= 0 && i < 28 ? table[i] : 25;
}

bool MyFrameCore::ProcessAndCompile(wxString capitals, wxString smalls, wxString codings,
                                    wxString eolMarker)
{
    wxArrayString capRows, smallRows, codingRows;
    Text2RowGrid(capitals, smalls, codings, capRows, smallRows, codingRows);

    // Ranks and the one-character symbols of the tables.
    std::vector<CompiledRow> rows(capRows.size());
    struct Entry {
        size_t index;
        int32_t rank;
        wxChar coding;
    };
    std::vector<Entry> entries;
    int32_t r = 10;
    for (size_t k = 0; k < rows.size(); ++k) {
        CompiledRow& row = rows[k];
        row.cap = capRows[k];
        row.sm = smallRows[k];
        row.coding = codingRows[k].empty() ? 0 : static_cast<wxChar>(codingRows[k][0]);
        row.capR = r;
        row.smR = r + 1;
        // Characters beyond the tables' range get no entry (their index is
        // shared by every such character); a network block matches them.
        if (row.sm.length() == 1 && static_cast<uint32_t>(row.sm[0]) < TVL_CODEPOINT_LIMIT)
            entries.push_back({static_cast<size_t>(row.sm[0]), r + 1, row.coding});
        if (row.cap.length() == 1 && static_cast<uint32_t>(row.cap[0]) < TVL_CODEPOINT_LIMIT)
            entries.push_back({static_cast<size_t>(row.cap[0]), r, row.coding});
        r += 10;
    }

    // The blocks, longest first: where two multi-character symbols both
    // match at one place, the longer one is the symbol (ties go to the
    // earlier row). End-hyphen rows keep their place at the end.
    auto isSingle = [](const CompiledRow& row) {
        return row.cap.length() == 1 && row.sm.length() == 1 &&
               static_cast<uint32_t>(row.cap[0]) < TVL_CODEPOINT_LIMIT &&
               static_cast<uint32_t>(row.sm[0]) < TVL_CODEPOINT_LIMIT;
    };
    auto isEndHyphen = [](const CompiledRow& row) {
        return row.coding == '-' && row.cap == row.sm && row.cap.length() >= 2;
    };
    std::vector<size_t> order, hyphens;
    for (size_t k = 0; k < rows.size(); ++k) {
        if (isSingle(rows[k]))
            continue;
        (isEndHyphen(rows[k]) ? hyphens : order).push_back(k);
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::max(rows[a].cap.length(), rows[a].sm.length()) >
               std::max(rows[b].cap.length(), rows[b].sm.length());
    });
    order.insert(order.end(), hyphens.begin(), hyphens.end());

    wxString text(kPrologue);
    ProgramWriter w(text);
    long n = 28;
    for (size_t k : order) {
        const CompiledRow& row = rows[k];
        if (row.cap.length() == 1 && row.sm.length() == 1 && row.cap != row.sm) {
            // A two-case single row beyond the tables: one block per form
            // that the tables cannot hold.
            CompiledRow one = row;
            for (int form = 0; form < 2; ++form) {
                const wxString c = form == 0 ? row.cap : row.sm;
                if (static_cast<uint32_t>(c[0]) < TVL_CODEPOINT_LIMIT)
                    continue;
                one.cap = one.sm = c;
                one.capR = form == 0 ? row.capR : row.smR;
                n = GenerateRow(w, one, n, eolMarker);
            }
            w.Blank();
            continue;
        }
        n = GenerateRow(w, row, n, eolMarker);
        if (n < 0) {
            Message(_("no more choices"));
            return false;
        }
        w.Blank();
    }
    w.Blank();
    w.Node(n, "S6", "T", Ref(n + 1));
    w.Node(n + 1, "S3", "F", "F");
    text << "::\n";

    // A program that does not fit in the scanner is refused here, before
    // anything of the previous build is replaced.
    std::vector<int32_t> parsed;
    if (!KPM::ParseProgram(text.wc_str(), parsed, TVL_SCANNER_CELLS)) {
        Message(wxString::Format("Alphabet is too large MSIZE=%d", TVL_SCANNER_CELLS));
        return false;
    }

    std::fill(SingleRank, SingleRank + TVL_CODEPOINT_TABLE_SIZE, 0);
    std::fill(SingleSymbolType, SingleSymbolType + TVL_CODEPOINT_TABLE_SIZE, 0);
    for (const Entry& e : entries) {
        SingleRank[e.index] = e.rank;
        SingleSymbolType[e.index] = e.coding;
    }
    KPM::SingleTablesChanged();
    scannerProgram = text;

    // A copy for inspection in the temporary slot 0; nothing reads it back.
    const wxString copy = GetAppCore().tempFile0;
    if (!copy.empty()) {
        if (wxFileExists(copy))
            wxRemoveFile(copy);
        wxFile out;
        if (out.Create(copy, true, wxS_IRUSR | wxS_IWUSR)) {
            const wxScopedCharBuffer bytes = text.utf8_str();
            out.Write(bytes.data(), bytes.length());
            out.Close();
        }
    }
    return true;
}

bool MyFrameCore::Create_code_tablesKPM(project& p)
{
    if (p.capital.length() != p.smaller.length() || p.capital.length() != p.codings.length()) {
        Message(wxString::Format(
            _("The alphabet cannot be used: its capital letters (%d), small letters (%d) and "
              "codings (%d) differ in length. The scanner was not rebuilt."),
            static_cast<int>(p.capital.length()), static_cast<int>(p.smaller.length()),
            static_cast<int>(p.codings.length())));
        return false;
    }
    // A first coding that continues a symbol has no symbol to continue: the
    // rows of the ranks and of the row tables would then differ by one.
    if (!p.codings.empty() && IsContinuation(p.codings[0])) {
        Message(wxString::Format(
            _("The alphabet cannot be used: its codings begin with \"%s\", which continues "
              "the symbol before it, and there is none. The scanner was not rebuilt."),
            wxString(p.codings[0])));
        return false;
    }
    auto codingFor = [](wxChar first, size_t length) {
        wxString c(first);
        if (length > 1)
            c.Append(kCaret, length - 1);
        return c;
    };
    wxString refChars, refCodes, comChars, comCodes, eolChars, eolCodes, joinChars, joinCodes,
        hyChars, hyCodes;
    if (!p.referOptionNone && !p.begin.empty() && !p.end.empty()) {
        refChars = p.begin + p.end;
        refCodes = codingFor('<', p.begin.length()) + codingFor('>', p.end.length());
    }
    if (p.commentsOn && !p.beginComment.empty() && !p.endComment.empty()) {
        comChars = p.beginComment + p.endComment;
        comCodes = codingFor('(', p.beginComment.length()) + codingFor(')', p.endComment.length());
    }
    const bool eolTaken = !p.eol.empty() && p.eol != " ";
    if (eolTaken) {
        eolChars = p.eol;
        eolCodes = codingFor('/', p.eol.length());
    }
    if (!p.join.empty()) {
        joinChars = p.join;
        joinCodes = codingFor('+', p.join.length());
    }
    // The scanner ends every line with the character 0: a letter or a marker
    // holding it would match at every line end.
    const wxString used = p.capital + p.smaller + refChars + comChars + eolChars + joinChars +
                          (eolTaken ? p.endHyphen : wxString());
    if (used.Find(wxUniChar(0)) != wxNOT_FOUND) {
        Message(_("The alphabet cannot be used: a letter or a marker holds the character "
                  "U+0000. The scanner was not rebuilt."));
        return false;
    }
    if (!p.endHyphen.empty() && eolTaken) {
        hyChars = p.endHyphen;
        hyChars.Append(wxChar(0), 2);
        hyCodes = codingFor('-', hyChars.length());
    }
    const wxString capitals = p.capital + refChars + comChars + eolChars + joinChars + hyChars;
    const wxString smalls = p.smaller + refChars + comChars + eolChars + joinChars + hyChars;
    const wxString codings = p.codings + refCodes + comCodes + eolCodes + joinCodes + hyCodes;

    wxArrayString rowStrings;
    std::vector<int32_t> groups, partners;
    BuildRowTables(capitals, smalls, codings, rowStrings, groups, partners);
    if (!ProcessAndCompile(capitals, smalls, codings, eolChars))
        return false;
    alphabetRowStrings = rowStrings;
    alphabetRowGroup = groups;
    alphabetRowPartner = partners;
    ++alphabetRowsBuild;
    return true;
}

bool MyFrameCore::LoadScannerProgram()
{
    // Nothing reads lines on another thread while the program changes.
    StopLinePrefetch();
    return scanner.LoadProgram(scannerProgram);
}
