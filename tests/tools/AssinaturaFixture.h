// The main data module with the institution's token and CNPJ, a logged user with a CPF,
// the e-signature service as a loopback HTTPS peer at WEBSERVICEPD, the signing window
// with a stand-in page view and scripted modal forms, and the kept copies in a folder
// of the test's own.
#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include "fixtures/dados/ProgramaFixture.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "tools/xBrowseAssinatura.h"

namespace assinaturatest {

inline const QString kToken = QStringLiteral("tK9-segredo-do-hospital");
inline const QString kCnpj = QStringLiteral("12.345.678/0001-90");
inline const QString kCpfUsuario = QStringLiteral("11122233344");

// Records what the window asked it to open.
class NavegadorDeTeste : public NavegadorAssinatura {
public:
    NavegadorDeTeste(QWidget* pai, QList<QUrl>* visitados) : NavegadorAssinatura(pai), visitados_(visitados) {}
    void navega(const QUrl& endereco) override { visitados_->append(endereco); }

private:
    QList<QUrl>* visitados_;
};

class AssinaturaTest : public dadostest::ProgramaTest {
protected:
    AssinaturaTest();

    QString configIni() const override;
    QVariantMap colunasEmpresa() const override;
    void SetUp() override;
    void TearDown() override;

    // The base address of the service (WEBSERVICEPD of this program's rows).
    void base(const QString& endereco);
    // The page address the service's POST answer carries, as the service escapes it.
    static QByteArray respostaComLink(const QString& link);
    QString pastaCopias() const { return copias.filePath(QStringLiteral("PRONTUARIO")); }
    std::vector<nettest::HttpExchange> recebidos() const { return servidor.received(); }

    QTemporaryDir copias;
    nettest::TestCertificate certificado;
    nettest::HttpReply respostaPost;
    nettest::HttpReply respostaGet;
    nettest::LoopbackHttpServer servidor;
    ui::testing::ScriptedModal modal;
    QList<QUrl> visitados;      // what the page view opened
    QStringList enderecos;      // what the window's address line showed

private:
    TBrowseAssinatura::Fabrica fabricaAnterior_;
};

}  // namespace assinaturatest
