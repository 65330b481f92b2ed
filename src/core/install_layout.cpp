#include "core/install_layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <utility>

#ifdef Q_OS_WIN
#include <iterator>
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace velarin {

namespace {

// Any address inside this library: asking the loader about it names the library's file.
const char kHere = 0;

// The folder of the file this code was loaded from; empty when the loader cannot tell.
QString loadedFrom()
{
#ifdef Q_OS_WIN
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&kHere), &module))
        return {};
    wchar_t path[MAX_PATH * 4];
    const DWORD size = GetModuleFileNameW(module, path, DWORD(std::size(path)));
    if (size == 0 || size >= std::size(path))
        return {};
    const QString file = QString::fromWCharArray(path, int(size));
#else
    Dl_info info{};
    if (dladdr(&kHere, &info) == 0 || !info.dli_fname)
        return {};
    const QString file = QFile::decodeName(info.dli_fname);
#endif
    // A layer linked into the executable itself may be named as it was started (relative).
    if (QFileInfo(file).isRelative())
        return {};
    return QFileInfo(file).canonicalPath();
}

} // namespace

InstallLayout::InstallLayout(QString programFolder, QString libraryFolder)
    : m_programFolder(std::move(programFolder)), m_libraryFolder(std::move(libraryFolder))
{}

InstallLayout InstallLayout::ofThisProcess()
{
    const QString program =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    const QString library = loadedFrom();
    return {program, library.isEmpty() ? program : library};
}

QStringList InstallLayout::playerModuleFolders() const
{
    if (m_libraryFolder.isEmpty())
        return {};
    return {QDir(m_libraryFolder).filePath(QStringLiteral("player"))};
}

QString InstallLayout::lectureHelper() const
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("velarin-lecture.exe");
#else
    const QString name = QStringLiteral("velarin-lecture");
#endif
    if (m_programFolder.isEmpty())
        return {};
    return QDir(m_programFolder).filePath(name);
}

} // namespace velarin
