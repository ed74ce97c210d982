// The procedure lines of the inpatient summary: runs condensed by the chosen mode, the
// package values, the reduction box and the page skip before the special materials.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "ResumoInternacaoFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/report/Label.h"
#include "platform/db/EngineError.h"
#include "platform/report/Band.h"

namespace {

using guiastest::ResumoInternacaoTest;

// The lines of the printed text that hold `trecho`.
QStringList linhasDoResumoCom(const QString& texto, const QString& trecho)
{
    // The search runs on the raw line, and only then are runs of blanks reduced to one. That is
    // why the expectations can spell columns with single spaces, as in " 3 U 3 ".
    QStringList r;
    for (const QString& l : texto.split(QLatin1Char('\n')))
        if (l.contains(trecho))
            r << l.simplified();
    return r;
}

QDateTime horaDoItem(int h)
{
    return QDateTime(QDate(1899, 12, 30), QTime(h, 0));
}

// One plan of kind 9, one stay and one period from 10 to 20 March 2025, which covers the default
// date of `item`. The stay has to precede the period, which takes its number. Tests that need
// another kind of plan call `plano` again before printing.
class ResumoItens : public ResumoInternacaoTest {
protected:
    void SetUp() override
    {
        ResumoInternacaoTest::SetUp();
        plano(9, {});
        internacao();
        novoPeriodo(1, QDate(2025, 3, 10), QDate(2025, 3, 20));
        medico(31, QStringLiteral("DR ANTONIO"));
        medico(32, QStringLiteral("DRA BEATRIZ"));
    }
};

TEST_F(ResumoItens, tresLinhasIguaisViramUmaComAUltimaData)
{
    const int s = servico(QStringLiteral("31000001"), QStringLiteral("C"));
    // The three items differ in date, hour and TECNICA: the 12th at 8:00 with 1, the 13th at 9:00
    // with 2, the 14th at 10:00 with 3. Service, professional and value are equal, and Tudo still
    // joins them.
    for (int d = 12; d <= 14; ++d)
        item(s, {{"A_DATA", dia(QDate(2025, 3, d))}, {"A_HORA", horaDoItem(d - 4)}, {"TECNICA", QString::number(d - 11)},
                 {"A_MEDICOS", 31}});
    const int outro = servico(QStringLiteral("31000002"), QStringLiteral("C"), {{"ORDEM", 2}});
    item(outro, {{"A_MEDICOS", 31}});
    escolhas.condensa = CondensaResumo::Tudo;
    const QStringList l = linhasDoResumoCom(imprime(), QStringLiteral("SERVICO 31000001"));
    ASSERT_EQ(l.size(), 1) << l.join(QLatin1Char('\n')).toStdString();
    // The joined line takes its date and hour from the last item, not the first. The quantity is
    // the sum, 3, the unit value stays 10,00 and the total is 3 x 10,00 = 30,00.
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("14/03/2025 10:00 10:00"))) << l[0].toStdString();
    EXPECT_TRUE(l[0].contains(QStringLiteral(" 3 U 3 "))) << l[0].toStdString();
    EXPECT_TRUE(l[0].endsWith(QStringLiteral("10,00 30,00"))) << l[0].toStdString();
    // A different service next to the run keeps a line of its own.
    EXPECT_EQ(linhasDoResumoCom(imprime(), QStringLiteral("SERVICO 31000002")).size(), 1);
}

TEST_F(ResumoItens, valoresUnitariosJuntamPeloCentavo)
{
    struct Caso {
        double a, b;
        int linhas;
    };
    // Values are compared after rounding to cents: 10.004 and 10.001 both give 10.00 and share a
    // line, while 10.006 gives 10.01 and opens a second one. Comparing the raw doubles would split
    // the first pair.
    for (const Caso& c : {Caso{10.004, 10.001, 1}, Caso{10.004, 10.006, 2}}) {
        // The items of the previous pass must go, or they would be counted with this one's. The
        // stay, its period and the professionals are kept.
        db::exec(db(), QStringLiteral("DELETE FROM INTER3"));
        const int s = servico(QStringLiteral("31000003"), QStringLiteral("C"));
        item(s, {{"VALOR", c.a}, {"A_MEDICOS", 31}});
        item(s, {{"VALOR", c.b}, {"A_MEDICOS", 31}});
        escolhas.condensa = CondensaResumo::Tudo;
        EXPECT_EQ(linhasDoResumoCom(imprime(), QStringLiteral("SERVICO 31000003")).size(), c.linhas) << c.b;
    }
}

