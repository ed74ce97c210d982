// The exam-report frame over fixture reports: what it lists, which text it shows and
// what reaches the outside DICOM viewer.
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/util/IniFile.h"
#include "support/images/xframe1.h"

namespace laudostest {
namespace {

// Seeds studies, attendances and reports in the fixture database, loads them into Tframe1 and
// checks the report list, the two rich-text views and the arguments handed to the viewer. Rows and
// settings go in first, because quadro() is where the frame is built and loaded. A test then moves
// LCPS1 to a report with vaiPara() and reads the controls or clicks a slide button. Viewer runs
// are seen through a file written by a shell script, so visualizadores() has to precede any click
// whose arguments are read.
constexpr int kPaciente = 31;

class Laudos : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        dadostest::DadosTest::SetUp();
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kPaciente}, {"A_NOME", "JOANA DAS DORES"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 900}, {"A_NOME", "RAIO X DE TORAX"}, {"A_CODAMB", "32010001"}});
    }

    // A study location, an appointment carrying it and the attendance the exam came from.
    int origem(int atendimento, const QVariant& dicom)
    {
        // The appointment goes in first because insertRow hands back its NUMERO, which the CPS1
        // row stores in MARCACAO. The chain is CPS1.MARCACAO to MARCACAO.DICOM to DICOM.CODIGO:
        // origem(101, 57) ties attendance 101 to study 57, and a null dicom gives an appointment
        // without a study.
        const QVariant marcacao =
            support::insertRow(db(), "MARCACAO", {{"CODIGOPAC", kPaciente}, {"DICOM", dicom}}, "NUMERO");
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", atendimento}, {"CODIGOPAC", kPaciente}, {"MARCACAO", marcacao}});
        return atendimento;
    }
    void estudo(int codigo, const QVariant& servidor, const QVariant& caminho)
    {
        support::insertRow(db(), "DICOM", {{"CODIGO", codigo}, {"SERVIDOR", servidor}, {"CAMINHO", caminho}});
    }
    // numeroOrigem takes the code returned by origem(), or null for a report with no attendance
    // behind it; dia is a day of May 2026.
    void laudo(int codigo, const QVariant& numeroOrigem, const QString& texto, int dia, const QVariantMap& outras = {})
    {
        QVariantMap c = {{"CODIGOCPS", codigo},
                         {"CODIGOPAC", kPaciente},
                         {"NUMEROORIGEM", numeroOrigem},
                         {"A_DATAFAT", QDateTime(QDate(2026, 5, dia), QTime(0, 0))}};
        // An empty text leaves LAUDO out of the insert instead of storing an empty string; this is
        // how a report without header text is made.
        if (!texto.isEmpty())
            c.insert("LAUDO", texto);
        // Applied last, and insert() replaces an existing key, so outras can override the defaults
        // above as well as add columns such as STATUS.
        for (auto it = outras.begin(); it != outras.end(); ++it)
            c.insert(it.key(), it.value());
        support::insertRow(db(), "CPSLAUDO1", c);
    }
    // Items point at service 900 from SetUp, which is where the A_NOME later read from LCPS2 comes
    // from.
    void item(int indice, int laudo, const QVariant& texto)
    {
        support::insertRow(db(), "CPSLAUDO2",
                           {{"INDICE", indice}, {"CODIGOCPS2", laudo}, {"CODIGOSERV", 900}, {"LAUDO", texto}});
    }

    // A second call in one test destroys the frame of the first, so references kept from the
    // earlier call must not be used afterwards.
    Tframe1& quadro()
    {
        quadro_ = std::make_unique<Tframe1>();
        quadro_->resize(900, 600);
        // isVisible() is true only for a widget whose ancestors are shown too, so the visibility
        // checks depend on this call.
        quadro_->show();
        quadro_->LoadLaudo(QString::number(kPaciente));
        return *quadro_;
    }

    // A viewer standing in for the real ones: it writes its arguments, one per line.
    void visualizadores()
    {
        registro_ = pasta.filePath("argumentos.txt");
        const QString script = pasta.filePath("visualizador.sh");
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The arguments go to a .tmp file that is then renamed: argumentos() polls for the final
        // name, and without the rename it could read a half-written list. Quoting "$@" keeps an
        // argument with blanks on one line.
        f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\n"
                               "mv '%1.tmp' '%1'\n")
                    .arg(registro_)
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Both settings name the same script, so the two buttons leave their traces in the same
        // file and are told apart by the arguments.
        IniConfig->writeString("dicom", "visualizador", script);
        IniConfig->writeString("dicom", "visualizador2007", script);
    }
    // The arguments of the next viewer run (empty when none ran).
    QStringList argumentos()
    {
        // qWaitFor keeps processing events while it polls, for up to five seconds; a viewer that
        // never ran costs that whole wait.
        if (!QTest::qWaitFor([this] { return QFile::exists(registro_); }, 5000))
            return {};
        QFile f(registro_);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        // Each argument ends in a newline, so the split leaves an empty last element: "57\n1\n"
        // gives "57", "1" and "". A run without arguments ends up as an empty list.
        linhas.removeLast();
        // Removed so that the next call waits for a new run instead of reading this one again.
        f.remove();
        return linhas;
    }
    // Needs quadro() to have been called, since it goes through the current frame's dataset.
    bool vaiPara(int laudo) { return quadro_->LCPS1->locate("CODIGOCPS", laudo); }

    std::unique_ptr<Tframe1> quadro_;
    QString registro_;
};

