// The start of an attendance on the desk: from the attendance list (the emergency queue
// takes the attendance over for the desk's professional) and from the appointment list.
// The list is shared with reception and triage on other workstations, so the state read
// on screen is checked again, with the row held, before the take-over is written.
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xGradeListaPaciente.h"
#include "core/xParametros.h"
#include "data/consulta/pickers/xConsultaAPac.h"
#include "data/xDados.h"
#include "data/xJanelaPrincipal.h"
#include "data/xLancaItemConta.h"
#include "platform/db/EngineError.h"
#include "platform/db/RetryOnConflict.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// Takes a patient from the attendance list or the appointment list to an open record on the desk.
// Both entry points end on the same shared pieces: the attendance made current in CPS1, an
// evolution sheet for patient and professional, and a record page chosen by settings. From the
// attendance list, the state is compared twice with the one the user saw, once against a fresh
// list and once under a row lock in AssumeAtendimento. The datasets are shared with the rest of
// the desk, so the code positions CPS1 again after steps that may have moved it.
bool temLinhaInicio(const db::DataSet& ds)
{
    return ds.active() && !ds.isEmpty();
}

// Null equals only null. Without that test a null state would convert to 0 and pass for a real
// state 0.
bool mesmoEstado(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // Compared as numbers, since the two values come from different queries and need not have the
    // same type.
    return a.toInt() == b.toInt();
}

// One message for three cases: the row has left the list, its state differs after the reload, or
// the take-over was refused.
const QString kEstadoModificado = QStringLiteral(
    "Atendimento modificou o estado enquanto estava sendo escolhido\rFavor escolher novamente outro paciente ou o mesmo");

// The call timer stopped while a start runs and put back as it was on every way out.
struct SuspendeChamada {
    QTimer* t;
    bool ligado;
    // The running state is read while the members are initialized, before the body stops the
    // timer; read later it would be false each time. A null timer is accepted and does nothing.
    explicit SuspendeChamada(QTimer* timer) : t(timer), ligado(timer && timer->isActive())
    {
        if (t)
            t->stop();
    }
    ~SuspendeChamada()
    {
        // A timer that was already stopped stays stopped.
        if (t && ligado)
            t->start();
    }
    SuspendeChamada(const SuspendeChamada&) = delete;
    SuspendeChamada& operator=(const SuspendeChamada&) = delete;
};

// Meant for situations that SituacaoImpedeAtendimento has refused, so whatever is neither "1" nor
// "6" is named as cancelled.
const char* textoSituacao(const QString& s)
{
    if (s == QLatin1String("1"))
        return "PENDENTE";
    if (s == QLatin1String("6"))
        return "PERDA";
    return "CANCELADO";
}

}  // namespace WS_UNIDADE
}  // namespace

// Gives group and procedure in one text, which LancaConsultaAutomatica cuts apart. A configured
// code comes first; one of the two fixed codes is used only when it is blank.
QString CodigoConsultaAutomatica()
{
    const QString codigo = ValorParametro("CodigoConsultaMed").trimmed();
    if (!codigo.isEmpty())
        return codigo;
    return ValorParametro("PerfilConsultaUrgenciaSUS") == QLatin1String("S") ? QStringLiteral("0301060029")
                                                                         : QStringLiteral("0301060096");
}

