// The charge of a note: a physician's visit to the inpatient account, and on an
// attendance of type 7 the consultation of the physician and of the other professions
// to the attendance's items, once per professional, code and day of the note. Items go
// through the main data module's shared datasets, so that their own rules price them
// and may refuse them.
#include "core/xParametros.h"
#include "data/xDados.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "inpatient/nursing/xItemContaEnfermagem.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Tells whether the professional already has this group and code on the attendance that day. The
// scalar is null when no row matches, so "not null" means a duplicate. The cast drops the time of
// day: an item at 08:00 blocks another at 20:00. The query runs on the database and transaction of
// the dataset passed in.
bool existeItemCPS2(db::DataSet& base, int medico, int codigocps, const QDate& dia, const QString& grupo,
                    const QString& codigo)
{
    return !db::scalar(*base.database(),
                       QStringLiteral("SELECT FIRST 1 1 FROM CPS2 WHERE A_MEDICOS = :M AND CODIGOCPS2 = :C\n"
                                      "AND CAST(DATA AS DATE) = :D AND GRUPOSUS = :G AND CODIGOAMB = :A"),
                       {{"M", medico}, {"C", codigocps}, {"D", dia}, {"G", grupo}, {"A", codigo}}, base.transaction())
                .isNull();
}

}  // namespace WS_UNIDADE
}  // namespace

