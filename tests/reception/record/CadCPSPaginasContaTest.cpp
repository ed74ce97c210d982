// The record's handlers on the account pages' controls, on stand-in pages built under the
// account side's names: the optional columns, the grid titles and the header saved first,
// "Dados do Procedimento", the fee transfer, the state of the period buttons and the
// function keys inside the grids.
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "CadCPSRegistroFixture.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"

namespace cadcpspaginascontatest {
namespace {

using registrocpstest::CadCPSRegistro;

// Builds small account pages through the CriaPaginasConta hook and checks how the record acts on
// them, finding the controls by object name. The hook is installed in SetUp, before a test opens
// the record, and this helper gives it grids whose optional columns start hidden both in the
// column's own flag and in the view. From there the tests send focus, keys and menu triggers, or
// change the state of the Dados datasets, and look at the effect on grids, buttons and the current
// page. The object names are thus the contract between the two sides: a renamed grid or button is
// no longer found.
ui::DBGrid* grade(QWidget* pai, db::DataSource* fonte, const char* nome, std::initializer_list<const char*> ocultas)
{
    auto* g = new ui::DBGrid(fonte, pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->addColumn(QStringLiteral("CODIGOCPS"));
    for (const char* c : ocultas) {
        ui::GridColumn& col = g->addColumn(QString::fromLatin1(c));
        col.visible = false;
        g->setColumnHidden(int(g->columns().size()) - 1, true);
    }
    return g;
}

class CadCPSPaginasConta : public CadCPSRegistro {
protected:
    void SetUp() override
    {
        CadCPSRegistro::SetUp();
        // Installed after the base SetUp and before any abreEm, since the pages must exist when
        // the record looks for their controls. The grids take their data sources from the record
        // passed in.
        Ganchos_CadCPS().CriaPaginasConta = [](RegistroAtendimento& c, QWidget* tela1, QWidget* tela3) {
            grade(tela1, c.xCPS2, "GridProcedimento", {"PRESENHA", "TERMINAL", "GLOSA", "UNIDADENEGOCIO"});
            grade(tela1, c.xCPS3, "GridMatMed", {"UNIDADENEGOCIO"});
            grade(tela3, c.xInter2, "DBGridInter2", {});
            // The panel is a child of the page and the buttons are children of the panel, so Qt's
            // parent ownership frees them and findChild reaches them from the record. SpeedButton8
            // starts disabled, which the period test relies on.
            auto* painel = new QWidget(tela3);
            painel->setObjectName(QStringLiteral("PanelHonorarios"));
            auto* l = new QHBoxLayout(painel);
            for (const char* nome : {"SpeedButton36", "IncluirTrat", "SpeedButton8"}) {
                auto* b = new QPushButton(painel);
                b->setObjectName(QString::fromLatin1(nome));
                l->addWidget(b);
            }
            // A command whose form is missing.
            painel->findChild<QPushButton*>(QStringLiteral("SpeedButton8"))->setEnabled(false);
        };
    }
    static ui::DBGrid* achada(TCad_CPS& f, const char* nome) { return f.findChild<ui::DBGrid*>(QString::fromLatin1(nome)); }
    // A field the grid has no column for also gives false, so a false result alone does not prove
    // that a column was hidden.
    static bool visivel(ui::DBGrid* g, const char* campo)
    {
        for (int i = 0; i < int(g->columns().size()); ++i)
            if (g->columns()[i]->fieldName == QLatin1String(campo))
                return !g->isColumnHidden(i);
        return false;
    }
    // The event is delivered synchronously and directly to the widget, so the test needs neither
    // an active window nor real focus.
    static void foco(QWidget* w, QEvent::Type tipo)
    {
        QFocusEvent e(tipo, Qt::MouseFocusReason);
        QApplication::sendEvent(w, &e);
    }
};

TEST_F(CadCPSPaginasConta, entradasDoMenuMostramSuasColunas)
{
    TCad_CPS& f = abreEm(atendimento());
    ui::DBGrid* proc = achada(f, "GridProcedimento");
    const struct {
        QAction* entrada;
        const char* campo;
    } casos[] = {{f.PreSenha1(), "PRESENHA"}, {f.erminal1(), "TERMINAL"}, {f.GlosaDesconto1(), "GLOSA"},
                 {f.UnidadedeNegocio1(), "UNIDADENEGOCIO"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        EXPECT_TRUE(f.Menu1->actions().contains(c.entrada));
        // The first trigger ticks the entry and shows its column, the second takes both back; each
        // case therefore leaves the grid as it found it.
        c.entrada->trigger();
        EXPECT_TRUE(c.entrada->isChecked());
        EXPECT_TRUE(visivel(proc, c.campo));
        c.entrada->trigger();
        EXPECT_FALSE(visivel(proc, c.campo));
    }
    // The material grid's business unit flips on every click, without a tick.
    ui::DBGrid* mat = achada(f, "GridMatMed");
    f.ExibirColunaUnidadedeNgocio1()->trigger();
    EXPECT_TRUE(visivel(mat, "UNIDADENEGOCIO"));
    f.ExibirColunaUnidadedeNgocio1()->trigger();
    EXPECT_FALSE(visivel(mat, "UNIDADENEGOCIO"));
    // The loop above left this column hidden, so a visible one here would mean that the material
    // entry also acts on the procedure grid.
    EXPECT_FALSE(visivel(proc, "UNIDADENEGOCIO"));
}

TEST_F(CadCPSPaginasConta, gradeDePeriodosGravaOCabecalhoAntesETitulosSeguemOFoco)
{
    TCad_CPS& f = abreEm(atendimento());
    // Removes whatever was connected to the button's click, so the counter is the sole receiver.
    // Nothing is really saved, and CPS1 stays in edit after the first counted click.
    QObject::disconnect(f.Confirmar, &QPushButton::clicked, nullptr, nullptr);
    int gravacoes = 0;
    QObject::connect(f.Confirmar, &QPushButton::clicked, [&] { ++gravacoes; });
    ui::DBGrid* periodos = achada(f, "DBGridInter2");

    foco(periodos, QEvent::FocusIn);
    EXPECT_EQ(periodos->titleColor(), QColor(Qt::blue));
    EXPECT_EQ(gravacoes, 0) << "a browsed header needs no save";
    foco(periodos, QEvent::FocusOut);
    EXPECT_EQ(periodos->titleColor(), QColor(0, 64, 128));

    Dados->CPS1->edit();
    foco(periodos, QEvent::FocusIn);
    EXPECT_EQ(gravacoes, 1);
    // Entering the material grid must turn the dataset's controls back on. CPS1 is still in edit
    // at this point, so the unchanged count shows that focus alone does not save the header from
    // this grid.
    Dados->CPS3->disableControls();
    foco(achada(f, "GridMatMed"), QEvent::FocusIn);
    EXPECT_FALSE(Dados->CPS3->controlsDisabled());
    EXPECT_EQ(gravacoes, 1) << "the material grid's own entry saves the header";
    Dados->CPS1->cancel();

    ui::DBGrid* proc = achada(f, "GridProcedimento");
    foco(proc, QEvent::FocusOut);
    EXPECT_EQ(proc->titleColor(), QColor(0, 64, 128));
}

TEST_F(CadCPSPaginasConta, dadosDoProcedimentoETransferenciaPelosGanchos)
{
    {
        // Opened while the two hooks are empty, the commands that need them are disabled. The
        // record is destroyed at the end of the block so that the next opening builds a new one
        // with the hooks in place.
        TCad_CPS& f = abreEm(atendimento());
        EXPECT_FALSE(f.IrparaCadastrodeProcedimento1()->isEnabled());
        EXPECT_FALSE(f.irparaCadastrodeProcedimentos1()->isEnabled());
        EXPECT_FALSE(f.SpeedButton45()->isEnabled());
        EXPECT_EQ(f.SpeedButton45()->parentWidget()->objectName(), "PanelHonorarios");
        TCad_CPS::Destroi();
    }
    QList<int> servicos;
    int transferido = 0;
    Ganchos_CadCPS().MostraInfoProcedimento = [&](RegistroAtendimento&, int servico) { servicos << servico; };
    Ganchos_CadCPS().TransfTratProc = [&](RegistroAtendimento&, int codigocps) { transferido = codigocps; };
    const int cps = atendimento();
    // Service 77 is what the first command must hand to the hook. CPS2 is closed and reopened
    // below to read this row.
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOSERV", 77}, {"CODIGOAMB", "10101012"}}, "INDICE");
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(cps);
    Dados->CPS2->close();
    Dados->CPS2->open();
    f.IrparaCadastrodeProcedimento1()->trigger();
    // With no fee row to read, the hook still runs and receives 0, hence the list {77, 0}.
    f.irparaCadastrodeProcedimentos1()->trigger();   // no inpatient fee shown
    EXPECT_EQ(servicos, (QList<int>{77, 0}));
    f.SpeedButton45()->click();
    EXPECT_EQ(transferido, cps);
}

TEST_F(CadCPSPaginasConta, botoesDoPeriodoSeguemOEstadoDasTaxas)
{
    TCad_CPS& f = abreEm(atendimento());
    auto* incluir = f.findChild<QPushButton*>(QStringLiteral("IncluirTrat"));
    auto* filtrar = f.findChild<QPushButton*>(QStringLiteral("SpeedButton8"));
    db::DataSet& taxas = *Dados->Inter3;
    if (!taxas.active())
        taxas.open();
    // Appending puts the fees dataset into insert, which disables the period buttons; cancelling
    // brings it back to browsing and enables them, except for one that was disabled from the
    // start.
    taxas.append();
    EXPECT_FALSE(incluir->isEnabled());
    taxas.cancel();
    EXPECT_TRUE(incluir->isEnabled());
    EXPECT_FALSE(filtrar->isEnabled()) << "a command without its form stays disabled";
}

TEST_F(CadCPSPaginasConta, botoesDoPeriodoSeguemTambemOsMateriais)
{
    TCad_CPS& f = abreEm(atendimento());
    auto* incluir = f.findChild<QPushButton*>(QStringLiteral("IncluirTrat"));
    // Inter32 carries the same rule as Inter3, checked apart because either dataset in insert has
    // to block the button by itself.
    db::DataSet& materiais = *Dados->Inter32;
    if (!materiais.active())
        materiais.open();
    materiais.append();
    EXPECT_FALSE(incluir->isEnabled());
    materiais.cancel();
    EXPECT_TRUE(incluir->isEnabled());
}

TEST_F(CadCPSPaginasConta, teclasDeFuncaoDentroDasGradesDaConta)
{
    TCad_CPS& f = abreEm(atendimento());
    f.PageControl1->setCurrentWidget(f.Tela1());
    // The key is sent to the grid, not to the form, so the page changes only if the record also
    // handles function keys pressed inside its grids.
    QTest::keyClick(achada(f, "GridProcedimento"), Qt::Key_F8);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.Tela2());
    f.PageControl1->setCurrentWidget(f.Tela1());
    // With the header in edit the same key must leave the page where it is; it is sent to the
    // other grid, so both are covered.
    Dados->CPS1->edit();
    QTest::keyClick(achada(f, "GridMatMed"), Qt::Key_F8);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.Tela1()) << "only while browsing";
    Dados->CPS1->cancel();
}

}  // namespace
}  // namespace cadcpspaginascontatest
