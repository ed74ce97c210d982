// Moving patients between the slots of the book: booking the search page's patient by a
// double click, copying an appointment into another free slot (a return visit) and moving
// it there with a reason. Every drop reads its target again with the row locked inside
// one unit of work, so that two desks dropping on one slot book one patient; a copy or a
// move reads its source so too, so that it never carries off a booking another desk made
// there since; and a move that fails at any step (its log row included) leaves both slots
// as they were.
#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTabWidget>

#include "core/xParametros.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xInstalacaoCNPJ.h"
#include "platform/db/EngineError.h"
#include "platform/db/RetryOnConflict.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/agenda/xRegMarcacao.h"
#include "reception/agenda/xRegMarcacaoSuspensao.h"

namespace {

const QColor kPainelParado(0xC0, 0xC0, 0xC0);   // clSilver
const QColor kPainelArmado(0xFF, 0x00, 0x00);   // clRed
// The armed state lives in this dynamic property of the button itself; the colours only display
// it, so code that needs the mode must ask PainelArmado and not look at the palette.
const char* const kModoArmado = "modoArmado";
const QString kSemMotivoTransferir = QStringLiteral("Favor informar o Motivo. Impossivel Transferir");
const QString kJaAtendido = QStringLiteral("Paciente Já Atendido, não é permitido remarcar com este status!");
const QString kOrigemAlteradaTransferir =
    QStringLiteral("O horário de origem foi alterado por outra estação; a transferência não foi feita.");
const QString kOrigemAlteradaCopiar =
    QStringLiteral("O horário de origem foi alterado por outra estação; a cópia não foi feita.");

// The patient's name alone decides whether a slot is taken. Null and blanks both count as free, so
// a name of three spaces leaves the slot open, and CODIGOPAC plays no part in the test.
bool nomeNoHorario(const QVariant& nome)
{
    return !nome.isNull() && !nome.toString().trimmed().isEmpty();
}

// A field of a row being written takes the value, or nothing when the value is empty.
void poeOuLimpa(db::DataSet& d, const char* campo, const QVariant& valor)
{
    // Only null and the empty string clear the field. A text of blanks or a number 0 is written as
    // it is, which is why the plan goes through planoOuNada first.
    if (valor.isNull() || (valor.typeId() == QMetaType::QString && valor.toString().isEmpty()))
        d.field(QString::fromLatin1(campo)).clear();
    else
        d.field(QString::fromLatin1(campo)).setValue(valor);
}

QVariant planoOuNada(int convenio)
{
    // A held plan of 0 means no plan; the null made here lets poeOuLimpa clear the column instead
    // of storing a 0.
    return convenio == 0 ? QVariant() : QVariant(convenio);
}

QVariant pacienteOuNada(qint64 codigopac)
{
    // The null is meant for the IS NOT DISTINCT FROM comparison in the transfer, which matches
    // null with null. An appointment without a patient code can therefore still find its item,
    // where a plain equals sign would match nothing.
    return codigopac == 0 ? QVariant() : QVariant(codigopac);
}

// The held appointment's patient, plan, kind, phones and procedure written into the row
// being edited, and its note where the move keeps it as it was.
void poeSegura(db::DataSet& m, const TRegMarcacao::MarcacaoSegura& segura, bool comObservacao)
{
    if (segura.codigopac != 0)
        m.field(QStringLiteral("CODIGOPAC")).setValue(segura.codigopac);
    poeOuLimpa(m, "CONVENIO", planoOuNada(segura.convenio));
    poeOuLimpa(m, "PACIENTE", segura.paciente);
    poeOuLimpa(m, "TIPO", segura.tipo);
    // The copy asks for the note here; the transfer passes false, because it composes a note of
    // its own right after this call.
    if (comObservacao)
        poeOuLimpa(m, "OBSERVACAO", segura.observacao);
    poeOuLimpa(m, "TELEFONEAUX", segura.telefoneaux);
    poeOuLimpa(m, "TELEFONE", segura.telefone);
    poeOuLimpa(m, "CODIGOAMB", segura.codigoamb);
    poeOuLimpa(m, "CODIGOPROC", segura.codigoproc);
}

// The held appointment is still in its source slot, read with the row locked: another desk
// may have cleared or rebooked the slot since it was held, and its procedures and items
// are then another patient's. A slot another desk is writing right now has changed too.
bool origemComOPaciente(const TRegMarcacao::MarcacaoSegura& s)
{
    // WITH LOCK keeps the row locked until the transaction ends, so the answer still holds when
    // the caller writes later on. The call therefore belongs inside the caller's unit of work, on
    // the same transaction.
    try {
        db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT CODIGOPAC, PACIENTE FROM MARCACAO WHERE NUMERO = :NUMERO WITH LOCK"));
        q.param(QStringLiteral("NUMERO")).setValue(s.numero);
        q.execute();
        // An appointment that no longer exists is reported just like one that changed.
        if (!q.next())
            return false;
        // A null code is read as 0, the value that means no patient code in the held appointment,
        // so the two can be compared directly.
        const qint64 codigopac = q.value(0).isNull() ? 0 : q.value(0).toLongLong();
        const QString paciente = q.value(1).toString().trimmed();
        q.close();
        // With a code, the code decides and a corrected spelling of the name does not stop the
        // move. Without one the trimmed names must agree: held 0 and "MARIA " matches a row with
        // no code and "MARIA", but not a row that now has code 57.
        return codigopac == s.codigopac && (codigopac != 0 || paciente == s.paciente.trimmed());
    } catch (const db::EngineError& e) {
        // Only a conflict with another desk means that the source changed. Other database errors
        // go on to the caller, so that a broken connection is not shown as a rebooked slot.
        if (!db::isConcurrencyConflict(e))
            throw;
        return false;
    }
}

}  // namespace

