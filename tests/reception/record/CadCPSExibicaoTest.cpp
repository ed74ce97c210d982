// The record's filter, folds and list cells, where the focus goes after the diagnosis and
// the request date, the exam-report status and the nutrition buttons.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "CadCPSRegistroFixture.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "reception/record/xGradeListaCPS.h"

namespace cadcpsexibicaotest {
namespace {

using registrocpstest::CadCPSRegistro;

// Checks how the attendance record responds on screen: a test clicks a control, moves a dataset or
// calls a handler, and then reads labels, visibility, colours, enabled buttons or the focused
// widget. The datasets in Dados are shared by test and record, so a move or edit made here is what
// the record reacts to. The filter dialog and the account pages are supplied through hooks, which
// have to be set before the record opens. Tests about focus also need the window shown and active.
class CadCPSExibicao : public CadCPSRegistro {
protected:
    // The key the header stands on, used to tell which attendance the record is showing.
    int chave() { return Dados->CPS1->field("CODIGOCPS").asInteger(); }
    // The fold marks are labels, which have no click() of their own, so a mouse event is sent to
    // them.
    void clica(QLabel* marca) { QTest::mouseClick(marca, Qt::LeftButton); }
};

TEST_F(CadCPSExibicao, filtroAceitoAndaPelaListaEListagemSegueAMarca)
{
    // The filter will cover the keys from the first to the second attendance, while the record
    // opens on the third, outside the result. A change of attendance is therefore plain to see.
    const int a = atendimento(), b = atendimento(), c = atendimento();
    QVariant preset;
    bool aceita = true, listagem = true;
    // Takes the place of the filter dialog. It receives the agreement as a preset, returns whether
    // the filter was accepted and says through its last argument whether the list is shown. The
    // variables it captures by reference let the test change its answers between clicks.
    Ganchos_CadCPS().FiltroCPS = [&](RegistroAtendimento&, const QVariant& convenio, bool& lista) {
        preset = convenio;
        db::DataSet& pesquisa = *Dados->CPSPesquisa;
        // The query is closed before its condition line is replaced and its two limits are set,
        // and then opened with the new text.
        pesquisa.close();
        pesquisa.sql().setLine(2, "WHERE CPS1.CODIGOCPS BETWEEN :DE AND :ATE");
        pesquisa.param("DE").setValue(a);
        pesquisa.param("ATE").setValue(b);
        pesquisa.open();
        lista = listagem;
        return aceita;
    };
    TCad_CPS& f = abreEm(c);
    EXPECT_TRUE(f.SpeedButton14()->isEnabled());
    f.SpeedButton14()->click();
    EXPECT_EQ(preset.toInt(), kConvenio);
    EXPECT_EQ(f.lbFiltro()->text(), "Filtro Ativado");
    EXPECT_FALSE(f.pnListaCPS->isHidden());
    EXPECT_EQ(chave(), b) << "the last attendance of the list";
    // Steps back through the filtered list, from its last attendance to the one before it.
    f.Button1()->click();
    EXPECT_EQ(chave(), a);

    // A filter that is not accepted also ends the one in force: the label is emptied and the list
    // hidden.
    aceita = false;
    f.SpeedButton14()->click();
    EXPECT_TRUE(f.lbFiltro()->text().isEmpty());
    EXPECT_TRUE(f.pnListaCPS->isHidden());
}

TEST_F(CadCPSExibicao, filtroQueFalhaVoltaAoCabecalhoDeAntes)
{
    const int cps = atendimento();
    // Breaks the header on purpose: it is closed, given a condition on an unknown column and
    // reopened. The database rejects that, so the hook ends with an exception and never reaches
    // its return.
    Ganchos_CadCPS().FiltroCPS = [](RegistroAtendimento&, const QVariant&, bool&) -> bool {
        db::DataSet& cabecalho = *Dados->CPS1;
        cabecalho.close();
        cabecalho.sql().setLine(4, "WHERE CPS1.COLUNA_QUE_NAO_EXISTE = 1");
        cabecalho.open();
        return true;
    };
    TCad_CPS& f = abreEm(cps);
    dialogs.expect(ui::Error, "Erro ao tentar executar o filtro. Existem algum dados inconsistente. Ação cancelada.");
    f.SpeedButton14()->click();
    EXPECT_TRUE(f.lbFiltro()->text().isEmpty());
    // Checked before the key is read, since the hook left the dataset closed and the record must
    // have opened it again with the earlier query.
    ASSERT_TRUE(Dados->CPS1->active());
    EXPECT_EQ(chave(), cps);
}

TEST_F(CadCPSExibicao, semODialogoOFiltroFicaDesabilitado)
{
    // No filter hook is given here, and without one the button has nothing to call.
    TCad_CPS& f = abreEm(atendimento());
    EXPECT_FALSE(f.SpeedButton14()->isEnabled());
}

TEST_F(CadCPSExibicao, gruposDobramEAbremPelaMarca)
{
    TCad_CPS& f = abreEm(atendimento());
    // A fold mark, its group and the height the group has when open; folded, all three shrink to
    // 15.
    const struct {
        QLabel* marca;
        QGroupBox* grupo;
        int aberto;
    } casos[] = {{f.Label137(), f.GrupoAlta(), 100}, {f.Label91(), f.GrupoAns(), 59}, {f.Label92(), f.GrupoOutros(), 115}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aberto);
        EXPECT_EQ(c.marca->text(), "-");
        clica(c.marca);
        EXPECT_EQ(c.marca->text(), "+");
        EXPECT_EQ(c.grupo->maximumHeight(), 15);
        clica(c.marca);
        EXPECT_EQ(c.marca->text(), "-");
        EXPECT_EQ(c.grupo->maximumHeight(), c.aberto);
    }
    // A field another rule had hidden stays hidden when its group opens again.
    f.SpeedButton2()->hide();
    clica(f.Label137());
    EXPECT_TRUE(f.w_Motivo()->isHidden());
    clica(f.Label137());
    EXPECT_FALSE(f.w_Motivo()->isHidden());
    EXPECT_TRUE(f.SpeedButton2()->isHidden());
}

TEST_F(CadCPSExibicao, listaDoDiaListradaNasLinhasImparesEClasseDeRiscoSemTexto)
{
    // The list holds the attendances of the current day, so both rows are dated today; the one
    // opened afterwards is not among the two expected.
    const QDate hoje = QDate::currentDate();
    atendimento({{"A_DATAFAT", dia(hoje)}, {"GRAVIDADE", "O"}, {"ESTADO", 3}});
    atendimento({{"A_DATAFAT", dia(hoje)}, {"GRAVIDADE", "L"}});
    TCad_CPS& f = abreEm(atendimento());
    // Reopened so that the rows are read from the database now, whatever was loaded when the
    // record opened.
    f.ListaPaciente()->close();
    f.ListaPaciente()->open();
    ASSERT_EQ(f.ListaPaciente()->recordCount(), 2);
    // Columns are found by their field's name, so the checks do not depend on the order in which
    // the grid shows them.
    const ui::DataGridModel& m = *f.DBGrid1()->gridModel();
    int gravidade = -1, estado = -1, nome = -1;
    for (int i = 0; i < m.columnCount(); ++i) {
        const QString campo = m.fieldOf(i)->fieldName();
        if (campo == "GRAVIDADE")
            gravidade = i;
        else if (campo == "ESTADO")
            estado = i;
        else if (campo == "A_NOME")
            nome = i;
    }
    ASSERT_GE(gravidade, 0);
    const auto fundo = [&](int linha, int coluna) { return m.data(m.index(linha, coluna), Qt::BackgroundRole).value<QBrush>().color(); };
    const auto tinta = [&](int linha, int coluna) { return m.data(m.index(linha, coluna), Qt::ForegroundRole).value<QBrush>().color(); };
    // Row 0 is the first line and counts as odd, so it is tinted; row 1 is the second and returns
    // no background at all.
    EXPECT_EQ(fundo(0, nome), QColor(191, 228, 242));
    EXPECT_FALSE(m.data(m.index(1, nome), Qt::BackgroundRole).isValid()) << "even rows keep the grid's own drawing";
    EXPECT_EQ(fundo(0, gravidade), QColor(255, 0, 0));
    // Text and background share one colour, which hides the letter and leaves only the risk class
    // visible. This also holds on the second line, where the other cells are not tinted.
    EXPECT_EQ(tinta(0, gravidade), QColor(255, 0, 0));
    EXPECT_EQ(fundo(1, gravidade), QColor(255, 128, 64));
    EXPECT_EQ(tinta(1, gravidade), QColor(255, 128, 64));
    // The state is a picture, the name its text.
    auto& lista = static_cast<TGradeListaCPS&>(*f.DBGrid1());
    EXPECT_FALSE(lista.imagemDaCelula(m.index(0, estado)).isNull());
    EXPECT_TRUE(lista.imagemDaCelula(m.index(0, nome)).isNull());
}

TEST_F(CadCPSExibicao, diagnosticoDeUmNovoAtendimentoLevaAosProcedimentos)
{
    // Supplies a grid under the name by which the procedures are looked up. It is set before the
    // record opens, because that is when the pages are built.
    Ganchos_CadCPS().CriaPaginasConta = [](RegistroAtendimento&, QWidget* tela1, QWidget*) {
        auto* g = new ui::DBGrid(tela1);
        g->setObjectName("GridProcedimento");
    };
    const int pac = support::insertRow(db(), "PACIENTE", {{"A_NOME", "BIA"}}, "CODIGOPAC").toInt();
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(atendimento());
    area->show();
    area->activateWindow();
    // A widget only gets the keyboard focus in an active window, so without this wait the
    // comparisons of focusWidget() would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(area));
    auto* procedimentos = f.findChild<QWidget*>("GridProcedimento");
    db::DataSet& cps = *Dados->CPS1;
    // The focus moves on only for a new attendance that already has a patient; a new one without a
    // patient and a stored one both leave it alone.
    const struct {
        bool inclui;
        int paciente;
        bool vai;
    } casos[] = {{true, pac, true}, {true, 0, false}, {false, pac, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.paciente);
        if (c.inclui) {
            cps.append();
            cps.field("CONVENIO").setValue(kConvenio);
            if (c.paciente)
                cps.field("CODIGOPAC").setValue(c.paciente);
        }
        f.w_Cid10()->setFocus();
        // Both page controls go back to their first page, since the jump in an earlier round may
        // have left another one in front.
        f.PageControl1->setCurrentIndex(0);
        f.PageControl2->setCurrentIndex(0);
        f.w_Cid10Exit();
        EXPECT_EQ(QApplication::focusWidget() == procedimentos, c.vai);
        if (c.inclui)
            cps.cancel();
    }
}

TEST_F(CadCPSExibicao, dataDaSolicitacaoVaziaLevaAoProfissional)
{
    TCad_CPS& f = abreEm(atendimento());
    area->show();
    area->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(area));
    db::DataSet& cps = *Dados->CPS1;
    cps.edit();
    // The handler is called directly after setting the focus, as if the user were leaving the
    // field. With no date the focus goes to the professional.
    f.w_DataSol()->setFocus();
    f.w_DataSolExit();
    EXPECT_EQ(QApplication::focusWidget(), f.w_Medico);
    cps.field("SOLDATA").setValue(dia(QDate(2026, 3, 1)));
    // The focus was moved away by the first call, so it is put back; with a date filled in, the
    // handler must leave it where it is.
    f.w_DataSol()->setFocus();
    f.w_DataSolExit();
    EXPECT_EQ(QApplication::focusWidget(), f.w_DataSol());
    cps.cancel();
}

