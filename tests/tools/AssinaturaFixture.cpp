/*
 * Builds the surroundings shared by the signature tests: a loopback HTTPS peer, a scripted signing
 * window and the database values the service reads. SetUp changes settings that belong to the
 * whole process, so TearDown has to put them back before the base is torn down.
 */
#include "AssinaturaFixture.h"

#include <QLineEdit>

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/net/Tls.h"
#include "tools/xServicoProntuarioDigital.h"

namespace assinaturatest {

// The lambda reads the two replies at each request, so a test can replace them while the server
// runs. The certificate is declared before the server because its paths are used to construct it.
AssinaturaTest::AssinaturaTest()
    : ProgramaTest(1),
      servidor([this](const nettest::HttpExchange& pedido) { return pedido.method == "POST" ? respostaPost : respostaGet; },
               certificado.certPath(), certificado.keyPath())
{
}

QString AssinaturaTest::configIni() const
{
    return QStringLiteral("[assinatura]\npasta=") + pastaCopias() + QStringLiteral("\n");
}

QVariantMap AssinaturaTest::colunasEmpresa() const
{
    return {{"CNPJ", kCnpj}, {"TOKENPRONTUARIO", kToken}};
}

void AssinaturaTest::SetUp()
{
    ProgramaTest::SetUp();
    net::setExtraCaFile(certificado.certPath());
    TemposServicoAssinatura() = {3000, 8000};
    fabricaAnterior_ = TBrowseAssinatura::FabricaNavegador();
    TBrowseAssinatura::FabricaNavegador() = [this](QWidget* pai) { return new NavegadorDeTeste(pai, &visitados); };
    modal.answer<TBrowseAssinatura>([this](TBrowseAssinatura& janela) {
        enderecos << janela.w_endereco->text();
        // Rejected does not cancel the signature: the register is still queried after the window
        // closes.
        return int(QDialog::Rejected);   // the professional signed and closed the window
    });
    db::exec(db(), QStringLiteral("UPDATE USUARIOS SET A_CPF = :CPF WHERE CODIGO = :U"),
             {{"CPF", kCpfUsuario}, {"U", kUsuario}});
    db().defaultTransaction().commitRetaining();
    // Vendedor is reopened after the commit so that it reads the new CPF, then placed on the
    // logged user again.
    Dados->Vendedor->close();
    Dados->Vendedor->open();
    Dados->Vendedor->locate(QStringLiteral("CODIGO"), kUsuario);
    // The blanks around the address are there on purpose: the service has to trim them to reach
    // the peer.
    parametroSistema(QStringLiteral("VORSTAL"), QStringLiteral("WEBSERVICEPD"), QStringLiteral(" ") + servidor.url({}) + " ");
    respostaPost = {200, "application/json",
                    respostaComLink(QStringLiteral("https://127.0.0.1:%1/assinar?reg=000000001234").arg(servidor.port()))};
    respostaGet = {200, "application/json",
                   QByteArray(R"({"register":"000000001234","hash":")") + QByteArray(64, 'f') + R"(","status":"ok"})"};
}

void AssinaturaTest::TearDown()
{
    // Checks after each test that no message shown to the user carried the token.
    for (const ui::MessageRequest& m : dialogs.messages())
        EXPECT_FALSE(m.text.contains(kToken)) << m.text.toStdString();
    // Deleted while visitados still exists, since the page view keeps a pointer to it.
    delete TBrowseAssinatura::existente();
    TBrowseAssinatura::FabricaNavegador() = fabricaAnterior_;
    TemposServicoAssinatura() = {};
    net::setExtraCaFile({});
    ProgramaTest::TearDown();
}

void AssinaturaTest::base(const QString& endereco)
{
    db::exec(db(), QStringLiteral("UPDATE EMPRESACONFIG SET VALOR = :V WHERE PARAMETRO = 'WEBSERVICEPD'"),
             {{"V", endereco}});
    db().defaultTransaction().commitRetaining();
}

QByteArray AssinaturaTest::respostaComLink(const QString& link)
{
    return '"' + link.toUtf8().replace("/", "\\/") + '"';
}

}  // namespace assinaturatest