// Builds the quick button and wires the four mode buttons and the grid's double click. The
// buttons' handlers run through ui::guarded, so what they throw is dealt with there and does not
// escape into Qt's event loop.
void TRegMarcacao::montaMovimento()
{
    PanelMarcar->setText(QStringLiteral("Marcar"));
    Panel13 = new QPushButton(QStringLiteral("Marcar Rápido"), Tela1);
    Panel13->setObjectName(QStringLiteral("Panel13"));
    // The panels sit in one row of the agenda page; "Marcar Rápido" goes beside "Marcar".
    for (QBoxLayout* l : Tela1->findChildren<QBoxLayout*>()) {
        // indexOf gives -1 for a layout that does not hold PanelMarcar directly, so the search
        // goes on through the nested layouts until the right row is found.
        const int i = l->indexOf(PanelMarcar);
        if (i >= 0) {
            l->insertWidget(i + 1, Panel13);
            break;
        }
    }
    // A first click on a mode's button arms it, a second one drops; a refusal ends the
    // handler quietly.
    const std::pair<QPushButton*, void (TRegMarcacao::*)()> modos[] = {{PanelMarcar, &TRegMarcacao::PanelMarcarClick},
                                                                       {Panel13, &TRegMarcacao::PanelMarcarClick},
                                                                       {PanelRemarcar, &TRegMarcacao::PanelRemarcarClick},
                                                                       {PanelTransferir, &TRegMarcacao::PanelTransferirClick}};
    // Both booking buttons share PanelMarcarClick, which tests and paints PanelMarcar; a click on
    // Panel13 therefore shows up as PanelMarcar turning red.
    for (const auto& [botao, acao] : modos) {
        // In a dialog, Enter pressed in an edit field would otherwise click an auto-default button
        // and arm a mode by accident.
        botao->setAutoDefault(false);
        // The method pointer is captured by value because the table is local and is gone when the
        // button is clicked.
        ui::connect(botao, &QPushButton::clicked, this, [this, acao] { ui::guarded([this, acao] { (this->*acao)(); }); });
        armaPainel(botao, false);
    }
    DBGrid1->onDblClick = [this](ui::DBGrid&) { DBGrid1DblClick(); };
}

bool TRegMarcacao::PainelArmado(const QPushButton* painel) const
{
    // A null button, or one whose property was never set, counts as disarmed, since an invalid
    // QVariant converts to false.
    return painel && painel->property(kModoArmado).toBool();
}

