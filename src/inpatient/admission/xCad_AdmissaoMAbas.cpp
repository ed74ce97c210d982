// The admission note's lookups, its "Alergias" tab, the "AIH" button and the colours of
// its record tabs.
#include <QEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/consulta/pickers/xConsulta_Substancia.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "inpatient/admission/xCad_AdmissaoM.h"
#include "inpatient/admission/xGanchosAdmissao.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"
#include "printing/xParametrosLidos.h"

// Holds the hook that opens the AIH editor. The function-local static is built on first use and
// handed out by reference, so other code can assign it at any time. Until something is assigned it
// is empty, which updateButtons and AIHClick both test before relying on it.
std::function<void(QMdiArea* area, const AberturaAIHAdmissao& abertura)>& AbreAihpROCAdmissao()
{
    static std::function<void(QMdiArea*, const AberturaAIHAdmissao&)> f;
    return f;
}

namespace {
namespace WS_UNIDADE {

// A note still being included counts as editable just like one being changed, so the lookups can
// write to it without calling change() first.
bool emEdicao(const db::DataSet& ds)
{
    return ds.state() == db::State::Insert || ds.state() == db::State::Edit;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Admissao::CriaBuscas(QWidget* principal, QWidget* cid)
{
    BuscaPrincipal = new QPushButton(QStringLiteral("..."));
    BuscaPrincipal->setObjectName(QStringLiteral("BuscaPrincipal"));
    BuscaPrincipal->setToolTip(QStringLiteral("Busca Cod. Principal"));
    connect(BuscaPrincipal, &QPushButton::clicked, this, [this] { BuscaPrincipalClick(); });
    BuscaCID = new QPushButton(QStringLiteral("..."));
    BuscaCID->setObjectName(QStringLiteral("BuscaCID"));
    BuscaCID->setToolTip(QStringLiteral("Busca CID"));
    connect(BuscaCID, &QPushButton::clicked, this, [this] { BuscaCIDClick(); });
    if (principal)
        principal->installEventFilter(this);
    if (cid)
        cid->installEventFilter(this);
}

// Writes only into a note already in insert or edit. Unlike the CID lookup, it never starts an
// edit itself.
void TCad_Admissao::BuscaPrincipalClick()
{
    if (!WS_UNIDADE::emEdicao(*Admissao))
        return;
    if (!ConsultaProc)
        CriaConsultaProc();
    // PRINCIPAL holds the group followed by the procedure code, so the first two characters are
    // dropped before the search: "0301010010" starts the lookup at "01010010". A value of two
    // characters or fewer starts it blank.
    ConsultaProc->TeclaInicial = Admissao->field(QStringLiteral("PRINCIPAL")).asString().mid(2).trimmed();
    // The lookup lists the fee tables of the shared plan: the note's attendance's plan for
    // the search, and the shared plan back afterwards.
    db::DataSet& convenio = *Dados->Convenio;
    if (!convenio.active())
        convenio.open();
    // Remembers where the shared plan stood before it is moved. An empty dataset gives a null
    // value, and the step back is then skipped.
    const QVariant antes = convenio.isEmpty() ? QVariant() : convenio.field(QStringLiteral("CONVENIO")).value();
    const QVariant plano = db::scalar(*Admissao->database(),
                                      QStringLiteral("SELECT CONVENIO FROM CPS1 WHERE CODIGOCPS = :CODIGOCPS"),
                                      {{QStringLiteral("CODIGOCPS"), CodigoCPS}}, Admissao->transaction());
    // An attendance without a plan leaves the shared plan where it was, and the lookup runs with
    // that one.
    if (!plano.isNull())
        convenio.locate(QStringLiteral("CONVENIO"), plano);
    // The result is kept in a variable so that the plan goes back to its former row on both
    // outcomes, before a cancelled or empty choice returns.
    const bool escolheu = ConsultaProc->ShowModalParts() == 1 && !ConsultaProc->CodigoAMB().isEmpty();
    if (!antes.isNull())
        convenio.locate(QStringLiteral("CONVENIO"), antes);
    if (!escolheu)
        return;
    // Group and code are joined in the order the search start takes them apart: "03" and
    // "01010010" are stored as "0301010010".
    const QString grupo = ConsultaProc->Query1->field(QStringLiteral("GRUPOSUS")).asString().trimmed();
    Admissao->field(QStringLiteral("PRINCIPAL")).setValue(grupo + ConsultaProc->CodigoAMB().trimmed());
}

// Can start from a browsed note through F1 in the CID field. The code is picked first and the edit
// opened afterwards, so cancelling the lookup leaves the note untouched.
void TCad_Admissao::BuscaCIDClick()
{
    if (!Admissao->active())
        return;
    if (!ConsultaCID)
        CriaConsultaCID();
    ConsultaCID->usuario = QString::number(Dados->UsuarioLogado());
    if (ConsultaCID->ShowCid10() != 1 || ConsultaCID->CID10().trimmed().isEmpty())
        return;
    // The note's own rules decide whether a browsed note may change.
    if (!WS_UNIDADE::emEdicao(*Admissao)) {
        try {
            change();
        } catch (const db::Abort&) {
            return;   // refused, with its message already shown
        }
    }
    // The state is tested again because change() may return without having opened an edit. The
    // code is written only if the note can really take it.
    if (WS_UNIDADE::emEdicao(*Admissao))
        Admissao->field(QStringLiteral("CID")).setValue(ConsultaCID->CID10().trimmed());
}

// Builds the tab, its dataset and its grid but loads nothing; the rows arrive when AbreAlergias
// sets the patient and opens the query.
void TCad_Admissao::CriaAlergias()
{
    TabAlergias = new QWidget;
    auto* v = new QVBoxLayout(TabAlergias);
    Alergias = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
    Alergias->setObjectName(QStringLiteral("Alergias"));
    Alergias->sql().setLines({QStringLiteral("SELECT INDICE, CODIGOPAC, PRINCIPIO, DESCRICAO FROM PACIENTEALERGIA"),
                              QStringLiteral("WHERE CODIGOPAC = :CODIGOPAC"), QStringLiteral("ORDER BY INDICE")});
    Alergias->setUpdateTable(QStringLiteral("PACIENTEALERGIA"), QStringLiteral("INDICE"));
    Alergias->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_PACIENTEALERGIA"));
    dados::declaraCampos(*Alergias, {{"INDICE", db::FieldType::Integer},
                                     {"CODIGOPAC", db::FieldType::Integer, 0, dados::Obrigatorio},
                                     {"PRINCIPIO", db::FieldType::Integer, 0, dados::Obrigatorio},
                                     {"DESCRICAO", db::FieldType::String, 180},
                                     {"NOMEPRINCIPIO", db::FieldType::String, 60, dados::Calculado}});
    Alergias->field(QStringLiteral("PRINCIPIO")).displayLabel = QStringLiteral("Cod. Substância");
    // The substance name comes from the Almoxa connection, so it cannot be joined into the Fatura
    // query and is looked up row by row. It is cut to 60 characters, the declared size of
    // NOMEPRINCIPIO. Without a substance code or that connection the name stays blank.
    Alergias->onCalcFields = [](db::DataSet& ds) {
        const db::Field& p = ds.field(QStringLiteral("PRINCIPIO"));
        const TDados::Conexoes& c = Dados->conexoes();
        if (p.isNull() || !c.Almoxa)
            return;
        ds.field(QStringLiteral("NOMEPRINCIPIO"))
            .setValue(db::scalar(*c.Almoxa, QStringLiteral("SELECT SUB_DESC FROM SUBSTANCIAS WHERE SUB_CODIX = :C"),
                                 {{QStringLiteral("C"), p.value()}}, c.TransAlmoxa)
                          .toString()
                          .left(60));
    };
    // A new allergy belongs to the note's patient.
    Alergias->onNewRecord = [this](db::DataSet& ds) {
        if (Admissao->active() && !Admissao->isEmpty())
            ds.field(QStringLiteral("CODIGOPAC")).setValue(Admissao->field(QStringLiteral("CODIGOPAC")).value());
    };
    // Shared by post and delete: commits, reloads and returns to the row. The key has to be read
    // first, because AbreAlergias closes the dataset and loses the position. When the last allergy
    // has been deleted the key is null and no row is sought.
    const auto depois = [this](db::DataSet& ds) {
        const QVariant chave = ds.isEmpty() ? QVariant() : ds.field(QStringLiteral("INDICE")).value();
        ds.transaction()->commitWork();
        AbreAlergias();
        if (!chave.isNull())
            Alergias->locate(QStringLiteral("INDICE"), chave);
    };
    Alergias->afterPost = depois;
    Alergias->afterDelete = depois;
    xAlergias = new db::DataSource(Alergias, this);
    GridAlergias = new ui::DBGrid(xAlergias, TabAlergias);
    GridAlergias->setObjectName(QStringLiteral("GridAlergias"));
    GridAlergias->setEditingEnabled(true);
    GridAlergias->addColumn(QStringLiteral("PRINCIPIO"), QStringLiteral("Cod. Substância"), 90);
    // Calculated from PRINCIPIO, so it is shown but not typed into.
    GridAlergias->addColumn(QStringLiteral("NOMEPRINCIPIO"), QStringLiteral("Descrição da Substância"), 300).readOnly =
        true;
    GridAlergias->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Observação"), 400);
    // Without this filter F1 and the space bar would never reach SubstanciaAlergia.
    GridAlergias->installEventFilter(this);
    v->addWidget(GridAlergias, 1);
}

// Does nothing until CriaAlergias has run. The query is closed and reopened so that the new
// patient takes effect; with no current note the patient code passed is 0.
void TCad_Admissao::AbreAlergias()
{
    if (!Alergias)
        return;
    Alergias->close();
    Alergias->param(QStringLiteral("CODIGOPAC"))
        .setValue(Admissao->active() && !Admissao->isEmpty() ? Admissao->field(QStringLiteral("CODIGOPAC")).asInteger()
                                                             : 0);
    Alergias->open();
}

void TCad_Admissao::SubstanciaAlergia()
{
    if (Alergias && !Admissao->isEmpty())
        EscolheSubstanciaAlergia(*Alergias, this);
}

// The substance keys act only on the PRINCIPIO column, so a space can still be typed in DESCRICAO.
// Returning true consumes the key, which keeps that space out of the code cell.
bool TCad_Admissao::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == GridAlergias && (k->key() == Qt::Key_F1 || k->key() == Qt::Key_Space) &&
            GridAlergias->selectedField() &&
            GridAlergias->selectedField()->fieldName() == QLatin1String("PRINCIPIO")) {
            SubstanciaAlergia();
            return true;
        }
        if (k->key() == Qt::Key_F1 && watched == Campos.value(QStringLiteral("CID"))) {
            BuscaCIDClick();
            return true;
        }
    }
    return ui::EntryForm::eventFilter(watched, event);
}

