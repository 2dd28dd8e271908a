/*
 * Turns a ProgramPage into one standalone HTML document with an inline style, escaping every text
 * so a title, heading or paragraph cannot add markup.
 */
#include "programpage.h"

QString programPageHtml(const ProgramPage &page)
{
    QString html =
        QStringLiteral(
            "<!DOCTYPE html><html lang=\"cs\"><head><meta charset=\"utf-8\"><title>%1</title>"
            "<style>body{font-family:sans-serif;margin:2em;color:#1f2d3d;background:#fff}"
            "h1{font-size:1.3em;color:#1f4e79}p{font-size:1em;line-height:1.4}</style></head>"
            "<body><h1>%2</h1>")
            .arg(page.title.toHtmlEscaped(), page.heading.toHtmlEscaped());
    // Each paragraph becomes its own p element, in order; an empty list leaves only the heading.
    for (const QString &paragraph : page.paragraphs)
        html += QStringLiteral("<p>") + paragraph.toHtmlEscaped() + QStringLiteral("</p>");
    html += QStringLiteral("</body></html>");
    return html;
}
