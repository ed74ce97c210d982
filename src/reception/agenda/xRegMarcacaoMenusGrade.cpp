// The grid's menu and the patient fields' menu of the book, fitted to the current
// appointment each time they open; the day's halves; the next free slot; the grid's hint
// and the sort by a column's title.
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>

#include "data/xDados.h"
#include "platform/db/Param.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "reception/agenda/xRegMarcacao.h"
#include "reception/agenda/xRegMarcacaoSuspensao.h"

namespace {

// The half-day bound of this menu: the morning runs up to 13:00 inclusive.
const QTime kFimDaManhaDoMenu(13, 0);

// The columns of the book's grid that can order the day: the field's origin and the
// expression the order line takes.
const char* const kOrdensDaGrade[] = {
    "MARCACAO.ESTADO",     "MARCACAO.STATUS",      "MARCACAO.CONTRASTE", "MARCACAO.ANESTESIA",
    "MARCACAO.SOLCREMEB",  "MARCACAO.HORA",        "MARCACAO.CONVENIO",  "CONVENIO.A_NOME",
    "MARCACAO.CODIGOPAC",  "MARCACAO.PACIENTE",    "MARCACAO.PLANO",     "MARCACAO.OBSERVACAO",
    "MARCACAO.DICOM",      "MARCACAO.TELEFONE",    "MARCACAO.CODIGOAMB", "MARCACAO.MATRICULA",
    "MARCACAO.NUMERO",     "MARCACAO.UNIDADENEGOCIO", "MARCACAO.DATA",
};

// Acts as the list of permitted orders: the text returned goes straight into the ORDER BY line, so
// it is taken from the table and not from the field. "marcacao.hora" gives "MARCACAO.HORA"; an
// origin that isn't listed gives an empty string, which the caller treats as not sortable.
QString ordemDaOrigem(const QString& origem)
{
    for (const char* o : kOrdensDaGrade)
        if (origem.compare(QLatin1String(o), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(o);
    return {};
}

// A free slot is a booking row with a blank patient name. A closed or empty dataset gives the same
// answer, and is tested first so that no field is read without a row.
bool semNome(db::DataSet& m)
{
    return !m.active() || m.isEmpty() || m.field(QStringLiteral("PACIENTE")).asString().trimmed().isEmpty();
}

// A click on the date banner opens the grid's menu.
class CliqueNaData : public QObject {
public:
    // The form is also the parent, so Qt deletes the filter with it and the reference can't
    // outlast the form.
    explicit CliqueNaData(TRegMarcacao& form) : QObject(&form), form_(form) {}
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (alvo != form_.PanelData || e->type() != QEvent::MouseButtonPress)
            return false;
        // Qt doesn't allow exceptions to leave an event handler, hence the guard around the call.
        // Returning true afterwards ends the press here, and the banner itself never receives it.
        ui::guarded([this] { form_.PanelDataClick(); });
        return true;
    }

private:
    TRegMarcacao& form_;
};

}  // namespace

// Connects what montaMenus created, so it has to run after it, and only once: a second run would
// connect each entry twice and a click would then act twice.
void TRegMarcacao::montaMenusGrade()
{
    LimparDadosdaMarcao1->setToolTip(QString());
    // Menus don't show tooltips by default. Without this the reason that PopupMenu2Popup gives for
    // a disabled "Limpar Dados da Marcação" would never appear.
    PopupMenu2->setToolTipsVisible(true);
    ui::connect(PopupMenu2, &QMenu::aboutToShow, this, [this] { PopupMenu2Popup(); });
    ui::connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
    ui::connect(Todas, &QAction::triggered, this, [this] { OpcaoM1Click(); });
    ui::connect(Ate13, &QAction::triggered, this, [this] { OpcaoM2Click(); });
    ui::connect(Apos13, &QAction::triggered, this, [this] { OpcaoM3Click(); });
    ui::connect(ProcurarprimeiroHorrioVago1, &QAction::triggered, this, [this] { ProcurarprimeiroHorrioVago1Click(); });
    ui::connect(LimparDadosdaMarcao1, &QAction::triggered, this, [this] { LimparDadosdaMarcao1Click(); });
    ui::connect(MudardePaciente1, &QAction::triggered, this, [this] { MudardePaciente1Click(); });
    ui::connect(ChamarPaciente1, &QAction::triggered, this, [this] { ChamarPaciente1Click(); });
    PanelData->installEventFilter(new CliqueNaData(*this));
    DBGrid1->onCellClick = [this](ui::DBGrid&, const QModelIndex&) { DBGrid1CellClick(); };
    ui::connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { DBGrid1TitleClick(coluna); });
}

