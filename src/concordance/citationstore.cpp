// The compact concordance result: packed records, groups, order keys.
#include "concordance/citationstore.h"

#include "core/parallelsort.h"
#include "output/xmlappend.h"

#include <wx/filefn.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// UTF-8, extended to every 32-bit value so that any text comes back as it
// went in.
// Bytes of the UTF-8 form of text[0, n).
size_t EncodedLength(const wchar_t* text, size_t n)
{
    size_t bytes = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t c = static_cast<uint32_t>(text[i]);
        bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : c < 0x200000 ? 4 : 7;
    }
    return bytes;
}

// Writes the UTF-8 form of text[0, n) at o; returns its end.
char* EncodeAt(const wchar_t* text, size_t n, char* o)
{
    for (size_t i = 0; i < n; ++i) {
        const uint32_t c = static_cast<uint32_t>(text[i]);
        if (c < 0x80) {
            *o++ = static_cast<char>(c);
        } else if (c < 0x800) {
            *o++ = static_cast<char>(0xC0 | (c >> 6));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *o++ = static_cast<char>(0xE0 | (c >> 12));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x200000) {
            *o++ = static_cast<char>(0xF0 | (c >> 18));
            *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Beyond Unicode: a lead byte of its own and six bits a byte.
            *o++ = static_cast<char>(0xFE);
            for (int shift = 30; shift >= 0; shift -= 6)
                *o++ = static_cast<char>(0x80 | ((c >> shift) & 0x3F));
        }
    }
    return o;
}

void Encode(const wxString& s, std::string& out)
{
    const wchar_t* const text = s.wc_str();
    const size_t n = s.length();
    // Seven bytes at most a character.
    out.resize(n * 7);
    char* const start = &out[0];
    out.resize(static_cast<size_t>(EncodeAt(text, n, start) - start));
}

wxString Decode(std::string_view b)
{
    std::wstring out;
    out.reserve(b.size());
    size_t i = 0;
    const size_t n = b.size();
    auto cont = [&](int count, uint32_t c) {
        for (int k = 0; k < count && i < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(b[i++]) & 0x3F);
        return c;
    };
    while (i < n) {
        const unsigned char lead = static_cast<unsigned char>(b[i++]);
        uint32_t c;
        if (lead < 0x80)
            c = lead;
        else if (lead == 0xFE)
            c = cont(6, 0);
        else if (lead >= 0xF0)
            c = cont(3, lead & 0x07);
        else if (lead >= 0xE0)
            c = cont(2, lead & 0x0F);
        else
            c = cont(1, lead & 0x1F);
        out.push_back(static_cast<wchar_t>(c));
    }
    return wxString(out);
}

void PutLength(char*& p, size_t v)
{
    while (v >= 0x80) {
        *p++ = static_cast<char>(0x80 | (v & 0x7F));
        v >>= 7;
    }
    *p++ = static_cast<char>(v);
}

size_t GetLength(const char*& p)
{
    size_t v = 0;
    int shift = 0;
    for (;;) {
        const unsigned char b = static_cast<unsigned char>(*p++);
        v |= static_cast<size_t>(b & 0x7F) << shift;
        if (b < 0x80)
            return v;
        shift += 7;
    }
}

} // namespace

// --- records ---------------------------------------------------------------------

CitationRecords::~CitationRecords()
{
    Close();
}

bool CitationRecords::Open(const wxString& path, bool owned)
{
    Close();
    m_path = path;
    m_failed = false;
    m_written = 0;
    m_buffer.clear();
    m_window.clear();
    m_windowStart = 0;
    m_owned = owned;
    // A file made afresh, not the empty one the name was reserved with
    // truncated: a file truncated to nothing is written out to the disk
    // when it is closed (the file system's guard for a file replaced in
    // place), which costs a large result a tenth of a second for a file
    // that is removed unread. (Only a regular file is replaced so.)
    if (!path.empty() && wxFileExists(path) && wxRemoveFile(path))
        m_file = std::fopen(path.fn_str(), "w+xb");
    if (!m_file && !path.empty())
        m_file = std::fopen(path.fn_str(), "w+b");
    if (!m_file) {
        m_failed = true;
        return false;
    }
    // Writes and reads go through the buffers here.
    std::setvbuf(m_file, nullptr, _IONBF, 0);
    m_buffer.reserve(kFlushAt + 4096);
    return true;
}

