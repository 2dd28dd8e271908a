#pragma once
// The program's own pages, shown in the view where no web page can be: the note that no
// branch is named yet, the report of a load that failed. They are Czech, whole in
// themselves (no script, no image, no address of the program's files) and set on the page
// as HTML, so they need no server and no file.

#include <QString>
#include <QStringList>

struct ProgramPage {
    QString title;          // the page's title, as the view's history and a reader name it
    QString heading;        // one line at the top
    QStringList paragraphs; // plain text each: every character is shown as it stands
};

// The page as one HTML document, UTF-8, with the texts escaped.
QString programPageHtml(const ProgramPage &page);
