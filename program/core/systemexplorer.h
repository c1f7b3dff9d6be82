// The machine's identity for the sign-in request: its product UUID and the operating system's name.
#pragma once

#include <QString>

class TSystemExplorer {
public:
    // Reads below the given root folder; tests pass a folder of their own.
    explicit TSystemExplorer(QString root = QStringLiteral("/"));
    virtual ~TSystemExplorer() = default;

    // The firmware's product UUID, or else the machine id formatted as one, in upper case; empty when
    // neither can be read.
    virtual QString GetComputerUUID();
    // PRETTY_NAME of os-release; empty when it cannot be read.
    virtual QString GetOSCaption();

private:
    QString FRoot;
};
