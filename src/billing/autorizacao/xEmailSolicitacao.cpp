#include "billing/autorizacao/xEmailSolicitacao.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/xRotinasEmail.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// The company's mail server, "host" or "host:port"; the port is 25 unless given there.
std::pair<QString, int> servidorSmtpEmpresa(const QString& smtp)
{
    const QString texto = smtp.trimmed();
    const int doisPontos = texto.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    const int porta = doisPontos > 0 ? texto.mid(doisPontos + 1).toInt(&ok) : 0;
    if (ok && porta > 0 && porta <= 65535)
        return {texto.left(doisPontos), porta};
    return {texto, 25};
}

}  // namespace WS_UNIDADE
}  // namespace

QString NomeArquivoAnexo(const QString& paciente)
{
    // Letters, digits, blanks and a few signs; nothing that leaves the folder or that a
    // mail client would refuse.
    QString nome = paciente.trimmed();
    nome.replace(QRegularExpression(QStringLiteral("[^\\w \\-\\.]"), QRegularExpression::UseUnicodePropertiesOption),
                 QStringLiteral("_"));
    while (nome.startsWith(QLatin1Char('.')))
        nome.remove(0, 1);
    if (nome.isEmpty())
        nome = QStringLiteral("solicitacao");
    return nome + QStringLiteral(".pdf");
}

bool EnviaSolicitacaoComAnexo(TDados& d, const QString& paciente, const QStringList& corpo, const QString& destino,
                              const std::function<bool(const QString& arquivo)>& produz)
{
    // The PDF lives only for the send, in a folder of its own.
    QTemporaryDir pasta;
    if (!pasta.isValid()) {
        ui::Dialogs::error(QStringLiteral("Não foi possível criar a pasta temporária do anexo."));
        return false;
    }
    const QString anexo = QDir(pasta.path()).filePath(NomeArquivoAnexo(paciente));
    if (!produz(anexo) || !QFile::exists(anexo)) {
        ui::Dialogs::error(QStringLiteral("Não foi possível gerar o anexo da solicitação."));
        return false;
    }
    const auto empresa = [&d](const char* c) {
        return d.Empresas->active() && !d.Empresas->isEmpty()
                   ? d.Empresas->field(QString::fromLatin1(c)).asString().trimmed()
                   : QString();
    };
    const auto [host, porta] = WS_UNIDADE::servidorSmtpEmpresa(empresa("SMTP"));
    // The password is read for this message only; the shared company record never holds it.
    const QString senha =
        agenda::Valor(d, QStringLiteral("SELECT SENHASMTP FROM EMPRESAS WHERE CODIGO = :C"),
                      {{QStringLiteral("C"), d.Empresas->field(QStringLiteral("CODIGO")).value()}})
            .toString();
    EnviaEmail(host, empresa("USERID"), porta, QStringLiteral("SOLICITAÇÃO DE AUTORIZAÇÃO - ") + empresa("RAZAOSOCIAL"),
               corpo, empresa("EMAILAUTORIZA"), destino, senha, anexo);
    QFile::remove(anexo);
    return true;
}
