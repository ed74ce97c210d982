// The registry's spreadsheet imports: products of the plan, drug and material prices,
// over workbooks the tests write.
#include <QDate>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "ConveniosFormFixture.h"
#include "billing/catalogue/imports/xImportaPrecosMatMed.h"
#include "billing/convenios/xDadosConvenios.h"
#include "fixtures/Rows.h"
#include "fixtures/xlsx/PlanilhaXls.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/xlsx/Workbook.h"

namespace conveniosformtest {
namespace {

// This text is compared letter for letter, including the \r line breaks. It also fixes the layout
// of the drug sheets below: A and B hold the two codes, C the full price and D the factor, which
// are cells 0 to 3 of each row given to planilha.
const QString kLembreteMed = QStringLiteral(
    "Lembrete: A coluna TUSS (8 digitos), B é coluna TISS (10 digitos) e coluna C deve conter o preço (Cheio)\r"
    "a Coluna D o Fator se houver, caso contrário deve ser 1\ra primeira linha é o Cabeçalho");
// Material sheets keep the price in column D, which is why their rows below carry two filler or
// empty cells between the code and the price.
const QString kLembreteMat =
    QStringLiteral("Lembrete: A primeira coluna é o Codigo TUSS/SIMPRO e 4(D) coluna deve conter o preço");

// Rows of a sheet from its row 1; each cell a text, a number or nothing.
using Linhas = QList<std::pair<int, QVariantList>>;

// Each import is driven through its button. A test seeds items and prices, opens the form with
// abre, queues the dialogs it expects, puts a chosen path in OpenDialog and clicks. The outcome is
// then read from the tables, not from the screen. The import helpers bundle those steps for the
// ordinary runs; tests that end differently spell them out themselves.
class ConveniosImportacao : public ConveniosMestreTest {
protected:
    // maisConvenio lets a test change the plan's columns. The plan is set up before the test body
    // runs, so a test that fills the map has to run the set-up again for it to count.
    QVariantMap colunasConvenio() const override { return junta({{"LIBERADO", "N"}}, maisConvenio); }

