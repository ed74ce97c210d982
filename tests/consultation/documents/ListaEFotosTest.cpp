// The A4 medicine list of the attendance and the reports with photographs, read back
// from their pages; the desk's paper decision.
#include <gtest/gtest.h>

#include <QImage>

#include "printing/ImpressosFixture.h"
#include "consultation/documents/xLaudoFoto.h"
#include "printing/documents/xPapelImpresso.h"
#include "consultation/documents/xReceita1.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

namespace impressostest {
namespace {

// Items and photo reports are inserted as rows, printed, and checked through the text of the PDF
// or through the report's own labels and pictures. The two row helpers start from usable defaults,
// so each test names only the columns it cares about.
class ListaEFotos : public ImpressosTest {
protected:
    void SetUp() override
    {
        ImpressosTest::SetUp();
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    }
    void item(const QString& medicamento, const QVariantMap& colunas = {})
    {
        QVariantMap c{{"CODIGOCPS7", codigocps}, {"MEDICAMENTO", medicamento}, {"NOME", medicamento},
                      {"QUANTIDADE", 2}, {"TIPO_APRES", ", Comprimido"}, {"TIPO_ADM", ", uso oral"},
                      {"TIPO_POSOLOGIA", ", 3 vezes ao dia"}};
        // insert() replaces the value under an existing key, so a test's columns win over the
        // defaults. Passing an empty QVariant turns a default into null, as the missing quantity
        // below does.
        for (auto it = colunas.begin(); it != colunas.end(); ++it)
            c.insert(it.key(), it.value());
        support::insertRow(db(), "CPS7", c, "SEQUENCIA");
    }
    QString imprime(report::Report& r)
    {
        // An open CPS7 would not show items inserted since it was opened, so it is closed and
        // opened again before each print. This lets a test print the same report several times.
        if (Dados->CPS7->active())
            Dados->CPS7->close();
        Dados->CPS7->open();
        return textoDoPdf(r);
    }
    int laudo(const QVariantMap& colunas = {})
    {
        // A_MEDICOS is not among the defaults: a document without an author is what the stamp test
        // needs for its second and third cases.
        QVariantMap c{{"CODIGOCPS", codigocps}, {"TITULO", "LAUDO DE PELE"}, {"TEXTO", "Lesao em dorso"},
                      {"CABECALHO", "L"}};
        for (auto it = colunas.begin(); it != colunas.end(); ++it)
            c.insert(it.key(), it.value());
        return support::insertRow(db(), "CPSIMPRESSO", c, "INDICE").toInt();
    }
    static QImage foto(QRgb cor)
    {
        QImage i(10, 10, QImage::Format_RGB32);
        i.fill(cor);
        return i;
    }
    static int ligadas(const TLaudoFoto& r)
    {
        int n = 0;
        for (const report::Picture* f : r.Fotos)
            n += f->enabled ? 1 : 0;
        return n;
    }
};

TEST_F(ListaEFotos, theDeskPaperDecision)
{
    using impresso::Papel;
    struct Caso {
        // papelreceita and PapelReceita are two separate settings whose names differ only in case,
        // so they must not be merged.
        const char *papel, *papelreceita, *PapelReceita;
        bool caixa;
        Papel esperado;
    };
    // A filled papel decides alone: "A4" gives A4, and "A5" or "X" gives A5 even with the box
    // ticked. When it is empty, a ticked box gives A4. With the box clear, papelreceita "A4" gives
    // A4 unless PapelReceita says "A5". The comparison is case-sensitive, so "a4" ends as A5.
    const Caso casos[] = {
        {"A4", "", "", false, Papel::A4},    {"A5", "A4", "", true, Papel::A5},   {"X", "", "", true, Papel::A5},
        {"", "", "", true, Papel::A4},       {"", "", "", false, Papel::A5},      {"", "A4", "", false, Papel::A4},
        {"", "A4", "A5", false, Papel::A5},  {"", "A4", "A5", true, Papel::A4},   {"", "a4", "", false, Papel::A5},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(impresso::papelDaMesa(QString::fromLatin1(c.papel), QString::fromLatin1(c.papelreceita),
                                        QString::fromLatin1(c.PapelReceita), c.caixa),
                  c.esperado)
            << c.papel << "/" << c.papelreceita << "/" << c.PapelReceita << "/" << c.caixa;
}

TEST_F(ListaEFotos, theDashesReachColumnSixtyAndALongNameGetsNone)
{
    const QString curto = TReceita1::linhaComTracos(QStringLiteral("DIPIRONA"), QStringLiteral("2"), QStringLiteral(", Comprimido"));
    // DIPIRONA and its space take 9 columns, so 51 dashes bring the line to column 60, where the
    // quantity begins.
    EXPECT_EQ(curto.indexOf(QStringLiteral(" 2 , Comprimido")), 60);
    EXPECT_EQ(curto.left(60), QStringLiteral("DIPIRONA ") + QString(51, QLatin1Char('-')));
    // A name of 59 letters plus its space already fills the 60 columns, so no dash is added and
    // two spaces are left before the quantity.
    const QString nome59(59, QLatin1Char('X'));
    EXPECT_EQ(TReceita1::linhaComTracos(nome59, QStringLiteral("1"), QStringLiteral(", Caixa")),
              nome59 + QStringLiteral("  1 , Caixa"));
}

TEST_F(ListaEFotos, theCounterAndTheTwoLineModels)
{
    item(QStringLiteral("DIPIRONA"));
    // The item without a quantity checks that the line is still printed, starting at the
    // presentation and showing no zero.
    item(QStringLiteral("AMOXICILINA"), {{"QUANTIDADE", QVariant()}});
    TReceita1 r(*Dados);
    // The parameters are stored after the report was built, so the report has to read them when it
    // prints.
    parametro(QStringLiteral("RM_CONTADOR"), QStringLiteral("S"));
    parametro(QStringLiteral("MODELORECEITA"), QStringLiteral("0"));
    const QString texto = imprime(r);
    // The parts are joined as they are stored, each with its own leading comma, which is where the
    // doubled comma before the posology comes from.
    EXPECT_TRUE(texto.contains(QStringLiteral("Uso: 2 , Comprimido, via , uso oral, , 3 vezes ao dia"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Uso: , Comprimido, via"))) << texto.toStdString();
    EXPECT_EQ(r.QRLContador->caption, QStringLiteral("-"));
    EXPECT_TRUE(texto.contains(QStringLiteral("JOSE DA SILVA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("DR CARLOS")));
}

TEST_F(ListaEFotos, theDashedModelNumbersTheLinesAndPrintsThePosologyBelow)
{
    item(QStringLiteral("DIPIRONA"));
    TReceita1 r(*Dados);
    // Settings that are not numbers count as not set; the print goes on.
    parametro(QStringLiteral("RM_ALTURA_LINHA"), QStringLiteral("alto"));
    parametro(QStringLiteral("RM_MARGEM_ESQ"), QStringLiteral("x"));
    const QString texto = imprime(r);
    EXPECT_EQ(r.QRLContador->caption, QStringLiteral("1"));
    EXPECT_TRUE(texto.contains(QStringLiteral("3 vezes ao dia"))) << texto.toStdString();
    // In this model the posology has a line to itself, so the comma and space it is stored with
    // are removed: ", 3 vezes ao dia" prints as "3 vezes ao dia".
    EXPECT_EQ(r.QRLLinha2->caption, QStringLiteral("3 vezes ao dia"));
    EXPECT_TRUE(r.QRLLinha1->caption.startsWith(QStringLiteral("DIPIRONA ----")));
}

TEST_F(ListaEFotos, theA4KeepsTheAttendanceNumberAndTheWholeItemOnThePage)
{
    // A fixed five-digit number gives the page check a known value to look for. It replaces
    // codigocps, so the item inserted below belongs to this attendance.
    codigocps = insereAtendimento(kPaciente, kMedico, QDate::currentDate(), {{"CODIGOCPS", 90910}});
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    // The long name, the presentation and the longer posology make the item wide enough to run off
    // the page if the columns were badly placed.
    item(QStringLiteral("AMOXICILINA TRIIDRATADA + CLAVULANATO DE POTASSIO 875MG"),
         {{"QUANTIDADE", 21}, {"TIPO_APRES", ", Capsula"}, {"TIPO_POSOLOGIA", ", 3 vezes ao dia (8/8 horas)"}});
    TReceita1 r(*Dados);
    // The same report is printed with three left margins, so a width computed for one must not
    // carry over to the next. The trace names the margin that failed.
    for (const char* margem : {"30", "0", "60"}) {
        SCOPED_TRACE(margem);
        parametro(QStringLiteral("RM_MARGEM_ESQ"), QString::fromLatin1(margem));
        const QString texto = imprime(r).simplified();
        EXPECT_TRUE(texto.contains(QStringLiteral("Atendimento: 90910"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("21 , Capsula"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("3 vezes ao dia (8/8 horas)"))) << texto.toStdString();
    }
}

TEST_F(ListaEFotos, fourBoxesTakeTheFirstFourAndAnEmptyOneStaysEmpty)
{
    const int indice = laudo();
    TImpLaudoFoto r(*Dados);
    // Five pictures go to four boxes: the second is empty and the fifth is dropped, so 3 boxes are
    // enabled.
    r.prepara(indice, {foto(qRgb(1, 0, 0)), QImage(), foto(qRgb(0, 0, 1)), foto(qRgb(0, 1, 0)), foto(qRgb(1, 1, 1))});
    EXPECT_EQ(ligadas(r), 3);
    EXPECT_TRUE(r.Fotos[1]->image.isNull());
    // The third picture is still in the third box: an empty one keeps its place and the rest do
    // not move up.
    EXPECT_EQ(r.Fotos[2]->image.pixel(1, 1), qRgb(0, 0, 1));
    // Preparing the same report again must turn the second box back on, which gives 4.
    r.prepara(indice, {foto(1), foto(2), foto(3), foto(4), foto(5)});
    EXPECT_EQ(ligadas(r), 4);
}

TEST_F(ListaEFotos, theStampIsTheDocumentsAuthorThenTheUsersThenTheResponsible)
{
    // All three candidates for the stamp are set up with different names, so the name on the page
    // tells which one was chosen.
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 11}, {"A_NOME", "DR RESPONSAVEL"}, {"TIPOCONSELHO", "CRM"},
                                         {"A_CREMEB", "111"}, {"UFCREMEB", "SE"}});
    db::exec(db(), "UPDATE CPS1 SET MEDRESP = 11 WHERE CODIGOCPS = :C", {{"C", codigocps}});
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    TImpLaudoFoto r(*Dados);
    r.prepara(laudo({{"A_MEDICOS", kOutroMedico}}), {});
    EXPECT_TRUE(textoDoPdf(r).contains(QStringLiteral("DRA BEATRIZ")));
    // This document has no author, so the stamp falls back to the professional linked to the user,
    // even though the attendance now has a responsible one.
    r.prepara(laudo(), {});
    const QString doUsuario = textoDoPdf(r);
    EXPECT_TRUE(doUsuario.contains(QStringLiteral("DR CARLOS")));
    EXPECT_EQ(r.QRLConselho->caption, QStringLiteral("CRM 12345 / BA"));
    db::exec(db(), "UPDATE USUARIOS SET MEDICO = NULL WHERE CODIGO = :U", {{"U", kUsuario}});
    // The user's row is read again so that the cleared professional is seen. With neither author
    // nor user left, the attendance's MEDRESP is used.
    Dados->Vendedor->close();
    Dados->Vendedor->open();
    r.prepara(laudo(), {});
    EXPECT_TRUE(textoDoPdf(r).contains(QStringLiteral("DR RESPONSAVEL")));
}

TEST_F(ListaEFotos, theSixPhotoReportPrintsItsTextAboveThePhotos)
{
    const int indice = laudo();
    TImpLaudoFoto quatro(*Dados);
    quatro.prepara(indice, {foto(1)});
    // The four-photo report leaves the document's text out altogether, unlike the six-photo one
    // that follows.
    EXPECT_FALSE(textoDoPdf(quatro).contains(QStringLiteral("Lesao em dorso")));
    TImpLaudoFoto1 seis(*Dados);
    seis.prepara(indice, {foto(1), foto(2)});
    const QString texto = textoDoPdf(seis);
    const qsizetype laudoEm = texto.indexOf(QStringLiteral("Lesao em dorso"));
    ASSERT_GE(laudoEm, 0) << texto.toStdString();
    // If the IMAGENS heading were missing, indexOf would give -1 and this comparison would fail,
    // so it needs no check of its own.
    EXPECT_LT(laudoEm, texto.indexOf(QStringLiteral("IMAGENS")));
    EXPECT_EQ(ligadas(seis), 2);
}

}  // namespace
}  // namespace impressostest
