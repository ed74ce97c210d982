/*
 * Hooks the exam request and patient exam datasets to checks that run before a change and to work
 * that follows it. Liga ties the handlers to the dataset events; a check refuses by throwing
 * db::Abort. For a new request, CPS6BeforePost notes the insert in d.veminccps6, and CPS6AfterPost
 * takes and clears that note, then decides on charging the exam. The handlers read the current
 * rows of shared TDados datasets, so the plan and the patient must be positioned before their
 * columns are read.
 */
#include "data/agenda/xRegrasPedidoExame.h"

#include <QDateTime>

#include "data/agenda/xAgendaComum.h"
#include "data/agenda/xProcedimentoPaciente.h"
#include "data/agenda/xTipoExame.h"
#include "data/xCobrancaExame.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"

namespace {

const QString travado = QStringLiteral("Atenção\rNão é possivel modificar prescrição\rpois o mesmo já se encontra travado!");
const QString finalizado =
    QStringLiteral("Atenção\rNão é possivel modificar atendimento\rpois o mesmo já se encontra finalizado!");

// Gives a null value when the dataset is missing, closed or empty, or lacks the column, so callers
// can convert straight away and get 0 or an empty text instead of an error.
QVariant valorDe(db::DataSet* ds, const QString& coluna)
{
    if (!ds || !ds->active() || ds->isEmpty())
        return {};
    db::Field* f = ds->findField(coluna);
    return f ? f->value() : QVariant();
}

// Counts as no code: null, zero, and text that is not a number, since toLongLong turns "abc" into
// 0.
bool vazio(const QVariant& v)
{
    return v.isNull() || !v.isValid() || v.toLongLong() == 0;
}

}  // namespace

// Being a Qt child of TDados, the object is deleted by it; nobody else has to free it.
TRegrasPedidoExame::TRegrasPedidoExame(TDados& dados) : QObject(&dados), d(dados)
{
    setObjectName(QStringLiteral("RegrasPedidoExame"));
}

// Must run once the datasets and the fields named here exist, since they are dereferenced and
// looked up at once.
void TRegrasPedidoExame::Liga()
{
    using db::DataSet;
    db::DataSet& cps6 = *d.CPS6;
    const auto liga = [this](DataSet::Event& evento, void (TRegrasPedidoExame::*h)(DataSet&)) {
        // The handler pointer is captured by value because the event fires long after Liga has
        // returned.
        TDados::Encadeia(evento, [this, h](DataSet& ds) { (this->*h)(ds); });
    };
    liga(cps6.beforeInsert, &TRegrasPedidoExame::CPS6BeforeInsert);
    liga(cps6.afterInsert, &TRegrasPedidoExame::CPS6AfterInsert);
    liga(cps6.beforeEdit, &TRegrasPedidoExame::CPS6BeforeEdit);
    liga(cps6.afterEdit, &TRegrasPedidoExame::CPS6AfterEdit);
    liga(cps6.beforePost, &TRegrasPedidoExame::CPS6BeforePost);
    liga(cps6.afterPost, &TRegrasPedidoExame::CPS6AfterPost);
    liga(cps6.afterDelete, &TRegrasPedidoExame::CPS6AfterDelete);
    liga(cps6.beforeDelete, &TRegrasPedidoExame::CPS6BeforeDelete);
    // Field handlers are assigned, not chained like the dataset events: a later assignment to the
    // same field would replace this rule.
    cps6.field(QStringLiteral("CODIGOAMB")).onValidate = [this](db::Field& f) { IBDataSet1CODIGOAMBValidate(f); };
    cps6.field(QStringLiteral("TIPO")).onSetText = [this](db::Field& f, const QString& t) {
        d.PacienteNACIONALIDADESetText(f, t);
    };

    // The other datasets that share the requests' after-post rule take only its
    // commit-and-refresh step: posting exams into the account belongs to the requests.
    for (db::DataSet* ds : {d.ServidorEmail, d.BrasIndice}) {
        TDados::Encadeia(ds->afterPost, [this](DataSet& x) { d.PacienteAfterPost(x); });
        TDados::Encadeia(ds->afterDelete, [this](DataSet& x) { d.PacienteAfterPost(x); });
    }

    liga(d.ExamPaciente->afterInsert, &TRegrasPedidoExame::ExamPacienteAfterInsert);
    d.ExamPaciente->field(QStringLiteral("CODIGOAMB")).onValidate = [this](db::Field& f) {
        ExamPacienteCODIGOAMBValidate(f);
    };
}

