// The appointment book's lists outside the day's grid: the professionals with their start
// hours (page "Profissional-F8"), the day's follow-up of the attendances (page "Busca
// Marcação-F9"), the therapy sessions of the day below the grid, and the small commands
// on them: a professional's agenda by double click, the specialty positioning and the
// preparation notes of the booked procedure.
#include <QAction>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xOrientacaoProcedimento.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSource.h"
#include "platform/db/Param.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/agenda/xRegMarcacao.h"
#include "reception/agenda/xRegMarcacaoGrade.h"

// Must run after montaPainel, because it uses r_Hora, Label18, Label33 and TabSheet5, which that
// method creates. The queries are defined here but not opened: Tela2Enter opens the professionals
// and AcompDataClick reopens the follow-up.
void TRegMarcacao::montaPaginas()
{
    // The professionals who keep an agenda, with the start hour of each weekday's shifts.
    IBQuery1 = novoDataSet("IBQuery1",
                         {QStringLiteral("SELECT M.A_MEDICOS, M.A_NOME, E.NOME AS ESPECIALIDADE, "
                                         "M.DOMINGOH, M.SEGUNDAH, M.TERCAH, M.QUARTAH, M.QUINTAH, M.SEXTAH, M.SABADOH, "
                                         "M.DOMINGOHT, M.SEGUNDAHT, M.TERCAHT, M.QUARTAHT, M.QUINTAHT, M.SEXTAHT, "
                                         "M.SABADOHT FROM MEDICOS M"),
                          QStringLiteral("LEFT JOIN ESPECIALIDADE E ON (E.CODESP = M.ESPECIAL)"),
                          QStringLiteral("WHERE M.ATIVO = 'S' AND (M.AMB = 'S' OR M.EME = 'S')"),
                          QStringLiteral("ORDER BY E.NOME, M.A_NOME")});
    DSIBQuery1 = new db::DataSource(IBQuery1.get(), this);
    auto* profissionais = new QVBoxLayout(Tela2);
    Db_Grid1 = new ui::DBGrid(DSIBQuery1, Tela2);
    Db_Grid1->setObjectName(QStringLiteral("Db_Grid1"));
    Db_Grid1->setGridReadOnly(true);
    // The grid is read-only, so a double click is free to mean choosing the professional of the
    // row.
    Db_Grid1->onDblClick = [this](ui::DBGrid&) { Db_Grid1DblClick(); };
    profissionais->addWidget(Db_Grid1);

    // The day's follow-up: who was booked and where each attendance stands.
    AcompMedico = novoDataSet("AcompMedico",
                            {QStringLiteral("SELECT MARCACAO.CODIGOPAC, MARCACAO.STATUS, MARCACAO.HORA, MARCACAO.DATA, "
                                            "MARCACAO.CONVENIO, CONVENIO.A_NOME, MARCACAO.OBSERVACAO, MARCACAO.PACIENTE, "
                                            "MARCACAO.A_MEDICOS, MEDICOS.A_NOME AS MEDICO FROM MARCACAO"),
                             QStringLiteral("LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = MARCACAO.CONVENIO)"),
                             QStringLiteral("LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = MARCACAO.A_MEDICOS)"),
                             QStringLiteral("WHERE MARCACAO.DATA = :DATA AND MARCACAO.PACIENTE IS NOT NULL "
                                            "AND TRIM(MARCACAO.PACIENTE) <> ''"),
                             QStringLiteral("ORDER BY MARCACAO.DATA, MARCACAO.HORA"), QStringLiteral("asc")});
    // The date is bound at each opening, so whoever wants another day has just to close and open
    // the data set again.
    AcompMedico->beforeOpen = [this](db::DataSet& d) { AcompMedicoBeforeOpen(d); };
    DSAcompMedico = new db::DataSource(AcompMedico.get(), this);
    AcompData = new QDateEdit(QDate::currentDate(), TabSheet1);
    AcompData->setObjectName(QStringLiteral("AcompData"));
    AcompData->setCalendarPopup(true);
    AcompData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DBGrid4 = new TGradeMarcacao(DSAcompMedico, TabSheet1);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    DBGrid4->setGridReadOnly(true);
    DBGrid4->setContextMenuPolicy(Qt::CustomContextMenu);
    // With the custom policy Qt shows no menu of its own and emits this signal instead. For a
    // scrolling widget the position is relative to the viewport, hence the mapping through
    // viewport() and not through the grid.
    ui::connect(DBGrid4, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& onde) { PopupMenu2->popup(DBGrid4->viewport()->mapToGlobal(onde)); });
    // Inserting at count() - 1 keeps the layout's last item last, and the count grows with each
    // call. In a layout of three items the label goes to index 2, the date to 3 and the grid to 4,
    // while the old last item ends at 5.
    if (auto* busca = qobject_cast<QVBoxLayout*>(TabSheet1->layout())) {
        busca->insertWidget(busca->count() - 1, new QLabel(QStringLiteral("Acompanhamento do Atendimento Médico"), TabSheet1));
        busca->insertWidget(busca->count() - 1, AcompData);
        busca->insertWidget(busca->count() - 1, DBGrid4, 1);
    }

    // The therapy sessions of the day, with the patient's name.
    MarcaSessoes = novoDataSet("MarcaSessoes",
                             {QStringLiteral("SELECT MARCASESSOES.*, PACIENTE.A_NOME FROM MARCASESSOES"),
                              QStringLiteral("LEFT JOIN PACIENTE ON (PACIENTE.CODIGOPAC = MARCASESSOES.CODIGOPAC)"),
                              QString(),
                              QStringLiteral("WHERE CAST(MARCASESSOES.DATA AS DATE) = :DATA"),
                              QStringLiteral("ORDER BY MARCASESSOES.HORAENTRADA")});
    // The query joins PACIENTE for the name, so the table that receives the edits and its key have
    // to be named.
    MarcaSessoes->setUpdateTable(QStringLiteral("MARCASESSOES"), QStringLiteral("INDICE"));
    // A new session takes its INDICE from the generator GEN_CPSFISIO.
    MarcaSessoes->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CPSFISIO"));
    // Fills the day just when no date has been bound: AgendaData if it is a valid date, otherwise
    // today. A date already in the parameter is kept, so code that wants another day must set DATA
    // before opening.
    MarcaSessoes->beforeOpen = [this](db::DataSet& d) {
        if (d.param(QStringLiteral("DATA")).isNull())
            d.param(QStringLiteral("DATA")).setValue(AgendaData.isValid() ? AgendaData : QDate::currentDate());
    };
    DSMarcaSessoes = new db::DataSource(MarcaSessoes.get(), this);
    Panel15 = new QLabel(QStringLiteral("CONTROLE DE SESSÕES"), Tela1);
    Panel15->setObjectName(QStringLiteral("Panel15"));
    DBFisioterapia = new TGradeMarcacao(DSMarcaSessoes, Tela1);
    DBFisioterapia->setObjectName(QStringLiteral("DBFisioterapia"));
    // Both start hidden and still join the layout below. Qt gives hidden widgets no room, so the
    // other widgets use the space until these are shown.
    Panel15->hide();
    DBFisioterapia->hide();
    // Relies on the second item of Tela1's layout being the nested box that montaPainel also adds
    // its panel to; as that method runs first, the sessions come below the panel. If the item
    // holds a widget instead of a layout, the cast gives null and nothing is placed.
    if (auto* caixaTela = qobject_cast<QBoxLayout*>(Tela1->layout()))
        if (auto* centro = qobject_cast<QBoxLayout*>(caixaTela->itemAt(1)->layout())) {
            centro->addWidget(Panel15);
            centro->addWidget(DBFisioterapia);
        }

    // A menu that no control opens: the specialty positioning of the patient search.
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    PorEspecialidade1 = PopupMenu3->addAction(QStringLiteral("Por Especialidade"));
    PorEspecialidade1->setObjectName(QStringLiteral("PorEspecialidade1"));
    ui::connect(PorEspecialidade1, &QAction::triggered, this, [this] { PorEspecialidade1Click(); });

    w_Endereco = new QLineEdit(TabSheet5);
    w_Endereco->setObjectName(QStringLiteral("w_Endereco"));
    w_Endereco->setReadOnly(true);
    w_Endereco->setAccessibleName(QString::fromUtf8("Endereço"));
    // Beside the fields, on the page their tab scrolls.
    if (auto* dados = qobject_cast<QBoxLayout*>(r_Hora->parentWidget()->layout()))
        dados->addWidget(w_Endereco);
    // A double click on these answers with the booked procedure's preparation notes.
    for (QWidget* w : std::initializer_list<QWidget*>{Label18, Label33, w_Endereco})
        w->installEventFilter(this);
}

