#include "classregistration.h"

#include "controls/registercontrols.h"
#include "webbrowser.h"

#include "toolkit/forms/formreader.h"

void registerViewerClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The form files and pictures live in the viewer library, which is static.
    Q_INIT_RESOURCE(viewer);
    registerControlClasses();
    toolkit::registerClass<WebBrowser>("TWebBrowser");
}