uint64_t CitationRecords::Append(const wxString* const* fields, int count)
{
    const uint64_t handle = m_written + m_buffer.size();
    for (int k = 0; k < count; ++k) {
        Encode(*fields[k], m_scratch);
        char head[10];
        char* p = head;
        PutLength(p, m_scratch.size());
        m_buffer.append(head, static_cast<size_t>(p - head));
        m_buffer += m_scratch;
    }
    if (m_buffer.size() >= kFlushAt)
        Flush();
    return handle;
}

uint64_t CitationRecords::Append(const std::wstring_view* fields, int count)
{
    const uint64_t handle = m_written + m_buffer.size();
    EncodeRecord(m_buffer, fields, count);
    if (m_buffer.size() >= kFlushAt)
        Flush();
    return handle;
}

uint64_t CitationRecords::AppendEncoded(std::string_view records)
{
    const uint64_t handle = m_written + m_buffer.size();
    m_buffer.append(records.data(), records.size());
    if (m_buffer.size() >= kFlushAt)
        Flush();
    return handle;
}

std::string_view CitationRecords::EncodedField(const char* record, int k)
{
    const char* p = record;
    for (;;) {
        const size_t len = GetLength(p);
        if (k-- == 0)
            return std::string_view(p, len);
        p += len;
    }
}

void CitationRecords::EncodeRecord(std::string& out, const std::wstring_view* fields,
                                   int count)
{
    for (int k = 0; k < count; ++k) {
        const std::wstring_view f = fields[k];
        const wchar_t* const text = f.data();
        const size_t n = f.size();
        // Most fields are ASCII: one byte a character, copied as it stands.
        uint32_t high = 0;
        for (size_t i = 0; i < n; ++i)
            high |= static_cast<uint32_t>(text[i]);
        const bool ascii = high < 0x80;
        const size_t bytes = ascii ? n : EncodedLength(text, n);
        const size_t at = out.size();
        out.resize(at + 10 + bytes);
        char* p = &out[at];
        PutLength(p, bytes);
        if (ascii) {
            for (size_t i = 0; i < n; ++i)
                p[i] = static_cast<char>(text[i]);
            p += n;
        } else {
            p = EncodeAt(text, n, p);
        }
        out.resize(static_cast<size_t>(p - out.data()));
    }
}

bool CitationRecords::Flush()
{
    if (m_failed || !m_file)
        return false;
    if (m_buffer.empty())
        return true;
    if (std::fseek(m_file, static_cast<long>(m_written), SEEK_SET) != 0 ||
        std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size() ||
        std::fflush(m_file) != 0) {
        m_failed = true;
        return false;
    }
    m_written += m_buffer.size();
    m_buffer.clear();
    return true;
}

bool CitationRecords::Window(uint64_t at, size_t want)
{
    m_window.resize(want);
    m_windowStart = at;
    size_t got = 0;
    if (m_file && std::fseek(m_file, static_cast<long>(at), SEEK_SET) == 0)
        got = std::fread(&m_window[0], 1, want, m_file);
    m_window.resize(got);
    return got > 0;
}