    // Writes the rows to a new workbook and returns its path. Row numbers are those a user sees,
    // from 1, while the library counts from 0, so row 2 is written at index 1. Numbers left out of
    // the list become gaps in the sheet, which some tests rely on.
    QString planilha(const Linhas& linhas)
    {
        // The running number keeps a second workbook of the same test from overwriting the first.
        const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("p%1.xlsx").arg(++arquivos_));
        xlsx::Workbook livro(caminho);
        xlsx::Sheet* f = livro.addSheet();
        for (const auto& [linha, celulas] : linhas)
            for (int c = 0; c < celulas.size(); ++c) {
                const QVariant& v = celulas.at(c);
                // The type of the cell is kept, because the imports must cope with both: 123.0
                // becomes a number cell and "123" a text cell. An invalid QVariant writes nothing
                // at all, which is how an empty cell is made.
                if (v.typeId() == QMetaType::QString)
                    f->writeText(linha - 1, c, v.toString());
                else if (v.isValid())
                    f->writeNumber(linha - 1, c, v.toDouble());
            }
        EXPECT_EQ(livro.close(), QString());
        return caminho;
    }
    // The group goes to A_CODAMB and decides whether the item counts as a drug or a material for
    // the imports.
    void item(int codigo, const char* grupo)
    {
        support::insertRow(db(), "MATMED", {{"CODIGOMM", codigo}, {"A_NOME", "ITEM " + QString::number(codigo)},
                                            {"A_CODAMB", grupo}, {"A_ATIVO", "S"}});
    }
    // Seeds a price already in force. The default date must be older than the one the import
    // writes, since vigente picks by date. NOVONOME gets a recognisable text so that a test can
    // see it carried over to the appended row.
    void preco(int codigomm, const char* grupo, const char* tiss, double valor, const QDate& data = QDate(2026, 1, 1))
    {
        support::insertRow(db(), "MATMEDCONV", {{"CONVENIO", kPlano}, {"CODIGOMM", codigomm}, {"CODIGOCONV", grupo},
                                                {"CODTISS", tiss}, {"VALOR", valor}, {"DATA", dia(data)},
                                                {"FATOR", 1}, {"BLOQUEADO", "N"}, {"NOVONOME", "NOVO"}});
    }
    // The newest price of an item and how many rows and increases it has.
    double vigente(int codigomm)
    {
        // Two rows of the same date are told apart by INDICE, the higher one winning.
        return db::scalar(db(), QStringLiteral("SELECT FIRST 1 VALOR FROM MATMEDCONV WHERE CONVENIO = :C AND "
                                               "CODIGOMM = :M ORDER BY DATA DESC, INDICE DESC"),
                          {{"C", kPlano}, {"M", codigomm}})
            .toDouble();
    }
    // The table and the condition are pasted into the SQL text, so pass only fixed literals. The
    // default condition is true for every row and counts the whole table.
    int contagem(const char* tabela, const char* onde = "1 = 1")
    {
        return db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QLatin1String(tabela), QLatin1String(onde)))
            .toInt();
    }
    // Runs the drug import to its end. Without erro it must finish with the success message; with
    // erro it must show that text and leave by db::Abort. In both outcomes the button has to carry
    // its usual caption afterwards.
    void importaMedicamentos(const QString& arquivo, std::optional<QString> erro = std::nullopt)
    {
        // The answers are queued before the click because the handler asks for them while it runs.
        dialogs.expect(ui::Confirmation, kLembreteMed);
        dialogs.expect(ui::Confirmation, "Deseja Realmente fazer a importação dos preços de medicamento?", ui::Button::Yes);
        if (erro)
            dialogs.expect(ui::Error, *erro);
        else
            dialogs.expect(ui::Information, "Processo concluido com sucesso!");
        // The path is captured by value, since the form keeps the function after this helper has
        // returned.
        form->OpenDialog = [arquivo] { return arquivo; };
        if (erro)
            EXPECT_THROW(form->BitBtn10Click(), db::Abort);
        else
            form->BitBtn10Click();
        EXPECT_EQ(form->BitBtn10->text(), "Importar Preços Med");
    }
    // Runs the material import, which asks two things more than the drug one: the last row to read
    // and the date the prices take effect. Either may be left empty; an empty row count means
    // 35000.
    void importaMateriais(const QString& arquivo, const QString& linhas, const QString& data = QString())
    {
        dialogs.expect(ui::Confirmation, kLembreteMat);
        dialogs.expect(ui::Confirmation, "Deseja Realmente fazer a importação dos preços de material?", ui::Button::Yes);
        dialogs.expectInput("Total de Linhas do Excel. Caso não informar o sistema assume 35000 linhas padrão", linhas);
        // The prompt quotes tomorrow's date as its example, so the expected text has to be built
        // from the clock.
        const QString amanha = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
        dialogs.expectInput("Informe a Data da vigência Exemplo: " + amanha, data);
        dialogs.expect(ui::Information, "Processo concluido com sucesso!");
        form->OpenDialog = [arquivo] { return arquivo; };
        form->BitBtn3Click();
        EXPECT_EQ(form->BitBtn3->text(), "Importar Preços Mat");
    }

    QVariantMap maisConvenio;
    QTemporaryDir pasta;
    int arquivos_ = 0;
};

TEST_F(ConveniosImportacao, theCodeOfARowIsNormalisedAsTheSheetsWriteIt)
{
    const struct {
        const char *a, *b;
        // For a drug, column B stands in when A is empty; for a material, B is ignored.
        bool medicamento;
        const char* codigo;   // nullptr: an empty row
    } casos[] = {
        {"123", "", true, "00000123"},        {"", "0012345678", true, "12345678"},
        {"", "9912345678", true, "12345678"}, {"", "", true, nullptr},
        {"0", "", false, nullptr},            {"", "0012345678", false, nullptr},
        {"123456789", "", false, "12345678"}, {"60000015", "1", true, "60000015"},
    };
    for (const auto& c : casos) {
        // A short code is padded with zeros to eight digits ("123" gives "00000123") and a long
        // one in A is cut to its first eight. A code from B loses its first two digits whatever
        // they are, so "0012345678" and "9912345678" both give "12345678". When both are filled, A
        // wins. The "-" turns a missing code into a readable mismatch.
        const auto codigo = CodigoPlanilhaMatMed(QString::fromUtf8(c.a), QString::fromUtf8(c.b), c.medicamento);
        if (c.codigo)
            EXPECT_EQ(codigo.value_or("-"), QString::fromUtf8(c.codigo)) << c.a << "/" << c.b;
        else
            EXPECT_FALSE(codigo) << c.a << "/" << c.b;
    }
    // The message quotes the code after its first two characters have been dropped, so the check
    // for digits comes after the cut.
    dialogs.expect(ui::Error, "'AB345678' não é um valor inteiro válido");
    EXPECT_THROW(CodigoPlanilhaMatMed(QString(), QStringLiteral("00AB345678"), true), db::Abort);
}