TEST_F(ResumoItens, visitasDeDoisProfissionaisEHonorarioComONome)
{
    // The two visits are equal except for the professional, and so are the two fees below. A
    // change of professional must therefore end a run under Sim, for services of type B and of
    // type H alike.
    const int visita = servico(QStringLiteral("10102019"), QStringLiteral("B"));
    item(visita, {{"A_MEDICOS", 31}});
    item(visita, {{"A_MEDICOS", 32}});
    const int hon = servico(QStringLiteral("31000004"), QStringLiteral("H"), {{"ORDEM", 2}});
    item(hon, {{"A_MEDICOS", 31}});
    item(hon, {{"A_MEDICOS", 32}});
    escolhas.condensa = CondensaResumo::Sim;
    // With this choice the fee line carries the professional after the service name, separated by
    // a comma. The order of the two lines follows the order in which the items were stored.
    escolhas.profissional = true;
    const QString t = imprime();
    EXPECT_EQ(linhasDoResumoCom(t, QStringLiteral("SERVICO 10102019")).size(), 2);
    const QStringList h = linhasDoResumoCom(t, QStringLiteral("SERVICO 31000004"));
    ASSERT_EQ(h.size(), 2) << t.toStdString();
    EXPECT_TRUE(h[0].contains(QStringLiteral("SERVICO 31000004, DR ANTONIO"))) << h[0].toStdString();
    EXPECT_TRUE(h[1].contains(QStringLiteral("SERVICO 31000004, DRA BEATRIZ"))) << h[1].toStdString();
}

TEST_F(ResumoItens, linhaDoMeioRetidaNaoSomaValor)
{
    const int s = servico(QStringLiteral("31000005"), QStringLiteral("C"));
    item(s, {{"A_MEDICOS", 31}});
    // The held item stands between two charged ones on purpose: it must neither break the run nor
    // add its value. The line counts 3 units but totals 2 x 10,00 = 20,00, so the total is not
    // quantity times unit value here.
    item(s, {{"A_MEDICOS", 31}, {"COBRAR", "H"}});
    item(s, {{"A_MEDICOS", 31}});
    escolhas.condensa = CondensaResumo::Sim;
    escolhas.cobranca = CobrancaResumo::Todos;
    const QStringList l = linhasDoResumoCom(imprime(), QStringLiteral("SERVICO 31000005"));
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l[0].contains(QStringLiteral(" 3 U "))) << l[0].toStdString();
    EXPECT_TRUE(l[0].endsWith(QStringLiteral("10,00 20,00"))) << l[0].toStdString();
}

TEST_F(ResumoItens, faixa33SoNaoCondensaNoTipo3)
{
    // The same two equal items are printed under both kinds of plan. Kind 3 keeps them on two
    // lines even though Tudo is chosen, and kind 4 joins them, so the exception hangs on the plan
    // and the code together.
    for (int tipo : {3, 4}) {
        plano(tipo, {});
        db::exec(db(), QStringLiteral("DELETE FROM INTER3"));
        const int s = servico(QStringLiteral("33010013"), QStringLiteral("C"));
        item(s, {{"A_MEDICOS", 31}});
        item(s, {{"A_MEDICOS", 31}});
        escolhas.condensa = CondensaResumo::Tudo;
        EXPECT_EQ(linhasDoResumoCom(imprime(), QStringLiteral("SERVICO 33010013")).size(), tipo == 3 ? 2 : 1) << tipo;
    }
}

TEST_F(ResumoItens, pacoteEApartamento)
{
    // The package value needs both the mark on the service, PACOTE1 = S, and the choice
    // `escolhas.pacote`. PORTE then scales the stored value: 70% of 100 prints as 70,00.
    const int s = servico(QStringLiteral("31000006"), QStringLiteral("C"), {{"PACOTE1", "S"}});
    item(s, {{"A_MEDICOS", 31}, {"VALOR", 100}, {"PORTE", "70%"}});
    const int apto = servico(QStringLiteral("65620119"), QStringLiteral("C"), {{"PACOTE1", "S"}, {"ORDEM", 2}});
    item(apto, {{"A_MEDICOS", 31}, {"VALOR", 100}, {"PORTE", "Apto"}});
    escolhas.pacote = true;
    const QString t = imprime();
    const QStringList l = linhasDoResumoCom(t, QStringLiteral("SERVICO 31000006"));
    ASSERT_EQ(l.size(), 1) << t.toStdString();
    EXPECT_TRUE(l[0].contains(QStringLiteral(" 1 D "))) << l[0].toStdString();
    EXPECT_TRUE(l[0].endsWith(QStringLiteral("70% 70,00 70,00"))) << l[0].toStdString();
    const QStringList a = linhasDoResumoCom(t, QStringLiteral("SERVICO 65620119"));
    ASSERT_EQ(a.size(), 1);
    EXPECT_TRUE(a[0].endsWith(QStringLiteral("200% 400,00 400,00"))) << a[0].toStdString();
    // The totals count them so too.
    EXPECT_TRUE(t.contains(QStringLiteral("470,00"))) << t.toStdString();
}

