#pragma once
// Every record that has a decoder, reachable by name, so tables and the fuzz target can run
// one input through all of them.
#include "models/auth/login_model.h"
#include "models/check_subscription_model.h"
#include "models/courses/catalogue_entry.h"
#include "models/courses/material_model.h"
#include "models/home/home_model.h"
#include "models/home/info_model.h"
#include "models/json_decode.h"
#include "models/main_api_model.h"
#include "models/newsfeed/news_feed_model.h"
#include "models/quiz/quiz_model.h"

#include <QString>
#include <array>

namespace velarin {

struct ModelDecoder
{
    const char* name;
    // Decodes one object and encodes it again, so callers can compare what was read.
    OrderedJson (*decode)(const QJsonObject&);
    // Decodes a list reply's "data"; returns the number of records.
    qsizetype (*decodeList)(const QJsonValue&);
    // The encoding of a default-made record.
    OrderedJson (*defaults)();
};

template <class T> constexpr ModelDecoder modelDecoder()
{
    return {T::kRecordName, [](const QJsonObject& o) { return T::fromJson(o).toJson(); },
            [](const QJsonValue& v) { return decodeList<T>(v).size(); },
            [] { return T{}.toJson(); }};
}

inline constexpr std::array<ModelDecoder, 10> kModelDecoders = {
    modelDecoder<MainApiModel>(),   modelDecoder<ErrorModel>(),
    modelDecoder<LoginModel>(),     modelDecoder<HomeModel>(),
    modelDecoder<InfoModel>(),      modelDecoder<CheckSubscriptionModel>(),
    modelDecoder<CatalogueEntry>(), modelDecoder<MaterialModel>(),
    modelDecoder<NewsFeedModel>(),  modelDecoder<QuizModel>(),
};

inline const ModelDecoder* findModelDecoder(const QString& name)
{
    for (const ModelDecoder& d : kModelDecoders)
        if (name == QLatin1StringView(d.name))
            return &d;
    return nullptr;
}

} // namespace velarin
