/*
 * Runs a private Xvfb server for display tests and stands in for a window manager on it, then
 * drives started programs through XTest keys, pointer moves and clicks, and reads back window
 * titles, focus, geometry and pixels. XServer::start must succeed first; without a display most
 * queries give empty results or fail. Every query first drains the root window's map, unmap and
 * destroy events, so the topmost window gets the focus when nothing holds it. X errors land in one
 * shared code that callers reset, follow with XSync, then check, while the wait methods clear the
 * failure text before polling. ProgramFolder installs programs and their files, and Program runs
 * each in a session of its own, gathers its output and kills its whole process group.
 */
#include "displayharness.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTest>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace displaytest {

namespace {

// Xlib's own handler ends the process on any error; a window that a program has just made
// anew is gone by the time it is asked about, which is no reason to end the test.
int lastXError = 0;
// Stores the code in lastXError and returns 0 so Xlib carries on; callers set lastXError to 0,
// make the request, XSync so any error has arrived, and then read it.
int keepXError(::Display *, XErrorEvent *event)
{
    lastXError = event->error_code;
    return 0;
}

// Milliseconds: how long Xvfb or a program may take to start, and how long each stop step waits
// after asking a process to end.
constexpr int ProgramStartTimeout = 10000;
constexpr int ProgramEndTimeout = 10000;
constexpr int FocusTimeout = 5000;

} // namespace

// Checks before any waiting, so a condition that is already true returns at once; each later round
// handles events for up to 10 ms and sleeps 10 ms, and the condition is checked again before the
// deadline, so one that turns true exactly at expiry still counts.
bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
}

// Counts every pixel by its RGB value with alpha masked off and returns the most frequent one with
// its share, e.g. 60 white pixels in a 10 x 10 image give a share of 0.6; on a tie the winner
// depends on hash order.
ColourShare dominantColour(const QImage &image)
{
    if (image.isNull() || image.width() * image.height() == 0)
        return {};
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) & 0xFFFFFF];
    }
    ColourShare best;
    int bestCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > bestCount) {
            bestCount = it.value();
            best.colour = it.key();
        }
    }
    best.share = double(bestCount) / (image.width() * image.height());
    return best;
}

// Gives "#RRGGBB" in capitals, e.g. qRgb(255, 0, 0) becomes "#FF0000".
QString colourName(QRgb colour)
{
    return QColor(colour).name(QColor::HexRgb).toUpper();
}

// --- XServer --------------------------------------------------------------------------------

struct XServer::Private {
    // The server process, ended by the destructor.
    QProcess xvfb;
    ::Display *display = nullptr;
    // ":N", the display number that Xvfb announced.
    QString name;
    // Holds the home, runtime, config, data and cache folders that environment() hands to started
    // programs.
    QTemporaryDir home;
    // The last message set by fail(), read through failure().
    QString failure;

    // The keyboard map as the server has it: keysymsPerCode keysyms for each keycode from
    // minCode on.
    int minCode = 0;
    // Index (code - minCode) * keysymsPerCode + level; with minCode 8 and 4 keysyms per code,
    // keycode 10 at level 1 is entry 9.
    int maxCode = 0;
    int keysymsPerCode = 0;
    QList<KeySym> keymap;

    ::Window root() const { return DefaultRootWindow(display); }
    // Returns false so callers can write "return fail(...)" or "ok || fail(...)".
    bool fail(const QString &what)
    {
        failure = what;
        return false;
    }

    // The window manager's part: when windows come or go and no window has the focus, the
    // topmost one gets it.
    void manage();
    // Gives the window the input focus and syncs, so any X error is in lastXError on return.
    void focus(::Window window);
    // Viewable top-level windows, bottom to top: those the window manager keeps, or the
    // override-redirect ones (pop-up windows) that it leaves alone.
    QList<::Window> topLevels(bool overrideRedirect = false) const;
    ::Window topLevelOf(::Window window) const;
    ::Window focused() const;
    // The UTF-8 _NET_WM_NAME, else WM_NAME; empty for window 0 or a window with neither.
    QString titleOf(::Window window) const;
    ::Window find(const QString &title) const;
    // Root-relative position and inner size; empty when the window is gone.
    QRect geometryOf(::Window window) const;

