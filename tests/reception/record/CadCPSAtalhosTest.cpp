// Field and shortcut handlers of the attendance record: the plan picker on F1, the bed list,
// the responsible-person boxes of "Resp./Obs", "Preencher Alta" and the observation shortcut.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "CadCPSRegistroFixture.h"
#include "data/xDados.h"
#include "data/xJanelaPrincipal.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRichEdit.h"

namespace cadcpsatalhostest {
namespace {

using registrocpstest::CadCPSRegistro;

using CadCPSAtalhos = CadCPSRegistro;

TEST_F(CadCPSAtalhos, f1NoProdutoEscolheOPlano)
{
    support::insertRow(db(), "CONVPLANO", {{"CODIGO", 31}, {"CONVENIO", kConvenio}, {"DESCRICAO", "EXECUTIVO"}});
    support::insertRow(db(), "CONVPLANO", {{"CODIGO", 32}, {"CONVENIO", kConvenio}, {"DESCRICAO", "BASICO"}});
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(atendimento({{"PLANO", 31}, {"PRODUTO", "P1"}}));
    db::DataSet& cps = *Dados->CPS1;
    int abertos = 0;
    // Captured by reference, so one registered answer serves both rounds. It first returns 2, a
    // cancel that leaves plan 31, and after the flag is set it moves to plan 32 and returns 1 to
    // accept.
    bool escolhe = false;
    modal.answer<TConsulta>([&](TConsulta& c) {
        ++abertos;
        EXPECT_EQ(c.Label3->text(), "Plano");
        if (!escolhe)
            return 2;
        EXPECT_TRUE(c.listaMostrada()->locate("CODIGO", 32));
        return 1;
    });
    // While the record is only browsed, F1 must not open the list at all. A plan picked there
    // would have no edit to go into.
    QTest::keyClick(f.w_ProdutoPSF(), Qt::Key_F1);
    EXPECT_EQ(abertos, 0) << "browsing";

    cps.edit();
    QTest::keyClick(f.w_Plano(), Qt::Key_F1);
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(cps.field("PLANO").asInteger(), 31) << "cancelled";

    escolhe = true;
    // F1 in the product box picks the plan as well: PLANO changes to 32 and the product text "P1"
    // is left alone.
    QTest::keyClick(f.w_ProdutoPSF(), Qt::Key_F1);
    EXPECT_EQ(cps.field("PLANO").asInteger(), 32);
    EXPECT_EQ(cps.field("PRODUTO").asString(), "P1");
    cps.cancel();
}

TEST_F(CadCPSAtalhos, preencherAltaSoEmEdicao)
{
    TCad_CPS& f = abreEm(atendimento());
    db::DataSet& cps = *Dados->CPS1;
    const QDateTime antes = cps.field("A_DATA").asDateTime();
    // Outside an edit the handler raises a data error before anything changes, and the old date is
    // compared to confirm it. Inside an edit the same button fills in today.
    EXPECT_THROW(f.SpeedButton35Click(), db::DataError);
    EXPECT_EQ(cps.field("A_DATA").asDateTime(), antes);
    cps.edit();
    f.SpeedButton35()->click();
    EXPECT_EQ(cps.field("A_DATA").asDateTime().date(), QDate::currentDate());
    // What it filled is on screen beside it.
    EXPECT_EQ(f.w_DataFatura()->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    cps.cancel();
}

// The discharge boxes hold their whole date and time.
// The main window names the attendance the record shows; while a new one is typed it names
// none, so its side buttons open no desk for the patient shown before; once stored, the new one.
TEST_F(CadCPSAtalhos, janelaPrincipalSegueOAtendimentoDoRegistro)
{
    // This value and the banner text below it are ones the record does not send. A hook that was
    // never called can thus be told from one called with 0 or an empty name.
    int atual = -1;
    QString banner = QStringLiteral("(nada)");
    // Keeps a copy of the global hooks, which is put back at the end. The lambdas refer to local
    // variables, so they must not stay installed after the test returns.
    const GanchosJanelaPrincipal antes = JanelaPrincipal();
    JanelaPrincipal().FixaPacienteAtual = [&](int c) { atual = c; };
    JanelaPrincipal().MostraNomePaciente = [&](const QString& t) { banner = t; };
    const int a = atendimento();
    area->show();
    TCad_CPS& f = abreEm(a);
    QApplication::processEvents();
    f.DataSourceDataChange(nullptr);
    EXPECT_EQ(atual, a);
    EXPECT_EQ(banner, QStringLiteral("ANA, Atendimento:") + QString::number(a));
    // A record being typed has no number yet, so the hooks get 0 and an empty banner. Cancelling
    // returns to the earlier attendance and must name it again.
    Dados->CPS1->append();
    EXPECT_EQ(atual, 0);
    EXPECT_EQ(banner, QString());
    Dados->CPS1->cancel();
    EXPECT_EQ(atual, a);
    JanelaPrincipal() = antes;
}

TEST_F(CadCPSAtalhos, caixasDaAltaCabemDataEHora)
{
    TCad_CPS& f = abreEm(atendimento());
    // The width is measured in each box's own font, so the check holds whatever font the platform
    // uses. The time box is held to a full date and time, since it shows both.
    for (ui::DBEdit* e : {f.w_DataSaida, f.w_DataFatura()})
        EXPECT_GE(e->minimumWidth(), e->fontMetrics().horizontalAdvance("00/00/0000")) << e->objectName().toStdString();
    EXPECT_GE(f.w_HoraSaida()->minimumWidth(), f.w_HoraSaida()->fontMetrics().horizontalAdvance("00/00/0000 00:00:00"));
}

// The boxes exist once and change parent with the selected tab. They do not all go to the same
// place: the two groups move into PanelAcompanhante, while the text box moves to TabSheet6.
TEST_F(CadCPSAtalhos, caixasDoResponsavelVaoParaRespObsEVoltam)
{
    TCad_CPS& f = abreEm(atendimento());
    area->show();
    f.PageControl1->setCurrentWidget(f.Tela2());
    f.PageControl3()->setCurrentWidget(f.Acompanhante());
    EXPECT_EQ(f.GroupBox3()->parentWidget(), f.Acompanhante());
    EXPECT_EQ(f.GroupBox2()->parentWidget(), f.Acompanhante());
    EXPECT_EQ(f.DBRichEdit3()->parentWidget(), f.Acompanhante());
    f.PageControl3()->setCurrentWidget(f.TabSheet9());
    EXPECT_EQ(f.GroupBox3()->parentWidget(), f.PanelAcompanhante());
    EXPECT_EQ(f.GroupBox2()->parentWidget(), f.PanelAcompanhante());
    EXPECT_EQ(f.DBRichEdit3()->parentWidget(), f.TabSheet6());
}

TEST_F(CadCPSAtalhos, listaDeLeitosSoOsAtivosDaAla)
{
    support::insertRow(db(), "ALAS", {{"A_ALA", 2}, {"A_NOME", "ALA B"}});
    support::insertRow(db(), "ALAS", {{"A_ALA", 3}, {"A_NOME", "ALA C"}});
    // Bed 11 has no A_ATIVO value and still counts as active, so just an explicit "N" excludes
    // one. Bed 14 is active but in another ward. Bed 12 is inserted before 11, so the expected
    // order 11, 12 shows that the list is sorted.
    const struct {
        int leito, ala;
        QVariant ativo;
    } leitos[] = {{12, 2, "S"}, {11, 2, QVariant()}, {13, 2, "N"}, {14, 3, "S"}};
    for (const auto& l : leitos)
        support::insertRow(db(), "LEITOS", {{"LEITO", l.leito}, {"A_GRUPO", l.ala}, {"A_ATIVO", l.ativo},
                                            {"A_NOME", QString::number(l.leito)}});
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(atendimento({{"A_ALA", 2}}));
    // The list is filled when the bed box is entered, so the handler runs before the rows are
    // read.
    f.w_LeitoEnter();
    QList<int> lista;
    for (f.Leitos()->first(); !f.Leitos()->eof(); f.Leitos()->next())
        lista << f.Leitos()->field("LEITO").asInteger();
    EXPECT_EQ(lista, (QList<int>{11, 12}));
}

TEST_F(CadCPSAtalhos, atalhoParaObservacao)
{
    TCad_CPS& f = abreEm(atendimento());
    f.sbAtalhoObservacao()->click();
    // The shortcut has to switch two levels, the outer page and the tab inside it.
    EXPECT_EQ(f.PageControl1->currentWidget(), f.Tela2());
    EXPECT_EQ(f.PageControl3()->currentWidget(), f.TabSheet9());
}

TEST_F(CadCPSAtalhos, triagemSoParaEmergenciaSalvaDeQuemTem14Anos)
{
    const QDate data(2026, 3, 2);
    // Age counts on the date of the attendance, not on the day of the run: born on 2 March 2012
    // the patient is 14 that day, born one day later still 13. The remaining rows are old enough
    // and fail on type, open edit or parameter alone.
    const struct {
        const char* nome;
        int tipo;
        QDate nascimento;
        bool editando;
        const char* parametro;
        bool visivel;
    } casos[] = {
        {"14 anos", 2, data.addYears(-14), false, "S", true},
        {"13 anos", 2, data.addYears(-14).addDays(1), false, "S", false},
        {"ambulatorio", 1, data.addYears(-30), false, "S", false},
        {"em edicao", 2, data.addYears(-30), true, "S", false},
        {"sem o parametro", 2, data.addYears(-30), false, "N", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        trocaParametro(QStringLiteral("LancaMarcacaoEmerg"), QString::fromLatin1(c.parametro));
        const int pac = support::insertRow(db(), "PACIENTE", {{"A_NOME", "ANA"}, {"NASC", dia(c.nascimento)}},
                                           "CODIGOPAC").toInt();
        TCad_CPS& f = abreEm(insereAtendimento(pac, kMedico, data, {{"CODIGOPLA", c.tipo}}));
        if (c.editando)
            Dados->CPS1->edit();
        f.ValidaLancMarcEmg();
        // isHidden() reports whether the button itself was hidden, so the answer does not depend
        // on its page being on screen.
        EXPECT_EQ(!f.bbLanMarcaEmerg()->isHidden(), c.visivel);
        // Ends the edit left open by the "em edicao" case before the next attendance is opened.
        Dados->CPS1->cancel();
    }
}

}  // namespace
}  // namespace cadcpsatalhostest