TEST_F(CadCPSExibicao, situacaoDosLaudosSoNumaInstituicaoMilitar)
{
    const int comLaudo = atendimento(), semLaudo = atendimento(), outro = atendimento();
    // NUMEROORIGEM links a report to its attendance. Status 4 shows as signed and status 3 empties
    // the label.
    support::insertRow(db(), "CPSLAUDO1", {{"NUMEROORIGEM", comLaudo}, {"STATUS", 4}}, "CODIGOCPS");
    support::insertRow(db(), "CPSLAUDO1", {{"NUMEROORIGEM", outro}, {"STATUS", 3}}, "CODIGOCPS");
    db().defaultTransaction().commitRetaining();
    {
        TCad_CPS& f = abreEm(comLaudo);
        EXPECT_TRUE(f.LBLaudo()->isHidden()) << "not a military institution";
        // The first record is closed before the institution type changes, so the second one opens
        // with the new setting.
        TCad_CPS::Destroi();
    }
    empresa({{"TIPOEMPRESA", "4"}});
    TCad_CPS& f = abreEm(outro);
    // The record opens on another attendance first, so the label is tested by moving to the signed
    // one and not just by opening on it.
    Dados->PosicionaNaChave(*Dados->CPS1, comLaudo);
    EXPECT_FALSE(f.LBLaudo()->isHidden());
    EXPECT_EQ(f.LBLaudo()->text(), "Ex. Assinados");
    Dados->PosicionaNaChave(*Dados->CPS1, semLaudo);
    EXPECT_EQ(f.LBLaudo()->text(), "Ex. Assinados") << "without a report the label keeps its text";
    Dados->PosicionaNaChave(*Dados->CPS1, outro);
    EXPECT_EQ(f.LBLaudo()->text(), "");
}

