// Runs a loopback peer written in Python (Debian's python3 with its packages) for the
// length of a test: started with its arguments, ready once it prints "READY <port>",
// ended when the object goes. Header-only so other test programs can use it.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace nettest {

// The Debian interpreter: its packages (aiosmtpd, hl7) are not in other interpreters.
inline QString debianPython()
{
    return QStringLiteral("/usr/bin/python3");
}

class PythonPeer {
public:
    PythonPeer(const QString& script, const QStringList& arguments)
    {
        process_.setProgram(debianPython());
        process_.setArguments(QStringList{QStringLiteral("-u"), script} + arguments);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start();
        if (!process_.waitForStarted(10000))
            throw std::runtime_error("python peer did not start");
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            if (process_.canReadLine()) {
                const QByteArray line = process_.readLine().trimmed();
                if (line.startsWith("READY ")) {
                    port_ = quint16(line.mid(6).toUInt());
                    return;
                }
                continue;
            }
            if (process_.state() != QProcess::Running)
                break;
            process_.waitForReadyRead(200);
        }
        throw std::runtime_error("python peer not ready: " + process_.readAllStandardError().toStdString());
    }

    ~PythonPeer()
    {
        process_.kill();
        process_.waitForFinished(5000);
    }

    quint16 port() const { return port_; }
    QByteArray errors() { return process_.readAllStandardError(); }

private:
    QProcess process_;
    quint16 port_ = 0;
};

// Where this folder's peer scripts live, for test programs in other folders too.
inline QString netTestScript(const QString& name)
{
    return QStringLiteral(WS_SCHEMA_DIR "/../tests/platform/net/data/") + name;
}

}  // namespace nettest
