// Including, editing, saving, cancelling and deleting a booking, and the buttons and
// fields that follow the booking's state.
#include <QCalendarWidget>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include "core/xAjudaOnline.h"
#include "core/xMostraAuditoria.h"
#include "core/xParametros.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "inpatient/surgery/xGanchosMarcacaoCirurgica.h"
#include "inpatient/surgery/xMarcacaoCirurgica.h"
#include "inpatient/surgery/xSalaCirurgia.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/RetryOnConflict.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// The three FEITO values that allow a cancellation reason. Saving demands a reason only for "2"
// and "6"; with "8" it may be given or left out.
bool cancelado(const QString& feito)
{
    return feito == QLatin1String("2") || feito == QLatin1String("6") || feito == QLatin1String("8");
}

// Only tests the state and never puts the row into edit.
bool emEdicao(const db::DataSet& ds)
{
    return ds.state() == db::State::Insert || ds.state() == db::State::Edit;
}

}  // namespace WS_UNIDADE
}  // namespace

void TMarcacCirurgica::IncluirClick()
{
    if (!MarcaCirurgia->active())
        ReabreMarcacoes();
    // Checked a second time because ReabreMarcacoes returns without opening anything when the
    // dataset has no database.
    if (!MarcaCirurgia->active())
        return;
    MarcaCirurgia->append();
}

void TMarcacCirurgica::MarcaCirurgiaBeforeInsert(db::DataSet&)
{
    // The limit itself is accepted: 30 December 2002 is refused, 31 December 2002 passes. Abort
    // stops the insert before a row is made.
    if (Calendario->selectedDate() < QDate(2002, 12, 31)) {
        ui::Dialogs::information(QStringLiteral("Escolha primeiro uma data"));
        throw db::Abort();
    }
}

// Fills a new booking from the panel: the professional and the date come from the combo and the
// calendar, with the date stored at midnight. CADASTRADOEM and DATA1 share one reading of the
// clock, so they are equal on a new row.
void TMarcacCirurgica::MarcaCirurgiaNewRecord(db::DataSet& ds)
{
    ds.field(QStringLiteral("A_MEDICOS")).setValue(MedicoEscolhido());
    ds.field(QStringLiteral("DATA")).setValue(QDateTime(Calendario->selectedDate(), QTime(0, 0)));
    const QDateTime agora = QDateTime::currentDateTime();
    ds.field(QStringLiteral("USER1")).setValue(Dados ? Dados->UsuarioLogado() : 0);
    ds.field(QStringLiteral("CADASTRADOEM")).setValue(agora);
    ds.field(QStringLiteral("DATA1")).setValue(agora);
    ds.field(QStringLiteral("FEITO")).setValue(QStringLiteral("0"));
    // Only a company of type "3" gets a default plan. The parameter must be a whole number above
    // 0: "12" fills in 12, while blank, "0" or text leaves CONVENIO unset.
    if (Dados && Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty() &&
        Dados->Empresas->field(QStringLiteral("TIPOEMPRESA")).asString().trimmed() == QLatin1String("3")) {
        QString padrao;
        BuscaParametro(QStringLiteral("conveniopadrao"), padrao);
        bool ok = false;
        const int convenio = padrao.trimmed().toInt(&ok);
        if (ok && convenio > 0)
            ds.field(QStringLiteral("CONVENIO")).setValue(convenio);
    }
}

void TMarcacCirurgica::MarcaCirurgiaBeforeEdit(db::DataSet&)
{
}