// ---------------------------------------------------------------- locks

void TRegrasPedidoExame::ConfereTravaPrescricao(const QVariant& prescricao)
{
    // A request that belongs to no prescription has no lock to respect.
    if (vazio(prescricao))
        return;
    // Read from the table at each check, so a lock set since the form was opened is seen.
    const QVariant impresso = agenda::Valor(d, QStringLiteral("SELECT IMPRESSO FROM NOTAMED WHERE A_NOTAMED = :A_NOTAMED"),
                                            {{QStringLiteral("A_NOTAMED"), prescricao.toLongLong()}});
    if (impresso.toString().trimmed() == QLatin1String("S")) {
        ui::Dialogs::warning(travado);
        throw db::Abort();
    }
}

void TRegrasPedidoExame::ConfereAtendimentoFinalizado()
{
    // An attendance that came from no appointment has no status to check and passes.
    const QVariant marcacao = valorDe(d.CPS1, QStringLiteral("MARCACAO"));
    if (vazio(marcacao))
        return;
    QVariant status;
    const QVariant naLista = valorDe(d.Marcacao, QStringLiteral("NUMERO"));
    // The list's row is used only when it stands on this very appointment, which spares a query;
    // on any other row its STATUS would be another appointment's.
    if (!vazio(naLista) && naLista.toLongLong() == marcacao.toLongLong())
        status = valorDe(d.Marcacao, QStringLiteral("STATUS"));
    else
        status = agenda::Valor(d, QStringLiteral("SELECT STATUS FROM MARCACAO WHERE NUMERO = :NUMERO"),
                               {{QStringLiteral("NUMERO"), marcacao.toLongLong()}});
    // Only status 4 refuses; a null status, such as that of an appointment no longer found, lets
    // the request through.
    if (!status.isNull() && status.toInt() == 4) {
        ui::Dialogs::warning(finalizado);
        throw db::Abort();
    }
}

void TRegrasPedidoExame::CPS6BeforeInsert(db::DataSet&)
{
    // A request the prescription form makes is checked against its own prescription
    // when it is saved (CPS6BeforePost): at this point the new row names none yet.
    if (!d.VemPrescricao)
        ConfereAtendimentoFinalizado();
}

void TRegrasPedidoExame::CPS6BeforeEdit(db::DataSet& ds)
{
    ConfereTravaPrescricao(ds.field(QStringLiteral("PRESCRICAO")).value());
}

void TRegrasPedidoExame::CPS6BeforeDelete(db::DataSet& ds)
{
    ConfereTravaPrescricao(ds.field(QStringLiteral("PRESCRICAO")).value());
}

// ---------------------------------------------------------------- defaults and stamps

void TRegrasPedidoExame::CPS6AfterInsert(db::DataSet& ds)
{
    // Ties the request to the attendance CPS1 stands on, so CPS1 must already be on the right row
    // when the insert begins.
    ds.field(QStringLiteral("CODIGOCPS6")).setValue(valorDe(d.CPS1, QStringLiteral("CODIGOCPS")));
    ds.field(QStringLiteral("SELECAO")).setValue(QStringLiteral("S"));
    ds.field(QStringLiteral("TIPO")).setValue(QStringLiteral("E"));
    ds.field(QStringLiteral("QTDE")).setValue(1);
    d.CarimbaInclusao(ds, TDados::Geracao::Antiga);
}

void TRegrasPedidoExame::CPS6AfterEdit(db::DataSet& ds)
{
    d.CarimbaAlteracao(ds, TDados::Geracao::Antiga);
}

void TRegrasPedidoExame::CPS6BeforePost(db::DataSet& ds)
{
    // Asked now because after the save the dataset is no longer in the Insert state, and
    // CPS6AfterPost could not tell a new request from an edited one.
    const bool inserindo = ds.state() == db::State::Insert;
    const QVariant prescricao = ds.field(QStringLiteral("PRESCRICAO")).value();
    // With PrescricaoEmTrava at 320, a new request of prescription 320 passes although that
    // prescription is locked, while one of 321 is still checked. The test against 0 keeps the
    // exemption off when no lock is under way.
    const bool daTrava = PrescricaoEmTrava != 0 && !vazio(prescricao) && prescricao.toLongLong() == PrescricaoEmTrava;
    if (inserindo && d.VemPrescricao && !daTrava)
        ConfereTravaPrescricao(prescricao);
    // Set after the check, so a refused save does not mark an insert. Edits write false here.
    d.veminccps6 = inserindo;
}

