// The physician's visit posted to the inpatient account by the print of a prescription:
// once per prescription (its account item kept in NOTAMED.VISITA), never touching the
// lock flag, which only the lock sets.
#include "core/xParametros.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xCobrancaExame.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "inpatient/prescription/xImpressaoNotaMed.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Flags count as set only for "S", in either case and with blanks around it; null and empty text
// read as no.
bool simVisita(const QString& v)
{
    return v.trimmed().toUpper() == QLatin1String("S");
}

QString parametroVisita(const char* chave)
{
    return agenda::Parametro(QString::fromLatin1(chave));
}

// Puts the shared attendance back on the one it stood on.
struct VoltaAtendimento {
    TDados& dados;
    QVariant chave;
    // The key is kept only when the attendance dataset is open and has a row; otherwise it stays
    // null and the destructor moves nothing.
    explicit VoltaAtendimento(TDados& d) : dados(d)
    {
        if (d.CPS1->active() && !d.CPS1->isEmpty())
            chave = d.CPS1->field(QStringLiteral("CODIGOCPS")).value();
    }
    // Runs on every way out of the scope, early returns and exceptions included, and moves the
    // dataset only if it now stands on another key.
    ~VoltaAtendimento()
    {
        try {
            if (!chave.isNull() && dados.CPS1->field(QStringLiteral("CODIGOCPS")).value() != chave)
                dados.PosicionaNaChave(*dados.CPS1, chave);
        } catch (...) {
            // Nothing escapes a destructor; the next reader re-aims the attendance.
        }
    }
};

}  // namespace WS_UNIDADE
}  // namespace

// Decides only; the posting is LancaVisitaImpressao's. The tests run from general to particular:
// the installation's switch, the state of the prescription and attendance, the permission to post,
// and last the plan's visit code. One refusal is enough.
bool VisitaDevidaNaImpressao(TCad_NotaMed& form)
{
    namespace d = WS_UNIDADE;
    if (d::simVisita(d::parametroVisita("InstSemVisitaImpressao")))
        return false;
    TDados& dados = form.dados();
    const int prescricao = form.NotaMed->field(QStringLiteral("A_NOTAMED")).asInteger();
    db::Statement q(*dados.conexoes().Fatura, dados.conexoes().TransFatura);
    // The stored row is read, not the form's fields. The inner join means a prescription without
    // its attendance gives no row, and so no visit.
    q.setSql(QStringLiteral("SELECT N.IMPRESSO, N.VISITA, C.CODIGOPLA, C.CONVENIO FROM NOTAMED N "
                            "JOIN CPS1 C ON (C.CODIGOCPS = N.CODIGOCPS) WHERE N.A_NOTAMED = :N"));
    q.param(QStringLiteral("N")).setValue(prescricao);
    q.execute();
    if (!q.next())
        return false;
    const bool impresso = d::simVisita(q.value(0).toString());
    // VISITA gets the key of the account item once the visit is posted, so any value in it means
    // the visit must not be posted again.
    const bool lancada = !q.value(1).isNull();
    const int tipo = q.value(2).toInt();
    const QString convenio = q.value(3).toString();
    q.close();
    // An attendance whose CODIGOPLA is null reads as 0 and is refused with the types below 3.
    if (impresso || lancada || tipo < 3)
        return false;
    // Either parameter is enough: the visit is refused only when neither the general one nor the
    // user's own says "S".
    if (!d::simVisita(d::parametroVisita("LancaVisitaConta")) &&
        !d::simVisita(BuscaParametroUsuario(QStringLiteral("LancaVisitaConta"))))
        return false;
    // The code is looked up under the plan's own section: plan 12 is read from "CONVENIO12". A
    // plan with no visit code there is not charged for visits.
    return !BuscaParametroSistema(QStringLiteral("CONVENIO") + convenio, QStringLiteral("VisitaHospitalar"))
                .trimmed()
                .isEmpty();
}

