#pragma once
// The display tests' harness: a real X server of their own (Xvfb), the programs of this
// project started on it as a user starts them, real key presses and clicks sent through
// the server (XTest), and what a user can see read back from the server: windows by their
// titles, the keyboard focus, pixels of the screen.
//
// The harness is the server's window manager, a minimal one: whenever windows come or go
// while no window has the keyboard focus (a new program's first window, a window made anew,
// a dialog closed), the topmost window gets it; a focus that a program places itself is left
// alone. activate() gives a window the focus and raises it (as a click on its frame does),
// and requestClose() sends WM_DELETE_WINDOW (as its close box does). The harness does this
// work whenever one of its functions runs, waits included.
//
// Windows are found by their exact titles every time they are used: a program can make a
// window's native window anew (the web view does), so an X window id does not last.
//
// Nothing here sleeps for a fixed time: waitFor() spins the test's own event loop (so a
// server in the test keeps answering) until a condition holds or the time is up, and the
// wait... functions built on it return false on a timeout. The functions that can fail keep
// a description in failure(); DISPLAY_VERIFY fails a test with it and a screenshot.
//
// A suite makes one XServer in initTestCase(); each case makes a ProgramFolder and a
// Program, whose destructor ends the program if the case has not.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace displaytest {

// An X window id; 0 is no window.
using Window = unsigned long;

// The default time a condition is given, in milliseconds: the web engine's first start on
// a busy machine with two cores takes some seconds.
constexpr int DefaultTimeout = 30000;

// Spins the event loop until condition() is true (checked at once, then every few
// milliseconds); false when timeoutMs passed without it.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = DefaultTimeout);

// The colour that covers most of an image, with its share of the pixels (0 to 1).
struct ColourShare {
    QRgb colour = 0;
    double share = 0;
};
ColourShare dominantColour(const QImage &image);
// "#RRGGBB".
QString colourName(QRgb colour);

class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // Starts Xvfb on a free display number (-displayfd) with one screen of the size, 24 bits
    // deep, and connects to it. False (see failure()) when it cannot.
    bool start(QSize screen = {1024, 768});
    // ":N" once started.
    QString displayName() const;

    // The environment for a program on this server: the test's own, with DISPLAY set,
    // QT_QPA_PLATFORM removed (the program uses the X server), and HOME, XDG_RUNTIME_DIR,
    // XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME in a private folder of the
    // harness, so that nothing a program stores reaches the user's own folders.
    QProcessEnvironment environment() const;

    // --- Windows -------------------------------------------------------------------------

    // The viewable top-level window with exactly this title (UTF-8 _NET_WM_NAME, else
    // WM_NAME), or 0. When several have it, the topmost.
    Window findWindow(const QString &title) const;
    // Waits until such a window is viewable; 0 on a timeout.
    Window waitForWindow(const QString &title, int timeoutMs = DefaultTimeout);
    // Waits until no viewable window has the title.
    bool waitForNoWindow(const QString &title, int timeoutMs = DefaultTimeout);
    // The titles of the viewable top-level windows, bottom to top.
    QStringList windowTitles() const;
    // The window's area on the screen; empty when there is no such window.
    QRect geometry(const QString &title) const;

    // The title of the top-level window that has the keyboard focus; empty when none has
    // (the focus is on the root window or follows the pointer).
    QString focusedTitle() const;
    // Waits until the window of the title has the keyboard focus.
    bool waitForFocus(const QString &title, int timeoutMs = DefaultTimeout);
    // Raises the window and gives it the keyboard focus, as a window manager does when the
    // user clicks the window's frame; waits until the server reports the focus there.
    bool activate(const QString &title);
    // Sends WM_DELETE_WINDOW, as a window manager does for the close box. False when there
    // is no such window or it takes no close request (its WM_PROTOCOLS lack it).
    bool requestClose(const QString &title);

    // --- Pop-up windows --------------------------------------------------------------------

    // The area on the screen of the topmost shown pop-up window, such as a combo box's
    // drop-down list or a menu (a window that the window manager is told to leave alone, with
    // no title); empty when none is shown.
    QRect popup() const;
    // Waits until a pop-up window is shown, and returns its area; empty on a timeout.
    QRect waitForPopup(int timeoutMs = DefaultTimeout);
    // Waits until no pop-up window is shown.
    bool waitForNoPopup(int timeoutMs = DefaultTimeout);

    // --- Keyboard and mouse (XTest: the server makes real device events) -----------------

    // One key chord, pressed and released: modifiers and a key joined by "+", as
    // "Tab", "shift+Tab", "ctrl+Down", "alt+F4", "Return", "space", "a". Modifiers: shift,
    // ctrl, alt, super. Keys are X key names (XStringToKeysym). The events go to whichever
    // window has the focus, as a user's keys do.
    bool key(const QString &chord);
    // Several chords in turn.
    bool keys(const QStringList &chords);
    // Types the text character by character, with Shift where the keyboard needs it; a
    // character that the keyboard map lacks (say "ň") is put on a spare key of its own for
    // the rest of the run.
    bool type(const QString &text);
    // Moves the pointer to a point of the window (window coordinates).
    bool movePointer(const QString &title, QPoint point);
    // Moves the pointer there and clicks a button: 1 the left one, 2 the middle one, 3 the
    // right one.
    bool click(const QString &title, QPoint point, unsigned button = 1);

    // --- The screen ----------------------------------------------------------------------

    // The screen's pixels in the area (screen coordinates); a null image on failure.
    QImage grab(const QRect &area) const;
    // The pixels of an area of the window (window coordinates; all of it when empty); a
    // null image when there is no such window.
    QImage grabWindow(const QString &title, const QRect &area = QRect()) const;
    // One pixel of the window; an invalid QColor on failure.
    QColor pixel(const QString &title, QPoint point) const;
    // Waits until the area of the window (all of it when empty) looks different from the
    // image, taken before with grabWindow(): the sign that a key has been handled where the
    // program hands keys on by itself (a web page). The area should hold nothing that
    // changes by itself, such as a blinking caret.
    bool waitForChange(const QString &title, const QImage &before, const QRect &area = QRect(),
                       int timeoutMs = DefaultTimeout);
    // Waits until the area of the window is mostly (at least minShare of its pixels) the
    // colour. On a timeout failure() names the colour found instead.
    bool waitForColour(const QString &title, const QRect &area, QRgb colour, double minShare,
                       int timeoutMs = DefaultTimeout);

    // --- Failures ------------------------------------------------------------------------

    // What the last failing call found.
    QString failure() const;
    // "what: failure() (focus, windows, screenshot: <file>)", with the whole screen saved as
    // a PNG in the current folder (ctest runs a suite in its build folder).
    QString screenshotNote(const QString &what) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// A temporary folder standing for a program's folder: the program copied in, with the