// Gives the attendance to medico and puts it in state 3, provided its state is still the one the
// user saw. False means that another workstation was faster and nothing was written, so the caller
// reloads its list. Other failures leave as exceptions. CPS1 must already be on the row.
bool TCad_CPSMed::AssumeAtendimento(const QVariant& estadoLido, int medico, bool trocaPrincipal)
{
    db::DataSet& cps1 = *dados_.CPS1;
    db::Database& banco = *dados_.conexoes().Fatura;
    db::Transaction* tr = dados_.conexoes().TransFatura;
    const QVariant codigocps = cps1.field(QStringLiteral("CODIGOCPS")).value();
    // The row is held by this transaction from the re-read to the commit: no other
    // workstation can change the state in between, and a change already made is seen.
    QVariant estadoAtual;
    try {
        estadoAtual = db::scalar(banco, QStringLiteral("SELECT ESTADO FROM CPS1 WHERE CODIGOCPS = :CODIGOCPS WITH LOCK"),
                                 {{QStringLiteral("CODIGOCPS"), codigocps}}, tr);
    } catch (const db::EngineError& e) {
        // A conflict means that another transaction holds or has changed the row, which for the
        // user is the same as a changed state. Other engine errors are passed on.
        if (db::isConcurrencyConflict(e))
            return false;
        throw;
    }
    if (!WS_UNIDADE::mesmoEstado(estadoAtual, estadoLido)) {
        // Nothing was changed; the commit is there to release the row for the other workstations.
        tr->commitWork();
        return false;
    }
    try {
        // Brings the record up to the locked version, so that the tests below judge current values
        // and not those loaded earlier.
        cps1.refresh();
        cps1.edit();
        // Swaps one procedure for another only on an exact match: group 03 with 01010048 becomes
        // 01060061, and any other procedure is kept.
        if (trocaPrincipal && cps1.field(QStringLiteral("GRUPOSUS")).asString().trimmed() == QLatin1String("03") &&
            cps1.field(QStringLiteral("PRINCIPAL")).asString().trimmed() == QLatin1String("01010048")) {
            cps1.field(QStringLiteral("GRUPOSUS")).setValue(QStringLiteral("03"));
            cps1.field(QStringLiteral("PRINCIPAL")).setValue(QStringLiteral("01060061"));
        }
        // The old state is tested before it is overwritten two lines down. An attendance in state
        // 6 keeps its responsible professional but still moves to 3.
        if (cps1.field(QStringLiteral("ESTADO")).asInteger() != 6)
            cps1.field(QStringLiteral("MEDRESP")).setValue(medico);
        cps1.field(QStringLiteral("ESTADO")).setValue(3);
        cps1.post();
    } catch (...) {
        // The open edit is dropped first, then the commit frees the row, so a failure does not
        // leave it locked for the others.
        if (cps1.state() == db::State::Edit)
            cps1.cancel();
        tr->commitWork();
        throw;
    }
    tr->commitWork();
    return true;
}

