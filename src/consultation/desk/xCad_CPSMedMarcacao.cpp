// Moving appointments on the desk: a transfer takes the patient from one slot to another,
// a reschedule books the patient into a second slot. The move buffer survives agenda
// reloads and date changes, which is how an appointment moves to another day.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xGanchosCPSMed.h"
#include "consultation/xGradeAgenda.h"
#include "platform/ui/DBEdit.h"
#include "data/agenda/xPacienteNaMarcacao.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/RetryOnConflict.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Drives both the reading in armaMovimento and the UPDATE in EscreveMovimento, where each name is
// column and parameter at once. The statement that frees the origin slot spells out its own
// columns, so a change here does not reach it. STATUS is kept apart because only a transfer writes
// it.
const char* const kColunasMovidas[] = {"CODIGOPAC",   "CONVENIO", "PACIENTE",  "TIPO",      "OBSERVACAO",
                                       "TELEFONEAUX", "TELEFONE", "CODIGOAMB", "CODIGOPROC"};

// Only the look of the button: whether a move is armed is decided by MarcacaoOrigem, so the two
// must be changed together. The tooltip holds the patient's name while armed and is emptied
// afterwards.
void armaPainel(QPushButton* painel, bool armado, const QString& dica = {})
{
    painel->setStyleSheet(armado ? QStringLiteral("background-color: red;") : QStringLiteral("background-color: silver;"));
    painel->setToolTip(armado ? dica : QString());
}

// The one test of whether a slot is taken: NULL, an empty text and a text of blanks all mean free.
// The origin of a move must pass it and the target must fail it.
bool nomePreenchido(const QVariant& nome)
{
    return !nome.isNull() && !nome.toString().trimmed().isEmpty();
}

}  // namespace WS_UNIDADE
}  // namespace

// Runs once the agenda's own controls exist, since it wires buttons and edits it does not create,
// and adds the remaining controls to the booking panel.
void TCad_CPSMed::criaMarcacao()
{
    using WS_UNIDADE::armaPainel;
    armaPainel(d_->BotaoTransferir, false);
    armaPainel(d_->PanelRemarcar, false);
    ui::connect(d_->BotaoTransferir, &QPushButton::clicked, this, &TCad_CPSMed::PanelTransferirClick);
    ui::connect(d_->PanelRemarcar, &QPushButton::clicked, this, &TCad_CPSMed::PanelRemarcarClick);

    auto* painel = findChild<QFrame*>(QStringLiteral("PanelMarcacao"));
    // Tolerates a missing panel or layout. The order of the calls below is the order in which the
    // controls enter the layout.
    auto poe = [painel](QWidget* w, const char* nome) {
        w->setObjectName(QString::fromLatin1(nome));
        if (painel && painel->layout())
            painel->layout()->addWidget(w);
    };
    d_->DBEdit21 = new ui::DBEdit(painel);
    d_->DBEdit21->bind(d_->DataSource, QStringLiteral("PACIENTE"));
    poe(d_->DBEdit21, "DBEdit21");
    d_->BitBtn13 = new QPushButton(QStringLiteral("Retorno"), painel);
    poe(d_->BitBtn13, "BitBtn13");
    d_->CheckBox5 = new QCheckBox(QStringLiteral("Direto p/ Impressora"), painel);
    poe(d_->CheckBox5, "CheckBox5");
    d_->SpeedButton6 = new QPushButton(QStringLiteral(" --> Imprimir"), painel);
    poe(d_->SpeedButton6, "SpeedButton6");
    ui::connect(d_->r_Gravar, &QPushButton::clicked, this, &TCad_CPSMed::r_GravarClick);
    ui::connect(d_->BitBtn13, &QPushButton::clicked, this, &TCad_CPSMed::BitBtn13Click);
    ui::connect(d_->SpeedButton6, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton6Click);
    // editingFinished comes on Return as well as on loss of focus, so these checks can run again
    // for a value that has not changed.
    connect(d_->DBEdit20, &QLineEdit::editingFinished, this, ui::guard([this] { DBEdit20Exit(); }));
    connect(d_->DBEdit21, &QLineEdit::editingFinished, this, ui::guard([this] { DBEdit21Exit(); }));
    const GanchosCPSMed& g = Ganchos_CPSMed();
    // Enabled if at least one of the two print hooks is installed. SpeedButton6Click still tests
    // the hook of the current tab.
    d_->SpeedButton6->setEnabled(bool(g.ImprimeListaAtendimentos) || bool(g.ImprimeMarcacoes));
    // Comes last so that DBEdit21, created above, is coloured too.
    PintaEditores();
}