    // Must run again after any keyboard mapping change so that keycodeFor and spareKeycode see it.
    void readKeymap();
    // The keycode that gives the keysym, and whether Shift is needed for it; 0 when the
    // keyboard lacks it.
    KeyCode keycodeFor(KeySym keysym, bool *shift) const;
    // The highest keycode with no keysym at any level, or 0 when there is none.
    KeyCode spareKeycode() const;
    // Presses the modifiers, taps the key and releases the modifiers; false with a failure when
    // the server reports an error.
    bool pressChord(const QList<KeyCode> &modifiers, KeyCode key);
    // Types one keysym, lending it a spare key when the keyboard has none for it.
    bool typeKeysym(KeySym keysym);
};

// Reads every pending event, and since only the root's SubstructureNotify is selected, changes
// count only when they are reported on the root; an event left unread would be taken as a change
// on a later call.
void XServer::Private::manage()
{
    if (!display)
        return;
    bool changed = false;
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        changed = changed || (event.type == MapNotify && event.xmap.event == root()) ||
                  (event.type == UnmapNotify && event.xunmap.event == root()) ||
                  (event.type == DestroyNotify && event.xdestroywindow.event == root());
    }
    // A focus that the program has placed itself is never taken away.
    if (changed && !focused()) {
        // Bottom to top, so the last entry is the topmost window.
        const QList<::Window> windows = topLevels();
        if (!windows.isEmpty())
            focus(windows.constLast());
    }
}

// RevertToParent hands the focus to the parent when the window goes, and XSync makes any error
// arrive before the caller checks.
void XServer::Private::focus(::Window window)
{
    // The window may have gone again already; the error handler keeps that quiet.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
}

// XQueryTree lists the root's children in stacking order, bottom first; only viewable InputOutput
// windows whose override-redirect flag matches the argument are kept, and the list Xlib allocated
// is freed.
QList<::Window> XServer::Private::topLevels(bool overrideRedirect) const
{
    QList<::Window> windows;
    ::Window rootWindow = 0, parent = 0;
    ::Window *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root(), &rootWindow, &parent, &children, &count))
        return windows;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && attributes.c_class == InputOutput &&
            bool(attributes.override_redirect) == overrideRedirect)
            windows.append(children[i]);
    }
    if (children)
        XFree(children);
    return windows;
}

::Window XServer::Private::topLevelOf(::Window window) const
{
    // Climbs parent by parent until the parent is the root, and returns 0 once a window in the
    // chain has gone.
    for (;;) {
        ::Window rootWindow = 0, parent = 0;
        ::Window *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &rootWindow, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == rootWindow || parent == 0)
            return window;
        window = parent;
    }
}

::Window XServer::Private::focused() const
{
    ::Window window = 0;
    // None, PointerRoot and the root itself mean no window holds the focus; otherwise the focus
    // may rest on a child, so its top-level window is returned.
    int revert = 0;
    XGetInputFocus(display, &window, &revert);
    if (window == None || window == PointerRoot || window == root())
        return 0;
    return topLevelOf(window);
}

QString XServer::Private::titleOf(::Window window) const
{
    if (!window)
        return {};
    // Asks for up to 4096 32-bit units of _NET_WM_NAME typed UTF8_STRING; when the property is
    // missing or has another type, WM_NAME is read, decoded as UTF-8 if its encoding says so and
    // as Latin-1 otherwise.
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, netWmName, 0, 4096, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        const QString title = type == utf8 && format == 8
                                  ? QString::fromUtf8(reinterpret_cast<char *>(data), int(count))
                                  : QString();
        XFree(data);
        // A UTF8_STRING property ends the search even when its format left the title empty.
        if (type == utf8)
            return title;
    }
    XTextProperty property;
    if (!XGetWMName(display, window, &property) || !property.value)
        return {};
    const auto *text = reinterpret_cast<const char *>(property.value);
    const QString title = property.encoding == utf8
                              ? QString::fromUtf8(text, int(property.nitems))
                              : QString::fromLatin1(text, int(property.nitems));
    XFree(property.value);
    return title;
}

::Window XServer::Private::find(const QString &title) const
{
    ::Window found = 0;
    // Scans bottom to top and keeps the last match, so when several windows share a title the
    // topmost one wins.
    for (const ::Window window : topLevels()) {
        if (titleOf(window) == title)
            found = window;
    }
    return found;
}

// The size comes from the attributes without the border, and the position is the window's origin
// translated into root coordinates.
QRect XServer::Private::geometryOf(::Window window) const
{
    XWindowAttributes attributes;
    if (!window || !XGetWindowAttributes(display, window, &attributes))
        return {};
    int x = 0, y = 0;
    ::Window child = 0;
    if (!XTranslateCoordinates(display, window, root(), 0, 0, &x, &y, &child))
        return {};
    return {x, y, attributes.width, attributes.height};
}

