#include "models/home/home_model.h"

#include "models/json_decode.h"

using namespace Qt::Literals::StringLiterals;

HomeModel HomeModel::fromJson(const QJsonObject& json)
{
    const JsonReader in(json, kRecordName);
    HomeModel m;
    m.slider = in.optionalTextList("slider"_L1);
    m.info = in.optionalRecord<InfoModel>("info"_L1);
    return m;
}

OrderedJson HomeModel::toJson() const
{
    OrderedJson out;
    out.append(u"slider"_s, slider);
    out.append(u"info"_s, info);
    return out;
}
