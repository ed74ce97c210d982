// The exam request for fixture attendances: the item rows, the pages and the claim stub,
// and the fixed tables of kinds, councils and result captions.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "printing/requests/xFicha_SOLEXAME2.h"
#include "printing/requests/xFicha_SOLEXAMEYOLT.h"
#include "printing/requests/xItensSolicitacaoExame.h"
#include "printing/requests/xRel_SUS_Lodrava.h"

namespace solicitacaoexametest {
namespace {

// Stores small attendances in the fixture's database, prints them through the request forms and
// checks both the text read back from the PDF and the rows and labels the form keeps. Prepara
// takes the attendance and an optional filter and fills the labels, and the tests then export the
// form before they read LinhasImpressas. A form can be prepared and printed again, and the later
// run replaces the earlier one. The fixed tables and the notice size are checked without a
// database.
class SolicitacaoExame : public dadostest::ProgramaTest {
protected:
    SolicitacaoExame() : ProgramaTest(10) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 20}, {"A_NOME", "DR VINTE"}, {"ATIVO", "S"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 21}, {"A_NOME", "DRA VINTE E UM"}, {"ATIVO", "S"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOANA SILVA"}, {"NASC", dia(QDate(1980, 5, 17))}});
        support::insertRow(db(), "MATCOLETA", {{"INDICE", 1}, {"NOME", "SANGUE"}});
        support::insertRow(db(), "MEDICOSOLICITANTE", {{"INDICE", 1}, {"NOME", "DR SOLICITANTE"}, {"CRM", "5555"}, {"UF", "BA"}});
        // Two requesters share the council number 5555 and differ by state, so a lookup by number
        // alone could return the wrong name.
        support::insertRow(db(), "MEDICOSOLICITANTE", {{"INDICE", 2}, {"NOME", "DR OUTRO ESTADO"}, {"CRM", "5555"}, {"UF", "SE"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 1}, {"A_CODAMB", "28040481"}, {"A_NOME", "HEMOGRAMA"},
                                              {"A_TIPO", "E"}, {"TIPOPROC", "E"}, {"MATCOLETA", 1}, {"ORDEMSADT", 9}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 2}, {"A_CODAMB", "40801020"}, {"A_NOME", "RX TORAX"},
                                              {"A_TIPO", "R"}, {"TIPOPROC", "I"}, {"ORDEMSADT", 5}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 3}, {"A_CODAMB", "90000001"}, {"A_NOME", "SORO"},
                                              {"A_TIPO", "E"}, {"DHE", "M"}});
    }
    int atendimento(const QVariantMap& colunas = {})
    {
        // The caller's columns take precedence over these defaults: passing UFCREMEBSOL as PE
        // replaces BA, while SOLCNPJ stays 123.
        const int cps = insereAtendimento(100, 20, QDate(2026, 3, 12),
                                          junta({{"SOLCREMEB", "5555"}, {"UFCREMEBSOL", "BA"}, {"SOLTIPO", "01"},
                                                 {"SOLCNPJ", "123"}, {"DATAENTREGA", dia(QDate(2026, 3, 20))}},
                                                colunas));
        db().defaultTransaction().commitRetaining();
        return cps;
    }
    void item(int cps, int servico, int medico = 20, const QDate& d = QDate(2026, 3, 12), const char* dhe = "S")
    {
        support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOSERV", servico}, {"A_MEDICOS", medico},
                                          {"QUANTIDADE", 1}, {"DHE", dhe}, {"DATA", dia(d)}});
    }
    // Successive exports go to the same path, so the text is read at once. Some tests drop the
    // text and call this just to run the print before they read LinhasImpressas.
    QString pdf(report::Report& r)
    {
        const QString caminho = pasta.filePath(QStringLiteral("solicitacao.pdf"));
        r.exportPdf(caminho);
        return support::pdfText(caminho);
    }
    QString valor(TFicha_SOLEXAME2& f, const char* n) { return f.Valor(QString::fromLatin1(n))->caption; }
    QTemporaryDir pasta;
};

