// The customer and supplier lookup of the stock database's register.
#include <QLineEdit>
#include <QPushButton>

#include "RecibosFixture.h"
#include "billing/recibos/xConsultaFor.h"
#include "billing/recibos/xLigaRecibos.h"
#include "inpatient/surgery/xGanchosMarcacaoCirurgica.h"
#include <QDialog>
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/ui/testing/MarcaCaixa.h"

namespace {

using recibostest::RecibosTest;

// Opens the lookup on four stored rows, chosen so that kind, document and active mark tell them
// apart. The tests compare the codes listed, in the order of the query.
class ConsultaFor : public RecibosTest {
protected:
    void SetUp() override
    {
        RecibosTest::SetUp();
        // Row 1 has a CNPJ, rows 2 and 3 a CPF and row 4 neither. The null mark of row 2 counts as
        // active, and only row 4 is inactive.
        const struct {
            int codigo;
            const char *nome, *fantasia, *tipo, *cgc, *cpf, *ativo;
        } linhas[] = {
            {1, "ALFA COMERCIO LTDA", "CLINICA SAUDE", "Cliente", "00123450000191", nullptr, "S"},
            {2, "BETA MATERIAIS", "BETA", "Fornecedor", nullptr, "11122233344", nullptr},
            {3, "GAMA SAUDE", "GAMA", "Ambos", nullptr, "98712345600", "S"},
            {4, "DELTA SAUDE", "DELTA", "Cliente", nullptr, nullptr, "N"},
        };
        for (const auto& l : linhas)
            support::insertRow(stockDb(), "CADASTRO",
                               {{"FORNECEDOR", l.codigo}, {"NOME", l.nome}, {"FANTASIA", l.fantasia}, {"TIPO", l.tipo},
                                {"CGC", l.cgc ? QVariant(l.cgc) : QVariant()},
                                {"CPF", l.cpf ? QVariant(l.cpf) : QVariant()},
                                {"ATIVO", l.ativo ? QVariant(l.ativo) : QVariant()}});
        stockDb().defaultTransaction().commitRetaining();
        consulta = std::make_unique<TConsultaFor>();
    }
    void TearDown() override
    {
        // The form goes before the base fixture whose database it reads.
        consulta.reset();
        RecibosTest::TearDown();
    }

    // Walks the whole query and leaves it past the last row, so a test that needs a current row
    // has to move the cursor afterwards.
    QList<int> codigos()
    {
        QList<int> r;
        db::DataSet& q = *consulta->Query1;
        for (q.first(); !q.eof(); q.next())
            r << q.field("FORNECEDOR").asInteger();
        return r;
    }
    // Types a text and starts the wait without searching; the ticks of Timer1Timer are what bring
    // the search.
    void digita(const QString& texto)
    {
        consulta->Edit1->setText(texto);
        consulta->PesquisaPendente();
    }

