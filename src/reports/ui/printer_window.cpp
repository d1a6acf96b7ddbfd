/*
 * Builds the Printer Setting window and acts on the one printer that programPrinter() hands out,
 * which the print commands also use. Set Printer opens the setup dialog, Set Resolution resets the
 * page settings and asks for 1200 dpi, and Check Printer DPI copies the printer's horizontal
 * resolution into the read-only yellow field.
 */
#include "reports/ui/printer_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPrinter>

TForm10::TForm10() : zor::ui::SecondaryWindow(QStringLiteral("Printer Setting"), 300, 160) {
    setObjectName(QStringLiteral("Form10"));
    auto named = [](auto* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    Label1 = named(new QLabel(QStringLiteral("Set PDF Printer"), this), "Label1");
    Button2 = named(new QPushButton(QStringLiteral("Set Printer"), this), "Button2");
    Label2 = named(new QLabel(QStringLiteral("Set 1200 dpi"), this), "Label2");
    Button3 = named(new QPushButton(QStringLiteral("Set Resolution = 1200"), this), "Button3");
    Label3 = named(new QLabel(QStringLiteral("DPI"), this), "Label3");
    Edit1 = named(new QLineEdit(this), "Edit1");
    Edit1->setReadOnly(true);
    QPalette yellow = Edit1->palette();
    yellow.setColor(QPalette::Base, QColor(255, 255, 0));
    Edit1->setPalette(yellow);
    Button4 = named(new QPushButton(QStringLiteral("Check Printer DPI"), this), "Button4");
    Button1 = named(new QPushButton(QStringLiteral("CLOSE"), this), "Button1");

    // Each row puts its caption in column 0 and its button across columns 1 and 2, except the DPI
    // row, where the field and Check Printer DPI split those columns.
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Button2, 0, 1, 1, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Button3, 1, 1, 1, 2);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Edit1, 2, 1);
    grid->addWidget(Button4, 2, 2);
    grid->addWidget(Button1, 3, 1, 1, 2);

    onClick(Button2, [this] { Button2Click(); });
    onClick(Button3, [this] { Button3Click(); });
    onClick(Button4, [this] { Button4Click(); });
    onClick(Button1, [this] { Button1Click(); });
}

// When the dialog is cancelled, it puts back the settings the printer had before it opened.
void TForm10::Button2Click() { PrinterSetupDialog1.Execute(); }

// The page settings go back to the printer's defaults first, so 1200 dpi is asked of a
// fresh set of settings; the orientation chosen before is gone.
void TForm10::Button3Click() {
    QPrinter& printer = zor::ui::programPrinter();
    zor::ui::resetPrinterDefaults(printer);
    if (printer.resolution() != 1200) printer.setResolution(1200);
}

// Reads the resolution back from the printer, so after Set Resolution this shows whether 1200 was
// taken.
void TForm10::Button4Click() { Edit1->setText(QString::number(zor::ui::programPrinter().logicalDpiX())); }

void TForm10::Button1Click() { Close(); }
