// Backup archives as a damaged disk or another program may leave them: the archive's own tables,
// its chunk table and the companies' records (JSON). Reading an archive's facts and restoring a
// company from it either succeed or refuse with a message; nothing half restored stays behind.
#include "FuzzTarget.h"
#include "store/AppError.h"
#include "store/Backup.h"
#include "store/GlobalData.h"
#include "store/InstallSettings.h"
#include "store/Installation.h"
#include "store/StoreSession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <sqlite3.h>

namespace {

struct Books {
    QTemporaryDir dir;
    std::unique_ptr<InstallSettings> install;
    std::unique_ptr<StoreSession> session;
    std::unique_ptr<GlobalData> global;
    Books()
    {
        session = std::make_unique<StoreSession>(dir.filePath(QStringLiteral("klt")));
        session->addPassword(masterPassword());
        initInstallation(*session, dir.path(), dir.filePath(QStringLiteral("veri")));
        install = std::make_unique<InstallSettings>(dir.path());
        global = std::make_unique<GlobalData>(*session, install->dataDirectory());
    }
};

// A small archive of the chunked form: one company whose database is a few bytes.
QByteArray archiveSeed(const char* record, const QByteArray& database)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.dvy"));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE bilgi (anahtar TEXT PRIMARY KEY, deger TEXT);"
                 "CREATE TABLE dosyalar (sirket TEXT, ad TEXT, boyut INTEGER, ozet TEXT);"
                 "CREATE TABLE parcalar (dosya INTEGER, sira INTEGER, veri BLOB, PRIMARY KEY "
                 "(dosya, sira));"
                 "CREATE TABLE sirketler (kod TEXT PRIMARY KEY, kayit TEXT);"
                 "INSERT INTO bilgi VALUES ('olusturma', '2026-12-01T10:00:00'), ('kapsam', "
                 "'sirket'), ('surum', '2');",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO sirketler VALUES ('ABC', ?)", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, record, -1, SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_exec(db, "INSERT INTO dosyalar VALUES ('ABC', 'dulvet.db', 0, '')", nullptr, nullptr,
                 nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO parcalar VALUES (1, 0, ?)", -1, &st, nullptr);
    sqlite3_bind_blob(st, 1, database.constData(), int(database.size()), SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_close(db);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Books books;
    const QString path = books.dir.filePath(QStringLiteral("Yedek-ABC.dvy"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(fuzzBytes(data, size));
    }
    try {
        readBackupInfo(path);
    } catch (const AppError&) {
    }
    listBackups(books.dir.path());
    static int inputs = 0;
    const QString code = QStringLiteral("F%1").arg(++inputs);
    try {
        restoreCompany(*books.session, *books.global, *books.install, path, QStringLiteral("ABC"),
                       code);
    } catch (const AppError&) {
        // Refused: neither a record nor a directory of the code stays.
        if (books.global->CompanyCodeExists(code) ||
            QFileInfo::exists(books.install->companyDirectory(code)))
            std::abort();
    }
    return 0;
}

std::vector<QByteArray> fuzzSeeds()
{
    return {archiveSeed(R"({"Aciklama":"Deneme","STOK":"E","Yil":2026})", "SQLite format 3"),
            archiveSeed(R"({"SKodu":"../X","Kutuk":"/etc","Aciklama":1e999})", QByteArray(64, 0)),
            "SQLite format 3\0"};
}
