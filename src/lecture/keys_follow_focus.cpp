/*
 * Switches a window's X11 key events on and off as the focus comes and goes, and moves the X input
 * focus on a click or on handBack(). Focus changes reported by Qt and mouse presses both end in
 * hearKeys(), which edits the window's event mask on the server. The time of the last press or key
 * is kept for the next focus request.
 */
#include "keys_follow_focus.h"

#include <QGuiApplication>
#include <QInputEvent>
#include <QWindow>

#include "core/logging.h"

#if defined(VELARIN_HAS_XCB)
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace velarin {

namespace {

#if defined(VELARIN_HAS_XCB)
// Null when Qt does not run on X11, which leaves the constructor without a filter or connection.
xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Straight to the X server: a window manager is asked only about its own windows, and an
// embedded window is none of them.
void focus(xcb_window_t window, quint64 time)
{
    xcb_connection_t* connection = x11Connection();
    // The server ignores a request older than its last focus change. Without a recorded input,
    // time 0 becomes XCB_CURRENT_TIME.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window,
                        time ? xcb_timestamp_t(time) : xcb_timestamp_t(XCB_CURRENT_TIME));
    xcb_flush(connection);
}
#endif

} // namespace

KeysFollowFocus::KeysFollowFocus(QWindow* window, QObject* parent)
    : QObject(parent), m_window(window)
{
#if defined(VELARIN_HAS_XCB)
    if (!x11Connection() || !window)
        return;
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &KeysFollowFocus::update);
    window->installEventFilter(this);
    // Sets the mask for the present state, since the signal only tells of later changes.
    update();
#endif
}

void KeysFollowFocus::handBack()
{
#if defined(VELARIN_HAS_XCB)
    if (!m_window || !x11Connection())
        return;
    xcb_connection_t* connection = x11Connection();
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(
        connection, xcb_query_tree(connection, xcb_window_t(m_window->winId())), nullptr);
    if (!tree) {
        qCWarning(lcUi) << "lecture helper: the window it is embedded in cannot be found";
        return;
    }
    // A parent equal to the root means a top-level window, so there is nobody to hand the keys to.
    const xcb_window_t parent = tree->parent;
    const bool embedded = parent != tree->root;
    std::free(tree);
    if (!embedded)
        return;
    // At once: this process hears of the focus it gave away only a while later.
    hearKeys(false);
    focus(parent, m_inputTime);
#endif
}

bool KeysFollowFocus::eventFilter(QObject* watched, QEvent* event)
{
#if defined(VELARIN_HAS_XCB)
    const QEvent::Type type = event->type();
    if (watched == m_window && (type == QEvent::MouseButtonPress || type == QEvent::KeyPress)) {
        // Key presses only update the time; a mouse press also takes the focus.
        m_inputTime = static_cast<QInputEvent*>(event)->timestamp();
        // On every press: the focus may have gone without this process being told yet.
        if (type == QEvent::MouseButtonPress) {
            hearKeys(true);
            focus(xcb_window_t(m_window->winId()), m_inputTime);
        }
    }
#endif
    return QObject::eventFilter(watched, event);
}

void KeysFollowFocus::update()
{
    hearKeys(QGuiApplication::focusWindow() == m_window);
}

void KeysFollowFocus::hearKeys(bool hear)
{
#if defined(VELARIN_HAS_XCB)
    if (!m_window)
        return;
    xcb_connection_t* connection = x11Connection();
    const auto window = xcb_window_t(m_window->winId());
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    if (!attributes) {
        qCWarning(lcUi) << "lecture helper: the window's events cannot be read";
        return;
    }
    constexpr uint32_t keys = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
    // Starts from this client's present mask, because the request replaces the whole mask: writing
    // only the key bits would end the other events Qt selected, such as exposure and pointer
    // events.
    const uint32_t mask =
        hear ? (attributes->your_event_mask | keys) : (attributes->your_event_mask & ~keys);
    std::free(attributes);
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
    // xcb buffers requests, so without the flush the change could wait for later traffic.
    xcb_flush(connection);
#else
    Q_UNUSED(hear)
#endif
}

} // namespace velarin