std::string_view CitationRecords::Field(uint64_t handle, int k)
{
    if (handle >= m_written) {
        // Still in the buffer.
        const uint64_t at = handle - m_written;
        if (at >= m_buffer.size())
            return {};
        const char* p = m_buffer.data() + at;
        for (;;) {
            const size_t len = GetLength(p);
            if (k-- == 0)
                return std::string_view(p, len);
            p += len;
        }
    }
    // From the file, through a window that is moved when a part is missing.
    // Records read in file order get a large window; a jump elsewhere a
    // small one.
    const bool sequential = handle == m_lastEnd;
    auto ensure = [&](uint64_t from, size_t len) -> const char* {
        if (from < m_windowStart || from + len > m_windowStart + m_window.size()) {
            const size_t size = sequential ? size_t(1) << 16 : size_t(1) << 10;
            if (!Window(from, std::max(len, size)) || m_window.size() < len)
                return nullptr;
        }
        return m_window.data() + (from - m_windowStart);
    };
    uint64_t pos = handle;
    for (;;) {
        const size_t headMax = static_cast<size_t>(std::min<uint64_t>(10, m_written - pos));
        const char* head = ensure(pos, headMax);
        if (!head || headMax == 0)
            return {};
        const char* p = head;
        const size_t len = GetLength(p);
        pos += static_cast<uint64_t>(p - head);
        if (k-- == 0) {
            const char* data = ensure(pos, len);
            m_lastEnd = pos + len;
            return data ? std::string_view(data, len) : std::string_view();
        }
        pos += len;
    }
}

wxString CitationRecords::Text(uint64_t handle, int k)
{
    return Decode(Field(handle, k));
}

void CitationRecords::Close()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
        if (m_owned && !m_path.empty())
            wxRemoveFile(m_path);
    }
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    m_window.clear();
    m_window.shrink_to_fit();
    m_written = 0;
}

// --- the result ------------------------------------------------------------------

void CitationStore::Clear()
{
    records.Close();
    groups.clear();
    shown.clear();
    shown.shrink_to_fit();
}

size_t CitationStore::Bytes() const
{
    return records.Bytes() + shown.capacity() * sizeof(uint64_t) + groups.size() * sizeof(Group);
}

void CitationStore::AppendTo(wxXmlNode* root, size_t from, size_t to)
{
    if (!root)
        return;
    XmlAppender top(root);
    for (const Group& g : groups) {
        const size_t end = g.first + g.count;
        // A group without citations belongs where its place falls.
        const bool inRange = g.count == 0 ? (g.first >= from && (g.first < to || to == from ||
                                                                   g.first == CitationCount()))
                                          : (end > from && g.first < to);
        if (!inRange)
            continue;
        wxXmlNode* w = new wxXmlNode(wxXML_ELEMENT_NODE, "word");
        w->AddAttribute("f", wxString::Format("%lld", static_cast<long long>(g.f)));
        w->AddAttribute("w", g.w);
        top.Append(w);
        AppendCitations(w, g, std::max(from, g.first), std::min(to, end));
    }
}

void CitationStore::AppendCitations(wxXmlNode* word, const Group& g, size_t from, size_t to)
{
    static const char* const names[3][3] = {
        {"theRef", "", ""}, {"theRef", "line", ""}, {"theRef", "leftc", "rightc"}};
    XmlAppender children(word);
    const int fields = static_cast<int>(g.fields);
    for (size_t i = from; i < to; ++i) {
        for (int k = 0; k < fields; ++k)
            children.AppendText(names[fields - 1][k], records.Text(shown[i], k));
    }
}

// --- context order keys ----------------------------------------------------------

void ContextOrderKeys::AddWide(int64_t rank)
{
    const int32_t r = rank < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(rank, INT32_MAX));
    if (m_wide.empty()) {
        if (r <= 0xFFFF) {
            m_small.push_back(static_cast<uint16_t>(r));
            return;
        }
        m_wide.assign(m_small.begin(), m_small.end());
        std::vector<uint16_t>().swap(m_small);
    }
    m_wide.push_back(r);
    m_most = std::max(m_most, r);
}

