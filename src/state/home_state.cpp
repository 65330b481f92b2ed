/*
 * Builds the first state and gives HomeState its equality, hash and text form. These three expand
 * VELARIN_HOME_STATE_FIELDS, and overloads of describe and hashField pick the treatment by field
 * type, so a new field type needs a fitting overload. Equality and hash both treat records and
 * lists by pointer and must stay in step, or equal states could hash differently. Changes go
 * through rebuild, which leaves the state it starts from untouched.
 */
#include "state/home_state.h"

#include <QDebug>
#include <QHashFunctions>

namespace velarin {

// Qt's own overloads beside this namespace's (which would hide them).
using ::qHash;

namespace {

QString describe(bool value)
{
    // Without this overload a bool would convert to double and print as 1 or 0.
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString describe(const QString& value)
{
    return QLatin1Char('"') + value + QLatin1Char('"');
}

QString describe(const Notice& notice)
{
    if (notice.isEmpty())
        return QStringLiteral("none");
    return QStringLiteral("%1 \"%2\" (request %3)")
        .arg(int(notice.kind))
        .arg(notice.key)
        .arg(notice.request);
}

QString describe(double value)
{
    // QString::number keeps six significant digits by default: 1.1 prints as "1.1" and 4.0 as "4".
    return QString::number(value);
}

template <class Record> QString describe(const std::shared_ptr<const Record>& record)
{
    // The pointer is not checked, so a record in a state must not be null.
    return QString::fromUtf8(record->toJson().toJsonText());
}

// More specialised than the record template above, so lists come here; an empty one prints as
// "[]".
template <class Record> QString describe(const std::shared_ptr<const QList<Record>>& list)
{
    QStringList items;
    items.reserve(list->size());
    for (const Record& record : *list)
        items.append(QString::fromUtf8(record.toJson().toJsonText()));
    return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Shared fields hash by identity, like their equality.
template <class T> size_t hashField(const std::shared_ptr<const T>& value, size_t seed)
{
    return qHash(value.get(), seed);
}

template <class T> size_t hashField(const T& value, size_t seed)
{
    return qHash(value, seed);
}

} // namespace

HomeState HomeState::initial()
{
    auto fields = std::make_shared<Fields>();
    fields->isLoading = false;
    fields->isLoadingLectures = false;
    fields->isLogout = false;
    fields->animationNum1 = 1.1;
    fields->animationNum2 = 4.0;
    // Each shared field gets a real object, even if empty, because readers dereference them
    // without a null check. The notice and the subscription message keep their own defaults.
    fields->loginResponse = std::make_shared<const LoginModel>();
    HomeModel home;
    home.slider = QStringList();
    home.info = InfoModel();
    fields->homeResponse = std::make_shared<const HomeModel>(std::move(home));
    fields->myCourses = makeList<CatalogueEntry>();
    fields->countries = makeList<CatalogueEntry>();
    fields->universities = makeList<CatalogueEntry>();
    fields->levels = makeList<CatalogueEntry>();
    fields->courses = makeList<CatalogueEntry>();
    fields->subjects = makeList<CatalogueEntry>();
    fields->lectures = makeList<CatalogueEntry>();
    fields->categories = makeList<CatalogueEntry>();
    fields->mySubjects = makeList<MaterialModel>();
    fields->newsFeedWithPagination = std::make_shared<const NewsFeedWithPaginationModel>();
    fields->newsFeed = makeList<NewsFeedModel>();
    fields->quizWithPagination = std::make_shared<const QuizWithPaginationModel>();
    fields->quiz = makeList<QuizModel>();
    return HomeState(std::move(fields));
}

// Two default-made states are not equal: each has its own lists and records, and those compare by
// pointer.
HomeState::HomeState() : HomeState(initial()) {}

bool HomeState::operator==(const HomeState& other) const
{
    if (d == other.d)
        return true;
        // shared_ptr's == compares the pointers: records and lists by identity.
#define VELARIN_X(Type, name, setter)                                                              \
    if (!(d->name == other.d->name))                                                               \
        return false;
    // Expands to one check per field and returns at the first that differs.
    VELARIN_HOME_STATE_FIELDS(VELARIN_X)
#undef VELARIN_X
    return true;
}

HomeStateBuilder HomeState::toBuilder() const
{
    return HomeStateBuilder(*this);
}

HomeState HomeState::rebuild(const std::function<void(HomeStateBuilder&)>& update) const
{
    HomeStateBuilder builder = toBuilder();
    builder.update(update);
    return builder.build();
}

QString HomeState::toString() const
{
    QStringList parts;
// #name turns the field's name into text, so the first part of an initial state is
// "isLoading=false".
#define VELARIN_X(Type, name, setter) parts.append(QStringLiteral(#name "=") + describe(d->name));
    VELARIN_HOME_STATE_FIELDS(VELARIN_X)
#undef VELARIN_X
    return QStringLiteral("HomeState {") + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

size_t qHash(const HomeState& state, size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
// Each field is hashed with seed 0 and then mixed into the running seed, so the order of the
// fields matters.
#define VELARIN_X(Type, name, setter) seed = combine(seed, hashField(state.name(), 0));
    VELARIN_HOME_STATE_FIELDS(VELARIN_X)
#undef VELARIN_X
    return seed;
}

QDebug operator<<(QDebug debug, const HomeState& state)
{
    // Restores the stream's settings on return, so noquote() does not affect what the caller
    // prints next.
    QDebugStateSaver saver(debug);
    debug.noquote() << state.toString();
    return debug;
}

} // namespace velarin
