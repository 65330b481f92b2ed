/*
 * Converts a HomeModel from and to JSON.
 */
#include "models/home/home_model.h"

#include "models/json_decode.h"

using namespace Qt::Literals::StringLiterals;

HomeModel HomeModel::fromJson(const QJsonObject& json)
{
    HomeModel m;
    JsonFields(kRecordName).textList("slider"_L1, m.slider).record("info"_L1, m.info).read(json);
    return m;
}

OrderedJson HomeModel::toJson() const
{
    // Both keys are written even when a member is absent: append() turns an empty optional into
    // null.
    OrderedJson out;
    out.append(u"slider"_s, slider);
    out.append(u"info"_s, info);
    return out;
}
