#include "app/myframe.h"

#include <wx/busyinfo.h>
#include <wx/config.h>
#include <wx/filehistory.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/html/htmprint.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "app/fontconv.h"
#include "app/tvl5.h"
#include "app/wxcompat.h"

#include "app/bitmaps/tvl51x64.xpm"

wxIMPLEMENT_DYNAMIC_CLASS(MyFrame, wxFrame);

wxBEGIN_EVENT_TABLE(MyFrame, wxFrame)
    EVT_CLOSE(MyFrame::OnCloseWindow)
    EVT_WINDOW_CREATE(MyFrame::OnCreate)
    EVT_MENU(wxID_EXIT, MyFrame::OnExitClick)
wxEND_EVENT_TABLE()

MyFrame::MyFrame() : MyFrameCore(this)
{
    Init();
}

MyFrame::MyFrame(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                 const wxSize& size, long style)
    : MyFrameCore(this)
{
    Init();
    Create(parent, id, caption, pos, size, style);
    Init2();
    ResetLigatureTable();

    wxIconBundle icons;
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(tvl51x64));
    if (icon.IsOk())
        icons.AddIcon(icon);
    if (icons.IsEmpty())
        wxMessageBox(_("no icons found"), "Message", wxOK | wxCENTRE, this);
    SetIcons(icons);

    Tvl5App& app = wxGetApp();
    app.frame = this;
    app.getConfig();
    if (fileMenu)
        fileHistory->AddFilesToMenu(fileMenu);
    if (keysTableLockButton)
        keysTableLockButton->Hide();
    auto setUpGrid = [](wxGrid* g) {
        g->EnableEditing(false);
        g->SetGridLineColour(wxColour(192, 192, 192));
        g->EnableDragGridSize(false);
        g->EnableDragRowSize(false);
        g->EnableDragColSize(false);
    };
    if (lettersGrid) {
        for (int c = 0; c < 4 && c < lettersGrid->GetNumberCols(); ++c)
            lettersGrid->SetColSize(c, 80);
        letterGridFont = lettersGrid->GetLabelFont();
        setUpGrid(lettersGrid);
        const wxString labels[] = {_("Capital"), _("Frequency"), _("Small"), _("Frequency")};
        for (int c = 0; c < 4 && c < lettersGrid->GetNumberCols(); ++c)
            lettersGrid->SetColLabelValue(c, labels[c]);
    }
    if (othersGrid) {
        for (int c = 0; c < 2 && c < othersGrid->GetNumberCols(); ++c)
            othersGrid->SetColSize(c, 80);
        setUpGrid(othersGrid);
        const wxString labels[] = {_("Symbol"), _("Frequency")};
        for (int c = 0; c < 2 && c < othersGrid->GetNumberCols(); ++c)
            othersGrid->SetColLabelValue(c, labels[c]);
    }
}

MyFrame::~MyFrame()
{
    if (wxConfigBase* cfg = wxConfigBase::Get(false)) {
        const wxPoint pos = GetPosition();
        const wxSize size = GetClientSize();
        cfg->Write("/MainFrame/x", static_cast<long>(pos.x));
        cfg->Write("/MainFrame/y", static_cast<long>(pos.y));
        cfg->Write("/MainFrame/w", static_cast<long>(size.x));
        cfg->Write("/MainFrame/h", static_cast<long>(size.y));
    }
    delete fileHistory;
    delete htmlPrinter;
    SetHost(nullptr);
    Tvl5App& app = wxGetApp();
    if (app.frame == this)
        app.frame = nullptr;
    if (app.frameCore == this)
        app.frameCore = nullptr;
}

bool MyFrame::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                     const wxPoint& pos, const wxSize& size, long style)
{
    wxFrame::Create(parent, id, caption, pos, size, style, "frame");
    CreateControls();
    Centre(wxBOTH);
    return true;
}

void MyFrame::Init()
{
    fileHistory = new wxFileHistory(TVL_FILE_HISTORY_SIZE, 5051);
    InitCoreDefaults();
    Tvl5App& app = wxGetApp();
    wxcompat::SetAppAppearance(app.config.openingMode);
    backgroundColour = app.followSystemAppearance && wxcompat::IsDarkAppearance()
                           ? wxColour(0, 0, 51)
                           : wxColour(255, 255, 204);
}