TEST(TabelasSolicitacao, kindsCouncilsAndResultCaptions)
{
    using solexame::RotuloTipoExame;
    // The first letter picks the kind and the second adds the external or internal suffix. With an
    // empty second letter the table text stands alone, and for B the suffix stays off even with X.
    // A kind outside the table, such as Z, comes back as its own letter.
    EXPECT_EQ(RotuloTipoExame("E", "E"), QStringLiteral("Laboratório-Externo"));
    EXPECT_EQ(RotuloTipoExame("R", "I"), QStringLiteral("RX-Interno"));
    EXPECT_EQ(RotuloTipoExame("Q", ""), QStringLiteral("Tomo/Resonância "));
    EXPECT_EQ(RotuloTipoExame("V", ""), QStringLiteral("Avaliações Assistencias"));
    EXPECT_EQ(RotuloTipoExame("B", "X"), QStringLiteral("Consulta"));
    EXPECT_EQ(RotuloTipoExame("Z", ""), QStringLiteral("Z"));
    EXPECT_EQ(solexame::ConselhoSolicitante("03"), QStringLiteral("03-CREFITO/BA"));
    EXPECT_EQ(solexame::ConselhoSolicitante("36"), QStringLiteral("36-CRN/BA"));
    EXPECT_EQ(solexame::ConselhoSolicitante("06"), QString());
    // The list has nine positions in these three cases. Procedure 28130010 fills four and leaves
    // five blank, hence the five commas after Sed, and one without captions gives nine blanks
    // joined by eight commas.
    EXPECT_EQ(solexame::CamposResultado("28040481").join(','), QStringLiteral("Hm,Hp,Ht,LEUCO,Bt,Seg,Eos,Li,Mo"));
    EXPECT_EQ(solexame::CamposResultado("28130010").join(','), QStringLiteral("V,D,pH,Sed,,,,,"));
    EXPECT_EQ(solexame::CamposResultado("40801020").join(','), QStringLiteral(",,,,,,,,"));
}

