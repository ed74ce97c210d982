/*
 * Decides whether a procedure code may go into an exam request. LeAtendimentoExame first reads the
 * plan, patient and attendance type into a plain structure; ValidaCodigoExame then takes that
 * structure and runs the checks one after another, reading the catalogue and the plan's rules from
 * the database. A check that fails leaves by exception, so a returned value means that the code
 * was accepted. LinhasExame stands apart from this path, as a general reader that hands back the
 * rows of a select.
 */
#include "support/exams/xValidaCodigoExame.h"

#include "core/globalpac.h"
#include "data/agenda/xAgendaComum.h"
#include "data/agenda/xProcedimentoPaciente.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Shown for a range marked "B", and for a veto by attendance type when the rule is not "X". The \r
// characters break the lines in the box.
const QString bloqueado = QString::fromUtf8(
    "Procedimento não autorizado para esse convênio. Caso deseje liberar\r"
    "Favor ir para Cadastro de Convênio, ABA-Atendimento\rAba-Servicos Autorizados Bloqueados");

// The age on the request's date; a patient without a birth date counts as 0.
int IdadeNoPedido(const QDate& dataPedido, const QDate& nascimento)
{
    if (!nascimento.isValid())
        return 0;
    return globalpac::IdadeAnos(dataPedido, nascimento);
}

// Applies the plan's rule for the range the code falls in. Only one row counts: where ranges
// overlap, the one with the lowest INDICE wins. A code outside every range passes.
void ConfereRegraConvenio(const AtendimentoExame& a, const QString& codigo, const std::function<void()>& cancelaItem)
{
    const QVariantMap r = agenda::Linha(
        *Dados,
        QStringLiteral("SELECT FIRST 1 AUTORIZA, AMB, EMG, OBSERVACAO FROM SERVCONVENIO WHERE CONVENIO = :CONVENIO "
                       "AND CODIGOAMB1 <= :CODIGO AND CODIGOAMB2 >= :CODIGO ORDER BY INDICE"),
        {{QStringLiteral("CONVENIO"), a.convenio}, {QStringLiteral("CODIGO"), codigo}});
    if (r.isEmpty())
        return;
    const QString autoriza = r.value(QStringLiteral("AUTORIZA")).toString().trimmed();
    // The rule can close a range for one attendance type alone: AMB = "N" bars type 1 and EMG =
    // "N" bars type 2. Type 3 is not barred by either column.
    const bool vedadoNoTipo =
        (r.value(QStringLiteral("AMB")).toString().trimmed() == QLatin1String("N") && a.codigopla == 1) ||
        (r.value(QStringLiteral("EMG")).toString().trimmed() == QLatin1String("N") && a.codigopla == 2);
    // Must come before the next test, which would catch the same veto with the other text. "X"
    // without a veto is no refusal: with AMB = "N", an "X" rule stops type 1 here and lets type 3
    // go on to the plan's note.
    if (autoriza == QLatin1String("X") && vedadoNoTipo)
        ui::Dialogs::refuse(ui::Warning, QString::fromUtf8("Procedimento não autorizado para esse convênio, verificar "
                                                           "serviços bloqueados no cadastro do convênio."));
    if (autoriza == QLatin1String("B") || vedadoNoTipo)
        ui::Dialogs::refuse(ui::Warning, bloqueado);
    if (autoriza == QLatin1String("O")) {
        ui::Dialogs::warning(QString::fromUtf8(
            "Precisa preencher o campo de Autorização (Aba Outras Informações) para esse procedimento"));
        // The callback is optional, and calling an empty std::function would throw an exception of
        // its own. It runs before the Abort because nothing after the throw is reached.
        if (cancelaItem)
            cancelaItem();
        throw db::Abort();
    }
    // The plan's note is shown only for codes that got this far, since the refusals above leave
    // the function.
    const QString observacao = r.value(QStringLiteral("OBSERVACAO")).toString();
    if (!observacao.trimmed().isEmpty())
        ui::Dialogs::warning(QStringLiteral("Mensagem Importante\r") + observacao);
}

}  // namespace WS_UNIDADE
}  // namespace