void MyFrame::Init2()
{
    Tvl5App& app = wxGetApp();
    app.frame = this;
    htmlPrinter = new wxHtmlEasyPrinting("TVL5 results", this);
    htmlPrinter->GetPrintData()->SetPaperId(wxPAPER_A4);
    if (wxConfigBase* cfg = wxConfigBase::Get()) {
        cfg->SetPath("/FileHistory");
        fileHistory->Load(*cfg);
    }
    InitCoreState();
    if (zoomSlider)
        zoomSlider->SetValue(zoomExponent);
    Centre(wxBOTH);
    MyEnable(false);
}

void MyFrame::CreateControls()
{
    menuBar = new wxMenuBar;
    fileMenu = new wxMenu;
    fileMenu->Append(wxID_EXIT, _("E&xit\tAlt+F4"), _("Exit Tarnvell"));
    menuBar->Append(fileMenu, _("&File"));
    SetMenuBar(menuBar);

    mainPanel = new wxPanel(this, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    concordanceGauge = new wxGauge(mainPanel, wxID_ANY, 100);
    sizer->Add(concordanceGauge, 0, wxEXPAND | wxALL, 5);
    mainPanel->SetSizer(sizer);
    mainPanel->Disable();

    wxStatusBar* status = CreateStatusBar(4);
    (void)status;
}

void MyFrame::MyEnable(bool enable)
{
    if (mainPanel)
        mainPanel->Enable(enable);
}

void MyFrame::CleanUp()
{
    Initialise();
    delete resultDocument;
    resultDocument = nullptr;
    delete collocationsDocument;
    collocationsDocument = nullptr;
    delete statisticsDocument;
    statisticsDocument = nullptr;
    delete cooccurrenceDocument;
    cooccurrenceDocument = nullptr;
    delete wordListDocument;
    wordListDocument = nullptr;
    collocationFileName.clear();
}

void MyFrame::DeselectKeyWordsRadio()
{
    if (concordanceKeyWordsRadio)
        concordanceKeyWordsRadio->SetValue(false);
}

void MyFrame::HideConcordanceGauge()
{
    if (concordanceGauge)
        concordanceGauge->Hide();
}

void MyFrame::CloseDown()
{
    if (wxConfigBase* cfg = wxConfigBase::Get()) {
        cfg->SetPath("/FileHistory");
        fileHistory->Save(*cfg);
    }
    delete htmlPrinter;
    htmlPrinter = nullptr;
    CleanUp();
    CloseDownCore();
}

void MyFrame::OnCloseWindow(wxCloseEvent& event)
{
    CloseDown();
    event.Skip();
}

void MyFrame::OnCreate(wxWindowCreateEvent& event)
{
    event.Skip();
}

void MyFrame::OnDestroy(wxWindowDestroyEvent& event)
{
    if (wxConfigBase* cfg = wxConfigBase::Get(false))
        cfg->Flush(false);
    event.Skip();
}

void MyFrame::OnExitClick(wxCommandEvent&)
{
    Close(true);
}

void MyFrame::heapfail(int32_t where)
{
    // Running out of memory is reported; the process is not ended here.
    wxMessageBox(wxString::Format("at %d not enough heap space", where), "Message",
                 wxOK | wxCENTRE, this);
}

// --- EngineHost --------------------------------------------------------------

void MyFrame::YieldToUser()
{
    wxTheApp->Yield(true);
}

void MyFrame::ShowMessage(const wxString& text)
{
    wxMessageBox(text, "Message", wxOK | wxCENTRE, this);
}

bool MyFrame::AskYesNo(const wxString& text)
{
    return wxMessageBox(text, "Message", wxYES_NO | wxCENTRE, this) == wxYES;
}

void MyFrame::SetProgress(ProgressPanel panel, int value, int range)
{
    wxGauge* g = panel == ProgressPanel::Concordance ? concordanceGauge : nullptr;
    if (!g)
        return;
    if (range <= 0) {
        g->Hide();
        return;
    }
    g->SetRange(range);
    g->SetValue(value < range ? value : range);
    g->Show();
}

void MyFrame::SetProgressText(ProgressPanel, const wxString&)
{
}

void MyFrame::SetStatusText(const wxString& text, int field)
{
    if (GetStatusBar() && field < GetStatusBar()->GetFieldsCount())
        wxFrame::SetStatusText(text, field);
}

void MyFrame::SetBusy(bool busy)
{
    if (busy) {
        if (m_busyDepth++ == 0)
            wxBeginBusyCursor();
    } else if (m_busyDepth > 0 && --m_busyDepth == 0) {
        wxEndBusyCursor();
    }
}