TEST_F(ConveniosImportacao, amountsAreReadAsNumbersOrInBothTextForms)
{
    const struct {
        QVariant celula;
        const char* valor;
    } casos[] = {{QVariant(1234.56), "1234.56"}, {QVariant(QStringLiteral("1.234,56")), "1234.56"},
                 {QVariant(QStringLiteral("1234.56")), "1234.56"}, {QVariant(QStringLiteral("25,5")), "25.50"},
                 {QVariant(QStringLiteral("1234567,891")), "1234567.89"}};
    // With a comma present the dots only group thousands, so "1.234,56" is 1234.56; without one
    // the dot is the decimal point. Comparing at two decimals makes "1234567,891" read 1234567.89.
    for (const auto& c : casos)
        EXPECT_EQ(ValorPlanilha(c.celula).toPlainString(2), QString::fromUtf8(c.valor)) << c.celula.toString().toStdString();
    EXPECT_EQ(FatorPlanilha(QStringLiteral("1")), 1.0);
    EXPECT_EQ(FatorPlanilha(4.0), 4.0);
    EXPECT_EQ(FatorPlanilha(QStringLiteral("0,5")), 0.5);
    dialogs.expect(ui::Error, "'abc' não é um valor de ponto flutuante válido");
    EXPECT_THROW(ValorPlanilha(QStringLiteral("abc")), db::Abort);
    // The price is divided by the factor, so zero is refused, and a negative one too, whether the
    // cell is a number or a text.
    dialogs.expect(ui::Error, "'0' não é um fator válido");
    EXPECT_THROW(FatorPlanilha(0.0), db::Abort);
    dialogs.expect(ui::Error, "'-2' não é um fator válido");
    EXPECT_THROW(FatorPlanilha(QStringLiteral("-2")), db::Abort);
}

