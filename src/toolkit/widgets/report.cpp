#include "toolkit/widgets/report.h"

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
    const QPointer<QWidget> owner = QApplication::activeWindow();
    QMessageBox box(icon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, owner);
    box.exec();
    // The window the box belonged to is the active one again, as the box's owner is on
    // Windows; an X server without a window manager would leave no window active.
    if (owner && owner->isVisible())
        owner->activateWindow();
}
} // namespace

void ReportError(const std::exception &error) { show(QMessageBox::Critical, textOf(error)); }
void WarningBox(const QString &text) { show(QMessageBox::Warning, text); }

void setMessageRecorder(std::function<void(const QString &)> recorder)
{
    recorderSlot() = std::move(recorder);
}

MessageLog::MessageLog()
{
    setMessageRecorder([this](const QString &text) { messages.append(text); });
}

MessageLog::~MessageLog() { setMessageRecorder({}); }

} // namespace toolkit