// Sets the state and its colours together. The hint is written only on arming; disarming leaves
// the old text in place, and the copy and the transfer clear it themselves when they finish.
void TRegMarcacao::armaPainel(QPushButton* painel, bool armado, const QString& dica)
{
    painel->setProperty(kModoArmado, armado);
    QPalette p = painel->palette();
    p.setColor(QPalette::Button, armado ? kPainelArmado : kPainelParado);
    if (painel == PanelRemarcar || painel == PanelTransferir)
        p.setColor(QPalette::ButtonText, armado ? Qt::white : Qt::black);
    painel->setPalette(p);
    if (armado)
        painel->setToolTip(dica);
}

// ---------------------------------------------------------------- booking

void TRegMarcacao::PanelMarcarClick()
{
    // Here a second click only cancels the mode. The booking itself is made by a double click on
    // the grid, unlike copy and transfer, whose buttons can also drop.
    if (PainelArmado(PanelMarcar)) {
        armaPainel(PanelMarcar, false);
        return;
    }
    MostraPainelMarcacao();
    armaPainel(PanelMarcar, true);
    PageControl1->setCurrentWidget(Tela1);
}

void TRegMarcacao::DBGrid1DblClick()
{
    // Whatever the drop did, every mode ends with it.
    const regmarcacao::AoSair fim([this] { Button1Click(); });
    // If several buttons are armed, booking goes before copy and copy before transfer. The last
    // two call the button's own handler, which takes its drop branch because the mode is armed.
    if (PainelArmado(PanelMarcar))
        marcaNoHorario();
    else if (PainelArmado(PanelRemarcar))
        PanelRemarcarClick();
    else if (PainelArmado(PanelTransferir))
        PanelTransferirClick();
}

// Tells whether the slot can be written and, if not, shows the given refusal. A true answer also
// means that the row is locked for this transaction, so the caller must post inside the same unit
// of work for the answer to stay true.
bool TRegMarcacao::horarioLivre(int numero, const QString& recusa, bool comoAviso)
{
    try {
        const QVariant nome =
            db::scalar(*Dados->conexoes().Fatura,
                       QStringLiteral("SELECT PACIENTE FROM MARCACAO WHERE NUMERO = :NUMERO WITH LOCK"),
                       {{QStringLiteral("NUMERO"), numero}}, Dados->conexoes().TransFatura);
        if (!nomeNoHorario(nome))
            return true;
    } catch (const db::EngineError& e) {
        // Another desk is writing the slot in a unit of its own.
        if (!e.hasCode(db::gds::lock_conflict) && !e.hasCode(db::gds::update_conflict) &&
            !e.hasCode(db::gds::deadlock))
            throw;
    }
    // Reached both by a slot that already has a name and by one locked by another desk; the user
    // gets the same message for either.
    if (comoAviso)
        ui::Dialogs::warning(recusa);
    else
        ui::Dialogs::information(recusa);
    return false;
}

// Books the patient of the search box into the current slot. The slot is locked and tested first,
// then edited, posted and committed in one unit; a refusal leaves the unit without a commit.
void TRegMarcacao::marcaNoHorario()
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || m.isEmpty() || m.state() == db::State::Insert)
        return;
    const int numero = m.field(QStringLiteral("NUMERO")).asInteger();
    // Declared outside the unit's block so that the refresh after a refusal runs once the unit has
    // ended.
    bool livre = true;
    {
        db::UnitOfWork unidade(*Dados->conexoes().TransFatura);
        livre = horarioLivre(numero, QStringLiteral("Horario já preenchido. Impossivel Marcar"), false);
        if (livre) {
            try {
                // A row already in edit is continued as it is; edit is called only from Browse.
                if (m.state() == db::State::Browse)
                    m.edit();
                const QString paciente = edBuscaPac->text().trimmed();
                // An empty search box gives a null, so the column is cleared instead of receiving
                // a 0.
                poeOuLimpa(m, "CODIGOPAC", paciente.isEmpty() ? QVariant() : QVariant(paciente.toLongLong()));
                m.field(QStringLiteral("CODIGOAMB")).setValue(x_Codamb);
                // The pending procedure code serves one booking. It goes back to its fixed value
                // before the post, so the next booking does not inherit it even when this post
                // fails.
                x_Codamb = QStringLiteral("00010014");
                limpaRetornoDoCadastro();
                m.post();
            } catch (...) {
                // A failed post leaves the dataset in edit; cancelling brings it back to Browse,
                // and the rethrow then skips the commit.
                if (m.state() == db::State::Edit)
                    m.cancel();
                throw;
            }
            unidade.commit();
        }
    }
    if (!livre) {
        // The slot as the other desk left it.
        m.refresh();
        return;
    }
    // Keeps the first number booked while it is still 0: after booking 120 and then 121 it remains
    // 120.
    if (Autorizacao == 0)
        Autorizacao = numero;
}

