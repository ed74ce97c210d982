// The frame "Importar Excel" on fixture workbooks written with python3-xlwt and the
// procedure table of a fresh database.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include "CatalogoFixture.h"
#include "billing/catalogue/imports/xFrImportExcel.h"
#include "billing/catalogue/imports/xMapaColunas.h"
#include "fixtures/xlsx/PlanilhaXls.h"
#include "platform/db/Statement.h"

namespace catalogotest {
namespace {

using importexcel::celulaDaGrade;
using importexcel::poeNaGrade;

// Takes a workbook from disk to rows in the database through the import frame. The order matters:
// le writes the file and loads it into the grid TabExcel, mapeia chooses the destination and
// builds the maps, and importa runs the import and checks its dialogs. The folder pasta serves
// both as the place of the workbooks and as the one where the frame keeps its own files. Most
// tests finish by reading SERVICOS back with servicos.
class ImportExcel : public CatalogoTest {
protected:
    void SetUp() override
    {
        CatalogoTest::SetUp();
        frame = std::make_unique<TFrImportExcel>(db(), pasta.path());
        // The frame asks this callback for the table number that goes into TABELA. A frame created
        // later in a test needs its own.
        frame->TabelaAtual = [] { return QString::number(kTabela); };
    }
    void TearDown() override
    {
        // The frame was built on db(), so it goes before the base class tears its part down.
        frame.reset();
        CatalogoTest::TearDown();
    }

    // Writes the workbook and reads it into the grid.
    void le(const support::FolhaXls& folha, bool binario = false)
    {
        ASSERT_EQ(support::escreveXls(pasta.filePath("tabela.xls"), {folha}), "");
        frame->w_Path->setText(pasta.path());
        // Setting the file name and calling the double-click handler stands in for picking the
        // workbook in the list.
        frame->Arquivo = QStringLiteral("tabela.xls");
        frame->cbBinario->setChecked(binario);
        frame->w_TabelasDblClick();
    }
    // The last two grid rows are not data: the first holds the column types, the second their
    // sizes.
    int linhaTipos() const { return frame->TabExcel->rowCount() - 2; }
    QString tipo(int coluna) const { return celulaDaGrade(*frame->TabExcel, linhaTipos(), coluna); }

    // The procedure table as destination and both maps built; every column left out but
    // the defaults and the pairs given.
    void mapeia(const QMap<QString, QString>& pares)
    {
        // The destination has to be chosen before the page is shown, because showing tsExportar is
        // what builds the maps.
        frame->SpeedButton4Click();
        frame->PageControl1->setCurrentWidget(frame->tsExportar);
        // Row 0 is the heading. In Tab2, column 0 is the pairing (a sheet column number, "+" for a
        // default value, "0" for left out), column 1 the field and column 4 the default. A pair
        // given by the test wins over a "+"; other "+" rows are kept.
        for (int r = 1; r < frame->Tab2->rowCount(); ++r) {
            const QString campo = celulaDaGrade(*frame->Tab2, r, 1);
            if (pares.contains(campo))
                poeNaGrade(*frame->Tab2, r, 0, pares.value(campo));
            else if (celulaDaGrade(*frame->Tab2, r, 0) != "+")
                poeNaGrade(*frame->Tab2, r, 0, "0");
        }
        frame->w_Generator->setText("GEN_SERVICO");
    }
    // Error dialogs are queued ahead of the closing message because they appear while the rows are
    // being imported. The closing message comes even when rows failed.
    void importa(const QStringList& erros = {})
    {
        for (const QString& e : erros)
            dialogs.expect(ui::Error, e);
        dialogs.expect(ui::Information, "Termino da Importação");
        frame->BitBtn2Click();
        dialogs.verify();
    }
    // Rows come in key order, which for generated keys is the order of import. Values are read as
    // text, so a null shows as "".
    QList<QStringList> servicos(const QString& colunas)
    {
        db::Statement q(db());
        q.setSql("select " + colunas + " from SERVICOS where TABELA = " + QString::number(kTabela) +
                 " order by CODIGOSERV");
        q.execute();
        QList<QStringList> linhas;
        while (q.next()) {
            QStringList l;
            for (int c = 0; c < int(q.columns().size()); ++c)
                l << q.value(c).toString();
            linhas << l;
        }
        return linhas;
    }

