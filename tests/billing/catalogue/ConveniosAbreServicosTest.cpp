// The plan's ways into the service registry: the fee-table fields' popup and the double
// click on a currency range open it on the chosen table.
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabWidget>

#include "ConveniosFormFixture.h"
#include "billing/catalogue/procedures/xServicos.h"
#include "billing/convenios/xDadosConvenios.h"
#include "data/xGanchosPrincipal.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

namespace conveniosformtest {
namespace {

constexpr int kHonorarios = 31;
constexpr int kTaxas = 32;
constexpr int kFaixa = 33;

// The plan points to kHonorarios and kTaxas, while kFaixa is used only by a currency range. Each
// way into the registry thus leads to a different table, and a mix-up shows in the number found.
class ConveniosAbreServicos : public ConveniosMestreTest {
protected:
    void TearDown() override
    {
        // The form goes before the area. addSubWindow() makes it a descendant of the area, so
        // deleting the area first would destroy a form that this pointer still owns and would
        // delete again.
        form.reset();
        delete area;
        // The hook's function holds a reference to a counter local to the test, so it must not
        // stay set once the test is over.
        MostraAreaCadastroServicos() = nullptr;
        ConveniosFormTest::TearDown();
    }
    QVariantMap colunasConvenio() const override
    {
        return {{"LIBERADO", "N"}, {"TABELAMISTA", "S"}, {"TABHON", kHonorarios}, {"TABTAXA", kTaxas}};
    }
    void preparaBanco() override
    {
        for (const auto& [numero, descricao] : {std::pair{kHonorarios, "AMB 92"}, std::pair{kTaxas, "TAXAS"},
                                                std::pair{kFaixa, "CBHPM 5"}})
            support::insertRow(db(), "TABELAHON", {{"NUMERO", numero}, {"DESCRICAO", descricao}, {"TIPO", "C"}});
    }
    // Finds a menu entry by its exact caption, read as UTF-8 because the captions have accents.
    // The result is null when no entry matches, so the caller checks it before triggering.
    static QAction* entrada(QMenu& menu, const char* legenda)
    {
        for (QAction* a : menu.actions())
            if (a->text() == QString::fromUtf8(legenda))
                return a;
        return nullptr;
    }
    // Looks through all the area's descendants, and is null while no registry has been opened
    // there.
    TCad_Servicos* registro() const { return area->findChild<TCad_Servicos*>(); }
    QMdiArea* area = new QMdiArea;
};

TEST_F(ConveniosAbreServicos, thePopupAndARangesDoubleClickOpenTheServiceRegistryOnTheirTable)
{
    // The range's own table differs from both of the plan's, which the double click at the end
    // relies on.
    support::insertRow(db(), "TABELA", {{"CONVENIO", kPlano}, {"CODIGOAMB1", "10000000"}, {"CODIGOAMB2", "19999999"},
                                        {"TABHON", kFaixa}, {"INICIO", QDateTime(QDate(2024, 1, 1), QTime())}});
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabFaturamento);
    form->PageControlMoedas->setCurrentWidget(form->TabMoedasTabelas);
    area->addSubWindow(form.get());
    int mostrada = 0;
    MostraAreaCadastroServicos() = [&mostrada] {
        ++mostrada;
        return QStringLiteral("Cadastro de Serviços");
    };
    ASSERT_NE(form->MenuTabelasServicos, nullptr);
    ASSERT_EQ(form->MenuTabelasServicos->actions().size(), 2);
    const std::pair<const char*, int> entradas[] = {{"Tabela de Honorários", kHonorarios}, {"Tabela de Taxas", kTaxas}};
    for (const auto& [legenda, tabela] : entradas) {
        QAction* a = entrada(*form->MenuTabelasServicos, legenda);
        ASSERT_NE(a, nullptr) << legenda;
        a->trigger();
        TCad_Servicos* s = registro();
        ASSERT_NE(s, nullptr) << legenda;
        // The table's number is the combo entry's data, so the check doesn't depend on the order
        // or the text of the entries.
        EXPECT_EQ(s->w_Tabela->currentData().toInt(), tabela) << legenda;
        EXPECT_EQ(s->PageControl1->currentIndex(), 0);
        EXPECT_EQ(area->findChildren<TCad_Servicos*>().size(), 1);   // the one registry window
    }
    EXPECT_EQ(form->controle(QStringLiteral("TABHON"))->contextMenuPolicy(), Qt::CustomContextMenu);
    ASSERT_TRUE(DadosConvenios->Tabelas->active());
    // A double click needs a current range to read the table from, so an empty list must stop the
    // test here.
    ASSERT_FALSE(DadosConvenios->Tabelas->isEmpty());
    // The handler is called directly, with the cursor on the stored range. The registry must move
    // from kTaxas, left by the last menu entry, to kFaixa.
    form->GridTabelas->onDblClick(*form->GridTabelas);
    EXPECT_EQ(registro()->w_Tabela->currentData().toInt(), kFaixa);
    // Two menu entries and one double click make three.
    EXPECT_EQ(mostrada, 3);   // the main window showed its area under the entry's caption each time
}

TEST_F(ConveniosAbreServicos, aUserWithoutTheCataloguesRightGetsNoRegistry)
{
    abre(kPlano);
    area->addSubWindow(form.get());
    // The user changes after the form is open, so the right has to be checked when the registry is
    // asked for.
    entra(kUsuario + 1, QStringLiteral("JOAO OPERADOR"));   // no rights row for the catalogue
    form->AbreServicosNaTabela(kHonorarios);
    EXPECT_EQ(registro(), nullptr);
}

}  // namespace
}  // namespace conveniosformtest