TEST_F(ConveniosImportacao, aDrugPriceDividedByItsFactorAppendsADatedRowAndItsIncrease)
{
    item(1, "72140011");
    item(2, "72000002");
    item(3, "72140011");
    item(4, "72140046");   // a material: not a drug
    preco(1, "72140011", "00000123", 20.00);
    // Stored with ten digits, although the code read from the sheet is normalised to eight; the
    // import must still find this row.
    preco(2, "72000002", "0012345678", 10.00);
    preco(3, "72140011", "33333333", 25.00);
    preco(4, "72140046", "44444444", 5.00);
    abre(kPlano);
    // Row 2 gives 100 / 4 = 25 against 20, and row 3 gives 30 / 1 = 30 against 10, so both append
    // a price. Row 4 gives 1000 / 40 = 25, equal to the price in force, and appends nothing. Row 5
    // has no code and is passed over without ending the import. Row 6 names a material, which the
    // drug import leaves alone.
    const QString arquivo = planilha({{1, {"TUSS", "TISS", "PRECO", "FATOR"}},
                                      {2, {123.0, QVariant(), "100,00", 4.0}},
                                      {3, {QVariant(), "0012345678", 30.0, "1"}},
                                      {4, {"33333333", QVariant(), "1.000,00", 40.0}},   // 25,00 as it was
                                      {5, {QVariant(), QVariant(), "9,99", 1.0}},
                                      {6, {"44444444", QVariant(), 7.0, 1.0}}});
    importaMedicamentos(arquivo);
    EXPECT_DOUBLE_EQ(vigente(1), 25.00);
    EXPECT_DOUBLE_EQ(vigente(2), 30.00);
    EXPECT_DOUBLE_EQ(vigente(3), 25.00);
    EXPECT_DOUBLE_EQ(vigente(4), 5.00);
    // Four seeded prices plus the two that changed, with one increase recorded for each change.
    EXPECT_EQ(contagem("MATMEDCONV"), 6);
    EXPECT_EQ(contagem("PRECOPLANSERV"), 2);
    // The drug import asks for no date: its prices take effect at midnight of the next day.
    const QDateTime amanha(QDate::currentDate().addDays(1), QTime(0, 0));
    db::Statement st(db());
    st.setSql(QStringLiteral("SELECT DATA, CODTISS, NOVONOME, GENERICO, FATOR, BLOQUEADO, CODIGOCONV, USER1 FROM MATMEDCONV "
                             "WHERE CODIGOMM = 1 ORDER BY INDICE DESC"));
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.value(0).toDateTime(), amanha);
    // Code, name and group are carried over from the price before it.
    EXPECT_EQ(st.value(1).toString(), "00000123");
    EXPECT_EQ(st.value(2).toString(), "NOVO");
    EXPECT_EQ(st.value(3).toString(), "N");
    // The factor is 1 although the sheet says 4, because the division has already been applied to
    // the stored price.
    EXPECT_EQ(st.value(4).toDouble(), 1.0);
    EXPECT_EQ(st.value(5).toString(), "N");
    EXPECT_EQ(st.value(6).toString(), "72140011");
    EXPECT_EQ(st.value(7).toInt(), kMestre);
    st.close();
    // The increase keeps both sides of the change, 20 before and 25 after, under the same date as
    // the new price.
    EXPECT_DOUBLE_EQ(db::scalar(db(), QStringLiteral("SELECT VALORANT FROM PRECOPLANSERV WHERE CODIGO = 1")).toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(db::scalar(db(), QStringLiteral("SELECT VALORNOVO FROM PRECOPLANSERV WHERE CODIGO = 1")).toDouble(), 25.0);
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT DATA FROM PRECOPLANSERV WHERE CODIGO = 1")).toDateTime(), amanha);

    // The same sheet again: every price is already in force.
    importaMedicamentos(arquivo);
    // The rows appended by the first run are dated tomorrow, yet they already count as the price
    // to compare with: 100 / 4 is again 25, so nothing is added.
    EXPECT_EQ(contagem("MATMEDCONV"), 6);
    EXPECT_EQ(contagem("PRECOPLANSERV"), 2);
}

TEST_F(ConveniosImportacao, anOlderXlsWorkbookIsReadTheSameWay)
{
    item(1, "72140011");
    preco(1, "72140011", "00000123", 20.00);
    abre(kPlano);
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("precos.xls"));
    // The second row combines a number as code, an empty B and a price in text form: 1234.56 / 2 =
    // 617.28.
    ASSERT_EQ(support::escreveXls(arquivo, {{{QStringLiteral("TUSS")}, {123, QVariant(), QStringLiteral("1.234,56"), 2}}}),
              QString());
    importaMedicamentos(arquivo);
    EXPECT_DOUBLE_EQ(vigente(1), 617.28);
}

TEST_F(ConveniosImportacao, aWorkbookPastTheSheetsBoundsIsRefusedWithItsReasonAndChangesNothing)
{
    item(1, "72140011");
    preco(1, "72140011", "00000123", 20.00);
    abre(kPlano);
    const int precos = contagem("MATMEDCONV");
    // An 800-byte workbook whose one cell lies twenty million rows down.
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("longe.xlsx"));
    // The package is written by hand with just the two parts needed, so that the row number can be
    // any value while the file stays tiny.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, zipfile\n"
                                 "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
                                 "z.writestr('xl/workbook.xml', '<workbook><sheets><sheet/></sheets></workbook>')\n"
                                 "z.writestr('xl/worksheets/sheet1.xml', '<worksheet><sheetData><row r=\"20000000\">"
                                 "<c r=\"A20000000\"><v>1</v></c></row></sheetData></worksheet>')\n"
                                 "z.close()\n"),
                  arquivo});
    ASSERT_TRUE(python.waitForFinished());
    ASSERT_EQ(python.exitCode(), 0);
    // The reader's reason, with the path, the row and the limit, must reach the user in the error
    // dialog. The limit is the xlsx format's own, 2^20 rows.
    importaMedicamentos(arquivo, QStringLiteral("A planilha %1 é inválida: a linha 20000000 passa da última linha, "
                                                "1048576.").arg(arquivo));
    EXPECT_EQ(contagem("MATMEDCONV"), precos);
    EXPECT_DOUBLE_EQ(vigente(1), 20.00);
}

