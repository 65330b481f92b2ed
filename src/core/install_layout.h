#pragma once
#include <QString>
#include <QStringList>

namespace velarin {

// Where the client's own parts are, found from where the running client is rather than from a
// path fixed at build time (a build folder can be gone, or writable by others, by the time an
// installed client runs). The program folder holds the executables (bin/ installed, the build
// folder in the build tree); the library folder holds the client's layer libraries
// (lib/velarin/ installed on Linux, the program folder on Windows and in the build tree).
class InstallLayout
{
public:
    InstallLayout(QString programFolder, QString libraryFolder);

    // The running client's: the application's folder and the folder of the library this code
    // was loaded from.
    static InstallLayout ofThisProcess();

    const QString& programFolder() const { return m_programFolder; }
    const QString& libraryFolder() const { return m_libraryFolder; }

    // The folders the player module is loaded from: "player" in the library folder, only.
    QStringList playerModuleFolders() const;
    // The lecture helper (velarin-lecture), beside the executables.
    QString lectureHelper() const;

private:
    QString m_programFolder;
    QString m_libraryFolder;
};

} // namespace velarin