TEST_F(ResumoItens, horarioEspecialPeloTipoDePlano)
{
    struct Caso {
        int tipo;
        const char* caixa;
    };
    // The same special-hour mark, DHE = S, is written in three ways depending on the kind of plan:
    // as the surcharge alone, as a decimal factor or as the full percentage.
    for (const Caso& c : {Caso{9, "30%"}, Caso{32, "1,3"}, Caso{3, "130%"}}) {
        plano(c.tipo, {});
        db::exec(db(), QStringLiteral("DELETE FROM INTER3"));
        const int s = servico(QStringLiteral("31000007"), QStringLiteral("C"));
        item(s, {{"A_MEDICOS", 31}, {"DHE", "S"}});
        const QStringList l = linhasDoResumoCom(imprime(), QStringLiteral("SERVICO 31000007"));
        ASSERT_EQ(l.size(), 1);
        // The blanks around the expected text matter: without them "30%" would also be found
        // inside "130%".
        EXPECT_TRUE(l[0].contains(QStringLiteral(" %1 ").arg(QString::fromLatin1(c.caixa)))) << c.tipo << l[0].toStdString();
    }
}

TEST_F(ResumoItens, ultimoItemNaPrimeiraPaginaComOPMAbreASegunda)
{
    const int s = servico(QStringLiteral("31000008"), QStringLiteral("C"));
    item(s, {{"A_MEDICOS", 31}});
    // The first print sets the baseline: one item and no special material fit on one page. The
    // material added afterwards is the sole difference, so the second page is due to it.
    imprime();
    EXPECT_EQ(paginas, 1);
    material(QStringLiteral("72000008"), 50);
    const QString t = imprime();
    EXPECT_EQ(paginas, 2);
    // From page 2 the items header shows the attendance.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Procedimentos e Exames Realizados +%1").arg(cps))));
}

TEST_F(ResumoItens, especialidadeQueFaltaParaAImpressao)
{
    medico(33, QStringLiteral("DR SEM ESPECIALIDADE"), {{"ESPECIAL", QVariant()}});
    const int s = servico(QStringLiteral("31000009"), QStringLiteral("C"));
    // This item brings its own CODESP, so it does not depend on the professional's record. The
    // next one has none and falls back on professional 33, whose ESPECIAL is null, and that stops
    // the print.
    item(s, {{"A_MEDICOS", 33}, {"CODESP", "0001"}});
    item(s, {{"A_MEDICOS", 33}});
    escolhas.condensa = CondensaResumo::Sim;
    // The dialog must be announced before the print, because `imprime` leaves by exception and
    // nothing after the throw in it runs.
    dialogs.expect(ui::Error, QStringLiteral("Favor informar a especialidade o Profissional nº: 33"));
    EXPECT_THROW(imprime(), db::Abort);
}

}  // namespace