TEST_F(ConveniosImportacao, theNewestRowOfACodeIsThePriceInForceWhateverTheGridShows)
{
    item(1, "72140011");
    preco(1, "72140011", "00000123", 10.00, QDate(2025, 1, 1));
    preco(1, "72140011", "0000000123", 25.00, QDate(2026, 6, 1));
    abre(kPlano);
    DadosConvenios->PrecoM->close();   // the grid shows nothing
    // 100 / 4 = 25 equals the newer row, so no increase may appear. Comparing with the older row
    // of 10, or with the closed grid, would record one. The two rows also store the code in
    // different lengths, eight and ten digits.
    importaMedicamentos(planilha({{2, {"123", QVariant(), 100.0, 4.0}}}));
    EXPECT_EQ(contagem("PRECOPLANSERV"), 0);
}

TEST_F(ConveniosImportacao, aFactorOfZeroStopsTheImportAtItsRow)
{
    for (int i = 1; i <= 3; ++i) {
        item(i, "72140011");
        preco(i, "72140011", QByteArray::number(10000000 + i).constData(), 1.00);
    }
    abre(kPlano);
    importaMedicamentos(planilha({{2, {10000001.0, QVariant(), 5.0, 1.0}},
                                  {3, {10000002.0, QVariant(), 5.0, 0.0}},
                                  {4, {10000003.0, QVariant(), 5.0, 1.0}}}),
                        QStringLiteral("'0' não é um fator válido"));
    // Rows are kept as they are read: the first price stays at 5 / 1 = 5 although the second row
    // aborts the import, and the third is not reached.
    EXPECT_DOUBLE_EQ(vigente(1), 5.00);
    EXPECT_DOUBLE_EQ(vigente(2), 1.00);
    EXPECT_DOUBLE_EQ(vigente(3), 1.00);
}

TEST_F(ConveniosImportacao, aRefusedPriceLeavesNoIncreaseBehind)
{
    item(1, "72140011");
    preco(1, "72140011", "00000001", 1.00);
    db::exec(db(), QStringLiteral("CREATE EXCEPTION E_TESTE_RECUSA 'recusado'"));
    // The database itself refuses the new price: 500 / 1 is above 100. The seeded price went in
    // before the trigger existed.
    db::exec(db(), QStringLiteral("CREATE TRIGGER T_TESTE_RECUSA FOR MATMEDCONV BEFORE INSERT AS BEGIN "
                                  "IF (NEW.VALOR > 100) THEN EXCEPTION E_TESTE_RECUSA; END"));
    abre(kPlano);
    dialogs.expect(ui::Confirmation, kLembreteMed);
    dialogs.expect(ui::Confirmation, "Deseja Realmente fazer a importação dos preços de medicamento?", ui::Button::Yes);
    const QString arquivo = planilha({{2, {1.0, QVariant(), 500.0, 1.0}}});
    form->OpenDialog = [arquivo] { return arquivo; };
    // The engine's own error comes through here with no error dialog queued, so
    // importaMedicamentos, which expects db::Abort, does not fit.
    EXPECT_THROW(form->BitBtn10Click(), db::EngineError);
    // A price and its increase must stand or fall together; an increase left here would report a
    // change that did not happen.
    EXPECT_EQ(contagem("PRECOPLANSERV"), 0);
    EXPECT_EQ(contagem("MATMEDCONV"), 1);
    EXPECT_EQ(form->BitBtn10->text(), "Importar Preços Med");
}