// ---------------------------------------------------------------- holding an appointment

void TRegMarcacao::seguraMarcacao(bool paraCopia)
{
    // Takes the current row by value into Segura, because the user moves the same dataset to
    // another slot or day before dropping. The source's number goes along, so that the drop can
    // lock and check that row again.
    db::DataSet& m = *Dados->Marcacao;
    const auto texto = [&](const char* c) { return m.field(QString::fromLatin1(c)).asString(); };
    MarcacaoSegura s;
    s.numero = m.field(QStringLiteral("NUMERO")).asInteger();
    // Only the copy needs the hour, for a new row or a slot that has none; a transfer takes the
    // hour of the slot it lands on.
    if (paraCopia)
        s.hora = m.field(QStringLiteral("HORA")).value();
    s.codigopac = m.field(QStringLiteral("CODIGOPAC")).asLargeInt();
    s.convenio = m.field(QStringLiteral("CONVENIO")).asInteger();
    s.paciente = paraCopia ? texto("PACIENTE").trimmed() : texto("PACIENTE");
    s.tipo = texto("TIPO");
    s.observacao = paraCopia ? texto("OBSERVACAO").trimmed() : texto("OBSERVACAO");
    s.telefoneaux = texto("TELEFONEAUX");
    s.telefone = texto("TELEFONE");
    s.codigoamb = texto("CODIGOAMB");
    // Kept as a variant so that a null procedure stays null and is cleared, not written, in the
    // target.
    s.codigoproc = m.field(QStringLiteral("CODIGOPROC")).value();
    // Assigned whole at the end: an error while reading leaves the earlier hold intact, and
    // nothing of an earlier hold mixes with the new one.
    Segura = s;
}

// ---------------------------------------------------------------- copy

void TRegMarcacao::PanelRemarcarClick()
{
    // Copy and transfer share Segura, so arming or using one must end the other; otherwise the
    // second drop would work on the first one's appointment.
    armaPainel(PanelTransferir, false);
    db::DataSet& m = *Dados->Marcacao;
    if (!PainelArmado(PanelRemarcar)) {
        // A slot without a name has nothing to hold, so the click is ignored and the mode stays
        // off.
        if (!m.active() || m.isEmpty() || !nomeNoHorario(m.field(QStringLiteral("PACIENTE")).value()))
            return;
        MostraPainelMarcacao();
        seguraMarcacao(true);
        armaPainel(PanelRemarcar, true, Segura.paciente);
        return;
    }
    // Disarmed before the drop, so a refusal or an error does not leave the mode on; the next
    // click holds a new appointment.
    armaPainel(PanelRemarcar, false);
    copiaParaOHorario();
}

