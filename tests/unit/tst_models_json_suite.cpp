#include "model_decoders.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QtTest>

using namespace velarin;

// Every case of the public JSON suite as a reply body: the envelope and every record decoder
// give a value or a DecodeError, never anything else, and what decoded encodes to valid JSON.
class TstModelsJsonSuite : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void replyBodies_data();
    void replyBodies();

private:
    int m_decoded = 0;
    int m_refused = 0;
    void attempt(const std::function<OrderedJson()>& decode);
};

void TstModelsJsonSuite::attempt(const std::function<OrderedJson()>& decode)
{
    OrderedJson encoded;
    try {
        encoded = decode();
    } catch (const DecodeError&) {
        ++m_refused;
        return;
    }
    ++m_decoded;
    QJsonParseError error;
    QJsonDocument::fromJson(encoded.toJsonText(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, encoded.toJsonText().constData());
}

void TstModelsJsonSuite::replyBodies_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(QString::fromUtf8(kTestDataDir) + QStringLiteral("/json-test-suite"));
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    QVERIFY(files.size() > 300);
    for (const QString& name : files)
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

void TstModelsJsonSuite::replyBodies()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray body = file.readAll();

    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    // What does not parse reaches the decoders as a text, as the transport hands it on.
    const QJsonValue reply = parseError.error != QJsonParseError::NoError
                                 ? QJsonValue(QString::fromUtf8(body))
                             : doc.isArray() ? QJsonValue(doc.array())
                                             : QJsonValue(doc.object());

    // The envelope, then its payload as one record and as a list reply.
    QJsonValue payload;
    attempt([&] {
        const MainApiModel envelope = MainApiModel::fromReply(reply);
        payload = envelope.data;
        return envelope.toJson();
    });

    QList<QJsonValue> candidates{reply, payload};
    if (reply.isObject())
        for (const QJsonValue member : reply.toObject())
            candidates.append(member);
    if (reply.isArray())
        for (const QJsonValue element : reply.toArray())
            candidates.append(element);

    for (const ModelDecoder& d : kModelDecoders) {
        for (const QJsonValue& candidate : std::as_const(candidates)) {
            if (candidate.isObject())
                attempt([&] { return d.decode(candidate.toObject()); });
            attempt([&] {
                d.decodeList(candidate);
                return OrderedJson();
            });
        }
    }
}

QTEST_MAIN(TstModelsJsonSuite)
#include "tst_models_json_suite.moc"