// Qt calls this for objects on which the filter was installed. montaPaginas does so for Label18,
// Label33 and w_Endereco; the tests on r_CodigoPac and Ajuda need the same installation on those
// two.
bool TRegMarcacao::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick
        && (alvo == Label18 || alvo == Label33 || alvo == w_Endereco)) {
        // Qt does not support exceptions leaving an event handler, so the command runs inside the
        // guard.
        ui::guarded([this] { Label18DblClick(); });
        // Returning true ends the event here, so the widget does not also act on it; a line edit
        // would otherwise select the word under the pointer.
        return true;
    }
    if (e->type() == QEvent::MouseButtonDblClick && alvo == r_CodigoPac) {
        ui::guarded([this] { AlterarFichadoPaciente1Click(); });
        return true;
    }
    // A double click on the help button gives up the row being typed.
    if (e->type() == QEvent::MouseButtonDblClick && alvo == Ajuda) {
        ui::guarded([this] { ActCancelarExecute(); });
        return true;
    }
    // Whatever was not answered above must go on to the base class, or the watched widgets would
    // lose their events.
    return QWidget::eventFilter(alvo, e);
}

// Runs from beforeOpen, so the list shows the day that AcompData holds at the moment of opening.
void TRegMarcacao::AcompMedicoBeforeOpen(db::DataSet& d)
{
    d.param(QStringLiteral("DATA")).setValue(AcompData->date());
}