// Runs just before the menu is drawn and sets the entries for the current row. Entries common to
// all tabs come first; those that depend on the patient's record are decided only on the agenda
// tab. Because entries keep their state from one opening to the next, a new branch has to set both
// the enabled and the disabled case.
void TRegMarcacao::PopupMenu2Popup()
{
    db::DataSet& m = *Dados->Marcacao;
    const bool temLinha = m.active() && !m.isEmpty();
    EnviarSMSsomenteparaestepaciente1->setEnabled(temLinha && !m.field(QStringLiteral("CODIGOPAC")).isNull());
    // The periodic refresh is held while the menu is being fitted, so the row can't change between
    // two tests. The object below restarts it according to the check box, and covers the early
    // returns further down as well.
    AtualizaTempo->stop();
    const regmarcacao::AoSair tempo([this] {
        if (Automatico->isChecked())
            AtualizaTempo->start();
        else
            AtualizaTempo->stop();
    });
    limpaRetornoDoCadastro();

    // Opened on the day's follow-up: the book goes to the followed appointment first.
    if (PageControl1->currentWidget() == TabSheet1 && AcompMedico && AcompMedico->active() && !AcompMedico->isEmpty())
        mostraAgendaDe(AcompMedico->field(QStringLiteral("A_MEDICOS")).asInteger(),
                       AcompMedico->field(QStringLiteral("DATA")).asDate(), QVariant(),
                       AcompMedico->field(QStringLiteral("PACIENTE")).asString());

    const bool vazio = semNome(m);
    // Clearing is possible while STATUS is 0 or 1. From 2 on, attendance has begun and the entry
    // is disabled with the reason as its tooltip.
    if (temLinha && m.field(QStringLiteral("STATUS")).asInteger() < 2) {
        LimparDadosdaMarcao1->setEnabled(!vazio);
        LimparDadosdaMarcao1->setToolTip(QString());
    } else {
        LimparDadosdaMarcao1->setEnabled(false);
        LimparDadosdaMarcao1->setToolTip(QStringLiteral("Atendimento Iniciado não é possivel Limpar dados"));
    }
    for (QAction* a : {ChamarPaciente1, ImprimirEtiqueta1, MarcarEntradanaSala1, NoCompareceu1, Registrarsomentenamarcao1})
        a->setEnabled(!vazio);

    if (PageControl1->currentWidget() != Tela1)
        return;
    if (!vazio) {
        ConfirmadopeloPaciente1->setEnabled(true);
        // The same entry confirms or cancels, so its caption follows CONFIRMADO: "S" offers the
        // cancellation, and any other value, null included, offers the confirmation.
        ConfirmadopeloPaciente1->setText(m.field(QStringLiteral("CONFIRMADO")).asString() == QLatin1String("S")
                                             ? QStringLiteral("Cancelar Confirmação do Paciente")
                                             : QStringLiteral("Confi&rmado pelo Paciente"));
    } else {
        ConfirmadopeloPaciente1->setEnabled(false);
    }
    AlterarFichadoPaciente1->setEnabled(!vazio);
    // Starts from the best case, registering the attendance, and steps back below. With no patient
    // record the default becomes creating one; with a record that doesn't fit the booking it
    // becomes editing it.
    PopupMenu2->setDefaultAction(RegistraroAtendimento1);
    RegistraroAtendimento1->setEnabled(true);
    const QString codigopac = temLinha ? m.field(QStringLiteral("CODIGOPAC")).asString().trimmed() : QString();
    if (codigopac.isEmpty()) {
        PopupMenu2->setDefaultAction(IncluirFichadePaciente1);
        RegistraroAtendimento1->setEnabled(false);
        return;
    }
    // Must come before the comparison: it brings Dados->Paciente to this patient, whose plan is
    // then read. Registering needs the booking's plan to equal the one on the record and
    // TudoCertoPaciente to agree; that check isn't run when the plans differ.
    Dados->FixaPaciente(codigopac);
    const QString plano = m.field(QStringLiteral("CONVENIO")).asString();
    const bool registra = plano == Dados->Paciente->field(QStringLiteral("CONVENIO")).asString()
                          && Dados->TudoCertoPaciente(codigopac, plano);
    if (!registra) {
        RegistraroAtendimento1->setEnabled(false);
        PopupMenu2->setDefaultAction(AlterarFichadoPaciente1);
    }
}

