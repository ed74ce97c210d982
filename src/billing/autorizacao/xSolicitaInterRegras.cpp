// The header's rules: what a new request takes from its attendance, the patient and CID
// checks, saving, discarding, deleting, the audit box and the buttons that follow the state.
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include "billing/autorizacao/xSolicitaInter.h"
#include "core/xMensagens.h"
#include "core/xParametros.h"
#include "core/xRotinasChaves.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"

namespace {

QString texto(const QVariant& v) { return v.toString().trimmed(); }

// Null, blank text and "0" all count as no code, since the numeric codes here may hold 0 where
// nothing was chosen. A numeric 0 turns into "0" and is empty; "00" is not.
bool vazio(const QVariant& v) { return v.isNull() || texto(v).isEmpty() || texto(v) == QLatin1String("0"); }

}  // namespace

// There are two ways in. With Solicita set, that one request is opened by its number; otherwise
// the requests of the current attendance are, and if there are none a new one is started at once.
// The doctor list is closed and reopened first so that its rows are read again on each activation.
void TSolicitaInter::FormActivate()
{
    PageControl1->setCurrentIndex(0);
    MedicoSolicitante->close();
    MedicoSolicitante->open();
    Solicitacao->close();
    if (Solicita != 0) {
        // The condition is swapped while the dataset is closed, and the parameter is set only once
        // the text that names it is in place. ConfirmarClick replaces the same line, so the SELECT
        // must keep its WHERE there.
        Solicitacao->sql().setLine(3, QStringLiteral("WHERE S.NUMERO = :NUMERO"));
        Solicitacao->param(QStringLiteral("NUMERO")).setValue(Solicita);
    } else {
        // The order of the tests matters: the pointer first, then whether the dataset is open, and
        // only then its rows. Without an attendance the code searched for is 0.
        const bool comAtendimento = d.CPS1 && d.CPS1->active() && !d.CPS1->isEmpty();
        Solicitacao->sql().setLine(3, QStringLiteral("WHERE S.CODIGOCPS = :CODIGOCPS"));
        Solicitacao->param(QStringLiteral("CODIGOCPS"))
            .setValue(comAtendimento ? d.CPS1->field(QStringLiteral("CODIGOCPS")).asInteger() : 0);
    }
    Solicitacao->open();
    Solicitacao2->open();
    MostraNomeCid(QString());
    if (Solicitacao->isEmpty()) {
        IncluirClick();
        return;
    }
    // The description is looked up here because SolicitacaoA_CIDValidate returns early unless the
    // row is being edited or inserted, so a request that is only opened would show no name.
    const QString cid = Solicitacao->field(QStringLiteral("A_CID")).asString().trimmed();
    if (!cid.isEmpty())
        MostraNomeCid(texto(agenda::Valor(d, QStringLiteral("SELECT DESCR FROM CID WHERE CID10 = :CID"),
                                          {{QStringLiteral("CID"), cid}})));
    HabilitaInternacao(w_TipoGuia->itemIndex() != 2);
    DataSourceStateChange();
}

void TSolicitaInter::IncluirClick()
{
    Solicitacao->append();
    DBEdit1->setFocus();
}

void TSolicitaInter::HabilitaInternacao(bool habilita)
{
    w_TipoInternacao->setEnabled(habilita);
    GrupoDiarias->setEnabled(habilita);
    w_Diarias->setEnabled(habilita);
    w_TipoInt->setEnabled(habilita);
}

void TSolicitaInter::MostraNomeCid(const QString& descricao) { w_NomeCid->setText(descricao); }

// Goes by the stored TIPOGUIA, where "1" shows the tab; w_TipoGuiaClick does the same from the
// radio's index, where that choice is 0. A closed dataset hides the tab.
void TSolicitaInter::MostraOPMEConformeTipo()
{
    const bool internacao =
        Solicitacao->active() && Solicitacao->field(QStringLiteral("TIPOGUIA")).asString().trimmed() == QLatin1String("1");
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), internacao);
}

