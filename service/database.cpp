/*
 * Wraps one SQLite connection: SQL goes in with positional parameters, and rows come out as copies
 * that outlive their statement. query and run take the connection's lock, prepare a Statement,
 * bind its parameters and step it to the end; the Statement finalizes itself on every way out,
 * exceptions included. Transaction holds the same recursive lock until it ends, so calls from its
 * own thread pass while other threads wait.
 */
#include "database.h"

#include <sqlite3.h>

namespace {
// The message is the connection's latest, so call this before anything else uses the connection.
[[noreturn]] void fail(sqlite3* db, const char* what)
{
    throw DatabaseError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
}
} // namespace

Row::Row(std::shared_ptr<const std::vector<QByteArray>> names, std::vector<QVariant> values)
    : m_names(std::move(names)), m_values(std::move(values))
{}

const QVariant& Row::value(const char* name) const
{
    // The first match wins: if a join yields two columns called id, the second can only be read
    // through an alias.
    for (size_t i = 0; i < m_names->size(); ++i)
        if ((*m_names)[i] == name)
            return m_values[i];
    throw DatabaseError(std::string("no column named ") + name);
}

Statement::Statement(sqlite3* db, const char* sql) : m_db(db)
{
    // The destructor does not run when a constructor throws, but SQLite leaves m_stmt null on a
    // failed prepare, so nothing leaks.
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
        fail(db, "prepare");
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement& Statement::bind(int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    // In Qt 6 a variant holding a null QString is not itself null: it goes to the default branch
    // and is stored as empty text. Pass an empty QVariant for SQL NULL.
    if (value.isNull() || !value.isValid()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite take its own copy; bytes is gone before the statement
            // is stepped.
            rc = sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, text.constData(), int(text.size()),
                                   SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        fail(m_db, "bind");
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(m_db, "step");
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QByteArray Statement::columnName(int index) const
{
    return QByteArray(sqlite3_column_name(m_stmt, index));
}

bool Statement::columnIsNull(int index) const
{
    return sqlite3_column_type(m_stmt, index) == SQLITE_NULL;
}

qint64 Statement::columnInt(int index) const
{
    return sqlite3_column_int64(m_stmt, index);
}

QString Statement::columnText(int index) const
{
    // Fetch the text before its size: the fetch may convert the value to UTF-8, and the size must
    // be that of the converted form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
    const int size = sqlite3_column_bytes(m_stmt, index);
    return text ? QString::fromUtf8(text, size) : QString();
}

QVariant Statement::column(int index) const
{
    // The type follows the value in this row, not the column's declaration, so one column can give
    // an integer in one row and text in the next.
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_stmt, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, index));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, index));
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, index)));
    }
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(columnText(index));
    }
}

Database::Database(const QString& path)
{
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a connection, which holds the message and must be
        // closed here, as the destructor will not run.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError("open " + path.toStdString() + ": " + message);
    }
    sqlite3_busy_timeout(m_db, 5000);
    // SQLite keeps this setting per connection, so it has to be made on every open.
    exec("PRAGMA foreign_keys = ON");
    // WAL lets other processes read during a write; an in-memory database cannot use it.
    if (path != QLatin1String(":memory:"))
        exec("PRAGMA journal_mode = WAL");
}

Database::~Database()
{
    sqlite3_close(m_db);
}

void Database::exec(const char* sql)
{
    auto guard = lock();
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "exec failed";
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

std::vector<Row> Database::query(const char* sql, const std::vector<QVariant>& params)
{
    auto guard = lock();
    Statement stmt(m_db, sql);
    // SQLite counts parameters from 1 but columns from 0, so params[0] fills the first
    // placeholder.
    for (size_t i = 0; i < params.size(); ++i)
        stmt.bind(int(i) + 1, params[i]);
    // All rows of one result share this list of names.
    auto names = std::make_shared<std::vector<QByteArray>>();
    for (int c = 0; c < stmt.columnCount(); ++c)
        names->push_back(stmt.columnName(c));
    std::vector<Row> rows;
    while (stmt.step()) {
        std::vector<QVariant> values;
        values.reserve(names->size());
        for (int c = 0; c < stmt.columnCount(); ++c)
            values.push_back(stmt.column(c));
        rows.emplace_back(names, std::move(values));
    }
    return rows;
}

std::optional<Row> Database::queryOne(const char* sql, const std::vector<QVariant>& params)
{
    auto rows = query(sql, params);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

int Database::run(const char* sql, const std::vector<QVariant>& params)
{
    auto guard = lock();
    Statement stmt(m_db, sql);
    for (size_t i = 0; i < params.size(); ++i)
        stmt.bind(int(i) + 1, params[i]);
    while (stmt.step()) {
    }
    // The count belongs to the connection's latest INSERT, UPDATE or DELETE, so it has meaning
    // only after one of those. The lock is still held, so no other thread's write can change it
    // first.
    return sqlite3_changes(m_db);
}

// The id belongs to the connection and no lock is taken here: hold a Transaction or the lock from
// the insert to this call, or another thread's insert may supply the id.
qint64 Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

Transaction::Transaction(Database& db) : m_db(db), m_lock(db.lock())
{
    // IMMEDIATE takes the write lock at once, so what is read inside cannot change before the
    // write. Transactions do not nest: the recursive lock would let the same thread in, but SQLite
    // refuses a second BEGIN.
    m_db.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    // This may run while an exception unwinds, when a second one would end the process, so a
    // failed rollback is swallowed. m_lock is released only after this body.
    if (!m_done) {
        try {
            m_db.exec("ROLLBACK");
        } catch (const DatabaseError&) {
        }
    }
}

void Transaction::commit()
{
    m_db.exec("COMMIT");
    // Set only once COMMIT has succeeded; if it throws, the destructor still rolls back.
    m_done = true;
}