TEST_F(Laudos, osVisualizadoresRecebemOEstudoComoArgumentos)
{
    visualizadores();
    estudo(57, "pacs01/", "estudos/57");
    estudo(58, "pacs 02;", "rm; rm -rf x");
    laudo(1, origem(101, 57), "Laudo 1", 2);
    laudo(2, origem(102, 58), "Laudo 2", 3);
    Tframe1& f = quadro();

    ASSERT_TRUE(vaiPara(1));
    EXPECT_EQ(f.LCPS1->field("DICOM").asInteger(), 57);
    f.sbSlide->click();
    // The third argument is SERVIDOR and CAMINHO joined as they stand: "pacs01/" plus
    // "estudos/57". No separator is added, so the slash has to come from the data.
    EXPECT_EQ(argumentos(), QStringList({"57", "1", "pacs01/estudos/57"}));
    f.sbSlide2007->click();
    // The 2007 button passes the study code alone.
    EXPECT_EQ(argumentos(), QStringList({"57"}));

    // Blanks and separators stay inside their one argument.
    ASSERT_TRUE(vaiPara(2));
    f.sbSlide->click();
    EXPECT_EQ(argumentos(), QStringList({"58", "1", "pacs 02;rm; rm -rf x"}));
}

TEST_F(Laudos, semEstudoLocalizadoNadaComeca)
{
    visualizadores();
    estudo(57, "pacs01/", "estudos/57");
    estudo(59, "pacs01/", QVariant());
    // Four ways to have no usable study: the appointment has no code, the report has no origin,
    // origin 999 matches no attendance, and study 59 has no path. Report 5 is the complete one.
    laudo(1, origem(101, QVariant()), "sem código", 2);
    laudo(2, QVariant(), "sem atendimento de origem", 3);
    laudo(3, 999, "origem inexistente", 4);
    laudo(4, origem(104, 59), "estudo sem caminho", 5);
    laudo(5, origem(105, 57), "com estudo", 6);
    Tframe1& f = quadro();

    for (int semEstudo : {1, 2, 3, 4}) {
        ASSERT_TRUE(vaiPara(semEstudo));
        // Report 4 is left out of the null check because its study row exists; what it lacks is
        // the path.
        if (semEstudo != 4) {
            EXPECT_TRUE(f.LCPS1->field("DICOM").isNull()) << semEstudo;
        }
        f.sbSlide->click();
        f.sbSlide2007->click();
    }
    // Only the one run with a located study leaves its arguments.
    ASSERT_TRUE(vaiPara(5));
    f.sbSlide2007->click();
    EXPECT_EQ(argumentos(), QStringList({"57"}));
}

