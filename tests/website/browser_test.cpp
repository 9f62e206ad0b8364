// A written site opened from its files in a real browser (headless
// Chromium): the index lists the headwords, choosing one shows its
// citations in the upper frame, following a citation shows the text page
// in the lower frame at the cited line. A small page beside the site works
// the index page as a reader would and writes what it saw into its own
// document, which the browser prints when the page has settled.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <cstdio>
#include <map>
#include <unistd.h>

#include "website/sitefixture.h"

namespace {

wxString FindChromium()
{
    wxString path;
    wxGetEnv("PATH", &path);
    for (const wxString& dir : wxStringTokenize(path, ":"))
        if (!dir.empty() && wxFileName::IsFileExecutable(dir + "/chromium"))
            return dir + "/chromium";
    return wxString();
}

// Runs the browser on a page; its standard output, or empty on failure.
std::string RunChromium(const wxString& chromium, const wxString& profile, const wxString& page,
                        const wxString& extra, const wxString& errors)
{
    wxString command = "timeout 120 '" + chromium + "'" +
                       " --headless --disable-gpu --disable-quic --no-first-run"
                       " --disable-background-networking --disable-component-update"
                       " --disable-sync --user-data-dir='" + profile + "'";
    if (geteuid() == 0)
        command += " --no-sandbox";
    command += " --allow-file-access-from-files --virtual-time-budget=15000"
               " --window-size=1280,900 " + extra + " '" +
               wxFileName::FileNameToURL(wxFileName(page)) + "' 2>'" + errors + "'";
    std::string out;
    FILE* p = popen(command.utf8_str().data(), "r");
    if (!p)
        return out;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    pclose(p);
    return out;
}

// The reader's steps: choose headword `word` (its list position), follow
// citation `citation` of its page, and report what each frame showed, one
// "key=value" a line.
std::string Harness(int word, int citation)
{
    return R"(<!DOCTYPE html>
<html><body>
<iframe id="site" src="site/index.html" style="width:1200px;height:820px;border:none"></iframe>
<pre id="result">pending</pre>
<script>
const word = )" + std::to_string(word) + R"(, citation = )" + std::to_string(citation) + R"(;
const lines = [];
function report(key, value) { lines.push(key + '=' + String(value).replace(/\s+/g, ' ').trim()); }
function done() { document.getElementById('result').textContent = lines.join('\n') + '\nend=1'; }
function wait(ready, then, tries) {
  tries = tries || 0;
  if (ready()) { then(); return; }
  if (tries > 400) { report('timeout', 1); done(); return; }
  setTimeout(function() { wait(ready, then, tries + 1); }, 25);
}
function loaded(frame, part) {
  const d = frame.contentDocument;
  return d && d.readyState === 'complete' && decodeURIComponent(d.location.href).indexOf(part) >= 0;
}
const site = document.getElementById('site');
site.addEventListener('load', function() {
  const doc = site.contentDocument;
  const list = doc.getElementById('wordlist');
  report('options', Array.from(list.options).slice(1).map(function(o) { return o.textContent; }).join('|'));
  const top = doc.getElementById('divlist'), bottom = doc.getElementById('txt');
  list.options[word].selected = true;
  list.dispatchEvent(new Event('change'));
  wait(function() { return loaded(top, 'citations/' + word + '.html'); }, function() {
    const page = top.contentDocument;
    report('heading', page.querySelector('td.text').textContent);
    const links = page.querySelectorAll('a[target=bottom]');
    report('citations', links.length);
    const link = links[citation];
    report('reference', link.textContent);
    report('cited', link.closest('tr').querySelector('td.text').textContent);
    link.click();
    wait(function() { return loaded(bottom, '/texts/'); }, function() {
      setTimeout(function() {
        const text = bottom.contentDocument;
        report('textpage', decodeURIComponent(text.location.pathname.split('/').pop()));
        report('hash', text.location.hash);
        const anchor = text.getElementsByName(text.location.hash.substring(1))[0];
        report('anchortop', anchor ? Math.round(anchor.getBoundingClientRect().top) : 'none');
        report('scrolled', bottom.contentWindow.scrollY > 0 ? 1 : 0);
        report('line', anchor ? anchor.textContent : '');
        site.contentWindow.scrollTo(0, 0); // the whole site in the screenshot
        done();
      }, 200);
    });
  });
}, {once: true});
</script>
</body></html>
)";
}

