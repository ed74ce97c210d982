// The lookups of the plan's fee grids: the procedure lookup over this plan's codes, the
// fee-table lookup of the currency ranges and the title orders.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "ConveniosFormFixture.h"
#include "core/xMostraAuditoria.h"
#include "billing/convenios/xDadosConvenios.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace conveniosformtest {
namespace {

// Tests of the fee grids run on a plan stored with TABELAMISTA set to S, the setting for which the
// display tests expect the currency range panel. The base class logs in the master user and drops
// the lookup lists at tear-down.
class ConveniosBuscasTaxas : public ConveniosBuscasTest {
protected:
    QVariantMap colunasConvenio() const override { return {{"LIBERADO", "N"}, {"TABELAMISTA", "S"}}; }
    // Walks the whole dataset and returns one column in the dataset's current order, so a test can
    // compare sort orders. It leaves the cursor past the last row.
    static QStringList codigos(db::DataSet& l, const char* coluna)
    {
        QStringList r;
        for (l.first(); !l.eof(); l.next())
            r << l.field(QString::fromLatin1(coluna)).asString();
        return r;
    }
    // Stands in for the user in the modal lookups: a test registers an answer by dialog type
    // before the action that opens it, and can count the openings afterwards.
    ui::testing::ScriptedModal modal;
};

// The lookup has to bring the shared plan dataset back to the form's plan before it opens. The
// answer is Rejected, so the price list must come out still browsing.
TEST_F(ConveniosBuscasTaxas, theSpecialPriceLookupStandsOnThisPlanAndWritesTheChosenCode)
{
    convenio({{"A_NOME", "OUTRO"}}, 20);
    support::insertRow(db(), "PRECOS", {{"CONVENIO", kPlano}, {"A_CODIGOAMB", "20000000"}, {"A_QUANTIDA", 5.0}});
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabCobrancas);
    db::DataSet& lista = *DadosConvenios->Precos;
    ASSERT_TRUE(lista.active());
    // Parks the shared dataset on plan 20. If it stood on plan 10 already, the check below would
    // pass even when the lookup did no positioning.
    Dados->Convenio->locate(QStringLiteral("CONVENIO"), 20);
    // Zero is no plan's code here, so the comparison also fails if the lookup never opens.
    int plano = 0;
    modal.answer<TConsultaProc>([&plano](TConsultaProc&) {
        plano = Dados->Convenio->field(QStringLiteral("CONVENIO")).asInteger();
        return int(QDialog::Rejected);
    });
    form->GridPrecos->onEllipsis(*form->GridPrecos, QStringLiteral("A_CODIGOAMB"));
    EXPECT_EQ(plano, kPlano);
    EXPECT_EQ(lista.state(), db::State::Browse);
    // Ordered by the clicked title.
    support::insertRow(db(), "PRECOS", {{"CONVENIO", kPlano}, {"A_CODIGOAMB", "10000000"}, {"A_QUANTIDA", 9.0}});
    // The two rows sort in opposite ways: by value 5.0 comes before 9.0, which puts 20000000
    // first, while by code 10000000 comes first. The second row was stored after the list was
    // opened, so sorting must also bring it in.
    form->PrecosTitleClick(1);   // "Valor em R$"
    EXPECT_EQ(codigos(lista, "A_CODIGOAMB"), QStringList({"20000000", "10000000"}));
    form->PrecosTitleClick(0);
    EXPECT_EQ(codigos(lista, "A_CODIGOAMB"), QStringList({"10000000", "20000000"}));
}

// The range starts on fee table 1 and the lookup is answered with table 4, so reading 4 afterwards
// proves that the choice was written to the grid's row.
TEST_F(ConveniosBuscasTaxas, F1OnTheCurrencyRangesWritesTheChosenFeeTable)
{
    support::insertRow(db(), "TABELAHON", {{"NUMERO", 4}, {"DESCRICAO", "CBHPM 5A"}});
    support::insertRow(db(), "TABELA", {{"CONVENIO", kPlano}, {"CODIGOAMB1", "10000000"}, {"CODIGOAMB2", "19999999"},
                                        {"TABHON", 1}});
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabFaturamento);
    form->PageControlMoedas->setCurrentWidget(form->TabMoedasTabelas);
    db::DataSet& faixas = *DadosConvenios->Tabelas;
    ASSERT_TRUE(faixas.active());
    QString tipo;
    // Runs while the lookup is open: it notes which list was asked for, moves the lookup's own
    // dataset to table 4 and returns 1, the value of QDialog::Accepted.
    modal.answer<TConsulta>([&tipo](TConsulta& c) {
        tipo = c.Label3->text();
        EXPECT_TRUE(c.DataSource->dataSet()->locate(QStringLiteral("NUMERO"), 4));
        return 1;
    });
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    EXPECT_TRUE(form->TeclaGradeTaxas(form->GridTabelas, &f1));
    EXPECT_EQ(tipo, "TabelaHon");
    // The choice is written into the row but not posted. The row stays in edit for the user to
    // save or drop, which is why the test ends with a cancel.
    EXPECT_EQ(faixas.state(), db::State::Edit);
    EXPECT_EQ(faixas.field(QStringLiteral("TABHON")).asInteger(), 4);
    faixas.cancel();
}

