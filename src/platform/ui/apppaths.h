// The folder of the program's executable, where the program keeps its files.
#pragma once

#include <QString>

namespace AppPaths {
// Without a trailing separator.
QString executableDir();
}
