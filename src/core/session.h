#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>

// Process-wide session values. Plain values: nobody is notified when they change.
// Owned by the AppContext; reach them with session().
struct Session
{
    QString token;                   // empty = signed out
    QString waterMark;               // drawn over the student's videos
    QString language = QStringLiteral("ar");
    bool isDemo = false;
    QString serviceAddress;          // resolved service host, for the connectivity checker
    int categoryId = -1;             // dashboard category opened last
    int positionId = -1;             // video whose playback position is tracked
    std::chrono::milliseconds position{0};
    QPointer<QWidget> homeScaffoldKey; // the HomeScreen showing, if any
};

Session& session();
