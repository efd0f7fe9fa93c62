#pragma once
// The start and stop of the library's units that need one, in the order the units are
// linked: the workbook writer's texts and exporter registry, its package exporter and text
// metrics, then the plug-in's date and time formats of new workbooks.
//
// They start on the first call (the exported entry makes it, before anything else runs) and
// stop, in reverse order, when the library is unloaded. A static initialiser would not do:
// its order against the workbook writer's own globals is not fixed.

void StartPluginUnits();
