#pragma once

#include <QLineEdit>

// A date typed as text, tidied when the focus leaves it: "010105", "1.1.05" and "01/01/2005"
// all become "01.01.2005", "*" becomes today; what is not a date (31.02.2026) stays as typed,
// for the command that reads it to refuse.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
