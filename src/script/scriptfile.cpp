// Reading a script file and the text rules of its options.
#include "script/scriptfile.h"

#include "project/projectxml.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/xmlfile.h"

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

namespace {

// The script is read with all of its white space; this removes what is
// layout: text of white space alone, except in an element without element
// children inside a `new` command, where it is a value (a project's marker
// may be a blank, a value may begin with a line end). Depth first without
// recursion: a file may nest deeply.
void DropLayoutSpace(wxXmlNode* root)
{
    std::vector<std::pair<wxXmlNode*, bool>> pending(1, std::make_pair(root, false));
    while (!pending.empty()) {
        wxXmlNode* element = pending.back().first;
        const bool inNew = pending.back().second || element->GetName().IsSameAs("new", false);
        pending.pop_back();
        bool holdsElements = false;
        for (wxXmlNode* n = element->GetChildren(); n && !holdsElements; n = n->GetNext())
            holdsElements = n->GetType() == wxXML_ELEMENT_NODE;
        const bool keepSpace = inNew && !holdsElements &&
                               !element->GetName().IsSameAs("new", false);
        wxXmlNode* n = element->GetChildren();
        while (n) {
            wxXmlNode* next = n->GetNext();
            if (n->GetType() == wxXML_ELEMENT_NODE) {
                pending.emplace_back(n, inNew);
            } else if (!keepSpace && n->GetType() == wxXML_TEXT_NODE &&
                       projectxml::WhiteOnly(n->GetContent())) {
                element->RemoveChild(n);
                delete n;
            }
            n = next;
        }
    }
}

} // namespace

LoadResult Load(const wxString& path, wxXmlDocument& doc, wxString& error)
{
    error.clear();
    if (path.empty() || !wxFileName::FileExists(path))
        return LoadResult::Nothing;
    std::string bytes;
    {
        wxFile f;
        wxLogNull quiet;
        if (!f.Open(path) || f.Length() <= 0)
            return LoadResult::Nothing;
        bytes.resize(static_cast<size_t>(f.Length()));
        if (f.Read(&bytes[0], bytes.size()) != static_cast<ssize_t>(bytes.size()))
            return LoadResult::Nothing;
    }
    bool loaded;
    wxString reason;
    {
        // Character references become characters before the parse, so a
        // long value of them loads in linear time; every blank is kept.
        const std::string plain = xmlfile::WithPlainCharacters(bytes);
        wxMemoryInputStream in(plain.data(), plain.size());
        CapturingLog capture;
        loaded = doc.Load(in, "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES);
        reason = capture.text;
    }
    if (!loaded) {
        if (reason.empty()) {
            // The reader says nothing when the file ends inside an element:
            // the fault is then at the file's last line.
            long lines = 1;
            for (char b : bytes)
                lines += b == '\n';
            if (!bytes.empty() && bytes.back() == '\n')
                --lines;
            reason = wxString::Format("the file ends before its elements are closed at line %ld",
                                      lines);
        }
        error = wxString::Format("Script file '%s' not run: %s.", path, reason);
        return LoadResult::SyntaxError;
    }
    if (!doc.GetRoot() || doc.GetRoot()->GetName() != "tvx")
        return LoadResult::Nothing;
    DropLayoutSpace(doc.GetRoot());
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
