// Web page fetching over libcurl.
#include "scanner/fetch.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>

#include "scanner/textdecoder.h"

namespace {

// Ties OnData to one FetchUrl call. The body pointer leads into the FetchResult itself, so bytes
// gather there as they arrive, and a failed transfer has to clear them again.
struct Transfer {
    std::string* body;
    size_t maxBytes;
    bool tooLarge = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user)
{
    Transfer* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Tested before appending, so the body never grows past maxBytes; a body of exactly maxBytes
    // still passes. This counts the bytes really handed over, whatever length the server
    // announced.
    if (t->body->size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0; // ends the transfer
    }
    t->body->append(data, n);
    return n;
}

void GlobalInitOnce()
{
    // libcurl wants its global set-up done once before the first handle is made; call_once also
    // holds back other threads until it has finished.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string s)
{
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // from 0x80 up have where char is signed.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The value of "charset=" in `text` from position `from`, up to a quote,
// semicolon, blank or ">".
std::string CharsetAfter(const std::string& text, size_t from)
{
    // Looks at the first "charset" only and expects `text` in lower case. In `charset="utf-8"` p
    // moves over the word, the "=" and the quote, e stops at the closing quote, and "utf-8" comes
    // back. Without a "=" the result is empty.
    size_t p = text.find("charset", from);
    if (p == std::string::npos)
        return std::string();
    p += 7;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t'))
        ++p;
    if (p >= text.size() || text[p] != '=')
        return std::string();
    ++p;
    while (p < text.size() && (text[p] == ' ' || text[p] == '"' || text[p] == '\''))
        ++p;
    size_t e = p;
    while (e < text.size() && (std::isalnum(static_cast<unsigned char>(text[e])) ||
                               text[e] == '-' || text[e] == '_' || text[e] == '.' ||
                               text[e] == ':'))
        ++e;
    return text.substr(p, e - p);
}

} // namespace

bool IsWebAddress(const wxString& location)
{
    const wxString l = location.Lower();
    return l.StartsWith("http://") || l.StartsWith("https://");
}

FetchResult FetchUrl(const wxString& url, const FetchOptions& options)
{
    FetchResult result;
    GlobalInitOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "Cannot start a web request.";
        return result;
    }
    char errbuf[CURL_ERROR_SIZE];
    // Emptied first, so that after a failure a non-empty buffer means libcurl wrote a detailed
    // text; otherwise curl_easy_strerror supplies one.
    errbuf[0] = 0;
    Transfer t{&result.body, options.maxBytes};
    const std::string address(url.utf8_str());

    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, options.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tarnvell/5.1.0");
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnData);
    // libcurl keeps the bare pointers to t and errbuf, so both must live until curl_easy_cleanup.
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);

    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    // The strings curl_easy_getinfo returns belong to the handle, so they are copied into the
    // result before the cleanup.
    char* type = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        result.contentType = wxString::FromUTF8(type);
    char* effective = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
        result.effectiveUrl = wxString::FromUTF8(effective);
    curl_easy_cleanup(curl);

    if (!result.contentType.empty())
        result.charset =
            wxString::FromUTF8(CharsetAfter(Lower(std::string(result.contentType.utf8_str())), 0));
    // Comes before the general check: when OnData stops the transfer, rc is only a write error,
    // whose text would not tell the reader about the size.
    if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        result.error = wxString::Format("The page is larger than %zu bytes.", options.maxBytes);
        result.body.clear();
        return result;
    }
    if (rc != CURLE_OK) {
        result.badAddress = rc == CURLE_URL_MALFORMAT || rc == CURLE_UNSUPPORTED_PROTOCOL;
        result.error = wxString::FromUTF8(errbuf[0] ? errbuf : curl_easy_strerror(rc));
        result.body.clear();
        return result;
    }
    result.ok = true;
    return result;
}

wxString DeclaredCharset(const FetchResult& page)
{
    if (!page.charset.empty())
        return page.charset;
    const std::string head = Lower(page.body.substr(0, 4096));
    size_t p = 0;
    while ((p = head.find("<meta", p)) != std::string::npos) {
        const size_t end = head.find('>', p);
        // A tag without its ">" within the first 4096 bytes is searched as far as it goes.
        const std::string tag = head.substr(p, end == std::string::npos ? std::string::npos : end - p);
        const std::string cs = CharsetAfter(tag, 0);
        if (!cs.empty())
            return wxString::FromUTF8(cs);
        // Steps over "<meta" so that the next search cannot find the same tag again.
        p += 5;
    }
    return wxString();
}

wxString DecodePage(const FetchResult& page)
{
    return TextDecoder::DecodeBytes(page.body, DeclaredCharset(page));
}
