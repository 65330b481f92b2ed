/*
 * Reads and writes a record of two optional parts, both of type CoursesModel, under the same two
 * keys each way.
 */
#include "models/check_subscription_model.h"

#include "models/json_decode.h"

using namespace Qt::Literals::StringLiterals;

CheckSubscriptionModel CheckSubscriptionModel::fromJson(const QJsonObject& json)
{
    CheckSubscriptionModel m;
    JsonFields(kRecordName)
        .record("course"_L1, m.course)
        .record("material"_L1, m.material)
        .read(json);
    return m;
}

OrderedJson CheckSubscriptionModel::toJson() const
{
    OrderedJson out;
    out.append(u"course"_s, course);
    out.append(u"material"_s, material);
    return out;
}
