#pragma once
// The main window's browser: one QWebEngineView filling the widget, with the five
// operations the window uses. Each says whether it succeeded; the callers decide whether
// a failure is an error. Loading is never waited for.
//
// In the window's tab order the browser is one stop, at its own place: Tab or Shift+Tab
// into it goes on into the page (to its first or last element), and Tab out of the page's
// last element or Shift+Tab out of its first goes on from the browser's place. The widget
// that the web engine makes to show the page (on the first page load, and again whenever
// it likes) is never a tab stop of the window itself: it would join the window's focus
// chain at its end, behind the window's last control.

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

protected:
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepViewWidgetsOffTabChain();

    QWebEngineView *view_;
};
