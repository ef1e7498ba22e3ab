/*
 * Keeps the list of recent file paths, most recent first and never more than kMaxFiles long, and
 * mirrors it into the menu. Note moves a path to the front, hands the list to the keep callback,
 * retitles the window and rebuilds the menu. Each menu item calls Open with its index, and Open
 * picks the location or parameter opener by the file's extension. Rebuild must follow every change
 * to m_paths, because each item captures an index, not a path.
 */
#include "shell/commands/RecentFiles.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>

RecentFiles::RecentFiles(QMenu& menu, QWidget& window, QStringList paths,
                         std::function<void(const QStringList&)> keep,
                         std::function<void(const std::string&)> openParameters,
                         std::function<void(const std::string&)> openLocation)
    : m_menu(menu), m_window(window), m_keep(std::move(keep)),
      m_openParameters(std::move(openParameters)), m_openLocation(std::move(openLocation)),
      m_paths(std::move(paths)) {
    // Paths kept from the last run may exceed the limit, so the oldest are dropped from the end;
    // keep is not called here.
    while (m_paths.size() > kMaxFiles)
        m_paths.removeLast();
    Rebuild();
}

QString RecentFiles::TitleFor(const QString& path) {
    return QStringLiteral("Zentrova 1.00 - ") + QFileInfo(path).fileName();
}

void RecentFiles::Note(const std::string& path) {
    const QString text = QFile::decodeName(QByteArray::fromStdString(path));
    const QString absolute = QFileInfo(text).absoluteFilePath();
    // Removing first means a reopened file moves to the top instead of being listed twice. The
    // match is on the absolute path, so two relative spellings of one file become a single entry.
    m_paths.removeAll(absolute);
    m_paths.prepend(absolute);
    while (m_paths.size() > kMaxFiles)
        m_paths.removeLast();
    // keep may be empty; it is called only when the list changes through Note.
    if (m_keep)
        m_keep(m_paths);
    m_window.setWindowTitle(TitleFor(absolute));
    Rebuild();
}

void RecentFiles::Open(int index) {
    // Items capture their index when built, so an index outside the current list is ignored.
    if (index < 0 || index >= m_paths.size())
        return;
    const QString path = m_paths.at(index);
    // The path goes back to the system's bytes, the same form Note receives.
    const std::string bytes = QFile::encodeName(path).toStdString();
    // The test ignores case, so "A.KFR" also opens as a location.
    if (path.endsWith(QStringLiteral(".kfr"), Qt::CaseInsensitive))
        m_openLocation(bytes);
    else
        m_openParameters(bytes);
}

void RecentFiles::Rebuild() {
    // An item may be the one whose click runs this: it goes once its signal has returned.
    for (QAction* old : m_menu.actions()) {
        m_menu.removeAction(old);
        old->deleteLater();
    }
    // Items are numbered from 1 as keyboard mnemonics. An '&' in a file name is doubled so the
    // menu shows it instead of taking it as a mnemonic marker.
    for (int i = 0; i < m_paths.size(); ++i) {
        // "&1 name.mnd", the whole path as the item's tip.
        QAction* item = m_menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QFileInfo(m_paths.at(i)).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"))));
        item->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        item->setToolTip(m_paths.at(i));
        item->setData(m_paths.at(i));
        // The menu is the connection's context, so the connection ends when the menu is destroyed.
        QObject::connect(item, &QAction::triggered, &m_menu, [this, i] { Open(i); });
    }
    // With no paths, the whole menu is disabled.
    m_menu.setEnabled(!m_paths.isEmpty());
}