// Reacts to the user's choice, before it needs to be stored: the inpatient fields serve indexes 0
// and 1, the second tab index 0 only, and indexes 2 and 3 also fix the kind of care.
void TSolicitaInter::w_TipoGuiaClick()
{
    const int tipo = w_TipoGuia->itemIndex();   // 0 Internação ... 4 Consulta c/ Especialista
    HabilitaInternacao(tipo == 0 || tipo == 1);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), tipo == 0);
    HabilitaImpressoes();
    if (tipo == 0) {
        // Shown only: an admission's TISS type is the user's to confirm.
        const int i = DBLookupComboBox4->findText(
            texto(agenda::Valor(d, QStringLiteral("SELECT DESCRICAO FROM TISS110 WHERE CODIGO = :C"),
                                {{QStringLiteral("C"), QStringLiteral("07")}})));
        // findText gives -1 when the description is not in the list, and the combo then keeps its
        // current choice.
        if (i >= 0) {
            // While the blocker lives the combo emits no signals, so nothing connected to it takes
            // this for a choice by the user. It ends with this block.
            const QSignalBlocker quieto(DBLookupComboBox4);
            DBLookupComboBox4->setCurrentIndex(i);
        }
    }
    if (tipo == 2 || tipo == 3) {
        // A browsed row has to be put into edit before a field is written; a row already in edit
        // or insert is left as it is. Index 2 then writes "05" and index 3 writes "03".
        if (Solicitacao->state() == db::State::Browse)
            Solicitacao->edit();
        Solicitacao->field(QStringLiteral("TPATENDMED")).setValue(tipo == 2 ? QStringLiteral("05") : QStringLiteral("03"));
    }
}

// Fills a new request in two parts: what the attendance gives, only if CPS1 is open on a row, and
// then the texts, stamps and provisional number, which are set with or without an attendance.
void TSolicitaInter::SolicitacaoAfterInsert()
{
    db::DataSet& s = *Solicitacao;
    db::DataSet* cps1 = d.CPS1;
    if (cps1 && cps1->active() && !cps1->isEmpty()) {
        const auto a = [cps1](const char* c) { return cps1->field(QString::fromLatin1(c)).value(); };
        s.field(QStringLiteral("CODIGOCPS")).setValue(a("CODIGOCPS"));
        // A patient code of 0 is not passed on, because SolicitacaoCODIGOPACValidate answers 0
        // with a warning. The plan is written after the patient, so the attendance's plan is the
        // one that stands.
        if (!vazio(a("CODIGOPAC")))
            s.field(QStringLiteral("CODIGOPAC")).setValue(a("CODIGOPAC"));
        if (!vazio(a("CONVENIO")))
            s.field(QStringLiteral("CONVENIO")).setValue(a("CONVENIO"));
        // Runs only if the attendance has a plan but no member number. The lookup needs both
        // patient and plan to match, so a number from another plan is not taken; if it finds
        // nothing, the attendance's blank value goes in.
        if (texto(a("MATRICULA")).isEmpty() && !vazio(a("CONVENIO"))) {
            // The patient's member number in this plan, read on its own rather than by
            // moving the shared patient dataset.
            const QVariant m = agenda::Valor(
                d, QStringLiteral("SELECT MATRICULA FROM PACIENTE WHERE CODIGOPAC = :P AND CONVENIO = :C"),
                {{QStringLiteral("P"), a("CODIGOPAC")}, {QStringLiteral("C"), a("CONVENIO")}});
            s.field(QStringLiteral("MATRICULA")).setValue(m.isNull() ? a("MATRICULA") : m);
        }
        // The two MEDRESP fields hold different things: in the attendance it is the doctor's key,
        // A_MEDICOS, and in the request it is A_CREMEB. Copying it straight across would break the
        // lookup by CREMEB in ConfirmarClick.
        s.field(QStringLiteral("MEDRESP")).setValue(
            agenda::Valor(d, QStringLiteral("SELECT A_CREMEB FROM MEDICOS WHERE A_MEDICOS = :M"),
                          {{QStringLiteral("M"), a("MEDRESP")}}));
        // Comes after the patient because the CID check compares against SEXO, which the patient
        // check fills.
        if (!texto(a("A_CID")).isEmpty())
            s.field(QStringLiteral("A_CID")).setValue(a("A_CID"));
    }
    // VemdOnde counts for a single insert: it is cleared below, so the next request leaves out the
    // history only if the limpaHistorico parameter is "S".
    const bool semHistorico =
        VemdOnde == QLatin1String("Prescricao") || agenda::Parametro(QStringLiteral("limpaHistorico")).trimmed() == QLatin1String("S");
    s.field(QStringLiteral("HISTORICO")).setValue(semHistorico ? QStringLiteral(" ") : w_Copiar->toPlainText());
    VemdOnde.clear();
    s.field(QStringLiteral("PROVADIAG")).setValue(w_Copiar2->toPlainText());

    const QDateTime agora = QDateTime::currentDateTime();
    s.field(QStringLiteral("USER1")).setValue(d.UsuarioLogado());
    s.field(QStringLiteral("DATA1")).setValue(agora);
    // Date and time are kept apart: for a request made at 14:35, A_DATA holds that day at 00:00
    // and A_HORA carries the time.
    s.field(QStringLiteral("A_DATA")).setValue(QDateTime(agora.date(), QTime(0, 0)));
    s.field(QStringLiteral("A_HORA")).setValue(agenda::HoraDoDia(agora.time()));
    // Only shown while typing: the stored number is drawn when the row is stored.
    s.field(QStringLiteral("NUMERO")).setValue(ProximoCodigo(QStringLiteral("GEN_SOLICITAGUIA"), s.database()));
}

