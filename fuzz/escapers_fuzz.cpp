// The markup escapers: every escaped form reads back to the text through
// the reverse conversion, and the project file's value forms read back
// through the XML reader, for characters of every plane.
#include "fuzzenv.h"

#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include "core/myframecore.h"
#include "project/projectxml.h"

using namespace tvlfuzz;

namespace {

bool Plain(const wxString& escaped)
{
    // Markup characters only as the start of entities, no raw controls.
    for (wxString::const_iterator it = escaped.begin(); it != escaped.end(); ++it) {
        const wxUniChar c = *it;
        if (c == '<' || c == '>' || c.GetValue() < 32)
            return false;
    }
    return true;
}

wxString ReadBack(const wxString& value)
{
    const wxString document = "<v>" + value + "</v>";
    const wxScopedCharBuffer utf8 = document.utf8_str();
    wxMemoryInputStream in(utf8.data(), utf8.length());
    wxXmlDocument doc;
    const char* const containers[] = {nullptr};
    if (!projectxml::Load(doc, in, containers))
        return "(not read)";
    return projectxml::Text(doc.GetRoot());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input(data, size);
    const wxString text = input.Text();
    const wxString raw = input.Text();

    typedef wxString (*Escaper)(wxString);
    const Escaper exact[] = {MyFrameCore::StringToXML, MyFrameCore::StringToXMLwithNBSP,
                             MyFrameCore::StringToXMLwithSpace,
                             MyFrameCore::StringToXMLendingwithNBSP,
                             MyFrameCore::StringToXMLwithXmlSpace, MyFrameCore::StringToSimpleXML};
    for (Escaper e : exact) {
        const wxString escaped = e(text);
        Check(Plain(escaped), "an escaped text holds no markup", escaped);
        Check(MyFrameCore::XMLToTextString(escaped) == text, "an escaped text reads back",
              text + "\n" + escaped);
    }
    Check(MyFrameCore::StringToXMLwithXmlSpace(text) == MyFrameCore::StringToXML(text),
          "the xml-space form is the plain form");
    wxString dashed = text;
    dashed.Replace(wxString(wxUniChar(0xAD)), "-");
    Check(MyFrameCore::XMLToTextString(MyFrameCore::StringToXMLwithNBSP_SHY(text)) == dashed,
          "the soft-hyphen form reads back with dashes");
    for (size_t i = 0; i < text.length() && i < 64; ++i) {
        const uint32_t c = text[i].GetValue();
        const wxString one = MyFrameCore::StringToXML(c);
        Check(MyFrameCore::XMLToTextString(one) == (c == 0 ? wxString() : wxString(text[i])),
              "one escaped character reads back", one);
    }

    // The project file's forms, through the XML reader.
    const wxString value = projectxml::Value(text);
    Check(ReadBack(value) == text, "a value reads back", text + "\n" + value);
    const wxString cdata = projectxml::CData(text);
    Check(ReadBack(cdata) == text, "a CDATA value reads back", text + "\n" + cdata);

    // The reverse conversion on any text ends and gives no more characters
    // than it was given.
    Check(MyFrameCore::XMLToTextString(raw).length() <= raw.length(),
          "the reverse conversion never grows a text");
    return 0;
}
