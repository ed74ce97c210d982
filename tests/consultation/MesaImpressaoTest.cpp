// The attendance sheet from the desk: its checks, the blanks of empty sections, the
// installation's layout, the triage summary and the copy for the signature.
#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include "MesaFixture.h"
#include "consultation/xEncaminhamento.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBLookupComboBox.h"

namespace {
namespace WS_UNIDADE {

using mesatest::MesaTest;

// Runs the desk's attendance-sheet commands against the test database and inspects what reaches
// the print hook. SetUp swaps the hook for one that stores each request in pedidos, so nothing is
// printed and a refused print shows up as a list that did not grow. The tests insert an
// attendance, create the desk, position it on that row and then fire an action or call its click
// handler. What the command wrote is read back from CPS1 by key. The layout choice, the triage
// text and its rebuild rule are also called directly as static functions, without a desk.
class MesaImpressao : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        Ganchos_CPSMed().ImprimeFichaAtendimento = [this](TCad_CPSMed&, const PedidoFichaAtendimento& p) {
            pedidos.append(p);
        };
    }
    void TearDown() override
    {
        TEncaminhamento::Destroi();
        MesaTest::TearDown();
    }
    // Inserts an attendance that passes both the diagnosis and the complaint check and returns its
    // key. Entries in colunas replace the defaults, and an invalid QVariant empties the column:
    // {{"A_CID", QVariant()}} gives a row whose only gap is the diagnosis.
    int completo(const QVariantMap& colunas = {})
    {
        return atendimento(junta({{"A_CID", "J00"}, {"ATENDIMENTO", "TOSSE"}, {"ANTECEDENTE", "NADA"},
                                  {"EXAME", "BEG"}, {"RESULTADO", "-"}, {"TRATAMENTO", "REPOUSO"}},
                                 colunas));
    }
    // Reads the stored row, not the desk's dataset. The parameter hides the inherited method of
    // the same name, so the this-> is needed.
    QVariant de(int c, const char* coluna) { return this->coluna("CPS1", coluna, "CODIGOCPS", c); }
    QList<PedidoFichaAtendimento> pedidos;
};

TEST_F(MesaImpressao, theFirstLayoutRuleThatAppliesIsPrinted)
{
    const struct {
        const char* parametro;   // nullptr: none
        bool doUsuario;
        LeiauteFicha leiaute;
    } casos[] = {
        {"Ficha_CPSMed_TUPAa", false, LeiauteFicha::TUPAa},
        {"oftalmoUsuario", true, LeiauteFicha::Oftalmo},
        {"FichaUnidadePareada", false, LeiauteFicha::UPAaPareada},
        {"ImprimeFichacomClasseR", false, LeiauteFicha::UPA},
        {"FichaUnidadeEmergencia", false, LeiauteFicha::UPA},
        {"ToLife", false, LeiauteFicha::UPA},
        {nullptr, false, LeiauteFicha::Padrao},
    };
    for (const auto& c : casos) {
        // Parameters and user settings are both emptied on each pass; a rule left from the
        // previous case could win over the one under test.
        limpaParametros();
        db::exec(db(), "DELETE FROM USUARIOCONFIG");
        if (c.parametro && c.doUsuario)
            parametroUsuario(c.parametro, "S");
        else if (c.parametro)
            parametro(c.parametro, "S");
        const int a = completo();
        // The previous desk goes first, so the new one is built under this case's parameter.
        mesa.reset();
        TCad_CPSMed& m = criaMesa();
        posiciona(a);
        pedidos.clear();
        m.FichadoAtendimento1()->trigger();
        // Stops the test here if nothing was recorded, because the next lines index pedidos[0].
        ASSERT_EQ(pedidos.size(), 1) << (c.parametro ? c.parametro : "nenhum");
        EXPECT_EQ(pedidos[0].leiaute, c.leiaute) << (c.parametro ? c.parametro : "nenhum");
        EXPECT_FALSE(pedidos[0].direto);
    }
    // Rules that both apply: the earlier one wins.
    EXPECT_EQ(TCad_CPSMed::EscolheLeiauteFicha(true, true, true, true), LeiauteFicha::TUPAa);
    // With the first two flags off the third one decides, although the fourth is on as well.
    EXPECT_EQ(TCad_CPSMed::EscolheLeiauteFicha(false, false, true, true), LeiauteFicha::UPAaPareada);
}

TEST_F(MesaImpressao, theFreeTextProfessionalGetsTheStandardSheetWithoutHeadingsAndTheZeroItemPrints)
{
    db::exec(db(), "UPDATE MEDICOS SET BRANCO = 'S' WHERE A_MEDICOS = :M", {{"M", kMedico}});
    // Closed so that the next opening reads the changed BRANCO; an open dataset could still hold
    // the old row.
    Dados->PesquisaMed->close();
    const int a = completo();
    TCad_CPSMed& m = criaMesa();
    posiciona(a);
    m.FichadoAtendimento0()->trigger();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].leiaute, LeiauteFicha::Padrao);
    EXPECT_FALSE(pedidos[0].comCabecalhos);
    // This action prints directly, whereas FichadoAtendimentoClick(0) in the other tests is the
    // preview: the 0 in the action's name is not the handler's argument.
    EXPECT_TRUE(pedidos[0].direto);
}

