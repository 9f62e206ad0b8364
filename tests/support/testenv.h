// Helpers shared by the test programs: a private settings store, scratch
// folders and files, a recording host.
#pragma once

#include <wx/string.h>
#include <wx/arrstr.h>
#include <memory>
#include <utility>
#include <vector>

#include "core/enginehost.h"
#include "core/textsprogress.h"

class wxFileConfig;

namespace tvltest {

// Points HOME, the settings folder, the resources, the test data and the
// temporary folder at the test tree's own places. Called first by the test
// programs' entry points.
void SetUpTestEnvironment();

// A scratch folder removed with everything in it at the end of the scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const wxString& Path() const { return m_path; }
    wxString File(const wxString& name) const;

private:
    wxString m_path;
};

// Makes a fresh settings file the toolkit's global store for the scope.
class ScopedConfig {
public:
    ScopedConfig();
    ~ScopedConfig();
    wxFileConfig& Store() { return *m_config; }
    const wxString& FilePath() const { return m_file; }

private:
    TempDir m_dir;
    wxString m_file;
    wxFileConfig* m_config;
};

// Limits the size of every file this process writes (RLIMIT_FSIZE) for the
// scope: a write past it is cut short, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long long bytes);
    ~FileSizeLimit();

private:
    unsigned long long m_soft, m_hard;
};

// Writes text (UTF-8) to a file; returns false on failure.
bool WriteFile(const wxString& path, const std::string& bytes);
// Reads a whole file's bytes.
std::string ReadFile(const wxString& path);
// Folder of the test data files.
wxString DataDir();

// While it lasts, runs show every step of their progress, not one label
// in a quarter of a second.
struct EveryProgressStep {
    int gap = ProgressPace::GapMs();
    EveryProgressStep() { ProgressPace::GapMs() = 0; }
    ~EveryProgressStep() { ProgressPace::GapMs() = gap; }
    EveryProgressStep(const EveryProgressStep&) = delete;
    EveryProgressStep& operator=(const EveryProgressStep&) = delete;
};

// A host that records what the engine told the user and answers questions
// with a preset answer.
class RecordingHost : public EngineHost {
public:
    void YieldToUser() override { ++yields; }
    void ShowMessage(const wxString& text) override { messages.push_back(text); }
    bool AskYesNo(const wxString& text) override
    {
        questions.push_back(text);
        return answerYes;
    }
    void SetProgressText(ProgressPanel, const wxString& text) override
    {
        progressTexts.push_back(text);
    }
    void SetProgress(ProgressPanel, int value, int range) override
    {
        progress.emplace_back(value, range);
    }
    void SetStatusText(const wxString& text, int field) override
    {
        if (field >= 0 && field < 8)
            status[field] = text;
    }

    int yields = 0;
    bool answerYes = false;
    std::vector<wxString> messages;
    std::vector<wxString> questions;
    std::vector<wxString> progressTexts;
    std::vector<std::pair<int, int>> progress; // the gauge: value, range
    wxString status[8];
};

// What a recorded gauge showed: whether every shown value (range not 0)
// was in hundredths of a percent and none fell below the one before, and
// how many lay strictly between 0 and `below`.
struct GaugeSteps {
    bool hundredths = true;
    bool rising = true;
    int between = 0;
};
inline GaugeSteps GaugeOf(const std::vector<std::pair<int, int>>& progress, int below)
{
    GaugeSteps steps;
    int gauge = -1;
    for (const auto& g : progress) {
        if (g.second == 0)
            continue;
        steps.hundredths = steps.hundredths && g.second == 10000;
        steps.rising = steps.rising && g.first >= gauge;
        gauge = g.first;
        steps.between += g.first > 0 && g.first < below;
    }
    return steps;
}

} // namespace tvltest
