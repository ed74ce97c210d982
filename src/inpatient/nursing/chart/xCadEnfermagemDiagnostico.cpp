// "Enfermagem" > "Diagnóstico": the attendance's nursing diagnoses, each a questionnaire
// group whose details the questionnaire frame keeps under the record's key, and their
// print for the records chosen.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/xPrograma.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "inpatient/nursing/xQuadrosEnfermagem.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/ExceptionGuard.h"

// Holds the print routine as a replaceable function, empty until someone assigns one through the
// returned reference. Being a local static, it is constructed on the first call, so it can be
// assigned during static initialisation of another unit.
std::function<void(TCad_Enfermagem& carta, const CondicoesDiagnostico& condicoes, int grupo, const QDateTime& momento)>&
ImpressaoDiagnosticoEnf()
{
    static std::function<void(TCad_Enfermagem&, const CondicoesDiagnostico&, int, const QDateTime&)> impressao;
    return impressao;
}

// Builds the dataset with its event handlers first, then the page that shows it, since the grid
// and the name label take the data source in their constructors. The dataset shares the connection
// and transaction of CPS1, so the commit after a post or delete also commits whatever else is
// pending in that transaction.
void TCad_Enfermagem::CriaDiagnostico()
{
    db::Database* banco = dados_.CPS1->database();
    db::Transaction* transacao = dados_.CPS1->transaction();
    DiagnosticoEnf = new db::DataSet(banco, transacao, this);
    DiagnosticoEnf->setObjectName(QStringLiteral("DiagnosticoEnf"));
    DiagnosticoEnf->sql().setLines({"SELECT * FROM PRESC_ENF_NOVA", "WHERE CODIGOCPS = :CODIGOCPS", "ORDER BY DATAHORA DESC"});
    DiagnosticoEnf->setUpdateTable(QStringLiteral("PRESC_ENF_NOVA"), QStringLiteral("INDICE"));
    DiagnosticoEnf->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_PRESC_ENF_NOVA"));
    DiagnosticoEnf->addField(QStringLiteral("DATAHORA"), db::FieldType::DateTime).displayFormat =
        QStringLiteral("dd/mm/yy hh:nn");
    DiagnosticoEnf->addField(QStringLiteral("NOMEDIAGNOSTICO"), db::FieldType::String, 100, db::FieldKind::Calculated);
    // The group's name is looked up with one query per calculated row. It accepts only top-level
    // groups (no parent) of type 'E'; a record without a diagnosis leaves the name empty and runs
    // no query. The result is cut to 100 characters, the size declared for the field.
    DiagnosticoEnf->onCalcFields = [](db::DataSet& ds) {
        const db::Field& d = ds.field(QStringLiteral("DIAGNOSTICO"));
        if (d.isNull())
            return;
        ds.field(QStringLiteral("NOMEDIAGNOSTICO"))
            .setValue(db::scalar(*ds.database(),
                                 QStringLiteral("SELECT GRUPO_DESCRICAO FROM PRONTUARIO_GRUPO WHERE ID_PRONT_GRUPO = :G "
                                                "AND ID_PRONT_GRUPO_PAI IS NULL AND TIPO = 'E'"),
                                 {{"G", d.value()}}, ds.transaction())
                          .toString()
                          .left(100));
    };
    // Fills a new record's owner, author and origin. One clock reading serves both DATAHORA and
    // DATAUSER1, so the two start out identical.
    DiagnosticoEnf->afterInsert = [this](db::DataSet& ds) {
        const QDateTime agora = QDateTime::currentDateTime();
        ds.field(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
        // Without an open Vendedor dataset the doctor is left null instead of reading a field from
        // a closed one.
        ds.field(QStringLiteral("A_MEDICOS"))
            .setValue(dados_.Vendedor && dados_.Vendedor->active() ? dados_.Vendedor->field(QStringLiteral("MEDICO")).value()
                                                                   : QVariant());
        ds.field(QStringLiteral("DATAHORA")).setValue(agora);
        ds.field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
        ds.field(QStringLiteral("DATAUSER1")).setValue(agora);
        // The cuts to 20 characters here and 16 for the address below bound what is sent to the
        // columns; a longer version text loses its end.
        ds.field(QStringLiteral("VERSAO")).setValue(VersaoSistema.left(20));
        ds.field(QStringLiteral("IP")).setValue(IPMaquina.left(16));
    };
    // A change is stamped in a second set of columns, so the stamps made at insertion survive
    // later edits.
    DiagnosticoEnf->afterEdit = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("USER2")).setValue(dados_.UsuarioLogado());
        ds.field(QStringLiteral("DATAUSER2")).setValue(QDateTime::currentDateTime());
        ds.field(QStringLiteral("VERSAO1")).setValue(VersaoSistema.left(20));
        ds.field(QStringLiteral("IP1")).setValue(IPMaquina.left(16));
    };
    // A record being written is stored when the list moves on.
    DiagnosticoEnf->beforeScroll = [](db::DataSet& ds) {
        if (ds.state() == db::State::Insert || ds.state() == db::State::Edit)
            ds.post();
    };
    // Shared by post and delete. The key is taken before the commit and reopening, while the
    // dataset still stands on a row; after a delete that is the row now current, or null when the
    // list became empty, in which case no row is sought. The evolution list is then filtered again
    // with the filter in force.
    auto depois = [this](db::DataSet& ds) {
        const QVariant chave = ds.isEmpty() ? QVariant() : ds.field(QStringLiteral("INDICE")).value();
        ds.transaction()->commitWork();
        AbreDiagnosticos();
        if (!chave.isNull())
            DiagnosticoEnf->locate(QStringLiteral("INDICE"), chave);
        FiltraEvolucao(tipoFiltro_, condicaoFiltro_, d_->filtroPaciente_);
    };
    DiagnosticoEnf->afterPost = depois;
    DiagnosticoEnf->afterDelete = depois;
    xDiagnosticoEnf = new db::DataSource(DiagnosticoEnf, this);

    auto* layout = static_cast<QVBoxLayout*>(d_->TabDiagnostico->layout());
    auto* topo = new QHBoxLayout;
    d_->BotaoImprimirDiagnostico = new QPushButton(QStringLiteral("Imprimir"), d_->TabDiagnostico);
    d_->BotaoImprimirDiagnostico->setObjectName(QStringLiteral("BotaoImprimirDiagnostico"));
    // Evaluated once, while the page is built: the print routine has to be assigned before this
    // point for the button to start enabled.
    d_->BotaoImprimirDiagnostico->setEnabled(bool(ImpressaoDiagnosticoEnf()));
    topo->addWidget(d_->BotaoImprimirDiagnostico);
    d_->Todos = new QCheckBox(QStringLiteral("Todos"), d_->TabDiagnostico);
    d_->Todos->setObjectName(QStringLiteral("Todos"));
    topo->addWidget(d_->Todos);
    topo->addStretch(1);
    layout->addLayout(topo);
    d_->DBGrid17 = new ui::DBGrid(xDiagnosticoEnf, d_->TabDiagnostico);
    d_->DBGrid17->setObjectName(QStringLiteral("DBGrid17"));
    // Several rows can be marked at once; DiagnosticosEscolhidos turns them into the list of
    // records to print.
    d_->DBGrid17->setSelectionMode(QAbstractItemView::ExtendedSelection);
    d_->DBGrid17->addColumn(QStringLiteral("INDICE"), QStringLiteral("Indice")).readOnly = true;
    d_->DBGrid17->addColumn(QStringLiteral("DATAHORA"), QStringLiteral("Data/Hora"));
    d_->DBGrid17->addColumn(QStringLiteral("DIAGNOSTICO"), QStringLiteral("Diagnóstico"));
    d_->DBGrid17->installEventFilter(this);
    d_->DBGrid17->onDblClick = [this](ui::DBGrid&) { CarregaDiagnostico(); };
    layout->addWidget(d_->DBGrid17, 1);
    d_->w_NomeDiagnostico = new ui::DBText(xDiagnosticoEnf, QStringLiteral("NOMEDIAGNOSTICO"), d_->TabDiagnostico);
    d_->w_NomeDiagnostico->setObjectName(QStringLiteral("w_NomeDiagnostico"));
    layout->addWidget(d_->w_NomeDiagnostico);
    // The diagnosis questionnaire can be taller than the main window's area: it scrolls
    // inside the page, below the list.
    auto* rolagem = new QScrollArea(d_->TabDiagnostico);
    rolagem->setObjectName(QStringLiteral("ScrollDiagnostico"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    d_->FrProntuarios1 = CriaQuadroProntuarios(rolagem);
    rolagem->setWidget(d_->FrProntuarios1);
    layout->addWidget(rolagem, 2);
    ui::connect(d_->BotaoImprimirDiagnostico, &QPushButton::clicked, this, [this] { ImprimirDiagnosticoClick(); });
}

// Reads the diagnoses of the current attendance again. The handlers after post and delete come
// through here too, so storing a record also hides the header of the questionnaire below the list.
void TCad_Enfermagem::AbreDiagnosticos()
{
    // The frame is created after the dataset and is therefore checked before use.
    if (d_->FrProntuarios1)
        d_->FrProntuarios1->EscondeCabecalho();
    // Closing first makes the open() below run the query again with the new parameter value.
    DiagnosticoEnf->close();
    DiagnosticoEnf->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
    DiagnosticoEnf->open();
}

// Puts the diagnosis picked in the lookup into the current record. It does not post: the record
// stays in edit, and moving to another row stores it through beforeScroll.
void TCad_Enfermagem::EscolheDiagnostico()
{
    if (!DiagnosticoEnf->active())
        return;
    // Reuses the lookup window if there is one; otherwise one is created with this chart as
    // argument.
    TConsulta* consulta = Consulta ? Consulta : CriaConsulta(this);
    if (consulta->ShowDiagnosticoEnf() != 1)
        return;
    // A record already being inserted or edited takes the choice as it is. From Browse, an empty
    // list gets a new record, with the defaults of afterInsert, and a filled one has its current
    // row put in edit.
    if (DiagnosticoEnf->state() == db::State::Browse)
        DiagnosticoEnf->isEmpty() ? DiagnosticoEnf->append() : DiagnosticoEnf->edit();
    DiagnosticoEnf->field(QStringLiteral("DIAGNOSTICO")).setValue(consulta->DiagnosticoEnf());
}

// Shows the questionnaire of the current record: DIAGNOSTICO picks the group and INDICE is the key
// its answers are kept under. The previous header is hidden before the new group loads.
void TCad_Enfermagem::CarregaDiagnostico()
{
    if (!DiagnosticoEnf->active() || DiagnosticoEnf->isEmpty() || !d_->FrProntuarios1)
        return;
    d_->FrProntuarios1->EscondeCabecalho();
    d_->FrProntuarios1->LoadProntuario(DiagnosticoEnf->field(QStringLiteral("DIAGNOSTICO")).asInteger(), 0,
                                   DiagnosticoEnf->field(QStringLiteral("INDICE")).asInteger());
}

QList<RegistroDiagnostico> TCad_Enfermagem::DiagnosticosEscolhidos()
{
    QList<RegistroDiagnostico> escolhidos;
    db::DataSet& d = *DiagnosticoEnf;
    if (!d.active() || d.isEmpty())
        return escolhidos;
    // Reads whichever row the dataset presents at the moment of the call, so the same lambda
    // serves the current record and the rows visited by readDisplayRow.
    auto le = [&d, &escolhidos] {
        escolhidos.append({d.field(QStringLiteral("INDICE")).asInteger(), d.field(QStringLiteral("DIAGNOSTICO")).asInteger()});
    };
    QList<int> linhas;
    if (d_->Todos->isChecked()) {
        for (int i = 0; i < d.displayRowCount(); ++i)
            linhas << i;
    } else if (d_->DBGrid17->selectionModel()) {
        for (const QModelIndex& i : d_->DBGrid17->selectionModel()->selectedRows())
            linhas << i.row();
        // The selection model gives no guarantee of row order. Sorting puts the records in the
        // order of the list: rows marked as 4, 1, 2 are returned as 1, 2, 4.
        std::sort(linhas.begin(), linhas.end());
    }
    if (linhas.isEmpty()) {
        le();   // the current record
        return escolhidos;
    }
    for (int linha : linhas)
        d.readDisplayRow(linha, le);
    return escolhidos;
}

// The records to print come from the choice, while the group and the moment passed along are those
// of the current record.
void TCad_Enfermagem::ImprimirDiagnosticoClick()
{
    db::DataSet& d = *DiagnosticoEnf;
    // The routine is checked again because calling an empty std::function throws
    // std::bad_function_call.
    if (!ImpressaoDiagnosticoEnf() || !d.active() || d.isEmpty())
        return;
    ImpressaoDiagnosticoEnf()(*this, MontaCondicoesDiagnostico(CodigoCPS(), DiagnosticosEscolhidos()),
                              d.field(QStringLiteral("DIAGNOSTICO")).asInteger(),
                              d.field(QStringLiteral("DATAHORA")).asDateTime());
}