// Closing first is what makes the new date count: the reopening runs AcompMedicoBeforeOpen, which
// binds it.
void TRegMarcacao::AcompDataClick()
{
    AcompMedico->close();
    AcompMedico->open();
}

// Reads the professionals on the first visit; later visits keep the rows already loaded, so a
// change in the register appears after the query is closed and opened again.
void TRegMarcacao::Tela2Enter()
{
    if (!IBQuery1->active())
        IBQuery1->open();
}

// Carries the professional of the current row to the agenda page as if the code had been typed
// there.
void TRegMarcacao::Db_Grid1DblClick()
{
    // A disabled w_Codigo means that the professional cannot be changed at this moment, and the
    // double click respects that. A closed or empty query has no row to take.
    if (!w_Codigo->isEnabled() || !IBQuery1->active() || IBQuery1->isEmpty())
        return;
    const int medico = IBQuery1->field(QStringLiteral("A_MEDICOS")).asInteger();
    PageControl1->setCurrentWidget(Tela1);
    w_Codigo->setText(QString::number(medico));
    // Setting the text does not count as leaving the field, so the handler that acts on the typed
    // code is called directly.
    w_CodigoExit();
}

// Needs a patient in the search box, then moves the shared specialty list to the specialty chosen
// in the consultation window.
void TRegMarcacao::PorEspecialidade1Click()
{
    if (edBuscaPac->text().trimmed().isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("É necessário selecionar um paciente"));
        return;
    }
    // An answer other than 1 leaves the specialty list where it was; a missing Consulta does the
    // same.
    if (Consulta && Consulta->ShowEspecialidade() == 1) {
        // This is the data module's own data set, so the move is seen by whatever else reads its
        // current row. It is opened first because locate needs loaded rows.
        db::DataSet& e = *Dados->Especialidade;
        if (!e.active())
            e.open();
        e.locate(QStringLiteral("CODESP"), Consulta->Especialidade());
    }
}

// The code comes from the current row of the shared Dados->Marcacao, not from the text of a
// control, whichever of the three widgets was clicked.
void TRegMarcacao::Label18DblClick()
{
    OrientacaoProcedimento(Dados->Marcacao->field(QStringLiteral("CODIGOAMB")).asString());
}
