// The file for the outside laboratory system: its bytes, its name and its folder.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "NotaExameFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/util/IniFile.h"
#include "support/exams/xPedidoLaboratorioXml.h"

namespace notaexametest {
namespace {

// Fixes everything the exported bytes depend on: clock, folder, company, doctor, patient,
// attendance and the laboratory codes of two services. A change to any value in SetUp can
// therefore change the comparison with the golden file.
class XmlLaboratorio : public NotaExameTest {
protected:
    void SetUp() override
    {
        NotaExameTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        IniConfig->writeString("main", "pastaxmllaboratorio", pasta.path());
        // The clock falls in the same minute as the DATAHORA of the requests made below, 09:07,
        // which is the time part of the file names expected here.
        RelogioExportacaoXml() = [] { return QDateTime(QDate(2025, 3, 5), QTime(9, 7, 31)); };
        support::insertRow(db(), "EMPRESAS", {{"CODIGO", 1}, {"RAZAOSOCIAL", "HOSPITAL SANTA CLARA"}});
        // The dataset is closed and opened again so that it reads the company row just inserted.
        Dados->Empresas->close();
        Dados->Empresas->open();
        db::exec(db(), "UPDATE MEDICOS SET A_CREMEB = '12345', UFCREMEB = 'BA' WHERE A_MEDICOS = :M", {{"M", kMedico}});
        // Some values carry outer blanks and the name has accents, so the golden file settles how
        // the export writes both.
        paciente({{"ENDERECO", "RUA DAS FLORES "}, {"NUMERO", "12"}, {"CIDADE", "SALVADOR"}, {"UF", "BA"},
                  {"CEP", "40000000"}, {"A_CPF", "12345678909"}, {"IDENTIDADE", "998877 "},
                  {"A_NOME", QString::fromUtf8("JOÃO DA CONCEIÇÃO")}});
        atendimento({{"MATRICULA", " 000123 "}});
        servico(11, "40301630", {{"LAB", "HEM"}});
        servico(12, "40302040", {{"LAB", "GLI"}});
    }
    void TearDown() override
    {
        // The clock is shared beyond this object, so a real one is put back for the tests that
        // follow, and the folder setting is emptied as well.
        RelogioExportacaoXml() = [] { return QDateTime::currentDateTime(); };
        IniConfig->writeString("main", "pastaxmllaboratorio", "");
        NotaExameTest::TearDown();
    }

    // CODIGOSERV 11 and 12 tie the items to the services stored in SetUp. The second item is dated
    // the next day at midnight, so the two differ in both day and time.
    int pedidoDeDoisItens()
    {
        const int n = pedido({{"DATAHORA", QDateTime(QDate(2025, 3, 5), QTime(9, 7, 0))}});
        item(n, "40301630", {{"CODIGOSERV", 11}, {"A_DATA1", QDateTime(QDate(2025, 3, 5), QTime(10, 0))}});
        item(n, "40302040", {{"CODIGOSERV", 12}, {"A_DATA1", QDateTime(QDate(2025, 3, 6), QTime(0, 0))}});
        return n;
    }