TEST_F(SolicitacaoExame, itemsOfTheAttendanceInTheRequestsOrder)
{
    const int cps = atendimento();
    // The RX is stored before the HEMOGRAMA and expected after it, so neither insertion order nor
    // ascending ORDEMSADT (5 before 9) explains the rows.
    item(cps, 2, 21);
    item(cps, 1);
    item(cps, 3, 20, QDate(2026, 3, 12), "M");
    TFicha_SOLEXAME2 f;
    ASSERT_TRUE(f.Prepara(cps, {}));
    const QString texto = pdf(f);
    // An ASSERT rather than an EXPECT, because the lines below index the rows and would read past
    // the end of a shorter list.
    ASSERT_EQ(f.LinhasImpressas().size(), 2u) << "materials and medicines stay out";
    EXPECT_EQ(f.LinhasImpressas()[0].mid(0, 6).join('|'),
              QStringLiteral("1|28040481|HEMOGRAMA, DR VINTE|1|SANGUE|Laboratório-Externo"));
    EXPECT_EQ(f.LinhasImpressas()[1].mid(0, 6).join('|'),
              QStringLiteral("2|40801020|RX TORAX, DRA VINTE E UM|1||RX-Interno"));
    EXPECT_EQ(f.document().pageCount(), 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("Solicitação de Exames")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Assinatura do Paciente")));
    EXPECT_EQ(valor(f, "SOLICITANTE"), QStringLiteral("DR SOLICITANTE"));
    EXPECT_EQ(valor(f, "CONSELHO"), QStringLiteral("123/5555/01-CRM/BA"));
    EXPECT_EQ(valor(f, "DATAENTREGA"), QStringLiteral("20/03/2026"));

    // One kind, one day, one professional.
    ASSERT_TRUE(f.Prepara(cps, {.tipo = QStringLiteral("R")}));
    pdf(f);
    ASSERT_EQ(f.LinhasImpressas().size(), 1u);
    EXPECT_EQ(f.LinhasImpressas()[0][1], QStringLiteral("40801020"));
    ASSERT_TRUE(f.Prepara(cps, {.medicos = {20}}));
    pdf(f);
    ASSERT_EQ(f.LinhasImpressas().size(), 1u);
    EXPECT_EQ(f.LinhasImpressas()[0][1], QStringLiteral("28040481"));
    // The items are dated 12 March, so filtering on the 13th prints no rows, yet Prepara still
    // succeeds. It returns false for an attendance that does not exist, as with 99999 below.
    ASSERT_TRUE(f.Prepara(cps, {.dia = QDate(2026, 3, 13)}));
    pdf(f);
    EXPECT_TRUE(f.LinhasImpressas().empty());
    EXPECT_FALSE(f.Prepara(99999, {}));
}

TEST_F(SolicitacaoExame, seventeenRowsAPageAndTheStubOnTheLast)
{
    struct Caso {
        int itens, paginas;
    };
    // Seventeen rows still fit on one page with the stub. At that limit 19 items give 17 and 2 on
    // two pages, and 40 give 17, 17 and 6 on three.
    for (const Caso c : {Caso{1, 1}, Caso{17, 1}, Caso{19, 2}, Caso{40, 3}}) {
        const int cps = atendimento();
        // The same service is repeated, so equal items must print as separate rows instead of
        // being merged.
        for (int i = 0; i < c.itens; ++i)
            item(cps, 2);
        db().defaultTransaction().commitRetaining();
        TFicha_SOLEXAME2 f;
        f.Prepara(cps, {});
        const QString texto = pdf(f);
        EXPECT_EQ(f.document().pageCount(), c.paginas) << c.itens;
        EXPECT_EQ(int(f.LinhasImpressas().size()), c.itens);
        EXPECT_EQ(texto.count(QStringLiteral("Assinatura do Paciente")), 1) << c.itens;
        EXPECT_EQ(texto.count(QStringLiteral("Solicitação de Exames")), c.paginas) << c.itens;
        // A second run of the same form numbers from 1 again.
        pdf(f);
        EXPECT_EQ(f.LinhasImpressas().front()[0], QStringLiteral("1"));
        // The number runs on across pages, so the last row equals the item count; a counter kept
        // from the first run would show 80 instead of 40.
        EXPECT_EQ(f.LinhasImpressas().back()[0], QString::number(c.itens));
    }
}

TEST_F(SolicitacaoExame, councilWithoutTableEntryAndResultCaptionsSwitchedOff)
{
    const int cps = atendimento({{"SOLTIPO", "06"}, {"UFCREMEBSOL", "PE"}});
    item(cps, 1);
    db().defaultTransaction().commitRetaining();
    parametro("imprimiVarnaSolExa", "N");
    TFicha_SOLEXAME2 f;
    f.Prepara(cps, {});
    EXPECT_EQ(valor(f, "CONSELHO"), QStringLiteral("123/5555/"));
    EXPECT_EQ(valor(f, "SOLICITANTE"), QString()) << "the council number of another state is not the same person";
    const QString texto = pdf(f);
    EXPECT_FALSE(texto.contains(QStringLiteral("LEUCO")));
    for (report::Label* l : f.Resultado)
        EXPECT_FALSE(l->enabled);
}

TEST_F(SolicitacaoExame, resultCaptionsWhenSwitchedOn)
{
    const int cps = atendimento();
    item(cps, 1);
    db().defaultTransaction().commitRetaining();
    parametro("imprimiVarnaSolExa", "S");
    TFicha_SOLEXAME2 f;
    f.Prepara(cps, {});
    // LEUCO is one of the captions listed for procedure 28040481, which is why the attendance
    // needs the HEMOGRAMA item.
    EXPECT_TRUE(pdf(f).contains(QStringLiteral("LEUCO")));
}

TEST_F(SolicitacaoExame, theSharedDeliveryFieldKeepsItsFormat)
{
    parametro("RelSolExamesSemHora", "S");
    const int cps = atendimento();
    Dados->PosicionaNaChave(*Dados->CPS1, cps);
    db::Field& entrega = Dados->CPS1->field(QStringLiteral("DATAENTREGA"));
    // Copies are taken before printing because entrega refers to the live field in Dados; a format
    // changed for the print and left there would alter what other users of that field show.
    const QString formato = entrega.displayFormat, mascara = entrega.editMask;
    TFicha_SOLEXAME2 f;
    f.Prepara(cps, {});
    pdf(f);
    EXPECT_EQ(valor(f, "DATAENTREGA"), QStringLiteral("20/03/2026"));
    EXPECT_EQ(entrega.displayFormat, formato);
    EXPECT_EQ(entrega.editMask, mascara);
}

TEST_F(SolicitacaoExame, theDiagnosisAuthorizationListsTheProcedures)
{
    const int cps = atendimento();
    // GRUPOSUS 02 goes before A_CODAMB 0205020, which gives the 020205020 looked for in the text.
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 4}, {"A_CODAMB", "0205020"}, {"GRUPOSUS", "02"},
                                          {"A_NOME", "ULTRASSONOGRAFIA"}, {"A_TIPO", "U"}});
    item(cps, 4);
    item(cps, 2);
    db().defaultTransaction().commitRetaining();
    TRel_SUS_Lodrava rel;
    ASSERT_TRUE(rel.Prepara(cps, {}));
    const QString texto = pdf(rel);
    EXPECT_TRUE(texto.contains(QStringLiteral("LAUDO DE AUTORIZAÇÃO P/ DIAGNOSE")));
    EXPECT_TRUE(texto.contains(QStringLiteral("020205020")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ULTRASSONOGRAFIA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("RX TORAX")));
    EXPECT_TRUE(texto.contains(QStringLiteral("JUSTIFICATIVA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ASSINATURA DO PACIENTE")));
    // Born on 17 May 1980 and attended on 12 March 2026, the patient has not yet turned 46.
    EXPECT_EQ(rel.Valor(QStringLiteral("IDADE"))->caption, QStringLiteral("Idade: 45"));
    ASSERT_TRUE(rel.Prepara(cps, {.tipo = QStringLiteral("U")}));
    EXPECT_EQ(rel.Itens().size(), 1u);
    EXPECT_FALSE(rel.Prepara(99999, {}));
}

