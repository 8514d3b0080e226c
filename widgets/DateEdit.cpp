#include "widgets/DateEdit.h"

#include "store/TextRules.h"

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    // What is not a date stays as typed: the command that reads it says "Tarih hatalı" and the
    // user mends it, instead of finding the field empty (and a default date used).
    if (!text().trimmed().isEmpty()) {
        const QString normal = NormalizeDateText(text());
        if (!normal.isEmpty()) setText(normal);
    }
    QLineEdit::focusOutEvent(event);
}