    // Scripts the success box, exports, and returns the bytes written. The number is not handed to
    // the click; it only builds the path to read back, for instance Exm_812_05032025_0907.xml. If
    // the file cannot be opened a failure is recorded and the result is empty.
    QByteArray exporta(int numero)
    {
        dialogs->expect(ui::Information, "Arquivo XML gerado com sucesso!");
        mesa->ExportacaoXMLClick();
        QFile f(QDir(pasta.path()).filePath(QStringLiteral("Exm_%1_05032025_0907.xml").arg(numero)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        return f.readAll();
    }

    QTemporaryDir pasta;
};

TEST_F(XmlLaboratorio, requestOfTwoItemsMatchesTheGoldenFile)
{
    const int n = pedidoDeDoisItens();
    const QByteArray arquivo = exporta(n);
    QFile golden(QStringLiteral(WS_TEST_DATA_DIR "/pedido_laboratorio.xml"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    QByteArray esperado = golden.readAll();
    // The request number comes from the database and may differ between runs, so the golden file
    // holds @NUMERO@ in its place.
    esperado.replace("@NUMERO@", QByteArray::number(n));
    EXPECT_EQ(arquivo.toStdString(), esperado.toStdString());
}

// An independent parser has to decode the accented name, which comparing bytes alone would not
// prove.
TEST_F(XmlLaboratorio, xmllintReadsTheFileInItsDeclaredEncoding)
{
    if (QStandardPaths::findExecutable("xmllint").isEmpty())
        GTEST_SKIP() << "xmllint is not installed";
    const int n = pedidoDeDoisItens();
    exporta(n);
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("Exm_%1_05032025_0907.xml").arg(n));
    QProcess p;
    p.start("xmllint", {"--xpath", "string(/solicitacoes/entidade/pacientes/paciente/@nome)", caminho});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // xmllint prints its result in UTF-8 whatever the file's encoding, and trimmed() drops the
    // line end it adds.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QString::fromUtf8("JOÃO DA CONCEIÇÃO"));
}

TEST_F(XmlLaboratorio, reservedCharactersOfANameAreEscaped)
{
    // This second call replaces the patient name set in SetUp before the export reads it.
    paciente({{"A_NOME", "ANA & FILHOS <X>"}});
    const int n = pedidoDeDoisItens();
    const QByteArray arquivo = exporta(n);
    EXPECT_TRUE(arquivo.contains("nome=\"ANA &amp; FILHOS &lt;X&gt;\"")) << arquivo.toStdString();
}

TEST_F(XmlLaboratorio, requestWithoutItemsHasNoOrder)
{
    const int n = pedido({{"DATAHORA", QDateTime(QDate(2025, 3, 5), QTime(9, 7, 0))}});
    const QByteArray arquivo = exporta(n);
    EXPECT_TRUE(arquivo.contains("<paciente "));
    // The crm attribute joins A_CREMEB and UFCREMEB with a hyphen: 12345 and BA give 12345-BA.
    EXPECT_TRUE(arquivo.contains("<medico crm=\"12345-BA\" nome=\"DR JOSE\"/>"));
    // The root element is solicitacoes, which does not contain the text sought, so this matches
    // nothing but an order element.
    EXPECT_FALSE(arquivo.contains("solicitacao "));
    EXPECT_TRUE(arquivo.endsWith("</medicos>\r\n</entidade>\r\n</solicitacoes>\r\n"));
}

// Seconds are cut off, not rounded: 09:07:59 still gives 0907. The date is written day, month,
// year.
TEST_F(XmlLaboratorio, fileNameOfTheRequestMoment)
{
    EXPECT_EQ(NomeArquivoPedidoLaboratorio(812, QDateTime(QDate(2025, 3, 5), QTime(9, 7, 59))),
              "Exm_812_05032025_0907.xml");
}

TEST_F(XmlLaboratorio, secondExportReplacesTheFileAndBothGridsOfferIt)
{
    const int n = pedidoDeDoisItens();
    exporta(n);
    paciente({{"A_NOME", "OUTRO NOME"}});
    EXPECT_TRUE(exporta(n).contains("nome=\"OUTRO NOME\""));
    // Both exports belong to the same request and minute, so they share one name and the second
    // overwrites the first.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 1);
    for (ui::DBGrid* grade : {mesa->GradeItens, mesa->GradeLista}) {
        auto* acao = grade->findChild<QAction*>("ExportacaoXML");
        ASSERT_NE(acao, nullptr);
        EXPECT_EQ(acao->text(), QString::fromUtf8("Exportação XML"));
    }
}

TEST_F(XmlLaboratorio, unwritableFolderShowsNoSuccess)
{
    // The folder does not exist and the export must not create it. Only the error box is scripted,
    // so a success box would have no answer waiting.
    IniConfig->writeString("main", "pastaxmllaboratorio", pasta.filePath("nao/existe"));
    const int n = pedidoDeDoisItens();
    dialogs->expect(ui::Error,
                    QString::fromUtf8("Não foi possível criar o arquivo %1.")
                        .arg(pasta.filePath(QStringLiteral("nao/existe/Exm_%1_05032025_0907.xml").arg(n))));
    mesa->ExportacaoXMLClick();
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("nao/existe/Exm_%1_05032025_0907.xml").arg(n))));
}

}  // namespace
}  // namespace notaexametest
