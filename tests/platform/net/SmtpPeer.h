// The loopback SMTP peer (aiosmtpd) and the messages it received, parsed by Python's
// e-mail package. Header-only so other test programs can use it.
#pragma once

#include "PythonPeer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

namespace nettest {

struct SmtpPeerOptions {
    QString tls = QStringLiteral("none");   // none | starttls | implicit
    QString certPath;
    QString keyPath;
    QString user;                             // with a user the peer offers AUTH
    QString password;
    quint16 port = 0;                         // 0: any free port
};

class SmtpPeer {
public:
    explicit SmtpPeer(const SmtpPeerOptions& options)
    {
        QStringList args{"--out", out_.path(), "--tls", options.tls};
        if (!options.certPath.isEmpty())
            args << "--cert" << options.certPath << "--key" << options.keyPath;
        if (!options.user.isEmpty())
            args << "--user" << options.user << "--password" << options.password;
        if (options.port != 0)
            args << "--port" << QString::number(options.port);
        peer_ = std::make_unique<PythonPeer>(netTestScript("smtp_peer.py"), args);
    }

    quint16 port() const { return peer_->port(); }

    // The messages received so far, in order of arrival.
    QList<QJsonObject> messages() const
    {
        QList<QJsonObject> out;
        for (int n = 1;; ++n) {
            QFile file(QDir(out_.path()).filePath(QStringLiteral("message-%1.json").arg(n)));
            if (!file.open(QIODevice::ReadOnly))
                return out;
            out << QJsonDocument::fromJson(file.readAll()).object();
        }
    }

private:
    QTemporaryDir out_;
    std::unique_ptr<PythonPeer> peer_;
};

}  // namespace nettest