// Changes only the Base role of each widget's own palette, leaving its other colours as they were.
// Safe to repeat, as the exit handlers do.
void TCad_CPSMed::PintaEditores()
{
    // The $ constant is written blue, green, red while QColor takes red, green, blue, so C5 moves
    // from first to last.
    const QColor cor(0xE2, 0xE2, 0xC5);   // $C5E2E2 as the desk always had it
    auto pinta = [&cor](QWidget* w) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, cor);
        w->setPalette(p);
    };
    for (QWidget* w : findChildren<QWidget*>()) {
        // Two tests must pass: bound to data, and one of the four editor classes below. A plain
        // search box fails the first, a bound grid the second.
        if (!dynamic_cast<ui::DataControl*>(w))
            continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QComboBox*>(w))
            pinta(w);
    }
}

// Two checks on the registered patient when the field is left, both only while the appointment is
// being edited. The first only warns and never stops the edit; the second may change the
// observation.
void TCad_CPSMed::DBEdit20Exit()
{
    db::DataSet& marc = *dados_.Marcacao;
    if (!marc.active() || (marc.state() != db::State::Edit && marc.state() != db::State::Insert))
        return;
    // Code 0 means that no registered patient is linked yet; DBEdit21Exit handles that case by
    // name.
    const int paciente = marc.field(QStringLiteral("CODIGOPAC")).asInteger();
    if (paciente == 0)
        return;
    // 1. The patient's other appointments of that day, one message each, the list growing.
    const QStringList profissionais = agenda::ProfissionaisNoDia(dados_, paciente, marc.field(QStringLiteral("DATA")).asDate(),
                                                                 marc.field(QStringLiteral("NUMERO")).value());
    QString mensagem = QStringLiteral("Paciente já Tem Registro\rMarcação nesta Data");
    // With professionals A and B there are two boxes: the first names A, the second A and B. An
    // empty list shows none.
    for (const QString& p : profissionais) {
        mensagem += QStringLiteral("\r") + QStringLiteral("Profissioanl: ") + p;
        ui::Dialogs::message(ui::Confirmation, mensagem, {ui::Button::Ok});
    }
    // 2. Attendances inside the plan's revision window, counted back from the appointment's date.
    const GanchosCPSMed& g = Ganchos_CPSMed();
    // The two hooks are independent: the count alone marks the appointment, and the window appears
    // only if its own hook is installed.
    if (g.AbreRevisao) {
        const QDate data = marc.field(QStringLiteral("DATA")).asDate();
        if (g.AbreRevisao(paciente, marc.field(QStringLiteral("CONVENIO")).asInteger(), data) > 0) {
            // Replaces any observation already typed. Writing is possible here because the guard
            // at the top let only Edit and Insert through.
            marc.field(QStringLiteral("OBSERVACAO")).setValue(QStringLiteral("Revisão"));
            if (g.MostraRevisao)
                g.MostraRevisao();
        }
    }
    PintaEditores();
}