void XServer::Private::readKeymap()
{
    // Reads the mapping for the whole keycode range in one request and copies it into the list
    // before XFree releases Xlib's array.
    XDisplayKeycodes(display, &minCode, &maxCode);
    int perCode = 0;
    KeySym *syms = XGetKeyboardMapping(display, KeyCode(minCode), maxCode - minCode + 1, &perCode);
    keysymsPerCode = perCode;
    keymap.clear();
    if (syms) {
        keymap = QList<KeySym>(syms, syms + (maxCode - minCode + 1) * perCode);
        XFree(syms);
    }
}

KeyCode XServer::Private::keycodeFor(KeySym keysym, bool *shift) const
{
    // The first two levels of the first group: plain and with Shift.
    for (int level = 0; level < qMin(2, keysymsPerCode); ++level) {
        for (int code = minCode; code <= maxCode; ++code) {
            // value() yields NoSymbol (0) outside the list, so a short map reads as empty keys.
            if (keymap.value((code - minCode) * keysymsPerCode + level) == keysym) {
                *shift = level == 1;
                return KeyCode(code);
            }
        }
    }
    return 0;
}

KeyCode XServer::Private::spareKeycode() const
{
    // Searches from the highest keycode down; a key counts as spare only when all of its levels
    // are NoSymbol.
    for (int code = maxCode; code >= minCode; --code) {
        bool empty = true;
        for (int level = 0; level < keysymsPerCode && empty; ++level)
            empty = keymap.value((code - minCode) * keysymsPerCode + level) == NoSymbol;
        if (empty)
            return KeyCode(code);
    }
    return 0;
}

bool XServer::Private::pressChord(const QList<KeyCode> &modifiers, KeyCode key)
{
    // Handles pending window events first so a focus change is settled before the keys go out;
    // modifiers are released in reverse order of pressing.
    manage();
    lastXError = 0;
    for (KeyCode modifier : modifiers)
        XTestFakeKeyEvent(display, modifier, True, CurrentTime);
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    for (auto it = modifiers.crbegin(); it != modifiers.crend(); ++it)
        XTestFakeKeyEvent(display, *it, False, CurrentTime);
    XSync(display, False);
    return lastXError == 0 || fail(QStringLiteral("the server refused a key event"));
}

bool XServer::Private::typeKeysym(KeySym keysym)
{
    bool shift = false;
    // A keycode of 0 means the keyboard lacks the keysym.
    if (const KeyCode code = keycodeFor(keysym, &shift)) {
        QList<KeyCode> modifiers;
        if (shift)
            modifiers.append(XKeysymToKeycode(display, XK_Shift_L));
        return pressChord(modifiers, code);
    }
    // Not on the keyboard: a spare key takes it on for the rest of the run. A program reads
    // the whole map from the server when it learns of a change, maybe only after the key
    // has been pressed: a map put back at once would lose the character.
    const KeyCode spare = spareKeycode();
    if (!spare)
        return fail(QStringLiteral("no spare key for keysym 0x%1").arg(keysym, 0, 16));
    // Both levels get the keysym so the key gives it with or without Shift; one keycode is changed
    // with two keysyms per code.
    KeySym syms[2] = {keysym, keysym};
    XChangeKeyboardMapping(display, spare, 2, syms, 1);
    XSync(display, False);
    // Rereading makes keycodeFor find the spare key the next time this keysym is typed, and stops
    // spareKeycode from lending it out again.
    readKeymap();
    return pressChord({}, spare);
}

XServer::XServer() : d(std::make_unique<Private>()) {}

// The connection is closed before Xvfb is asked to end; if it is still running after the timeout
// it is killed and waited for once more.
XServer::~XServer()
{
    if (d->display)
        XCloseDisplay(d->display);
    if (d->xvfb.state() != QProcess::NotRunning) {
        d->xvfb.terminate();
        if (!d->xvfb.waitForFinished(ProgramEndTimeout)) {
            d->xvfb.kill();
            d->xvfb.waitForFinished(ProgramEndTimeout);
        }
    }
}

