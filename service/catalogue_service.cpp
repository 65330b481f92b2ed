/*
 * Reads the catalogue tables and shapes their rows into JSON lists for the client; nothing here
 * writes to the database. The list methods that take a form validate its ids first, then run one
 * query with bound values and convert each row through a shared record helper. lectures(), entry()
 * and courseOfMaterial() return plain values instead of a reply, for use by other code. Stored
 * texts may contain the placeholder {root}, which withRoot() replaces with the configured root
 * before they are sent.
 */
#include "catalogue_service.h"
#include "database.h"
#include "field_validator.h"

#include <QJsonDocument>

namespace {

// Keeps SQL NULL apart from empty text, where a plain toString() would turn both into "".
QJsonValue nullable(const QVariant& v)
{
    return v.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(v.toString());
}

// Rows of id, name, color, img in the catalogue list shape.
QJsonArray simpleList(const std::vector<Row>& rows)
{
    QJsonArray list;
    for (const Row& r : rows)
        list.append(QJsonObject{{QStringLiteral("id"), r.value("id").toLongLong()},
                                {QStringLiteral("name"), r.value("name").toString()},
                                {QStringLiteral("color"), r.value("color").toString()},
                                {QStringLiteral("img"), r.value("img").toString()}});
    return list;
}

// Expects a row selected with kCourseColumns, and the two must be changed together. The status is
// a constant, not a column.
QJsonObject courseRecord(const Row& r)
{
    return QJsonObject{{QStringLiteral("id"), r.value("id").toLongLong()},
                       {QStringLiteral("name"), r.value("name").toString()},
                       {QStringLiteral("category_id"), r.value("category_id").toLongLong()},
                       {QStringLiteral("country_id"), r.value("country_id").toLongLong()},
                       {QStringLiteral("university_id"), r.value("university_id").toLongLong()},
                       {QStringLiteral("level_id"), r.value("level_id").toLongLong()},
                       {QStringLiteral("price"), r.value("price").toLongLong()},
                       {QStringLiteral("color"), r.value("color").toString()},
                       {QStringLiteral("img"), r.value("img").toString()},
                       {QStringLiteral("status"), QStringLiteral("active")},
                       {QStringLiteral("created_at"), r.value("created_at").toString()}};
}

// The counterpart for kMaterialColumns. category_id is not a column of the material itself; the
// join takes it from the course.
QJsonObject materialRecord(const Row& r)
{
    return QJsonObject{{QStringLiteral("id"), r.value("id").toLongLong()},
                       {QStringLiteral("name"), r.value("name").toString()},
                       {QStringLiteral("course_id"), r.value("course_id").toLongLong()},
                       {QStringLiteral("category_id"), r.value("category_id").toLongLong()},
                       {QStringLiteral("price"), r.value("price").toLongLong()},
                       {QStringLiteral("color"), r.value("color").toString()},
                       {QStringLiteral("img"), r.value("img").toString()},
                       {QStringLiteral("status"), QStringLiteral("active")},
                       {QStringLiteral("created_at"), r.value("created_at").toString()}};
}

// Ends in a space so that a WHERE clause can be appended directly. courses() and entry() share it,
// which keeps a course in the same shape in a list and on its own.
const char* const kCourseColumns = "SELECT id, name, category_id, country_id, university_id, "
                                   "level_id, price, color, img, created_at FROM courses ";
// The aliases give each column the plain name that materialRecord() looks up, since both joined
// tables have an id. It is an inner join, so a material whose course does not exist is not
// returned.
const char* const kMaterialColumns = "SELECT m.id AS id, m.name AS name, m.course_id AS course_id, "
                                     "c.category_id AS category_id, m.price AS price, "
                                     "m.color AS color, m.img AS img, m.created_at AS created_at "
                                     "FROM materials m "
                                     "JOIN courses c ON c.id = m.course_id ";

} // namespace

CatalogueService::CatalogueService(Database& db, QString root) : m_db(db), m_root(std::move(root))
{}

// Takes the text by value because replace() edits in place; the caller's string stays as it was.
// With the root "R/", "{root}a.png" becomes "R/a.png", and text without the placeholder comes back
// unchanged.
QString CatalogueService::withRoot(QString text) const
{
    return text.replace(QLatin1String("{root}"), m_root);
}

ApiReply CatalogueService::categories()
{
    QJsonArray list;
    // Position sets the order, and the id settles ties so that the list comes out the same each
    // time.
    for (const Row& r :
         m_db.query("SELECT id, name, type, color, img FROM categories ORDER BY position, id"))
        list.append(QJsonObject{{QStringLiteral("id"), r.value("id").toLongLong()},
                                {QStringLiteral("name"), r.value("name").toString()},
                                {QStringLiteral("type"), r.value("type").toString()},
                                {QStringLiteral("color"), r.value("color").toString()},
                                {QStringLiteral("img"), r.value("img").toString()}});
    return ApiReply::ok(list);
}