// Decides from the note's type what is charged. Type "2" may add a visit to the inpatient account
// and, on plan type 7, two items to the attendance; the professions in the table below add one
// item each, on plan type 7 only. The day and the hour of a charge are those of the note, not of
// the moment of saving.
void TCad_Enfermagem::CobraVisita(int codigocps, const QString& tipo, const QString& tipomed, const QDateTime& datahora)
{
    namespace d = WS_UNIDADE;
    db::DataSet& cps1 = *dados_.CPS1;
    // The account charged is the one of the attendance the chart stands on; a note of an
    // earlier attendance (listed with the patient-wide boxes) charges nothing here.
    if (codigocps <= 0 || cps1.isEmpty() || cps1.field(QStringLiteral("CODIGOCPS")).asInteger() != codigocps ||
        !datahora.isValid())
        return;
    // The professional charged is the MEDICO of the Vendedor row. A missing or closed dataset
    // gives 0, and without a positive code nothing is charged.
    const int medico = dados_.Vendedor && dados_.Vendedor->active()
                           ? dados_.Vendedor->field(QStringLiteral("MEDICO")).asInteger()
                           : 0;
    if (medico <= 0)
        return;
    const int tipoAtendimento = cps1.field(QStringLiteral("CODIGOPLA")).asInteger();
    // The parameters are kept per health plan, under a section named after its number: plan 12
    // reads from "CONVENIO12".
    const QString sistema = QStringLiteral("CONVENIO") + cps1.field(QStringLiteral("CONVENIO")).asString().trimmed();
    const QDate dia = datahora.date();
    const QDateTime hora = HoraDoDiaConta(datahora.time());

    // An item of the attendance: group and code from the ten characters of the key.
    auto itemAtendimento = [&](const QString& chave, const QString& chaveEspecialidade, const QString& falha,
                               bool medicoPrimeiro) {
        const QString valor = BuscaParametroSistema(sistema, chave).trimmed();
        // A blank parameter switches this charge off for the plan, without a message.
        if (valor.isEmpty())
            return;
        // The first two characters are the group and the next eight the code: "0310101012" gives
        // "03" and "10101012".
        const QString grupo = valor.left(2);
        const QString codigo = valor.mid(2, 8);
        // Saving the same note again finds the item of the first time and adds nothing. A note of
        // another day passes and is charged.
        if (d::existeItemCPS2(*Evolucao, medico, codigocps, dia, grupo, codigo))
            return;
        try {
            ItemContaEnf item{0, grupo, codigo, dia, hora, medico, {}, medicoPrimeiro};
            if (!chaveEspecialidade.isEmpty())
                item.especialidade = BuscaParametroSistema(sistema, chaveEspecialidade).trimmed();
            LancaItemContaEnf(*dados_.CPS2, item);
            // Each item is committed by itself, so a failure in DiariaUTI leaves a ConsultaMedico
            // charged just before it in place. An error raised while the item is entered ends in
            // the message and does not reach the caller.
            dados_.CPS2->transaction()->commitWork();
        } catch (...) {
            ui::Dialogs::error(falha);
        }
    };

    if (tipo == QLatin1String("2")) {
        QString tipoEmpresa;
        if (dados_.Empresas && dados_.Empresas->active() && !dados_.Empresas->isEmpty())
            tipoEmpresa = dados_.Empresas->field(QStringLiteral("TIPOEMPRESA")).asString().trimmed();
        // A missing or blank company type converts to 0 and so counts as below 3. With company
        // type 1 and a blank tipomed, plan type 3 gives the visit alone, plan type 7 gives the
        // visit and also the two items below, and plan type 2 gives nothing.
        if ((tipomed.isEmpty() || tipomed == QLatin1String("0")) && tipoAtendimento > 2 && tipoEmpresa.toInt() < 3)
            CobraVisitaInternamento(codigocps, medico, dia, hora,
                                    BuscaParametroSistema(sistema, QStringLiteral("VisitaHospitalar")).trimmed());
        // These two items do not depend on tipomed or on the company type, unlike the visit above.
        if (tipoAtendimento == 7) {
            itemAtendimento(QStringLiteral("ConsultaMedico"), {},
                            QStringLiteral("Erro na Cobrança do Profissional Médico - Parametro ConsultaMedico"), false);
            itemAtendimento(QStringLiteral("DiariaUTI"), {},
                            QStringLiteral("Erro na Cobrança do Profissional Médico - Parametro DiariaUTI"), true);
        }
        return;
    }
    if (tipoAtendimento != 7)
        return;
    // Each row ties a note type to the parameter with the code, the parameter with the specialty
    // and the message for a failure. A new profession needs only a new row.
    const struct {
        const char* tipo;
        const char* chave;
        const char* especialidade;
        const char* falha;
    } profissoes[] = {
        {"5", "ConsultaSS", "eConsultaSS", "Erro na Cobrança Serviço Social - Consulta Assistente Social"},
        {"O", "ConsultaOdonto", "eConsultaOdonto", "Erro na Cobrança Odontologia - ConsultaOdonto"},
        {"6", "ConsultaPsicologia", "eConsultaPsicologia", "Erro na Cobrança Psicologia - ConsultaPsicologia"},
        {"3", "ConsultaNutricao", "eConsultaNutricao", "Erro na Cobrança Nutrição - Parametro ConsultaNutricao"},
        {"8", "CodvisitaFono", "eCodvisitaFono", "Erro na Cobrança Fonoaudiologista - Parametro ConsultaFono"},
    };
    // The types in the table are distinct, so at most one row matches, and a type not listed
    // charges nothing. The messages hold accented letters and are read as UTF-8; the keys are
    // plain ASCII.
    for (const auto& p : profissoes)
        if (tipo == QLatin1String(p.tipo))
            itemAtendimento(QString::fromLatin1(p.chave), QString::fromLatin1(p.especialidade),
                            QString::fromUtf8(p.falha), false);
}

