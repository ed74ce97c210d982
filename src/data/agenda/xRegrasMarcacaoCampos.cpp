// The field rules of an appointment: patient, plan, procedure and state.
#include "data/agenda/xRegrasMarcacao.h"

#include "data/agenda/xAgendaComum.h"
#include "data/agenda/xProcedimentoPaciente.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"

namespace {

// States in which the attendance has begun: the patient may no longer change.
bool atendimentoIniciado(db::DataSet& ds)
{
    // A row being inserted is exempt whatever its state, so a new appointment can still be given
    // its patient.
    const int status = ds.field(QStringLiteral("STATUS")).asInteger();
    return ds.state() == db::State::Edit && (status == 2 || status == 3 || status == 5 || status == 6);
}

const QString pacienteIniciado =
    QStringLiteral("Não é possivel modificar o Codigo do Paciente\ro atendimento já esta iniciado.");

}  // namespace

void TRegrasMarcacao::MarcacaoCODIGOPACValidate(db::Field& campo)
{
    db::DataSet& ds = campo.dataSet();
    if (atendimentoIniciado(ds))
        ui::Dialogs::refuse(ui::Warning, pacienteIniciado);

    const qint64 codigo = campo.asLargeInt();
    // Code 0 takes the patient off the slot, so it is held to the delete right: "N" refuses it
    // unless the user is master. Name, phone and plan are not touched here.
    if (codigo == 0) {
        if (agenda::DireitoDoPrograma(d, QStringLiteral("EXCLUIR")) == QLatin1String("N") && !agenda::UsuarioMestre(d))
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Você não tem Acesso a Excluir Horário"));
        return;
    }

    const QVariantMap p = agenda::Linha(
        d, QStringLiteral("SELECT A_NOME, TELEFONE, CONVENIO, OBSERVACAO FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"),
        {{QStringLiteral("CODIGOPAC"), codigo}});
    if (p.isEmpty())
        ui::Dialogs::refuse(ui::Information, QStringLiteral("Paciente não Cadastrado!"));

    // The patient's columns go in together or not at all: a plan the rules refuse
    // leaves name and phone as they were.
    const QStringList copiados{QStringLiteral("PACIENTE"), QStringLiteral("TELEFONE"), QStringLiteral("CONVENIO"),
                               QStringLiteral("A_NOME")};
    // The values before the copy. A_NOME is among them although it is not assigned below, because
    // the plan's rule fills it.
    QVariantList antes;
    for (const QString& c : copiados)
        antes << ds.field(c).value();
    try {
        QString nome = p.value(QStringLiteral("A_NOME")).toString();
        // Only trailing spaces go; leading ones are kept.
        while (!nome.isEmpty() && nome.back().isSpace())
            nome.chop(1);
        ds.field(QStringLiteral("PACIENTE")).setValue(nome);
        ds.field(QStringLiteral("TELEFONE")).setValue(p.value(QStringLiteral("TELEFONE")));
        // Assigning the plan runs MarcacaoCONVENIOValidate, which may refuse after name and phone
        // are already in; the catch below handles that case.
        ds.field(QStringLiteral("CONVENIO")).setValue(p.value(QStringLiteral("CONVENIO")));
    } catch (...) {
        // The old values can go back only while the row is still open. They are put back with
        // setCurrentValue because setValue would run the field rules again, and the old plan could
        // be refused in turn.
        if (ds.state() == db::State::Edit || ds.state() == db::State::Insert) {
            for (int i = 0; i < copiados.size(); ++i)
                ds.setCurrentValue(ds.field(copiados[i]).index(), antes[i]);
        }
        throw;
    }
    // Shown last, so the remark appears only for a patient whose data was accepted.
    const QString observacao = p.value(QStringLiteral("OBSERVACAO")).toString();
    if (!observacao.trimmed().isEmpty())
        ui::Dialogs::information(QStringLiteral("Observação Importante!\r") + observacao);
}

void TRegrasMarcacao::MarcacaoPACIENTEValidate(db::Field& campo)
{
    // Guards a name typed directly. When the name comes from MarcacaoCODIGOPACValidate, the same
    // test has already passed there.
    if (atendimentoIniciado(campo.dataSet()))
        ui::Dialogs::refuse(ui::Warning, pacienteIniciado);
}

