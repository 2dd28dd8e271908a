#pragma once
// The program's message boxes: the default error report and the warning box. A test puts a
// recorder in place of the boxes, so that it reads the messages and no modal box blocks it.
// Guard (guard.h) reports through them.

#include "toolkit/core/error.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

namespace toolkit {

// Shows the error's text in a message box (or hands it to the recorder).
void ReportError(const std::exception &error);
// A warning box with an OK button (or the recorder).
void WarningBox(const QString &text);

// The title of the message boxes: the program's name, as the classic application object's
// title gives it. The windows' own titles are their captions alone; Qt's application display
// name is not used, since Qt would append it to every window's title on X11. Until it is
// set, the boxes carry the application's display name.
void setApplicationTitle(const QString &title);
QString applicationTitle();

// Replaces the message boxes: every text that would be shown goes to the recorder.
// An empty function puts the boxes back.
void setMessageRecorder(std::function<void(const QString &)> recorder);

// A recorder for tests: while it lives, messages are collected instead of shown.
class MessageLog {
public:
    MessageLog();
    ~MessageLog();
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;
    QStringList messages;
};

} // namespace toolkit