// Works in this order: temporary folder, Xvfb, announced display number, error handler,
// connection, XTest check, root events, keymap, pointer, folders; any step that fails returns
// false with failure() naming it.
bool XServer::start(QSize screen)
{
    if (!d->home.isValid())
        return d->fail(QStringLiteral("no temporary folder for the programs' home"));
    // -displayfd 1: Xvfb takes the first free display number and writes it to its standard
    // output once it accepts connections.
    d->xvfb.setProgram(QStringLiteral("Xvfb"));
    d->xvfb.setArguments(
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
         QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
         QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    // A session of its own for Xvfb, so signals sent to this process group do not reach it.
    d->xvfb.setChildProcessModifier([] { ::setsid(); });
    d->xvfb.start();
    if (!d->xvfb.waitForStarted(ProgramStartTimeout))
        return d->fail(QStringLiteral("Xvfb does not start: %1").arg(d->xvfb.errorString()));

    QByteArray number;
    // Output can come in pieces, so it is gathered until a newline arrives or Xvfb has exited.
    const bool announced = waitFor(
        [this, &number] {
            number += d->xvfb.readAllStandardOutput();
            return number.contains('\n') || d->xvfb.state() == QProcess::NotRunning;
        },
        ProgramStartTimeout);
    bool ok = false;
    // trimmed() drops the newline, e.g. "1\n" gives display 1 and the name ":1".
    const int displayNumber = number.trimmed().toInt(&ok);
    if (!announced || !ok)
        return d->fail(QStringLiteral("Xvfb gave no display number: %1")
                           .arg(QString::fromLocal8Bit(d->xvfb.readAllStandardError())));
    d->name = QStringLiteral(":%1").arg(displayNumber);

    // The handler is process-wide and set before connecting, so every later X error goes to it
    // rather than ending the process.
    XSetErrorHandler(keepXError);
    d->display = XOpenDisplay(d->name.toLatin1().constData());
    if (!d->display)
        return d->fail(QStringLiteral("cannot connect to Xvfb on %1").arg(d->name));
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d->display, &eventBase, &errorBase, &major, &minor))
        return d->fail(QStringLiteral("the X server on %1 has no XTest").arg(d->name));
    // Windows being mapped, unmapped and destroyed: the window manager's part.
    XSelectInput(d->display, d->root(), SubstructureNotifyMask);
    // Read once here; typeKeysym rereads it after it changes the mapping.
    d->readKeymap();
    // The pointer starts off every window, so that it hovers over nothing.
    XTestFakeMotionEvent(d->display, -1, 0, 0, CurrentTime);
    XSync(d->display, False);

    // Created anew inside the temporary folder for each server; the runtime folder is made
    // readable by its owner alone.
    for (const char *folder : {"home", "runtime", "config", "data", "cache"})
        QDir(d->home.path()).mkpath(QString::fromLatin1(folder));
    ::chmod(QFile::encodeName(d->home.filePath(QStringLiteral("runtime"))).constData(), 0700);
    return true;
}

QString XServer::displayName() const
{
    return d->name;
}

// Starts from this process's environment and points DISPLAY at Xvfb; the platform, Wayland and
// authority variables are dropped so a started program neither goes to another display server nor
// uses this session's authority file, and home, config, data, cache and runtime paths lead into
// the temporary folder.
QProcessEnvironment XServer::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), d->name);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("XAUTHORITY"));
    env.insert(QStringLiteral("HOME"), d->home.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), d->home.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), d->home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), d->home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), d->home.filePath(QStringLiteral("cache")));
    return env;
}

// 0 when there is no display or no viewable top-level window with exactly this title.
Window XServer::findWindow(const QString &title) const
{
    if (!d->display)
        return 0;
    d->manage();
    return d->find(title);
}

// The assignment inside the condition keeps the window that was found; on timeout it returns 0
// with a failure.
Window XServer::waitForWindow(const QString &title, int timeoutMs)
{
    d->failure.clear();
    Window window = 0;
    if (waitFor([&] { return (window = findWindow(title)) != 0; }, timeoutMs))
        return window;
    d->fail(QStringLiteral("no window \"%1\" within %2 ms").arg(title).arg(timeoutMs));
    return 0;
}

// True once no window has the title; otherwise false with a failure.
bool XServer::waitForNoWindow(const QString &title, int timeoutMs)
{
    d->failure.clear();
    return waitFor([&] { return findWindow(title) == 0; }, timeoutMs) ||
           d->fail(QStringLiteral("the window \"%1\" is still there after %2 ms")
                       .arg(title)
                       .arg(timeoutMs));
}

// Titles bottom to top, an empty string for an untitled window.
QStringList XServer::windowTitles() const
{
    QStringList titles;
    if (!d->display)
        return titles;
    d->manage();
    for (const ::Window window : d->topLevels())
        titles.append(d->titleOf(window));
    return titles;
}

// An empty rectangle when the window is missing.
QRect XServer::geometry(const QString &title) const
{
    return d->geometryOf(findWindow(title));
}

