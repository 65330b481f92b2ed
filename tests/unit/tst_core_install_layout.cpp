// Where the client looks for its own parts: the player module only in "player" beside its
// layer libraries, the lecture helper only beside its executables. An installed client looks
// nowhere in the build tree nor outside its install, and a module planted elsewhere stays
// unloaded even with the build folder's own module in reach.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "core/install_layout.h"
#include "test_env.h"
#include "widgets/player/player_module.h"

using namespace velarin;

namespace {

// The build folder: the client, its layer libraries and its lecture helper are there.
QString buildFolder()
{
    return QFileInfo(QString::fromUtf8(kAppBinary)).canonicalPath();
}

// The player module the build made.
QString builtModule()
{
    const QDir dir(buildFolder() + QStringLiteral("/player"));
    const QStringList found =
        dir.entryList({QStringLiteral("velarin_player.*")}, QDir::Files, QDir::Name);
    return found.isEmpty() ? QString() : dir.filePath(found.first());
}

// Whether a file whose path holds `part` is mapped into this process.
bool mapped(const QString& part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && QString::fromUtf8(maps.readAll()).contains(part);
}

} // namespace

class TestCoreInstallLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // This test runs in a subfolder of the build; its libraries are the build folder's.
    void theBuildTreeFindsItsPartsBesideIt()
    {
        const InstallLayout here = InstallLayout::ofThisProcess();
        QCOMPARE(here.libraryFolder(), buildFolder());
        QCOMPARE(here.playerModuleFolders(),
                 QStringList{buildFolder() + QStringLiteral("/player")});
        QVERIFY2(!builtModule().isEmpty(), "the build has no player module where it is looked for");
        const QString helper = QString::fromUtf8(kLectureBinary);
        if (!helper.isEmpty())
            QCOMPARE(InstallLayout(buildFolder(), buildFolder()).lectureHelper(),
                     QFileInfo(helper).canonicalFilePath());
    }

    void anInstallLooksOnlyInsideItself_data()
    {
        QTest::addColumn<QString>("programs");
        QTest::addColumn<QString>("libraries");
        QTest::newRow("linux") << "bin"
                               << "lib/velarin";
        QTest::newRow("linux lib64") << "bin"
                                     << "lib64/velarin";
        QTest::newRow("windows") << "bin"
                                 << "bin";
    }

    void anInstallLooksOnlyInsideItself()
    {
        QFETCH(QString, programs);
        QFETCH(QString, libraries);
        const QTemporaryDir prefix;
        const QString root = prefix.path() + u'/';
        const InstallLayout installed(root + programs, root + libraries);
        QStringList looked = installed.playerModuleFolders();
        QVERIFY(!looked.isEmpty());
        for (const QString& folder : std::as_const(looked))
            QVERIFY2(QDir::cleanPath(folder).startsWith(root + libraries + u'/'),
                     qPrintable(folder));
        looked << installed.lectureHelper();
        for (const QString& path : std::as_const(looked)) {
            QVERIFY2(QDir::cleanPath(path).startsWith(root), qPrintable(path));
            QVERIFY2(!path.contains(buildFolder()), qPrintable(path));
        }
    }

    void plantedModulesStayUnloaded()
    {
#ifndef Q_OS_LINUX
        QSKIP("reads /proc/self/maps");
#endif
        const QString module = builtModule();
        QVERIFY(!module.isEmpty());
        QVERIFY(!Player::isLoaded());
        const QString file = QFileInfo(module).fileName();
        QVERIFY(!mapped(file));

        // An install under root/install, with modules planted where it must not look: beside
        // its executables, in its library folder but not its player folder, and in folders
        // next to the install. The build folder's own module is in reach as well.
        const QTemporaryDir dir;
        const QString root = QDir(dir.path()).canonicalPath() + u'/';
        const QString prefix = root + QStringLiteral("install");
        const InstallLayout installed(prefix + QStringLiteral("/bin"),
                                      prefix + QStringLiteral("/lib/velarin"));
        for (const char* planted : {"install/bin/player", "install/bin", "install/lib/velarin",
                                    "lib/velarin/player", "player"}) {
            const QString folder = root + QLatin1String(planted);
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::copy(module, folder + u'/' + file));
        }
        QString error;
        QVERIFY(!Player::module(installed.playerModuleFolders(), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!Player::isLoaded());
        QVERIFY(!mapped(file));

        // Its own player folder is the one it loads from.
        const QString own = prefix + QStringLiteral("/lib/velarin/player");
        QVERIFY(QDir().mkpath(own));
        QVERIFY(QFile::copy(module, own + u'/' + file));
        QVERIFY(Player::module(installed.playerModuleFolders(), &error));
        QVERIFY(mapped(own + u'/' + file));
        QVERIFY(!mapped(buildFolder() + QStringLiteral("/player/")));
    }
};

QTEST_MAIN(TestCoreInstallLayout)
#include "tst_core_install_layout.moc"
