#pragma once
// The web engine's start conditions and the one profile that all browsers of the program
// share.

class QWebEngineProfile;

// To be called in main() before the QApplication is made. As root the engine's sandbox
// cannot start, so it is turned off ("--no-sandbox" in QTWEBENGINE_CHROMIUM_FLAGS, unless
// the flag is there already or QTWEBENGINE_DISABLE_SANDBOX is set) and one line on standard
// error says so. On the offscreen platform, or on a machine without a GPU device,
// "--disable-gpu" is added to QTWEBENGINE_CHROMIUM_FLAGS; flags already there are kept.
// The engine's report of its settings at start (the logging category qt.webenginecontext,
// information level) is turned off; QT_LOGGING_RULES can still turn it on.
void prepareWebEngine();

// The program's profile, named "OfferViewer": stored on disk under the user's application
// data folder, so that cookies and cached pages outlive the run (Qt's default profile is
// off the record). Made on first use, after the QApplication; it lives as long as the
// application.
QWebEngineProfile *offerProfile();
