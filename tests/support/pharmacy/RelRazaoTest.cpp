/*
 * Exercises the stock ledger report of one product in one stockroom, from database rows to printed
 * text. The fixture seeds the product, stockroom, people and one attendance, and the tests add
 * entries, issues and returns on top. The result is then read in one of two ways: ImprimeRazao
 * runs with its preview answered by a script that saves a PDF, or Prepara followed by render
 * yields a document whose items are looked up by name. Expected balances follow from the
 * quantities inserted, in date order.
 */
#include <QRegularExpression>

#include "FarmaciaFixture.h"
#include "fixtures/PdfText.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"
#include "support/pharmacy/xRelRazao.h"

namespace farmaciatest {
namespace {

class RelRazaoTest : public FarmaciaTest {
protected:
    void SetUp() override
    {
        FarmaciaTest::SetUp();
        estoque("ESTOQUE", {{"ESTOQUE", 2}, {"A_NOME", "CENTRAL"}});
        estoque("PRODUTOS", {{"NUMERO", 10}, {"A_NOME", "DIPIRONA 500MG"}, {"ATIVO", "S"}});
        estoque("CCUSTO", {{"CCUSTO", 5}, {"A_NOME", "POSTO 1"}});
        estoque("CADASTRO", {{"FORNECEDOR", 70}, {"NOME", "HOSPITAL VIZINHO"}});
        principal("USUARIOS", {{"CODIGO", 31}, {"A_NOME", "JOANA ALMOXARIFE"}});
        principal("USUARIOS", {{"CODIGO", 32}, {"A_NOME", "PEDRO ENFERMEIRO"}});
        principal("PACIENTE", {{"CODIGOPAC", 900}, {"A_NOME", "ANA PACIENTE"}});
        // Movements that carry this key in CPS are the ones expected to print ANA PACIENTE.
        cps_ = insereAtendimento(900, 1, QDate(2026, 3, 1));
    }
    // The number keys both the header row and its single item row, so use a different one for each
    // entry within a test.
    void entrada(int numero, double qtde, const QDate& d)
    {
        estoque("ENTRA1", {{"NUMERO", numero}, {"ESTOQUE", 2}, {"DATA", hora(d, 8)}, {"TIPOENTRADA", "1"}, {"USUARIO", 31}});
        estoque("ENTRA2", {{"INDICE", numero}, {"ENTRADA", numero}, {"NUMERO", 10}, {"QUANTIDADE", qtde}});
    }
    // Columns that vary by case, such as CPS, CLIFOR or ASSINATURA1, come in through mais. CCUSTO
    // is filled for every tipo, even when the destination is a supplier.
    void saida(int numero, double qtde, const QDate& d, const QString& tipo, const QVariantMap& mais = {})
    {
        estoque("SAIDA1", junta({{"CODSAIDA", numero}, {"ESTOQUE", 2}, {"DATA", hora(d, 9)}, {"TIPOSAIDA", tipo},
                                 {"CCUSTO", 5}, {"USUARIO", 31}},
                                mais));
        estoque("SAIDA2", {{"SEQUENCIA", numero}, {"CODSAIDA", numero}, {"CODIGOMM", 10}, {"QUANTIDADE", qtde}});
    }
    // Unlike entries and issues, a return keeps product and quantity in one row, with no item
    // table.
    void devolucao(int numero, double qtde, const QDate& d, const QVariantMap& mais = {})
    {
        estoque("DEV1", junta({{"NUMERO", numero}, {"ESTOQUE", 2}, {"DATA", hora(d, 10)}, {"PRODUTO", 10},
                               {"QUANTIDADE", qtde}, {"TIPODEV", "1"}, {"USUARIO", 31}},
                              mais));
    }
    // The helpers pass hours 8, 9 and 10 for entry, issue and return, which fixes the printed
    // times and the order within a day.
    static QDateTime hora(const QDate& d, int h) { return QDateTime(d, QTime(h, 0)); }
    // The texts the named control printed, in order.
    static QStringList impresso(const report::Document& doc, const QString& nome)
    {
        QStringList t;
        for (const report::Page& p : doc.pages)
            for (const report::Item* i : p.itemsNamed(nome))
                if (auto* texto = std::get_if<report::TextItem>(i))
                    t << texto->text;
        return t;
    }
    int cps_ = 0;
};

TEST_F(RelRazaoTest, entradaSaidaDevolucaoComSaldoCorridoETotaisNoPdf)
{
    entrada(1, 10, QDate(2026, 3, 2));
    // The balance goes 10, then 10 - 4 = 6, then 6 + 1 = 7 with the return below.
    saida(1, 4, QDate(2026, 3, 3), "1", {{"CPS", cps_}, {"ASSINATURA1", 32}});
    devolucao(1, 1, QDate(2026, 3, 4), {{"CPS", cps_}});
    // Outside the period.
    entrada(2, 50, QDate(2026, 4, 1));

    const QString pdf = pasta.filePath("razao.pdf");
    // Registered before the report is run, because ImprimeRazao opens the preview itself; the
    // script must also close it.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) {
        EXPECT_TRUE(w.saveAs(pdf));
        w.close();
    });
    ImprimeRazao(nullptr, {10, 2, QDate(2026, 3, 1), QDate(2026, 3, 31)});
    // Runs of whitespace become single spaces, so the patterns below can span columns.
    const QString texto = support::pdfText(pdf).simplified();
    EXPECT_TRUE(texto.contains("Razão de Produtos Estoque 2")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Data: de 01/03/2026 até 31/03/2026"));
    EXPECT_TRUE(texto.contains("10 - DIPIRONA 500MG"));
    EXPECT_TRUE(texto.contains(QRegularExpression("02/03/26 08:00 .*10 10 JOANA ALMOXARIFE"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("03/03/26 09:00 POSTO 1 ANA PACIENTE 4 6 JOANA ALMOXARIFE PEDRO ENFERMEIRO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("04/03/26 10:00 ANA PACIENTE 1 7 JOANA ALMOXARIFE")));
    // Entries, issues, returns and final balance; counting the April entry would give 60 and 57
    // instead of 10 and 7.
    EXPECT_TRUE(texto.contains("Totais: 10 4 1 7"));
    EXPECT_TRUE(texto.contains("RelRazao"));
    EXPECT_FALSE(texto.contains("Página: 2"));
}

TEST_F(RelRazaoTest, saidaParaCadastroNomeiaOFornecedorEDocumentoSemAssinaturaDeixaRetirouVazio)
{
    entrada(1, 2, QDate(2026, 3, 2));
    // Issues 3 from a stock of 2, so the balance must go to -1 rather than stop at zero.
    saida(1, 3, QDate(2026, 3, 3), "2", {{"CLIFOR", 70}, {"ASSINATURA1", 32}});
    saida(2, 1, QDate(2026, 3, 4), "1", {{"CPS", cps_}});
    entrada(3, 5, QDate(2026, 3, 5));
    TRelRazao r;
    r.Prepara(10, 2, QDate(2026, 3, 1), QDate(2026, 3, 31));
    const report::Document& doc = r.render();
    // Blank cells still yield an empty text, which keeps one list element per movement.
    EXPECT_EQ(impresso(doc, "Destino/Paciente"), (QStringList{"", "HOSPITAL VIZINHO", "ANA PACIENTE", ""}));
    EXPECT_EQ(impresso(doc, "Retirou"), (QStringList{"", "PEDRO ENFERMEIRO", "", ""}));
    EXPECT_EQ(impresso(doc, "Saldo"), (QStringList{"2", "-1", "-2", "3"}));
    // Red while negative, back to black after.
    QList<QColor> cores;
    for (const report::Page& p : doc.pages)
        for (const report::Item* i : p.itemsNamed("Saldo"))
            if (auto* t = std::get_if<report::TextItem>(i))
                cores << t->color;
    EXPECT_EQ(cores, (QList<QColor>{Qt::black, Qt::red, Qt::red, Qt::black}));
}

TEST_F(RelRazaoTest, casasDecimaisDaSala)
{
    // The number of decimals is read from the stockroom's own row, so it is changed there.
    db::exec(stockDb(), "UPDATE ESTOQUE SET CASADECIMAL = 2 WHERE ESTOQUE = 2");
    entrada(1, 1.256, QDate(2026, 3, 2));
    TRelRazao r;
    r.Prepara(10, 2, QDate(2026, 3, 1), QDate(2026, 3, 31));
    // 1.256 is rounded to two places and printed with a decimal comma.
    EXPECT_EQ(impresso(r.render(), "Entrada"), QStringList{"1,26"});
    db::exec(stockDb(), "UPDATE ESTOQUE SET CASADECIMAL = 5 WHERE ESTOQUE = 2");
    // Prepared again on the same object after the setting changed; the single balance expected
    // below shows that the first run's line is not carried over.
    r.Prepara(10, 2, QDate(2026, 3, 1), QDate(2026, 3, 31));
    const report::Document& doc = r.render();
    // With five decimals allowed the value prints without padding, not as 1,25600.
    EXPECT_EQ(impresso(doc, "Saldo"), QStringList{"1,256"});
}

TEST_F(RelRazaoTest, periodoSemMovimentoNaoImprime)
{
    // Dated in May, so the product has a movement but none within March.
    entrada(1, 10, QDate(2026, 5, 2));
    // No preview is shown: the scripted runner would fail on an unexpected window.
    ImprimeRazao(nullptr, {10, 2, QDate(2026, 3, 1), QDate(2026, 3, 31)});
    TRelRazao r;
    r.Prepara(10, 2, QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_TRUE(r.render().isEmpty());
}

}  // namespace
}  // namespace farmaciatest
