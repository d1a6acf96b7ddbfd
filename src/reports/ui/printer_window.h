// Printer Setting: chooses the program's printer and its page settings, asks for 1200
// dots per inch, and reads the printer's resolution back.
#pragma once

#include "app/secondary_window.h"
#include "reports/ui/program_printer.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TForm10 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm10();

    QLabel *Label1, *Label2, *Label3;
    QPushButton *Button1, *Button2, *Button3, *Button4;
    QLineEdit* Edit1;  // the printer's horizontal dots per inch, read-only
    zor::ui::PrinterSetupDialog PrinterSetupDialog1;
    // The PDF file the last print wrote in this run: the next print proposes its folder.
    QString lastPdf;

    void Button2Click();  // Set Printer
    void Button3Click();  // Set Resolution = 1200
    void Button4Click();  // Check Printer DPI
    void Button1Click();  // CLOSE
};