TEST_F(MesaImpressao, theDiagnosisAndTheComplaintAreRequiredAndEmptySectionsBecomeOneBlank)
{
    const int semCid = completo({{"A_CID", QVariant()}});
    TCad_CPSMed& m = criaMesa();
    posiciona(semCid);
    dialogs.expect(ui::Error, "É necessário o preenchimento do CID\rAntes de imprimir atendimento");
    m.FichadoAtendimentoClick(0);
    dialogs.verify();
    EXPECT_TRUE(pedidos.isEmpty());

    // The diagnosis is filled here, so the command gets past that check and stops at the
    // complaint.
    const int semQueixa = completo({{"ATENDIMENTO", QVariant()}});
    posiciona(semQueixa);
    dialogs.expect(ui::Error, "É necessário o preenchimento da queixa do paciente");
    m.FichadoAtendimentoClick(0);
    dialogs.verify();
    EXPECT_TRUE(pedidos.isEmpty());

    const int vazios = completo({{"ANTECEDENTE", QVariant()}, {"EXAME", QVariant()}, {"TRATAMENTO", QVariant()}});
    posiciona(vazios);
    m.FichadoAtendimentoClick(0);
    EXPECT_EQ(pedidos.size(), 1);
    // Null sections are stored as a single space in the attendance itself, not just on the sheet.
    // RESULTADO already holds "-" and must stay as it is.
    for (const char* c : {"ANTECEDENTE", "EXAME", "TRATAMENTO"})
        EXPECT_EQ(de(vazios, c).toString(), " ") << c;
    EXPECT_EQ(de(vazios, "RESULTADO").toString(), "-");
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);

    // With "N" the diagnosis may be missing.
    limpaParametros();
    parametro("ExigeCIDAtendimentoProf", "N");
    mesa.reset();
    TCad_CPSMed& n = criaMesa();
    posiciona(semCid);
    n.FichadoAtendimentoClick(0);
    // Two requests in total: the one for vazios above and this one, for the same row that was
    // refused at the start.
    EXPECT_EQ(pedidos.size(), 2);
}

TEST_F(MesaImpressao, anAttendanceTheRulesKeepClosedStillPrints)
{
    // The empty EXAME makes the command want to write its blank, and FATURA 12 makes the
    // attendance refuse the edit. Without the empty section the refusal would not be provoked.
    const int a = completo({{"EXAME", QVariant()}, {"FATURA", 12}});
    TCad_CPSMed& m = criaMesa();
    posiciona(a);
    dialogs.expect(ui::Error, "Impossivel Modificar/Excluir C.P.S.\rCPS em lote de fatura. Lote:12");
    m.FichadoAtendimentoClick(0);
    dialogs.verify();
    // The refused edit costs only the blank: the sheet is still requested, EXAME stays null and
    // the dataset is not left in edit state.
    EXPECT_EQ(pedidos.size(), 1);
    EXPECT_TRUE(de(a, "EXAME").isNull());
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
}

TEST_F(MesaImpressao, theTriageSummaryText)
{
    // Mixes the cases the text must handle: values with outer spaces are trimmed, nulls (RF, HTG,
    // HABITOVIDA3) drop out together with their label, 38.5 is written as 38,5 and 70.0 as 70.
    const QVariantMap obs{{"CG_SINTOMA", "FEBRE"},   {"CG_MEDICACAOUSO", " DIPIRONA "}, {"CG_ALERGIA", "AAS "},
                          {"CG_ESCALADEDOR", 3},      {"PA", "12x8"},                   {"FC", 88},
                          {"RF", QVariant()},         {"SP02", 97},                     {"TEMP", 38.5},
                          {"HTG", QVariant()},        {"PESO", 70.0},                   {"ALTURA", 175},
                          {"CG_HABITOVIDA", "S"},     {"HABITOVIDA2", "S"},             {"HABITOVIDA3", QVariant()}};
    EXPECT_EQ(TCad_CPSMed::ResumoTriagem(obs),
              QStringLiteral("Sintoma:FEBRE, Medicamento em Uso:DIPIRONA, Alergia Medicamentosa:AAS\r\n"
                             "Escala de Dor:Dor média, Pressão Arterial:12x8, Fc(bpm):88, Spo2(%):97, "
                             "Temp(Cº):38,5, Peso (Kg):70, Altura(cm):175,  Tabagismo:SIM,  Etilismo:SIM "));
    QVariantMap semDor = obs;
    // Level 3 gave "Dor média", but 7 has no wording, so the whole pain entry disappears. An empty
    // PA is dropped just like a null one.
    semDor["CG_ESCALADEDOR"] = 7;
    semDor["PA"] = "";
    const QString t = TCad_CPSMed::ResumoTriagem(semDor);
    EXPECT_FALSE(t.contains("Escala de Dor"));
    EXPECT_FALSE(t.contains("Pressão Arterial"));
    EXPECT_EQ(TCad_CPSMed::ResumoTriagem({}), QString());
}

