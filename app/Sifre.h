#pragma once

#include "app/AccessConfig.h"
#include "app/Shell.h"

#include <QDialog>
#include <optional>

class QLineEdit;

// "Şifrenizi Giriniz": the sign-in window. TAMAM (Enter) checks the typed password, ÇIK (Esc)
// ends the program; three wrong passwords are told "Hatalı şifre!!!", the fourth ends the
// program. Alt+F4 does nothing.
//
// With Purpose::General it asks for the general password alone, before what no user right
// covers (adding and removing companies, the period transfer, restoring a backup): Esc or a
// fourth wrong password only gives up the command.
class TfrmSifre : public QDialog {
    Q_OBJECT
public:
    enum class Purpose { SignIn, General };
    TfrmSifre(Shell& shell, const AccessConfig& config, QWidget* parent = nullptr,
              Purpose purpose = Purpose::SignIn);
    // The rights won; empty when the program is to end (the command is given up).
    const std::optional<AccessRights>& rights() const { return rights_; }
    // Whether the password typed was the general one.
    bool general() const { return general_; }
    int failures() const { return failures_; }
    QLineEdit* passwordEdit() const { return edit_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void tamam();
    void finish(int result);

    Shell& shell_;
    const AccessConfig& config_;
    QLineEdit* edit_;
    Purpose purpose_;
    std::optional<AccessRights> rights_;
    bool general_ = false;
    int failures_ = 0;
    bool closing_ = false;
};

// Signs the user in: every right without a window when protection is off (or there is no
// Cnf.HDB); else the window. Empty when the program is to end. `general` tells whether the
// general password was given (or none is needed).
std::optional<AccessRights> AskAccessPassword(Shell& shell, const AccessConfig& config,
                                              QWidget* parent = nullptr, bool* general = nullptr);
