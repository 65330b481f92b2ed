#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Raised for any SQLite failure; callers map it to a clean reply.
class DatabaseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One result row, read by column name: the column's own name, or its alias (AS) where the
// query joins tables or computes a value.
class Row
{
public:
    Row(std::shared_ptr<const std::vector<QByteArray>> names, std::vector<QVariant> values);
    // Throws DatabaseError when the query has no such column, so a misspelt name fails the
    // request instead of reading as null.
    const QVariant& value(const char* name) const;

private:
    std::shared_ptr<const std::vector<QByteArray>> m_names;
    std::vector<QVariant> m_values;
};

// One prepared statement with bound parameters; values are never spliced into SQL text.
class Statement
{
public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, const QVariant& value);
    // Steps once; false when there are no more rows.
    bool step();
    QVariant column(int index) const;
    qint64 columnInt(int index) const;
    QString columnText(int index) const;
    bool columnIsNull(int index) const;
    int columnCount() const;
    QByteArray columnName(int index) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// The service's single SQLite connection. Every use takes the lock, so request threads
// never share a statement; other processes (admin commands) meet the busy timeout.
class Database
{
public:
    explicit Database(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    std::unique_lock<std::recursive_mutex> lock() { return std::unique_lock(m_mutex); }

    void exec(const char* sql);
    // Runs a statement with positional parameters; returns every row.
    std::vector<Row> query(const char* sql, const std::vector<QVariant>& params = {});
    std::optional<Row> queryOne(const char* sql, const std::vector<QVariant>& params = {});
    // Runs a write; returns the number of changed rows.
    int run(const char* sql, const std::vector<QVariant>& params = {});
    qint64 lastInsertId() const;

    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
    std::recursive_mutex m_mutex;
};

// Begins a write transaction and rolls it back unless committed.
class Transaction
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();

private:
    Database& m_db;
    std::unique_lock<std::recursive_mutex> m_lock;
    bool m_done = false;
};
