#pragma once
// The main window's browser: one QWebEngineView filling the widget, with the five
// operations the window uses. Each says whether it succeeded; the callers decide whether
// a failure is an error. Loading is never waited for.

#include <QUrl>
#include <QWidget>

class QWebEngineView;

class WebBrowser final : public QWidget {
    Q_OBJECT
public:
    explicit WebBrowser(QWidget *parent = nullptr);

    // Starts loading the address. An address without a scheme ("host/account/data/…")
    // opens as http. False, with nothing loaded, when the address gives no valid URL, when
    // its path holds a "." or ".." segment (the engine would load another page than the one
    // named), or when the engine refuses it (a NUL character, an address beyond its limit).
    bool Navigate(const QString &address);
    // Loads the page shown now again. False when no page was ever asked for.
    bool Refresh();
    // One step back or forward in the view's own history. False, with the page left as it
    // is, when there is no earlier (later) page.
    bool GoBack();
    bool GoForward();
    // Stops loading; stopping when nothing loads is no failure.
    bool Stop();

    // The address of the page shown (or being loaded); empty before the first Navigate.
    QUrl url() const;
    QWebEngineView *view() const { return view_; }

private:
    QWebEngineView *view_;
};
