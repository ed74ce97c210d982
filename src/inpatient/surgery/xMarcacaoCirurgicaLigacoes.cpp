// The booking's ties to other desks: the patient registry opened on the booking's patient
// or on a new one, the booking an authorization request asks for, and the admission
// request made from a booking.
#include <QDateTime>
#include <QMdiSubWindow>

#include "data/xGanchosSolicitaInter.h"
#include "core/xParametros.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "inpatient/surgery/xMarcacaoCirurgica.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "registry/Pacientes.h"

namespace {
namespace WS_UNIDADE {

// A row being inserted counts even if the dataset holds no other, because its fields can already
// be read.
bool temLinha(const db::DataSet& ds)
{
    return ds.active() && (ds.state() == db::State::Insert || !ds.isEmpty());
}

}  // namespace WS_UNIDADE
}  // namespace

// Opens the registry on the booking's patient and then closes this form. The patient code and the
// access right are both checked first, so the form closes only after the registry has been called.
void TMarcacCirurgica::AlterarCadastroClick()
{
    if (!WS_UNIDADE::temLinha(*MarcaCirurgia))
        return;
    const int codigopac = MarcaCirurgia->field(QStringLiteral("CODIGOPAC")).asInteger();
    if (codigopac <= 0) {
        ui::Dialogs::error(QStringLiteral("Registro sem Codigo do Paciente"));
        return;
    }
    if (!VerificaAcesso(QStringLiteral("Pacientes"), 0, 0, -1, QStringLiteral("F")))
        return;
    AbreCad_Pacientes({.incluir = false, .voltar = QStringLiteral("MarcacCirurgica"), .codigopac = codigopac});
    // Inside an MDI area the form sits in a subwindow, so that frame is what gets closed;
    // elsewhere the form closes itself.
    if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget()))
        janela->close();
    else
        close();
}

void TMarcacCirurgica::IncluirFichaClick()
{
    // The registry's own include drops a pending change of the shared patient first.
    AbreCad_Pacientes({.incluir = true, .voltar = QStringLiteral("MARCACCIRURGICA")});
}

