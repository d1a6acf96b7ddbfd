// Small building blocks of the windows: labelled text fields, buttons, and numbers in
// text fields read and shown with the user's number settings.
#pragma once

#include <QString>
#include <initializer_list>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zor::ui {

// The field's text as a real or an integer; a text that does not convert raises the
// platform's conversion error with the text in it.
double readFloat(const QLineEdit* edit);
int readInt(const QLineEdit* edit);

// A number formatted with one of the program's patterns ("%0.3F").
QString formatNumber(const char* pattern, double value);

// A label and its text field on one row of a grid (columns 0 and 1), both named; the
// grid's parent widget owns them.
QLineEdit* addField(QGridLayout* grid, int row, QLabel*& label, const char* labelName, const QString& caption,
                    const char* editName, const QString& text = QString());

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption);

// Keeps a text field at least wide enough to show the given text whole, in the font the
// platform has: a field laid out for a narrower font would cut it.
void fitWidthTo(QLineEdit* edit, const QString& widest);

// The buttons side by side at the right.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons);

}  // namespace zor::ui
