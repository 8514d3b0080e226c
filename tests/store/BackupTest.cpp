#include "store/Backup.h"
#include "store/AppError.h"
#include "store/CompanyData.h"
#include "store/CompanySchema.h"
#include "store/DatabaseCheck.h"
#include "store/DemoBooks.h"
#include "store/GlobalData.h"
#include "store/InstallSettings.h"
#include "store/Installation.h"
#include "store/StoreSession.h"
#include "support/Installation.h"
#include "support/KilledProgram.h"
#include "support/QtPrinters.h"

#include "store/TurkishCollation.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

std::vector<SqlRow> allRows(Connection& db, const QString& table)
{
    return db.select(QStringLiteral("SELECT * FROM %1 ORDER BY \"Nosu\"").arg(sqlName(table)));
}

// An archive of the first form (whole files, no sizes or digests) holding `database` as
// company ABC's.
void firstFormArchive(const QString& archive, const QString& database)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(archive).path()));
    QFile source(database);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(archive).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE bilgi (anahtar TEXT PRIMARY KEY, deger TEXT);"
                           "CREATE TABLE dosyalar (sirket TEXT, ad TEXT, veri BLOB);"
                           "CREATE TABLE sirketler (kod TEXT PRIMARY KEY, kayit TEXT);"
                           "INSERT INTO bilgi VALUES ('kapsam', 'sirket');"
                           "INSERT INTO sirketler VALUES ('ABC', '{\"Aciklama\":\"Eski\"}');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO dosyalar VALUES ('ABC', 'dulvet.db', ?)", -1, &st, nullptr);
    sqlite3_bind_blob(st, 1, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void execSql(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

} // namespace

TEST(Backup, RestoredCompanyEqualsTheOriginalTableByTable)
{
    TestInstallation t;
    InstallSettings& install = t.install;
    StoreSession& session = t.session;
    GlobalData& global = *t.global;
    t.createCompany(NewCompany{"ABC", "Deneme Ltd."});
    {
        CompanyData company(session, install, "ABC");
        fillDemoBooks(company, DemoSize::small(), [](const QString&) {});
        // Another workstation keeps a connection open while the backup runs.
        const QString archive =
            backupCompanies(session, global, install, "ABC", defaultBackupDirectory(install));
        EXPECT_TRUE(QFileInfo(archive).fileName().startsWith("Yedek-ABC-"));
    }
    const auto backups = listBackups(defaultBackupDirectory(install));
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].companies, QStringList({"ABC"}));

    EXPECT_THROW(restoreCompany(session, global, install, backups[0].path, "ABC", "ABC"), AppError);
    EXPECT_THROW(restoreCompany(session, global, install, backups[0].path, "ABC", "YENI", "YENI"),
                 AppError);
    EXPECT_THROW(restoreCompany(session, global, install, backups[0].path, "ABC", "../X"),
                 AppError);
    restoreCompany(session, global, install, backups[0].path, "ABC", "YENI");

    Connection original(session, install.companyDirectory("ABC"));
    Connection restored(session, install.companyDirectory("YENI"));
    for (const TableDef& def : companyTableDefs()) {
        const auto a = allRows(original, def.name);
        const auto b = allRows(restored, def.name);
        EXPECT_EQ(a, b) << def.name.toStdString();
    }
    EXPECT_EQ(CompanySettings::read(install.companyDirectory("YENI")).tlAyar, 1);
    global.sirket().refresh();
    ASSERT_TRUE(global.sirket().findKey({"YENI"}));
    EXPECT_EQ(global.sirket()["Aciklama"].asString(), "Deneme Ltd.");
    EXPECT_EQ(global.sirket()["Kutuk"].asString(), install.companyDirectory("YENI"));
    CompanyData opened(session, install, "YENI");
    EXPECT_GT(opened.table("Cari").recordCount(), 0);

    // The whole data directory in one archive.
    const QString whole =
        backupCompanies(session, global, install, QString(), defaultBackupDirectory(install));
    const BackupInfo info = readBackupInfo(whole);
    EXPECT_TRUE(info.whole);
    EXPECT_EQ(info.companies, QStringList({"ABC", "YENI"}));
    EXPECT_THROW(readBackupInfo(install.companyDirectory("ABC") + "/Ayar.ini"), AppError);
}

