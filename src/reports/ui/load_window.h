// Import Column internal Force: the load combinations as a table, their CSV import and
// export, and the member check that finds the critical combination.
#pragma once

#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/secondary_window.h"
#include "reports/load_combinations.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zor::ui {
class StringGrid;
}

class TForm9 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm9();
    ~TForm9() override;

    // ---- components ----------------------------------------------------------------
    QLabel* Label1;
    QLineEdit* Edit1;  // "Number of Load Comb"
    zor::ui::StringGrid* StringGrid1;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6, *Button7, *Button8;
    QGroupBox* GroupBox1;  // "Critical Load Comb"
    QLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    QLineEdit *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7;
    zor::ui::FileDialog OpenDialog1;
    zor::ui::FileDialog SaveDialog1;

    // The window's one text buffer: the file read or written, or the report's lines.
    std::vector<std::string> FORCE_DATA;
    // The fields of the CSV line last split.
    zor::CsvFields CSV_STRS{};

    // ---- working routines ----------------------------------------------------------
    void getstr(const std::string& a);
    void SAVE_FORCE_CSV_FILE();
    void UPDATE_FORCE_TABLE();
    void SHOW_FORCE_DATA();

    // ---- event handlers ------------------------------------------------------------
    // The handlers let the platform's error through; the buttons run them through the
    // error guard.
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void Button1Click();  // Import CSV File
    void Button2Click();  // Clear Table
    void Button3Click();  // Refresh
    void Button4Click();  // Check Member
    void Button5Click();  // Close
    void Button6Click();  // Export CSV File
    void Button8Click();  // Print Report

    // After every command: the group box follows the model's critical combination, and a
    // grid that shows load fractions the model has forgotten (a command replaced the
    // section they were found on) is refreshed.
    void followLoadCheck();

private:
    void buildComponents();
    void layOutGrid();
    QString cell(int row, int col) const;
    void showCriticalComb();

    // The combinations as the grid was last laid out with them: the grid formats its
    // cells from here as they are shown, and shows them until the next refresh.
    std::vector<zor::TFORCE> shown_;
};
