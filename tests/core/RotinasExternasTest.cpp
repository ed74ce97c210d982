/*
 * Exercises the routines that reach outside the program: the folder of an attendance's record, a
 * file download and the map page in the browser. Real disk and HTTP are used, but inside temporary
 * folders and against a server run by the test itself, while message boxes and the browser are
 * replaced by recorders. The routines take their settings from process-wide state, so what a test
 * sets there has to be put back before the next one runs.
 */
#include "core/xPrograma.h"
#include "core/xRotinasExternas.h"

#include "fixtures/net/LoopbackHttpServer.h"
#include "platform/ui/testing/ScriptedDialogs.h"

#include <QDesktopServices>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Points the configuration at a temporary root and puts the previous lists back afterwards,
// because both lists are globals shared with the rest of the test program.
class PastaProntuarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guardadas = VetorConfig;
        guardados = VetorConfigVal;
        // The two lists are parallel: a name and its value share an index. PASTA_PRONTUARIO sits
        // at index 1, which is why a test can redirect the root through VetorConfigVal[1].
        VetorConfig = QStringList{"NUMEROTOTALVETOR", "PASTA_PRONTUARIO"};
        VetorConfigVal = QStringList{"1", raiz.path()};
        LeitorAtendimentoAtual() = [this] { return atendimento; };
    }
    void TearDown() override
    {
        VetorConfig = guardadas;
        VetorConfigVal = guardados;
        // The reader captured this fixture by pointer, and the fixture dies with its test; left
        // installed, it would read a destroyed object.
        LeitorAtendimentoAtual() = nullptr;
    }

    QTemporaryDir raiz;
    QString atendimento = "4711";
    QStringList guardadas, guardados;
    ui::testing::ScriptedDialogs dialogs;
};

// Records the pages that would open in the browser.
class Navegador : public QObject {
    Q_OBJECT
public:
    Navegador()
    {
        // Qt finds the handler by its name at run time, so abre must stay a slot of a Q_OBJECT
        // class, and the .moc include at the end of the file is needed.
        QDesktopServices::setUrlHandler("https", this, "abre");
        QDesktopServices::setUrlHandler("http", this, "abre");
    }
    ~Navegador() override
    {
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
    }
    QList<QUrl> abertas;
public slots:
    void abre(const QUrl& url) { abertas << url; }
};

}  // namespace

TEST_F(PastaProntuarioTest, createsTheAttendanceFolderOnceAndReturnsTheRoot)
{
    // Starts with a text so that the check proves the routine wrote the result.
    QString pasta = "antes";
    PastaProntuario(pasta);
    EXPECT_EQ(pasta, raiz.path());
    EXPECT_TRUE(QDir(raiz.filePath("prontuario_4711")).exists());
    // A file left in the folder shows that the second call keeps what the first one created.
    QFile arquivo(raiz.filePath("prontuario_4711/evolucao.pdf"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();

    QString segunda;
    PastaProntuario(segunda);
    EXPECT_EQ(segunda, raiz.path());
    EXPECT_TRUE(arquivo.exists());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(PastaProntuarioTest, aMissingRootIsReportedAndGivesNoFolder)
{
    const QString faltando = raiz.filePath("nao/existe");
    VetorConfigVal[1] = faltando;
    // The box has to be announced before the call that raises it.
    dialogs.expect(ui::Error, "A pasta não foi encontrada Impossivel continuar.\rpasta: " + faltando);
    QString pasta = "antes";
    PastaProntuario(pasta);
    EXPECT_TRUE(pasta.isEmpty());
    EXPECT_FALSE(QDir(faltando).exists());
}

TEST(BaixaArquivoURL, trueWithTheWholeFileFalseOtherwise)
{
    nettest::LoopbackHttpServer servidor([](const nettest::HttpExchange& e) {
        return e.path() == "/tabela.csv" ? nettest::HttpReply{200, "text/csv", "a;b\n1;2\n"}
                                         : nettest::HttpReply{404, "text/plain", "nada"};
    });
    QTemporaryDir pasta;
    const QString destino = pasta.filePath("tabela.csv");
    EXPECT_TRUE(BaixaArquivoURL(servidor.url("/tabela.csv"), destino));
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "a;b\n1;2\n");

    // A 404 reply must leave nothing at the destination, or its body could pass for the table.
    EXPECT_FALSE(BaixaArquivoURL(servidor.url("/falta.csv"), pasta.filePath("falta.csv")));
    EXPECT_FALSE(QFile::exists(pasta.filePath("falta.csv")));
    EXPECT_FALSE(BaixaArquivoURL("endereço ruim", pasta.filePath("x")));
}

TEST(AbreMapaEndereco, opensThePageForCoveredCitiesOnly)
{
    DefineEnderecoServicoMapas("https://mapas.example");
    Navegador navegador;
    ui::testing::ScriptedDialogs dialogs;
    // The city is trimmed and put in upper case; the street is trimmed but keeps its case. Both
    // are then percent-encoded as UTF-8, so the ç becomes %C3%A7 and the comma %2C.
    AbreMapaEndereco("Rua da Graça, 10  ", "lauro de freitas  ", "BA");
    // Asserted, since the next check indexes the first page.
    ASSERT_EQ(navegador.abertas.size(), 1);
    EXPECT_EQ(navegador.abertas[0].toString(QUrl::FullyEncoded),
              "https://mapas.example/mapas/busca.asp?uf=BA&cidade=LAURO%20DE%20FREITAS&rua=Rua%20da%20Gra%C3%A7a%2C%2010");

    dialogs.expect(ui::Error, "Cidade ainda não Disponível");
    AbreMapaEndereco("Rua X", "Recife", "PE");
    // Still the page of the first call: the refused city opened none.
    EXPECT_EQ(navegador.abertas.size(), 1);
    DefineEnderecoServicoMapas({});
}

#include "RotinasExternasTest.moc"
