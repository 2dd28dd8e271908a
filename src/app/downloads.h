#pragma once
// Downloads from the offer view (an attachment, a link with "download", a file type the view
// does not show, PDF included). The user chooses where the file goes in a save dialog that
// opens in the download folder with the name the server suggests; Cancel drops the
// download. The file is written under a hidden temporary name beside its place and takes its
// name only once it is whole, so that a download that fails or is cancelled leaves nothing
// behind; a failure is reported in a message box. While the dialog is open, a further
// download is dropped, so that a page cannot pile dialogs up.

class QWebEngineProfile;

// Takes over the downloads of the profile's pages.
void handleDownloads(QWebEngineProfile *profile);
