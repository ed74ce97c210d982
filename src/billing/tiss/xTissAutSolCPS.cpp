// The attendance record's tab "Sol. Autorização/Controle": the procedures and products
// asked of the plan with their code lookups, their transfer into the account, the log of
// pending matters with its responsible user; and the internment page's tabs by type.
#include "billing/tiss/xTissCPS.h"
#include "billing/tiss/xTissOperacaoCPS.h"

#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/record/xRegistroAtendimento.h"
#include "support/pharmacy/xConsultamatMed2.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>

namespace {
namespace WS_UNIDADE {

// Tells whether the row still has to be put in edit. A row already being inserted or edited is
// left in that state, so that what the user has typed so far is kept.
bool navegando(const db::DataSet& ds)
{
    return ds.state() == db::State::Browse;
}

// The procedure lookup for the row's CODIGOAMB: by key (F1, Space) the row is edited
// before and posted after, whatever was chosen; by the ellipsis only a choice edits it.
void procuraProcedimento(bool pelaTecla)
{
    db::DataSet& sol = *Dados->CPSAutSol;
    // Moves to the attendance's plan before the lookup is prepared or shown.
    PosicionaConvenioDoAtendimento();
    if (pelaTecla && navegando(sol))
        sol.edit();
    // The lookup form is created on first use and kept for later calls.
    if (!ConsultaProc)
        CriaConsultaProc();
    const QString atual = sol.field(QStringLiteral("CODIGOAMB")).asString().trimmed();
    // The lookup is primed only with a code already in the row; a blank one gives it nothing to
    // start from.
    if (!atual.isEmpty())
        ConsultaProc->PreparaCodigoInicial(atual);
    // Only the answer 1 is a choice; any other leaves CODIGOAMB as it was.
    if (ConsultaProc->ShowModalParts() == 1) {
        // Reached in browse state when called from the ellipsis, which does not edit beforehand;
        // the key path is normally in edit already.
        if (navegando(sol))
            sol.edit();
        sol.field(QStringLiteral("CODIGOAMB")).setValue(ConsultaProc->CodigoAMB());
    }
    // The ellipsis path leaves the row in edit, to be posted later. The state test avoids posting
    // a row that is no longer being edited.
    if (pelaTecla && !navegando(sol))
        sol.post();
}

// The product lookup for the row's CODIGOMM; a row without procedure takes the neutral
// service, so that it stands as a product.
void procuraProduto()
{
    db::DataSet& sol = *Dados->CPSAutSol;
    // The row enters edit before the lookup opens, because it is posted at the end even when
    // nothing is chosen.
    if (navegando(sol))
        sol.edit();
    TConsultaMatMed2& consulta = *CriaConsultaMatMed2();
    consulta.TeclaInicial.clear();
    if (consulta.ShowMatMed() == 1)
        sol.field(QStringLiteral("CODIGOMM")).setValue(consulta.CodigoMM());
    // A row with a blank CODIGOAMB becomes "00000000" with a one-space name and service 1,
    // whatever the lookup answered. w_CopiaProcedimentoClick recognizes exactly that code and
    // passes over the row, so the two literals must stay the same.
    if (sol.field(QStringLiteral("CODIGOAMB")).asString().trimmed().isEmpty()) {
        sol.field(QStringLiteral("CODIGOAMB")).setValue(QStringLiteral("00000000"));
        sol.field(QStringLiteral("A_NOME")).setValue(QStringLiteral(" "));
        sol.field(QStringLiteral("CODIGOSERV")).setValue(1);
    }
    sol.post();
    // Closing and opening runs the query again, so the columns shown are read afresh after the
    // post; the row the user stood on is not restored here.
    sol.close();
    sol.open();
}

// Called by F1 in any column of the control grid and by the ellipsis of RESPONSAVEL. A cancelled
// lookup leaves before the row is touched; a choice leaves the row in edit, without posting.
void procuraResponsavel()
{
    if (!Consulta)
        CriaConsulta();
    // The caption is set on each call, since the lookup form is kept between calls and its label
    // belongs to the form.
    Consulta->Label3->setText(QStringLiteral("Usuário"));
    if (Consulta->ShowModalParts() != 1)
        return;
    db::DataSet& controle = *Dados->CPSControle;
    if (navegando(controle))
        controle.edit();
    controle.field(QStringLiteral("RESPONSAVEL")).setValue(Consulta->CodigoUser());
}

// Takes the lookup keys before the base grid sees them, and only in the two code columns;
// everything else keeps the grid's normal handling.
class GradeAutSol : public ui::DBGrid {
public:
    using ui::DBGrid::DBGrid;

protected:
    void keyDown(QKeyEvent* tecla) override
    {
        // Without a selected column the name is empty, matches neither code column, and the key
        // falls through to the base grid.
        const QString coluna = selectedColumn() ? selectedColumn()->fieldName : QString();
        // Space opens the lookup here instead of typing a blank. Elsewhere in the grid it types as
        // usual.
        if ((tecla->key() == Qt::Key_F1 || tecla->key() == Qt::Key_Space) && coluna == QLatin1String("CODIGOAMB"))
            procuraProcedimento(true);
        else if ((tecla->key() == Qt::Key_F1 || tecla->key() == Qt::Key_Space) && coluna == QLatin1String("CODIGOMM"))
            procuraProduto();
        else if (coluna == QLatin1String("CODIGOMM") && !tecla->text().isEmpty() && tecla->text().at(0).isLetter())
            return;   // the product's code takes digits only; a letter neither types nor searches
        else
            ui::DBGrid::keyDown(tecla);
    }
};

// F1 opens the user lookup whatever the column, since RESPONSAVEL is the one field here that has a
// lookup.
class GradeControle : public ui::DBGrid {
public:
    using ui::DBGrid::DBGrid;

protected:
    void keyDown(QKeyEvent* tecla) override
    {
        if (tecla->key() == Qt::Key_F1)
            procuraResponsavel();
        else
            ui::DBGrid::keyDown(tecla);
    }
};

// Creates a grid as a child of the page, so Qt deletes it together with the page. The page must
// already have a layout, because the grid is added to it directly.
template <typename Grade>
Grade* grade(QWidget* pagina, db::DataSource* fonte, const char* nome)
{
    auto* g = new Grade(fonte, pagina);
    g->setObjectName(QString::fromLatin1(nome));
    pagina->layout()->addWidget(g);
    return g;
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the page from top to bottom: requests grid, transfer button, title, control grid. The
// order of the addWidget calls is the order on screen.
void CriaPaginaAutSol(RegistroAtendimento& cadastro, QWidget* pagina)
{
    using namespace WS_UNIDADE;
    // A row added in either grid belongs to the attendance the record shows.
    for (db::DataSet* lista : {Dados->CPSAutSol, Dados->CPSControle})
        if (!lista->onNewRecord)
            lista->onNewRecord = [](db::DataSet& ds) {
                // CPS1 is read when the row is added, not when the handler is installed, so a new
                // row follows whatever attendance is current then. A handler already set on the
                // dataset is kept.
                ds.field(QStringLiteral("CODIGOCPS")).setValue(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).value());
            };
    auto* solicitados = grade<GradeAutSol>(pagina, cadastro.xCPSAutSol, "GridSolAut");
    // Only this column of the requests grid has an ellipsis; the product lookup for CODIGOMM opens
    // by key alone.
    solicitados->addColumn(QStringLiteral("CODIGOAMB"), QStringLiteral("Cod. AMB")).ellipsis = true;
    solicitados->addColumn(QStringLiteral("A_NOME")).readOnly = true;
    solicitados->addColumn(QStringLiteral("CODIGOMM"), QStringLiteral("Cod. Matmed"));
    solicitados->addColumn(QStringLiteral("A_NOME1"), QStringLiteral("Descrição"));
    solicitados->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"));
    // w_CopiaProcedimentoClick compares STATUS with the literal "Negado", so that entry cannot be
    // reworded here alone.
    solicitados->addColumn(QStringLiteral("STATUS"), QStringLiteral("Condição")).pickList =
        QStringList{QStringLiteral("Autorizado"), QStringLiteral("Solicitado"), QStringLiteral("Pendente"), QStringLiteral("Negado")};
    solicitados->addColumn(QStringLiteral("QUANTSOL"));
    solicitados->addColumn(QStringLiteral("QUANTAUT"));
    // Passes false: the row is edited only if a procedure is chosen.
    solicitados->onEllipsis = [](ui::DBGrid&, const QString& campo) {
        if (campo == QLatin1String("CODIGOAMB"))
            procuraProcedimento(false);
    };

    auto* copia = new QPushButton(QStringLiteral("Transferir"), pagina);
    copia->setObjectName(QStringLiteral("w_CopiaProcedimento"));
    copia->setToolTip(QStringLiteral("Transferir os Procedimentos Solicitados para Atendimento"));
    pagina->layout()->addWidget(copia);
    // The handler holds a reference to the record, which therefore has to outlive the button's
    // use.
    ui::connect(copia, &QPushButton::clicked, &cadastro, [&cadastro] { w_CopiaProcedimentoClick(cadastro); });

    auto* titulo = new QLabel(QStringLiteral("Controle e Registro de Pendencias do Atendimento"), pagina);
    pagina->layout()->addWidget(titulo);
    auto* controle = grade<GradeControle>(pagina, cadastro.xCPSControle, "GridControle");
    controle->addColumn(QStringLiteral("DETALHE"), QStringLiteral("Observação"));
    controle->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"));
    controle->addColumn(QStringLiteral("STATUS"), QStringLiteral("Condição")).pickList =
        QStringList{QStringLiteral("Pendente"), QStringLiteral("Suspenso"), QStringLiteral("Atrasado"), QStringLiteral("Adiantado"),
                    QStringLiteral("Atual"), QStringLiteral("Cancelado"), QStringLiteral("Concluído")};
    controle->addColumn(QStringLiteral("AVISO")).pickList = QStringList{QStringLiteral("S"), QStringLiteral("N")};
    controle->addColumn(QStringLiteral("RESPONSAVEL"), QStringLiteral("Resp.")).ellipsis = true;
    controle->onEllipsis = [](ui::DBGrid&, const QString& campo) {
        if (campo == QLatin1String("RESPONSAVEL"))
            procuraResponsavel();
    };
}

// Together with tsCPSAutSolHide this keeps the list open only while the tab is shown, and each
// return to the tab reads it again. An already open list is left alone, with its position.
void tsCPSAutSolShow(RegistroAtendimento&)
{
    if (!Dados->CPSAutSol->active())
        Dados->CPSAutSol->open();
}

void tsCPSAutSolHide(RegistroAtendimento&)
{
    Dados->CPSAutSol->close();
}

// Works in two passes: first copy the wanted rows out of the request list, then add them one by
// one to the account items.
void w_CopiaProcedimentoClick(RegistroAtendimento&)
{
    db::DataSet& sol = *Dados->CPSAutSol;
    db::DataSet& itens = *Dados->CPS2;
    if (!sol.active())
        sol.open();
    // The rows are read first: each posted item refreshes the attendance, and with it
    // this list, which would start over.
    struct Pedido {
        // Plain copies of the values, so nothing in the second pass depends on the position of the
        // request list.
        QString codigo, nome;
        int quantidade;
    };
    std::vector<Pedido> pedidos;
    for (sol.first(); !sol.eof(); sol.next()) {
        // Denied requests are no charge, and a product row holds no procedure to charge.
        const QString codigo = sol.field(QStringLiteral("CODIGOAMB")).asString().trimmed();
        if (sol.field(QStringLiteral("STATUS")).asString().trimmed() == QLatin1String("Negado") ||
            codigo == QLatin1String("00000000") || codigo.isEmpty())
            continue;
        // What the plan granted, when it says; else what was asked.
        const int autorizada = sol.field(QStringLiteral("QUANTAUT")).asInteger();
        // With 3 asked and 2 granted, 2 is charged; with a granted quantity of 0, the 3 asked are
        // charged, as zero counts as no answer from the plan.
        pedidos.push_back({codigo, sol.field(QStringLiteral("A_NOME")).asString(),
                           autorizada > 0 ? autorizada : sol.field(QStringLiteral("QUANTSOL")).asInteger()});
    }
    for (const Pedido& p : pedidos) {
        // An item still being edited is posted first, so that the search and the append below
        // start from a settled row.
        if (!WS_UNIDADE::navegando(itens))
            itens.post();
        // The question appears only when the code is already among the items. Agreeing skips just
        // this procedure and the loop goes on with the next; declining adds it a second time.
        // Items added earlier in this same transfer are found too, so a code requested twice also
        // asks.
        if (itens.locate(QStringLiteral("CODIGOAMB"), p.codigo) &&
            ui::Dialogs::ask(QStringLiteral("Procedimento/Serviço: ") + p.nome +
                                 QStringLiteral(" já está incluso na CPS deseja cancelar a operação?"),
                             ui::Information))
            continue;
        itens.append();
        itens.field(QStringLiteral("CODIGOAMB")).setValue(p.codigo);
        itens.field(QStringLiteral("QUANTIDADE")).setValue(p.quantidade);
        itens.post();
    }
}

// Adapts the tabs to the attendance type each time the page control is entered, so a changed
// CODIGOPLA takes effect on the next entry.
void PageControl5Enter(RegistroAtendimento& cadastro)
{
    const int tipo = Dados->CPS1->field(QStringLiteral("CODIGOPLA")).asInteger();
    // Types 3, 7 and 9 count as internment; a new internment type has to be added here to get the
    // tabs and the caption.
    const bool internacao = tipo == 3 || tipo == 7 || tipo == 9;
    for (QWidget* aba : {cadastro.TabSheet8, cadastro.tsMedAcomp, cadastro.tsNutricao}) {
        // indexOf gives -1 for a page that is not in the control, which the test below skips.
        // Hiding a tab does not remove it, so it can be shown again later.
        const int i = cadastro.PageControl5->indexOf(aba);
        if (i >= 0)
            cadastro.PageControl5->setTabVisible(i, internacao);
    }
    const int i = cadastro.PageControl1->indexOf(cadastro.TelaInternamento);
    // For example, type 7 gives "Internamento - F9" and type 2 gives "Leito - F9".
    if (i >= 0)
        cadastro.PageControl1->setTabText(i, internacao ? QStringLiteral("Internamento - F9") : QStringLiteral("Leito - F9"));
}