TEST_F(ConveniosImportacao, aClosedPlanOrAMissingRightRefusesTheFirstChangedPrice)
{
    // The first set-up has already made the plan with LIBERADO "N". Tearing down and setting up
    // again makes it with "B", after which the user has to be logged in once more.
    maisConvenio = {{"LIBERADO", "B"}};
    ConveniosFormTest::TearDown();
    ConveniosFormTest::SetUp();
    entraMestre();
    item(1, "72140011");
    preco(1, "72140011", "00000001", 1.00);
    abre(kPlano);
    dialogs.expect(ui::Confirmation, kLembreteMed);
    dialogs.expect(ui::Confirmation, "Deseja Realmente fazer a importação dos preços de medicamento?", ui::Button::Yes);
    dialogs.expect(ui::Information,
                   "Você não pode para alterar, incluir ou excluir itens nesta Convênio\r"
                   "O Campo situação do Convênio que esta na aba de ATENDIMENTO está definindo\r"
                   "o status do convênio com BLOQUEADO ou CANCELADO");
    // The price must differ from the one in force, 2 against 1, because the refusal comes only
    // when there is something to write.
    const QString arquivo = planilha({{2, {1.0, QVariant(), 2.0, 1.0}}});
    form->OpenDialog = [arquivo] { return arquivo; };
    EXPECT_THROW(form->BitBtn10Click(), db::Abort);
    EXPECT_EQ(contagem("MATMEDCONV"), 1);
}

TEST_F(ConveniosImportacao, theMaterialImportStartsAtTheRowOfThePlanTypeAndReadsToTheRowAsked)
{
    const struct {
        int tipo;
        const char* linhas;
        int primeiraLida;
        int ultimaLida;
    } casos[] = {{9, "", 9, 35000}, {1, "40", 9, 40}, {0, "", 2, 35000}, {0, "8", 2, 8}};
    // Every case reuses items 1 to 6 and their codes, so the tables are emptied first.
    for (const auto& c : casos) {
        db::exec(db(), QStringLiteral("DELETE FROM MATMEDCONV"));
        db::exec(db(), QStringLiteral("DELETE FROM PRECOPLANSERV"));
        db::exec(db(), QStringLiteral("DELETE FROM MATMED"));
        db::exec(db(), QStringLiteral("UPDATE CONVENIO SET FROMCONVENIO = :T WHERE CONVENIO = :C"), {{"T", c.tipo}, {"C", kPlano}});
        // The rows sit on both sides of each limit: 8 and 9 around the later start, 35000 and
        // 35001 around the default end, and 40 as an end that was asked for.
        const int linhas[] = {2, 8, 9, 40, 35000, 35001};
        Linhas folha;
        for (int i = 0; i < 6; ++i) {
            item(i + 1, "72140046");
            preco(i + 1, "72140046", QByteArray::number(20000000 + i + 1).constData(), 1.00);
            folha.append({linhas[i], {double(20000000 + i + 1), "x", "y", QStringLiteral("2,5")}});
        }
        abre(kPlano);
        importaMateriais(planilha(folha), QString::fromLatin1(c.linhas), QStringLiteral("01/02/2027"));
        for (int i = 0; i < 6; ++i) {
            // Both ends are included. For type 1 with "40", rows 9 and 40 take the new price of
            // 2.50 and the other four keep 1.00.
            const bool lida = linhas[i] >= c.primeiraLida && linhas[i] <= c.ultimaLida;
            EXPECT_DOUBLE_EQ(vigente(i + 1), lida ? 2.50 : 1.00) << "tipo " << c.tipo << " linha " << linhas[i];
        }
        // The typed date is day first, so 01/02/2027 is the first of February. It is later than
        // the seeded dates, so the maximum comes from the import.
        EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT MAX(DATA) FROM MATMEDCONV")).toDateTime(),
                  QDateTime(QDate(2027, 2, 1), QTime(0, 0)));
        // The form is dropped so that the next case opens a new one on the changed plan type.
        form.reset();
    }
}

