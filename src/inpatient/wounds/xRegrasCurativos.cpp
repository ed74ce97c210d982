/*
 * Checks an attendance, composes the audit text, copies a dressing record and finds the current
 * ward and bed, all by SQL on the shared Fatura connection and its shared transaction. The reading
 * functions leave that transaction open, while the copy commits it. Refusals and results of the
 * check and the copy are shown to the user in dialogs here, so callers need just the return value.
 */
#include "inpatient/wounds/xRegrasCurativos.h"

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

db::Database& banco()
{
    return *Dados->conexoes().Fatura;
}

db::Transaction* transacao()
{
    return Dados->conexoes().TransFatura;
}

// A null code returns without a query, and a null result becomes an empty name, so the audit text
// keeps its label with nothing after it.
QString nomeUsuario(const QVariant& codigo)
{
    if (codigo.isNull())
        return {};
    const QVariant nome = db::scalar(banco(), QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :CODIGO"),
                                     {{QStringLiteral("CODIGO"), codigo}}, transacao());
    return nome.isNull() ? QString() : nome.toString();
}

QString dataHora(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// Returns 0 when the dataset is missing, closed or empty or lacks the column, so callers can treat
// 0 as "no value" without checking the dataset themselves.
int vendedor(const char* coluna)
{
    db::DataSet* v = Dados->Vendedor;
    if (!v || !v->active() || v->isEmpty() || !v->findField(QString::fromLatin1(coluna)))
        return 0;
    return v->field(QString::fromLatin1(coluna)).asInteger();
}

}  // namespace WS_UNIDADE
}  // namespace

bool AtendimentoAceitoCurativo(int codigocps, PacienteCurativo& paciente)
{
    db::Statement q(WS_UNIDADE::banco(), WS_UNIDADE::transacao());
    q.setSql(QStringLiteral("SELECT PACIENTE.CODIGOPAC, PACIENTE.A_NOME, CPS1.DATASAIDA FROM CPS1 "
                            "JOIN PACIENTE ON PACIENTE.CODIGOPAC = CPS1.CODIGOPAC "
                            "WHERE CPS1.CODIGOCPS = :CODIGOCPS AND CPS1.CODIGOPLA IN (2, 3, 7)"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    q.execute();
    // No row covers an unknown number, an attendance of another type and one whose patient doesn't
    // exist, since the join drops it; all three get the same message and leave `paciente`
    // untouched.
    if (!q.next()) {
        ui::Dialogs::error(QStringLiteral("Prontuário não encontrado"));
        return false;
    }
    paciente.codigopac = q.value(0).toInt();
    paciente.nome = q.value(1).toString();
    // Read before the query is closed. An empty exit date means the patient is still in.
    const bool alta = !q.value(2).isNull();
    q.close();
    if (alta) {
        ui::Dialogs::warning(QStringLiteral("Paciente se Encontra de Alta!"));
        return false;
    }
    return true;
}

QString TextoAuditoriaCurativo(const QVariant& user1, const QVariant& datauser1, const QVariant& user2,
                               const QVariant& datauser2)
{
    namespace d = WS_UNIDADE;
    QString texto = QStringLiteral("Responsável pela inclusão:") + d::nomeUsuario(user1) + QStringLiteral("\r") +
                    QStringLiteral("Data da Inclusão:") + d::dataHora(datauser1);
    // Zero counts as no change, like null, so a record never edited shows just its two inclusion
    // lines.
    if (!user2.isNull() && user2.toInt() != 0)
        texto += QStringLiteral("\rResponsável pela Ult. Alteração:") + d::nomeUsuario(user2) +
                 QStringLiteral("\rData da Alteração:") + d::dataHora(datauser2);
    return texto;
}

// The commit covers the whole shared transaction, so other work pending on it is stored too.
int CopiaCurativo(int indice)
{
    namespace d = WS_UNIDADE;
    if (!ui::Dialogs::ask(QStringLiteral("Deseja realmente duplicar a prescricão do paciente?"), ui::Warning))
        return 0;
    const int usuario = Dados->UsuarioLogado();
    // The procedure makes the copy and hands back the new key as a result row, hence the SELECT.
    const QVariant nova = db::scalar(d::banco(), QStringLiteral("SELECT INDICE FROM COPIACURATIVO(:PRESCRICAO, :USUARIO)"),
                                     {{QStringLiteral("PRESCRICAO"), indice}, {QStringLiteral("USUARIO"), usuario}},
                                     d::transacao());
    if (nova.isNull()) {
        ui::Dialogs::error(QStringLiteral("Não foi possível copiar o registro."));
        return 0;
    }
    const int medico = d::vendedor("MEDICO");
    // IS DISTINCT FROM also compares nulls: a copy without a professional is updated, while one
    // that already has the same professional keeps its change stamp untouched.
    if (medico > 0) {
        // Saved as the screen saves an edit: with the change stamp.
        db::exec(d::banco(),
                 QStringLiteral("UPDATE PELEGRUPO_INFO SET A_MEDICOS = :A_MEDICOS, USER2 = :USER2, DATAUSER2 = :DATAUSER2 "
                                "WHERE INDICE = :INDICE AND A_MEDICOS IS DISTINCT FROM :A_MEDICOS"),
                 {{QStringLiteral("A_MEDICOS"), medico},
                  {QStringLiteral("USER2"), usuario},
                  {QStringLiteral("DATAUSER2"), QDateTime::currentDateTime()},
                  {QStringLiteral("INDICE"), nova}},
                 d::transacao());
    }
    d::transacao()->commitWork();
    ui::Dialogs::information(QStringLiteral("Cópia Realizada com sucesso"));
    return nova.toInt();
}

AlaLeito AlaLeitoCurativo(const QVariant& codigocps)
{
    if (codigocps.isNull() || codigocps.toInt() == 0)
        return {};
    db::Statement q(WS_UNIDADE::banco(), WS_UNIDADE::transacao());
    // Sorted by date, then hour, both descending, so the first row is the newest move. The left
    // joins keep that move even when its ward or bed has no match, and that name is then empty.
    q.setSql(QStringLiteral("SELECT FIRST 1 ALAS.A_NOME, LEITOS.A_NOME FROM INTER4 "
                            "LEFT JOIN ALAS ON ALAS.A_ALA = INTER4.A_ALA LEFT JOIN LEITOS ON LEITOS.LEITO = INTER4.LEITO "
                            "WHERE INTER4.CODIGOINT = :CODIGOINT ORDER BY INTER4.DATA DESC, INTER4.HORA DESC"));
    q.param(QStringLiteral("CODIGOINT")).setValue(codigocps.toInt());
    q.execute();
    if (!q.next())
        return {};
    AlaLeito r{q.value(0).toString(), q.value(1).toString()};
    q.close();
    return r;
}