// Neither IMPRESSO nor VISITA is tested here, so VisitaDevidaNaImpressao must have said yes before
// the call; without it a second visit could be posted. The attendance type picks the account: an
// item in CPS2, or one in Inter3 under the open treatment period. Both routes end by writing the
// item's key into NOTAMED.VISITA.
void LancaVisitaImpressao(TCad_NotaMed& form)
{
    namespace d = WS_UNIDADE;
    TDados& dados = form.dados();
    try {
        db::DataSet& nm = *form.NotaMed;
        const int prescricao = nm.field(QStringLiteral("A_NOTAMED")).asInteger();
        const int codigocps = nm.field(QStringLiteral("CODIGOCPS")).asInteger();
        const QDateTime quando = nm.field(QStringLiteral("DATAHORA")).asDateTime();
        const QVariant medico = nm.field(QStringLiteral("A_MEDICOS")).value();
        // Declared inside the try, so the attendance is already back in place when the outer catch
        // shows an error.
        d::VoltaAtendimento volta(dados);
        // The type and the plan below are read from this shared dataset, so it must stand on the
        // prescription's attendance, which need not be the one it was left on.
        dados.PosicionaNaChave(*dados.CPS1, codigocps);
        // Attendances without treatment periods (type 7) take the visit as an account item.
        if (ContaPeloTipoAtendimento(dados.CPS1->field(QStringLiteral("CODIGOPLA")).asInteger())
            == ContaDoExame::Atendimento) {
            const QString codigo = BuscaParametroSistema(QStringLiteral("CONVENIO")
                                                             + dados.CPS1->field(QStringLiteral("CONVENIO")).asString(),
                                                         QStringLiteral("VisitaHospitalar"))
                                       .trimmed();
            if (codigo.isEmpty())
                return;
            db::DataSet& item = *dados.CPS2;
            if (!item.active())
                item.open();
            item.append();
            try {
                item.field(QStringLiteral("DATA")).setValue(QDateTime(quando.date(), QTime(0, 0)));
                // Date and time go to separate fields: a prescription at 14:30 gives DATA that day
                // at 00:00 and HORA at 14:30 on 30/12/1899, the zero day of the OLE date format.
                item.field(QStringLiteral("HORA")).setValue(QDateTime(QDate(1899, 12, 30), quando.time()));
                item.field(QStringLiteral("A_MEDICOS")).setValue(medico);
                item.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
                item.post();
            } catch (...) {
                // The dataset is shared, so a half-filled row must not stay in it for the next
                // user. The state is tested because the failure may have come when no insert was
                // pending.
                if (item.state() == db::State::Insert)
                    item.cancel();
                throw;
            }
            // The item's key is read after the post, and a failed post never gets here, so VISITA
            // is not filled for an item that was refused.
            dados.ExecutaSQL(QStringLiteral("UPDATE NOTAMED SET VISITA = :V WHERE A_NOTAMED = :N"),
                             {{QStringLiteral("V"), item.field(QStringLiteral("INDICE")).value()},
                              {QStringLiteral("N"), prescricao}});
            return;
        }
        db::Statement periodo(*dados.conexoes().Fatura, dados.conexoes().TransFatura);
        // Only a period not yet invoiced (FATURANO 0) and without an end date takes the visit;
        // among several, the first by treatment name. The LEFT JOIN keeps a period whose treatment
        // has no row, leaving the business unit null.
        periodo.setSql(QStringLiteral("SELECT FIRST 1 P.TRATAMENTO, P.CONVENIO, T.UNIDADENEGOCIO FROM INTER2 P "
                                      "LEFT JOIN TRATAMENTO T ON (T.TRATAMENTO = P.TRATAMENTO) "
                                      "WHERE P.CODIGOINT = :C AND P.FATURANO = 0 AND P.A_DATAFIM IS NULL "
                                      "ORDER BY T.NOME"));
        periodo.param(QStringLiteral("C")).setValue(codigocps);
        periodo.execute();
        // Without an open period there is nowhere to post: the user is told, and VISITA stays as
        // it was.
        if (!periodo.next()) {
            ui::Dialogs::error(QStringLiteral("Não existe tratamento na conta de internamento favor entrar em contato "
                                              "com o faturamento!"));
            return;
        }
        const QVariant tratamento = periodo.value(0);
        const QString convenio = periodo.value(1).toString();
        const QVariant unidade = periodo.value(2);
        periodo.close();
        const QString codigo =
            BuscaParametroSistema(QStringLiteral("CONVENIO") + convenio, QStringLiteral("VisitaHospitalar")).trimmed();
        // Tested again because the plan comes from the period here, while VisitaDevidaNaImpressao
        // looked at the attendance's plan. The two may differ, and the period's may have no visit
        // code.
        if (codigo.isEmpty())
            return;

        if (!dados.Inter2->active())
            dados.Inter2->open();
        // The period was found by a separate query, so the shared dataset has to be brought to the
        // same treatment before an item is appended. If it does not hold that treatment, nothing
        // is posted.
        if (!dados.Inter2->locate(QStringLiteral("TRATAMENTO"), tratamento))
            return;
        if (!dados.Inter3->active())
            dados.Inter3->open();
        db::DataSet& item = *dados.Inter3;
        item.append();
        try {
            // The period's keys, unless the account's rules already gave them.
            if (item.field(QStringLiteral("CODIGOINT")).isNull())
                item.field(QStringLiteral("CODIGOINT")).setValue(codigocps);
            if (item.field(QStringLiteral("TRATAMENTO")).isNull())
                item.field(QStringLiteral("TRATAMENTO")).setValue(tratamento);
            // The visit's moment before its code: the code's price reads it.
            item.field(QStringLiteral("DATAINICIO")).setValue(quando);
            item.field(QStringLiteral("A_DATA")).setValue(QDateTime(quando.date(), QTime(0, 0)));
            item.field(QStringLiteral("A_HORA")).setValue(QDateTime(QDate(1899, 12, 30), quando.time()));
            item.field(QStringLiteral("COBRAR")).setValue(QStringLiteral("S"));
            item.field(QStringLiteral("A_MEDICOS")).setValue(medico);
            item.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
            item.field(QStringLiteral("QUANTIDADE")).setValue(1);
            item.field(QStringLiteral("UNIDADENEGOCIO")).setValue(unidade);
            item.post();
        } catch (...) {
            if (item.state() == db::State::Insert)
                item.cancel();
            throw;
        }
        // On this route VISITA holds an INTER3NO, on the other an INDICE of CPS2. Whoever follows
        // the key needs the attendance type to know which table it belongs to.
        const QVariant chave = item.field(QStringLiteral("INTER3NO")).value();
        dados.ExecutaSQL(QStringLiteral("UPDATE NOTAMED SET VISITA = :V WHERE A_NOTAMED = :N"),
                         {{QStringLiteral("V"), chave}, {QStringLiteral("N"), prescricao}});
    } catch (...) {
        // Errors are shown and end here, so the caller goes on as after a normal return and can't
        // tell from the call whether a visit was posted.
        ui::Application::handleException(std::current_exception());
    }
}
