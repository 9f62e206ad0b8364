// The project editor's web addresses without its window: checking a typed
// address, the links of a page, and gathering a page's links as texts.
#pragma once

#include <wx/string.h>
#include <wx/arrstr.h>

#include "core/tvllimits.h"
#include "scanner/fetch.h"

// The targets of a page's links: the HREF of every A tag, in document order
// (nested ones included), character references decoded; and the address of
// a BASE tag, if any. Comments and the contents of SCRIPT and STYLE are
// skipped.
class LinkParser {
public:
    explicit LinkParser(const wxString& source);
    wxArrayString GetLinks() const { return m_links; }
    const wxString& BaseHref() const { return m_base; }

private:
    wxArrayString m_links;
    wxString m_base;
};

// 0 when `address` is a web address the program can fetch (http or https
// with a host); else the number of what is wrong, as the toolkit's URL class
// numbers it: 1 a syntax error, 2 no protocol that can get it, 3 no host.
int CheckWebAddress(const wxString& address);
// The text of such a number ("Syntax error in the URL string", ...), empty
// for numbers without one.
wxString WebAddressErrorText(int error);

// `link` resolved against `base` by the rules for relative references, its
// fragment dropped; empty when the result is no http or https address.
wxString ResolveLink(const wxString& base, const wxString& link);
// True when two addresses have the same scheme, host and port.
bool SameSite(const wxString& a, const wxString& b);

struct SpiderOptions {
    bool sameSiteOnly = true;
    size_t maxLinks = TVL_SPIDER_MAX_LINKS;
    FetchOptions fetch = [] {
        FetchOptions o;
        o.maxBytes = TVL_SPIDER_MAX_BYTES;
        return o;
    }();
};

struct SpiderResult {
    // The typed address first, then every gathered address once, in the
    // order of the page's links.
    wxArrayString addresses;
    // Links to other sites, left out of `addresses` (each once).
    wxArrayString otherSites;
    bool fetched = false;   // the page was read
    wxString error;         // why not, when it was not
    bool truncated = false; // more links than maxLinks
};

// Reads the one page at `address` (a checked web address) and gathers the
// pages it links to. Linked pages are not read.
SpiderResult GatherLinks(const wxString& address, const SpiderOptions& options = SpiderOptions());
