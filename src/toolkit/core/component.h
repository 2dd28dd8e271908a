#pragma once
// What every control and form read from a form file shares: a loading state that lasts
// while the form reader sets the stored properties, a loading step run after all of them,
// and event handlers that a form file binds by the name of a slot of the form.

#include <QChar>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <functional>

namespace toolkit {

// Modifier keys of a key event, as the key-down and key-up steps get them.
enum class Shift : unsigned {
    None = 0,
    Shift = 1,
    Ctrl = 2,
    Alt = 4,
};
using ShiftState = unsigned; // or-ed Shift values
constexpr ShiftState ssShift = static_cast<unsigned>(Shift::Shift);
constexpr ShiftState ssCtrl = static_cast<unsigned>(Shift::Ctrl);
constexpr ShiftState ssAlt = static_cast<unsigned>(Shift::Alt);

class Component {
public:
    virtual ~Component() = default;

    // True from the creation by the form reader until the reader has set every stored
    // property of the whole form; setters that must not act while a form loads ask this.
    bool isLoading() const { return m_loading; }
    void setLoading(bool loading) { m_loading = loading; }

    // Runs once the form reader has set every stored property of the whole form.
    virtual void Loaded() {}

private:
    bool m_loading = false;
};

// An event handler: a callable, and the name of the form's slot when a form file bound it
// (the form writer stores that name). Calling an unassigned event does nothing.
template <class... Args> class Event {
public:
    Event() = default;
    // Any callable but another Event, which is copied as it is.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Event>>>
    Event(F &&fn, QString name = {}) : m_fn(std::forward<F>(fn)), m_name(std::move(name))
    {
    }

    explicit operator bool() const { return static_cast<bool>(m_fn); }
    void operator()(Args... args) const
    {
        if (m_fn)
            m_fn(std::forward<Args>(args)...);
    }
    const QString &name() const { return m_name; }
    bool operator==(const Event &other) const
    {
        return m_name == other.m_name && !m_fn == !other.m_fn;
    }

private:
    std::function<void(Args...)> m_fn;
    QString m_name;
};

using NotifyEvent = Event<QObject *>;                     // Sender
using ErrorEvent = Event<QObject *, const QString &>;     // Sender, ErrorMsg
using KeyEvent = Event<QObject *, quint16 &, ShiftState>; // Sender, Key, Shift
using KeyPressEvent = Event<QObject *, QChar &>;          // Sender, Key

} // namespace toolkit

Q_DECLARE_METATYPE(toolkit::NotifyEvent)
Q_DECLARE_METATYPE(toolkit::ErrorEvent)
