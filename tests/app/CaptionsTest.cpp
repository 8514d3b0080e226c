// Every window of the command tree, opened on the small demo books: the texts it shows keep their
// Turkish letters, and no caption is drawn with the marks of its capitals cut off.
#include "Subsystems.h"
#include "store/DemoBooks.h"
#include "support/WindowTest.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QSet>
#include <QStyleOptionGroupBox>

namespace {

// A text with its Turkish letters turned into their plain Latin look-alikes, as a text typed
// without them reads; mnemonic marks and the blanks at either end do not count.
QString plain(QString text)
{
    static const QString turkish = QStringLiteral("ÇĞİÖŞÜçğıöşü");
    static const QString latin = QStringLiteral("CGIOSUcgiosu");
    text.remove(QLatin1Char('&'));
    for (QChar& c : text)
        if (const qsizetype at = turkish.indexOf(c); at >= 0) c = latin[at];
    return text.trimmed();
}

// The system's own texts, as its captions and messages are written.
struct SystemTexts {
    QSet<QString> exact;
    QHash<QString, QString> byPlain; // the texts with Turkish letters, by their plain look
};

SystemTexts systemTexts()
{
    SystemTexts texts;
    QFile file(QStringLiteral(APP_TEST_DATA "/texts.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    for (const QByteArray& line : file.readAll().split('\n')) {
        QString text = QString::fromUtf8(line);
        text.remove(QLatin1Char('&'));
        text = text.trimmed();
        texts.exact.insert(text);
        if (plain(text) != text) texts.byPlain.insert(plain(text), text);
    }
    return texts;
}

// The ink of one line of `text` drawn in `box` with `alignment` stays inside `widget`.
bool inkFits(const QWidget& widget, const QRect& box, Qt::Alignment alignment, const QString& text)
{
    const QFontMetrics fm(widget.font());
    int top = box.top() + (box.height() - fm.height()) / 2;
    if (alignment & Qt::AlignTop) top = box.top();
    if (alignment & Qt::AlignBottom) top = box.bottom() + 1 - fm.height();
    const QRect ink = fm.tightBoundingRect(text).translated(0, top + fm.ascent());
    return ink.top() >= 0 && ink.bottom() < widget.height();
}

class Captions : public WindowTest {
protected:
    SystemTexts known = systemTexts();
    QStringList problems;
    QSet<QString> reported;

    void SetUp() override
    {
        WindowTest::SetUp();
        shell->global = t.global.get();
        shell->session = &t.session;
        fillDemoBooks(*company, DemoSize::small(), [](const QString&) {});
    }

    void report(int code, const QWidget& window, const QString& what)
    {
        const QString line = QStringLiteral("%1 %2: %3").arg(code).arg(window.objectName(), what);
        if (!reported.contains(line)) problems << line;
        reported.insert(line);
    }

    void checkText(int code, const QWidget& window, const QString& shown)
    {
        QString text = shown;
        text.remove(QLatin1Char('&'));
        text = text.trimmed();
        if (known.exact.contains(text)) return;
        const auto it = known.byPlain.constFind(plain(text));
        if (it != known.byPlain.constEnd())
            report(code, window, QStringLiteral("\"%1\" yerine \"%2\"").arg(text, *it));
    }

    void inspect(int code, QWidget& window)
    {
        checkText(code, window, window.windowTitle().section(QLatin1Char('-'), -1));
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty() || label->text().contains('\n') ||
                label->wordWrap() || label->textFormat() == Qt::RichText)
                continue;
            checkText(code, window, label->text());
            const int margin = label->margin();
            if (!inkFits(*label, label->contentsRect().adjusted(margin, margin, -margin, -margin),
                         label->alignment(), label->text()))
                report(code, window, QStringLiteral("\"%1\" kesik basılıyor").arg(label->text()));
        }
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            if (button->isVisible()) checkText(code, window, button->text());
        for (QGroupBox* box : window.findChildren<QGroupBox*>()) {
            if (!box->isVisible() || box->title().isEmpty()) continue;
            checkText(code, window, box->title());
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                             QStyle::SC_GroupBoxLabel, box);
            if (!inkFits(*box, title, Qt::AlignVCenter, box->title()))
                report(code, window, QStringLiteral("\"%1\" kesik basılıyor").arg(box->title()));
        }
    }
};

} // namespace

TEST_F(Captions, EveryWindowShowsItsTextsWholeAndWithTheirTurkishLetters)
{
    WindowRegistry windows;
    registerWindows(windows);
    shell->windows = &windows;
    QList<int> codes = windows.codes();
    std::sort(codes.begin(), codes.end());
    int code = 0;
    QSet<QWidget*> seen; // of the command being opened: windows live on the stack of their opener
    int inspected = 0;
    QHash<QWidget*, int> escapes;
    // Every window that comes up is read once, given F2 once (what that opens is read in turn),
    // then closed.
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window) return;
        if (!seen.contains(window)) {
            seen.insert(window);
            ++inspected;
            inspect(code, *window);
            // The command's own window gets F2 once: a list's entry window, a report's
            // preview, a voucher's header. The key goes from the event loop, so that this
            // timer reads and closes what it opens.
            if (seen.size() == 1) {
                QTimer::singleShot(0, window, [window] { QTest::keyClick(window, Qt::Key_F2); });
                return;
            }
        }
        // Closed as a user closes it, with Esc; one that asks first is told no, and then shut.
        if (++escapes[window] <= 2)
            QTimer::singleShot(0, window, [window] { QTest::keyClick(window, Qt::Key_Escape); });
        else if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        else
            window->close();
    });
    timer.start();
    int opened = 0;
    for (const int c : codes) {
        code = c;
        seen.clear();
        escapes.clear();
        opened += windows.open(c, *shell, nullptr);
    }
    timer.stop();
    EXPECT_GT(opened, 40);
    EXPECT_GT(inspected, opened);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}
