// Helpers of the window tests: answering modal dialogs, sending commands.
#pragma once

#include <gtest/gtest.h>
#include <wx/wx.h>
#include <wx/modalhook.h>

class GTestModalHook;
#define wxTEST_DIALOG_HOOK_CLASS GTestModalHook
#include <wx/testing.h>

// Failures of expected dialogs are reported to the test, not in a box.
class GTestModalHook : public wxTestingModalHook {
public:
    using wxTestingModalHook::wxTestingModalHook;
    void ReportFailure(const wxString& msg) override { ADD_FAILURE() << msg.utf8_string(); }
};

namespace tvltest {

// Answers every modal dialog shown while it lives with Cancel, and keeps
// their titles and messages (for message boxes) in order.
class AnswerAllModals : public wxModalDialogHook {
public:
    explicit AnswerAllModals(int answer = wxID_CANCEL) : m_answer(answer) { Register(); }
    ~AnswerAllModals() override { Unregister(); }
    wxArrayString titles, messages;

protected:
    int Enter(wxDialog* dialog) override
    {
        titles.Add(dialog ? dialog->GetTitle() : wxString());
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        messages.Add(box ? box->GetMessage() : wxString());
        return m_answer;
    }
    void Exit(wxDialog*) override {}

private:
    int m_answer;
};

// Sends a menu or tool command to a window, synchronously.
inline void SendCommand(wxWindow* w, int id, wxEventType type = wxEVT_MENU)
{
    wxCommandEvent ev(type, id);
    ev.SetEventObject(w);
    w->ProcessWindowEvent(ev);
}

// Lets pending events run for a while.
inline void Pump(int ms = 50)
{
    wxStopWatch sw;
    while (sw.Time() < ms)
        wxYield();
}

} // namespace tvltest
