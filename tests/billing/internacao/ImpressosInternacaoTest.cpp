// The admission guide, the record cover and the exam request, read back as text.
#include <gtest/gtest.h>

#include "PeriodosFixture.h"
#include "billing/internacao/xCapaProntuarioUnimed.h"
#include "printing/requests/xFicha_SOLEXAME1.h"
#include "billing/internacao/xGuiaAutoriza1.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"

namespace periodostest {
namespace {

// Prepares the printed forms and checks them in two ways: by the joined text of their pages and by
// the captions of their labels. Impressos extends the period fixture with the guide's text and
// with exam items inserted straight into CPS2. The forms come from Instancia(), so captions stay
// on the shared object after a print, and Prepara has to run again before changed data shows. The
// cover and the exam request are first told their record through Abre or Selecao; the guide is
// given no key and follows the period at hand.
QString textoImpresso(const report::Document& doc)
{
    QStringList t;
    for (const report::Page& p : doc.pages)
        t << p.text();
    return t.join('\n');
}

class Impressos : public Periodos {
protected:
    // Prepara fills the labels and has to come before document() is read. The crosses and captions
    // can still be checked on Instancia() afterwards.
    QString guia()
    {
        TGuiaAutoriza1& g = TGuiaAutoriza1::Instancia();
        g.Prepara();
        return textoImpresso(g.document());
    }
    int exame(int cps, const QString& tipo, const QVariantMap& colunas = {})
    {
        // The service code is "4030" plus at most four hex digits of the kind, so "X" gives 403058
        // and "E" gives 403045, which keeps the kinds apart. The this-> is needed because the new
        // variable hides the method of the same name.
        const int servico = this->servico("4030" + tipo.toLatin1().toHex().left(4), {{"A_TIPO", tipo}, {"A_NOME", "EXAME " + tipo}});
        // Returns the INDICE of the new row, the key that Selecao takes to print a single item.
        return support::insertRow(db(), "CPS2",
                                  junta({{"CODIGOCPS2", cps}, {"CODIGOSERV", servico}, {"CODIGOAMB", "4030" + tipo.toLatin1().toHex().left(4)},
                                         {"QUANTIDADE", 1}, {"VALOR", 10.0}},
                                        colunas),
                                  "INDICE")
            .toInt();
    }
};

struct CasoGuia {
    const char* tipo;
    const char* titulo;
    int cruz;   // 0 "Internação", 1 "Prorrogação"
};

class TituloDaGuia : public Impressos, public ::testing::WithParamInterface<CasoGuia> {};

TEST_P(TituloDaGuia, followsThePeriodsRequestKind)
{
    // An empty kind is stored as null, not as an empty text; that case expects the extension
    // title, the same as kind "2".
    internacao({{"TIPO", QString::fromLatin1(GetParam().tipo).isEmpty() ? QVariant() : GetParam().tipo}});
    const QString t = guia();
    EXPECT_TRUE(t.contains(QString::fromUtf8(GetParam().titulo))) << t.toStdString();
    const TGuiaAutoriza1& g = TGuiaAutoriza1::Instancia();
    EXPECT_EQ(g.w_Tipo.at(GetParam().cruz)->caption, "X");
    // The two boxes are 0 and 1, so 1 - cruz is the other one, which has to be blank.
    EXPECT_EQ(g.w_Tipo.at(1 - GetParam().cruz)->caption, "");
}

INSTANTIATE_TEST_SUITE_P(Periodos, TituloDaGuia,
                         ::testing::Values(CasoGuia{"1", "GUIA DE AUTORIZAÇÃO PARA INTERNAÇÃO", 0},
                                           CasoGuia{"", "GUIA DE AUTORIZAÇÃO PARA PRORROGAÇÃO DE INTERNAÇÃO", 1},
                                           CasoGuia{"2", "GUIA DE AUTORIZAÇÃO PARA PRORROGAÇÃO DE INTERNAÇÃO", 1}));

// The comparison is strict and by text: "4" itself is not surgical, the empty text sorts before
// it, and "10" is decided by its first character. Comparing as numbers would turn 10 into a
// surgical type.
TEST(GuiaAutoriza1, theSurgicalBoxTakesBillingTypesSortingAfterFourAsText)
{
    EXPECT_FALSE(TGuiaAutoriza1::Cirurgica("10"));   // "10" sorts before "4": "Clinica"
    EXPECT_FALSE(TGuiaAutoriza1::Cirurgica("4"));
    EXPECT_FALSE(TGuiaAutoriza1::Cirurgica(""));
    EXPECT_TRUE(TGuiaAutoriza1::Cirurgica("5"));
    EXPECT_TRUE(TGuiaAutoriza1::Cirurgica("6"));
}

TEST_F(Impressos, eachGuideClearsTheCrossesOfThePreviousOne)
{
    internacao({{"FATURA", "1"}});
    guia();
    EXPECT_EQ(TGuiaAutoriza1::Instancia().w_Tipo1.at(0)->caption, "X");
    inter2().edit();
    // The new type is set but not posted, so the second guide shows that Prepara reads the period
    // as it is being edited. Type "5" moves the cross from box 0 to box 1, and the cancel below
    // drops the edit.
    periodoCampo("FATURA").setAsString("5");
    guia();
    EXPECT_EQ(TGuiaAutoriza1::Instancia().w_Tipo1.at(1)->caption, "X");
    EXPECT_EQ(TGuiaAutoriza1::Instancia().w_Tipo1.at(0)->caption, "");
    inter2().cancel();
}

TEST_F(Impressos, guideNamesTheProceduresOfThePlansTableAndTheAccommodation)
{
    // Only the first of the two codes gets a service. Both are printed, masked in groups of two,
    // two, three and one digits (30715016 becomes 30.71.501-6), but 99999999 adds no procedure
    // name.
    servico("30715016", {{"A_NOME", "ARTROSCOPIA"}});
    internacao({{"CODSERV1", "30715016"}, {"CODSERV2", "99999999"}, {"TIPOGUIA", "+"}}, {{"AUTORIZA", "S-77"}});
    const QString t = guia();
    const TGuiaAutoriza1& g = TGuiaAutoriza1::Instancia();
    EXPECT_EQ(g.w_Codigos->caption, "30.71.501-6     99.99.999-9");
    EXPECT_EQ(g.w_NomeProcedimento->caption, "ARTROSCOPIA");
    EXPECT_EQ(g.w_tpacomod->caption, "UTI");
    EXPECT_EQ(g.w_SenhaAut->caption, "S-77");
    EXPECT_TRUE(t.contains("ARTROSCOPIA"));
}

struct CasoCapa {
    const char* fatura;
    int cruz;   // 0 UTI, 1 surgical, 2 open
};

class ProcessoDaCapa : public Impressos, public ::testing::WithParamInterface<CasoCapa> {};

TEST_P(ProcessoDaCapa, crossesTheProcessOfThePeriodsBillingType)
{
    const int cps = internacao({{"FATURA", GetParam().fatura}, {"TIPOGUIA", "2"}, {"MOTIVOALTA", "2"}, {"MEDICA", "S"},
                                {"ADM", "S"}});
    TCapaProntuarioUnimed& capa = TCapaProntuarioUnimed::Instancia();
    capa.Abre(cps, 1);
    capa.Prepara();
    // The order has to match the indexes of CasoCapa::cruz, since the loop expects the cross at
    // that position and blanks at the other two.
    const QList<report::Label*> cruzes = {capa.w_ProcessoUti, capa.w_ProcessoCirurgico, capa.w_ProcessoAberta};
    for (int i = 0; i < cruzes.size(); ++i)
        EXPECT_EQ(cruzes.at(i)->caption, i == GetParam().cruz ? "X" : "") << GetParam().fatura << " " << i;
    EXPECT_EQ(capa.w_Apto->caption, "X");
    EXPECT_EQ(capa.motivoalta->caption, "Obito");
    EXPECT_EQ(capa.QRLabel25->caption, " Medica  Administrativa ");
    EXPECT_EQ(capa.w_ObsNao->caption, "X");
    // This box title is expected in all the cases; the billing type moves only the cross.
    EXPECT_TRUE(textoImpresso(capa.document()).contains("Processo de Internação da Aberta"));
}

// Types "2" and "4" both cross the UTI box, "1" the open one and "5" the surgical one.
INSTANTIATE_TEST_SUITE_P(Periodos, ProcessoDaCapa,
                         ::testing::Values(CasoCapa{"1", 2}, CasoCapa{"2", 0}, CasoCapa{"4", 0}, CasoCapa{"5", 1}));

TEST_F(Impressos, examRequestPrintsAnUnknownKindAsItIsAndTheCouncil)
{
    // The trailing blanks in the two council fields have to disappear: the caption joins them as
    // 123/4567/13.
    const int cps = internacao({}, {{"SOLTIPO", "13"}, {"SOLCNPJ", "123 "}, {"SOLCREMEB", "4567 "}});
    exame(cps, "X");
    exame(cps, "E", {{"TIPOPROC", "E"}});
    TFicha_SOLEXAME1& f = TFicha_SOLEXAME1::Instancia();
    // An empty kind and item 0 set no filter, so both exams of the record are printed.
    f.Selecao(cps, {}, 0);
    f.Prepara();
    const QString t = textoImpresso(f.document());
    EXPECT_EQ(f.w_MedicoSol->caption, "123/4567/13-CRM/PE");
    // An entry is the heading, a bar and the service name. Kind X has no heading of its own and
    // prints its letter, while E with TIPOPROC "E" gets the external laboratory heading.
    EXPECT_TRUE(f.TiposImpressos.contains("X|EXAME X")) << f.TiposImpressos.join(';').toStdString();
    EXPECT_TRUE(f.TiposImpressos.contains("Laboratório-Externo|EXAME E"));
    EXPECT_TRUE(t.contains("EXAME X"));
    EXPECT_FALSE(f.CPS->active());   // the item query is closed after the print
}

TEST_F(Impressos, examRequestOfOneKindOrOneItemBindsItsChoice)
{
    const int cps = internacao();
    exame(cps, "X");
    const int lab = exame(cps, "E");
    TFicha_SOLEXAME1& f = TFicha_SOLEXAME1::Instancia();
    f.Selecao(cps, "E", 0);
    f.Prepara();
    EXPECT_EQ(f.TiposImpressos, QStringList{"Laboratório|EXAME E"});
    // With an item key the kind may stay empty: only the row that exame returned is printed. The
    // list still has one entry, so Prepara starts it afresh instead of adding to the previous
    // print.
    f.Selecao(cps, {}, lab);
    f.Prepara();
    EXPECT_EQ(f.TiposImpressos, QStringList{"Laboratório|EXAME E"});
    EXPECT_TRUE(f.ExameSelecionado);
}

TEST_F(Impressos, noticeFontFollowsItsLength)
{
    const int cps = internacao();
    TFicha_SOLEXAME1& f = TFicha_SOLEXAME1::Instancia();
    f.Selecao(cps, {}, 0);
    f.Prepara();
    EXPECT_EQ(f.QRLabel73->font.pointSizeF(), 8);   // the design text is under 100 characters
    // Prepara reads the parameter on each run: the same form object takes the new notice without
    // being selected or built again.
    parametro("RodapeAutorizacao", "S");
    f.Prepara();
    EXPECT_EQ(f.QRLabel73->caption, "Resultado dia ___/___/___ de 2ª a 6ª das 09:00 às 16:00");
    EXPECT_TRUE(f.Autorizacao.first()->enabled);
}

}  // namespace
}  // namespace periodostest