// Sees to it that the consultation stands once in the account, under the right professional. With
// inicio true it runs at the start of an attendance and also moves items of the professional on
// duty. With inicio false it looks only for the consultation itself.
void TCad_CPSMed::LancaConsultaAutomatica(int medicoItem, bool inicio)
{
    using namespace WS_UNIDADE;
    if (ValorParametro("SemConsultaAutomatica") == QLatin1String("S"))
        return;
    db::DataSet& cps1 = *dados_.CPS1;
    db::DataSet& itens = *dados_.CPS2;
    const QString codigo = CodigoConsultaAutomatica();
    // The code is cut after its second digit: "0301060096" gives group "03" and procedure
    // "01060096", the form in which the account items store it.
    const QString grupo = codigo.left(2);
    const QString amb = codigo.mid(2, 8);
    const int logado = dados_.medicoatualsistema.toInt();
    const int plantonista = d_->medicoplantonista.trimmed().toInt();
    // Only a SUS emergency gets the item; the save leaves every other attendance alone.
    auto susEmergencia = [&] {
        if (cps1.field(QStringLiteral("CODIGOPLA")).asInteger() != 2)
            return false;
        return db::scalar(*dados_.conexoes().Fatura,
                          QStringLiteral("SELECT FROMCONVENIO FROM CONVENIO WHERE CONVENIO = :CONVENIO"),
                          {{QStringLiteral("CONVENIO"), cps1.field(QStringLiteral("CONVENIO")).value()}},
                          dados_.conexoes().TransFatura)
                   .toString()
                   .trimmed() == QLatin1String("10");
    };
    const bool devido = susEmergencia();
    // A start goes on even when no consultation is due, because the items of the professional on
    // duty may still have to change hands.
    if (!inicio && !devido)
        return;
    if (!itens.active())
        itens.open();
    // A failure on one item is dropped and its edit cancelled, so the walk through the remaining
    // items goes on.
    auto daAoLogado = [&] {
        try {
            itens.edit();
            itens.field(QStringLiteral("A_MEDICOS")).setValue(logado);
            itens.post();
        } catch (...) {
            if (itens.state() == db::State::Edit)
                itens.cancel();
        }
    };
    bool achou = false;
    for (itens.first(); !itens.eof(); itens.next()) {
        const QString g = itens.field(QStringLiteral("GRUPOSUS")).asString().trimmed();
        const QString a = itens.field(QStringLiteral("CODIGOAMB")).asString().trimmed();
        const int m = itens.field(QStringLiteral("A_MEDICOS")).asInteger();
        if (inicio) {
            // The test for a number above 0 matters: with nobody on duty the value is 0, which
            // would also match items that have no professional.
            if (plantonista > 0 && m == plantonista && g == grupo && a != amb)
                daAoLogado();
            if (g == QLatin1String("03") && a == amb)
                achou = true;
        } else if (g == grupo && a == amb) {
            achou = true;
            // An item already under the logged professional is not written again.
            if (m != logado)
                daAoLogado();
        }
    }
    // A consultation found in the account is not entered a second time, so repeated starts do not
    // add to the bill.
    if (achou || !devido)
        return;
    try {
        LancaItemConta(dados_, grupo, amb, medicoItem, true);
    } catch (...) {
        // The physician learns that the account lacks the consultation.
        ui::Dialogs::information(QStringLiteral("A consulta ") + codigo +
                                 QStringLiteral(" não foi lançada na conta do atendimento."));
    }
}

// Records only the first start; opening the attendance again keeps the original time. CPS1 must be
// on its row.
void TCad_CPSMed::MarcaInicioMedico()
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.field(QStringLiteral("DATAHORAMED1")).isNull())
        return;
    // Stamping the physician's start never stops the start.
    try {
        cps1.edit();
        cps1.field(QStringLiteral("DATAHORAMED1")).setValue(QDateTime::currentDateTime());
        cps1.post();
    } catch (...) {
        if (cps1.state() == db::State::Edit)
            cps1.cancel();
    }
}

// Leaves CPSAMEV on the sheet for this patient and professional, creating it when there is none.
// The two values serve as query parameters and again as the new row's keys, so the next call finds
// the row it made.
void TCad_CPSMed::garanteFolhaEvolucao(int paciente, int medico)
{
    // A sheet still being typed belongs to the previous patient and must be settled before the
    // query moves on.
    d_->CPSAMEV->checkBrowseMode();
    d_->CPSAMEV->close();
    d_->CPSAMEV->param(QStringLiteral("CODIGOPAC")).setValue(paciente);
    d_->CPSAMEV->param(QStringLiteral("MEDICO")).setValue(medico);
    d_->CPSAMEV->open();
    if (d_->CPSAMEV->isEmpty()) {
        d_->CPSAMEV->append();
        d_->CPSAMEV->field(QStringLiteral("CODIGOPAC")).setValue(paciente);
        d_->CPSAMEV->field(QStringLiteral("MEDICO")).setValue(medico);
        d_->CPSAMEV->post();
    }
}

