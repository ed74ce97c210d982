// The prevention print read back from its PDF: the patient's age on the record's date,
// a record whose attendance row is gone, every inspection line, and the measures grid.
#include <QDir>
#include <QMdiArea>
#include <QTemporaryDir>

#include "core/xMensagens.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "inpatient/wounds/prevencao/xFicha_Prevencao2.h"

namespace fichaprevencaotest {
namespace {

// Checks the form through its output: a record is inserted, printed to a PDF and the text of that
// PDF is searched.
class FichaPrevencao : public dadostest::ProgramaTest {
protected:
    FichaPrevencao() : ProgramaTest(1) {}
    // The base set-up runs first because the inserts need its database. The birth date of
    // 15/06/1950 is what the age test counts from.
    void SetUp() override
    {
        ProgramaTest::SetUp();
        TraduzMensagens();
        entraMestre();
        support::insertRow(db(), "PACIENTE",
                           {{"CODIGOPAC", 300}, {"A_NOME", "JOSE DA SILVA"}, {"NASC", QDateTime(QDate(1950, 6, 15), QTime())}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 40}, {"A_NOME", "ENF ANA"}});
        cps = insereAtendimento(300, 40, QDate(2020, 6, 1), {{"CODIGOPLA", 2}});
    }
    int registro(const QVariantMap& colunas)
    {
        // colunas replaces the defaults of the same name, which lets a test give another DATA or
        // an attendance that does not exist.
        return support::insertRow(db(), "PELE_INFO", junta({{"CODIGOCPS", cps}, {"DATA", QDateTime(QDate(2020, 6, 14), QTime(9, 0))}}, colunas),
                                  "INDICE")
            .toInt();
    }
    // INDICE must be set before Prepara(), which takes no argument and has no other way to know
    // the record. The file name carries the key, so two prints in one test do not overwrite each
    // other.
    QString imprime(int indice)
    {
        TFicha_Prevencao2 ficha;
        ficha.INDICE = indice;
        ficha.Prepara();
        const QString pdf = pasta.filePath(QStringLiteral("ficha%1.pdf").arg(indice));
        ficha.exportPdf(pdf);
        return support::pdfText(pdf);
    }
    // Removes the directory and the PDFs in it when the fixture is destroyed.
    QTemporaryDir pasta;
    int cps = 0;
};

TEST_F(FichaPrevencao, idadeNaDataDoRegistro)
{
    // The default date, 14/06/2020, is the day before the patient turns 70, so this print says 69
    // and the one dated 15/06/2020 says 70. Counting to today's date would give both the same age.
    const int vespera = registro({});
    const int aniversario = registro({{"DATA", QDateTime(QDate(2020, 6, 15), QTime(9, 0))}});
    const QString a = imprime(vespera), b = imprime(aniversario);
    EXPECT_TRUE(a.contains(QRegularExpression("Idade:\\s+69"))) << a.toStdString();
    EXPECT_TRUE(b.contains(QRegularExpression("Idade:\\s+70"))) << b.toStdString();
    EXPECT_TRUE(a.contains(QString::fromUtf8("Prevenção de Lesão de Pele")));
    EXPECT_TRUE(a.contains("JOSE DA SILVA"));
    // This record leaves ADMTLESAO blank, which prints as admitted without a lesion.
    EXPECT_TRUE(a.contains(QString::fromUtf8("Admitido sem Lesão")));
}

TEST_F(FichaPrevencao, semAtendimentoAindaImprimeMedidas)
{
    // No attendance has the number 99999, so the patient's data cannot be found, but the measures
    // are columns of the record itself and must still print.
    const int indice = registro({{"CODIGOCPS", 99999}, {"PPOSSEAEDIT", "calcanhar"}});
    const QString t = imprime(indice);
    EXPECT_TRUE(t.contains(QString::fromUtf8("Proteger proeminências ósseas, região: calcanhar"))) << t.toStdString();
}

TEST_F(FichaPrevencao, dozeLinhasDeInspecaoTodasImpressas)
{
    // Marks many findings at once, so a line that is dropped or overwritten when the list grows
    // long is noticed.
    const int indice = registro({{"IDPTURGORMANTIDOS", "S"}, {"IDPTURGORDIMINUIDO", "S"}, {"IDPPELEINTEGRA", "S"},
                                 {"EDEMA", "S"}, {"PELESECADESCAMA", "S"}, {"IDPDERMATITEC", "S"},
                                 {"OUTRASDERMATITES", "seborreica"}, {"IDPOUTRASEDIT", "escoriacao"},
                                 {"HIPEREMIAFIXA", "sacral"}, {"ADMTLESAO", "S"}});
    // The lesion hangs on the record through PELE. Its mark and the code "6" print together as one
    // line, "Traumática, Escoriação".
    support::insertRow(db(), "PELE", {{"PELE", indice}, {"PARTEDOCORPO", 5}, {"TLTRAUMATICA", "S"}, {"TRAUMATICA", "6"}});
    const QString t = imprime(indice);
    for (const char* linha : {"Turgor e elesticidade mantidos", "Turgor e elasticidade diminuidos", "Pele íntegra",
                              "Edema", "Pele seca descamada", "Dermatite Associada a Incontinência - DAI",
                              "Outras dermatites: seborreica", "Outras lesões de pele: escoriacao",
                              "Hiremia fixa: sacral"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(linha))) << linha;
    EXPECT_TRUE(t.contains(QString::fromUtf8("Traumática, Escoriação")));
    // The signature line and the form's name must still be printed when the inspection list is
    // this long.
    EXPECT_TRUE(t.contains("ENFERMEIRO/ COREN (Assinatura e carimbo)"));
    EXPECT_TRUE(t.contains("Ficha_Prevencao2"));
}

}  // namespace
}  // namespace fichaprevencaotest