// Locks and checks the source, finds or appends the target row, posts it and copies the procedures
// before one commit. A target found taken still ends in the reload, which shows the slot as it now
// is, while the early returns skip it.
void TRegMarcacao::copiaParaOHorario()
{
    db::DataSet& m = *Dados->Marcacao;
    {
        // The hint goes on every path; the day is read again once the copy is over.
        const regmarcacao::AoSair dica([this] { PanelRemarcar->setToolTip(QString()); });
        db::UnitOfWork unidade(*Dados->conexoes().TransFatura);
        if (!origemComOPaciente(Segura)) {
            ui::Dialogs::information(kOrigemAlteradaCopiar);
            return;
        }
        bool novo = false;
        // An open day without rows offers no slot to land on, so one is appended at the held hour.
        if (m.active() && m.isEmpty() && m.state() != db::State::Insert) {
            m.append();
            m.field(QStringLiteral("HORA")).setValue(Segura.hora);
            novo = true;
        }
        if (!novo && (!m.active() || m.isEmpty()))
            return;
        // A row being inserted is not in the table yet, so there is nothing to lock; the short
        // circuit keeps horarioLivre from being asked about it.
        const bool livre = novo || m.state() == db::State::Insert
                           || horarioLivre(m.field(QStringLiteral("NUMERO")).asInteger(),
                                           QStringLiteral("Horario já preenchido. Impossivel Remarcar"), false);
        if (livre) {
            try {
                if (m.state() == db::State::Browse)
                    m.edit();
                db::Field& hora = m.field(QStringLiteral("HORA"));
                // Midnight counts as no hour. With 09:15 held, a slot at 14:30 keeps its 14:30 and
                // one at 00:00 becomes 09:15.
                if (hora.isNull() || hora.asTime() == QTime(0, 0))
                    hora.setValue(Segura.hora);
                poeSegura(m, Segura, true);
                limpaRetornoDoCadastro();
                m.post();
            } catch (...) {
                // Insert is included because the row may have been appended above; cancelling
                // removes it from the dataset.
                if (m.state() == db::State::Edit || m.state() == db::State::Insert)
                    m.cancel();
                throw;
            }
            pnMarcacao->hide();
            // The source keeps its own procedures; the target gets copies with new keys.
            db::exec(*Dados->conexoes().Fatura,
                     QStringLiteral("INSERT INTO MARCACAO_PROC (ID_MARCACAOPROC, ID_MARCACAO, ID_SERVICO, PROCEDIEMNTO, QTDE) "
                                    "SELECT NEXT VALUE FOR GEN_MARCACAO_PROC_ID, :ALVO, ID_SERVICO, PROCEDIEMNTO, QTDE "
                                    "FROM MARCACAO_PROC WHERE ID_MARCACAO = :ORIGEM ORDER BY ID_MARCACAOPROC"),
                     {{QStringLiteral("ALVO"), m.field(QStringLiteral("NUMERO")).asInteger()},
                      {QStringLiteral("ORIGEM"), Segura.numero}},
                     Dados->conexoes().TransFatura);
            // The commit waits for the procedures, so an error while copying them leaves before
            // the new booking is made final.
            unidade.commit();
        }
    }
    recarregaAgenda();
}

// ---------------------------------------------------------------- transfer

void TRegMarcacao::PanelTransferirClick()
{
    db::DataSet& m = *Dados->Marcacao;
    // Tested on each click, so it looks at the source when holding and at the target when
    // dropping. A status of 1 passes and 2 is refused.
    if (m.active() && !m.isEmpty() && m.field(QStringLiteral("STATUS")).asInteger() > 1) {
        ui::Dialogs::information(kJaAtendido);
        return;
    }
    armaPainel(PanelRemarcar, false);
    if (!PainelArmado(PanelTransferir)) {
        if (!m.active() || m.isEmpty() || !nomeNoHorario(m.field(QStringLiteral("PACIENTE")).value()))
            return;
        MostraPainelMarcacao();
        seguraMarcacao(false);
        armaPainel(PanelTransferir, true, Segura.paciente);
        return;
    }
    const QString motivo = ui::Dialogs::inputBox(QStringLiteral("Informe o"), QStringLiteral("Motivo"), QString());
    // An empty reason returns before the mode is disarmed, so after a click on the button the held
    // appointment can still be dropped.
    if (motivo.isEmpty()) {
        ui::Dialogs::warning(kSemMotivoTransferir);
        return;
    }
    Marca->close();
    armaPainel(PanelTransferir, false);
    transfereParaOHorario(motivo);
}