// The area of the topmost override-redirect window, or an empty rectangle when there is none.
QRect XServer::popup() const
{
    if (!d->display)
        return {};
    d->manage();
    const QList<::Window> popups = d->topLevels(true);
    return popups.isEmpty() ? QRect() : d->geometryOf(popups.constLast());
}

// Polls popup() until it is not empty; on timeout returns an empty rectangle with a failure.
QRect XServer::waitForPopup(int timeoutMs)
{
    d->failure.clear();
    QRect area;
    if (waitFor([&] { return !(area = popup()).isEmpty(); }, timeoutMs))
        return area;
    d->fail(QStringLiteral("no pop-up window within %1 ms").arg(timeoutMs));
    return {};
}

// True once no pop-up is shown; otherwise false with a failure.
bool XServer::waitForNoPopup(int timeoutMs)
{
    d->failure.clear();
    return waitFor([&] { return popup().isEmpty(); }, timeoutMs) ||
           d->fail(QStringLiteral("a pop-up window is still shown after %1 ms").arg(timeoutMs));
}

// Empty when nothing has the focus, since titleOf(0) is empty.
QString XServer::focusedTitle() const
{
    if (!d->display)
        return {};
    d->manage();
    return d->titleOf(d->focused());
}

// The failure text reads the focus afresh, so it can differ from the last value polled.
bool XServer::waitForFocus(const QString &title, int timeoutMs)
{
    d->failure.clear();
    return waitFor([&] { return focusedTitle() == title; }, timeoutMs) ||
           d->fail(
               QStringLiteral("the focus is on \"%1\", not on \"%2\"").arg(focusedTitle(), title));
}

// Raises the window, gives it the focus, fails at once if X reports an error, and then waits for
// the focus to be on the window.
bool XServer::activate(const QString &title)
{
    d->failure.clear();
    const ::Window window = findWindow(title);
    if (!window)
        return d->fail(QStringLiteral("no window \"%1\" to activate").arg(title));
    lastXError = 0;
    XRaiseWindow(d->display, window);
    d->focus(window);
    if (lastXError)
        return d->fail(
            QStringLiteral("\"%1\" cannot take the focus (X error %2)").arg(title).arg(lastXError));
    return waitForFocus(title, FocusTimeout);
}

// Only a window listing WM_DELETE_WINDOW in its WM_PROTOCOLS is asked; the request goes as a
// 32-bit WM_PROTOCOLS client message with no event mask, which sends it to the window's own
// client, and the program decides whether to close.
bool XServer::requestClose(const QString &title)
{
    d->failure.clear();
    const ::Window window = findWindow(title);
    if (!window)
        return d->fail(QStringLiteral("no window \"%1\" to close").arg(title));
    const Atom protocols = XInternAtom(d->display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(d->display, "WM_DELETE_WINDOW", False);
    Atom *taken = nullptr;
    int count = 0;
    bool takesClose = false;
    if (XGetWMProtocols(d->display, window, &taken, &count)) {
        for (int i = 0; i < count; ++i)
            takesClose = takesClose || taken[i] == deleteWindow;
        XFree(taken);
    }
    if (!takesClose)
        return d->fail(QStringLiteral("\"%1\" takes no close request").arg(title));
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    lastXError = 0;
    XSendEvent(d->display, window, False, NoEventMask, &event);
    XSync(d->display, False);
    return lastXError == 0 ||
           d->fail(QStringLiteral("the close request did not reach \"%1\"").arg(title));
}

// A chord is "+"-separated: every part but the last is a modifier named case-insensitively, the
// last an X keysym name matched by case; "Ctrl+Shift+Tab" presses Control_L and Shift_L around
// Tab, and a bare "A" adds Shift because that keysym sits at level 1.
bool XServer::key(const QString &chord)
{
    d->failure.clear();
    if (!d->display)
        return d->fail(QStringLiteral("no X server"));
    const QStringList parts = chord.split(QLatin1Char('+'));
    QList<KeyCode> modifiers;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString modifier = parts.at(i).toLower();
        KeySym keysym = NoSymbol;
        if (modifier == QLatin1String("shift"))
            keysym = XK_Shift_L;
        else if (modifier == QLatin1String("ctrl") || modifier == QLatin1String("control"))
            keysym = XK_Control_L;
        else if (modifier == QLatin1String("alt"))
            keysym = XK_Alt_L;
        else if (modifier == QLatin1String("super"))
            keysym = XK_Super_L;
        else
            return d->fail(
                QStringLiteral("unknown modifier \"%1\" in \"%2\"").arg(modifier, chord));
        modifiers.append(XKeysymToKeycode(d->display, keysym));
    }
    const QString name = parts.constLast();
    // The name goes to XStringToKeysym, so a plus key must be given as "plus", since '+' splits
    // the chord.
    const KeySym keysym = XStringToKeysym(name.toLatin1().constData());
    if (keysym == NoSymbol)
        return d->fail(QStringLiteral("unknown key \"%1\" in \"%2\"").arg(name, chord));
    bool shift = false;
    // Unlike type(), no spare key is lent here: a keysym that is not on the keyboard fails.
    const KeyCode code = d->keycodeFor(keysym, &shift);
    if (!code)
        return d->fail(QStringLiteral("the keyboard has no key \"%1\"").arg(name));
    const KeyCode shiftCode = XKeysymToKeycode(d->display, XK_Shift_L);
    // Shift is added only when the chord does not already hold it.
    if (shift && !modifiers.contains(shiftCode))
        modifiers.append(shiftCode);
    return d->pressChord(modifiers, code);
}