// Links a typed name to a registered patient. It works only while no code is set, so once a
// candidate is accepted it stays quiet; if all are refused the code remains 0 and the question
// returns the next time the field is left.
void TCad_CPSMed::DBEdit21Exit()
{
    db::DataSet& marc = *dados_.Marcacao;
    if (!marc.active() || (marc.state() != db::State::Edit && marc.state() != db::State::Insert))
        return;
    const QString nome = marc.field(QStringLiteral("PACIENTE")).asString().trimmed();
    if (marc.field(QStringLiteral("CODIGOPAC")).asInteger() != 0 || nome.isEmpty())
        return;
    const QList<agenda::Homonimo> homonimos = agenda::Homonimos(dados_, nome);
    for (const agenda::Homonimo& h : homonimos) {
        QString texto = QStringLiteral("Ficha nº: ") + h.codigo.toString() + QStringLiteral("\r");
        const QString identidade = h.identidade.toString().trimmed();
        if (!identidade.isEmpty())
            texto += QStringLiteral("Identidade: ") + identidade;
        // A comparison by character code, used to drop unusable names: an empty text, "-" and
        // "123" all sort before "A" and are left out, while "JOSE" is shown. The mother's name
        // gets the same test.
        if (h.pai >= QLatin1String("A"))
            texto += QStringLiteral("Nome do Pai: ") + h.pai;
        if (h.mae >= QLatin1String("A"))
            texto += QStringLiteral("Nome da Mãe: ") + h.mae;
        texto += QStringLiteral("Nome já Cadastrado") + QStringLiteral("\r") + QStringLiteral("Paciente é Esse mesmo?");
        if (ui::Dialogs::ask(texto)) {
            marc.field(QStringLiteral("CODIGOPAC")).setValue(h.codigo);
            // The first accepted candidate wins; the rest are not offered.
            break;
        }
    }
    PintaEditores();
}

void TCad_CPSMed::r_GravarClick()
{
    db::DataSet& marc = *dados_.Marcacao;
    if (marc.state() == db::State::Edit || marc.state() == db::State::Insert)
        marc.post();
    // Runs whether or not there was something to post, so the professionals' dataset always ends
    // on the desk's own.
    dados_.PosicionaNaChave(*dados_.Medicos, ProfissionalDaMesa());
}

// Goes from the attendance to the agenda of its day, finds the patient's slot there and arms a
// reschedule on it. The user then picks the new slot and clicks PanelRemarcar to finish.
void TCad_CPSMed::BitBtn13Click()
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return;
    d_->CheckBox6->setChecked(false);
    d_->PageControl5->setCurrentWidget(d_->TabSheet13);
    d_->w_Codigo->setText(dados_.medicoatualsistema);
    d_->w_Data->setSelectedDate(cps1.field(QStringLiteral("A_DATAFAT")).asDate());
    // Setting the calendar from code does not emit its clicked signal, so the reload is called
    // directly. It must follow the professional and the date and precede the locate below.
    w_DataClick();
    db::DataSet& marc = *dados_.Marcacao;
    if (!marc.active() || !marc.locate(QStringLiteral("CODIGOPAC"), cps1.field(QStringLiteral("CODIGOPAC")).value()))
        return;
    // armaMovimento tests this again, but stopping here leaves a move armed earlier untouched.
    if (!WS_UNIDADE::nomePreenchido(marc.field(QStringLiteral("PACIENTE")).value()))
        return;
    // Emptied first so that the test after armaMovimento tells whether this call filled it, since
    // that method returns silently when it cannot arm.
    d_->MarcacaoOrigem.reset();
    armaMovimento(Movimento::Remarcar, true);
    // Changed in the buffer only: the new slot will say "Remarcado", the original one keeps its
    // own observation.
    if (d_->MarcacaoOrigem)
        d_->MarcacaoOrigem->valores[QStringLiteral("OBSERVACAO")] = QStringLiteral("Remarcado");
}

void TCad_CPSMed::SpeedButton6Click()
{
    const GanchosCPSMed& g = Ganchos_CPSMed();
    // With nothing chosen in the list, the desk's own professional is used.
    const int medico = d_->w_Medicos->currentIndex() >= 0 ? d_->w_Medicos->currentData().toInt() : ProfissionalDaMesa();
    const QDate data = d_->w_Data->selectedDate();
    const bool direto = d_->CheckBox5->isChecked();
    if (d_->PageControl11->currentWidget() == d_->pagListapaciente) {
        if (g.ImprimeListaAtendimentos)
            g.ImprimeListaAtendimentos(medico, data, direto);
    } else if (g.ImprimeMarcacoes) {
        g.ImprimeMarcacoes(medico, data, direto);
    }
}

