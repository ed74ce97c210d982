/*
 * Builds the text on who created and last changed a record, looking up the name and department of
 * the user codes in the database, and shows it in an information box. MostraAuditoria stops the
 * action when both users are empty and otherwise hands its values to TextoAuditoria. That function
 * picks the author blocks from the two codes and from whether the creator was found, and a shared
 * helper lays out a block with the labels it is given.
 */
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
    // encontrado stays false, without a query, when the code is empty or not a whole number, or
    // when there is no database connection. Spaces around the number are accepted: " 12 " looks up
    // 12.
    if (usuario.isEmpty() || !numero || !SGBD || !SGBD->Fatura)
        return r;
    db::Statement q(*SGBD->Fatura, SGBD->TransFatura);
    // The left join keeps a user whose department is missing: the name comes back and the
    // department stays empty.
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
    // An empty value drops its label too, unlike the name, department and date lines, which are
    // written even when empty.
    if (!valor.isEmpty())
        linhas << rotulo + valor;
}

// The captions of one author's block; the texts differ by block as the users know them.
struct RotulosAutoria {
    const char* responsavel;
    const char* data;
    const char* ip;
    const char* versao;
};
constexpr RotulosAutoria kInclusaoAntesDaAlteracao{"Responsável pela inclusão/Geração: ", "Data da inclusão: ",
                                                   "Ip da máquina de inclusao:", "Versão na inclusao:"};
constexpr RotulosAutoria kAlteracao{"Responsável pela ultima alteração: ", "Data da alteração: ",
                                    "Ip da máquina da alteração:", "Versão na alteração:"};
constexpr RotulosAutoria kSoInclusao{"Responsável pela inclusão: ", "Data da inclusão: ", "Ip da máquina da inclusao:",
                                     "Versão na inclusao:"};

// Who, the department, when, and the address and version when known.
void acrescentaAutoria(QStringList& linhas, const RotulosAutoria& r, const QString& usuario, const Responsavel& quem,
                       const QString& data, const QString& ip, const QString& versao)
{
    linhas << QString::fromUtf8(r.responsavel) + usuario + QStringLiteral(" - ") + quem.nome
           << QStringLiteral("Departamento do Usuário: ") + quem.departamento << QString::fromUtf8(r.data) + data;
    acrescentaSeDado(linhas, QString::fromUtf8(r.ip), ip);
    acrescentaSeDado(linhas, QString::fromUtf8(r.versao), versao);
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
        // The creation block is written here only when the creator was found, with an empty line
        // after it. The change block follows either way, even when its own user has no row and the
        // name stays blank.
        if (inclusao.encontrado) {
            acrescentaAutoria(linhas, kInclusaoAntesDaAlteracao, usuarioInclusao, inclusao, dataInclusao, ipInclusao,
                              versaoInclusao);
            linhas << QString();
        }
        acrescentaAutoria(linhas, kAlteracao, usuarioAlteracao, alteracao, dataAlteracao, ipAlteracao, versaoAlteracao);
    } else if (usuarioInclusao != QLatin1String("0")) {
        // With no change recorded, the creator's block appears even when the lookup found nothing:
        // code "45" without a row gives "45 - " and an empty department.
        acrescentaAutoria(linhas, kSoInclusao, usuarioInclusao, inclusao, dataInclusao, ipInclusao, versaoInclusao);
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
        // The exception leaves the caller's action as well as this function, so code after the
        // call does not run unless the caller catches it.
        throw db::Abort();
    }
    ui::Dialogs::information(TextoAuditoria(usuarioInclusao, usuarioAlteracao, dataInclusao, dataAlteracao, ipInclusao,
                                            versaoInclusao, ipAlteracao, versaoAlteracao));
}