// Checks the patient code and copies the patient's data into the request. Null passes silently, 0
// only warns and leaves the other fields alone, and a code without a patient row is refused.
void TSolicitaInter::SolicitacaoCODIGOPACValidate()
{
    db::DataSet& s = *Solicitacao;
    const QVariant codigo = s.field(QStringLiteral("CODIGOPAC")).value();
    if (codigo.isNull())
        return;
    if (codigo.toLongLong() == 0) {
        ui::Dialogs::warning(QStringLiteral("Atenção. Paciente nulo."));
        return;
    }
    const QVariantMap p = agenda::Linha(
        d, QStringLiteral("SELECT A_NOME, CONVENIO, MATRICULA FROM PACIENTE WHERE CODIGOPAC = :P"),
        {{QStringLiteral("P"), codigo}});
    // Nothing below handles a missing patient, so the method counts on refuse not returning;
    // otherwise name and member number would be overwritten with nulls.
    if (p.isEmpty())
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Paciente não Cadastrado!"));
    // A saved request that had no patient is getting one, so the surgery booking linked to its
    // item gets the same patient, unless the booking already has one. This must come before A_NOME
    // is written below, because the blank name is what marks the case.
    if (s.state() == db::State::Edit && texto(s.field(QStringLiteral("A_NOME")).value()).isEmpty() &&
        Solicitacao2->active() && !Solicitacao2->isEmpty()) {
        const QVariant marcacao = Solicitacao2->field(QStringLiteral("MARCACAO")).value();
        if (!vazio(marcacao))
            d.ExecutaSQL(QStringLiteral("UPDATE MARCACIRURGIA SET CODIGOPAC = :P WHERE NUMERO = :N "
                                        "AND (CODIGOPAC IS NULL OR CODIGOPAC = 0)"),
                         {{QStringLiteral("P"), codigo}, {QStringLiteral("N"), marcacao}});
    }
    s.field(QStringLiteral("A_NOME")).setValue(p.value(QStringLiteral("A_NOME")));
    // A plan already in the request is kept and the patient's plan only fills a gap, while the
    // name and member number are replaced every time.
    if (vazio(s.field(QStringLiteral("CONVENIO")).value()))
        s.field(QStringLiteral("CONVENIO")).setValue(p.value(QStringLiteral("CONVENIO")));
    s.field(QStringLiteral("MATRICULA")).setValue(p.value(QStringLiteral("MATRICULA")));
    // The CID check reads the sex of the patient now chosen.
    s.field(QStringLiteral("SEXO")).setValue(
        agenda::Valor(d, QStringLiteral("SELECT SEXO FROM PACIENTE WHERE CODIGOPAC = :P"), {{QStringLiteral("P"), codigo}}));
}

