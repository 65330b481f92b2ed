/*
 * Turns online changes into a strip that words, shows and hides itself. onlineChanged decides what
 * to show and for how long, show puts it on screen, and a single-shot timer later calls show with
 * Nothing. m_wasLost remembers a loss apart from what is shown, so a return is announced only
 * after one.
 */
#include "widgets/frame/connection_banner.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include "api/reachability.h"
#include "core/session.h"
#include "widgets/style/text_styles.h"
#include "widgets/style/theme.h"

namespace velarin {

ConnectionBanner::ConnectionBanner(Reachability& reachability, const Session& session,
                                   QWidget* parent)
    : QWidget(parent), m_session(session),
      m_label(TextStyles::label({}, TextStyles::caption().withRole(ColorRole::OnColor), this)),
      m_timer(new QTimer(this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_label->setAlignment(Qt::AlignCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(m_label);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { show(Shown::Nothing); });
    connect(&reachability, &Reachability::onlineChanged, this, &ConnectionBanner::onlineChanged);
    setVisible(false);
    // The connection above hears only later changes, so a network already gone at start is taken
    // up here.
    if (!reachability.isOnline())
        onlineChanged(false);
}

QString ConnectionBanner::lostText(const QString& language)
{
    return language == u"ar" ? QStringLiteral("لا يوجد اتصال بالانترنت")
                             : QStringLiteral("There is no internet");
}

QString ConnectionBanner::restoredText(const QString& language)
{
    return language == u"ar" ? QStringLiteral("تم استعادة الاتصال")
                             : QStringLiteral("Connection Restored");
}

QString ConnectionBanner::text() const
{
    // The label keeps its last message after the strip hides, so the state is checked first.
    return m_shown == Shown::Nothing ? QString() : m_label->text();
}

QString ConnectionBanner::textOf(Shown shown) const
{
    return shown == Shown::Lost ? lostText(m_session.language) : restoredText(m_session.language);
}

void ConnectionBanner::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The wording is read from the session, so its language must be switched before this event
    // arrives.
    if (event->type() == QEvent::LanguageChange && m_shown != Shown::Nothing)
        m_label->setText(textOf(m_shown));
}

void ConnectionBanner::onlineChanged(bool online)
{
    if (!online) {
        m_wasLost = true;
        show(Shown::Lost);
        // Replaces a countdown still running: a loss 1 second into the 2 seconds of Restored stays
        // up, instead of being hidden a second later.
        m_timer->start(kLostAtMost);
    } else if (m_wasLost) {
        m_wasLost = false;
        show(Shown::Restored);
        m_timer->start(m_restoredFor);
    }
}

void ConnectionBanner::show(Shown shown)
{
    m_shown = shown;
    if (shown == Shown::Nothing) {
        m_timer->stop();
        setVisible(false);
    } else {
        const bool lost = shown == Shown::Lost;
        m_label->setText(textOf(shown));
        Theme::fillBackground(this, lost ? ColorRole::NoticeError : ColorRole::NoticeSuccess);
        setVisible(true);
        // Sent once the text is set and the strip visible, so that a screen reader finds the
        // message the alert points to.
        QAccessibleEvent alert(m_label, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
    Q_EMIT shownChanged(shown);
}

} // namespace velarin