TEST_F(CadCPSExibicao, botoesDaNutricaoSeguemEstadoEDireito)
{
    TCad_CPS& f = abreEm(atendimento());
    QPushButton *altera = new QPushButton(f.tsNutricao), *grava = new QPushButton(f.tsNutricao),
                *cancela = new QPushButton(f.tsNutricao);
    // The three buttons are looked up by name. They are created after the record has opened, so
    // the handler is called by hand to bring them in line.
    altera->setObjectName("AlteraNut");
    grava->setObjectName("GravaNut");
    cancela->setObjectName("CancelaNut");
    db::DataSet& nutricao = *Dados->CPSNUT;
    if (!nutricao.active())
        nutricao.open();
    // While a row is being inserted only saving and cancelling make sense, so the change button is
    // off.
    nutricao.append();
    f.xCPSNUTStateChange();
    EXPECT_FALSE(altera->isEnabled());
    EXPECT_TRUE(grava->isEnabled());
    EXPECT_TRUE(cancela->isEnabled());
    nutricao.cancel();
    f.xCPSNUTStateChange();
    EXPECT_FALSE(altera->isEnabled()) << "without the change right";
    EXPECT_FALSE(grava->isEnabled());
    // The right is granted while the record is open, and the next call already takes it into
    // account.
    direito("Atendimentos Convênios", {{"ALTERAR", "S"}});
    f.xCPSNUTStateChange();
    EXPECT_TRUE(altera->isEnabled());
}

}  // namespace
}  // namespace cadcpsexibicaotest
