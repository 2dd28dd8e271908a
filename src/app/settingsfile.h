#pragma once
// The settings file On_Line_Config.ddd in the program's folder, as one value: 14 lines, for
// each of the six slots its account and the branch name the user gives it, then the
// automatic update ("1" when it is on) and its period in whole minutes. The settings dialog
// shows one such value and gives one back.

#include "viewerstate.h"

#include <QString>
#include <optional>

namespace Unit1 {

struct SettingsFile {
    // Lines 1, 3, ... 11, only written: the program always shows and writes the
    // installation's own accounts (UserNames), so reading passes these lines over and leaves
    // the accounts empty.
    Slots accounts;
    Slots branches;               // lines 2, 4, ... 12
    bool automaticUpdate = false; // line 13: "1" is on, any other text off
    QString period;               // line 14, whole minutes as the user chose them
};

// Reads the settings file. Nothing, without a message, when it does not exist or cannot be
// opened; a line that the file lacks reads as empty. The accounts are passed over, not kept
// (they read as empty, see SettingsFile::accounts). An input error once the file is open
// raises toolkit::FileError.
std::optional<SettingsFile> readSettingsFile();

// Replaces the settings file by these settings, the update written as "1" or "0". A file
// that cannot be created or saved is left as it was, without a message (saveStoredFile).
void writeSettingsFile(const SettingsFile &settings);

} // namespace Unit1