namespace {

using guiastest::ResumoInternacaoTest;

// These tests read the form's labels after the print, where the values of the last printed line
// remain. Each test therefore stores a single item. The plan is not set here, so each test has to
// call `plano` before it prints.
class ResumoCaixas : public ResumoInternacaoTest {
protected:
    void SetUp() override
    {
        ResumoInternacaoTest::SetUp();
        internacao();
        novoPeriodo(1, QDate(2025, 3, 10), QDate(2025, 3, 20));
        medico(31, QStringLiteral("DR ANTONIO"));
    }
};

TEST_F(ResumoCaixas, codigo9989SaiSemCodigo)
{
    plano(9, {});
    // The label is checked instead of the text, since an empty box leaves nothing to search for in
    // the PDF.
    item(servico(QStringLiteral("99890001"), QStringLiteral("C")), {{"A_MEDICOS", 31}});
    imprime();
    EXPECT_TRUE(ficha->w_CodigoAmb->caption.isEmpty()) << ficha->w_CodigoAmb->caption.toStdString();
}

TEST_F(ResumoCaixas, fatorSemReducaoSaiComVirgulaDecimal)
{
    plano(9, {});
    item(servico(QStringLiteral("31000013"), QStringLiteral("C")), {{"A_MEDICOS", 31}});
    imprime(LayoutResumo::V3_00_01);
    EXPECT_EQ(ficha->w_acrescimo->caption, QStringLiteral("1,00"));
    EXPECT_EQ(ficha->QRDBText27->caption.size(), 10) << ficha->QRDBText27->caption.toStdString();
}

TEST_F(ResumoCaixas, honorarioRetidoSozinhoValeZero)
{
    plano(9, {});
    // A held item printed by itself shows zero even as its unit value, although 80 is stored.
    // Inside a run with charged items, as in `linhaDoMeioRetidaNaoSomaValor`, the line keeps the
    // unit value of 10,00.
    item(servico(QStringLiteral("31000010"), QStringLiteral("C")), {{"A_MEDICOS", 31}, {"COBRAR", "H"}, {"VALOR", 80}});
    escolhas.cobranca = CobrancaResumo::Todos;
    imprime();
    EXPECT_EQ(ficha->rr_ValorItem->caption, QStringLiteral("0,00"));
    EXPECT_EQ(ficha->w_Unitario1->caption, QStringLiteral("0,00"));
    EXPECT_EQ(ficha->w_TotalGeral->caption, QStringLiteral("0,00"));
}

TEST_F(ResumoCaixas, filmeNoPacotePartedoValorDoPorte)
{
    plano(25, {});
    trocaParametro(QStringLiteral("FilmeMediservice"), QStringLiteral("S"));
    // PORTE is applied to the whole value first and the film taken off afterwards: 150 x 50% = 75,
    // less 30 gives 45. Taking the film off first would give 60.
    item(servico(QStringLiteral("31000011"), QStringLiteral("C"), {{"PACOTE1", "S"}}),
         {{"A_MEDICOS", 31}, {"VALOR", 150}, {"A_FILME", 30}, {"PORTE", "50%"}});
    escolhas.pacote = true;
    imprime();
    // Half of 150 less the film, as the totals count the line.
    EXPECT_EQ(ficha->rr_ValorItem->caption, QStringLiteral("45,00"));
    EXPECT_EQ(ficha->w_Unitario1->caption, QStringLiteral("45,00"));
}

TEST_F(ResumoCaixas, tabelaPelaTabelaDoServicoOuPeloPlano)
{
    support::insertRow(db(), "TISS15", {{"CODIGO", "18"}, {"DESCRICAO", "TUSS"}});
    support::insertRow(db(), "TABELAHON", {{"NUMERO", 5}, {"DESCRICAO", "AMB"}, {"PADRAOTISS", "18"}});
    plano(9, {}, {{"TABPROCTISS", "98"}});
    // TABPADRAOTISS is null so that the service has no table of its own. The print then follows
    // TABELA 5 to its TABELAHON row and shows that row's PADRAOTISS, 18.
    item(servico(QStringLiteral("31000012"), QStringLiteral("C"), {{"TABPADRAOTISS", QVariant()}, {"TABELA", 5}}),
         {{"A_MEDICOS", 31}});
    imprime();
    EXPECT_EQ(ficha->w_Tabela->caption, QStringLiteral("18"));
    // No TABELAHON row was stored here for number 6, so the lookup fails and the plan's
    // TABPROCTISS, 98, is used.
    db::exec(db(), QStringLiteral("UPDATE SERVICOS SET TABELA = 6"));
    imprime();
    EXPECT_EQ(ficha->w_Tabela->caption, QStringLiteral("98"));
}

TEST_F(ResumoCaixas, mascaraFixaMostraOSegundoCodigo)
{
    plano(9, {});
    // The item carries two codes, and the box shows CODIGOAMB1, not the service's. The mask splits
    // the eight digits as 2, 2, 3 and 1, so 10101039 becomes 10.10.103-9.
    item(servico(QStringLiteral("17120012"), QStringLiteral("C")), {{"A_MEDICOS", 31}, {"CODIGOAMB1", "10101039"}});
    imprime();
    EXPECT_EQ(ficha->w_CodigoAmb->caption, QStringLiteral("10.10.103-9"));
}

}  // namespace
