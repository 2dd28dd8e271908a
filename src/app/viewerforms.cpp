/*
 * Registers the viewer's widget classes with the toolkit's form reader under the class names the
 * form files use, so that a form naming one of them gets that widget.
 */
#include "viewerforms.h"

#include "controls/k_box.h"
#include "controls/k_edit.h"
#include "webbrowser.h"

#include "toolkit/forms/formreader.h"

void registerViewerClasses()
{
    // The static flag turns every later call into nothing, so resources and classes are registered
    // once.
    static bool done = false;
    if (done)
        return;
    done = true;
    // The form files and pictures live in the viewer library, which is static.
    Q_INIT_RESOURCE(viewer);
    toolkit::registerClass("TKComboBox", [](QWidget *parent) { return new TKComboBox(parent); });
    toolkit::registerClass("TKEdit", [](QWidget *parent) { return new TKEdit(parent); });
    toolkit::registerClass("TKListBox", [](QWidget *parent) { return new TKListBox(parent); });
    toolkit::registerClass("TWebBrowser", [](QWidget *parent) { return new WebBrowser(parent); });
}