// The last checks before a booking is written: the reason for a cancellation, the procedure
// fields, the room and then the consultation schedule. An exception from here stops the post, and
// GravarClick rolls the transaction back.
void TMarcacCirurgica::MarcaCirurgiaBeforePost(db::DataSet& ds)
{
    const QString feito = ds.field(QStringLiteral("FEITO")).asString().trimmed();
    db::Field& motivo = ds.field(QStringLiteral("MOTIVOCANCELA"));
    if ((feito == QLatin1String("2") || feito == QLatin1String("6")) && motivo.isNull()) {
        ui::Dialogs::information(QStringLiteral("Favor indicar o motivo do cancelamento"));
        cbMotivo->setFocus();
        throw db::Abort();
    }
    // A reason belongs to a cancelled booking and to a patient who did not come.
    if (!WS_UNIDADE::cancelado(feito) &&
        ds.field(QStringLiteral("TIPO")).asString().trimmed() != QLatin1String("L") && !motivo.isNull())
        motivo.setValue(QVariant());
    // Each CODIGOPROC goes with the CODIGOAMB of the same suffix. When a user blanks CODIGOAMB2,
    // CODIGOPROC2 is set to null too, so no procedure stays behind without its code.
    static const char* const sufixos[] = {"", "1", "2", "3", "4"};
    for (const char* s : sufixos) {
        const QString sufixo = QString::fromLatin1(s);
        if (ds.field(QStringLiteral("CODIGOAMB") + sufixo).asString().trimmed().isEmpty())
            ds.field(QStringLiteral("CODIGOPROC") + sufixo).setValue(QVariant());
    }
    // The room is held from the check to the commit: a second workstation saving the same
    // room waits here, then sees this booking.
    db::Transaction* tr = ds.transaction();
    // Without a transaction there is nothing to hold the room with, so the room and schedule
    // checks are both left out.
    if (!tr || !ds.database())
        return;
    const QString sala = ds.field(QStringLiteral("SALA")).asString().trimmed();
    constexpr int tentativas = 3;
    // Up to three attempts. A concurrency conflict on the first or second rolls back and tries
    // again; on the third it goes to the caller, as does any other engine error at once.
    for (int i = 1;; ++i) {
        try {
            // A booking without HORA1 is checked as if it began at midnight.
            if (SalaOcupada(*ds.database(), *tr, ds.field(QStringLiteral("NUMERO")).asLargeInt(),
                            ds.field(QStringLiteral("DATA")).asDate(),
                            ds.field(QStringLiteral("HORA1")).isNull() ? QTime(0, 0)
                                                                        : ds.field(QStringLiteral("HORA1")).asDateTime().time(),
                            sala)) {
                // Rolled back before the message, so that other workstations do not wait for the
                // room while the dialog is open.
                tr->rollbackWork();
                ui::Dialogs::information(MensagemSalaOcupada());
                throw db::Abort();
            }
            break;
        } catch (const db::EngineError& e) {
            const bool concorrencia = db::isConcurrencyConflict(e);
            // The next attempt must not run inside the transaction that has just failed.
            if (tr->active())
                tr->rollbackWork();
            if (i < tentativas && concorrencia)
                continue;
            throw;
        }
    }
    VerificaAgendaConsultas(ds);
}

// Saves the booking and its request items in one transaction, then reads the day again. It does
// nothing unless the row is being inserted or edited, so callers such as TravaClick must put it
// into edit first.
void TMarcacCirurgica::GravarClick()
{
    using WS_UNIDADE::emEdicao;
    if (!MarcaCirurgia->active() || !emEdicao(*MarcaCirurgia))
        return;
    // A value still being typed in a grid cell reaches the row only through this call; without it
    // the post would miss it.
    GradeDia->commitPendingEdit();
    try {
        MarcaCirurgia->post();
        // The request items follow what was saved, never a state the user then cancelled.
        AtualizaSolicitacoesAoGravar(*MarcaCirurgia);
    } catch (...) {
        // Covers every failure, including an Abort from the checks: the booking and its request
        // items are undone together and the room is released. The exception then goes on to the
        // caller.
        if (TransMarcacao && TransMarcacao->active())
            TransMarcacao->rollbackWork();
        throw;
    }
    // Kept from before the reopen, which loses the cursor's place; locate uses it to return to the
    // booking just saved.
    const QVariant numero = MarcaCirurgia->field(QStringLiteral("NUMERO")).value();
    if (db::Transaction* tr = MarcaCirurgia->transaction())
        tr->commitWork();
    MarcaCirurgia->reopen();
    MarcaCirurgia->locate(QStringLiteral("NUMERO"), numero);
    // The room map and the marked days are read after the commit, so they include this booking. A
    // day that had no booking before turns bold at once.
    ReabreMapa();
    DiasMarcados = DiasComMarcacao(*MarcaCirurgia->database(), TransMarcacao.get(), MedicoCarregado, DiaCarregado);
    CalculaDias();
}

void TMarcacCirurgica::CancelarClick()
{
    // Autorizacao stays as it is: 0 would ask for a booking of an authorization request.
    if (MarcaCirurgia->active() && WS_UNIDADE::emEdicao(*MarcaCirurgia))
        MarcaCirurgia->cancel();
}

void TMarcacCirurgica::MarcaCirurgiaBeforeDelete(db::DataSet&)
{
    if (!Dados)
        return;
    // The delete is refused only when the right is exactly "N" and the user is not a master user.
    // Any other answer lets it go on.
    if (agenda::DireitoDoPrograma(*Dados, QStringLiteral("EXCLUIR")) == QLatin1String("N") && !agenda::UsuarioMestre(*Dados))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Seu usuário não está autorizado a excluir marcação"));
}

void TMarcacCirurgica::MarcaCirurgiaAfterDelete(db::DataSet& ds)
{
    const int linha = ds.recNo();
    if (db::Transaction* tr = ds.transaction())
        tr->commitWork();
    ds.reopen();
    // Returns to the same position, or to the last row if the list is now shorter: position 5 with
    // 4 rows left becomes 4.
    if (linha > 0 && !ds.isEmpty())
        ds.setRecNo(std::min(linha, ds.recordCount()));
    ReabreMapa();
}

// Locking writes character 207 into ESTADO and unlocking writes a space. The change is saved
// through GravarClick, so all checks of a normal save apply, and other pending changes in the row
// are saved with it.
void TMarcacCirurgica::TravaClick(bool travar)
{
    if (!MarcaCirurgia->active() || MarcaCirurgia->isEmpty())
        return;
    if (MarcaCirurgia->state() == db::State::Browse)
        MarcaCirurgia->edit();
    MarcaCirurgia->field(QStringLiteral("ESTADO")).setValue(travar ? QString(QChar(207)) : QStringLiteral(" "));
    GravarClick();
}