    std::unique_ptr<TConsultaFor> consulta;
};

TEST_F(ConsultaFor, theSearchWaitsOneSecondAfterTheLastKey)
{
    consulta->FormActivate();
    EXPECT_EQ(codigos(), (QList<int>{1, 2, 3}));   // the active rows by name
    digita(QStringLiteral("SAUDE"));
    // Ten ticks leave the old list standing and the eleventh runs the search.
    for (int i = 0; i < 10; ++i)
        consulta->Timer1Timer();
    EXPECT_EQ(codigos(), (QList<int>{1, 2, 3}));   // not yet
    consulta->Timer1Timer();
    EXPECT_EQ(codigos(), (QList<int>{1, 3}));      // trade name and company name
    ui::testing::marcaCaixa(*consulta->w_Ativos, false);
    consulta->Pesquisa();
    // With inactive rows let in, DELTA SAUDE takes its place by name between ALFA and GAMA.
    EXPECT_EQ(codigos(), (QList<int>{1, 4, 3}));
}

TEST_F(ConsultaFor, digitsSearchTheCnpjAndTheCpf)
{
    consulta->FormActivate();
    // Punctuation is dropped from digits: "12.345" is looked for as 12345, which lies inside the
    // CNPJ of row 1 and the CPF of row 3. The % of "SAU%" is no wildcard, and lower case "saude"
    // does not match the upper case names.
    const struct {
        const char* texto;
        QList<int> achados;
    } casos[] = {{"12.345", {1, 3}}, {"111.222", {2}}, {"SAU%", {}}, {"saude", {}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        consulta->Edit1->setText(QString::fromUtf8(c.texto));
        consulta->Pesquisa();
        EXPECT_EQ(codigos(), c.achados);
    }
}

TEST_F(ConsultaFor, theReceivableModeListsCustomersAtOnceAndTheCodeIsReadOnce)
{
    // The form takes its mode from this label. "Receber" lists customers and "Pagar" suppliers;
    // row 3, being "Ambos", appears in both, and the inactive row 4 in neither.
    consulta->Label3->setText(QStringLiteral("Fornecedor - Receber"));
    consulta->FormActivate();
    EXPECT_FALSE(consulta->w_filtro->isVisibleTo(consulta.get()));
    EXPECT_EQ(codigos(), (QList<int>{1, 3}));
    consulta->Label3->setText(QStringLiteral("Fornecedor - Pagar"));
    consulta->FormActivate();
    EXPECT_EQ(codigos(), (QList<int>{2, 3}));
    // codigos() left the query at its end, so a row is made current before its code is asked for.
    consulta->Query1->first();
    EXPECT_EQ(consulta->CodigoForNo(), 2);
    // The code is handed over once; a second reading gives 0, so an old choice cannot be taken for
    // a new one.
    EXPECT_EQ(consulta->CodigoForNo(), 0);
}

TEST_F(ConsultaFor, theChosenRowComesBackThroughTheSupplierMode)
{
    // The key that opened the lookup becomes the start of the search in upper case, and GAMA is
    // the one row with a G.
    consulta->TeclaInicial = QStringLiteral("g");
    modal.answer<TConsultaFor>([](TConsultaFor& f) {
        f.Pesquisa();
        f.BitBtn1->click();
    });
    EXPECT_EQ(consulta->ShowFornecedor(), 1);
    EXPECT_EQ(consulta->Edit1->text(), "G");
    EXPECT_EQ(consulta->CodigoForNo(), 3);
}

TEST_F(ConsultaFor, theSurgerySchedulesSupplierColumnPicksThroughIt)
{
    LigaRecibos();
    const auto& consultaFornecedor = Ganchos_MarcacaoCirurgica().ConsultaFornecedor;
    ASSERT_TRUE(consultaFornecedor);
    QString modo;
    modal.answer<TConsultaFor>([&](TConsultaFor& f) {
        modo = f.Label3->text();
        f.FormActivate();
        // The row is made current before the button confirms it.
        EXPECT_TRUE(f.Query1->locate("FORNECEDOR", 2));
        f.BitBtn1->click();
    });
    EXPECT_EQ(consultaFornecedor(nullptr), 2);
    EXPECT_EQ(modo, "Fornecedor");
    modal.answer<TConsultaFor>([](TConsultaFor&) { return int(QDialog::Rejected); });
    EXPECT_EQ(consultaFornecedor(nullptr), 0);   // nothing chosen
    // The hook is global and would otherwise outlive this test.
    Ganchos_MarcacaoCirurgica().ConsultaFornecedor = nullptr;
}

TEST(ConsultaForColunas, documentsAndCustomerKinds)
{
    // Two documents are joined by "|"; one alone is shown without the separator.
    EXPECT_EQ(TConsultaFor::CNPJCPF("00123450000191", "12345678901"), "00.123.450/0001-91|123.456.789-01");
    EXPECT_EQ(TConsultaFor::CNPJCPF("00123450000191", ""), "00.123.450/0001-91");
    EXPECT_EQ(TConsultaFor::CNPJCPF("", "12345678901"), "123.456.789-01");
    EXPECT_EQ(TConsultaFor::CNPJCPF("", ""), "");
    EXPECT_EQ(TConsultaFor::TipoCliente(2), "2-DESKTOP E ASP (WEB)");
    // A kind not in the list gives an empty text.
    EXPECT_EQ(TConsultaFor::TipoCliente(7), "");
}

}  // namespace
