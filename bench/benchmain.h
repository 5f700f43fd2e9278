// Shared main of the benchmark programs: the program's application object
// (offscreen unless a display is asked for), Google Benchmark, and a closing
// table that divides each case by a baseline measured in the same run. Owns
// no benchmark of its own.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <string>

namespace vvbench {

// A line of the closing table: real time of caseName over real time of
// baseName (benchmark names as registered), against an aim (0: none).
struct Ratio
{
    Ratio(std::string label, std::string caseName, std::string baseName, double aim = 0);
};

// A line of the closing table for an absolute aim: the case's real time in ms.
struct Limit
{
    Limit(std::string label, std::string caseName, double aimMs);
};

// A folder standing for the executable's folder: the Lang catalogues and the
// report template copied from the sources, as the build puts them.
class ProgramFolder
{
public:
    ProgramFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Error dialogs raised so far (the benchmark's application never shows one).
int errorCount();
QString lastError();

} // namespace vvbench