// Typing a letter in the code column opens the lookup on the key's release, not on its press. Both
// events go through the same handler, which reports each as handled.
TEST_F(ConveniosBuscasTaxas, aLetterReleasedInTheTaxCodeOpensTheLookupWithIt)
{
    // The last argument names the key column whose generated value comes back; the plan's service
    // row below needs it to point at this service.
    const QVariant servico = support::insertRow(db(), "SERVICOS", {{"TABELA", 1}, {"A_CODAMB", "60000010"},
                                                                  {"A_NOME", "TAXA DE SALA"}}, "CODIGOSERV");
    support::insertRow(db(), "CONVSERVICOS", {{"CONVENIO", kPlano}, {"CODIGOSERV", servico}});
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabCobrancas);
    form->PageControl3->setCurrentWidget(form->TabTaxas);
    ui::DBGrid& grade = *form->GridTaxas;
    ASSERT_TRUE(DadosConvenios->ConvServicos->active());
    grade.setSelectedIndex(0);   // "A_CODAMB"
    ASSERT_NE(grade.selectedField(), nullptr);
    // Starts as neither empty nor T, so a lookup that opens without the letter cannot be mistaken
    // for one that receives it.
    QString tecla = QStringLiteral("?");
    modal.answer<TConsultaProc>([&tecla](TConsultaProc& c) {
        tecla = c.TeclaInicial;
        return int(QDialog::Rejected);
    });
    // Both events carry a lower-case t, while the lookup is expected to start with T: the letter
    // is raised to upper case on the way.
    QKeyEvent baixa(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, QStringLiteral("t"));
    QKeyEvent solta(QEvent::KeyRelease, Qt::Key_T, Qt::NoModifier, QStringLiteral("t"));
    EXPECT_TRUE(form->TeclaGradeTaxas(&grade, &baixa));
    EXPECT_EQ(modal.count<TConsultaProc>(), 0);   // on release only
    EXPECT_TRUE(form->TeclaGradeTaxas(&grade, &solta));
    EXPECT_EQ(modal.count<TConsultaProc>(), 1);
    EXPECT_EQ(tecla, "T");
}

}  // namespace
}  // namespace conveniosformtest

namespace conveniosformtest {
namespace {

// The hint is made when the pointer enters the field, so the test sends the Enter event itself and
// reads the tooltip after it.
TEST_F(ConveniosBuscasTaxas, theCurrencyFieldsHintTheirCurrencysNameCodeAndValue)
{
    // A_CODMOE is 1 and MOEDAS is 4 on purpose: the plan's column holds 4 and the hint shows code
    // 4, so the currency is matched by MOEDAS. The value 1234.5 is shown as 1.234,50.
    support::insertRow(db(), "MOEDASTAB", {{"A_CODMOE", 1}, {"MOEDAS", 4}, {"A_NOME", "CH"}, {"A_VALOR", 1234.5}});
    convenio({{"MOETABHON", 4}}, kPlano);
    abre(kPlano);
    QWidget* campo = form->controle(QStringLiteral("MOETABHON"));
    ASSERT_NE(campo, nullptr);
    QEvent entra(QEvent::Enter);
    QCoreApplication::sendEvent(campo, &entra);
    EXPECT_EQ(campo->toolTip(), QStringLiteral("Moeda: CH\nCódigo: 4\nValor: 1.234,50"));
    // A field without a currency keeps its hint.
    QWidget* outro = form->controle(QStringLiteral("MOETABTAXA"));
    ASSERT_NE(outro, nullptr);
    // Compared with its own earlier text, whatever that is, since the rule is only that the hint
    // does not change.
    const QString antes = outro->toolTip();
    QCoreApplication::sendEvent(outro, &entra);
    EXPECT_EQ(outro->toolTip(), antes);
}

}  // namespace
}  // namespace conveniosformtest

namespace conveniosformtest {
namespace {

TEST_F(ConveniosBuscasTaxas, theChargingAuditsShowTheRowsTwoStamps)
{
    const QVariant servico = support::insertRow(db(), "SERVICOS", {{"TABELA", 1}, {"A_CODAMB", "60000010"},
                                                                  {"A_NOME", "TAXA DE SALA"}}, "CODIGOSERV");
    // The two rows carry different halves of the stamps: this one has address and version of the
    // first stamp, the material row below has the address of the second. Swapping the stamps would
    // change the expected text.
    support::insertRow(db(), "CONVSERVICOS", {{"CONVENIO", kPlano}, {"CODIGOSERV", servico}, {"USER1", kMestre},
                                              {"IP1", "10.0.0.9"}, {"VERSAO1", "5.1"}});
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 1}, {"A_NOME", "AGULHA"}, {"A_CODAMB", "72140046"}});
    support::insertRow(db(), "MATMEDCONV", {{"CONVENIO", kPlano}, {"CODIGOMM", 1}, {"VALOR", 1.0}, {"USER1", kMestre},
                                            {"USER2", kMestre}, {"IP2", "10.0.0.7"}});
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabCobrancas);
    for (const auto& [pagina, lista] : {std::pair{form->TabTaxas, DadosConvenios->ConvServicos},
                                        std::pair{form->TabMatMed, DadosConvenios->PrecoM}}) {
        // The page is brought to the front before its list is checked, as a user would do before
        // pressing the audit button.
        form->PageControl3->setCurrentWidget(pagina);
        ASSERT_TRUE(lista->active());
        // The init-capture copies the list pointer into a plain variable, because C++17 does not
        // let a lambda capture a structured binding by name.
        const auto v = [l = lista](const char* c) { return l->field(QString::fromLatin1(c)).asString(); };
        // The expected text is built from the row's own values, so the dates need not be known.
        // The order matters: both users, both dates, then address and version of the first stamp,
        // then those of the second.
        dialogs.expect(ui::Information, TextoAuditoria(v("USER1"), v("USER2"), v("DATA1"), v("DATA2"), v("IP1"),
                                                       v("VERSAO1"), v("IP2"), v("VERSAO2")));
        (pagina == form->TabTaxas ? form->AuditoriaTaxas : form->AuditoriaMatMed)->click();
        // Verified on every pass, so a missing message is reported for the page that failed to
        // show it.
        dialogs.verify();
    }
}

}  // namespace
}  // namespace conveniosformtest
