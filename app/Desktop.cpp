#include "app/Desktop.h"

#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QProxyStyle>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTranslator>
#include <QWidget>
#include <dlfcn.h>

namespace Desktop {

bool installTurkishTranslations(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Turkish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QApplication::installTranslator(translator);
    return true;
}

namespace {

class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        // The marks of Turkish capitals (the dots of Ö, Ü and İ) reach above the font's ascent:
        // a label exactly one line high cuts them off and "Özel" reads "Ozel". A label whose
        // height its window has not fixed gets a little room above and below its text.
        // A one-line field takes no line breaks, tabs or other control characters, typed or
        // pasted; fields with rules of their own keep them.
        if (auto* line = qobject_cast<QLineEdit*>(widget); line && !line->validator()) {
            static const QRegularExpression oneLine(QStringLiteral("[^\\x{0}-\\x{1f}\\x{7f}]*"));
            line->setValidator(new QRegularExpressionValidator(oneLine, line));
        }
        auto* label = qobject_cast<QLabel*>(widget);
        if (!label || label->maximumHeight() != QWIDGETSIZE_MAX) return;
        const QMargins margins = label->contentsMargins();
        if (margins.top() == 0 && margins.bottom() == 0)
            label->setContentsMargins(margins.left(), kMarkRoom, margins.right(), kMarkRoom);
    }

private:
    static constexpr int kMarkRoom = 2;
};

} // namespace

void useProgramStyle(QApplication&)
{
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
}

void showCoveringScreen(QWidget& window)
{
    if (QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen())
        window.setGeometry(screen->geometry());
    window.showFullScreen();
}

bool switchLocksOn()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    // libX11 is there wherever X11 is; it is opened when needed so that the program needs no
    // X11 headers to build and runs where there is none.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (!x11) return false;
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using KeysymToModifiers = unsigned int (*)(void*, unsigned long);
    using LockModifiers = int (*)(void*, unsigned int, unsigned int, unsigned int);
    using Flush = int (*)(void*);
    const auto open = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
    const auto close = reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay"));
    const auto modifiers = reinterpret_cast<KeysymToModifiers>(dlsym(x11, "XkbKeysymToModifiers"));
    const auto lock = reinterpret_cast<LockModifiers>(dlsym(x11, "XkbLockModifiers"));
    const auto flush = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
    bool done = false;
    if (open && close && modifiers && lock && flush) {
        if (void* display = open(nullptr)) {
            constexpr unsigned int kUseCoreKeyboard = 0x0100;
            constexpr unsigned int kLockMask = 1 << 1; // Caps Lock
            constexpr unsigned long kNumLockKeysym = 0xff7f;
            const unsigned int mask = kLockMask | modifiers(display, kNumLockKeysym);
            done = lock(display, kUseCoreKeyboard, mask, mask) != 0;
            flush(display);
            close(display);
        }
    }
    dlclose(x11);
    return done;
}

} // namespace Desktop