// files each case needs. Removed with everything in it when the object goes.
class ProgramFolder {
public:
    ProgramFolder();
    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

    // Puts the built program into the folder under the name (a hard link where the file
    // system allows, else a copy), so that the folder is the program's own folder. Returns
    // the path of the program in the folder, empty on failure.
    QString installProgram(const QString &builtProgram, const QString &name);
    // Copies files from another folder (a sample installation) into this one.
    bool copyFrom(const QString &folder, const QStringList &names);
    bool writeFile(const QString &name, const QByteArray &bytes);
    // The file's bytes; empty when it does not exist.
    QByteArray readFile(const QString &name) const;
    bool exists(const QString &name) const;

private:
    QTemporaryDir dir_;
};

// A program started by a test, with its standard output and error kept. It runs in a
// process group of its own, so that ending it ends the processes it started too.
class Program {
public:
    Program();
    ~Program(); // ends the program (and its group) if it still runs
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Starts the program in the folder with the arguments and environment; waits until it
    // has started. False (see error()) when it cannot be started.
    bool start(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment, const QString &workingFolder);
    bool isRunning() const;
    // Waits until the program has ended on its own.
    bool waitForExit(int timeoutMs = DefaultTimeout);
    // The exit code after a normal end; -1 while running or after a crash.
    int exitCode() const;
    // All the program wrote so far.
    QByteArray standardOutput();
    QByteArray standardError();
    // Ends the program and its process group: SIGTERM, then SIGKILL if it lingers.
    void stop();
    // The processes of the program's process group, itself included.
    struct Process {
        qint64 pid = 0;
        qint64 parent = 0;
        QList<QByteArray> arguments;
    };
    QList<Process> processes() const;
    QString error() const { return error_; }

private:
    void readOutput();
    void endGroup();

    std::unique_ptr<QProcess> process_;
    qint64 group_ = 0;
    QByteArray stdout_;
    QByteArray stderr_;
    QString error_;
};

} // namespace displaytest

// Fails the test unless the condition holds, with the description, the harness's last
// failure, the focus, the windows and a screenshot. The note is made only on a failure.
#define DISPLAY_VERIFY(xserver, condition, what)                                                   \
    do {                                                                                           \
        if (!(condition))                                                                          \
            QFAIL(qPrintable((xserver).screenshotNote(what)));                                     \
    } while (false)
