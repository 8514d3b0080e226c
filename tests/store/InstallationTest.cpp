#include "store/Installation.h"
#include "store/AppError.h"
#include "support/FailingWrites.h"
#include "support/Installation.h"
#include "support/KilledProgram.h"

#include <QElapsedTimer>

#include <QDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

std::string messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const AppError& e) {
        return (e.message() + " | " + e.detail()).toStdString();
    }
    return "no error";
}

} // namespace

TEST(CompanyCreation, AFailedMkdirNamesItsCauseNotAnExistingDirectory)
{
    TestInstallation t;
    const QString data = t.install.dataDirectory();
    // The data directory goes away under the running program (a removed share, say).
    const QString moved = t.dir.filePath("tasindi");
    ASSERT_TRUE(QDir().rename(data, moved));
    const std::string missing = messageOf([&] { t.createCompany(NewCompany{"ABC", "Deneme"}); });
    ASSERT_TRUE(QDir().rename(moved, data));
    EXPECT_NE(missing.find("Şirket dizini oluşturulamadı"), std::string::npos) << missing;
    EXPECT_NE(missing.find("Veri dizini bulunamadı"), std::string::npos) << missing;

    if (::geteuid() != 0) { // root writes anywhere
        QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner);
        const std::string denied = messageOf([&] { t.createCompany(NewCompany{"ABC", "Deneme"}); });
        QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_NE(denied.find("yazma izniniz yok"), std::string::npos) << denied;
    }

    ASSERT_TRUE(QDir().mkdir(t.install.companyDirectory("ABC")));
    const std::string exists = messageOf([&] { t.createCompany(NewCompany{"ABC", "Deneme"}); });
    EXPECT_NE(exists.find("önceden kayıt edilmiş dizin var"), std::string::npos) << exists;
}

TEST(CompanyCreation, AFailureAfterTheDirectoryWasMadeRemovesItSoTheCodeStaysFree)
{
    TestInstallation t;
    FailingWrites failing(t.global->connection(), "Sirket", "INSERT");
    EXPECT_THROW(t.createCompany(NewCompany{"ABC", "Deneme"}), AppError);
    EXPECT_FALSE(QFileInfo::exists(t.install.companyDirectory("ABC")));
    EXPECT_FALSE(t.global->CompanyCodeExists("ABC"));

    failing.stop();
    t.createCompany(NewCompany{"ABC", "Deneme"});
    EXPECT_TRUE(QFileInfo::exists(t.install.companyDirectory("ABC") + "/Ayar.ini"));
    EXPECT_TRUE(t.global->CompanyCodeExists("ABC"));
}

TEST(CompanyCreation, AProgramKilledAnywhereInACreationLeavesTheCodeFreeOrTheCompanyWhole)
{
    TestInstallation t;
    const auto create = [&](const QString& code) {
        return [&t, code](StoreSession& session, GlobalData& global) {
            createCompany(session, global, t.install, NewCompany{code, QStringLiteral("Deneme")});
        };
    };
    // How long a program takes to start and make a company, unkilled.
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(killedAfter(t, std::chrono::seconds(60), create(QStringLiteral("OLCU"))));
    const qint64 whole = timer.nsecsElapsed() / 1000;
    int killed = 0;
    for (int i = 0; i < 12; ++i) {
        const QString code = QStringLiteral("K%1").arg(i);
        killed += killedAfter(t, std::chrono::microseconds(whole * i / 10), create(code));
        t.global->sirket().refresh();
        if (t.global->CompanyCodeExists(code)) {
            CompanyData opened(t.session, t.install, code);
            EXPECT_TRUE(opened.table(QStringLiteral("Cari")).isEmpty());
        } else {
            // What the killed program left is cleared and the code is made.
            t.createCompany(NewCompany{code, QStringLiteral("Yeniden")});
            EXPECT_TRUE(t.global->CompanyCodeExists(code)) << code.toStdString();
        }
    }
    EXPECT_GE(killed, 3); // most of the moments fall within the run; a slower first run skews a few
    // No directory but the companies' (a work directory killed before it was marked is hidden
    // and cleared a minute later).
    QStringList expected{QStringLiteral("OLCU")};
    for (int i = 0; i < 12; ++i)
        expected << QStringLiteral("K%1").arg(i);
    expected.sort();
    QStringList found =
        QDir(t.install.dataDirectory()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    found.sort();
    EXPECT_EQ(found, expected);
}

TEST(CompanyCreation, ACodeTypedWithTheOtherIStillFindsItsCompanyWhenOnlyOneFits)
{
    TestInstallation t;
    for (const char* code : {"FIRMA1", "KIRIK", "KİRIK", "ŞUBE"})
        t.createCompany(NewCompany{QString::fromUtf8(code), "Deneme"});
    GlobalData& g = *t.global;
    EXPECT_EQ(g.CompanyCodeTyped("FIRMA1"), "FIRMA1");
    // Small letters typed with Turkish capitals on: "firma1" became FİRMA1.
    EXPECT_EQ(g.CompanyCodeTyped("FİRMA1"), "FIRMA1");
    EXPECT_EQ(g.CompanyCodeTyped("fırma1"), "FIRMA1");
    EXPECT_EQ(g.CompanyCodeTyped("şube"), "ŞUBE");
    // Two companies that differ only there: the one typed exactly, else none.
    EXPECT_EQ(g.CompanyCodeTyped("KİRIK"), "KİRIK");
    EXPECT_EQ(g.CompanyCodeTyped("KİRİK"), "");
    EXPECT_EQ(g.CompanyCodeTyped("FIRMA2"), "");
    EXPECT_EQ(g.CompanyCodeTyped(""), "");
}

TEST(CompanyCreation, ATitleIsStoredWholeOrRefusedWithItsReason)
{
    TestInstallation t;
    const std::string tooLong = messageOf([&] {
        t.createCompany(NewCompany{"UZUN", QString(500, QLatin1Char('A'))});
    });
    EXPECT_NE(tooLong.find("Şirket ünvanı en çok 30 karakter olabilir."), std::string::npos)
        << tooLong;
    const std::string control = messageOf([&] {
        t.createCompany(NewCompany{"KACIS", QStringLiteral("Deneme\x1b[2J Ltd.")});
    });
    EXPECT_NE(control.find("kullanılamayan bir karakter"), std::string::npos) << control;
    EXPECT_FALSE(t.global->CompanyCodeExists("UZUN"));
    EXPECT_FALSE(t.global->CompanyCodeExists("KACIS"));
    t.createCompany(NewCompany{"TAM", QString(30, QLatin1Char('Z'))});
    Table& sirket = t.global->sirket();
    sirket.refresh();
    ASSERT_TRUE(sirket.findKey({"TAM"}));
    EXPECT_EQ(sirket["Aciklama"].asString(), QString(30, QLatin1Char('Z')));
}
