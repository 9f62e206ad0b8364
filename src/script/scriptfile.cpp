// Reading a script file and the text rules of its options.
#include "script/scriptfile.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <string>

namespace script {

namespace {

// Keeps what the XML reader reports while it loads, so the reason and line
// of a syntax error reach the script's messages and not the log's box.
class CapturingLog : public wxLog {
public:
    CapturingLog() { m_previous = wxLog::SetActiveTarget(this); }
    ~CapturingLog() override { wxLog::SetActiveTarget(m_previous); }
    wxString text;

protected:
    void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override
    {
        if (!text.empty())
            text << "; ";
        text << msg;
    }

private:
    wxLog* m_previous = nullptr;
};

} // namespace

LoadResult Load(const wxString& path, wxXmlDocument& doc, wxString& error)
{
    error.clear();
    if (path.empty() || !wxFileName::FileExists(path))
        return LoadResult::Nothing;
    {
        wxFile f;
        wxLogNull quiet;
        if (!f.Open(path) || f.Length() <= 0)
            return LoadResult::Nothing;
    }
    bool loaded;
    wxString reason;
    {
        CapturingLog capture;
        loaded = doc.Load(path);
        reason = capture.text;
    }
    if (!loaded) {
        if (reason.empty()) {
            // The reader says nothing when the file ends inside an element:
            // the fault is then at the file's last line.
            wxFile f(path);
            std::string bytes(static_cast<size_t>(std::max<wxFileOffset>(f.Length(), 0)), '\0');
            const ssize_t got = bytes.empty() ? 0 : f.Read(&bytes[0], bytes.size());
            long lines = 1;
            for (ssize_t i = 0; i < got; ++i)
                lines += bytes[static_cast<size_t>(i)] == '\n';
            if (got > 0 && bytes[static_cast<size_t>(got) - 1] == '\n')
                --lines;
            reason = wxString::Format("the file ends before its elements are closed at line %ld",
                                      lines);
        }
        error = wxString::Format("Script file '%s' not run: %s.", path, reason);
        return LoadResult::SyntaxError;
    }
    if (!doc.GetRoot() || doc.GetRoot()->GetName() != "tvx")
        return LoadResult::Nothing;
    return LoadResult::Loaded;
}

wxString Option(const wxXmlNode& element, const wxString& name, const wxString& fallback)
{
    wxString v;
    return element.GetAttribute(name, &v) ? v : fallback;
}

wxString Argument(const wxXmlNode& element)
{
    return element.GetNodeContent();
}

bool LeadingNumber(const wxString& text, long& value)
{
    size_t k = 0;
    bool negative = false;
    if (k < text.length() && (text[k] == '-' || text[k] == '+')) {
        negative = text[k] == '-';
        ++k;
    }
    if (k >= text.length() || text[k] < '0' || text[k] > '9')
        return false;
    long v = 0;
    for (; k < text.length() && text[k] >= '0' && text[k] <= '9'; ++k) {
        v = v * 10 + (text[k] - '0');
        if (v > 1000000000L) // far beyond any control's range
            v = 1000000000L;
    }
    value = negative ? -v : v;
    return true;
}

bool WholeNumber(const wxString& text, long& value)
{
    long v = 0;
    if (!LeadingNumber(text, v) || text[0] == '+')
        return false;
    for (size_t k = text[0] == '-' ? 1 : 0; k < text.length(); ++k)
        if (text[k] < '0' || text[k] > '9')
            return false;
    value = v;
    return true;
}

long ClampDelay(long seconds)
{
    return std::clamp(seconds, kMinDelaySeconds, kMaxDelaySeconds);
}

} // namespace script
