#include "web_view_windows.h"

#include <QEvent>
#include <QLabel>
#include <QMetaEnum>
#include <QStackedWidget>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "core/logging.h"
#include "core/translation.h"
#include "guarded_web_page.h"
#include "widgets/frame/app_bar.h"
#include "widgets/frame/dialogs.h"
#include "widgets/frame/navigator.h"
#include "widgets/style/my_text.h"

namespace {

template <class E> QString enumKey(E value)
{
    const char* key = QMetaEnum::fromType<E>().valueToKey(int(value));
    return key ? QString::fromLatin1(key) : QString::number(int(value));
}

} // namespace

WebViewWindows::WebViewWindows(const QString& url, const QString& title, QWidget* parent)
    : Page(parent), m_url(url), m_stack(new QStackedWidget),
      m_loading(MyText::label({}, MyText::title().withPixelSize(24).withWeight(QFont::Black))),
      // A profile without a storage name is off the record: nothing reaches the disk.
      m_profile(new QWebEngineProfile(this)), m_page(new GuardedWebPage(m_profile, this))
{
    setObjectName(QStringLiteral("webViewWindows"));
    setAppBar(new AppBar(title))->showBackButton();
    m_loading->setObjectName(QStringLiteral("webViewLoading"));
    m_loading->setAlignment(Qt::AlignCenter);
    m_loading->setText(Velarin::tr("Loading ..."));
    m_stack->addWidget(m_loading);
    setBody(m_stack);

    connect(m_page, &GuardedWebPage::windowRefused, this, &WebViewWindows::windowRefused);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                qCWarning(lcUi) << "web render process ended:" << status << exitCode;
                if (m_preparing)
                    fail(enumKey(status), QStringLiteral("exit code %1").arg(exitCode));
            });
    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebViewWindows::onLoadingChanged);
    connect(m_page, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                const QString name = enumKey(feature);
                QPointer<WebViewWindows> self = this;
                WebView::askPermission(
                    navigator(), name, [self, origin, feature, name](WebView::Permission answer) {
                        if (!self)
                            return;
                        QWebEnginePage::PermissionPolicy policy = QWebEnginePage::PermissionUnknown;
                        if (answer == WebView::Permission::Allow)
                            policy = QWebEnginePage::PermissionGrantedByUser;
                        else if (answer == WebView::Permission::Deny)
                            policy = QWebEnginePage::PermissionDeniedByUser;
                        else if (feature != QWebEnginePage::Geolocation &&
                                 feature != QWebEnginePage::Notifications)
                            // The engine keeps other requests waiting on an undecided answer;
                            // a dismissed prompt refuses this request without remembering it.
                            policy = QWebEnginePage::PermissionDeniedByUser;
                        self->m_page->setFeaturePermission(origin, feature, policy);
                        Q_EMIT self->permissionAnswered(name, answer);
                    });
            });

    // Prepared after the page is shown; nobody waits for it.
    QTimer::singleShot(0, this, &WebViewWindows::prepare);
}

WebViewWindows::~WebViewWindows()
{
    // View, then page, then their profile: the engine needs that order.
    delete m_view;
    delete m_page;
    delete m_profile;
}

bool WebViewWindows::isInitialized() const
{
    return m_view != nullptr;
}

void WebViewWindows::prepare()
{
    // Opaque on purpose: with a transparent page the engine's frames were composed but never
    // reached the window (a grey page until something else repainted over it).
    m_page->setBackgroundColor(Qt::white);
    m_view = new QWebEngineView;
    m_view->setObjectName(QStringLiteral("webView"));
    m_view->setPage(m_page);
    m_page->load(QUrl(m_url));
    // The address is handed over: show the view.
    m_stack->addWidget(m_view);
    m_stack->setCurrentWidget(m_view);
}

void WebViewWindows::onLoadingChanged(const QWebEngineLoadingInfo& info)
{
    if (!m_preparing)
        return;
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_preparing = false;
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        const QString message = info.errorString();
        fail(QString::number(info.errorCode()),
             message.isEmpty() ? std::nullopt : std::optional<QString>(message));
        break;
    }
    default:
        break;
    }
}

void WebViewWindows::fail(const QString& code, const std::optional<QString>& message)
{
    m_preparing = false;
    qCWarning(lcUi) << "web view preparation failed:" << code << message.value_or(QString());
    Q_EMIT preparationFailed(code, message.value_or(QString()));
    // After the current frame, like any dialog raised from a state change.
    QPointer<WebViewWindows> self = this;
    QTimer::singleShot(0, this, [self, code, message] {
        if (self)
            WebView::showError(self, code, message);
    });
}