ApiReply CatalogueService::countries(const FormData& form)
{
    FieldValidator v(form);
    // The category is validated but does not narrow the result: the query returns all countries.
    v.optionalId(QStringLiteral("category_id"));
    if (v.failed())
        return ApiReply::invalid(v.errors());
    return ApiReply::ok(
        simpleList(m_db.query("SELECT id, name, color, img FROM countries ORDER BY id")));
}

ApiReply CatalogueService::universities(const FormData& form)
{
    FieldValidator v(form);
    // Read first, but used only after the failed() check below, because there is nothing to
    // dereference when the field is missing or wrong.
    const auto country = v.requiredId(QStringLiteral("country_id"));
    // Checked for form only; the list depends on the country alone.
    v.optionalId(QStringLiteral("category_id"));
    if (v.failed())
        return ApiReply::invalid(v.errors());
    return ApiReply::ok(simpleList(
        m_db.query("SELECT id, name, color, img FROM universities WHERE country_id = ? ORDER BY id",
                   {*country})));
}

ApiReply CatalogueService::levels(const FormData& form)
{
    FieldValidator v(form);
    // The university alone selects the rows. The country and category below are validated, and
    // then play no part in the query.
    const auto university = v.requiredId(QStringLiteral("university_id"));
    v.optionalId(QStringLiteral("country_id"));
    v.optionalId(QStringLiteral("category_id"));
    if (v.failed())
        return ApiReply::invalid(v.errors());
    // The years a university teaches: those with at least one course there.
    return ApiReply::ok(
        simpleList(m_db.query("SELECT id, name, color, img FROM levels WHERE id IN "
                              "(SELECT level_id FROM courses WHERE university_id = ?) ORDER BY id",
                              {*university})));
}

ApiReply CatalogueService::courses(const FormData& form)
{
    FieldValidator v(form);
    // Category and country are optional filters, while level and university are required. Fields
    // are read one after another, so the errors of all four can be reported together.
    const auto category = v.optionalId(QStringLiteral("category_id"));
    const auto level = v.requiredId(QStringLiteral("level_id"));
    const auto country = v.optionalId(QStringLiteral("country_id"));
    const auto university = v.requiredId(QStringLiteral("university_id"));
    if (v.failed())
        return ApiReply::invalid(v.errors());
    // A value of zero or less switches its filter off. With category 3 and country 0, "3 <= 0" is
    // false, so category_id must be 3, while "0 <= 0" is true and any country passes. The query
    // text is kept in a named variable because constData() points into it while the query runs.
    const QByteArray sql = QByteArray(kCourseColumns) +
                           "WHERE university_id = ? AND level_id = ? "
                           "AND (? <= 0 OR category_id = ?) AND (? <= 0 OR country_id = ?) "
                           "ORDER BY id";
    QJsonArray list;
    // The placeholders are filled by position, so category and country each appear twice: once for
    // the "is it set" test and once for the comparison.
    for (const Row& r : m_db.query(sql.constData(),
                                   {*university, *level, *category, *category, *country, *country}))
        list.append(courseRecord(r));
    return ApiReply::ok(list);
}

ApiReply CatalogueService::materials(const FormData& form)
{
    FieldValidator v(form);
    const auto course = v.requiredId(QStringLiteral("course_id"));
    // The client may send these along with the course. They are validated, but the course alone
    // picks the materials.
    for (const char* name : {"country_id", "university_id", "level_id", "category_id"})
        v.optionalId(QLatin1String(name));
    if (v.failed())
        return ApiReply::invalid(v.errors());
    const QByteArray sql = QByteArray(kMaterialColumns) + "WHERE m.course_id = ? ORDER BY m.id";
    QJsonArray list;
    for (const Row& r : m_db.query(sql.constData(), {*course}))
        list.append(materialRecord(r));
    return ApiReply::ok(list);
}

// Does not check who is asking, so the caller must settle access before passing the list on. An
// unknown material gives an empty array, the same as one without lectures.
QJsonArray CatalogueService::lectures(qint64 materialId)
{
    QJsonArray list;
    // The joins go up to the course only to fetch its category_id. The order follows the stored
    // position, not the id.
    for (const Row& r : m_db.query(
             "SELECT l.id AS id, l.name AS name, l.video_code AS video_code, l.duration AS "
             "duration, "
             "c.category_id AS category_id, l.created_at AS created_at "
             "FROM lectures l JOIN materials m ON m.id = l.material_id "
             "JOIN courses c ON c.id = m.course_id WHERE l.material_id = ? ORDER BY l.position",
             {materialId}))
        list.append(
            QJsonObject{{QStringLiteral("id"), r.value("id").toLongLong()},
                        {QStringLiteral("name"), r.value("name").toString()},
                        {QStringLiteral("video_code"), r.value("video_code").toString()},
                        {QStringLiteral("duration"), r.value("duration").toLongLong()},
                        {QStringLiteral("category_id"), r.value("category_id").toLongLong()},
                        {QStringLiteral("img"), QString()},
                        {QStringLiteral("created_at"), r.value("created_at").toString()}});
    return list;
}

