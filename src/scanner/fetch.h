// The program's one way to fetch a web page (texts given as web addresses,
// the update check, the project editor's link gathering).
//
// A synchronous GET over libcurl: http and https only (also after
// redirects), certificates and host names checked, redirects followed up to
// a limit, a time-out on the whole transfer and on connecting, and a cap on
// the size of the body. An HTTP status of 400 or more counts as a failure.
// Runs on the calling thread and returns when the transfer has ended.
#pragma once

#include <wx/string.h>
#include <string>

#include "core/tvllimits.h"

struct FetchOptions {
    long timeoutSeconds = TVL_FETCH_TIMEOUT_SECONDS;               // whole transfer
    long connectTimeoutSeconds = TVL_FETCH_CONNECT_TIMEOUT_SECONDS; // connecting only
    size_t maxBytes = TVL_FETCH_MAX_BYTES;
    long maxRedirects = TVL_FETCH_MAX_REDIRECTS;
};

struct FetchResult {
    bool ok = false;
    std::string body;      // the bytes as received (after content decoding)
    wxString contentType;  // the Content-Type header, e.g. "text/html; charset=UTF-8"
    wxString charset;      // the charset parameter of contentType, or empty
    wxString effectiveUrl; // the address after redirects
    long status = 0;       // HTTP status, 0 when no answer came
    bool badAddress = false; // the address itself is malformed or not http(s)
    // libcurl's error text on failure, e.g. "The requested URL returned
    // error: 404" or "Couldn't connect to server"; fit for
    // "Request failed: %s".
    wxString error;
};

// True for the addresses the fetcher handles ("http://", "https://").
bool IsWebAddress(const wxString& location);

FetchResult FetchUrl(const wxString& url, const FetchOptions& options = FetchOptions());

// The character set a page declares: the charset of the Content-Type header
// when it has one, else that of a <meta charset=...> or <meta http-equiv=
// "Content-Type" content="...; charset=..."> in the first 4 KiB of the body;
// empty when the page declares none.
wxString DeclaredCharset(const FetchResult& page);

// The page's text decoded by its declared character set (a byte-order mark
// or well-formed UTF-8 overrides a missing or legacy declaration; see
// TextDecoder).
wxString DecodePage(const FetchResult& page);
