/*
 * Reads and writes the settings file line by line in slot order, with each slot's account and
 * branch next to each other, then the update tick and the period.
 */
#include "settingsfile.h"

#include "storedfiles.h"

#include "toolkit/core/textfile.h"

#include <QStringList>

namespace Unit1 {

std::optional<SettingsFile> readSettingsFile()
{
    toolkit::LineReader file;
    if (!file.open(storedFilePath(SettingsFileName)))
        return std::nullopt;
    SettingsFile settings;
    for (int i = 0; i < SlotCount; ++i) {
        file.readLine(0); // the account is skipped as it is read, however long its line
        settings.branches[i] = file.readLine();
    }
    // Only the exact text "1" turns the update on; an empty or missing line reads as off.
    settings.automaticUpdate = file.readLine() == QLatin1String("1");
    settings.period = file.readLine();
    return settings;
}

void writeSettingsFile(const SettingsFile &settings)
{
    QStringList lines;
    // The pairs are written in the same order as they are read, so a written file reads back with
    // its branches and period unchanged.
    for (int i = 0; i < SlotCount; ++i)
        lines << settings.accounts[i] << settings.branches[i];
    lines << (settings.automaticUpdate ? QStringLiteral("1") : QStringLiteral("0"));
    lines << settings.period;
    saveStoredFile(SettingsFileName, lines);
}

} // namespace Unit1