// Any kind other than "course" is looked up as a material, so callers have to pass a valid kind.
// An empty result means that no such row exists.
std::optional<QJsonObject> CatalogueService::entry(const QString& kind, qint64 id)
{
    if (kind == QLatin1String("course")) {
        const QByteArray sql = QByteArray(kCourseColumns) + "WHERE id = ?";
        if (const auto r = m_db.queryOne(sql.constData(), {id}))
            return courseRecord(*r);
    } else {
        // The id needs the "m." prefix here, because the join brings in a second id column from
        // courses.
        const QByteArray sql = QByteArray(kMaterialColumns) + "WHERE m.id = ?";
        if (const auto r = m_db.queryOne(sql.constData(), {id}))
            return materialRecord(*r);
    }
    return std::nullopt;
}

// An empty result means the material does not exist, which spares callers from treating some id as
// a special value.
std::optional<qint64> CatalogueService::courseOfMaterial(qint64 materialId)
{
    const auto r = m_db.queryOne("SELECT course_id FROM materials WHERE id = ?", {materialId});
    if (!r)
        return std::nullopt;
    return r->value("course_id").toLongLong();
}

ApiReply CatalogueService::home()
{
    QJsonArray slider;
    // Only the id is stored per slide, and the file name follows from it: with the root "R/",
    // slide 7 becomes "R/images/slide-7.jpg". The root has to bring its own trailing slash, as
    // none is added.
    for (const Row& r : m_db.query("SELECT id FROM slides ORDER BY id"))
        slider.append(
            QStringLiteral("%1images/slide-%2.jpg").arg(m_root).arg(r.value("id").toLongLong()));
    QJsonObject info;
    // Without this settings row the info object holds just the id added below, and the reply is
    // still a success.
    if (const auto row = m_db.queryOne("SELECT value FROM settings WHERE key = 'info'")) {
        // Text that does not parse as a JSON object gives an empty object here, not an error.
        info = QJsonDocument::fromJson(row->value("value").toString().toUtf8()).object();
        // QJsonValueRef writes through to info, whereas a plain QJsonValue would change a copy and
        // lose the replacement. Only strings at the top level are handled; nested objects and
        // arrays keep their text as stored.
        for (QJsonValueRef value : info)
            if (value.isString())
                value = withRoot(value.toString());
    }
    // Set after the stored object is loaded, so it overrides any id found there.
    info.insert(QStringLiteral("id"), 1);
    return ApiReply::ok(
        QJsonObject{{QStringLiteral("slider"), slider}, {QStringLiteral("info"), info}});
}

// Newest first, with the higher id first among items of the same creation time. A missing image is
// sent as null, not as an empty string, and the placeholder is replaced in the content but not in
// the image.
ApiReply CatalogueService::news()
{
    QJsonArray list;
    for (const Row& r :
         m_db.query("SELECT id, title, img, content, created_at, updated_at FROM news "
                    "ORDER BY created_at DESC, id DESC"))
        list.append(
            QJsonObject{{QStringLiteral("id"), r.value("id").toLongLong()},
                        {QStringLiteral("title"), r.value("title").toString()},
                        {QStringLiteral("img"), nullable(r.value("img"))},
                        {QStringLiteral("content"), withRoot(r.value("content").toString())},
                        {QStringLiteral("created_at"), r.value("created_at").toString()},
                        {QStringLiteral("updated_at"), r.value("updated_at").toString()}});
    return ApiReply::ok(list);
}

// The highest id comes first, so later additions lead the list. The link may be stored relative to
// {root}, which keeps the rows valid when the root changes.
ApiReply CatalogueService::quizzes()
{
    QJsonArray list;
    for (const Row& r :
         m_db.query("SELECT id, title, link, created_at, updated_at FROM quizzes ORDER BY id DESC"))
        list.append(QJsonObject{{QStringLiteral("id"), r.value("id").toLongLong()},
                                {QStringLiteral("title"), r.value("title").toString()},
                                {QStringLiteral("link"), withRoot(r.value("link").toString())},
                                {QStringLiteral("created_at"), r.value("created_at").toString()},
                                {QStringLiteral("updated_at"), r.value("updated_at").toString()}});
    return ApiReply::ok(list);
}
