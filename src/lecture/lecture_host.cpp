#include "lecture_host.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>

#include "core/log_privacy.h"
#include "core/logging.h"
#include "guarded_web_page.h"
#include "keys_follow_focus.h"
#include "lecture_view.h"
#include "playback_watch.h"
#include "player_keys.h"

namespace velarin {

namespace P = LectureProtocol;

namespace {

template <class E> QString enumKey(E value)
{
    // valueToKey gives null for a number the enum does not name; such a value is sent as its
    // digits, so 99 becomes "99".
    const char* key = QMetaEnum::fromType<E>().valueToKey(int(value));
    return key ? QString::fromLatin1(key) : QString::number(int(value));
}

} // namespace

LectureHost::LectureHost(QList<QUrl> roots, QObject* parent)
    : QObject(parent), m_roots(std::move(roots))
{}

// Left to the parent, the children would be deleted in the order they were made, profile before
// page, and the view has no parent to delete it at all.
LectureHost::~LectureHost()
{
    release();
}

void LectureHost::handle(const P::ToHelper& message)
{
    std::visit(P::Overloaded{[this](const P::Open& m) { open(m); },
                             [this](const P::Show& m) { show(m); },
                             [this](const P::PermissionAnswer& m) { answer(m); },
                             [this](const P::Close&) { finish(); },
                             [this](const P::Play& m) {
                                 if (m_watch)
                                     m_watch->play(m.playing);
                             },
                             [this](const P::Seek& m) {
                                 if (m_watch)
                                     m_watch->seek(m);
                             },
                             [this](const P::Rate& m) {
                                 if (m_watch)
                                     m_watch->setRate(m.rate);
                             }},
               message);
}

void LectureHost::open(const P::Open& message)
{
    if (m_opened || m_finished) {
        qCWarning(lcUi) << "lecture helper: a page is already open; the second address is ignored";
        return;
    }
    m_opened = true;
    const QUrl url(message.url, QUrl::StrictMode);
    if (!P::isAllowed(url, m_roots)) {
        qCWarning(lcUi).noquote() << "lecture helper: address refused:" << LogPrivacy::address(url);
        fail(P::kRefusedCode, QStringLiteral("This address may not be opened here: %1")
                                  .arg(url.scheme().isEmpty() ? QStringLiteral("(no address)")
                                                              : LogPrivacy::address(url)));
        return;
    }

    // A profile without a storage name is off the record: nothing reaches the disk.
    m_profile = new QWebEngineProfile(this);
    m_page = new GuardedWebPage(m_roots, m_profile, this);
    // Opaque on purpose: a transparent page's frames never reach an X window.
    m_page->setBackgroundColor(Qt::white);
    connect(m_page, &GuardedWebPage::windowRefused, this,
            [this] { Q_EMIT send(P::WindowRefused{}); });
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                qCWarning(lcUi) << "web render process ended:" << status << exitCode;
                if (m_preparing)
                    fail(enumKey(status), QStringLiteral("exit code %1").arg(exitCode));
            });
    connect(m_page, &QWebEnginePage::loadingChanged, this, &LectureHost::onLoadingChanged);
    connect(m_page, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                const int id = m_nextId++;
                m_asked.insert(id, {origin, feature});
                Q_EMIT send(P::PermissionRequest{.id = id, .name = enumKey(feature)});
            });

    m_watch = new PlaybackWatch(m_page, message.start, this);
    connect(m_watch, &PlaybackWatch::position, this,
            [this](double seconds) { Q_EMIT send(P::Position{seconds}); });
    connect(m_watch, &PlaybackWatch::playback, this,
            [this](const P::Playback& state) { Q_EMIT send(state); });
    // Only a lecture's player takes the player's keys; any other page keeps them (Space and
    // the arrows scroll it, an embedded player has its own).
    if (message.playerKeys) {
        m_keys = new PlayerKeys(this);
        QCoreApplication::instance()->installEventFilter(m_keys);
        connect(m_keys, &PlayerKeys::pressed, this, [this](P::PlayerKey key) {
            // A note is typed in the client.
            if (key == P::PlayerKey::Note && m_focus)
                m_focus->handBack();
            Q_EMIT send(P::Key{key});
        });
    }

    m_view = new LectureView;
    m_view->setObjectName(QStringLiteral("webView"));
    m_view->setWindowTitle(message.title);
    m_view->setWindowFlag(Qt::FramelessWindowHint);
    m_view->resize(1000, 700);
    m_view->setPage(m_page);
    connect(m_view, &LectureView::backRequested, this, [this] { Q_EMIT send(P::Back{}); });
    connect(m_view, &LectureView::closedByStudent, this, &LectureHost::finish);
    m_preparing = true;
    qCInfo(lcUi).noquote() << "lecture helper: opening" << LogPrivacy::address(url);
    m_page->load(url);
    // The native window exists from here on; the client embeds it before it is shown.
    Q_EMIT send(P::WindowReady{qint64(m_view->winId())});
}

