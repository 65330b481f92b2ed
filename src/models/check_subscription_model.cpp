#include "models/check_subscription_model.h"

#include "models/json_decode.h"

using namespace Qt::Literals::StringLiterals;

CheckSubscriptionModel CheckSubscriptionModel::fromJson(const QJsonObject& json)
{
    const JsonReader in(json, kRecordName);
    CheckSubscriptionModel m;
    m.course = in.optionalRecord<CoursesModel>("course"_L1);
    m.material = in.optionalRecord<CoursesModel>("material"_L1);
    return m;
}

OrderedJson CheckSubscriptionModel::toJson() const
{
    OrderedJson out;
    out.append(u"course"_s, course);
    out.append(u"material"_s, material);
    return out;
}