namespace {

// An installation with the small demo books in company ABC.
struct BackupFixture : ::testing::Test {
    TestInstallation t;
    void SetUp() override
    {
        t.createCompany(NewCompany{"ABC", "Deneme Ltd."});
        CompanyData company(t.session, t.install, "ABC");
        fillDemoBooks(company, DemoSize::small(), [](const QString&) {});
    }
    QString backup(const BackupLimits& limits = {})
    {
        return backupCompanies(t.session, *t.global, t.install, "ABC",
                               defaultBackupDirectory(t.install), limits);
    }
    // What the backup directory holds, hidden work directories included.
    QStringList backupDirectory() const
    {
        return QDir(defaultBackupDirectory(t.install))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    void expectSameTables(const QString& a, const QString& b)
    {
        Connection original(t.session, t.install.companyDirectory(a));
        Connection restored(t.session, t.install.companyDirectory(b));
        for (const TableDef& def : companyTableDefs())
            EXPECT_EQ(allRows(original, def.name), allRows(restored, def.name))
                << def.name.toStdString();
    }
};

} // namespace

TEST_F(BackupFixture, ADatabaseLargerThanTheArchivesLongestValueIsStoredInChunks)
{
    // On a server the archive holds the same database file, made from the server's tables.
    if (!t.session.server()) {
        const qint64 size = QFileInfo(t.install.companyDirectory("ABC") + "/dulvet.db").size();
        ASSERT_GT(size, 4 * 65536);
    }
    // The archive takes no value over 64 KiB: the database goes in 16 KiB chunks.
    const QString archive = backup({16384, 65536});
    restoreCompany(t.session, *t.global, t.install, archive, "ABC", "YENI");
    expectSameTables("ABC", "YENI");

    // A chunk the archive cannot take stops the backup; nothing is left behind.
    const QStringList before = backupDirectory();
    EXPECT_THROW(backup({131072, 65536}), AppError);
    EXPECT_EQ(backupDirectory(), before);
}

TEST_F(BackupFixture, ADamagedCompanyIsRefusedAndNoArchiveIsLeft)
{
    if (t.session.server()) GTEST_SKIP() << "a database file's own case";
    {
        // Rows written under a different order than the store's: the indexes on customer codes
        // and titles are out of order, as after a damaged write.
        sqlite3* db = nullptr;
        ASSERT_EQ(
            sqlite3_open(
                QFile::encodeName(t.install.companyDirectory("ABC") + "/dulvet.db").constData(),
                &db),
            SQLITE_OK);
        const auto reversed = [](void*, int a, const void* pa, int b, const void* pb) {
            const int n = std::memcmp(pa, pb, size_t(std::min(a, b)));
            return n != 0 ? -n : b - a;
        };
        for (const char* name : {TurkishCollation::kFolded, TurkishCollation::kCased})
            sqlite3_create_collation(db, name, SQLITE_UTF8, nullptr, reversed);
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO \"Cari\" (\"CariNo\", \"Unvani\") "
                               "VALUES ('M1', 'Mmm'), ('C1', 'Ccc'), ('T1', 'Ttt')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    try {
        backup();
        FAIL() << "a damaged company was backed up";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains("ABC veritabanı bozuk")) << e.what();
    }
    EXPECT_TRUE(backupDirectory().isEmpty()) << backupDirectory().join(' ').toStdString();
}

TEST_F(BackupFixture, AnArchiveWhoseContentWasChangedIsNotRestored)
{
    const QString archive = backup({16384, 0});
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(archive).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "UPDATE parcalar SET veri = zeroblob(16384) WHERE sira = 3",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    EXPECT_THROW(restoreCompany(t.session, *t.global, t.install, archive, "ABC", "YENI"), AppError);
    EXPECT_FALSE(QFileInfo::exists(t.install.companyDirectory("YENI")));
    EXPECT_FALSE(t.global->CompanyCodeExists("YENI"));
}

TEST_F(BackupFixture, ArchivesOfTheFirstFormWithWholeFilesStillRestore)
{
    if (t.session.server()) GTEST_SKIP() << "archives of the first form came from database files";
    const QString archive = defaultBackupDirectory(t.install) + "/Yedek-ABC-eski.dvy";
    firstFormArchive(archive, t.install.companyDirectory("ABC") + "/dulvet.db");
    EXPECT_EQ(readBackupInfo(archive).companies, QStringList({"ABC"}));
    restoreCompany(t.session, *t.global, t.install, archive, "ABC", "ESKI");
    expectSameTables("ABC", "ESKI");
}