void LectureHost::show(const P::Show& how)
{
    if (!m_view)
        return;
    if (!how.embedded) {
        // Not embedded: a window of its own with a frame, in front of the client.
        m_view->setWindowFlag(Qt::FramelessWindowHint, false);
        m_view->show();
        m_view->raise();
        m_view->activateWindow();
    } else {
        m_view->show();
        m_focus = new KeysFollowFocus(m_view->windowHandle(), m_view);
    }
}

void LectureHost::answer(const P::PermissionAnswer& message)
{
    const auto asked = m_asked.constFind(message.id);
    if (asked == m_asked.constEnd() || !m_page) {
        qCWarning(lcUi) << "lecture helper: an answer to no permission request";
        return;
    }
    const auto [origin, feature] = *asked;
    m_asked.erase(asked);
    // A dismissed prompt leaves geolocation and notifications undecided (asked again next
    // time); the engine keeps other requests waiting on an undecided answer, so a dismissed
    // prompt refuses those without remembering it.
    const bool undecidedWaits =
        feature != QWebEnginePage::Geolocation && feature != QWebEnginePage::Notifications;
    QWebEnginePage::PermissionPolicy policy = QWebEnginePage::PermissionUnknown;
    if (message.answer == P::Answer::Allow)
        policy = QWebEnginePage::PermissionGrantedByUser;
    else if (message.answer == P::Answer::Deny || undecidedWaits)
        policy = QWebEnginePage::PermissionDeniedByUser;
    m_page->setFeaturePermission(origin, feature, policy);
}

void LectureHost::onLoadingChanged(const QWebEngineLoadingInfo& info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        Q_EMIT send(P::Loading{true});
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_preparing = false;
        Q_EMIT send(P::Loading{false});
        m_watch->start();
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        Q_EMIT send(P::Loading{false});
        if (!m_preparing)
            break;
        const QString message = info.errorString();
        fail(QString::number(info.errorCode()),
             message.isEmpty() ? std::nullopt : std::optional<QString>(message));
        break;
    }
    default:
        break;
    }
}

void LectureHost::fail(const QString& code, const std::optional<QString>& message)
{
    m_preparing = false;
    qCWarning(lcUi) << "web view preparation failed:" << code << message.value_or(QString());
    Q_EMIT send(P::Error{.code = code, .message = message});
}

void LectureHost::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    // Where the video stood at the last look, if that was not said yet.
    if (m_watch) {
        if (const std::optional<double> seconds = m_watch->unreported())
            Q_EMIT send(P::Position{*seconds});
    }
    release();
    Q_EMIT send(P::Closed{});
    Q_EMIT done();
}

void LectureHost::release()
{
    // View, then page, then their profile: the engine needs that order.
    delete m_keys; // leaves the application's filters with it
    m_keys = nullptr;
    delete m_watch;
    m_watch = nullptr;
    m_focus = nullptr; // goes with the view
    delete m_view;
    m_view = nullptr;
    delete m_page;
    m_page = nullptr;
    delete m_profile;
    m_profile = nullptr;
}

} // namespace velarin