// Both conditions count: a buffer filled for a transfer does not make a reschedule armed.
bool TCad_CPSMed::MovimentoArmado(Movimento m) const
{
    return d_->MarcacaoOrigem && d_->MarcacaoOrigem->movimento == m;
}

// Takes a snapshot of the current slot and writes nothing to the database; completaMovimento does
// that later. On a closed agenda or a free slot it leaves the buffer as it is, which is why
// callers clear it beforehand.
void TCad_CPSMed::armaMovimento(Movimento m, bool trimNomeEObservacao)
{
    using namespace WS_UNIDADE;
    db::DataSet& marc = *dados_.Marcacao;
    if (!marc.active() || marc.isEmpty() || !nomePreenchido(marc.field(QStringLiteral("PACIENTE")).value()))
        return;
    OrigemMarcacao o;
    o.movimento = m;
    o.numero = marc.field(QStringLiteral("NUMERO")).asInteger();
    for (const char* c : kColunasMovidas)
        o.valores.insert(QString::fromLatin1(c), marc.field(QString::fromLatin1(c)).value());
    if (trimNomeEObservacao) {
        o.valores[QStringLiteral("PACIENTE")] = marc.field(QStringLiteral("PACIENTE")).asString().trimmed();
        o.valores[QStringLiteral("OBSERVACAO")] = marc.field(QStringLiteral("OBSERVACAO")).asString().trimmed();
    }
    o.status = marc.field(QStringLiteral("STATUS")).value();
    // Assigned only after every field has been read, so an error midway does not leave a
    // half-filled buffer armed.
    d_->MarcacaoOrigem = o;
    armaPainel(m == Movimento::Transferir ? d_->BotaoTransferir : d_->PanelRemarcar, true,
               marc.field(QStringLiteral("PACIENTE")).asString());
}

void TCad_CPSMed::desarmaMovimento()
{
    WS_UNIDADE::armaPainel(d_->BotaoTransferir, false);
    WS_UNIDADE::armaPainel(d_->PanelRemarcar, false);
    d_->MarcacaoOrigem.reset();
}

// Returns true when the move was committed, false when the slot is filled or held by another desk;
// other engine errors go up after the rollback. Both updates share one transaction, so a failure
// cannot leave a transfer half done.
bool TCad_CPSMed::EscreveMovimento(db::Database& banco, const OrigemMarcacao& origem, int alvo)
{
    using namespace WS_UNIDADE;
    db::Transaction tr(banco);
    try {
        // The slot is checked and written with its row held, so that two desks moving
        // into one free slot cannot both fill it.
        const QVariant nome = db::scalar(banco, QStringLiteral("SELECT PACIENTE FROM MARCACAO WHERE NUMERO = :NUMERO WITH LOCK"),
                                         {{QStringLiteral("NUMERO"), alvo}}, &tr);
        if (nomePreenchido(nome)) {
            tr.rollback();
            return false;
        }
        // Builds "CODIGOPAC = :CODIGOPAC, CONVENIO = :CONVENIO, ...". Only the constant column
        // names enter the SQL text; the patient's data is bound as parameters.
        QStringList atribuicoes;
        QVariantMap valores = origem.valores;
        for (const char* c : kColunasMovidas)
            atribuicoes << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(c));
        if (origem.movimento == Movimento::Transferir) {
            atribuicoes << QStringLiteral("STATUS = :STATUS");
            valores.insert(QStringLiteral("STATUS"), origem.status);
        }
        valores.insert(QStringLiteral("ALVO"), alvo);
        db::exec(banco, QStringLiteral("UPDATE MARCACAO SET ") + atribuicoes.join(QStringLiteral(", ")) +
                            QStringLiteral(" WHERE NUMERO = :ALVO"),
                 valores, &tr);
        // Only a transfer frees the origin slot, and only after the target has been written; a
        // reschedule leaves the patient in both.
        if (origem.movimento == Movimento::Transferir)
            db::exec(banco,
                     QStringLiteral("UPDATE MARCACAO SET CODIGOPAC = NULL, CONVENIO = NULL, TELEFONE = NULL, "
                                    "OBSERVACAO = NULL, TIPO = NULL, PACIENTE = NULL, CODIGOAMB = NULL, "
                                    "CODIGOPROC = NULL, STATUS = 1 WHERE NUMERO = :NUMERO"),
                     {{QStringLiteral("NUMERO"), origem.numero}}, &tr);
        tr.commit();
        return true;
    } catch (const db::EngineError& e) {
        tr.rollback();
        // Another desk holds the slot in a move of its own.
        if (db::isConcurrencyConflict(e))
            return false;
        throw;
    }
}

