#pragma once
#include <QCoreApplication>
#include <QString>

// The one translation context: every user-visible text is looked up by its English text.
// Write Velarin::tr("Login") for literals (lupdate extracts those) and translate(text) for
// texts that arrive at run time (service messages, category names).
struct Velarin
{
    Q_DECLARE_TR_FUNCTIONS(Velarin)
};

inline QString translate(const QString& key)
{
    return Velarin::tr(key.toUtf8().constData());
}