// Stops at the first failing chord; the chords before it have already been sent.
bool XServer::keys(const QStringList &chords)
{
    for (const QString &chord : chords) {
        if (!key(chord))
            return false;
    }
    return true;
}

// One keystroke per code point: newline is Return, tab is Tab, code points 0x20 to 0xFF but 0x7F
// are their own keysyms, and the rest go through the Unicode keysyms, e.g. 'é' (U+00E9) is keysym
// 0xE9 and '€' (U+20AC) is 0x10020AC.
bool XServer::type(const QString &text)
{
    d->failure.clear();
    if (!d->display)
        return d->fail(QStringLiteral("no X server"));
    for (const char32_t c : text.toUcs4()) {
        KeySym keysym = NoSymbol;
        if (c == U'\n')
            keysym = XK_Return;
        else if (c == U'\t')
            keysym = XK_Tab;
        else if (c >= 0x20 && c <= 0xFF && c != 0x7F)
            keysym = c; // Latin-1 keysyms are the characters' codes
        else
            keysym = 0x01000000 | c; // the Unicode keysyms
        if (!d->typeKeysym(keysym))
            return false;
    }
    return true;
}

// The point is relative to the window's top-left corner, e.g. a window at (100, 50) and the point
// (10, 5) move the pointer to (110, 55) on the screen.
bool XServer::movePointer(const QString &title, QPoint point)
{
    d->failure.clear();
    const QRect area = geometry(title);
    if (area.isEmpty())
        return d->fail(QStringLiteral("no window \"%1\" for the pointer").arg(title));
    lastXError = 0;
    XTestFakeMotionEvent(d->display, -1, area.x() + point.x(), area.y() + point.y(), CurrentTime);
    XSync(d->display, False);
    return lastXError == 0 || d->fail(QStringLiteral("the pointer did not move"));
}

// X button numbers; movePointer has already reset lastXError, so the check covers the move and the
// press and release.
bool XServer::click(const QString &title, QPoint point, unsigned button)
{
    if (!movePointer(title, point))
        return false;
    XTestFakeButtonEvent(d->display, button, True, CurrentTime);
    XTestFakeButtonEvent(d->display, button, False, CurrentTime);
    XSync(d->display, False);
    return lastXError == 0 || d->fail(QStringLiteral("the click was refused"));
}

