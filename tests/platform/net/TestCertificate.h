// A self-signed certificate (by default for 127.0.0.1 and localhost), made with openssl at test time
// in a temporary folder; the tests trust it as the extra authority of the network layer.
#pragma once

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <stdexcept>

namespace nettest {

class TestCertificate {
public:
    explicit TestCertificate(const QString& names = QStringLiteral("IP:127.0.0.1,DNS:localhost"))
    {
        if (!dir_.isValid())
            throw std::runtime_error("no temporary folder");
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                       "/CN=127.0.0.1", "-addext", "subjectAltName=" + names,
                       "-keyout", keyPath(), "-out", certPath()});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            throw std::runtime_error("openssl failed: " + openssl.readAllStandardError().toStdString());
    }

    QString certPath() const { return dir_.filePath(QStringLiteral("cert.pem")); }
    QString keyPath() const { return dir_.filePath(QStringLiteral("key.pem")); }

private:
    QTemporaryDir dir_;
};

}  // namespace nettest