// The second click of a move. The caller must have checked MovimentoArmado, because the buffer is
// read without a test.
void TCad_CPSMed::completaMovimento(Movimento m)
{
    using namespace WS_UNIDADE;
    const OrigemMarcacao origem = *d_->MarcacaoOrigem;
    // The copy above is needed because this empties the buffer. Disarming comes before any check,
    // so a refused move has to be armed again.
    desarmaMovimento();
    const QString recusa = m == Movimento::Transferir ? QStringLiteral("Horario já preenchido. Impossivel Transferir")
                                                      : QStringLiteral("Horario já preenchido. Impossivel Remarcar");
    db::DataSet& marc = *dados_.Marcacao;
    // A quick refusal from the agenda on screen, which may be out of date; EscreveMovimento
    // repeats the test against the database. An agenda row still being edited is refused as well.
    if (!marc.active() || marc.isEmpty() || marc.state() != db::State::Browse ||
        nomePreenchido(marc.field(QStringLiteral("PACIENTE")).value())) {
        ui::Dialogs::warning(recusa);
        return;
    }
    const int alvo = marc.field(QStringLiteral("NUMERO")).asInteger();
    if (!EscreveMovimento(*dados_.conexoes().Fatura, origem, alvo)) {
        ui::Dialogs::warning(recusa);
        // Reloads so that the user sees who has taken the slot.
        w_DataClick();
        return;
    }
    bool voltar = false;
    if (m == Movimento::Remarcar)
        voltar = ui::Dialogs::ask(QStringLiteral("Deseja retornar ao prontuário?"), ui::Information);
    db::DataSet& cps1 = *dados_.CPS1;
    const bool temAtendimento = cps1.active() && !cps1.isEmpty();
    // The date has to change before the reload below, so that the day loaded is that of the
    // attendance and its slot can be located afterwards.
    if (voltar && temAtendimento)
        d_->w_Data->setSelectedDate(cps1.field(QStringLiteral("A_DATAFAT")).asDate());
    w_DataClick();
    if (voltar && temAtendimento) {
        d_->PageControl5->setCurrentWidget(d_->TabSheet12);
        const QVariant numero = cps1.field(QStringLiteral("MARCACAO")).value();
        if (!numero.isNull())
            marc.locate(QStringLiteral("NUMERO"), numero);
    }
}

// First click arms, second completes: click on slot 10 with a patient, select free slot 25, click
// again. If a reschedule was armed instead, its buffer is dropped and the current slot is armed as
// a transfer.
void TCad_CPSMed::PanelTransferirClick()
{
    WS_UNIDADE::armaPainel(d_->PanelRemarcar, false);
    if (MovimentoArmado(Movimento::Transferir)) {
        completaMovimento(Movimento::Transferir);
        return;
    }
    d_->MarcacaoOrigem.reset();
    armaMovimento(Movimento::Transferir, false);
}

// Mirror of PanelTransferirClick, except that the name and observation are trimmed when copied.
void TCad_CPSMed::PanelRemarcarClick()
{
    WS_UNIDADE::armaPainel(d_->BotaoTransferir, false);
    if (MovimentoArmado(Movimento::Remarcar)) {
        completaMovimento(Movimento::Remarcar);
        return;
    }
    d_->MarcacaoOrigem.reset();
    armaMovimento(Movimento::Remarcar, true);
}
