#pragma once
// File > Recent Files: the last parameter and location files opened or saved, kept across runs,
// and the window title that names the open file.

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class QMenu;
class QWidget;

class RecentFiles {
public:
    // At most this many files are listed.
    static constexpr int kMaxFiles = 8;

    // `openParameters` opens a parameter file, `openLocation` a location file (a name ending in
    // ".kfr"); the list starts as `paths` (kept from the last run), is shown in `menu` and is
    // handed to `keep` whenever it changes; the title of `window` names the open file.
    RecentFiles(QMenu& menu, QWidget& window, QStringList paths,
                std::function<void(const QStringList&)> keep,
                std::function<void(const std::string&)> openParameters,
                std::function<void(const std::string&)> openLocation);

    // A file was opened or saved (its path as the system's bytes): it goes to the top of the
    // list and the window's title names it.
    void Note(const std::string& path);
    // The paths listed, the most recent first.
    const QStringList& Paths() const { return m_paths; }
    // Opens the listed file at `index` as File > Open (or Open Location) does.
    void Open(int index);

    // The title that names `path`: "Zentrova 1.00 - name.mnd".
    static QString TitleFor(const QString& path);

private:
    void Rebuild();

    QMenu& m_menu;
    QWidget& m_window;
    std::function<void(const QStringList&)> m_keep;
    std::function<void(const std::string&)> m_openParameters;
    std::function<void(const std::string&)> m_openLocation;
    QStringList m_paths;
};