    QTemporaryDir pasta;
    std::unique_ptr<TFrImportExcel> frame;
};

// Grid row 0 carries the column letters and grid column 0 the row numbers, so sheet row 4 is grid
// row 4. Titles count as a line in x_Linhas but not in the types: "Letra" has five letters, yet
// its column is VARCHAR(2).
TEST_F(ImportExcel, GridTypesFromTheWorkbook)
{
    const support::FolhaXls folha{{"Valor", "Data", "Letra"},
                                  {12, QDate(2020, 5, 12), "a"},
                                  {7, 7, "b"},
                                  {3.5, QVariant(), "c"}};
    for (bool binario : {true, false}) {
        le(folha, binario);
        EXPECT_EQ(celulaDaGrade(*frame->TabExcel, 0, 1), "A");
        EXPECT_EQ(celulaDaGrade(*frame->TabExcel, 1, 3), "Letra");
        EXPECT_EQ(celulaDaGrade(*frame->TabExcel, 4, 0), "4");
        EXPECT_EQ(celulaDaGrade(*frame->TabExcel, 4, 1), "3,5");
        // Only the binary option lets 12, 7 and 3,5 become a number; without it the column is text
        // as long as its longest value, "3,5".
        EXPECT_EQ(tipo(1), binario ? "DOUBLE PRECISION" : "VARCHAR(3)");
        EXPECT_EQ(tipo(2), "VARCHAR(10)");
        EXPECT_EQ(tipo(3), "VARCHAR(2)");
        EXPECT_EQ(celulaDaGrade(*frame->TabExcel, linhaTipos() + 1, 2), "10");
        EXPECT_EQ(frame->x_Linhas->text(), "4");
    }
}

// Column B has no title and is dropped, leaving the row numbers, A and C. What remains must still
// carry its place in the sheet: "Nome" is the second line of Tab1 but keeps number 3, and
// "perdido" must not slide under it.
TEST_F(ImportExcel, ABlankTitleKeepsEachColumnUnderItsOwnTitle)
{
    le({{"Codigo", QVariant(), "Nome"}, {"10", "perdido", "CONSULTA"}});
    ASSERT_EQ(frame->TabExcel->columnCount(), 3);
    EXPECT_EQ(celulaDaGrade(*frame->TabExcel, 0, 2), "C");
    EXPECT_EQ(celulaDaGrade(*frame->TabExcel, 2, 2), "CONSULTA");
    frame->MontaMapas();
    EXPECT_EQ(celulaDaGrade(*frame->Tab1, 2, 0), "3");
    EXPECT_EQ(celulaDaGrade(*frame->Tab1, 2, 1), "Nome");
}

TEST_F(ImportExcel, DestinationMapStartsWithTheDefaults)
{
    le({{"Codigo"}, {"1"}});
    mapeia({});
    // Leaving the page and returning builds the map again. Without that, the test would see the
    // zeros written by mapeia instead of the frame's own defaults.
    frame->PageControl1->setCurrentWidget(frame->tsExcel);
    frame->PageControl1->setCurrentWidget(frame->tsExportar);
    QMap<QString, QPair<QString, QString>> mapa;
    for (int r = 1; r < frame->Tab2->rowCount(); ++r)
        mapa[celulaDaGrade(*frame->Tab2, r, 1)] = {celulaDaGrade(*frame->Tab2, r, 0), celulaDaGrade(*frame->Tab2, r, 4)};
    EXPECT_EQ(frame->Tab2->rowCount(), 23);
    EXPECT_EQ(celulaDaGrade(*frame->Tab2, 1, 1), "CODIGOSERV");
    EXPECT_EQ(mapa["CODIGOSERV"], qMakePair(QString("0"), QString()));
    EXPECT_EQ(mapa["TABELA"], qMakePair(QString("+"), QString::number(kTabela)));
    EXPECT_EQ(mapa["A_VEZES"], qMakePair(QString("+"), QString("999")));
    EXPECT_EQ(mapa["A_NOME"], qMakePair(QString("3"), QString()));
    EXPECT_EQ(celulaDaGrade(*frame->Tab2, 3, 2), "VARCHAR(200)");
    EXPECT_EQ(frame->w_Chave->text(), "CODIGOSERV");
    EXPECT_EQ(frame->w_Generator->text(), "GEN_Servicos");
    // "+" and "-" move every numbered pairing.
    frame->SpeedButton1Click();
    EXPECT_EQ(celulaDaGrade(*frame->Tab2, 3, 0), "4");
    EXPECT_EQ(celulaDaGrade(*frame->Tab2, 1, 0), "0");
    EXPECT_EQ(celulaDaGrade(*frame->Tab2, 6, 0), "+");
    frame->SpeedButton2Click();
    EXPECT_EQ(celulaDaGrade(*frame->Tab2, 3, 0), "3");
}

// Three rows, one of them bad: "x" is no number for A_VEZES, so row 20 is logged and skipped while
// row 30 after it still goes in. The code "1.0-2" loses its punctuation and becomes 102, and a
// blank CH is stored empty, not as 0.
TEST_F(ImportExcel, RowsImportWithTheTextRulesAndEachFailureLogged)
{
    const QString nome90 = QString(90, 'N');
    le({{"Codigo", "Nome", "CH", "Vezes"},
        {"1.0-2", nome90, 2.5, 3},
        {"20", "OUTRO", 1, "x"},
        {"30", "TERCEIRO", QVariant(), 4}},
       true);
    mapeia({{"A_CODAMB", "1"}, {"A_NOME", "2"}, {"CH", "3"}, {"A_VEZES", "4"}});
    importa({"Erro na importação do Registro A_VEZES"});
    const QList<QStringList> linhas = servicos("A_CODAMB, A_NOME, CH, A_VEZES, TABELA, ATIVO, GRUPOSUS");
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0], QStringList({"102", nome90, "2.5", "3", QString::number(kTabela), "S", "00"}));
    EXPECT_EQ(linhas[1], QStringList({"30", "TERCEIRO", "", "4", QString::number(kTabela), "S", "00"}));
    EXPECT_EQ(frame->LogImporta->toPlainText(), "Erro na importação do Registro A_VEZES");
    EXPECT_EQ(frame->BitBtn2->text(), "Inserir dados para o Destino");
}

