#pragma once
// The last view On_Line_Aktual.ddd in the program's folder, as one value: two lines, the
// account whose offer was shown (CurrentUser) and the text of the main window's branch box.

#include "viewerstate.h"

#include <QString>
#include <optional>

namespace Unit1 {

// What of line 2 is read: a longer branch name in the file is cut to it, and so chooses no
// branch of the settings.
constexpr int LastViewBranchLength = 50;

struct LastView {
    QString account; // line 1: CurrentUser, or AllBranchesText; read up to CurrentUserLength
    QString branch;  // line 2: the branch box's text; read up to LastViewBranchLength
};

// Reads the last view. Nothing, without a message, when it does not exist or cannot be
// opened; a line that the file lacks reads as empty. Only the first characters of each line
// are kept (the limits above), the rest of the line is skipped as it is read. An input error
// once the file is open raises toolkit::FileError.
std::optional<LastView> readLastView();

// Replaces the last view by these two lines. A file that cannot be created or saved is left
// as it was, without a message (saveStoredFile).
void writeLastView(const LastView &view);

} // namespace Unit1
