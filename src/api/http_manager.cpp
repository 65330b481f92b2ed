#include "api/http_manager.h"

struct HTTPManager::Private
{
};

HTTPManager::HTTPManager(QObject* parent) : QObject(parent), d(std::make_unique<Private>()) {}
HTTPManager::~HTTPManager() = default;
