// Web addresses of the project editor: the address check, the page's links
// and the link gathering.
#include "dialogs/linkspider.h"

#include <wx/uri.h>

#include <set>

#include "core/myframecore.h"
#include "scanner/kpm.h"

namespace {

bool IsSpace(wxChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsNameChar(wxChar c)
{
    // The colon counts as part of a name, so a prefixed tag such as "svg:a" is read whole and not
    // mistaken for "a".
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '_' || c == ':';
}

// Position of `what` in `s` from `from`, letter case ignored; npos if none.
size_t FindNoCase(const wxString& lower, const wxString& what, size_t from)
{
    // Both texts must already be in lower case; the search itself is an exact one.
    return lower.find(what, from);
}

} // namespace

LinkParser::LinkParser(const wxString& source)
{
    // Names are cut from the lowered copy and values from the source, with the same positions in
    // both, so the two must stay equal in length.
    const wxString lower = source.Lower();
    const size_t n = source.length();
    size_t i = 0;
    while (i < n) {
        const size_t lt = source.find('<', i);
        if (lt == wxString::npos)
            break;
        // Skipped first, so that tags inside a comment yield no links. An unclosed comment ends
        // the scan.
        if (source.compare(lt, 4, "<!--") == 0) {
            const size_t end = source.find("-->", lt + 4);
            i = end == wxString::npos ? n : end + 3;
            continue;
        }
        size_t p = lt + 1;
        const size_t nameFrom = p;
        while (p < n && IsNameChar(source[p]))
            ++p;
        // An end tag gets an empty name, since "/" is no name character, and so matches none of
        // the cases below.
        const wxString name = lower.Mid(nameFrom, p - nameFrom);
        // The attributes, up to the tag's ">".
        wxString href;
        bool hasHref = false;
        // Each pass moves p forward by at least one character, even on a stray "=", so broken
        // markup cannot stall the loop.
        while (p < n && source[p] != '>') {
            if (IsSpace(source[p]) || source[p] == '/') {
                ++p;
                continue;
            }
            const size_t attrFrom = p;
            while (p < n && !IsSpace(source[p]) && source[p] != '=' && source[p] != '>')
                ++p;
            const wxString attr = lower.Mid(attrFrom, p - attrFrom);
            while (p < n && IsSpace(source[p]))
                ++p;
            // Stays empty for an attribute without "=".
            wxString value;
            if (p < n && source[p] == '=') {
                ++p;
                while (p < n && IsSpace(source[p]))
                    ++p;
                if (p < n && (source[p] == '"' || source[p] == '\'')) {
                    const wxChar q = source[p];
                    // A quoted value may hold spaces and ">". With the quotes at 10 and 14 the
                    // value is the 3 characters from 11. If the closing quote is missing, the
                    // value takes the rest of the page and the scan ends.
                    const size_t close = source.find(q, p + 1);
                    const size_t stop = close == wxString::npos ? n : close;
                    value = source.Mid(p + 1, stop - p - 1);
                    p = close == wxString::npos ? n : close + 1;
                } else {
                    // An unquoted value ends at a space or ">", so its slashes are kept:
                    // href=/a/b/ gives "/a/b/".
                    const size_t valueFrom = p;
                    while (p < n && !IsSpace(source[p]) && source[p] != '>')
                        ++p;
                    value = source.Mid(valueFrom, p - valueFrom);
                }
            }
            // The first HREF of a tag wins. Its references are decoded before trimming, so blanks
            // written as references go too.
            if (attr == "href" && !hasHref) {
                hasHref = true;
                href = KPM::XMLToTextString(value).Strip(wxString::both);
            }
        }
        i = p < n ? p + 1 : n;
        if (name == "a" && hasHref)
            m_links.Add(href);
        else if (name == "base" && hasHref && m_base.empty())
            m_base = href;
        else if (name == "script" || name == "style") {
            // Script text may contain "<", so the scan jumps to the matching end tag, or to the
            // end of the page when there is none.
            const size_t end = FindNoCase(lower, "</" + name, i);
            i = end == wxString::npos ? n : end;
        }
    }
}

namespace {

// Whether every character is a Unicode scalar value: the address parser
// refuses (with a toolkit assertion) to encode anything else.
bool OnlyCharacters(const wxString& s)
{
    for (wxUniChar c : s) {
        const uint32_t v = c.GetValue();
        if ((v >= 0xD800 && v <= 0xDFFF) || v > 0x10FFFF)
            return false;
    }
    return true;
}

} // namespace

int CheckWebAddress(const wxString& address)
{
    const wxString a = address.Strip(wxString::both);
    // The character test has to come before the wxURI below is built. Blanks inside the address
    // are refused here too, those around it are already gone.
    if (a.empty() || a.find_first_of(" \t\r\n") != wxString::npos || !OnlyCharacters(a))
        return 1;
    const wxURI uri(a);
    // A bare host name has no scheme and so counts as a syntax error, not as an unknown protocol.
    if (!uri.HasScheme())
        return 1;
    const wxString scheme = uri.GetScheme().Lower();
    if (scheme != "http" && scheme != "https")
        return 2;
    if (!uri.HasServer() || uri.GetServer().empty())
        return 3;
    return 0;
}

wxString WebAddressErrorText(int error)
{
    // CheckWebAddress returns 0 to 3; 0 has no text.
    switch (error) {
    case 1: return "Syntax error in the URL string";
    case 2: return "Found no protocol which can get this URL";
    case 3: return "A host name is required for this protocol";
    case 4: return "A path is required for this protocol";
    case 5: return "Connection error";
    case 6: return "An error occurred during negotiation";
    default: return wxString();
    }
}

wxString ResolveLink(const wxString& base, const wxString& link)
{
    const wxString trimmed = link.Strip(wxString::both);
    if (!OnlyCharacters(trimmed) || !OnlyCharacters(base))
        return wxString();
    wxString resolved;
    // A link that is just a fragment points into the page itself, so the answer is the base
    // without its own fragment.
    if (trimmed.StartsWith("#")) {
        resolved = base.BeforeFirst('#');
    } else {
        // A link resolves only against a whole address, never a reference.
        const wxURI from(base);
        if (from.IsReference())
            return wxString();
        wxURI uri(trimmed);
        // With a base path of /docs/a.html, the link "b.html#top" becomes /docs/b.html; a link
        // with its own scheme and host keeps them.
        uri.Resolve(from);
        resolved = uri.BuildURI().BeforeFirst('#');
    }
    const wxURI result(resolved);
    // Drops mailto and script links, and also checks the fragment case above, where the base was
    // taken over untested.
    const wxString scheme = result.GetScheme().Lower();
    if ((scheme != "http" && scheme != "https") || result.GetServer().empty())
        return wxString();
    return resolved;
}

bool SameSite(const wxString& a, const wxString& b)
{
    if (!OnlyCharacters(a) || !OnlyCharacters(b))
        return false;
    const wxURI x(a), y(b);
    auto port = [](const wxURI& u) {
        if (!u.GetPort().empty())
            return u.GetPort();
        return wxString(u.GetScheme().Lower() == "https" ? "443" : "80");
    };
    return x.GetScheme().Lower() == y.GetScheme().Lower() &&
           x.GetServer().Lower() == y.GetServer().Lower() && port(x) == port(y);
}

SpiderResult GatherLinks(const wxString& address, const SpiderOptions& options)
{
    SpiderResult result;
    // Added before the fetch, so a failed read still returns the typed address.
    result.addresses.Add(address);
    // Kept without its fragment, as ResolveLink returns its targets, so links back to the page
    // itself are recognised.
    std::set<wxString> seen{address.BeforeFirst('#')};

    const FetchResult page = FetchUrl(address, options.fetch);
    if (!page.ok) {
        result.error = page.error;
        return result;
    }
    result.fetched = true;
    // Links resolve against the page's own address after redirects, or the
    // address its BASE tag names.
    const LinkParser parser(DecodePage(page));
    wxString base = page.effectiveUrl.empty() ? address : page.effectiveUrl;
    if (!parser.BaseHref().empty()) {
        // A BASE address may itself be relative, so it is resolved against the page first; an
        // unusable one leaves the base as it was.
        const wxString b = ResolveLink(base, parser.BaseHref());
        if (!b.empty())
            base = b;
    }
    std::set<wxString> otherSeen;
    for (const wxString& link : parser.GetLinks()) {
        const wxString target = ResolveLink(base, link);
        if (target.empty() || seen.count(target) > 0)
            continue;
        // The site is judged by the address passed in, so a BASE tag naming another host does not
        // widen it. Links to other sites do not count towards the limit.
        if (options.sameSiteOnly && !SameSite(target, address)) {
            if (otherSeen.insert(target).second)
                result.otherSites.Add(target);
            continue;
        }
        // The extra 1 is for the typed address in front. With maxLinks 3 the list may hold 4
        // entries, and truncated is set when a further new target turns up, not when the third
        // link is added.
        if (result.addresses.size() >= options.maxLinks + 1) {
            result.truncated = true;
            break;
        }
        seen.insert(target);
        result.addresses.Add(target);
    }
    return result;
}