void TMarcacCirurgica::OcultaClick()
{
    // The maximum height is itself the folded flag: 23 means folded. Unfolding sets 409, and any
    // other height is folded to 23, so code that changes this height also changes what the next
    // click does.
    const bool dobrado = PageControl2->maximumHeight() == 23;
    PageControl2->setMaximumHeight(dobrado ? 209 + 200 : 23);
    PainelMarcacao->setVisible(dobrado);
}

void TMarcacCirurgica::AuditoriaClick()
{
    if (!MarcaCirurgia->active() || MarcaCirurgia->isEmpty())
        return;
    const auto texto = [this](const char* c) { return MarcaCirurgia->field(QString::fromLatin1(c)).asString(); };
    MostraAuditoria(texto("USER1"), texto("USER2"), texto("DATA1"), texto("DATA2"), {}, {}, {}, {});
}

void TMarcacCirurgica::AjudaClick()
{
    AbreAjudaOnline(55);
}

// Fills the controls that this code sets by hand from the row the cursor has reached, then reloads
// the OPME list for it.
void TMarcacCirurgica::MarcaCirurgiaAfterScroll(db::DataSet& ds)
{
    const QString estado = ds.field(QStringLiteral("ESTADOCIR")).asString();
    cbEstadoCir->setCurrentText(TextoEstadoCirurgia(estado));
    const QString feito = ds.field(QStringLiteral("FEITO")).asString().trimmed();
    cbMotivo->setEnabled(WS_UNIDADE::cancelado(feito));
    const QVariant motivo = ds.field(QStringLiteral("MOTIVOCANCELA")).value();
    // Index 0 stands for no reason. A code missing from the combo gives -1 from findData, which
    // max raises to 0.
    cbMotivo->setCurrentIndex(motivo.isNull() ? 0 : std::max(0, cbMotivo->findData(motivo.toInt())));
    if (QLineEdit* descr = edDescrCid)
        descr->setText(ds.field(QStringLiteral("DESCR")).asString());
    ReabreOpme();
}

// Sets the buttons from the dataset's state: saving, cancelling and four of the lookup lists need
// a row in edit, while including needs the opposite. It can run before the dataset exists, in
// which case nothing counts as being edited.
void TMarcacCirurgica::SeguirEstado()
{
    const bool ativo = MarcaCirurgia && MarcaCirurgia->active();
    const bool editando = ativo && WS_UNIDADE::emEdicao(*MarcaCirurgia);
    BtGravar->setEnabled(editando);
    BtCancelar->setEnabled(editando);
    BtIncluir->setEnabled(!editando);
    // Only where the attendance record can take the booking.
    const bool registra = bool(Ganchos_MarcacaoCirurgica().RegistraAtendimento);
    BtRegistrarAtendimento->setEnabled(!editando && registra);
    if (AcRegistrarAtendimento)
        AcRegistrarAtendimento->setEnabled(registra);
    BtCriarSolicitacao->setEnabled(!editando);
    for (QPushButton* b : {BtListaPacientes, BtListaConvenios, BtListaEspecialidades, BtListaCid})
        b->setEnabled(editando);
    // Procedures 4 and 5 sit on "Outras Inf." and keep their lists enabled.
    for (size_t i = 0; i < BtListaProc.size(); ++i)
        BtListaProc[i]->setEnabled(editando || i >= 3);
}

void TMarcacCirurgica::rgFeitoClick()
{
    if (!MarcaCirurgia->active())
        return;
    // Reads the field and not the radio group, so the new value must already be in the row when
    // this runs.
    cbMotivo->setEnabled(
        WS_UNIDADE::cancelado(MarcaCirurgia->field(QStringLiteral("FEITO")).asString().trimmed()));
}

void TMarcacCirurgica::cbEstadoCirChange()
{
    if (!MarcaCirurgia->active())
        return;
    if (MarcaCirurgia->state() == db::State::Browse)
        MarcaCirurgia->edit();
    const QString texto = cbEstadoCir->currentText();
    // Only the first letter is stored, and MarcaCirurgiaAfterScroll turns it back into the full
    // text. The entries must therefore differ in their first letter. An empty choice stores null.
    MarcaCirurgia->field(QStringLiteral("ESTADOCIR")).setValue(texto.isEmpty() ? QVariant() : QVariant(texto.left(1)));
}

void TMarcacCirurgica::cbMotivoChange()
{
    if (!MarcaCirurgia->active())
        return;
    if (MarcaCirurgia->state() == db::State::Browse)
        MarcaCirurgia->edit();
    const QVariant v = cbMotivo->currentData();
    // An entry without data clears the reason, which the check before saving then sees as missing.
    MarcaCirurgia->field(QStringLiteral("MOTIVOCANCELA")).setValue(v.isValid() && !v.isNull() ? v : QVariant());
}