// Locks the target and then the source, writes the target, logs the move, takes along one
// authorization item and the procedures, and finally clears the source. The commit comes last, and
// a refusal or an exception on the way never reaches it.
void TRegMarcacao::transfereParaOHorario(const QString& motivo)
{
    db::DataSet& m = *Dados->Marcacao;
    // Browse is required because edit is called below without looking at the state, and a pending
    // change of the user must not be posted along with the move.
    if (!m.active() || m.isEmpty() || m.state() != db::State::Browse)
        return;
    const int alvo = m.field(QStringLiteral("NUMERO")).asInteger();
    const int medico = m.field(QStringLiteral("A_MEDICOS")).asInteger();
    const QDate dia = m.field(QStringLiteral("DATA")).asDate();
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    {
        const regmarcacao::AoSair fim([this] {
            PanelTransferir->setToolTip(QString());
            Marca->close();
            pnMarcacao->hide();
        });
        db::UnitOfWork unidade(*tr);
        // The target is tested first. Dropping on the source itself is refused here as well, since
        // that slot still has the patient's name.
        if (!horarioLivre(alvo, QStringLiteral("Horario já preenchido. Impossivel Transferir"), true))
            return;
        if (!origemComOPaciente(Segura)) {
            ui::Dialogs::warning(kOrigemAlteradaTransferir);
            return;
        }

        // The target: the held patient, with the move's note.
        {
            const regmarcacao::Desligado semProcedimento(m.field(QStringLiteral("CODIGOAMB")).onValidate);
            try {
                m.edit();
                poeSegura(m, Segura, false);
                m.field(QStringLiteral("STATUS")).setValue(1);
                // Only the old note is cut to 80 characters; the reason is added whole. "Trazer
                // exames" moved for "Viagem" becomes "Remarcado-Trazer exames, motivo da transf.
                // Viagem".
                m.field(QStringLiteral("OBSERVACAO"))
                    .setValue(QStringLiteral("Remarcado-") + Segura.observacao.left(80)
                              + QStringLiteral(", motivo da transf. ") + motivo);
                limpaRetornoDoCadastro();
                m.post();
            } catch (...) {
                if (m.state() == db::State::Edit)
                    m.cancel();
                throw;
            }
        }

        // The log row: without it the move does not happen.
        db::DataSet& log = *LimposLocal;
        try {
            if (!log.active())
                log.open();
            log.append();
            const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
            log.field(QStringLiteral("DATA")).setValue(hoje);
            log.field(QStringLiteral("HORA")).setValue(agenda::HoraDoDia(QTime::currentTime()));
            log.field(QStringLiteral("MOTIVOEXC")).setValue(QStringLiteral("Remarcar"));
            log.field(QStringLiteral("DATAEXC")).setValue(hoje);
            if (Segura.codigopac != 0)
                log.field(QStringLiteral("CODIGOPAC")).setValue(Segura.codigopac);
            log.field(QStringLiteral("A_MEDICOS")).setValue(medico);
            poeOuLimpa(log, "CONVENIO", planoOuNada(Segura.convenio));
            poeOuLimpa(log, "PACIENTE", Segura.paciente);
            poeOuLimpa(log, "TIPO", Segura.tipo);
            poeOuLimpa(log, "TELEFONEAUX", Segura.telefoneaux);
            poeOuLimpa(log, "TELEFONE", Segura.telefone);
            poeOuLimpa(log, "CODIGOAMB", Segura.codigoamb);
            poeOuLimpa(log, "CODIGOPROC", Segura.codigoproc);
            log.field(QStringLiteral("STATUS")).setValue(1);
            log.field(QStringLiteral("CODIGO")).setValue(UsuarioEmUso());
            // Here the finished text is cut to 80. With a ten-character date and a one-digit
            // number the fixed part takes 44 characters, so 36 remain for the held note.
            log.field(QStringLiteral("OBSERVACAO"))
                .setValue((QStringLiteral("Consulta Remarcada p/ :") + dia.toString(QStringLiteral("dd/MM/yyyy"))
                           + QStringLiteral(", Prof. :") + QString::number(medico) + u' ' + Segura.observacao)
                              .left(80));
            log.post();
        } catch (const db::Abort&) {
            // An Abort is already the quiet way out, so it passes on without a second message.
            throw;
        } catch (...) {
            // Takes the half-filled row out of the dataset, so that the next transfer does not
            // find it still in insert.
            if (log.active() && log.state() == db::State::Insert)
                log.cancel();
            ui::Dialogs::warning(QStringLiteral("Erro no Registro do Registro Backup da Remarcação de Consulta"));
            // The user has just been told, so the error is replaced by a quiet Abort; it still
            // leaves before the commit, which keeps the posted target from becoming final.
            throw db::Abort();
        }

        // One authorization item of the patient booked on the source follows the appointment.
        const QVariant item = db::scalar(
            banco,
            QStringLiteral("SELECT FIRST 1 S2.INDICE FROM SOLICITAGUIA2 S2 "
                           "JOIN SOLICITAGUIA S ON (S.NUMERO = S2.CODIGOCPS2) "
                           "WHERE S2.MARCACAO = :ORIGEM AND COALESCE(S.TIPOGUIA, 0) <> 1 "
                           "AND S.CODIGOPAC IS NOT DISTINCT FROM :PAC ORDER BY S2.INDICE"),
            {{QStringLiteral("ORIGEM"), Segura.numero}, {QStringLiteral("PAC"), pacienteOuNada(Segura.codigopac)}}, tr);
        // Having no item is normal and changes nothing. The update goes by INDICE, so other items
        // booked on the source stay there.
        if (!item.isNull())
            Dados->ExecutaSQL(QStringLiteral("UPDATE SOLICITAGUIA2 SET DATAMARCACAO = :DATA, MARCACAO = :ALVO "
                                             "WHERE INDICE = :INDICE"),
                              {{QStringLiteral("DATA"), QDateTime(dia, QTime(0, 0))},
                               {QStringLiteral("ALVO"), alvo},
                               {QStringLiteral("INDICE"), item}});

        // The source: its procedures follow, the slot is freed.
        db::DataSet& origem = *Marca;
        // Marca has to be closed before it gets its new parameter; reopening it then reads the
        // source row by the held number.
        origem.close();
        origem.param(QStringLiteral("W_NUMERO")).setValue(Segura.numero);
        origem.open();
        if (!origem.isEmpty()) {
            // The rows are pointed at the target and keep their keys, unlike in the copy, which
            // inserts new ones.
            Dados->ExecutaSQL(QStringLiteral("UPDATE MARCACAO_PROC SET ID_MARCACAO = :ALVO WHERE ID_MARCACAO = :ORIGEM"),
                              {{QStringLiteral("ALVO"), alvo}, {QStringLiteral("ORIGEM"), Segura.numero}});
            try {
                origem.edit();
                // Clearing PACIENTE is what frees the slot, since horarioLivre looks at that field
                // alone; the row itself stays with its day, hour and doctor.
                for (const char* c : {"CODIGOPAC", "CONVENIO", "TELEFONE", "OBSERVACAO", "TIPO", "PACIENTE",
                                      "CODIGOAMB", "CODIGOPROC"})
                    origem.field(QString::fromLatin1(c)).clear();
                origem.field(QStringLiteral("STATUS")).setValue(1);
                limpaRetornoDoCadastro();
                origem.post();
            } catch (...) {
                if (origem.state() == db::State::Edit)
                    origem.cancel();
                throw;
            }
        }
        unidade.commit();
    }
    // The move changed two rows, so the whole dataset is read again and not just the current one.
    m.close();
    m.open();
    recarregaAgenda();
}

// ---------------------------------------------------------------- the single appointment

void TRegMarcacao::MarcaBeforePost(db::DataSet& d)
{
    const bool instalacao = EInstalacaoDoCNPJ("CnpjInstalacaoSemExameRealizado");
    const int status = d.field(QStringLiteral("STATUS")).asInteger();
    // Statuses 4 and 8 are stopped only where the installation check answers true. A row posted
    // with status 1, as the transfer posts its source, passes everywhere.
    if (instalacao && (status == 8 || status == 4))
        ui::Dialogs::refuse(ui::Information, QStringLiteral("Opção Exame Liberado Invalido('Tavim?')"));
}

void TRegMarcacao::MarcaAfterPost(db::DataSet&)
{
    Dados->conexoes().TransFatura->commitWork();
}