// Refuses an unknown CID or one that does not fit the patient's sex, and shows the description
// only after both checks pass. Outside edit and insert it does nothing, so moving between rows
// raises no messages.
void TSolicitaInter::SolicitacaoA_CIDValidate()
{
    db::DataSet& s = *Solicitacao;
    if (s.state() != db::State::Edit && s.state() != db::State::Insert)
        return;
    const QString cid = s.field(QStringLiteral("A_CID")).asString().trimmed();
    if (cid.isEmpty())
        return;
    const QVariantMap c = agenda::Linha(d, QStringLiteral("SELECT DESCR, RESTRSEXO FROM CID WHERE CID10 = :CID"),
                                        {{QStringLiteral("CID"), cid}});
    if (c.isEmpty())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Cid-10 não cadastrado."));
    const QString restricao = texto(c.value(QStringLiteral("RESTRSEXO")));
    const QString sexo = s.field(QStringLiteral("SEXO")).asString().trimmed();
    // Only a definite conflict is refused: RESTRSEXO "1" with sex "F", or "3" with "M". With a
    // blank SEXO, or another restriction value, the code is accepted.
    if (restricao == QLatin1String("1") && sexo == QLatin1String("F"))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("CID-10 Exclusivo para Paciente do Sexo Masculino"));
    if (restricao == QLatin1String("3") && sexo == QLatin1String("M"))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("CID-10 Exclusivo para Paciente do Sexo Feminino"));
    MostraNomeCid(texto(c.value(QStringLiteral("DESCR"))));
}

// Saves the request and then completes the requester's data in the attendance. The state is read
// before post, because afterwards an insert can no longer be told from an edit.
void TSolicitaInter::ConfirmarClick()
{
    db::DataSet& s = *Solicitacao;
    const bool nova = s.state() == db::State::Insert;
    s.post();
    // Read after post, since the number shown while typing is not the one stored.
    const QVariant numero = s.field(QStringLiteral("NUMERO")).value();
    // The dataset may have been opened by attendance, so after an insert it is reopened on the
    // number just stored and the form stays on this request.
    if (nova) {
        Solicitacao->close();
        Solicitacao->sql().setLine(3, QStringLiteral("WHERE S.NUMERO = :NUMERO"));
        Solicitacao->param(QStringLiteral("NUMERO")).setValue(numero);
        Solicitacao->open();
        Solicitacao2->open();
    }
    db::DataSet* cps1 = d.CPS1;
    if (!cps1 || !cps1->active() || cps1->isEmpty())
        return;
    const QVariant medresp = s.field(QStringLiteral("MEDRESP")).value();
    // All values, the lookup included, are gathered before CPS1 goes into edit, so a failure here
    // leaves the attendance untouched.
    const QVariantMap preencher = {
        {QStringLiteral("SOLDATA"), cps1->field(QStringLiteral("A_DATAFAT")).value()},
        {QStringLiteral("SOLCREMEB"), medresp},
        {QStringLiteral("SOLESP"), s.field(QStringLiteral("COD_ESP")).value()},
        {QStringLiteral("SOLCNPJ"), agenda::Valor(d, QStringLiteral("SELECT FIRST 1 CPF FROM MEDICOSOLICITANTE WHERE CREMEB = :C"),
                                                  {{QStringLiteral("C"), medresp.toLongLong()}})}};
    cps1->edit();
    try {
        // Only blank fields are filled: a SOLCREMEB already in the attendance stays even if this
        // request names another doctor.
        for (auto it = preencher.begin(); it != preencher.end(); ++it) {
            db::Field& f = cps1->field(it.key());
            if (texto(f.value()).isEmpty())
                f.setValue(it.value());
        }
        cps1->post();
    } catch (...) {
        // The attendance is taken out of edit before the error goes on, so the shared dataset is
        // not left half changed. The request itself was already posted above and is not undone
        // here.
        if (cps1->state() == db::State::Edit)
            cps1->cancel();
        throw;
    }
}