// The lookup buttons follow the note's edit state, while "AIH" depends only on whether its hook is
// assigned. Each pointer is tested because the buttons may not have been created yet.
void TCad_Admissao::updateButtons()
{
    ui::EntryForm::updateButtons();
    const bool edita = Admissao && WS_UNIDADE::emEdicao(*Admissao);
    if (BuscaPrincipal)
        BuscaPrincipal->setEnabled(edita);
    if (BuscaCID)
        BuscaCID->setEnabled(edita);
    if (AIH)
        AIH->setEnabled(bool(AbreAihpROCAdmissao()));
}

// An unset colour falls back to gray, since the name of an invalid QColor would come out as black.
void TCad_Admissao::PintaAbas()
{
    // The tab shown in the title colour, the one under the mouse in the grid-title colour.
    const auto cor = [](const QColor& c) { return c.isValid() ? c.name() : QStringLiteral("gray"); };
    Fichas->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { background: gray; color: white; padding: 4px 12px; }"
                       "QTabBar::tab:selected { background: %1; }"
                       "QTabBar::tab:hover:!selected { background: %2; }")
            .arg(cor(Dados->CorTitulo), cor(Dados->CorDBGridTit)));
}

// The order matters: the pending edit is posted, the requested procedure filled and committed, and
// the shared attendance refreshed, all before the editor opens and reads them.
void TCad_Admissao::AIHClick()
{
    if (!AbreAihpROCAdmissao())
        return;
    db::Database& banco = *Admissao->database();
    // A pending edit of the attendance is kept before the editor reads it.
    if (Dados->CPS1 && WS_UNIDADE::emEdicao(*Dados->CPS1))
        Dados->CPS1->post();
    // Fills SOLICITADO1 only where it is null or blank, so a procedure already requested is kept.
    // COALESCE stops one null part from making the whole result null: group "03" with a null
    // PRINCIPAL gives "03".
    if (ParametroAparado("InstPreencheSolicitadoAIH") == QLatin1String("S")) {
        db::Statement st(banco, Admissao->transaction());
        st.setSql(QStringLiteral("UPDATE CPS1 SET SOLICITADO1 = COALESCE(GRUPOSUS, '') || COALESCE(PRINCIPAL, '') "
                                 "WHERE CODIGOCPS = :CODIGOCPS AND COALESCE(TRIM(SOLICITADO1), '') = ''"));
        st.param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
        st.execute();
        // Commits everything pending in the note's transaction, not just this update.
        Admissao->transaction()->commitWork();
    }
    // Refreshed only when the shared dataset stands on this same attendance; otherwise the update
    // did not touch its current row.
    if (Dados->CPS1 && Dados->CPS1->active() && !Dados->CPS1->isEmpty() &&
        Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger() == CodigoCPS)
        Dados->CPS1->refresh();
    AberturaAIHAdmissao abertura;
    abertura.codigocps = CodigoCPS;
    // Without a current note the editor still opens, with both texts empty.
    if (Admissao->active() && !Admissao->isEmpty()) {
        abertura.historico = Admissao->field(QStringLiteral("HISTORICO")).asString();
        abertura.resultados = Admissao->field(QStringLiteral("RPD")).asString();
    }
    abertura.cidSomenteLeitura = ParametroAparado("CIDPROCAIH") == QLatin1String("S");
    AbreAihpROCAdmissao()(janela_ ? janela_->mdiArea() : nullptr, abertura);
}