// Key, generator and column names cannot be bound as SQL parameters, so each has to be a real name
// before a statement is run. GEN_NAO_EXISTE is well formed and still refused, because no such
// generator exists.
TEST_F(ImportExcel, NamesOutsideTheTableStopTheImport)
{
    le({{"Codigo"}, {"1"}});
    mapeia({{"A_CODAMB", "1"}});
    struct Caso {
        QString chave, gerador;
    };
    for (const Caso& c : {Caso{"CODIGOSERV; DROP", "GEN_SERVICO"}, Caso{"CODIGOSERV", "GEN_SERVICO; DROP"},
                          Caso{"CODIGOSERV", "GEN_NAO_EXISTE"}}) {
        frame->w_Chave->setText(c.chave);
        frame->w_Generator->setText(c.gerador);
        EXPECT_ANY_THROW(frame->BitBtn2Click());
    }
    // Valid names are put back so that the column name in the grid is the only thing left to
    // refuse.
    frame->w_Chave->setText("CODIGOSERV");
    frame->w_Generator->setText("GEN_SERVICO");
    poeNaGrade(*frame->Tab2, 2, 1, "A_CODAMB) values (1); --");
    EXPECT_ANY_THROW(frame->BitBtn2Click());
    EXPECT_TRUE(servicos("A_CODAMB").isEmpty());
}

TEST_F(ImportExcel, SavedMapsImportAnotherWorkbook)
{
    le({{"Codigo", "Nome"}, {"10", "CONSULTA"}});
    mapeia({{"A_CODAMB", "1"}, {"A_NOME", "2"}});
    // The sheet has no column for this field; the typed value goes into the row instead. Finding
    // "B" after the reload proves that the destination map was restored from its file.
    poeNaGrade(*frame->Tab2, 4, 4, "B");   // A_RESUMO
    frame->SpeedButton5Click();
    frame->SpeedButton6Click();
    EXPECT_TRUE(QFile::exists(pasta.filePath("tabela.CXL")));
    // Saving names the second map after the workbook, while loading proposes a name taken from the
    // destination table. The copy puts the file where the load will look.
    ASSERT_TRUE(QFile::copy(pasta.filePath("tabela2.CXL"), pasta.filePath("Servicos2.CXL")));

    // A new frame: the maps come back from the files the dialogs propose.
    frame = std::make_unique<TFrImportExcel>(db(), pasta.path());
    frame->TabelaAtual = [] { return QString::number(kTabela); };
    QStringList propostos;
    // Replaces the file dialog: it records the proposed name and accepts it.
    frame->AbreArquivo = [&](const QString& inicio, const QString&, const QString& proposto) {
        propostos << proposto;
        return QDir(inicio).filePath(proposto);
    };
    le({{"Codigo", "Nome"}, {"11", "RETORNO"}});
    frame->SpeedButton4Click();
    frame->PageControl1->setCurrentWidget(frame->tsExportar);
    frame->SpeedButton7Click();
    frame->SpeedButton8Click();
    EXPECT_EQ(propostos, QStringList({"tabela.CXL", "Servicos2.CXL"}));
    frame->w_Generator->setText("GEN_SERVICO");
    importa();
    EXPECT_EQ(servicos("A_CODAMB, A_NOME, A_RESUMO"), QList<QStringList>({{"11", "RETORNO", "B"}}));
}

