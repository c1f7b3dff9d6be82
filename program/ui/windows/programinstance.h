// One program per data folder. Two programs on the same folder would each load the settings and the
// archive and each write its own copy at the end, the last one silently undoing what the other did; so
// the first start holds a lock in the folder, and a later start asks it to show its main window instead.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

class TProgramInstance : public QObject {
    Q_OBJECT

public:
    // DataFolder: the folder of the settings file and the archive, with a trailing '/'.
    explicit TProgramInstance(const QString& DataFolder, QObject* Parent = nullptr);
    ~TProgramInstance() override;

    // Takes the folder's lock and listens for later starts; true when this program may use the folder.
    // A lock whose program no longer runs (killed, crashed) is taken over. Where no lock can be made at
    // all (a folder the user may not write to) the program runs as it did without one: its saves will
    // report the folder then.
    bool Claim();
    // For a start that could not claim the folder: asks the program that holds it to show its main
    // window, waiting at most TimeoutMs for the answer; true when it answered.
    bool AskRunningToShow(int TimeoutMs = 10000);

    // The name the running program listens under, the same for every start of one user on one folder.
    QString ServerName() const;

signals:
    // A later start asked for the main window.
    void ShowRequested();

private:
    void Answer();

    QString FDataFolder;
    QLockFile FLock;
    QLocalServer* FServer = nullptr;
};

// What a later start shows when the running program does not answer. UTF-8.
QString AlreadyRunningText();
