// The record's general guide command on a stand-in record: the consultation alone, the
// SP/SADT guide for more, the other-expenses guide only with materials or fees, rentals,
// gases or daily rates, and nothing for an account without charged items.
#include <gtest/gtest.h>

#include "GuiaSADTFixture.h"
#include "billing/tiss_guides/xCadCPSGuias.h"
#include "billing/tiss_guides/xFichaOutrasDespesas.h"
#include "billing/tiss_guides/xFichaTissConsulta_03_00_01.h"
#include "billing/tiss_guides/xFichaTissSADT_03_00_01.h"
#include "billing/tiss_guides/xProntuarioGuias.h"
#include "billing/tiss_guides/xSaidaGuiaTiss.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"

namespace {

// Gives the command fixed answers and ignores its focus, page and discharge calls, so the guides
// sent to the output are the result under test. prontuarioTotal() is true, and no test here
// scripts a question about the professional.
class RegistroGeral : public ProntuarioGuias {
public:
    bool enviaImpressora() const override { return false; }
    bool prontuarioTotal() const override { return true; }
    void mostraSegundaPagina() override {}
    void focaDataSaida() override {}
    void focaGuia() override {}
    void habilitaContaMedica() override {}
    void perguntaDarAlta() override {}
};

class CadCPSGuiasGeral : public guiastest::GuiaSADTTest {
protected:
    // Runs the general command on a new attendance and returns the names of the guides in the
    // order they reached the output. The entries in `atendimento` are joined to the defaults
    // below, which is how a test turns the attendance into a stay.
    QStringList executa(const std::function<void(int cps)>& itens, const QVariantMap& atendimento = {})
    {
        // One test calls this several times, so the items and materials of the previous call are
        // removed first.
        db::exec(db(), QStringLiteral("DELETE FROM CPS2"));
        db::exec(db(), QStringLiteral("DELETE FROM CPS3"));
        plano(9, {{"CONSULTA", 10}, {"SADT", 20}}, {{"VERSAO_SCHEMA", "3.00.01"}});
        const int cps = atendimentoSADT(junta({{"ESPECIALIDADE", "1"}, {"MATRICULA", "99"}, {"IMPRESSO", "N"},
                                               {"PRINCIPAL", "10101012"}, {"A_GUIA", QVariant()}},
                                              atendimento));
        // The callback runs after the attendance is stored because its items need the new key.
        itens(cps);
        QStringList guias;
        // The hook recognises a guide by its concrete type and does not render it. A report of
        // another type would leave no trace in the list.
        SaidaGuiaTiss() = [&](report::Report& guia, bool) {
            if (dynamic_cast<TFichaTissConsulta_03_00_01*>(&guia))
                guias << QStringLiteral("consulta");
            else if (dynamic_cast<TFichaTissSADT_03_00_01*>(&guia))
                guias << QStringLiteral("sadt");
            else if (dynamic_cast<FichaOutrasDespesas*>(&guia))
                guias << QStringLiteral("despesas");
        };
        reabreListas();
        RegistroGeral registro;
        TCad_CPSGuias(*Dados, registro).N9GuiasTISSGeral1Click();
        // The hook holds a reference to the local list, so it must be gone before this function
        // returns.
        SaidaGuiaTiss() = nullptr;
        return guias;
    }
};

TEST_F(CadCPSGuiasGeral, guiasPeloQueAContaCobra)
{
    // Item 208 alone gives the consultation guide. Adding 101 below replaces it with the SP/SADT
    // guide; the two are not both printed.
    EXPECT_EQ(executa([&](int cps) { item(cps, 208, 50); }), QStringList{QStringLiteral("consulta")});
    EXPECT_EQ(executa([&](int cps) {
                  item(cps, 208, 50);
                  item(cps, 101, 30);
              }),
              QStringList{QStringLiteral("sadt")});
    // Item 202 adds the other-expenses guide, and the list comparison also fixes its place after
    // the SP/SADT one. The next case gets the same pair from a material instead, so either is
    // enough.
    EXPECT_EQ(executa([&](int cps) {
                  item(cps, 208, 50);
                  item(cps, 101, 30);
                  item(cps, 202, 5);
              }),
              (QStringList{QStringLiteral("sadt"), QStringLiteral("despesas")}));
    EXPECT_EQ(executa([&](int cps) {
                  item(cps, 208, 50);
                  item(cps, 101, 30);
                  material(cps, QStringLiteral("72140011"), 4);
              }),
              (QStringList{QStringLiteral("sadt"), QStringLiteral("despesas")}));
}

TEST_F(CadCPSGuiasGeral, contaSemItensCobrados)
{
    dialogs.expect(ui::Error, QStringLiteral("Nenhum item a ser cobrado lançado na conta"));
    // The item exists but carries COBRAR 'N', so the account counts as having nothing to charge
    // and no guide is sent.
    EXPECT_TRUE(executa([&](int cps) { item(cps, 101, 30, 20, {{"COBRAR", "N"}}); }).isEmpty());
}

// A stay's items are in its treatment periods: the command says where its guides are printed.
TEST_F(CadCPSGuiasGeral, umInternamentoApontaAContaDeInternamento)
{
    dialogs.expect(ui::Information, QStringLiteral("As guias TISS do internamento são impressas pelo botão "
                                                   "\"Conta de Internamento\", no botão \"TISS\"."));
    // CODIGOPLA 3 makes this a stay. The list would also be empty if the command did nothing at
    // all, so verify() is needed to show that the message really appeared.
    EXPECT_TRUE(executa([](int) {}, {{"CODIGOPLA", 3}}).isEmpty());
    dialogs.verify();
}

}  // namespace