// The numbered steps run from cheap checks to writes. Each refusal returns before the take-over,
// and the work on the account, the sheet and the appointment comes only after it succeeded. A row
// without an attendance number skips steps 1 and 7 and just opens the closing pages.
void TCad_CPSMed::DBGrid14DblClick()
{
    using namespace WS_UNIDADE;
    db::DataSet& lista = *d_->ListaPaciente;
    if (!temLinhaInicio(lista))
        return;
    db::DataSet& cps1 = *dados_.CPS1;
    // Code and patient are copied now because the list is closed and read again in step 3, and its
    // current row may then be another.
    const QVariant codigo = lista.field(QStringLiteral("CODIGOCPS")).value();
    const int codigocps = codigo.isNull() ? 0 : codigo.toInt();
    const QString paciente = lista.field(QStringLiteral("CODIGOPAC")).asString();
    // 1. The row's attendance becomes the main window's current one.
    if (codigocps > 0) {
        dados_.FixaPaciente(paciente);
        JanelaPrincipal().MostraFotoPaciente();
        JanelaPrincipal().FixaPacienteAtual(codigocps);
        dados_.PosicionaNaChave(cps1, codigocps);
        if (temLinhaInicio(cps1))
            dados_.FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
        JanelaPrincipal().MostraNomePaciente(lista.field(QStringLiteral("A_NOME")).asString() +
                                             QStringLiteral(", Atendimento:") + QString::number(codigocps));
    }
    // 2. Without a professional the desk only makes the attendance current.
    if (d_->w_Codigo->text().trimmed().isEmpty())
        return;
    // Taken before the take-over changes MEDRESP, while the list still shows the earlier
    // professional.
    d_->medicoantigo = lista.field(QStringLiteral("MEDRESP")).asInteger();
    // Stays in force until the method returns. The messages below keep the event loop running, so
    // a live timer could fire in the middle of the start.
    const SuspendeChamada suspensa(d_->TimerChamada);

    // 3. The state may have changed on another workstation since the list was read.
    const QVariant estadoLido = lista.field(QStringLiteral("ESTADO")).value();
    lista.close();
    lista.open();
    // A row that is no longer in the list has been moved on by someone else, which counts as a
    // changed state.
    if (codigocps > 0 && !lista.locate(QStringLiteral("CODIGOCPS"), codigocps)) {
        ui::Dialogs::information(kEstadoModificado);
        return;
    }
    if (!mesmoEstado(lista.field(QStringLiteral("ESTADO")).value(), estadoLido)) {
        ui::Dialogs::information(kEstadoModificado);
        return;
    }
    // 4. An emergency not yet classified waits for the classification, where so set.
    if (ValorParametro("SOATENDERPACIENTECLASSIF") == QLatin1String("S") &&
        lista.field(QStringLiteral("CODIGOPLA")).asInteger() == 2 &&
        lista.field(QStringLiteral("GRAVIDADE")).asString().trimmed().isEmpty()) {
        ui::Dialogs::information(
            QStringLiteral("Não é possivel iniciar atendimento\rPaciente ainda nao passou pela classificação de risco"));
        return;
    }
    // 5. The outside triage's classifications first.
    if (d_->xToLife == QLatin1String("S"))
        pegatolife();
    else if (d_->xSalus == QLatin1String("S"))
        pegaSalus(QStringLiteral("N"));
    // 6. A pending, lost or cancelled attendance goes back to the reception.
    const QString situacao = lista.field(QStringLiteral("A_SITUACAO")).asString().trimmed();
    if (SituacaoImpedeAtendimento(situacao)) {
        ui::Dialogs::information(QStringLiteral("Status do Atendimento encontra-se \r\r") +
                                 QString::fromLatin1(textoSituacao(situacao)) + QStringLiteral("\r\r") +
                                 QStringLiteral("Caso deseje atender o paciente mesmo assim\r") +
                                 QStringLiteral("favor entrar em contato com a recepção para\r") +
                                 QStringLiteral("modificar o status par NORMAL do atendimento ") + QString::number(codigocps));
        return;
    }
    // 7. The attendance on the desk.
    if (codigocps > 0) {
        db::DataSet& pesquisa = *dados_.PesquisaMed;
        if (!pesquisa.active())
            pesquisa.open();
        pesquisa.locate(QStringLiteral("A_MEDICOS"), dados_.medicoatualsistema.toInt());
        // The desk writes to CPS1 from here on, so it has to be on the attendance chosen and not
        // on one left by an earlier step.
        if (!temLinhaInicio(cps1) || cps1.field(QStringLiteral("CODIGOCPS")).asInteger() != codigocps)
            dados_.PosicionaNaChave(cps1, codigocps);
        d_->PageControl5->setCurrentWidget(d_->TabSheet12);
        if (temLinhaInicio(cps1))
            MarcaInicioMedico();
        const bool logado = !dados_.medicoatualsistema.isEmpty() && dados_.medicoatualsistema != QLatin1String("0");
        const int coringa = ValorParametro("MedicoCoringaEmergencia").trimmed().toInt();
        const int mesa = ProfissionalDaMesa();
        // A take-over needs someone logged in and a current row, plus one of two reasons: risk
        // classification is in use, or the attendance still stands under the placeholder
        // professional. A coringa of 0 means none is configured and cannot match.
        const bool assume = logado && temLinhaInicio(cps1) &&
                            (d_->xClassificacaoRisco == QLatin1String("S") ||
                             (coringa > 0 && cps1.field(QStringLiteral("MEDRESP")).asInteger() == coringa));
        // An attendance already under this professional is not taken over again, so opening it a
        // second time leaves its state alone. The state passed on is the one the user saw, to be
        // compared under the lock.
        if (assume && cps1.field(QStringLiteral("MEDRESP")).asInteger() != mesa &&
            !AssumeAtendimento(estadoLido, mesa, ValorParametro("TrocaPrincipalConsulta") == QLatin1String("S"))) {
            ui::Dialogs::information(kEstadoModificado);
            lista.close();
            lista.open();
            return;
        }
        // 7.6 The placeholder professional's items go to the logged professional.
        db::DataSet& itens = *dados_.CPS2;
        // Read again so that the items walked below are those of the attendance just opened.
        itens.close();
        itens.open();
        if (coringa > 0 && logado) {
            for (itens.first(); !itens.eof(); itens.next())
                if (itens.field(QStringLiteral("A_MEDICOS")).asInteger() == coringa) {
                    itens.edit();
                    itens.field(QStringLiteral("A_MEDICOS")).setValue(dados_.medicoatualsistema.toInt());
                    itens.post();
                }
        }
        // 7.7 The consultation of a SUS emergency.
        if (temLinhaInicio(cps1))
            LancaConsultaAutomatica(mesa, true);
        // 7.8 The professional's evolution sheet of the patient.
        if (!temLinhaInicio(cps1) || cps1.field(QStringLiteral("CODIGOCPS")).asInteger() != codigocps)
            dados_.PosicionaNaChave(cps1, codigocps);
        // The sheet follows the professional found in the lookup; the desk's own professional is
        // used when the lookup has no row.
        const int medicoSheet = temLinhaInicio(pesquisa) ? pesquisa.field(QStringLiteral("A_MEDICOS")).asInteger() : mesa;
        garanteFolhaEvolucao(paciente.toInt(), medicoSheet);
        // 7.9 The patient's appointment follows.
        db::DataSet& marc = *dados_.Marcacao;
        // The link is written only when the appointments page is in use and both records carry the
        // same patient, so no other patient's appointment is marked.
        if (d_->PageControl11->isTabVisible(d_->PageControl11->indexOf(d_->TabPacientesMarcados)) && temLinhaInicio(marc) &&
            marc.locate(QStringLiteral("CODIGOPAC"), paciente.toInt()) && temLinhaInicio(cps1) &&
            marc.field(QStringLiteral("CODIGOPAC")).asInteger() == cps1.field(QStringLiteral("CODIGOPAC")).asInteger()) {
            marc.edit();
            // The first time is kept. The date part is day zero of the OLE calendar, which leaves
            // a pure time of day in the field.
            if (marc.field(QStringLiteral("HORA1")).isNull())
                marc.field(QStringLiteral("HORA1")).setValue(QDateTime(QDate(1899, 12, 30), QTime::currentTime()));
            const db::Field& status = marc.field(QStringLiteral("STATUS"));
            // Only an appointment with no status or status 2 moves to 3 and receives the
            // attendance number. One further along keeps both, though its hour may still be filled
            // in.
            if (status.isNull() || status.asInteger() == 2) {
                marc.field(QStringLiteral("CODIGOCPS")).setValue(codigocps);
                marc.field(QStringLiteral("STATUS")).setValue(3);
            }
            marc.post();
            // Avoids writing CPS1 when the link is already right.
            if (cps1.field(QStringLiteral("MARCACAO")).value() != marc.field(QStringLiteral("NUMERO")).value()) {
                cps1.edit();
                cps1.field(QStringLiteral("MARCACAO")).setValue(marc.field(QStringLiteral("NUMERO")).value());
                cps1.post();
            }
        }
        // 7.10 The record page.
        if (ExistePagina(d_->Tela3))
            MostraPaginaRegistro(d_->Tela3);
        // Either the user's parameter or the professional's own record is enough. It is tested
        // first, so the workstation's setting in the next branch counts only for the others.
        const bool oftalmo = BuscaParametroUsuario(QStringLiteral("oftalmoUsuario"), QStringLiteral("S")) == QLatin1String("S") ||
                             (temLinhaInicio(pesquisa) && pesquisa.field(QStringLiteral("OFTALMO")).asString() == QLatin1String("S"));
        if (oftalmo) {
            MostraPaginaRegistro(d_->telaultimosatend);
        } else if (IniUser && IniUser->readString(QStringLiteral("atendmedico"), QStringLiteral("mostrartelaemergencia"))
                                  .toUpper() == QLatin1String("NAO")) {
            escondePagina(d_->Tela3);
            MostraPaginaRegistro(d_->TabAnamnese);
            // The patient's stored history is copied only into an empty sheet, so what the
            // professional has written there is not overwritten.
            if (d_->CPSAMEV->active() && !d_->CPSAMEV->isEmpty() && d_->CPSAMEV->field(QStringLiteral("ANAMENESE")).asString().isEmpty()) {
                const QVariant anamnese = db::scalar(*dados_.conexoes().Fatura,
                                                     QStringLiteral("SELECT ANAMNESE FROM PACIENTE WHERE CODIGOPAC = :C"),
                                                     {{QStringLiteral("C"), paciente.toInt()}}, dados_.conexoes().TransFatura);
                if (!anamnese.toString().isEmpty()) {
                    d_->CPSAMEV->edit();
                    d_->CPSAMEV->field(QStringLiteral("ANAMENESE")).setValue(anamnese);
                    d_->CPSAMEV->post();
                }
            }
        }
    }
    // 8. The pages every start ends on.
    if (ExistePagina(d_->tsObstetra) && d_->PageControl1->isTabVisible(d_->PageControl1->indexOf(d_->tsObstetra))) {
        MostraPaginaRegistro(d_->tsObstetra);
    } else if (BuscaParametroUsuario(QStringLiteral("IrParaAbaF11"), QStringLiteral("S")) == QLatin1String("S")) {
        MostraPaginaRegistro(d_->telaultimosatend);
        d_->w_ObsTotal->setFocus();
    }
    if (d_->PageControl4 && d_->PageControl4->count() > 0)
        d_->PageControl4->setCurrentIndex(0);
    // The page changes and lookups above may have moved CPS1; the desk must end on the attendance
    // that was chosen.
    if (codigocps > 0 && (!temLinhaInicio(cps1) || cps1.field(QStringLiteral("CODIGOCPS")).asInteger() != codigocps))
        dados_.PosicionaNaChave(cps1, codigocps);
    if (temLinhaInicio(cps1)) {
        db::DataSet& planos = *dados_.Convenio;
        if (!planos.active())
            planos.open();
        // Puts the plan on the attendance's row as well, because other commands of the desk read
        // Convenio at its current position.
        planos.locate(QStringLiteral("CONVENIO"), cps1.field(QStringLiteral("CONVENIO")).value());
    }
    d_->DBGrid14->setToolTip(QString());
}