std::map<std::string, std::string> Report(const std::string& dom)
{
    std::map<std::string, std::string> values;
    const size_t start = dom.find("<pre id=\"result\">");
    const size_t end = dom.find("</pre>", start);
    if (start == std::string::npos || end == std::string::npos)
        return values;
    std::string text = dom.substr(start + 17, end - start - 17);
    for (const auto& e : std::vector<std::pair<std::string, std::string>>{
             {"&lt;", "<"}, {"&gt;", ">"}, {"&nbsp;", " "}, {"&amp;", "&"}})
        for (size_t at; (at = text.find(e.first)) != std::string::npos;)
            text.replace(at, e.first.size(), e.second);
    size_t from = 0;
    while (from < text.size()) {
        size_t nl = text.find('\n', from);
        if (nl == std::string::npos)
            nl = text.size();
        const std::string line = text.substr(from, nl - from);
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            values[line.substr(0, eq)] = line.substr(eq + 1);
        from = nl + 1;
    }
    return values;
}

} // namespace

TEST(WebsiteInBrowser, HeadwordCitationAndAnchoredLine)
{
    const wxString chromium = FindChromium();
    if (chromium.empty())
        GTEST_SKIP() << "chromium is not installed, so the written site is not opened in a "
                        "browser (tools/install-deps.sh installs it)";

    // The two texts of the golden site and a long third one, so that the
    // cited line lies well below the top of its page.
    sitetest::SiteFixture f;
    std::string longText;
    for (int i = 1; i <= 150; ++i)
        longText += i == 120 ? "here the light comes at last\n" : "filler line " + std::to_string(i) + "\n";
    f.AddText("long.txt", longText);
    f.Build({"god", "light", "the"});

    tvltest::TempDir work;
    ASSERT_TRUE(f.Write(work.Path() + "/site"));
    const wxString harness = work.File("harness.html");
    // Headword 2 is "light"; its third citation is the one in the long text.
    ASSERT_TRUE(tvltest::WriteFile(harness, Harness(2, 2)));

    const wxString errors = work.File("chromium-errors.txt");
    const std::string dom = RunChromium(chromium, work.File("profile"), harness, "--dump-dom", errors);
    const auto r = Report(dom);
    ASSERT_EQ(r.count("end"), 1u) << "no report from the page; browser said:\n"
                                 << tvltest::ReadFile(errors).substr(0, 4000) << "\n" << dom;
    EXPECT_EQ(r.count("timeout"), 0u);
    EXPECT_EQ(r.at("options"), "god|light|the");
    EXPECT_EQ(r.at("heading"), "3 light");
    EXPECT_EQ(r.at("citations"), "3");
    // The third text has no chapter value of its own: the one of the text
    // before does not carry over.
    EXPECT_EQ(r.at("reference"), "3 120");
    EXPECT_EQ(r.at("cited"), "here the light comes at last");
    EXPECT_EQ(r.at("textpage"), "long.2.html");
    EXPECT_EQ(r.at("hash"), "#120");
    // The cited line stands at the top of the text frame.
    EXPECT_EQ(r.at("scrolled"), "1");
    EXPECT_EQ(r.at("anchortop"), "0");
    EXPECT_EQ(r.at("line"), "3 120 here the light comes at last|");

    // Screenshots of the same steps and of the index page alone, kept in
    // the build tree for a look.
    const wxString shots = wxFileName::GetTempDir() + "/website-browser";
    wxFileName::Mkdir(shots, 0755, wxPATH_MKDIR_FULL);
    for (const auto& shot : std::vector<std::pair<wxString, wxString>>{
             {shots + "/followed-citation.png", harness},
             {shots + "/index.png", work.Path() + "/site/index.html"}}) {
        if (wxFileName::FileExists(shot.first))
            wxRemoveFile(shot.first);
        RunChromium(chromium, work.File("profile2"), shot.second,
                    "--screenshot='" + shot.first + "'", errors);
        EXPECT_TRUE(wxFileName::FileExists(shot.first)) << shot.first;
        EXPECT_GT(wxFileName::GetSize(shot.first), 1000u) << shot.first;
    }
}