// Turns the data of an authorization request into a booking. An Autorizacao of 0 means the booking
// is still to be made; after the save it holds the booking's number, so leaving the field again
// does not make a second one. The record number check and the reload of the OPME list run in both
// cases.
void TMarcacCirurgica::SOLICITAGUIAExit()
{
    db::DataSet& m = *MarcaCirurgia;
    if (!m.active())
        return;
    if (Autorizacao == 0) {
        if (m.state() == db::State::Browse) {
            // A current row that has a number is changed in place; an empty list or a row without
            // a number gets a new booking.
            if (m.isEmpty() || m.field(QStringLiteral("NUMERO")).isNull())
                m.append();
            else
                m.edit();
        }
        db::Field& hora = m.field(QStringLiteral("HORA"));
        if (hora.isNull()) {
            // HORA carries only a time, so its date part is 30 December 1899, day zero of Delphi's
            // date type. Seconds are dropped: 14:35:48 becomes 14:35.
            hora.setValue(QDateTime(QDate(1899, 12, 30), QTime(QTime::currentTime().hour(), QTime::currentTime().minute())));
            ui::Dialogs::warning(QStringLiteral("Horário não informado para a marcação. Foi adicionado o horário atual."));
        }
        m.field(QStringLiteral("CODIGOPAC")).setValue(xy_CodigoPac);
        m.field(QStringLiteral("CONVENIO")).setValue(xy_Convenio);
        // The two arrays are matched by position, and their numbers are one apart: x_Codamb1 goes
        // to CODIGOAMB and x_CodAmb5 to CODIGOAMB4. A blank code leaves its field untouched, so a
        // row changed in place keeps what it had there.
        const QString* codigos[] = {&x_Codamb1, &x_Codamb2, &x_Codamb3, &x_Codamb4, &x_CodAmb5};
        const QString sufixos[] = {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                   QStringLiteral("4")};
        for (int i = 0; i < 5; ++i)
            if (!codigos[i]->trimmed().isEmpty())
                m.field(QStringLiteral("CODIGOAMB") + sufixos[i]).setValue(codigos[i]->trimmed());
        // Unlike the procedure codes, a blank CID clears the field.
        m.field(QStringLiteral("CID")).setValue(xy_CID.trimmed().isEmpty() ? QVariant() : QVariant(xy_CID.trimmed()));
        m.field(QStringLiteral("FEITO")).setValue(QStringLiteral("0"));
        // One save: the request's items take the booking inside it.
        GravarClick();
        // A row still in edit was not saved. Autorizacao stays 0, so the next exit tries again
        // with the same request data.
        if (m.state() != db::State::Browse)
            return;
        xy_CID.clear();
        // Kept as a double, which holds whole numbers exactly up to 2 to the power of 53.
        Autorizacao = double(m.field(QStringLiteral("NUMERO")).asLargeInt());
    }
    QString prontuario;
    BuscaParametro(QStringLiteral("CirurgAmbPront"), prontuario);
    // Only the value "S" makes a registered patient compulsory.
    if (prontuario.trimmed() == QLatin1String("S")) {
        // A schedule entry being inserted in Dados->Marcacao lifts the requirement for as long as
        // that insert is open.
        const bool agendando = Dados && Dados->Marcacao && Dados->Marcacao->active() &&
                               Dados->Marcacao->state() == db::State::Insert;
        // A missing or zero patient code ends the method here, before the OPME list is reloaded.
        if (!agendando && WS_UNIDADE::temLinha(m) && m.field(QStringLiteral("CODIGOPAC")).asInteger() <= 0) {
            ui::Dialogs::error(QStringLiteral("Imorssivel registrar cirurgia, paciente sem cadastro"));
            return;
        }
    }
    ReabreOpme();
}