void ContextOrderKeys::Append(const ContextOrderKeys& part)
{
    const uint32_t base = Size();
    for (const uint32_t start : part.m_start)
        m_start.push_back(base + start);
    if (m_wide.empty() && part.m_wide.empty()) {
        m_small.insert(m_small.end(), part.m_small.begin(), part.m_small.end());
    } else {
        if (m_wide.empty()) {
            m_wide.assign(m_small.begin(), m_small.end());
            std::vector<uint16_t>().swap(m_small);
        }
        if (part.m_wide.empty())
            m_wide.insert(m_wide.end(), part.m_small.begin(), part.m_small.end());
        else
            m_wide.insert(m_wide.end(), part.m_wide.begin(), part.m_wide.end());
    }
    m_most = std::max(m_most, part.m_most);
}

void ContextOrderKeys::Clear()
{
    std::vector<uint16_t>().swap(m_small);
    std::vector<int32_t>().swap(m_wide);
    std::vector<uint32_t>().swap(m_start);
    m_most = 0;
}

int64_t ContextOrderKeys::Levels::Group(int64_t rank) const
{
    const int64_t r = Row(rank);
    if (group && r >= 0 && r < static_cast<int64_t>(group->size()))
        return (*group)[static_cast<size_t>(r)];
    // A row the tables do not know sorts after every known group, by row.
    return (int64_t{1} << 32) + r;
}

