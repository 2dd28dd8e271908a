#include "storedfiles.h"

#include "toolkit/core/paths.h"

namespace Unit1 {

QString storedFilePath(const QString &name)
{
    return toolkit::resolvePath(toolkit::programFolder() + name);
}

} // namespace Unit1