void TRegrasMarcacao::MarcacaoCONVENIOValidate(db::Field& campo)
{
    const int convenio = campo.asInteger();
    // Plan 0 means no plan: nothing is looked up and A_NOME stays as it is.
    if (convenio == 0)
        return;
    db::DataSet& ds = campo.dataSet();
    const QVariantMap c = agenda::Linha(d, QStringLiteral("SELECT A_NOME, LIBERADO FROM CONVENIO WHERE CONVENIO = :CONVENIO"),
                                        {{QStringLiteral("CONVENIO"), convenio}});
    if (c.isEmpty())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Convênio não Cadastrado"));
    // The plan's name shows at once, also for a plan the checks below refuse.
    ds.field(QStringLiteral("A_NOME")).setValue(c.value(QStringLiteral("A_NOME")));
    // "C" and "B" both refuse the plan, with different texts for an ended and a suspended
    // agreement; any other value goes on to the professional's restriction.
    const QString liberado = c.value(QStringLiteral("LIBERADO")).toString().trimmed();
    if (liberado == QLatin1String("C"))
        ui::Dialogs::refuse(ui::Information, QStringLiteral("A Instituição não tem mais nenhum vinculo com o convênio selecionado\r"
                                               "Favor ir na ficha de paciente e modificar o convênio"));
    if (liberado == QLatin1String("B"))
        ui::Dialogs::refuse(ui::Information, QStringLiteral("O atendimento pelo convênio selecionado está suspenso provisoriamente.\r"
                                               "Favor ir na ficha de paciente e modificar o convênio"));

    // Only the first restriction by INDICE counts, even if the professional has several for this
    // plan.
    const int medico = ds.field(QStringLiteral("A_MEDICOS")).asInteger();
    const QVariant restrito = agenda::Valor(
        d, QStringLiteral("SELECT FIRST 1 TIPO FROM MEDICOREST WHERE A_MEDICOS = :A_MEDICOS AND CONVENIO = :CONVENIO "
                          "ORDER BY INDICE"),
        {{QStringLiteral("A_MEDICOS"), medico}, {QStringLiteral("CONVENIO"), convenio}});
    // No attendance loaded compares as type 0.
    const int tipoAtendimento =
        d.CPS1 && d.CPS1->active() && !d.CPS1->isEmpty() ? d.CPS1->field(QStringLiteral("CODIGOPLA")).asInteger() : 0;
    // The null test is needed because a missing restriction would convert to 0 and match type 0.
    // With no attendance loaded, a restriction of type 0 refuses and one of type 2 passes. Here
    // the plan's name is cleared again, unlike in the refusals above.
    if (!restrito.isNull() && restrito.toInt() == tipoAtendimento) {
        ds.field(QStringLiteral("A_NOME")).setValue(QString());
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Profissional nº ") + QString::number(medico) +
                                           QStringLiteral(" não pode realizar esse tipo de atendimento nesse Convênio"));
    }
}

void TRegrasMarcacao::MarcacaoCODIGOAMBValidate(db::Field& campo)
{
    const QString codigo = campo.asString().trimmed();
    if (codigo.isEmpty())
        return;
    // Accepted without the shared check. The list has one code more than that of the surgery
    // bookings, 17120000.
    for (const char* livre : {"17120000", "17120012", "17120020", "17120039"}) {
        if (codigo == QLatin1String(livre))
            return;
    }
    agenda::ConfereProcedimentoDoAgendamento(d, campo.dataSet(), codigo);
}

void TRegrasMarcacao::MarcacaoSTATUSChange(db::Field& campo)
{
    db::DataSet& ds = campo.dataSet();
    // Without a patient code only states below 2 are allowed: state 1 passes, state 10 cancels the
    // row. With a code, any state passes this rule.
    if (ds.field(QStringLiteral("CODIGOPAC")).asLargeInt() != 0 || campo.asInteger() < 2)
        return;
    // Every pending change of the row goes, and the caller stops here.
    ds.cancel();
    ui::Dialogs::refuse(ui::Information, QStringLiteral("Paciente sem número de Prontuário\rantes de atribuir este estado ao\r"
                                           "registro da marcação registre o \rpaciente"));
}