void TSolicitaInter::NaoConfirmarClick()
{
    const ui::Button r = ui::Dialogs::message(ui::Confirmation, QStringLiteral("Cancelar Atualizações no Registro?"),
                                              {ui::Button::Yes, ui::Button::No});
    if (r != ui::Button::No)
        Solicitacao->cancel();
}

// What happens depends on the state. A request still being inserted has no stored row, so
// cancelling is enough; one being edited first drops its changes and then its stored row is
// removed.
void TSolicitaInter::BitBtn1Click()
{
    if (!Solicitacao->active() || Solicitacao->isEmpty())
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Confirma o cancelamento da Solicitação?"), ui::Warning))
        return;
    if (Solicitacao->state() == db::State::Insert) {
        Solicitacao->cancel();
        return;
    }
    if (Solicitacao->state() == db::State::Edit)
        Solicitacao->cancel();
    Solicitacao->remove();
    // The items are reread so that those of the removed request do not stay on screen.
    Solicitacao2->refresh();
}

void TSolicitaInter::BotaoAuditoriaClick()
{
    db::DataSet& s = *Solicitacao;
    if (!s.active() || s.isEmpty())
        return;
    const auto nome = [this](const QVariant& codigo) {
        return texto(agenda::Valor(d, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :C"),
                                   {{QStringLiteral("C"), codigo}}));
    };
    // USER2 at 0 means that nobody has altered the request, and the box then shows only who
    // included it and when.
    const int user2 = s.field(QStringLiteral("USER2")).asInteger();
    QStringList l;
    l << QStringLiteral("Responsável pela inclusão:") + nome(s.field(QStringLiteral("USER1")).value());
    if (user2 != 0) {
        l << QStringLiteral("Data da Inclusão.:") + s.field(QStringLiteral("DATA1")).asString()
          << QStringLiteral("Responsável pela Ult. Alteração:") + nome(user2)
          << QStringLiteral("Data da Alteração:") + s.field(QStringLiteral("DATA2")).asString();
    } else {
        l << QStringLiteral("Data da Inclusão:") + s.field(QStringLiteral("DATA1")).asString();
    }
    ExibeMensagem(l.join(QLatin1Char('\r')), 1);
}

// Sets the buttons from the dataset's state: moving and including only while browsing, confirming
// and cancelling only during an edit or insert. A closed dataset fails both tests, so all five are
// disabled.
void TSolicitaInter::DataSourceStateChange()
{
    const db::State e = Solicitacao->state();
    const bool navegando = e == db::State::Browse;
    for (QPushButton* b : {MenosUm, MaisUm, Incluir})
        b->setEnabled(navegando);
    Confirmar->setEnabled(!navegando && e != db::State::Inactive);
    NaoConfirmar->setEnabled(!navegando && e != db::State::Inactive);
    Estado->setText(e == db::State::Insert ? QStringLiteral("Incluindo...")
                    : e == db::State::Edit ? QStringLiteral("Editando...")
                                           : QStringLiteral("Navegando..."));
}

// Commits before rereading. The commit covers everything pending in the dataset's transaction,
// including posts made through other datasets that share it.
void TSolicitaInter::ReabreNoMesmo(db::DataSet& ds)
{
    ds.transaction()->commitWork();
    ds.refresh();
}

// Closes the dependent datasets before the header, and cancels an open edit or insert first so
// that closing does not store a half-typed request.
void TSolicitaInter::FechaSolicitacao()
{
    SolicitaguiaMM->close();
    Solicitacao2->close();
    if (Solicitacao->state() == db::State::Edit || Solicitacao->state() == db::State::Insert)
        Solicitacao->cancel();
    Solicitacao->close();
}