// FormClose stores the path in the frame's folder and the constructor reads it back. A folder with
// nothing stored gives the fallback "C:\".
TEST_F(ImportExcel, TheWorkbookFolderIsRemembered)
{
    frame->w_Path->setText("/dados/planilhas");
    frame->FormClose();
    TFrImportExcel outro(db(), pasta.path());
    EXPECT_EQ(outro.w_Path->text(), "/dados/planilhas");
    QTemporaryDir vazia;
    TFrImportExcel novo(db(), vazia.path());
    EXPECT_EQ(novo.w_Path->text(), "C:\\");
}

TEST_F(ImportExcel, TheCataloguePageImportsIntoItsCurrentTable)
{
    TCad_Servicos& f = abre(kPadrao);
    // Set before the page is shown, so that the frame works in the test's folder.
    f.PastaImportacao = pasta.filePath("instalacao");
    f.PageControl1->setCurrentWidget(f.tsImportExcel);
    ASSERT_NE(f.FrImportExcel, nullptr);
    TFrImportExcel& fr = *f.FrImportExcel;
    EXPECT_EQ(fr.x_Linhas->text(), "5000");
    EXPECT_EQ(fr.w_Destino->text(), "Servicos");
    EXPECT_TRUE(fr.TabelaF->active());
    fr.PageControl1->setCurrentWidget(fr.tsExportar);
    for (int r = 1; r < fr.Tab2->rowCount(); ++r) {
        if (celulaDaGrade(*fr.Tab2, r, 1) == "TABELA") {
            EXPECT_EQ(celulaDaGrade(*fr.Tab2, r, 4), QString::number(kPadrao));
        }
    }
    fr.w_Path->setText("/dados/planilhas");
    // Closing the form is what saves the path. The references f and fr are dead from here on,
    // hence the check reads the stored entry directly.
    form.reset();
    EXPECT_EQ(importexcel::leUltimaEntrada(pasta.filePath("instalacao")), "/dados/planilhas");
}

// A blob column paired with the sheet does not fail the row: the problem goes to the log without
// an error dialog, the column stays null and the remaining fields are imported.
TEST_F(ImportExcel, APairedColumnTheImportCannotFillIsLogged)
{
    le({{"Codigo", "Obs"}, {"10", "texto"}});
    frame->Arquivof = "TABELAHON";
    frame->w_TabelasFDblClick();
    frame->PageControl1->setCurrentWidget(frame->tsExportar);
    // NUMERO, DESCRICAO, MOEDA, TIPO, OBSERVACAO ...: the key and description from the
    // sheet, the notes paired with a blob column.
    for (int r = 1; r < frame->Tab2->rowCount(); ++r) {
        const QString campo = celulaDaGrade(*frame->Tab2, r, 1);
        poeNaGrade(*frame->Tab2, r, 0, campo == "NUMERO" ? "1" : campo == "OBSERVACAO" ? "2" : "0");
    }
    frame->CheckBox1->setChecked(false);
    importa();
    EXPECT_EQ(frame->LogImporta->toPlainText(), "O campo OBSERVACAO (BLOB) não é preenchido pela importação");
    EXPECT_TRUE(ProgramaTest::coluna("TABELAHON", "OBSERVACAO", "NUMERO", 10).isNull());
    EXPECT_EQ(ProgramaTest::coluna("TABELAHON", "NUMERO", "NUMERO", 10).toInt(), 10);
}

}  // namespace
}  // namespace catalogotest
