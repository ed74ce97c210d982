#include "core/xMostraAuditoria.h"

#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "core/xSGBD.h"

namespace {

struct Responsavel {
    bool encontrado = false;
    QString nome;
    QString departamento;
};

Responsavel responsavel(const QString& usuario)
{
    Responsavel r;
    bool numero = false;
    const int codigo = usuario.trimmed().toInt(&numero);
    if (usuario.isEmpty() || !numero || !SGBD || !SGBD->Fatura)
        return r;
    db::Statement q(*SGBD->Fatura, SGBD->TransFatura);
    q.setSql(QStringLiteral("SELECT U.A_NOME, D.NOME FROM USUARIOS U\n"
                            "LEFT JOIN DEPTO D ON D.DEPTO = U.DEPTO\n"
                            "WHERE U.CODIGO = :CODIGO"));
    q.param(QStringLiteral("CODIGO")).setAsInteger(codigo);
    q.execute();
    if (q.next()) {
        r.encontrado = true;
        r.nome = q.value(0).toString();
        r.departamento = q.value(1).toString();
        q.close();
    }
    return r;
}

void acrescentaSeDado(QStringList& linhas, const QString& rotulo, const QString& valor)
{
    if (!valor.isEmpty())
        linhas << rotulo + valor;
}

}  // namespace

QString TextoAuditoria(const QString& usuarioInclusao, const QString& usuarioAlteracao, const QString& dataInclusao,
                       const QString& dataAlteracao, const QString& ipInclusao, const QString& versaoInclusao,
                       const QString& ipAlteracao, const QString& versaoAlteracao)
{
    const Responsavel inclusao = responsavel(usuarioInclusao);
    QStringList linhas;
    if (!usuarioAlteracao.isEmpty()) {
        const Responsavel alteracao = responsavel(usuarioAlteracao);
        if (inclusao.encontrado) {
            linhas << QStringLiteral("Responsável pela inclusão/Geração: ") + usuarioInclusao + QStringLiteral(" - ") +
                          inclusao.nome
                   << QStringLiteral("Departamento do Usuário: ") + inclusao.departamento
                   << QStringLiteral("Data da inclusão: ") + dataInclusao;
            acrescentaSeDado(linhas, QStringLiteral("Ip da máquina de inclusao:"), ipInclusao);
            acrescentaSeDado(linhas, QStringLiteral("Versão na inclusao:"), versaoInclusao);
            linhas << QString();
        }
        linhas << QStringLiteral("Responsável pela ultima alteração: ") + usuarioAlteracao + QStringLiteral(" - ") +
                      alteracao.nome
               << QStringLiteral("Departamento do Usuário: ") + alteracao.departamento
               << QStringLiteral("Data da alteração: ") + dataAlteracao;
        acrescentaSeDado(linhas, QStringLiteral("Ip da máquina da alteração:"), ipAlteracao);
        acrescentaSeDado(linhas, QStringLiteral("Versão na alteração:"), versaoAlteracao);
    } else if (usuarioInclusao != QLatin1String("0")) {
        linhas << QStringLiteral("Responsável pela inclusão: ") + usuarioInclusao + QStringLiteral(" - ") + inclusao.nome
               << QStringLiteral("Departamento do Usuário: ") + inclusao.departamento
               << QStringLiteral("Data da inclusão: ") + dataInclusao;
        acrescentaSeDado(linhas, QStringLiteral("Ip da máquina da inclusao:"), ipInclusao);
        acrescentaSeDado(linhas, QStringLiteral("Versão na inclusao:"), versaoInclusao);
    } else {
        linhas << QStringLiteral("Nenhuma Informação Disponível sobre autoria da informação");
    }
    return linhas.join(QLatin1Char('\r'));
}

void MostraAuditoria(const QString& usuarioInclusao, const QString& usuarioAlteracao, const QString& dataInclusao,
                     const QString& dataAlteracao, const QString& ipInclusao, const QString& versaoInclusao,
                     const QString& ipAlteracao, const QString& versaoAlteracao)
{
    if (usuarioInclusao.isEmpty() && usuarioAlteracao.isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Sem dados da auditoria do Registro!"));
        throw db::Abort();
    }
    ui::Dialogs::information(TextoAuditoria(usuarioInclusao, usuarioAlteracao, dataInclusao, dataAlteracao, ipInclusao,
                                            versaoInclusao, ipAlteracao, versaoAlteracao));
}