// ---------------------------------------------------------------- after the save

void TRegrasPedidoExame::CPS6AfterPost(db::DataSet& ds)
{
    // The flag speaks of this post only: cleared before anything else can fail, so
    // that no later post or delete acts on an earlier request.
    const bool novo = d.veminccps6;
    d.veminccps6 = false;
    // Runs before the charge, so the request goes through the commit and refresh step before an
    // account item is made from it.
    d.PacienteAfterPost(ds);
    // Testing novo first means an edited request is never charged here, and the plan is not moved
    // for it.
    if (novo && ContaDoSUSDiretoNaConta())
        LancaExameNaConta();
}

void TRegrasPedidoExame::CPS6AfterDelete(db::DataSet& ds)
{
    d.veminccps6 = false;
    d.PacienteAfterPost(ds);
}

// Besides answering, it moves d.Convenio to the attendance's plan when the parameter is on;
// callers must not count on the plan's row staying put.
bool TRegrasPedidoExame::ContaDoSUSDiretoNaConta()
{
    if (agenda::Parametro(QStringLiteral("ExameDiretonaConta")) != QLatin1String("S"))
        return false;
    agenda::PosicionaConvenio(d, valorDe(d.CPS1, QStringLiteral("CONVENIO")).toInt());
    return valorDe(d.Convenio, QStringLiteral("FROMCONVENIO")).toInt() == 10;
}

bool TRegrasPedidoExame::LancaExameNaConta()
{
    // Works on the rows CPS6 and CPS1 stand on at the call. Without a code, an attendance or a
    // SEQUENCIA there is nothing that can be charged, and the answer is false.
    const QString codigo = valorDe(d.CPS6, QStringLiteral("CODIGOAMB")).toString().trimmed();
    const QString grupo = valorDe(d.CPS6, QStringLiteral("GRUPOSUS")).toString().trimmed();
    const QVariant atendimento = valorDe(d.CPS1, QStringLiteral("CODIGOCPS"));
    const QVariant linha = valorDe(d.CPS6, QStringLiteral("SEQUENCIA"));
    if (codigo.isEmpty() || vazio(atendimento) || vazio(linha))
        return false;
    // A worklist request the prescription's lock made for one of its exam rows is charged
    // through that row, never itself.
    if (!vazio(valorDe(d.CPS6, QStringLiteral("EXAME"))))
        return false;
    // COALESCE is needed because a NULL group equals nothing in SQL: account rows without a group
    // would never be found, and their exam could be charged twice.
    const bool naConta = agenda::Valor(d,
                                       QStringLiteral("SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :CODIGOCPS2 "
                                                      "AND CODIGOAMB = :CODIGOAMB AND COALESCE(GRUPOSUS, '') = :GRUPOSUS"),
                                       {{QStringLiteral("CODIGOCPS2"), atendimento.toLongLong()},
                                        {QStringLiteral("CODIGOAMB"), codigo},
                                        {QStringLiteral("GRUPOSUS"), grupo}})
                             .toInt() > 0;
    if (naConta)
        return false;
    // Origin and SEQUENCIA name the exact request being charged; the code and group alone could
    // fit several.
    ExameACobrar exame;
    exame.origem = OrigemExame::CPS6;
    exame.linha = linha.toLongLong();
    exame.atendimento = atendimento.toInt();
    exame.codigoAMB = codigo;
    exame.grupoSUS = grupo;
    const Cobranca c = CobraExameUmaVez(d, exame, ContaDoExame::Atendimento);
    // Any result other than Cobrado, whatever its reason, comes back as false.
    return c.resultado == ResultadoCobranca::Cobrado;
}

// ---------------------------------------------------------------- procedure codes