// The area is clipped to the screen, so an area lying wholly outside it gives a null image.
QImage XServer::grab(const QRect &area) const
{
    if (!d->display)
        return {};
    const QRect screen(0, 0, DisplayWidth(d->display, DefaultScreen(d->display)),
                       DisplayHeight(d->display, DefaultScreen(d->display)));
    const QRect clipped = area.intersected(screen);
    if (clipped.isEmpty())
        return {};
    XImage *image =
        XGetImage(d->display, d->root(), clipped.x(), clipped.y(), unsigned(clipped.width()),
                  unsigned(clipped.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    // The server's pixels by its masks (a 24-bit true-colour screen).
    auto shiftOf = [](unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return shift;
    };
    const int redShift = shiftOf(image->red_mask);
    const int greenShift = shiftOf(image->green_mask);
    const int blueShift = shiftOf(image->blue_mask);
    QImage result(clipped.size(), QImage::Format_RGB32);
    for (int y = 0; y < clipped.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < clipped.width(); ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            line[x] = qRgb(int((p & image->red_mask) >> redShift),
                           int((p & image->green_mask) >> greenShift),
                           int((p & image->blue_mask) >> blueShift));
        }
    }
    XDestroyImage(image);
    return result;
}

// The area is in window coordinates and an empty one means the whole window; with the window at
// (100, 50), the area (10, 10, 5, 5) grabs (110, 60, 5, 5) of the screen.
QImage XServer::grabWindow(const QString &title, const QRect &area) const
{
    const QRect frame = geometry(title);
    if (frame.isEmpty())
        return {};
    const QRect part = area.isEmpty() ? QRect(QPoint(0, 0), frame.size()) : area;
    return grab(part.translated(frame.topLeft()));
}

// An invalid QColor when the window is missing or the point lies off the screen.
QColor XServer::pixel(const QString &title, QPoint point) const
{
    const QImage image = grabWindow(title, QRect(point, QSize(1, 1)));
    return image.isNull() ? QColor() : QColor(image.pixel(0, 0));
}

// The before image must come from the same window and area: a grab of another size differs at
// once, and a null grab never counts as a change.
bool XServer::waitForChange(const QString &title, const QImage &before, const QRect &area,
                            int timeoutMs)
{
    d->failure.clear();
    return waitFor(
               [&] {
                   const QImage now = grabWindow(title, area);
                   return !now.isNull() && now != before;
               },
               timeoutMs) ||
           d->fail(QStringLiteral("\"%1\" did not change within %2 ms").arg(title).arg(timeoutMs));
}

// Alpha is ignored, and minShare is a fraction, e.g. 0.9 asks for at least 90 % of the area's
// pixels.
bool XServer::waitForColour(const QString &title, const QRect &area, QRgb colour, double minShare,
                            int timeoutMs)
{
    d->failure.clear();
    ColourShare found;
    bool seen = false;
    const bool ok = waitFor(
        [&] {
            const QImage image = grabWindow(title, area);
            seen = seen || !image.isNull();
            found = dominantColour(image);
            return !image.isNull() && (found.colour & 0xFFFFFF) == (colour & 0xFFFFFF) &&
                   found.share >= minShare;
        },
        timeoutMs);
    if (ok)
        return true;
    // Tells a window that never showed apart from one of the wrong colour.
    if (!seen)
        return d->fail(QStringLiteral("no window \"%1\" to look at").arg(title));
    return d->fail(QStringLiteral("the area %1,%2 %3x%4 of \"%5\" is mostly %6 (%7 %) "
                                  "instead of %8 (at least %9 %)")
                       .arg(area.x())
                       .arg(area.y())
                       .arg(area.width())
                       .arg(area.height())
                       .arg(title, colourName(found.colour))
                       .arg(qRound(found.share * 100))
                       .arg(colourName(colour))
                       .arg(qRound(minShare * 100)));
}

QString XServer::failure() const
{
    return d->failure;
}

// The file is named after the application, the test function and a counter kept for the whole
// process, in the current folder; the note holds the failure, the focus, the window titles and,
// when saving worked, the file.
QString XServer::screenshotNote(const QString &what) const
{
    static int shots = 0;
    const QString file =
        QDir::current().absoluteFilePath(QStringLiteral("%1-%2-%3.png")
                                             .arg(QCoreApplication::applicationName(),
                                                  QString::fromLatin1(QTest::currentTestFunction()))
                                             .arg(++shots));
    QString note = what;
    if (!d->failure.isEmpty())
        note += QStringLiteral(": ") + d->failure;
    note += QStringLiteral(" (focus on \"%1\"; windows \"%2\"")
                .arg(focusedTitle(), windowTitles().join(QStringLiteral("\", \"")));
    // The 16384-pixel square is clipped to the screen, so this grabs the whole screen.
    const QImage screen = grab(QRect(0, 0, 1 << 14, 1 << 14));
    if (!screen.isNull() && screen.save(file))
        note += QStringLiteral("; screenshot: ") + file;
    return note + QLatin1Char(')');
}

// --- ProgramFolder --------------------------------------------------------------------------

ProgramFolder::ProgramFolder() = default;

// A hard link first, a copy when linking fails; an empty result when both fail, as they do when
// the target already exists.
QString ProgramFolder::installProgram(const QString &builtProgram, const QString &name)
{
    const QString target = filePath(name);
    // The program finds its folder from its own path: it must lie in the folder itself,
    // not be a symbolic link to the build.
    if (::link(QFile::encodeName(builtProgram).constData(),
               QFile::encodeName(target).constData()) != 0 &&
        !QFile::copy(builtProgram, target))
        return {};
    QFile::setPermissions(target, QFile::permissions(builtProgram));
    return target;
}

// Stops at the first failed copy; each copy is made readable and writable by its owner alone,
// which also drops any execute permission.
bool ProgramFolder::copyFrom(const QString &folder, const QStringList &names)
{
    for (const QString &name : names) {
        if (!QFile::copy(QDir(folder).filePath(name), filePath(name)))
            return false;
        QFile::setPermissions(filePath(name), QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

// True only when the file opened and every byte was written.
bool ProgramFolder::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(filePath(name));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// An empty array both for a missing file and for an empty one.
QByteArray ProgramFolder::readFile(const QString &name) const
{
    QFile file(filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool ProgramFolder::exists(const QString &name) const
{
    return QFileInfo::exists(filePath(name));
}

// --- Program --------------------------------------------------------------------------------

Program::Program() = default;

Program::~Program()
{
    // Ends the whole process group as well as the program.
    stop();
}

// A new QProcess for each start; output is read as it arrives so that the pipes never fill and
// stall the program.
bool Program::start(const QString &program, const QStringList &arguments,
                    const QProcessEnvironment &environment, const QString &workingFolder)
{
    process_ = std::make_unique<QProcess>();
    process_->setProgram(program);
    process_->setArguments(arguments);
    process_->setProcessEnvironment(environment);
    process_->setWorkingDirectory(workingFolder);
    // A session of its own: its process group takes in what the program starts.
    process_->setChildProcessModifier([] { ::setsid(); });
    QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, process_.get(),
                     [this] { readOutput(); });
    QObject::connect(process_.get(), &QProcess::readyReadStandardError, process_.get(),
                     [this] { readOutput(); });
    process_->start();
    if (!process_->waitForStarted(ProgramStartTimeout)) {
        error_ = QStringLiteral("%1 does not start: %2").arg(program, process_->errorString());
        return false;
    }
    // After setsid the program leads a new process group whose id is its own process id.
    group_ = process_->processId();
    return true;
}

void Program::readOutput()
{
    if (!process_)
        return;
    stdout_ += process_->readAllStandardOutput();
    stderr_ += process_->readAllStandardError();
}

bool Program::isRunning() const
{
    return process_ && process_->state() != QProcess::NotRunning;
}

// After the program ends, leftover output is read and the rest of its group is killed; on timeout
// it keeps running and the error is set.
bool Program::waitForExit(int timeoutMs)
{
    if (!process_)
        return false;
    const bool ended = waitFor([this] { return !isRunning(); }, timeoutMs);
    readOutput();
    if (ended)
        endGroup();
    else
        error_ = QStringLiteral("the program still runs after %1 ms").arg(timeoutMs);
    return ended;
}

// -1 when nothing was started, while it still runs, or after a crash.
int Program::exitCode() const
{
    if (!process_ || isRunning() || process_->exitStatus() != QProcess::NormalExit)
        return -1;
    return process_->exitCode();
}

// Reads what is still pending first, so the result holds everything so far.
QByteArray Program::standardOutput()
{
    readOutput();
    return stdout_;
}

QByteArray Program::standardError()
{
    readOutput();
    return stderr_;
}

void Program::stop()
{
    // Sends SIGTERM to the whole group through the negative id and waits; if the program still
    // runs, SIGKILL follows.
    if (!process_)
        return;
    if (isRunning()) {
        ::kill(pid_t(-group_), SIGTERM);
        if (!process_->waitForFinished(ProgramEndTimeout)) {
            ::kill(pid_t(-group_), SIGKILL);
            process_->waitForFinished(ProgramEndTimeout);
        }
    }
    readOutput();
    endGroup();
}

// Scans /proc for processes whose group id equals the program's; empty before start and after
// endGroup.
QList<Program::Process> Program::processes() const
{
    QList<Process> found;
    if (group_ <= 0)
        return found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid pgrp ...": the name may hold spaces, so fields count from
        // its closing parenthesis.
        const QByteArray line = stat.readAll();
        // For "1234 (my prog) S 1 1234 ..." the fields are "S", "1", "1234", so field 1 is the
        // parent and field 2 the group.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 3 || fields.at(2).toLongLong() != group_)
            continue;
        Process process;
        process.pid = pid;
        process.parent = fields.at(1).toLongLong();
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
        // cmdline ends with a NUL, so the split leaves an empty last entry; a process that ended
        // after the listing is skipped because its files no longer open.
        if (command.open(QIODevice::ReadOnly))
            process.arguments = command.readAll().split('\0');
        found.append(process);
    }
    return found;
}

// Kills whatever is left of the group and clears the id, so later calls neither signal the group
// again nor list its processes.
void Program::endGroup()
{
    // The helper processes of a program (the web engine's) can outlive it for a moment.
    if (group_ > 0)
        ::kill(pid_t(-group_), SIGKILL);
    group_ = 0;
}

} // namespace displaytest