template <class T>
void ContextOrderKeys::SortWith(const std::vector<T>& ranks, std::vector<uint32_t>& order,
                                const std::vector<int64_t>& headwords,
                                const Levels& levels) const
{
    // The group and the row of every rank in use, looked up once, and
    // whether it is a deferred symbol's.
    const int64_t most = m_most;
    std::vector<int64_t> groupOf(static_cast<size_t>(most) + 1), rowOf(groupOf.size());
    std::vector<uint8_t> deferredOf(groupOf.size());
    for (size_t r = 0; r < groupOf.size(); ++r) {
        groupOf[r] = levels.Group(static_cast<int64_t>(r));
        rowOf[r] = levels.Row(static_cast<int64_t>(r));
        deferredOf[r] = IsDeferred(static_cast<int64_t>(r));
    }
    // The boundary between words sorts before every letter.
    groupOf[static_cast<size_t>(kBoundary)] = INT64_MIN;
    rowOf[static_cast<size_t>(kBoundary)] = INT64_MIN;
    const size_t total = ranks.size();
    auto end = [&](size_t k) { return k + 1 < m_start.size() ? m_start[k + 1] : total; };
    // The groups of the entries a level takes (`skip` tells those it
    // passes over), in order; a key whose entries end first sorts first.
    auto compareGroups = [&](const T* x, size_t nx, const T* y, size_t ny, auto skip) {
        size_t i = 0, j = 0;
        for (;;) {
            while (i < nx && skip(x[i]))
                ++i;
            while (j < ny && skip(y[j]))
                ++j;
            if (i == nx || j == ny)
                return i == nx ? (j == ny ? 0 : -1) : 1;
            if (x[i] != y[j]) {
                const int64_t gx = groupOf[x[i]], gy = groupOf[y[j]];
                if (gx != gy)
                    return gx < gy ? -1 : 1;
            }
            ++i;
            ++j;
        }
    };
    auto compare = [&](size_t a, size_t b) {
        const T* x = ranks.data() + m_start[a];
        const T* y = ranks.data() + m_start[b];
        const size_t nx = end(a) - m_start[a], ny = end(b) - m_start[b];
        // First the letters and boundaries, then the deferred symbols and
        // boundaries: equal in both, the keys have the same length and
        // their boundaries in the same places.
        if (int c = compareGroups(x, nx, y, ny, [&](T v) { return deferredOf[v] != 0; }))
            return c;
        if (int c = compareGroups(x, nx, y, ny,
                                  [&](T v) { return v != kBoundary && !deferredOf[v]; }))
            return c;
        const size_t n = std::min(nx, ny);
        for (size_t i = 0; i < n; ++i) {
            const int64_t rx = rowOf[x[i]], ry = rowOf[y[i]];
            if (rx != ry)
                return rx < ry ? -1 : 1;
        }
        if (nx != ny)
            return nx < ny ? -1 : 1;
        if (levels.ranks)
            for (size_t i = 0; i < n; ++i)
                if (x[i] != y[i])
                    return x[i] < y[i] ? -1 : 1;
        return 0;
    };
    // Most comparisons end within the first letters: their groups, packed
    // densely into one number that sorts as they do, stand beside each
    // entry, and the whole keys are compared only when those are equal.
    std::vector<int64_t> used(groupOf.begin(), groupOf.end());
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    std::vector<uint32_t> dense(groupOf.size());
    for (size_t r = 0; r < groupOf.size(); ++r)
        dense[r] = static_cast<uint32_t>(
                       std::lower_bound(used.begin(), used.end(), groupOf[r]) - used.begin()) +
                   1;
    int bits = 1;
    while ((uint64_t{1} << bits) <= used.size())
        ++bits;
    // Two words of letters: the first letters of a right context are often
    // the key itself, the same in every citation of it.
    const int letters = bits <= 32 ? 64 / bits : 0;
    // The entries sorted: the headword (in 32 bits when every one fits, so
    // that an entry takes 24 bytes, not 32), the two words of letters, the
    // citation.
    auto sortAs = [&](auto head) {
        using Head = decltype(head);
        struct Entry {
            uint64_t prefix[2];
            Head head;
            uint32_t index;
        };
        // (Not cleared first: the parts below write every entry, and the
        // pages are first touched on their threads.)
        const size_t count = order.size();
        std::unique_ptr<Entry[]> entries(new Entry[count]);
        std::unique_ptr<Entry[]> scratch(new Entry[count]);
        // (Each entry on its own: the parts are made on threads of their
        // own.)
        tvlsort::ParallelRanges(count, [&](size_t from, size_t to) {
            for (size_t k = from; k < to; ++k) {
                const uint32_t c = order[k];
                const size_t n = end(c) - m_start[c];
                Entry e{{0, 0}, static_cast<Head>(headwords[c]), c};
                // (The first level's: deferred symbols passed over.)
                const T* const key = ranks.data() + m_start[c];
                size_t at = 0;
                for (int w = 0; w < 2; ++w) {
                    uint64_t p = 0;
                    for (int i = 0; i < letters; ++i) {
                        while (at < n && deferredOf[key[at]])
                            ++at;
                        const uint64_t g = at < n ? dense[key[at++]] : 0;
                        p = (p << bits) | g;
                    }
                    e.prefix[w] = p;
                }
                entries[k] = e;
            }
        });
        const Entry* sorted = tvlsort::ParallelStableSort(entries.get(), scratch.get(), count,
                                                          [&](const Entry& a, const Entry& b) {
            if (a.head != b.head)
                return a.head < b.head;
            if (a.prefix[0] != b.prefix[0])
                return a.prefix[0] < b.prefix[0];
            if (a.prefix[1] != b.prefix[1])
                return a.prefix[1] < b.prefix[1];
            return compare(a.index, b.index) < 0;
        });
        tvlsort::ParallelRanges(count, [&](size_t from, size_t to) {
            for (size_t k = from; k < to; ++k)
                order[k] = sorted[k].index;
        });
    };
    bool narrow = true;
    for (const uint32_t c : order)
        narrow = narrow && headwords[c] >= INT32_MIN && headwords[c] <= INT32_MAX;
    if (narrow)
        sortAs(int32_t{0});
    else
        sortAs(int64_t{0});
}

void ContextOrderKeys::Sort(std::vector<uint32_t>& order, const std::vector<int64_t>& headwords,
                            const Levels& levels) const
{
    if (m_wide.empty())
        SortWith(m_small, order, headwords, levels);
    else
        SortWith(m_wide, order, headwords, levels);
}
