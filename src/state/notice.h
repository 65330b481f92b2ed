#pragma once
#include <QHashFunctions>
#include <QString>
#include <cstddef>
#include <variant>

#include "core/translation.h"

namespace velarin {

// A message for the student, apart from the data the state holds: what kind it is, its text,
// and the request that caused it. The text is kept as its source (an English key, or the
// service's own words) and translated each time it is read, so a notice on screen follows a
// language switch.
struct Notice
{
    enum class Kind { None, Success, Failure, Info };

    Kind kind = Kind::None;
    QString key;
    // The event whose run produced it (its HomeEvent alternative and serial); npos and 0 for
    // a notice of no request in particular.
    std::size_t requestType = std::variant_npos;
    quint64 request = 0;

    static Notice success(QString key) { return {Kind::Success, std::move(key)}; }
    static Notice failure(QString key) { return {Kind::Failure, std::move(key)}; }
    static Notice info(QString key) { return {Kind::Info, std::move(key)}; }

    bool isEmpty() const { return kind == Kind::None; }
    QString text() const { return key.isEmpty() ? QString() : translate(key); }

    bool operator==(const Notice&) const = default;
};

inline size_t qHash(const Notice& notice, size_t seed = 0) noexcept
{
    return qHashMulti(seed, int(notice.kind), notice.key, notice.request);
}

} // namespace velarin
