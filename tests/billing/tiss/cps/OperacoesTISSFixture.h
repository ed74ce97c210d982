// The attendance record with the TISS exchange installed, on the account fixtures: the
// plan's TISS settings, the company's CNES, an attendance with the card number, the image
// bank on its own database, and a loopback HTTPS peer that answers the operations.
#pragma once

#include "ItensContaFixture.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "platform/ui/testing/ScriptedModal.h"

#include <QMdiArea>
#include <QTemporaryDir>
#include <memory>

class RegistroAtendimento;
namespace db {
class Database;
}

namespace tisscpstest {

inline constexpr char kSenha[] = "segredo-do-prestador";

// A SOAP reply whose body holds `corpo` (elements prefixed "ans:").
QByteArray envelope(const QByteArray& corpo);

class OperacoesTISS : public contatest::ItensContaTest {
protected:
    void SetUp() override;
    void TearDown() override;
    QString configIni() const override;
    QVariantMap colunasEmpresa() const override;
    QVariantMap colunasConvenio() const override;
    void preparaBanco() override;

    // A peer answering every request with this reply; the plan's three addresses point at it.
    void peer(nettest::HttpReply resposta);
    // A peer answering through `atende`, on the TISS folder as it stands.
    void peer(nettest::LoopbackHttpServer::Handler atende);
    // The attendance (outpatient unless told) stored, shown in the record.
    int abreRegistro(const QVariantMap& colunas = {});

    // The requests the peer received, each checked against the 3.03.02 schema.
    std::vector<QByteArray> pedidos();
    QString validaPedido(const QByteArray& pedido);
    // Files of the TISS folder (the replies under XML/ included), by relative path.
    QStringList arquivosTISS() const;
    QString pastaTISS() const { return pasta.filePath(QStringLiteral("TISS")); }
    QString resposta(const QString& relativo) const;
    int linhasImagens(const QString& nome = {});
    QVariant colunaImagem(const QString& coluna);
    // No request file is left, and the password is in no reply file or box.
    void confereSegredo();

    QTemporaryDir pasta;
    std::unique_ptr<db::Database> imagens;
    std::unique_ptr<nettest::LoopbackHttpServer> servidor;
    QMdiArea* area = nullptr;
    RegistroAtendimento* cad = nullptr;
    int codigocps = 0;
    ui::testing::ScriptedModal modal;
};

}  // namespace tisscpstest
