// The totals under the record's pages follow the account's items: when the account is
// shown, after it is priced again and after an item is entered or removed; they and the
// record's grids read as the clerk reads amounts and codes.
#include "PaginasContaFixture.h"
#include "billing/conta/xGradeConta.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "reception/record/xRegistroAtendimento.h"
#include "reception/record/xRegistroAtendimentoTeste.h"

namespace paginascontatest {
namespace {

class TotaisConta : public PaginasConta {
protected:
    double guardado() { return coluna("CPS1", "VALORTOTAL", "CODIGOCPS", codigocps).toDouble(); }
    // What the total box under the pages shows, as a number.
    double naTela() { return QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(RegistroAtendimentoTeste(*cad).DBEdit2->text().remove('.')); }
    void reabreItens()
    {
        cps2().close();
        cps2().open();
    }
};

// A concluded consultation whose item was stored at 150 while the account's totals were
// never written: showing the account totals it.
TEST_F(TotaisConta, aContaMostradaTotalizaSeusItens)
{
    const int consulta = servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    abreRegistro({{"VALORTOTAL", 0.0}});
    itemDireto(codigocps, QStringLiteral("10101012"), consulta, {{"VALOR", 150.0}});
    itemDireto(codigocps, QStringLiteral("10101012"), consulta, {{"VALOR", 40.0}, {"COBRAR", "N"}});
    db().defaultTransaction().commitRetaining();
    const int outro = atendimento();
    Dados->PosicionaNaChave(*Dados->CPS1, outro);
    // The user goes to the account by its key, as the record's "Ir Para" asks it.
    dialogs.expectInput("Codigo...", QString::number(codigocps));
    RegistroAtendimentoTeste(*cad).BotaoCodigoClick();
    dialogs.verify();
    ASSERT_EQ(RegistroAtendimentoTeste(*cad).DBEdit1->text().trimmed(), QString::number(codigocps));
    EXPECT_DOUBLE_EQ(guardado(), 150.0);
    EXPECT_DOUBLE_EQ(naTela(), 150.0);
}

TEST_F(TotaisConta, aContaRecalculadaMostraONovoTotal)
{
    const int consulta = servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    abreRegistro();
    itemDireto(codigocps, QStringLiteral("10101012"), consulta);
    reabreItens();
    dialogs.expect(ui::Warning, QStringLiteral("Tem certeza que deseja recalcular o CPS?"), ui::Button::Yes);
    dialogs.expect(ui::Information, QStringLiteral("Calculo Realizado com Exito"));
    conta->SpeedButton30Click();
    dialogs.verify();
    EXPECT_DOUBLE_EQ(guardado(), 50.0);
    EXPECT_DOUBLE_EQ(naTela(), 50.0);
}

TEST_F(TotaisConta, oItemLancadoOuExcluidoMudaOTotalEAGradeFicaNaLinha)
{
    const int consulta = servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    abreRegistro();
    const int primeiro = itemDireto(codigocps, QStringLiteral("10101012"), consulta, {{"VALOR", 30.0}});
    reabreItens();
    db::DataSet& itens = cps2();
    itens.append();
    itens.field("CODIGOAMB").setValue(QStringLiteral("10101012"));
    itens.post();
    const QVariant lancado = itens.field("INDICE").value();
    EXPECT_DOUBLE_EQ(guardado(), 80.0);
    EXPECT_DOUBLE_EQ(naTela(), 80.0);
    EXPECT_EQ(itens.field("INDICE").value(), lancado) << "the grid stays on the item entered";

    ASSERT_TRUE(itens.locate("INDICE", primeiro));
    dialogs.expect(ui::Confirmation, QStringLiteral("Eliminar o Registro?"), ui::Button::Yes);
    itens.remove();
    dialogs.verify();
    EXPECT_DOUBLE_EQ(guardado(), 50.0);
    EXPECT_DOUBLE_EQ(naTela(), 50.0);
}

// A mat/med item entered on the account shows in its grid the product's class as its code
// and its total, and the totals under the pages read in reais: "7,20", not "7,2".
TEST_F(TotaisConta, oMatMedLancadoMostraCodigoETotalEOsTotaisEmReais)
{
    produtoMatMed(7001);
    support::insertRow(db(), "MATMEDCONV", {{"CONVENIO", contatest::kConvenio}, {"CODIGOMM", 7001}, {"VALOR", 2.4}});
    abreRegistro();
    db::DataSet& cps3 = *Dados->CPS3;
    if (!cps3.active())
        cps3.open();
    cps3.append();
    cps3.field(QStringLiteral("CODIGOMM")).setAsInteger(7001);
    cps3.field(QStringLiteral("QUANTIDADE")).setAsInteger(3);
    cps3.post();
    TGradeConta* g = conta->GridMatMed;
    const auto celula = [g](int coluna) { return g->model()->data(g->model()->index(0, coluna)).toString(); };
    EXPECT_EQ(celula(colmat::CODIGOMM), QStringLiteral("7001"));
    EXPECT_EQ(celula(colmat::A_CODAMB), QStringLiteral("72140046"));
    EXPECT_EQ(celula(colmat::UNITARIO), QStringLiteral("2,40"));
    EXPECT_EQ(celula(colmat::TOTAL), QStringLiteral("7,20"));
    EXPECT_EQ(coluna("CPS3", "A_CODAMB", "CODIGOCPS", codigocps).toString(), QStringLiteral("72140046"));
    EXPECT_EQ(RegistroAtendimentoTeste(*cad).DBEdit5->text(), QStringLiteral("7,20"));
    EXPECT_EQ(RegistroAtendimentoTeste(*cad).DBEdit2->text(), QStringLiteral("0,00"));
}

// The account's totals and its discount read as the clerk writes amounts.
TEST_F(TotaisConta, osTotaisDaContaSeLeemEmReais)
{
    const int consulta = servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    abreRegistro({{"VALORTOTAL", 0.0}, {"DESCONTO", 12.5}});
    itemDireto(codigocps, QStringLiteral("10101012"), consulta, {{"VALOR", 2500.0}});
    db().defaultTransaction().commitRetaining();
    const int outro = atendimento();
    Dados->PosicionaNaChave(*Dados->CPS1, outro);
    dialogs.expectInput("Codigo...", QString::number(codigocps));
    RegistroAtendimentoTeste(*cad).BotaoCodigoClick();
    dialogs.verify();
    EXPECT_EQ(RegistroAtendimentoTeste(*cad).DBEdit2->text(), QStringLiteral("2.500,00"));
    EXPECT_EQ(RegistroAtendimentoTeste(*cad).DBEdit3->text(), QStringLiteral("12,50"));
}

// Every amount a grid of the record shows has its format in reais: no column of a number
// with decimals reads raw ("2500", "12,5"), the film's area in square metres aside.
TEST_F(TotaisConta, cadaValorDasGradesDoRegistroTemSeuFormato)
{
    abreRegistro();
    int colunas = 0;
    for (ui::DBGrid* g : cad->findChildren<ui::DBGrid*>()) {
        db::DataSet* d = g->dataSet();
        for (const auto& c : g->columns()) {
            db::Field* f = d ? d->findField(c->fieldName) : nullptr;
            if (!f || (f->dataType() != db::FieldType::Float && f->dataType() != db::FieldType::Bcd)
                || c->fieldName.toUpper() == QLatin1String("A_FILME"))
                continue;
            ++colunas;
            EXPECT_FALSE(f->displayFormat.isEmpty()) << g->objectName().toStdString() << ": " << c->fieldName.toStdString();
        }
    }
    EXPECT_GT(colunas, 10);
}

}  // namespace
}  // namespace paginascontatest
