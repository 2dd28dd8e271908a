#pragma once
// Makes the controls of this library known to the toolkit's form reader under the class
// names that form files give them: TKEdit, TKListBox and TKComboBox. The program, the
// gallery and the tests each call it before they read a form; calling it again does no harm.

void registerControlClasses();