// Starts from the appointment, where the attendance may not exist yet. It opens one when the
// status and the settings allow, finds the attendance, prepares record and sheet, and picks the
// page by role and status.
void TCad_CPSMed::IniciaAtendimento()
{
    using namespace WS_UNIDADE;
    db::DataSet& marc = *dados_.Marcacao;
    if (!temLinhaInicio(marc))
        return;
    db::DataSet& cps1 = *dados_.CPS1;
    // 1. A patient not yet registered.
    if (marc.field(QStringLiteral("CODIGOPAC")).isNull() || marc.field(QStringLiteral("CODIGOPAC")).asInteger() == 0) {
        // With a rescheduling under way the click is taken as its next step, so a patient without
        // a record is no obstacle there.
        if (MovimentoArmado(Movimento::Remarcar))
            PanelRemarcarClick();
        else
            ui::Dialogs::warning(QStringLiteral("Paciente ainda não Cadastrado. Impossível realizar atendimento."));
        return;
    }
    db::DataSet& pesquisa = *dados_.PesquisaMed;
    if (!pesquisa.active())
        pesquisa.open();
    pesquisa.locate(QStringLiteral("A_MEDICOS"), dados_.medicoatualsistema.toInt());
    const db::Field& campoStatus = marc.field(QStringLiteral("STATUS"));
    // Null becomes -1, which matches none of the listed statuses. The value is kept for the whole
    // method, so the page in step 7 follows the status found at the click, even if opening the
    // attendance alters it.
    const int status = campoStatus.isNull() ? -1 : campoStatus.asInteger();
    const bool faturista = temLinhaInicio(pesquisa) && pesquisa.field(QStringLiteral("FATURISTA")).asString() == QLatin1String("S");
    // 3. The professional opens only what the reception allows him to.
    if (status != 4) {
        // A professional marked "N" is refused at status 0 or 9. The settings below widen this to
        // 0, 1, 5 and 9 whoever is logged in: status 5 passes this line but is refused once the
        // workstation or the general parameter says "N".
        bool recusa = temLinhaInicio(pesquisa) && pesquisa.field(QStringLiteral("FATURISTA")).asString() == QLatin1String("N") &&
                      (status == 0 || status == 9);
        const QString estacao = IniUser ? IniUser->readString(QStringLiteral("main"), QStringLiteral("podeincluircps")) : QString();
        const bool naoInclui = estacao == QLatin1String("N") ||
                               (estacao != QLatin1String("N") && ValorParametro("PodeIncluirCPSGeral") == QLatin1String("N"));
        if (naoInclui && (status == 0 || status == 1 || status == 5 || status == 9))
            recusa = true;
        if (recusa) {
            ui::Dialogs::error(
                QStringLiteral("Profissional não pode Abrir CPS. Deve esperar que a Recepção Abra o Atendimento"));
            return;
        }
        AbreAtendimentoMarcacao();
        Registrarsomentenamarcao1Click();
    }
    // 4. No attendance of the appointment.
    const int paciente = marc.field(QStringLiteral("CODIGOPAC")).asInteger();
    // The search runs first. When it returns 0, a CPS1 row that belongs to the same patient is
    // still accepted.
    if (LocalizaCPSMarcacao() == 0 &&
        (!temLinhaInicio(cps1) || cps1.field(QStringLiteral("CODIGOPAC")).asInteger() != paciente)) {
        if (ValorParametro("AtendMedicoSpd") == QLatin1String("S")) {
            if (marc.state() == db::State::Browse)
                marc.edit();
            // Under this setting the appointment goes to status 1 and the start ends here, without
            // a message.
            marc.field(QStringLiteral("STATUS")).setValue(1);
            marc.post();
            return;
        }
        // The warning does not stop the start; the patient's record and sheet are still opened
        // below.
        ui::Dialogs::warning(QStringLiteral("Atendimento não encontrado."));
    }
    // 5. The attendances linked to the appointment, the patient record and the sheet.
    const QVariant numero = marc.field(QStringLiteral("NUMERO")).value();
    const QVariant ligado = db::scalar(*dados_.conexoes().Fatura,
                                       QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM CPS1 WHERE MARCACAO = :NUMERO"),
                                       {{QStringLiteral("NUMERO"), numero}}, dados_.conexoes().TransFatura);
    // Reopened only for a different patient, so a record already on screen is not read again.
    if (!temLinhaInicio(*d_->RegistroPaciente) || d_->RegistroPaciente->field(QStringLiteral("CODIGOPAC")).asInteger() != paciente) {
        d_->RegistroPaciente->close();
        d_->RegistroPaciente->param(QStringLiteral("CODIGOPAC")).setValue(paciente);
        d_->RegistroPaciente->open();
    }
    const int medico = ProfissionalDaMesa();
    garanteFolhaEvolucao(paciente, medico);
    // 6. The appointment's own attendance.
    if (!marc.field(QStringLiteral("CODIGOCPS")).isNull()) {
        // The appointment carries an attendance number, yet no attendance points back to it. The
        // user may then look for one by hand, and declining leaves CPS1 where it is.
        if (ligado.isNull()) {
            if (ui::Dialogs::ask(QStringLiteral("Nenhum atendimento registrado para essa marcação\r"
                                                "Deseja Consultar todos os atendimentos para esse paciente?"),
                                 ui::Warning)) {
                TConsultaAPac picker(this);
                picker.w_Busca->setText(marc.field(QStringLiteral("PACIENTE")).asString());
                picker.w_Tempo = 10;
                picker.w_Stado = true;
                picker.Pesquisa();
                // Set to "0" before the dialog opens, so that only a "1" written during it counts
                // as a choice. Closing the window leaves CPS1 unmoved.
                picker.Resultado->setText(QStringLiteral("0"));
                ui::Modal::exec(picker);
                const double escolhido = picker.CodigoCPSno();
                if (picker.Resultado->text() == QLatin1String("1") && escolhido > 0)
                    dados_.PosicionaNaChave(cps1, qint64(escolhido));
            }
        } else if (!temLinhaInicio(cps1) ||
                   cps1.field(QStringLiteral("CODIGOCPS")).asInteger() != marc.field(QStringLiteral("CODIGOCPS")).asInteger()) {
            dados_.PosicionaNaChave(cps1, marc.field(QStringLiteral("CODIGOCPS")).value());
        }
    }
    // 7. The record page by the professional and the appointment.
    d_->PageControl5->setCurrentWidget(d_->TabSheet12);
    // The status matters only to a professional whose FATURISTA is "S"; the others go straight to
    // the anamnesis page.
    if (!faturista) {
        MostraPaginaRegistro(d_->TabAnamnese);
    } else if (status == 4) {
        MostraPaginaRegistro(d_->Tela3);
    } else if (status == 6 || status == 8) {
        MostraPaginaRegistro(d_->AbaExames);
        db::DataSet& exames = *dados_.CPS6;
        exames.close();
        exames.open();
        // Status 6 stops at the exam list. Status 8 goes one step further and runs the image
        // command, provided the current exam has a DICOM value.
        if (status == 8 && temLinhaInicio(exames) && !exames.field(QStringLiteral("DICOM")).asString().trimmed().isEmpty() &&
            d_->SpeedButton14)
            SpeedButton14Click();
    } else {
        // Has to be read before the page is shown, when the answer would be yes in any case. If
        // the page was already open, the history is built again here so that it matches the new
        // patient.
        const bool jaNaPagina = PaginaRegistro() == d_->telaultimosatend;
        MostraPaginaRegistro(d_->telaultimosatend);
        if (jaNaPagina)
            MontaHistoricoAtendimentos();
    }
}
