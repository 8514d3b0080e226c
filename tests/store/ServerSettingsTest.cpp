#include "store/ServerSettings.h"
#include "store/AppError.h"
#include "store/IniFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ServerSettings, AConnectionStringOrTheKeys)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath("Users.ini"));
    // Books in files: nothing to connect to.
    EXPECT_FALSE(ServerSettings::read(ini));

    ini.writeString("SERVER", "PGSUNUCU",
                    "host=/run/postgresql port = 5433 dbname='defter ofis' user=muhasebe "
                    "sslmode=require application_name='d\\'v'");
    std::optional<ServerSettings> s = ServerSettings::read(ini);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->host, "/run/postgresql");
    EXPECT_EQ(s->port, 5433);
    EXPECT_EQ(s->database, "defter ofis");
    EXPECT_EQ(s->user, "muhasebe");
    EXPECT_EQ(s->options, "sslmode='require';application_name='d\\'v'");

    ini.removeKey("SERVER", "PGSUNUCU");
    ini.writeStrings(
        "SERVER", {{"PGHOST", "sunucu.ofis"}, {"PGVERITABANI", "dulvet"}, {"PGKULLANICI", "ali"}});
    s = ServerSettings::read(ini);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->host, "sunucu.ofis");
    EXPECT_EQ(s->port, 5432);
    EXPECT_EQ(s->database, "dulvet");
}

TEST(ServerSettings, PasswordsAndMalformedStringsAreRefused)
{
    for (const char* bad :
         {"host=x dbname=d password=gizli", "host=x dbname", "dbname='açık",
          "host=x port=99999 dbname=d", "host=x port=abc dbname=d", "host=x", "=d",
          // A value that would carry a password or a second database past the parser, and
          // options that are not known.
          "host=x dbname=rel user=dulvet sslmode='disable;password=geheim'",
          "host=x dbname=rel sslmode='disable;dbname=postgres'", "host=x dbname=d sslmode=hayir",
          "host=x dbname=d service=ofis", "host=x dbname=d options='-c search_path=x'",
          "host=x dbname=d passfile=/tmp/p", "host=x dbname='d\x1b'",
          "host=x dbname=d connect_timeout=on"}) {
        EXPECT_THROW(ServerSettings::parse(QString::fromUtf8(bad)), AppError) << bad;
    }
    try {
        ServerSettings::parse("dbname=d PASSWORD=x");
        FAIL() << "a password was taken";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), "Users.ini içinde sunucu parolası tutulmaz.");
    }
    QTemporaryDir dir;
    IniFile ini(dir.filePath("Users.ini"));
    ini.writeStrings("SERVER", {{"PGVERITABANI", "d"}, {"PGPAROLA", "gizli"}});
    EXPECT_THROW(ServerSettings::read(ini), AppError);
}
