#pragma once

#include <QStringList>
#include <vector>

class StoreSession;
struct TableDef;

class Connection;

// Checks a directory against the tables it should hold: every table present with its fields
// (name, kind, size, required) and indexes, every table openable, nothing the program does not
// declare (see foreignObjects), and the database's own integrity check. Returns the problems in
// plain words; empty when all is well.
QStringList checkDirectory(StoreSession& session, const QString& directory,
                           const std::vector<TableDef>& expected);
// Whether a problem checkDirectory named is the database's own integrity check failing (the
// file is damaged), not a table or definition that differs.
bool isIntegrityProblem(const QString& problem);

// Tables, views and triggers in a database that `expected` and the store's own bookkeeping do
// not declare, one problem each. A trigger may change every posting behind the program's back,
// so such a database is never taken as sound.
QStringList foreignObjects(Connection& db, const std::vector<TableDef>& expected);
