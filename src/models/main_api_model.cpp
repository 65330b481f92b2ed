/*
 * Checks that a whole reply is an object before the field table decodes it.
 */
#include "models/main_api_model.h"

namespace velarin {

MainApiModel MainApiModel::fromReply(const QJsonValue& reply)
{
    if (!reply.isObject())
        throw DecodeError(QStringLiteral("MainApiModel: the reply is not an object"));
    return fromJson(reply.toObject());
}

} // namespace velarin
