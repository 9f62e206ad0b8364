// The reference-letter table: a value and a meaning for each of the letters
// "A" to "Z" of the current project. It shows a copy and writes nothing; on
// OK its caller (the project editor's Letter button) copies the grid back.
#pragma once

#include <wx/dialog.h>

class wxGrid;

class LetterTableFrame : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(LetterTableFrame);
    wxDECLARE_EVENT_TABLE();

public:
    enum { ID_GRID = 10166 };
    static constexpr int kLetters = 26;

    LetterTableFrame();
    LetterTableFrame(wxWindow* parent, wxWindowID id, const wxString& caption,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(200, 600),
                     long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~LetterTableFrame() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void Init();
    void CreateControls();
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // The texts of row r ("A" + r): value and meaning, as typed (a cell
    // still being edited included).
    wxString ValueOf(int r);
    wxString MeaningOf(int r);

    void OnInitDialog(wxInitDialogEvent& event);

    wxGrid* grid = nullptr;

private:
    void Commit();
};