void TRegMarcacao::PopupMenu1Popup()
{
    db::DataSet& m = *Dados->Marcacao;
    const QString codigopac =
        m.active() && !m.isEmpty() ? m.field(QStringLiteral("CODIGOPAC")).asString().trimmed() : QString();
    // Without a patient key there is no account to go to.
    if (codigopac.isEmpty()) {
        IrparaaContadoPaciente1->setEnabled(false);
        return;
    }
    // Same test as for registering in the grid's menu: the account can be opened when the plan
    // matches the record and the patient passes the check. Keep the two in step.
    Dados->FixaPaciente(codigopac);
    const QString plano = m.field(QStringLiteral("CONVENIO")).asString();
    IrparaaContadoPaciente1->setEnabled(plano == Dados->Paciente->field(QStringLiteral("CONVENIO")).asString()
                                        && Dados->TudoCertoPaciente(codigopac, plano));
}

// ---------------------------------------------------------------- day halves

void TRegMarcacao::escreveMetadeDoDia(int opcao)
{
    // Rewrites the day's query for one part of the day: 1 is the whole day, 2 the morning and 3
    // the afternoon. The three marks are set by hand so that exactly the chosen one stays ticked.
    Todas->setChecked(opcao == 1);
    Ate13->setChecked(opcao == 2);
    Apos13->setChecked(opcao == 3);
    db::DataSet& m = *Dados->Marcacao;
    m.close();
    QString condicao = QStringLiteral("WHERE MARCACAO.A_MEDICOS = :A_MEDICOS AND MARCACAO.DATA = :DATA");
    // Unit and procedure narrow the list only for the whole day; choosing a half drops both
    // filters even if their boxes are ticked. The unit also needs an entry selected in its box.
    const bool unidade = opcao == 1 && ProducaoPorUnidadeAtiva && w_Unidade->currentIndex() >= 0 && CheckBoxUnidade->isChecked();
    const bool procedimento = opcao == 1 && ProducaoPorUnidadeAtiva && CheckBoxProc->isChecked();
    if (unidade)
        condicao += QStringLiteral(" AND (MARCACAO.UNIDADENEGOCIO = :UNIDADENEGOCIO)");
    if (procedimento)
        condicao += QStringLiteral(" AND (MARCACAO.CODIGOAMB = :PROCEDIMENTO)");
    if (opcao == 2)
        condicao += QStringLiteral(" AND MARCACAO.HORA <= :FIMDAMANHA");
    if (opcao == 3)
        condicao += QStringLiteral(" AND MARCACAO.HORA > :FIMDAMANHA");
    m.sql().setLine(4, condicao);
    const int medico = PesquisaMed && PesquisaMed->active() ? PesquisaMed->field(QStringLiteral("A_MEDICOS")).asInteger()
                                                            : AgendaMedico;
    m.param(QStringLiteral("A_MEDICOS")).setValue(medico);
    m.param(QStringLiteral("DATA")).setValue(AgendaData);
    // A parameter exists only if the condition above named it, so each optional value is set under
    // the same test that added its text. Change one and the other must follow.
    if (opcao != 1)
        m.param(QStringLiteral("FIMDAMANHA")).setValue(kFimDaManhaDoMenu);
    if (unidade)
        m.param(QStringLiteral("UNIDADENEGOCIO")).setValue(w_Unidade->currentData());
    if (procedimento)
        m.param(QStringLiteral("PROCEDIMENTO")).setValue(DBLookupComboBoxProc->currentData().toString());
    m.open();
}

