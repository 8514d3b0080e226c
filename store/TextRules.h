#pragma once

#include <QDate>
#include <QString>

// The date as the books write it, dd.mm.yyyy; empty for a date that is not valid. Reports write
// hundreds of thousands of these, so it does not go through the locale.
QString DateText(const QDate& date);

// "*" is today; blanks, "/", "," and "." separate day, month and year; 8 or 6 digits without
// separators are ddmmyyyy or ddmmyy. The result is written dd.mm.yyyy, or empty when the text is
// not a date. Two-digit years fall within fifty years either side of today.
QString NormalizeDateText(const QString& text, const QDate& today = QDate::currentDate());

// NormalizeDateText of a text that must be a date or nothing: empty for a blank text; a text
// that is no date throws AppError "Tarih hatalı: TEXT" (with `detail`, the field's name), never
// passing for no date.
QString CheckedDateText(const QString& text, const QString& detail = QString());

// The integer value of the text; 0 when it is not an integer.
int SafeStrToInt(const QString& text);

// Whether a text may stand in a one-line field: no control characters (line breaks, tabs, ESC,
// BEL and the like).
bool isOneLineText(const QString& text);
// Refuses, naming `what`, a text that is not one line or is longer than `size` characters: a
// field keeps what it is given whole, or says why it cannot.
void checkOneLineText(const QString& text, int size, const QString& what);
