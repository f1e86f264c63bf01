#include "direct_platform_loader.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QtPlugin>
#include <dlfcn.h>

namespace plk::cli {

bool LoadPlatformDirectly() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // The options follow a colon; without one the whole value is the name
    // (left(-1) would be empty).
    const qsizetype colon = platform.indexOf(':');
    const QByteArray name = colon < 0 ? platform : platform.left(colon);
    if ((name != "minimal" && name != "offscreen") || qEnvironmentVariableIsSet("QT_PLUGIN_PATH") ||
        qEnvironmentVariableIsSet("QT_QPA_PLATFORM_PLUGIN_PATH") || QCoreApplication::instance())
        return false;
    const QString path = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms/libq%1.so").arg(QString::fromLatin1(name));
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) return false;
    const auto instance =
        reinterpret_cast<QtPluginInstanceFunction>(dlsym(handle, "qt_plugin_instance"));
    const auto metaData =
        reinterpret_cast<QtPluginMetaDataFunction>(dlsym(handle, "qt_plugin_query_metadata_v2"));
    if (!instance || !metaData) {
        dlclose(handle);
        return false;
    }
    // Registered as if linked in: Qt finds it without reading any folder.
    qRegisterStaticPluginFunction(QStaticPlugin(instance, metaData));
    // Nor need it read them later: no picture reader asks Qt for a plugin.
    QCoreApplication::setLibraryPaths({});
    return true;
}

} // namespace plk::cli
