#pragma once
#include <QStringList>

class AccountService;
class Database;
class PurchaseService;

// velarin-service --db PATH codes course|material ID [COUNT]
//                           demo on|off
//                           account EMAIL PASSWORD [NAME] [PHONE]
//                           release EMAIL
// Returns the process exit code; prints results on standard output, errors on standard error.
int runAdminCommand(const QStringList& args, Database& db, AccountService& accounts,
                    PurchaseService& purchases);