TEST_F(BackupFixture, ARestoreKilledAnywhereLeavesTheCodeFreeOrTheCompanyWhole)
{
    const QString archive = backup();
    const auto restore = [&](const QString& code) {
        return [this, archive, code](StoreSession& session, GlobalData& global) {
            restoreCompany(session, global, t.install, archive, QStringLiteral("ABC"), code);
        };
    };
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(killedAfter(t, std::chrono::seconds(60), restore(QStringLiteral("OLCU"))));
    const qint64 whole = timer.nsecsElapsed() / 1000;
    int killed = 0;
    for (int i = 0; i < 10; ++i) {
        const QString code = QStringLiteral("RK%1").arg(i);
        killed += killedAfter(t, std::chrono::microseconds(whole * i / 8), restore(code));
        t.global->sirket().refresh();
        if (!t.global->CompanyCodeExists(code)) {
            // What the killed program left is cleared and the company restored.
            restoreCompany(t.session, *t.global, t.install, archive, "ABC", code);
            ASSERT_TRUE(t.global->CompanyCodeExists(code)) << code.toStdString();
        }
        expectSameTables("ABC", code);
    }
    EXPECT_GE(killed, 3); // most of the moments fall within the run; a slower first run skews a few
}

TEST_F(BackupFixture, WhatTheCheckRefusesIsNeitherBackedUpNorRestored)
{
    if (t.session.server()) GTEST_SKIP() << "a database file's own case";
    const QString database = t.install.companyDirectory("ABC") + "/dulvet.db";
    const auto messageOf = [&] {
        try {
            backup();
        } catch (const AppError& e) {
            return e.message() + " | " + e.detail();
        }
        return QStringLiteral("yedek alındı");
    };
    QTemporaryDir work;
    const QString spare = work.filePath("dulvet.db");
    ASSERT_TRUE(QFile::copy(database, spare));

    // A trigger that changes every posting, a view and a table of no one's: the check names
    // each, the backup refuses them.
    execSql(database, "CREATE TRIGGER sinsi AFTER INSERT ON \"CarHar\" BEGIN UPDATE \"CarHar\" "
                      "SET \"Borc\" = \"Borc\" * 10 WHERE \"Nosu\" = new.\"Nosu\"; END;"
                      "CREATE VIEW gorunum AS SELECT 1; CREATE TABLE fazla (a)");
    const QStringList problems =
        checkDirectory(t.session, t.install.companyDirectory("ABC"), companyTableDefs());
    EXPECT_TRUE(problems.contains("Programın tanımadığı tetikleyici: sinsi"))
        << problems.join('\n').toStdString();
    EXPECT_TRUE(problems.contains("Programın tanımadığı görünüm: gorunum"));
    EXPECT_TRUE(problems.contains("Programın tanımadığı tablo: fazla"));
    const QStringList before = backupDirectory();
    QString refused = messageOf();
    EXPECT_TRUE(refused.contains("ABC veritabanı denetimden geçmedi")) << refused.toStdString();
    EXPECT_TRUE(refused.contains("tetikleyici: sinsi")) << refused.toStdString();
    EXPECT_EQ(backupDirectory(), before);

    // An archive whose database holds a trigger is not restored, and the code stays free.
    execSql(spare, "CREATE TRIGGER sinsi AFTER INSERT ON \"CarHar\" BEGIN SELECT 1; END");
    const QString archive = work.filePath("Yedek-ABC-tetik.dvy");
    firstFormArchive(archive, spare);
    try {
        restoreCompany(t.session, *t.global, t.install, archive, "ABC", "YENI");
        ADD_FAILURE() << "restored";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains("programın tanımadığı nesneler")) << e.what();
        EXPECT_TRUE(e.detail().contains("sinsi")) << e.what();
    }
    EXPECT_FALSE(t.global->CompanyCodeExists("YENI"));
    EXPECT_FALSE(QFileInfo::exists(t.install.companyDirectory("YENI")));

    // An empty file where the database should be is not this program's: never "backed up".
    {
        QFile empty(database);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    refused = messageOf();
    EXPECT_TRUE(refused.contains("bu programın tablo dosyası değil")) << refused.toStdString();
    EXPECT_TRUE(refused.contains(database)) << refused.toStdString();
    EXPECT_EQ(backupDirectory(), before);

    // A file that is no database at all: the message names SQLite's cause, not "not an error".
    {
        QFile garbage(database);
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
        garbage.write(QByteArray(8192, 'x'));
    }
    refused = messageOf();
    EXPECT_FALSE(refused.contains("not an error")) << refused.toStdString();
    EXPECT_TRUE(refused.contains("not a database")) << refused.toStdString();
    EXPECT_EQ(backupDirectory(), before);
}