// Reads the attendance with its plan and patient. The left joins keep the attendance even when
// either of those is missing, and their values then stay 0 or empty.
AtendimentoExame LeAtendimentoExame(int codigocps)
{
    AtendimentoExame a;
    a.codigocps = codigocps;
    const QVariantMap r = agenda::Linha(
        *Dados,
        QStringLiteral("SELECT C.CODIGOPLA, C.CONVENIO, V.A_NOME, V.TABHON, V.TABTAXA, V.TABCBHPM, V.FROMCONVENIO, "
                       "P.SEXO, P.NASC FROM CPS1 C LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO) "
                       "LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) WHERE C.CODIGOCPS = :CODIGOCPS"),
        {{QStringLiteral("CODIGOCPS"), codigocps}});
    // An unknown attendance returns the defaults, with only codigocps filled in.
    if (r.isEmpty())
        return a;
    a.codigopla = r.value(QStringLiteral("CODIGOPLA")).toInt();
    a.convenio = r.value(QStringLiteral("CONVENIO")).toInt();
    a.nomeConvenio = r.value(QStringLiteral("A_NOME")).toString();
    a.tabhon = r.value(QStringLiteral("TABHON")).toInt();
    a.tabtaxa = r.value(QStringLiteral("TABTAXA")).toInt();
    const QVariant cbhpm = r.value(QStringLiteral("TABCBHPM"));
    // Any value that is not blank turns this on; what the value says is not looked at.
    a.tabCbhpm = !cbhpm.isNull() && !cbhpm.toString().trimmed().isEmpty();
    a.fromConvenio = r.value(QStringLiteral("FROMCONVENIO")).toInt();
    a.sexo = r.value(QStringLiteral("SEXO")).toString().trimmed();
    a.nascimento = r.value(QStringLiteral("NASC")).toDate();
    return a;
}

// The order of the checks decides which message the user sees first. The three fee codes return
// before the catalogue is read, so the sex, age and plan checks do not apply to them, and they
// come back with codigoServ 0 and an empty name.
CodigoExameAceito ValidaCodigoExame(const AtendimentoExame& a, const QString& codigo, const QDate& dataPedido,
                                    const std::function<void()>& cancelaItem)
{
    namespace x = WS_UNIDADE;
    const QString c = codigo.trimmed();
    // A blank code stops the operation without a box of its own.
    if (c.isEmpty())
        throw db::Abort();
    // The account's own fee items of the request, charged without a catalogue row.
    if (c == QLatin1String("17120012") || c == QLatin1String("17120020") || c == QLatin1String("17120039"))
        return {.isento = true};
    // The table of procedures has priority: the table of fees is searched only when the code is
    // not in the first, so a code present in both takes the row of a.tabhon.
    auto p = agenda::LeProcedimento(*Dados, c, a.tabhon);
    if (!p)
        p = agenda::LeProcedimento(*Dados, c, a.tabtaxa);
    // The lines below use p without testing it again, so they depend on this refusal throwing.
    if (!p)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Procedimento/Taxa não Cadastrado!"));
    const QString ativo = agenda::Valor(*Dados, QStringLiteral("SELECT ATIVO FROM SERVICOS WHERE CODIGOSERV = :S"),
                                        {{QStringLiteral("S"), p->codigoServ}})
                              .toString()
                              .trimmed();
    // Only an explicit "N" refuses; an empty or missing ATIVO passes.
    if (ativo == QLatin1String("N"))
        ui::Dialogs::refuse(ui::Error, QString::fromUtf8("Procedimento não ativado para cobrança"));
    if (p->justificativa == QLatin1String("S"))
        ui::Dialogs::error(QStringLiteral("Procedimento ") + p->nome + QStringLiteral("\r") +
                           QStringLiteral("precisa de justificativa profissional!") + QStringLiteral("\r") +
                           QString::fromUtf8("Definição na tabela Honorário nº ") + QString::number(a.tabhon) +
                           QString::fromUtf8(" ou Tabela Taxa nº ") + QString::number(a.tabtaxa));
    agenda::ConfereSexo(*p, a.sexo, ui::Error);
    // The age is taken on the request's date and not today's, so a request entered late is judged
    // by the age the patient had then.
    agenda::ConfereIdade(*p, x::IdadeNoPedido(dataPedido, a.nascimento), ui::Error);
    x::ConfereRegraConvenio(a, c, cancelaItem);
    return {.codigoServ = p->codigoServ, .nome = p->nome};
}

// Binds the parameters by name and copies every row, so the result outlives the statement. No rows
// give an empty list. Columns are keyed by name, so two columns of the same name would end up as
// one entry; give them aliases in the select.
QList<QVariantMap> LinhasExame(const QString& sql, const QVariantMap& params)
{
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.param(it.key()).setValue(it.value());
    q.execute();
    QList<QVariantMap> linhas;
    while (q.next()) {
        QVariantMap r;
        for (const db::ColumnInfo& c : q.columns())
            r.insert(c.name, q.value(c.name));
        linhas << r;
    }
    return linhas;
}
