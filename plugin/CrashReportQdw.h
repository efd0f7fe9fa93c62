#pragma once
// The crash reporter in the user's language: a built-in English table of its texts by
// caption name, the language manager they come from once the data module links it, the
// refresh of the reporter's texts and the translation of its assistants.

#include <string>
#include <string_view>

#include "lib/qdw/QdwMain.h"

// Builds the table and sets the reporter's texts from it; at library load.
void CrashReportQdwStart();
// Frees the table; at library unload.
void CrashReportQdwStop();

// The linked manager's caption of that name; without a link the table's text, empty for a
// name the table lacks.
std::u16string CrashText(std::string_view aName);

// Texts come through aManager from now on, assistants are translated through it.
void LinkCrashTexts(TQdwLanguageManager* aManager);
// Back to the table, whose texts the reporter gets at once.
void UnlinkCrashTexts();
// Sets the reporter's texts, the authentication message aside, from their captions.
void RefreshCrashTexts();