TEST_F(Laudos, semVisualizadorConfiguradoNadaComeca)
{
    estudo(57, "pacs01/", "estudos/57");
    laudo(1, origem(101, 57), "Laudo", 2);
    Tframe1& f = quadro();
    EXPECT_NO_THROW(f.sbSlide->click());
    // With no viewer set, an empty programa tells the caller that there is nothing to start.
    EXPECT_TRUE(Tframe1::VisualizadorEstudo(false, "57", "a", "b").programa.isEmpty());
}

TEST_F(Laudos, itensSemTextoNaoSaoListadosEOTextoSegueOCabecalho)
{
    laudo(1, QVariant(), QString(), 2);
    item(11, 1, "Pulmões livres.");
    item(12, 1, QVariant());
    laudo(2, QVariant(), "Laudo do pedido inteiro", 3);
    item(21, 2, QVariant());
    Tframe1& f = quadro();

    ASSERT_TRUE(vaiPara(1));
    // Of items 11 and 12 only the first has text, so one is listed.
    EXPECT_EQ(f.LCPS2->recordCount(), 1);
    EXPECT_EQ(f.LCPS2->field("A_NOME").asString(), "RAIO X DE TORAX");
    // No header text: the item's report shows.
    EXPECT_TRUE(f.DBRichEdit1->isVisible());
    EXPECT_FALSE(f.DBRichEdit2->isVisible());
    EXPECT_EQ(f.DBRichEdit1->toPlainText(), "Pulmões livres.");

    ASSERT_TRUE(vaiPara(2));
    // The only item of report 2 has no text, so the detail list is empty and the header's view
    // takes over.
    EXPECT_TRUE(f.LCPS2->isEmpty());
    EXPECT_TRUE(f.DBRichEdit2->isVisible());
    EXPECT_FALSE(f.DBRichEdit1->isVisible());
}

TEST_F(Laudos, umLaudoPorPedidoMostraOCabecalhoNosDoisLugares)
{
    // Written before quadro() so that the frame loads with it. Both views then show the header
    // text, and the item's own "Laudo do exame" appears in neither.
    IniConfig->writeString("main", "laudoporexame", "0");
    laudo(1, QVariant(), "Laudo do pedido", 2);
    item(11, 1, "Laudo do exame");
    Tframe1& f = quadro();
    EXPECT_EQ(f.DBRichEdit1->dataSource(), f.DataSource1);
    EXPECT_EQ(f.DBRichEdit1->toPlainText(), "Laudo do pedido");
    EXPECT_EQ(f.DBRichEdit2->toPlainText(), "Laudo do pedido");
}

TEST_F(Laudos, empresaDoTipo4ListaSoOsLaudosDeStatus4)
{
    laudo(1, QVariant(), "liberado", 2, {{"STATUS", 4}});
    laudo(2, QVariant(), "em digitação", 3, {{"STATUS", 1}});
    laudo(3, QVariant(), "sem status", 4);
    // Without a company of type 4 the status plays no part: 4, 1 and no status at all are listed
    // alike.
    EXPECT_EQ(quadro().LCPS1->recordCount(), 3);

    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 1}, {"TIPOEMPRESA", "4"}});
    // Reopened so that the dataset fetches the company row just inserted; the new frame below then
    // loads with it, and the count falls from three to the one report with STATUS 4.
    Dados->Empresas->close();
    Dados->Empresas->open();
    Tframe1& f = quadro();
    EXPECT_EQ(f.LCPS1->recordCount(), 1);
    EXPECT_EQ(f.LCPS1->field("CODIGOCPS").asInteger(), 1);
}

}  // namespace
}  // namespace laudostest
