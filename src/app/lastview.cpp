/*
 * Reads and writes the last-view file as two lines through the stored-file helpers, each line cut
 * to its length limit as it is read.
 */
#include "lastview.h"

#include "storedfiles.h"

#include "toolkit/core/textfile.h"

namespace Unit1 {

std::optional<LastView> readLastView()
{
    toolkit::LineReader file;
    if (!file.open(storedFilePath(LastViewFileName)))
        return std::nullopt;
    LastView view;
    view.account = file.readLine(CurrentUserLength);
    view.branch = file.readLine(LastViewBranchLength);
    return view;
}

void writeLastView(const LastView &view)
{
    saveStoredFile(LastViewFileName, {view.account, view.branch});
}

} // namespace Unit1