TEST_F(ConveniosImportacao, drugsAndMaterialsKeepToTheirOwnGroups)
{
    item(1, "72140011");
    item(2, "72140046");
    preco(1, "72140011", "55555555", 1.00);
    preco(2, "72140046", "55555555", 1.00);
    abre(kPlano);
    // Both items share one code, so only the group can tell them apart. The empty date is accepted
    // here.
    importaMateriais(planilha({{2, {"55555555", QVariant(), QVariant(), "3.5"}}}), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(vigente(1), 1.00);
    EXPECT_DOUBLE_EQ(vigente(2), 3.50);
}

TEST_F(ConveniosImportacao, productsAreNumberedAfterThePlansHighestCode)
{
    abre(kPlano);
    // Row 1 is the header, and the missing row 5 ends the reading, so "P9" is not imported. Row 4
    // holds its product as a number, which must be stored as "12" and not with decimals.
    const QString arquivo = planilha({{1, {"PRODUTO", "DESCRICAO", "ACOMODACAO", "OBSERVACAO"}},
                                      {2, {"P1", "BÁSICO", "ENFERMARIA", "obs"}},
                                      {3, {"P2", "MASTER", "APARTAMENTO"}},
                                      {4, {12.0, "EXECUTIVO"}},
                                      {6, {"P9", "DEPOIS DA LINHA VAZIA"}}});
    form->OpenDialog = [arquivo] { return arquivo; };
    // The second run adds the same three products again: codes continue from the highest one,
    // 0003, and repeated products are not recognised as such.
    for (int vez = 0; vez < 2; ++vez) {
        dialogs.expect(ui::Confirmation, "Deseja Realmente fazer a importação dos planos?", ui::Button::Yes);
        dialogs.expect(ui::Information, "Processo concluido com sucesso!");
        form->BitBtn11Click();
        EXPECT_EQ(form->BitBtn11->text(), "Importar Excel");
    }
    db::Statement st(db());
    st.setSql(QStringLiteral("SELECT CODPLANO, PRODUTO, DESCRICAO, ACOMODACAO, OBSERVACAO, CONVENIO FROM CONVPLANO ORDER BY CODPLANO"));
    st.execute();
    QStringList codigos;
    while (st.next()) {
        codigos << st.value(0).toString();
        EXPECT_EQ(st.value(5).toInt(), kPlano);
        if (codigos.size() == 1) {
            EXPECT_EQ(st.value(1).toString(), "P1");
            EXPECT_EQ(st.value(2).toString(), "BÁSICO");
            EXPECT_EQ(st.value(3).toString(), "ENFERMARIA");
            EXPECT_EQ(st.value(4).toString(), "obs");
        }
        if (codigos.size() == 3) {
            EXPECT_EQ(st.value(1).toString(), "12");
        }
    }
    EXPECT_EQ(codigos, QStringList({"0001", "0002", "0003", "0004", "0005", "0006"}));
}

TEST_F(ConveniosImportacao, answeringNoOrCancellingTheFileChangesNothing)
{
    abre(kPlano);
    int escolhas = 0;
    // The empty path stands for a cancelled file dialog, and the counter shows how often the
    // dialog was opened.
    form->OpenDialog = [&escolhas] { ++escolhas; return QString(); };
    dialogs.expect(ui::Confirmation, "Deseja Realmente fazer a importação dos planos?", ui::Button::No);
    form->BitBtn11Click();
    dialogs.expect(ui::Confirmation, kLembreteMed);
    dialogs.expect(ui::Confirmation, "Deseja Realmente fazer a importação dos preços de medicamento?", ui::Button::No);
    form->BitBtn10Click();
    dialogs.expect(ui::Confirmation, kLembreteMat);
    dialogs.expect(ui::Confirmation, "Deseja Realmente fazer a importação dos preços de material?", ui::Button::Yes);
    form->BitBtn3Click();   // the file dialog cancelled
    // Only the third import gets as far as choosing a file; a "No" ends the other two before that.
    // Cancelling also comes before the questions about rows and date, for which no answer is
    // queued.
    EXPECT_EQ(escolhas, 1);
    EXPECT_EQ(form->BitBtn11->text(), "Importar Excel");
    EXPECT_EQ(form->BitBtn3->text(), "Importar Preços Mat");
    EXPECT_EQ(contagem("CONVPLANO"), 0);
}

}  // namespace
}  // namespace conveniosformtest
