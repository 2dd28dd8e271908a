/*
 * Registers three control classes with the form reader under the names form files use.
 */
#include "registercontrols.h"

#include "k_box.h"
#include "k_edit.h"

#include "toolkit/forms/formreader.h"

void registerControlClasses()
{
    toolkit::registerClass<TKEdit>("TKEdit");
    toolkit::registerClass<TKListBox>("TKListBox");
    toolkit::registerClass<TKComboBox>("TKComboBox");
}