void TRegrasPedidoExame::IBDataSet1CODIGOAMBValidate(db::Field& campo)
{
    const QString codigo = campo.asString().trimmed();
    if (codigo.isEmpty())
        throw db::Abort();
    // These three codes are accepted without the plan, sex and age checks, and the service, name
    // and kind are not filled in for them.
    if (codigo == QLatin1String("17120012") || codigo == QLatin1String("17120020") || codigo == QLatin1String("17120039"))
        return;

    // Has to come before the fee tables are read: TABHON and TABTAXA are taken from the row it
    // leaves Convenio on.
    agenda::PosicionaConvenio(d, valorDe(d.CPS1, QStringLiteral("CONVENIO")).toInt());
    auto p = agenda::LeProcedimento(d, codigo, valorDe(d.Convenio, QStringLiteral("TABHON")).toInt());
    // The second table is tried only when the first lacks the code. With TABHON 5 and TABTAXA 9, a
    // code present in both is taken from table 5.
    if (!p)
        p = agenda::LeProcedimento(d, codigo, valorDe(d.Convenio, QStringLiteral("TABTAXA")).toInt());
    if (!p) {
        ui::Dialogs::information(QStringLiteral("Procedimento/Taxa não Cadastrado!"));
        throw db::Abort();
    }

    // Brings in the attendance's patient, whose SEXO and NASC the next checks read.
    agenda::AbrePaciente2(d, valorDe(d.CPS1, QStringLiteral("CODIGOPAC")).toLongLong());
    // Only a reminder: the code is still accepted.
    if (p->justificativa == QLatin1String("S"))
        ui::Dialogs::information(QStringLiteral("Procedimento ") + p->grupoSus + p->codAmb + QStringLiteral(" - ") + p->nome +
                                 QStringLiteral("\r") + QStringLiteral("necessita de justificativa. Favor preencher o campo"));
    agenda::ConfereSexo(*p, valorDe(d.Paciente2, QStringLiteral("SEXO")).toString(), ui::Information);
    // The age is counted at the attendance's A_DATAFAT, not today, so a request entered later is
    // judged by the same age.
    const int idade = agenda::IdadeNaData(valorDe(d.CPS1, QStringLiteral("A_DATAFAT")).toDate(),
                                          valorDe(d.Paciente2, QStringLiteral("NASC")).toDate());
    agenda::ConfereIdade(*p, idade, ui::Information);

    // The row is written only after the code was found and the checks returned, so an Abort above
    // leaves these columns as they were.
    db::DataSet& ds = campo.dataSet();
    ds.field(QStringLiteral("CODIGOSERV")).setValue(p->codigoServ);
    ds.field(QStringLiteral("PROCEDIMENTO")).setValue(p->nome40());
    if (const auto tipo = agenda::TipoDoExame(codigo))
        ds.field(QStringLiteral("TIPOPROC")).setValue(*tipo);
}

// ---------------------------------------------------------------- the patient's exams

void TRegrasPedidoExame::ExamPacienteAfterInsert(db::DataSet& ds)
{
    ds.field(QStringLiteral("CODIGOPAC")).setValue(valorDe(d.CPS1, QStringLiteral("CODIGOPAC")));
    // Today's date with the time at midnight, so the column carries no hour of entry.
    ds.field(QStringLiteral("DATA")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    ds.field(QStringLiteral("CREMEB")).setValue(valorDe(d.PesquisaMed, QStringLiteral("A_CREMEB")).toString().left(10));
}

void TRegrasPedidoExame::ExamPacienteCODIGOAMBValidate(db::Field& campo)
{
    const QString codigo = campo.asString().trimmed();
    if (codigo.isEmpty())
        throw db::Abort();
    agenda::PosicionaConvenio(d, valorDe(d.CPS1, QStringLiteral("CONVENIO")).toInt());
    // Looks in table 1 whatever the plan's TABHON or TABTAXA say, unlike the attendance's
    // requests.
    const auto p = agenda::LeProcedimento(d, codigo, 1);
    if (!p) {
        ui::Dialogs::error(QStringLiteral("Procedimento/Taxa não Cadastrado!"));
        throw db::Abort();
    }
    agenda::AbrePaciente2(d, valorDe(d.CPS1, QStringLiteral("CODIGOPAC")).toLongLong());
    // Only the sex is checked here, not the age, and with ui::Error where the requests pass
    // ui::Information.
    agenda::ConfereSexo(*p, valorDe(d.Paciente2, QStringLiteral("SEXO")).toString(), ui::Error);
    campo.dataSet().field(QStringLiteral("A_NOME")).setValue(p->nome40());
}
