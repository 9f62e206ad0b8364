// Handlers that are routed already but whose work is not built yet.
//
// PLACEHOLDERS: every function in this file is a stand-in. Each only passes
// the event on where the finished handler will pass it on, so the routing
// behaves as it will. The work that fills a handler deletes its stand-in
// here and defines the handler in its own file.
#include "app/myframe.h"

#include <wx/html/htmlwin.h>
#include <wx/spinctrl.h>

// File commands: New, Open, the recent projects, Save, Print Setup, Preview
// and Print. Filled by the file-commands work (project editor, project
// opening, the save dispatcher and HTML printing).

void MyFrame::OnNewClick(wxCommandEvent&)
{
}

void MyFrame::OnOpenClick(wxCommandEvent&)
{
}

void MyFrame::OnSaveClick(wxCommandEvent&)
{
}

void MyFrame::OnPrintSetupClick(wxCommandEvent&)
{
}

void MyFrame::OnPreviewClick(wxCommandEvent&)
{
}

void MyFrame::OnPrintClick(wxCommandEvent&)
{
}

void MyFrame::OnMRUClick(wxCommandEvent&)
{
}

// View and Tools menus. Filled by the work on the dialogs they open (project
// editor, key words, text view, options, keys file, web site, version-4
// import, script runner).

void MyFrame::OnViewProjectClick(wxCommandEvent& event)
{
    event.Skip();
}

void MyFrame::OnViewKeyWordsClick(wxCommandEvent& event)
{
    event.Skip();
}

void MyFrame::OnViewtextClick(wxCommandEvent& event)
{
    event.Skip();
}

void MyFrame::OnViewlogClick(wxCommandEvent& event)
{
    event.Skip();
}

void MyFrame::OnToolsStoplistClick(wxCommandEvent&)
{
}

void MyFrame::OnToolsImportClick(wxCommandEvent&)
{
}

void MyFrame::OnToolsExportClick(wxCommandEvent&)
{
}

void MyFrame::OnToolsClearClick(wxCommandEvent&)
{
}

void MyFrame::OnToolsOptionsClick(wxCommandEvent&)
{
}

void MyFrame::OnExamplesClick(wxCommandEvent& event)
{
    event.Skip();
}

void MyFrame::OnMakewebsiteClick(wxCommandEvent& event)
{
    event.Skip();
}

void MyFrame::OnProjecteditClick(wxCommandEvent& event)
{
    event.Skip();
}

void MyFrame::OnImporttvl4Click(wxCommandEvent& event)
{
    event.Skip();
}

void MyFrame::OnToolsRunClick(wxCommandEvent&)
{
}

// Help menu: help book, web site, update check, About box. Filled by the help
// and About work.

void MyFrame::OnHelpContentsClick(wxCommandEvent&)
{
}

void MyFrame::OnHelpSearchClick(wxCommandEvent&)
{
}

void MyFrame::OnHelpCopyrightClick(wxCommandEvent&)
{
}

void MyFrame::OnHelpWebSiteClick(wxCommandEvent& event)
{
    event.Skip();
}

void MyFrame::OnHelpUpdatesMENUITEMClick(wxCommandEvent& event)
{
    event.Skip();
}

void MyFrame::OnHelpAboutClick(wxCommandEvent& event)
{
    event.Skip();
}

// Controls of the keyword panel and the result pages, the keypad item, focus,
// context menu and pointer tracking. Filled by the result-panel work (run
// commands, key-word and keys-table dialogs, reference filters, keypad,
// clipboard copy).

void MyFrame::OnViewKeyPadClick(wxCommandEvent&)
{
}

void MyFrame::OnButton8Click(wxCommandEvent&)
{
}

void MyFrame::OnCheckbox11Click(wxCommandEvent& event)
{
    event.Skip();
}

void MyFrame::OnButton20Click(wxCommandEvent& event)
{
    event.Skip();
}

void MyFrame::OnCheckbox2Click(wxCommandEvent&)
{
}

void MyFrame::OnRadiobutton0Selected(wxCommandEvent& event)
{
    event.Skip();
}

void MyFrame::OnRadiobutton3Selected(wxCommandEvent&)
{
}

void MyFrame::OnBitmapbuttonClick(wxCommandEvent&)
{
}

void MyFrame::OnCheckbox3Click(wxCommandEvent&)
{
}

void MyFrame::OnRadiobutton4Selected(wxCommandEvent&)
{
}

void MyFrame::OnRadiobutton5Selected(wxCommandEvent&)
{
}

void MyFrame::OnRadiobutton6Selected(wxCommandEvent&)
{
}

void MyFrame::OnRadiobutton11Selected(wxCommandEvent&)
{
}

void MyFrame::OnButtonClick(wxCommandEvent&)
{
}

void MyFrame::OnButton4Click(wxCommandEvent&)
{
}

void MyFrame::OnButton2Click(wxCommandEvent& event)
{
    event.Skip();
}

void MyFrame::OnRadiobutton1Selected(wxCommandEvent& event)
{
    event.Skip();
}

void MyFrame::OnRadiobutton2Selected(wxCommandEvent& event)
{
    event.Skip();
}

void MyFrame::OnHtmlwindow1CellClicked(wxHtmlCellEvent& event)
{
    event.Skip();
}

void MyFrame::OnButton3Click(wxCommandEvent&)
{
}

void MyFrame::OnRichtextctrl1CellClicked(wxHtmlCellEvent& event)
{
    event.Skip();
}

void MyFrame::OnButton5Click(wxCommandEvent&)
{
}

void MyFrame::OnSpinctrl2Updated(wxSpinEvent& event)
{
    event.Skip();
}

void MyFrame::OnSpinctrl1Updated(wxSpinEvent& event)
{
    event.Skip();
}

void MyFrame::OnCollAllRadiobuttonSelected(wxCommandEvent& event)
{
    event.Skip();
}

void MyFrame::OnCollKeywordsRadiobuttonSelected(wxCommandEvent& event)
{
    event.Skip();
}

void MyFrame::OnButton9Click(wxCommandEvent& event)
{
    event.Skip();
}

void MyFrame::OnCollStopButton1Click(wxCommandEvent& event)
{
    event.Skip();
}

void MyFrame::OnHtmlwindowCellClicked(wxHtmlCellEvent& event)
{
    event.Skip();
}

void MyFrame::OnButton10Click(wxCommandEvent&)
{
}

void MyFrame::OnCoocStopButtonClick(wxCommandEvent& event)
{
    event.Skip();
}

void MyFrame::OnHtmlwindow2CellClicked(wxHtmlCellEvent& event)
{
    event.Skip();
}

void MyFrame::OnSetFocusCombo(wxFocusEvent& event)
{
    event.Skip();
}

void MyFrame::OnSetFocus4(wxFocusEvent& event)
{
    event.Skip();
}

void MyFrame::OnSetFocusctrl6(wxFocusEvent& event)
{
    event.Skip();
}

void MyFrame::OnSetFocusctrl7(wxFocusEvent& event)
{
    event.Skip();
}

void MyFrame::OnContextMenu(wxContextMenuEvent&)
{
}

void MyFrame::OnMouseA(wxMouseEvent& event)
{
    event.Skip();
}

void MyFrame::OnMouse1A(wxMouseEvent& event)
{
    event.Skip();
}
