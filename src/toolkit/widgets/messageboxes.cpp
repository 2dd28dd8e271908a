#include "toolkit/widgets/messageboxes.h"

#include "toolkit/widgets/form.h"
#include "toolkit/widgets/keepabove.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace toolkit {

namespace {
std::function<void(const QString &)> &recorderSlot()
{
    static std::function<void(const QString &)> slot;
    return slot;
}

QString &titleSlot()
{
    static QString title;
    return title;
}

QString textOf(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Error *>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

void show(QMessageBox::Icon icon, const QString &text)
{
    if (recorderSlot()) {
        recorderSlot()(text);
        return;
    }
    // The box belongs to the window the user works in; before any is active (an error while
    // the program starts) to the main window, whose native window may still be made anew.
    QPointer<QWidget> owner = QApplication::activeWindow();
    if (!owner && Form::mainForm() && Form::mainForm()->isVisible())
        owner = Form::mainForm();
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::Ok, owner);
    const KeepAboveOwner keepAbove(&box, owner);
    box.exec();
    // The window the box belonged to is the active one again, as the box's owner is on
    // Windows; an X server without a window manager would leave no window active.
    if (owner && owner->isVisible())
        owner->activateWindow();
}
} // namespace

void ReportError(const std::exception &error)
{
    show(QMessageBox::Critical, textOf(error));
}
void WarningBox(const QString &text)
{
    show(QMessageBox::Warning, text);
}

void setApplicationTitle(const QString &title)
{
    titleSlot() = title;
}

QString applicationTitle()
{
    return titleSlot().isNull() ? QApplication::applicationDisplayName() : titleSlot();
}

void setMessageRecorder(std::function<void(const QString &)> recorder)
{
    recorderSlot() = std::move(recorder);
}

MessageLog::MessageLog()
{
    setMessageRecorder([this](const QString &text) { messages.append(text); });
}

MessageLog::~MessageLog()
{
    setMessageRecorder({});
}

} // namespace toolkit
