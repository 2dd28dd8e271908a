#pragma once
// Registers the classes that the program's form files name with the form reader.

void registerViewerClasses();
