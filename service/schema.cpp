/*
 * Lays down the service's SQLite tables and indexes in one script. The catalogue runs from
 * categories, countries, universities and levels through courses and materials to lectures, while
 * tokens, password resets, used codes and subscriptions point to accounts. Since each statement
 * says IF NOT EXISTS, a column edited here does not reach a database that already has the table.
 */
#include "schema.h"
#include "database.h"

// SQLite enforces the REFERENCES clauses only while foreign_keys is on for the connection. With it
// on, parent rows must be inserted before their children, the order the seeder follows.
void createSchema(Database& db)
{
    // In codes and subscriptions, target_id has no REFERENCES because kind decides whether it
    // means a course or a material. A code is unused while used_by is null, and code_hash as
    // primary key makes a repeated code clash. starts_at and ends_at are integers in seconds,
    // compared directly with the clock; the other times are text. Emails that differ only in ASCII
    // case count as the same, while UNIQUE on mobile_id still lets many rows hold null.
    db.exec(R"sql(
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS categories (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, type TEXT NOT NULL, color TEXT NOT NULL,
  img TEXT NOT NULL, position INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS countries (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, color TEXT NOT NULL, img TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS universities (
  id INTEGER PRIMARY KEY, country_id INTEGER NOT NULL REFERENCES countries(id),
  name TEXT NOT NULL, color TEXT NOT NULL, img TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS levels (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, color TEXT NOT NULL, img TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS courses (
  id INTEGER PRIMARY KEY, category_id INTEGER NOT NULL REFERENCES categories(id),
  country_id INTEGER NOT NULL REFERENCES countries(id),
  university_id INTEGER NOT NULL REFERENCES universities(id),
  level_id INTEGER NOT NULL REFERENCES levels(id), name TEXT NOT NULL, price INTEGER NOT NULL,
  color TEXT NOT NULL, img TEXT NOT NULL, created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS courses_by_place ON courses(university_id, level_id, category_id);
CREATE TABLE IF NOT EXISTS materials (
  id INTEGER PRIMARY KEY, course_id INTEGER NOT NULL REFERENCES courses(id),
  name TEXT NOT NULL, price INTEGER NOT NULL, color TEXT NOT NULL, img TEXT NOT NULL,
  created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS materials_by_course ON materials(course_id);
CREATE TABLE IF NOT EXISTS lectures (
  id INTEGER PRIMARY KEY, material_id INTEGER NOT NULL REFERENCES materials(id),
  name TEXT NOT NULL, video_code TEXT NOT NULL UNIQUE, duration INTEGER NOT NULL,
  position INTEGER NOT NULL, created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS lectures_by_material ON lectures(material_id, position);
CREATE TABLE IF NOT EXISTS news (
  id INTEGER PRIMARY KEY, title TEXT NOT NULL, img TEXT, content TEXT NOT NULL,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS quizzes (
  id INTEGER PRIMARY KEY, title TEXT NOT NULL, link TEXT NOT NULL,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS slides (
  id INTEGER PRIMARY KEY, title TEXT NOT NULL, color TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, email TEXT NOT NULL UNIQUE COLLATE NOCASE,
  phone TEXT NOT NULL, password_hash TEXT NOT NULL, mobile_id TEXT UNIQUE,
  noti_id TEXT NOT NULL DEFAULT '', info TEXT NOT NULL DEFAULT '',
  status TEXT NOT NULL DEFAULT 'active', if_block TEXT NOT NULL DEFAULT '0',
  is_demo INTEGER NOT NULL DEFAULT 0, email_verified_at TEXT,
  created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS tokens (
  token_hash TEXT PRIMARY KEY, account_id INTEGER NOT NULL REFERENCES accounts(id),
  created_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS password_resets (
  id INTEGER PRIMARY KEY, account_id INTEGER NOT NULL REFERENCES accounts(id),
  requested_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS codes (
  code_hash TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('course', 'material')),
  target_id INTEGER NOT NULL, created_at TEXT NOT NULL,
  used_by INTEGER REFERENCES accounts(id), used_at TEXT);
CREATE TABLE IF NOT EXISTS subscriptions (
  id INTEGER PRIMARY KEY, account_id INTEGER NOT NULL REFERENCES accounts(id),
  kind TEXT NOT NULL CHECK (kind IN ('course', 'material')), target_id INTEGER NOT NULL,
  starts_at INTEGER NOT NULL, ends_at INTEGER NOT NULL, created_at TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS subscriptions_by_account ON subscriptions(account_id, kind);
)sql");
}
