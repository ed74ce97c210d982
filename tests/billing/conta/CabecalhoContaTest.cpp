// The rest of the outpatient account page: the mat/med grid's keys, Insert leaving the
// other item dataset, the procedure menu before it opens, the body-part choice, F4, the
// SUS tab's frame, and the header handlers of the account side.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>

#include "PaginasContaFixture.h"
#include "billing/sus/xFrLancaAIH.h"
#include "billing/sus/xInsProcedimentoSUS.h"
#include "data/consulta/pickers/xConsultaMedicos.h"
#include "data/consulta/xConsulta.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "reception/record/xRegistroAtendimento.h"
#include "support/pharmacy/xConsultamatMed2.h"

namespace paginascontatest {
namespace {

// Exercises the page's key, menu, tab and field handlers on an account opened through the fixture,
// calling the handlers directly or sending the key, action or tab change that reaches them. Rows
// the page has to find are inserted before abreRegistro, while plan and parameter changes may come
// after it. Answers for modal windows and expected messages are registered before the step that
// raises them. The header, procedure and mat/med datasets are shared through the fixture, so a
// case that leaves one in edit cancels it before the next case.
class CabecalhoConta : public PaginasConta {
protected:
    db::DataSet& cps3() { return *Dados->CPS3; }
};

TEST_F(CabecalhoConta, asTeclasDaGradeDeMatMed)
{
    abreRegistro();
    QStringList abertos;
    // Each answer records which window opened, so the list holds both the choice of window and,
    // for this one, the key it was started with.
    modal.answer<TConsultaMatMed2>([&abertos](TConsultaMatMed2& m) {
        abertos << QStringLiteral("MatMed:") + m.TeclaInicial;
        return 2;
    });
    modal.answer<TConsultaMedicos>([&abertos](TConsultaMedicos&) {
        abertos << QStringLiteral("Medicos");
        return 2;
    });
    modal.answer<TConsulta>([&abertos](TConsulta& c) {
        abertos << QStringLiteral("Consulta:") + c.Label3->text();
        return 2;
    });
    // Showing this page is what opens CPS3; the assertion below stops the test if the grid would
    // have no data to work on.
    conta->PageControl2->setCurrentWidget(conta->TabSheet2);
    ASSERT_TRUE(cps3().active());
    struct Caso {
        int coluna;
        int tecla;
        const char* texto;
        bool insere;
        const char* aberto;
    };
    // A typed letter is handed on in upper case, so "d" on the product column gives "MatMed:D",
    // while F1 hands on an empty text. The third case repeats the first without a row being
    // inserted and must open nothing, as must F1 on the quantity.
    const Caso casos[] = {
        {colmat::CODIGOMM, Qt::Key_F1, "", true, "MatMed:"},
        {colmat::CODIGOMM, Qt::Key_D, "d", true, "MatMed:D"},
        {colmat::CODIGOMM, Qt::Key_F1, "", false, ""},
        {colmat::A_MEDICOS, Qt::Key_Space, " ", true, "Medicos"},
        {colmat::UNIDADENEGOCIO, Qt::Key_F1, "", true, "Consulta:UnidadeNegocio"},
        {colmat::QUANTIDADE, Qt::Key_F1, "", true, ""},
    };
    for (const Caso& c : casos) {
        abertos.clear();
        // One of the cases works in this column, so it has to be visible before the column is
        // selected.
        conta->GridMatMed->mostraColuna(colmat::UNIDADENEGOCIO, true);
        if (c.insere)
            naColuna(*conta->GridMatMed, c.coluna);
        else
            conta->GridMatMed->setSelectedIndex(c.coluna);
        tecla(conta->GridMatMed, c.tecla, QString::fromLatin1(c.texto));
        const QString esperado = QString::fromLatin1(c.aberto);
        // An empty expected text means no window at all, so it is compared with an empty list and
        // not with a list holding one empty string.
        EXPECT_EQ(abertos, esperado.isEmpty() ? QStringList() : QStringList{esperado}) << c.coluna << c.texto;
        // The row a case started is dropped here; otherwise the next case would begin in the
        // middle of an insertion.
        if (cps3().state() != db::State::Browse)
            cps3().cancel();
    }
}

TEST_F(CabecalhoConta, insertNosProcedimentosCancelaOMatMedEmEdicao)
{
    abreRegistro();
    modal.answer<TConsulta>([](TConsulta&) { return 2; });
    cps3().open();
    // This leaves an unsaved mat/med row pending. Insert on the procedure grid has to cancel it,
    // which the return to Browse shows.
    cps3().append();
    tecla(conta->GridProcedimento, Qt::Key_Insert);
    EXPECT_EQ(cps3().state(), db::State::Browse);
}

TEST_F(CabecalhoConta, oMenuDosProcedimentosSegueOPlanoEOParametro)
{
    abreRegistro();
    // The first call sees the plan as the fixture made it. Plan and parameter then change while
    // the record stays open, and the second call must turn both menu entries the other way.
    conta->Menu1Popup();
    EXPECT_TRUE(conta->N20Doppler1->isEnabled());
    EXPECT_FALSE(conta->ExibirAutorizao1->isEnabled());
    convenio({{"TABCBHPM", 3}});
    parametro(QStringLiteral("habilitaColunaAutoriz"), QStringLiteral("S"));
    conta->Menu1Popup();
    EXPECT_FALSE(conta->N20Doppler1->isEnabled());
    EXPECT_TRUE(conta->ExibirAutorizao1->isEnabled());
}

TEST_F(CabecalhoConta, aParteDoCorpoEscolhidaVaiAoItem)
{
    const int s = servico(QStringLiteral("40301010"), {{"CH", 10.0}});
    // Two body parts for the same service are what later give the group its two radio buttons.
    for (const char* nome : {"DIREITO", "ESQUERDO"})
        support::insertRow(db(), "SERVICOSPARTE", {{"CODIGOSERV", s}, {"NOME", nome}}, "INDICE");
    abreRegistro();
    cad->xmostrarpartes = QStringLiteral("S");
    lanca(QStringLiteral("40301010"));
    // The handler is called directly once the item exists, since the buttons are built for the
    // current item's service.
    conta->xCPS2DataChange();
    const QList<QRadioButton*> partes = conta->RadioGroup1->findChildren<QRadioButton*>();
    ASSERT_EQ(partes.size(), 2);
    EXPECT_FALSE(conta->RadioGroup1->isHidden());
    // The second button stands for the second part inserted, ESQUERDO. Checking it writes the name
    // to the item's field at once, before any post.
    partes.at(1)->setChecked(true);
    EXPECT_EQ(item("PARTES").asString(), "ESQUERDO");
}

TEST_F(CabecalhoConta, f4AbreAInclusaoSUSSoComOCabecalhoGravado)
{
    abreRegistro();
    modal.answer<TInsProcedimentoSUS>([](TInsProcedimentoSUS&) { return 2; });
    // With the header in edit the action must do nothing; after the cancel the same action opens
    // the window, so the count goes from 0 to 1.
    cps1().edit();
    conta->ActInsProcedimentoSUS->trigger();
    EXPECT_EQ(modal.count<TInsProcedimentoSUS>(), 0);
    cps1().cancel();
    conta->ActInsProcedimentoSUS->trigger();
    EXPECT_EQ(modal.count<TInsProcedimentoSUS>(), 1);
    EXPECT_EQ(conta->ActInsProcedimentoSUS->shortcut(), QKeySequence(Qt::Key_F4));
}

TEST_F(CabecalhoConta, aAbaSUSCarregaAsAIHsDoAtendimento)
{
    abreRegistro();
    ASSERT_NE(conta->FrLancaAIH1, nullptr);
    EXPECT_EQ(conta->FrLancaAIH1->parentWidget(), conta->tsAIH);
    conta->PageControl2->setCurrentWidget(conta->tsAIH);
    EXPECT_TRUE(conta->FrLancaAIH1->CPSSUSAIH->active());
    // Opened by hand so that leaving the tab has something to close.
    conta->FrLancaAIH1->AIHPROC->open();
    conta->PageControl2->setCurrentWidget(conta->TabSheet1);
    EXPECT_FALSE(conta->FrLancaAIH1->AIHPROC->active());
}

TEST_F(CabecalhoConta, oTipoDeAtendimentoTISSDesconhecidoERecusado)
{
    support::insertRow(db(), "TISS110", {{"CODIGO", "04"}, {"DESCRICAO", "CONSULTA"}});
    abreRegistro();
    struct Caso {
        const char* kct;
        const char* tipo;
        bool aceita;
    };
    // With KCTPATENDTISS at "1" the type must exist in TISS110, which holds "04" here, so "99" is
    // refused; an empty type passes. With "0" there is no lookup and the same "99" is accepted.
    const Caso casos[] = {{"1", "99", false}, {"1", "04", true}, {"1", "", true}, {"0", "99", true}};
    for (const Caso& c : casos) {
        convenio({{"KCTPATENDTISS", c.kct}});
        cps1().edit();
        cps1().field("TIPOATENDIMENTOTISS").setValue(QString::fromLatin1(c.tipo));
        if (!c.aceita)
            dialogs.expect(ui::Error, QStringLiteral("Valor inválido para o campo"));
        EXPECT_EQ(conta->DBEdit18Exit(), c.aceita) << c.kct << c.tipo;
        if (!c.aceita) {
            // A refused type is also cleared from the field, not left for the user to correct.
            EXPECT_TRUE(cps1().field("TIPOATENDIMENTOTISS").isNull());
        }
        cps1().cancel();
    }
}

TEST_F(CabecalhoConta, limparADataDeAutorizacaoEOAvisoDeApropriar)
{
    abreRegistro({{"DATAAUTORIZA", dia(referencia())}});
    conta->SpeedButton55Click();
    EXPECT_TRUE(cps1().field("DATAAUTORIZA").isNull());
    cps1().cancel();
    // The test supplies the check box itself, as a child of the record window under this object
    // name. Unchecked, entering it says nothing; checked, it shows the warning.
    auto* apropriar = new QCheckBox(QStringLiteral("Apropriar-se do CPS"), cad);
    apropriar->setObjectName(QStringLiteral("cbApropriar"));
    conta->cbApropriarEnter();
    apropriar->setChecked(true);
    dialogs.expect(ui::Warning, QStringLiteral("Para se apropriar do CPS basta dá um duplo clique na listagem abaixo"));
    conta->cbApropriarEnter();
}

TEST_F(CabecalhoConta, oHistoricoDoPacienteMostraONomeDoServico)
{
    servico(QStringLiteral("40301010"), {{"CH", 10.0}, {"A_NOME", "HEMOGRAMA"}});
    abreRegistro();
    lanca(QStringLiteral("40301010"));
    db::DataSet& historico = *cad->Procedimentos;
    // The query is closed before its parameter changes and opened again so that it runs for this
    // patient.
    historico.close();
    historico.param(QStringLiteral("CODIGOPAC")).setValue(contatest::kPaciente);
    historico.open();
    ASSERT_FALSE(historico.isEmpty());
    EXPECT_EQ(historico.field("NOMESERVICO").asString(), "HEMOGRAMA");
    EXPECT_EQ(historico.field("CODAMBSERV").asString().trimmed(), "40301010");
}

}  // namespace
}  // namespace paginascontatest