TEST_F(MesaImpressao, theTriageSummaryIsRebuiltUntilTheSixtiethDayAndNeverOverAnImport)
{
    const QDate hoje(2026, 12, 15);
    const struct {
        const char* atual;
        int dias;
        bool importacao;
        bool refaz;
    } casos[] = {{"", 90, false, true},   {"PA 12x8", 59, false, true}, {"PA 12x8", 60, false, false},
                 {"  ", 60, false, true}, {"PA 12x8", 1, true, false},  {"", 1, true, true}};
    // Counted back from 15 December, 59 days is 17 October and still rebuilds, while 60 days is 16
    // October and does not. A blank summary is rebuilt at any of the ages tried, even with an
    // import; an existing one is kept under an import after just one day.
    for (const auto& c : casos)
        EXPECT_EQ(TCad_CPSMed::RefazResumoTriagem(c.atual, hoje.addDays(-c.dias), hoje, c.importacao), c.refaz)
            << c.atual << c.dias << c.importacao;

    // On the sheet: written into the attendance before the emergency layout prints.
    parametro("ImprimeFichacomClasseR", "S");
    const int a = completo();
    support::insertRow(db(), "CPSOBS", {{"CODIGOCPS", a}, {"CG_SINTOMA", "DOR"}, {"CG_ESCALADEDOR", 0}});
    TCad_CPSMed& m = criaMesa();
    posiciona(a);
    m.FichadoAtendimentoClick(0);
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].leiaute, LeiauteFicha::UPA);
    // Pain level 0 is a real value with its own wording, not a missing one. The closing comma and
    // space belong to the expected text.
    EXPECT_EQ(de(a, "TOLIFE").toString(), "Sintoma:DOR, Escala de Dor:Sem dor, ");
    EXPECT_TRUE(m.vemimpressao());
}

TEST_F(MesaImpressao, theSignaturesPrintWritesItsCopyIntoTheRecordFolder)
{
    QTemporaryDir raiz, assinados;
    parametro("Ficha_CPSMed_TUPAa", "S");
    parametro("pasta_prontuario", raiz.path());
    // The assinados subfolder does not exist yet; the command has to create it along with the
    // attendance's own folder.
    parametro("pasta_prontuario_assinado", assinados.path() + "/assinados");
    const int a = completo();
    TCad_CPSMed& m = criaMesa();
    posiciona(a);
    m.FichadoAtendimentoClick(7);
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_TRUE(pedidos[0].direto);
    const QString c = QString::number(a);
    // Both sides are normalised so that doubled separators do not matter. For key 15 the path ends
    // in prontuario_15/atendimento_15.pdf.
    EXPECT_EQ(QDir::cleanPath(pedidos[0].arquivoPDF),
              QDir::cleanPath(raiz.path() + "/prontuario_" + c + "/atendimento_" + c + ".pdf"));
    EXPECT_TRUE(QDir(assinados.path() + "/assinados/prontuario_" + c).exists());
    // The preview makes no copy.
    m.FichadoAtendimentoClick(0);
    // The list was not cleared, so index 1 is the preview's request.
    EXPECT_TRUE(pedidos[1].arquivoPDF.isEmpty());
}

TEST_F(MesaImpressao, theReferralSavesOrCancelsTheAttendancesTwoColumns)
{
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "CAR"}, {"NOME", "CARDIOLOGIA"}, {"CLASSIFICACAO", "S"}});
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "DER"}, {"NOME", "DERMATOLOGIA"}, {"ATIVO", "N"},
                                               {"CLASSIFICACAO", "S"}});
    const int a = completo();
    TCad_CPSMed& m = criaMesa();
    posiciona(a);
    modal.answer<TEncaminhamento>([](TEncaminhamento& d) {
        // Both specialties are classified, but DER has ATIVO = 'N', which leaves CAR alone in the
        // list.
        EXPECT_EQ(d.Especialidades->recordCount(), 1);
        d.w_Especialidade->selectKey("CAR");
        d.SalvarClick();
    });
    m.BotaoEncaminhamento()->click();
    EXPECT_EQ(de(a, "ESPECIALIDADE").toString().trimmed(), "CAR");
    modal.answer<TEncaminhamento>([](TEncaminhamento& d) {
        // The reason is typed into the open dataset and then cancelled, so the stored column must
        // still be null.
        Dados->CPS1->edit();
        Dados->CPS1->field("MOTIVOENCAMINHAMENTO").setValue("AVALIAR");
        d.CancelarClick();
    });
    m.BotaoEncaminhamentoClick();
    EXPECT_TRUE(de(a, "MOTIVOENCAMINHAMENTO").isNull());
}

}  // namespace WS_UNIDADE
}  // namespace
