/*
 * Gathers one professional's guide data into a fixed array. The MEDICOS row comes first, then the
 * occupation code is completed from a specialty, and last the provider code is chosen by the
 * plan's kind. Values found in the row but not printed directly, the UNIMED code and the own
 * specialty, are kept aside for these later steps.
 */
#include "core/xDadosProfissionalTISS.h"

#include <QVariant>

#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "core/xRotinasDocumentos.h"

namespace {

QString cboDaEspecialidade(db::Database& banco, const QString& codigo)
{
    // Rows with a NULL or empty CBO are passed over, so an empty answer means that no row of this
    // specialty gives one.
    const QVariant cbo = db::scalar(banco,
                                    QStringLiteral("SELECT FIRST 1 CBO FROM ESPECIALIDADE "
                                                   "WHERE CODESP = :CODESP AND CBO IS NOT NULL AND CBO <> ''"),
                                    {{QStringLiteral("CODESP"), codigo}});
    return cbo.isNull() ? QString() : cbo.toString().trimmed();
}

}  // namespace

void DadosProfissionalTISS(db::Database& banco, const ContextoTISS& contexto, const QString& codigoProfissional,
                           const QString& codigoEspecialidade, const QString& especialidade, DadosTISS& dados)
{
    // Cleared first so that nothing of a professional filled earlier remains when the code is not
    // a number or has no row.
    dados.fill(QString());
    QString unimed;
    QString especialProprio;

    bool numero = false;
    const int codigo = codigoProfissional.trimmed().toInt(&numero);
    if (numero) {
        db::Statement q(banco);
        q.setSql(QStringLiteral("SELECT A_NOME, TIPOCONSELHO, A_CREMEB, UFCREMEB, CBOS, A_CPF, UNIMED, ESPECIAL "
                                "FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"));
        q.param("A_MEDICOS").setValue(codigo);
        q.execute();
        if (q.next()) {
            dados[0] = q.value("A_NOME").toString();
            CodigoConselho(q.value("TIPOCONSELHO").toString(), dados[1]);
            dados[2] = q.value("A_CREMEB").toString();
            CodigoUF(q.value("UFCREMEB").toString(), dados[3]);
            dados[4] = q.value("CBOS").toString().trimmed();
            dados[5] = q.value("A_CPF").toString();
            unimed = q.value("UNIMED").toString().trimmed();
            especialProprio = q.value("ESPECIAL").toString().trimmed();
            q.close();
        }
    }

    if (dados[4].isEmpty()) {
        const QString codigoDado = codigoEspecialidade.trimmed();
        dados[4] = cboDaEspecialidade(banco, codigoDado.isEmpty() ? especialProprio : codigoDado);
        if (dados[4].isEmpty())
            ui::Dialogs::warning(QStringLiteral("Especialidade sem definição de C.B.O. Cód da Especialidade: ")
                                 + (codigoDado.isEmpty() ? especialidade : codigoDado));
    }

    // For kinds 3, 19 and 27 the professional's own UNIMED code wins, and the company's CNPJ
    // stands in when it is blank.
    switch (contexto.fromConvenio) {
    case 3:
    case 19:
    case 27:
        dados[6] = unimed.isEmpty() ? contexto.cnpjEmpresa : unimed;
        break;
    case 6:
        dados[6] = contexto.codCred;
        break;
    default:
        dados[6] = contexto.cnpjEmpresa;
    }
}
