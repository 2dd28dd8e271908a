#pragma once
// The web engine's start conditions and the one profile that all browsers of the program
// share.

#include <QByteArray>

class QWebEngineProfile;

// The switches the engine starts with, from those given in QTWEBENGINE_CHROMIUM_FLAGS
// (kept as they are, and never given twice):
// - as root the engine's sandbox cannot start: "--no-sandbox", unless the sandbox was
//   turned off by QTWEBENGINE_DISABLE_SANDBOX;
// - on the offscreen platform or without a GPU device: "--disable-gpu";
// - "--lang=cs": the engine's own texts (its error pages) are Czech whatever the system's
//   language;
// - "--log-level=3": the engine writes nothing but fatal errors on standard error. Given
//   another level ("--log-level=0" shows everything), the engine uses that one.
struct EngineConditions {
    bool root = false;
    bool sandboxDisabled = false; // QTWEBENGINE_DISABLE_SANDBOX
    bool withoutGpu = false;
};
QByteArray engineFlags(const QByteArray &given, const EngineConditions &conditions);

// To be called in main() before the QApplication is made: puts engineFlags() into
// QTWEBENGINE_CHROMIUM_FLAGS (as root, one line on standard error says that the sandbox is
// off), and turns off two kinds of log lines, which QT_LOGGING_RULES can turn on again: the
// engine's report of its settings at start ("qt.webenginecontext.info") and the pages'
// console messages ("js").
void prepareWebEngine();

// A page shows an assistive technology (a screen reader) its content, its title, headings,
// links and tables, only when the engine's renderers are told to build their accessibility
// tree at start: withRendererAccessibility() adds "--force-renderer-accessibility" to the
// given switches when one is asked for (and keeps them as they are otherwise, the renderer
// doing no such work). Asked for means: QAccessible is active, or
// QT_LINUX_ACCESSIBILITY_ALWAYS_ON is set, or the desktop's accessibility bus runs and says
// that accessibility or a screen reader is enabled (org.a11y.Status IsEnabled or
// ScreenReaderEnabled; the bus is not started for the question).
QByteArray withRendererAccessibility(const QByteArray &given, bool asked);
bool assistiveTechnologyAsked();
// To be called after the QApplication is made and before the first web view: puts
// withRendererAccessibility() into QTWEBENGINE_CHROMIUM_FLAGS.
void prepareWebEngineAccessibility();

// The program's profile, named "OfferViewer": stored on disk under the user's application
// data folder, so that cookies and cached pages outlive the run (Qt's default profile is
// off the record). Its pages ask for Czech (Accept-Language: cs), run no plug-ins (a PDF is
// downloaded, not shown), cannot open windows that no user action asked for or reach the
// clipboard, take no keyboard focus when they load, reach web content only
// (webcontent.h), and their downloads go through the save dialog (downloads.h). Made on
// first use, after the QApplication; it lives as long as the application.
QWebEngineProfile *offerProfile();