TEST_F(SolicitacaoExame, theCompanysReportColourFillsTheTitleBar)
{
    const int cps = atendimento();
    // The return type is deduced by value, so padrao below keeps the colour seen before Prepara
    // even if the bar changes. The cast relies on BarraTitulos being a report::Shape.
    const auto barra = [](TFicha_SOLEXAME2& f) {
        return static_cast<report::Shape*>(f.Titulo->control(QStringLiteral("BarraTitulos")))->brush;
    };
    empresa({{"CORRELATORIO", "255"}});
    TFicha_SOLEXAME2 f;
    ASSERT_TRUE(f.Prepara(cps, {}));
    EXPECT_EQ(barra(f), QColor(255, 0, 0)) << "the stored number is blue-green-red";
    // A colour that is not a number keeps the bar's and the print goes on.
    empresa({{"CORRELATORIO", "azul"}});
    TFicha_SOLEXAME2 g;
    const QColor padrao = barra(g);
    ASSERT_TRUE(g.Prepara(cps, {}));
    EXPECT_EQ(barra(g), padrao);
    EXPECT_EQ(pdf(g).count(QStringLiteral("Solicitação de Exames")), 1);
}

TEST(AvisoEntrega, theNoticeShrinksWithItsLength)
{
    struct Caso {
        int caracteres, pontos;
    };
    // Both ends of the 7-point band are tested: 99 characters stay at 8 points, 100 and 230 take
    // 7, and 231 drops to 6.
    for (const Caso c : {Caso{99, 8}, Caso{100, 7}, Caso{230, 7}, Caso{231, 6}})
        EXPECT_EQ(TFicha_SOLEXAMEYOLT::TamanhoAviso(c.caracteres), c.pontos) << c.caracteres;
}

class SolicitacaoExameYOLT : public SolicitacaoExame {
protected:
    QString configIni() const override
    {
        return QStringLiteral("[impressos]\nEntregaExameHorario=") + QString(231, QLatin1Char('x')) + QLatin1Char('\n');
    }
};

TEST_F(SolicitacaoExameYOLT, inpatientItemsWithDayFilmValueAndTheConfiguredNotice)
{
    const int cps = atendimento({{"CODIGOPLA", 3}, {"OBSLAB", "JEJUM DE 8 HORAS"}});
    // Inserted directly because item takes no hour, value or film. The printed row joins the 14:30
    // of HORA with the day from DATA, so the 1899 date does not show.
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOSERV", 2}, {"A_MEDICOS", 20}, {"QUANTIDADE", 1},
                                      {"DHE", "S"}, {"DATA", dia(QDate(2026, 3, 12))},
                                      {"HORA", QDateTime(QDate(1899, 12, 30), QTime(14, 30))}, {"VALOR", 1234.5},
                                      {"A_FILME", 2}});
    db().defaultTransaction().commitRetaining();
    TFicha_SOLEXAMEYOLT f;
    ASSERT_TRUE(f.Prepara(cps, {}));
    const QString texto = pdf(f);
    ASSERT_EQ(f.LinhasImpressas().size(), 1u);
    const QStringList& l = f.LinhasImpressas()[0];
    EXPECT_EQ(l[1], QStringLiteral("40801020"));
    EXPECT_EQ(l[2], QStringLiteral("12/03/26 14:30 RX TORAX, DR VINTE"));
    // QUANTIDADE is 1 and A_FILME is 2, so the differing values show that this column prints the
    // film.
    EXPECT_EQ(l[3], QStringLiteral("2"));
    EXPECT_EQ(l[6], QStringLiteral("1.234,50"));
    EXPECT_TRUE(f.ObsLab->enabled);
    EXPECT_TRUE(texto.contains(QStringLiteral("JEJUM DE 8 HORAS")));
    report::Label* aviso = f.Valor(QStringLiteral("AVISO_ENTREGA"));
    EXPECT_EQ(aviso->caption, QString(231, QLatin1Char('x')));
    EXPECT_EQ(aviso->font.pointSizeF(), 6);

    // A chosen kind heads the notice.
    ASSERT_TRUE(f.Prepara(cps, {.tipo = QStringLiteral("R")}));
    // aviso still points to the same label, so Prepara must rewrite its caption in place; the kind
    // stands on a line of its own before the notice.
    EXPECT_TRUE(aviso->caption.startsWith(QStringLiteral("Exame: R\n")));
}

}  // namespace
}  // namespace solicitacaoexametest