void TRegMarcacao::OpcaoM1Click()
{
    escreveMetadeDoDia(1);
}

void TRegMarcacao::OpcaoM2Click()
{
    escreveMetadeDoDia(2);
}

void TRegMarcacao::OpcaoM3Click()
{
    escreveMetadeDoDia(3);
}

// ---------------------------------------------------------------- moving on the day

void TRegMarcacao::ProcurarprimeiroHorrioVago1Click()
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || m.isEmpty())
        return;
    // Searches downwards from the current row, which counts too: standing on a free slot, the
    // cursor doesn't move. If none follows, it stays at the end of the day.
    for (;;) {
        if (m.field(QStringLiteral("PACIENTE")).asString().trimmed().isEmpty())
            return;
        const int antes = m.recNo();
        m.next();
        // The record number is compared as well as eof, so a dataset that stops on its last row
        // can't keep this loop running.
        if (m.eof() || m.recNo() == antes)
            return;
    }
}

void TRegMarcacao::PanelDataClick()
{
    // popup takes screen coordinates, so the menu opens at this fixed point wherever the window
    // is.
    PopupMenu2->popup(QPoint(300, 100));
}

QString TRegMarcacao::DicaDoStatus(int status)
{
    // The position in the table is the status number, so the order must not change: 0 is "Não
    // Compareceu" and 9 is "Desistiu". Status 10, which the state menu also offers, is outside it
    // and takes its text from TextoStatus.
    static const char* const kDicas[] = {"Não Compareceu", "Marcado",  "Aguardando",      "Em Atendimento",
                                         "Já Atendido",    "Atrasado", "Retorno",         "Preferêncial",
                                         "Exame Realizado", "Desistiu"};
    if (status >= 0 && status < int(std::size(kDicas)))
        return QString::fromUtf8(kDicas[status]);
    return TextoStatus(status);
}

void TRegMarcacao::DBGrid1CellClick()
{
    limpaRetornoDoCadastro();
    db::DataSet& m = *Dados->Marcacao;
    if (m.active() && !m.isEmpty() && !m.field(QStringLiteral("STATUS")).isNull()) {
        const QString dica = DicaDoStatus(m.field(QStringLiteral("STATUS")).asInteger());
        if (!dica.isEmpty())
            DBGrid1->setToolTip(dica);
    }
    db::DataSet& medicos = *Dados->PesquisaMed;
    const int escolhido = medicoSelecionado();
    // Brings the shared list of professionals back to the one selected on the book, in case
    // something else has moved it. The comparison first avoids a needless move, and 0 or less
    // means no professional to look for.
    if (escolhido > 0 && medicos.active() && medicos.field(QStringLiteral("A_MEDICOS")).asInteger() != escolhido)
        medicos.locate(QStringLiteral("A_MEDICOS"), escolhido);
}

void TRegMarcacao::DBGrid1TitleClick(int coluna)
{
    db::DataSet& m = *Dados->Marcacao;
    // Sorting closes and reopens the dataset, so it is refused unless the set is merely being
    // browsed; a row in the middle of an edit would lose its changes.
    if (m.state() != db::State::Browse || coluna < 0 || coluna >= int(DBGrid1->columns().size()))
        return;
    const db::Field* campo = m.findField(DBGrid1->columns().at(size_t(coluna))->fieldName);
    // Calculated fields have no database column to sort by, so their titles do nothing. The order
    // text is copied out here, before the close, and the field pointer isn't used after it.
    const QString ordem = campo && campo->kind() == db::FieldKind::Data ? ordemDaOrigem(campo->origin) : QString();
    if (ordem.isEmpty())
        return;
    m.close();
    const bool descendo = m.sql().line(6).trimmed().compare(QLatin1String("desc"), Qt::CaseSensitive) == 0;
    m.sql().setLine(6, descendo ? QStringLiteral("asc") : QStringLiteral("desc"));
    m.sql().setLine(5, QStringLiteral("ORDER BY ") + ordem);
    m.open();
}