// Adds the visit to INTER3, under the treatment of the open period of the stay. The questions are
// asked through the connection of Evolucao, while the item is written through the shared Inter2
// and Inter3 so that the account's own rules apply. The early returns charge nothing and say
// nothing; any exception ends in the error message.
void TCad_Enfermagem::CobraVisitaInternamento(int codigocps, int medico, const QDate& dia, const QDateTime& hora,
                                              const QString& codigo)
{
    if (codigo.isEmpty())
        return;
    db::Database& banco = *Evolucao->database();
    db::Transaction* transacao = Evolucao->transaction();
    db::DataSet& inter2 = *dados_.Inter2;
    db::DataSet& inter3 = *dados_.Inter3;
    try {
        // The duplicate test compares professional, stay, day and code. There is no group here,
        // unlike the items of the attendance.
        if (!db::scalar(banco,
                        QStringLiteral("SELECT FIRST 1 1 FROM INTER3 WHERE A_MEDICOS = :M AND CODIGOINT = :C\n"
                                       "AND CAST(A_DATA AS DATE) = :D AND CODIGOAMB = :A"),
                        {{"M", medico}, {"C", codigocps}, {"D", dia}, {"A", codigo}}, transacao)
                 .isNull())
            return;
        // The open treatment period: no end, not sent, no daily closing.
        db::Statement q(banco, transacao);
        // Of several open periods the latest by date and hour is taken. With none open there is
        // nothing to charge the visit to, and the method ends quietly.
        q.setSql(QStringLiteral("SELECT FIRST 1 INTER2NO, TRATAMENTO FROM INTER2\n"
                                "WHERE CODIGOINT = :C AND A_DATAFIM IS NULL AND A_ENVIO IS NULL AND A_DATADIA IS NULL\n"
                                "ORDER BY A_DATA DESC, A_HORA DESC"));
        q.param("C").setValue(codigocps);
        q.execute();
        if (!q.next())
            return;
        const int periodo = q.value(0).toInt();
        const QVariant tratamento = q.value(1);
        q.close();
        // The account's rules price the item when its code is set; without them it carries
        // its catalogue row in the plan's procedure table and the table's currency.
        db::Statement s(banco, transacao);
        // Starting from the plan with a left join returns its row even when its fee table lacks
        // the code. The service is then null, and the Abort below leads to the error message
        // instead of an item without a service.
        s.setSql(QStringLiteral("SELECT S.CODIGOSERV, C.MOETABHON FROM CONVENIO C\n"
                                "LEFT JOIN SERVICOS S ON (S.A_CODAMB = :A AND S.TABELA = C.TABHON)\n"
                                "WHERE C.CONVENIO = :CONVENIO"));
        s.param("A").setValue(codigo);
        s.param("CONVENIO").setValue(dados_.CPS1->field(QStringLiteral("CONVENIO")).asInteger());
        s.execute();
        if (!s.next() || s.value(0).isNull())
            throw db::Abort();
        const QVariant servico = s.value(0);
        // A plan without a currency for fees uses currency 1.
        const int moeda = s.value(1).isNull() ? 1 : s.value(1).toInt();
        s.close();
        if (!inter2.active())
            inter2.open();
        // Inter2 is placed on the open period before the item is appended. If the period is not
        // among the rows Inter2 holds, the visit is not charged.
        if (!inter2.locate(QStringLiteral("INTER2NO"), periodo))
            return;
        if (!inter3.active())
            inter3.open();
        inter3.append();
        inter3.field(QStringLiteral("CODIGOINT")).setValue(codigocps);
        inter3.field(QStringLiteral("TRATAMENTO")).setValue(tratamento);
        inter3.field(QStringLiteral("A_DATA")).setValue(QDateTime(dia, QTime(0, 0)));
        inter3.field(QStringLiteral("A_HORA")).setValue(hora);
        // The visit is entered as lasting 600 seconds: one starting at 14:30 ends at 14:40.
        inter3.field(QStringLiteral("HORAFINAL")).setValue(hora.addSecs(600));
        inter3.field(QStringLiteral("A_MEDICOS")).setValue(medico);
        inter3.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
        // CODIGOAMB is set first because its rules may already have filled service, currency and
        // value. Only what is still null is completed here, so a price found by the rules is not
        // overwritten.
        if (inter3.field(QStringLiteral("CODIGOSERV")).isNull())
            inter3.field(QStringLiteral("CODIGOSERV")).setValue(servico);
        if (inter3.field(QStringLiteral("A_CODMOE")).isNull())
            inter3.field(QStringLiteral("A_CODMOE")).setValue(moeda);
        inter3.field(QStringLiteral("QUANTIDADE")).setValue(1);
        if (inter3.field(QStringLiteral("VALOR")).isNull())
            inter3.field(QStringLiteral("VALOR")).setValue(0.0);   // an account without pricing rules
        inter3.field(QStringLiteral("CODIGO")).setValue(dados_.UsuarioLogado());
        inter3.post();
        inter3.transaction()->commitWork();
        inter3.close();
    } catch (...) {
        // The half-entered row is cancelled before closing, so the shared dataset is not left in
        // insert mode for its next user.
        if (inter3.state() == db::State::Insert || inter3.state() == db::State::Edit)
            inter3.cancel();
        inter3.close();
        ui::Dialogs::error(QStringLiteral("Erro na Cobrança do Profissional Médico - Parametro VisitaHospitalar"));
    }
}
