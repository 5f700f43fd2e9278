/*
 * Returns the folder of the executable, as the running Qt application reports it.
 */
#include "apppaths.h"

#include <QCoreApplication>

QString AppPaths::executableDir()
{
    return QCoreApplication::applicationDirPath();
}