// Makes an admission request, a header and one item, from the current booking. The row must be
// browsing, so the values copied are not ones still being edited.
void TMarcacCirurgica::CriarSolicitacaoClick()
{
    db::DataSet& m = *MarcaCirurgia;
    if (!m.active() || m.isEmpty() || m.state() != db::State::Browse || !m.database())
        return;
    const qint64 numero = m.field(QStringLiteral("NUMERO")).asLargeInt();
    db::Database& banco = *m.database();
    db::Transaction* tr = m.transaction();
    // Looks for an item tied to this booking whose header has TIPOGUIA 1; headers of other types
    // do not count. It is run twice: here to spare the user a useless question, and again under
    // the lock before the insert.
    const auto existente = [&] {
        return !db::scalar(banco,
                           QStringLiteral("SELECT FIRST 1 S2.INDICE FROM SOLICITAGUIA2 S2 INNER JOIN SOLICITAGUIA S ON "
                                          "(S.NUMERO = S2.CODIGOCPS2) WHERE S2.MARCACAO = :NUMERO AND S.TIPOGUIA = 1"),
                           {{QStringLiteral("NUMERO"), numero}}, tr)
                    .isNull();
    };
    if (existente()) {
        ui::Dialogs::warning(QStringLiteral("Solicitação já existente para essa marcação"));
        return;
    }
    // Asked before the booking is locked, so no other desk waits while the user decides.
    if (!ui::Dialogs::ask(QStringLiteral("Deseja realmente criar uma solicitação de Internamento para esse paciente")))
        return;
    const QString procedimento = m.field(QStringLiteral("CODIGOAMB")).asString().trimmed();
    if (procedimento.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Impossível Criar Solicitação sem Procedimento selecionado na marcação"));
        return;
    }
    // MEDRESP takes the professional's A_CREMEB, not the A_MEDICOS code the booking holds, hence
    // this lookup. A blank result is stored as null.
    const QVariant conselho =
        db::scalar(banco, QStringLiteral("SELECT A_CREMEB FROM MEDICOS WHERE A_MEDICOS = :MEDICO"),
                   {{QStringLiteral("MEDICO"), m.field(QStringLiteral("A_MEDICOS")).value()}}, tr);
    const QString cid = m.field(QStringLiteral("CID")).asString().trimmed();
    const int usuario = Dados ? Dados->UsuarioLogado() : 0;
    const QDateTime agora = QDateTime::currentDateTime();
    // The header and its item are one request: neither is left without the other.
    QVariant solicitacao;
    GravaJunto(tr, [&] {
        // After the answer, with the booking locked: another desk may have made its request
        // while the question was open.
        db::Statement trava(banco, tr);
        trava.setSql(QStringLiteral("SELECT NUMERO FROM MARCACIRURGIA WHERE NUMERO = :NUMERO FOR UPDATE WITH LOCK"));
        trava.param(QStringLiteral("NUMERO")).setValue(numero);
        trava.execute();
        // Firebird locks each row as it is fetched, so the loop must run although it has no body.
        // Executing the statement alone would not be enough.
        while (trava.next()) {
        }
        trava.close();
        if (existente())
            ui::Dialogs::refuse(ui::Warning, QStringLiteral("Solicitação já existente para essa marcação"));
        // The header goes in first because the item needs its number, which RETURNING hands back.
        // The variable lives outside the lambda so that the number is still there for the request
        // form afterwards. A negative patient code is stored as 0, and a blank CID as null.
        solicitacao = db::scalar(
            banco,
            QStringLiteral("INSERT INTO SOLICITAGUIA (CONVENIO, CODIGOPAC, MEDRESP, A_CID, TIPOGUIA, HISTORICO, USER1, "
                           "DATA1) VALUES (:CONVENIO, :CODIGOPAC, :MEDRESP, :A_CID, 1, :HISTORICO, :USUARIO, :AGORA) "
                           "RETURNING NUMERO"),
            {{QStringLiteral("CONVENIO"), m.field(QStringLiteral("CONVENIO")).value()},
             {QStringLiteral("CODIGOPAC"), std::max(0, m.field(QStringLiteral("CODIGOPAC")).asInteger())},
             {QStringLiteral("MEDRESP"), conselho.toString().trimmed().isEmpty() ? QVariant() : conselho},
             {QStringLiteral("A_CID"), cid.isEmpty() ? QVariant() : QVariant(cid)},
             {QStringLiteral("HISTORICO"), QStringLiteral("Favor Preencher o histórico")},
             {QStringLiteral("USUARIO"), usuario},
             {QStringLiteral("AGORA"), agora}},
            tr);
        // MARCACAO ties the item to the booking and is what the check for an existing request
        // searches by. Leaving it out would let a second request be made for the same booking.
        // DATAMARCACAO gets the booking's day at midnight.
        db::exec(banco,
                 QStringLiteral("INSERT INTO SOLICITAGUIA2 (CODIGOCPS2, CODIGOAMB, MARCACAO, DATAMARCACAO, QUANTIDADE, "
                                "USER1, DATA1) VALUES (:PEDIDO, :CODIGOAMB, :NUMERO, :DIA, 1, :USUARIO, :AGORA)"),
                 {{QStringLiteral("PEDIDO"), solicitacao},
                  {QStringLiteral("CODIGOAMB"), procedimento},
                  {QStringLiteral("NUMERO"), numero},
                  {QStringLiteral("DIA"), QDateTime(m.field(QStringLiteral("DATA")).asDate(), QTime(0, 0))},
                  {QStringLiteral("USUARIO"), usuario},
                  {QStringLiteral("AGORA"), agora}},
                 tr);
    });
    // The user completes the request in its own form.
    if (const auto& gancho = SolicitaInter())
        gancho(this, QString(), QString(), solicitacao.toInt());
}
