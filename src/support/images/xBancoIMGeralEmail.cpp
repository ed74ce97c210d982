// "Envia Email": the current document's print as a PDF, mailed with the company's server.
#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>

#include "core/xRotinasEmail.h"
#include "core/xRotinasPDF.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"
#include "support/images/xBancoIMGeral.h"
#include "support/images/xContaEmailUsuario.h"
#include "support/images/xQRListForm1.h"

namespace {
namespace WS_UNIDADE {

// Gives an empty string when there is no open company record or the column doesn't exist, so a
// missing setting reaches EnviaEmailSSL as blank text instead of raising an error here.
QString empresa(const char* campo)
{
    if (!Dados || !Dados->Empresas || !Dados->Empresas->active() || Dados->Empresas->isEmpty())
        return {};
    db::Field* f = Dados->Empresas->findField(QString::fromLatin1(campo));
    return f ? f->asString() : QString();
}

// The company's mail password, read for the one message that needs it: the shared
// company record never holds it.
QString senhaSmtpEmpresa()
{
    // Same guard as in empresa: the query below takes its key from the current company row, so the
    // dataset must be open and not empty.
    if (!Dados || !Dados->Empresas || !Dados->Empresas->active() || Dados->Empresas->isEmpty())
        return {};
    return db::scalar(*Dados->conexoes().Fatura, QStringLiteral("SELECT SENHASMTP FROM EMPRESAS WHERE CODIGO = :CODIGO"),
                      {{QStringLiteral("CODIGO"), Dados->Empresas->field(QStringLiteral("CODIGO")).value()}},
                      Dados->conexoes().TransFatura)
        .toString();
}

}  // namespace WS_UNIDADE
}  // namespace

// Asks for the address and then the message, and leaves quietly if either comes back empty, before
// anything is created. Failure to make the folder or the PDF raises db::DataError, so no mail goes
// out without its attachment.
void TBancoIMGeral::EnviaEmailClick()
{
    namespace d = WS_UNIDADE;
    if (!Imag->active() || Imag->isEmpty() || !Dados)
        return;
    const QString destino = ui::Dialogs::inputBox(QStringLiteral("e-mail"), QStringLiteral("Endereço do Destinatário"));
    if (destino.isEmpty())
        return;
    const QString mensagem = ui::Dialogs::inputBox(QStringLiteral("Mensagem"), QStringLiteral("Mensagem"));
    if (mensagem.isEmpty())
        return;

    const QVariantMap conta = ContaEmailUsuario();
    const auto coluna = [&conta](const char* nome) { return conta.value(QString::fromLatin1(nome)); };
    // Port, authentication and SSL come from the user's account, the rest from the company record.
    // A column absent from the map gives port 0 or empty text.
    const int porta = coluna("PORTAEMAIL").toInt();
    const QString autentica = coluna("EMAILAUTENTIC").toString();
    const QString ssl = coluna("EMAILSSL").toString();

    // The PDF lives in a folder of its own that goes away on every path.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw db::DataError(QStringLiteral("Não foi possível criar a pasta temporária do anexo"));
    const QString nome = Imag->field(QStringLiteral("NOME")).asString();
    const QString anexo = QDir(pasta.path()).filePath(NomeSimples(nome + QStringLiteral(".pdf")));
    PreparaImpressao(Redimensionar->isChecked(), true);
    if (!ExportaPDF(QRListForm1->ImprimeImagem, anexo))
        throw db::DataError(QStringLiteral("Não foi possível gerar o arquivo %1").arg(anexo));

    // pasta deletes the PDF when this function returns, so the send must have finished with anexo
    // by then; a send left running in the background would lose its attachment.
    EnviaEmailSSL(d::empresa("SMTP"), d::empresa("USERID"), porta,
                  QStringLiteral("IMAGEM - ") + nome + QStringLiteral(" - ") + d::empresa("RAZAOSOCIAL"), {mensagem},
                  d::empresa("EMAIL"), destino, d::senhaSmtpEmpresa(), anexo, autentica, ssl);
}
