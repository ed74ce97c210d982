// The SP/SADT guide's contractors and line rules for fixture attendances, read back from
// the PDF: the requesting professional and its plan code (the registry's one-letter flag is
// no code), the responsible professional of plan kind 19, the access-route letter of the
// 3.00.01 layout, the held-fees switch and box 20's scanned signature.
#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include "GuiaSADTFixture.h"
#include "billing/tiss_guides/xFichaTissSADT_03_00_01.h"
#include "billing/tiss_guides/xFicha_Tiss2.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"
#include "platform/db/Transaction.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

namespace {

// Checks who appears as contractor or professional on the SP/SADT guide and how single lines and
// totals are worked out. Each test sets plan, parameters and items, then either builds the form
// itself and reads its labels, or takes the page texts from guia030001 and guiaAntiga. A form
// built directly needs reabreListas first, so that the shared lists hold the new rows. A second
// fixture adds the image database, where signatures are stored under their own transaction.
class FichaTissSADTContratados : public guiastest::GuiaSADTTest {
protected:
    // A requesting professional of council number 555/BA, CRM, with the plan code given.
    void solicitante(const QString& unimed)
    {
        // Called once per case, so the previous professional and specialty go first; otherwise
        // council number 555 would find several rows with different plan codes.
        db::exec(db(), QStringLiteral("DELETE FROM MEDICOSOLICITANTE"));
        db::exec(db(), QStringLiteral("DELETE FROM ESPECIALIDADE WHERE CODESP = '12'"));
        support::insertRow(db(), "MEDICOSOLICITANTE", {{"CREMEB", 555}, {"UF", "BA"}, {"NOME", "DRA SOLICITA"},
                                                       {"TIPOCONSELHO", "CRM"}, {"UNIMED", unimed}});
        // The two occupation codes differ so that the layouts can be told apart: 225120 is
        // expected in the 3.00.01 one and 225120N in the older one.
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "12"}, {"NOME", "CARDIOLOGIA"}, {"CBO", "225120"},
                                                   {"CBONOVO", "225120N"}});
    }
};

TEST_F(FichaTissSADTContratados, codigoDoSolicitanteSoQuandoNaoEhAMarca)
{
    plano(3, {});
    const struct {
        const char* unimed;
        const char* codigo;
    } casos[] = {{"S", "12345678901"}, {"N", "12345678901"}, {"", "12345678901"}, {"7", "7"}};
    // S, N and an empty UNIMED all fall back on the request's SOLCNPJ, 12345678901, while 7 is
    // printed as the code itself.
    for (const auto& c : casos) {
        solicitante(QString::fromLatin1(c.unimed));
        // SOLCREMEB with its state leads to the MEDICOSOLICITANTE row, and SOLESP1 to the
        // specialty, both written just above.
        const int cps = atendimentoSADT({{"SOLCNPJ", "12345678901"}, {"SOLCREMEB", "555"}, {"UFCREMEBSOL", "BA"},
                                         {"SOLTIPO", "01"}, {"SOLESP1", "12"}});
        item(cps, 101, 10);
        // Box 13 shows the code, boxes 14 and 15 (16) the requesting professional.
        reabreListas();
        {
            TFichaTissSADT_03_00_01 ficha(*Dados);
            imprime(ficha, ficha.TotalPaginas);
            // The captions are read after printing, when the form has filled them from the
            // attendance.
            EXPECT_EQ(ficha.w_CNPJSol->caption, QString::fromLatin1(c.codigo)) << c.unimed;
            EXPECT_EQ(ficha.w_RazaoSocialSol->caption, QStringLiteral("DRA SOLICITA"));
            EXPECT_EQ(ficha.w_MedicoSolicita->caption, QStringLiteral("DRA SOLICITA"));
        }
        {
            TFicha_Tiss2 ficha(*Dados);
            imprime(ficha, ficha.TotalPaginas);
            EXPECT_EQ(ficha.w_CNPJSol->caption, QString::fromLatin1(c.codigo)) << c.unimed;
            EXPECT_EQ(ficha.w_RazaoSocialSol->caption, QStringLiteral("DRA SOLICITA"));
            EXPECT_EQ(ficha.w_MedicoSolicita->caption, QStringLiteral("DRA SOLICITA"));
        }
        const QString atual = guia030001().join(QString());
        EXPECT_TRUE(atual.contains(QStringLiteral("225120"))) << atual.toStdString();
        const QString antiga = guiaAntiga().join(QString());
        EXPECT_TRUE(antiga.contains(QStringLiteral("225120N"))) << antiga.toStdString();
        EXPECT_TRUE(antiga.contains(QStringLiteral("CRM-Conselho Regional de Medicina"))) << antiga.toStdString();
        db::exec(db(), QStringLiteral("DELETE FROM CPS2"));
    }
}

TEST_F(FichaTissSADTContratados, tipo19MostraOProfissionalResponsavel)
{
    empresa({{"CNPJ", "12345678000199"}});
    plano(19, {}, {{"CODCRED", "HOSP19"}});
    trocaParametro(QStringLiteral("ExibirDadosProfCredFichaTiss"), QStringLiteral("S"));
    // The code comes from the register of professional 20, who performs the item; with situation 4
    // it must replace the plan's HOSP19 in both layouts.
    db::exec(db(), QStringLiteral("UPDATE MEDICOS SET UNIMED = 'U2020' WHERE A_MEDICOS = 20"));
    const int cps = atendimentoSADT({{"A_SITUACAO", "4"}});
    item(cps, 101, 10);
    for (const QStringList& paginas : {guia030001(), guiaAntiga()}) {
        const QString t = paginas.join(QString());
        EXPECT_TRUE(t.contains(QStringLiteral("U2020"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("HOSP19"))) << t.toStdString();
    }
    // The name is checked on the 3.00.01 layout alone: MEDICO 20 takes the hospital's place there.
    const QString atual = guia030001().join(QString());
    EXPECT_FALSE(atual.contains(QStringLiteral("HOSPITAL TESTE"))) << atual.toStdString();
    EXPECT_TRUE(atual.contains(QStringLiteral("MEDICO 20")));
    // Another situation keeps the plan's code for the hospital.
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET A_SITUACAO = '1' WHERE CODIGOCPS = :C"), {{"C", cps}});
    const QString t = guia030001().join(QString());
    EXPECT_TRUE(t.contains(QStringLiteral("HOSP19")));
    EXPECT_TRUE(t.contains(QStringLiteral("HOSPITAL TESTE")));
}

TEST_F(FichaTissSADTContratados, viaComoLetraEFatorNaLinha)
{
    const int cps = atendimentoSADT();
    item(cps, 101, 10, 20, {{"VIA", "2"}});
    const QStringList linhas = guia030001().join(QString()).split(QLatin1Char('\n'));
    // Without this flag the test would pass when no line of the item is printed, since the checks
    // inside the loop would never run.
    bool achou = false;
    for (const QString& l : linhas)
        if (l.contains(QStringLiteral("EXAME 01"))) {
            achou = true;
            // The blanks around the letter keep the M of EXAME from matching. VIA 2 is expected as
            // M with a factor of 50%.
            EXPECT_TRUE(l.contains(QStringLiteral(" M "))) << l.toStdString();
            EXPECT_TRUE(l.contains(QStringLiteral("50%"))) << l.toStdString();
        }
    EXPECT_TRUE(achou);
}

TEST_F(FichaTissSADTContratados, honorariosRetidosForaDoTotal)
{
    plano(27, {});
    trocaParametro(QStringLiteral("InstHonorariosRetidos"), QStringLiteral("S"));
    const int cps = atendimentoSADT();
    item(cps, 101, 40);
    // COBRAR H marks the fee as held: 40 + 25 would give 65,00, but with the switch on the total
    // has to stay at 40,00.
    item(cps, 102, 25, 20, {{"COBRAR", "H"}});
    const QString t = guia030001().join(QString());
    // Box 59 and the grand total leave the held fee out; its line prints 0,00.
    EXPECT_TRUE(t.contains(QStringLiteral("40,00"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("65,00"))) << t.toStdString();
    for (const QString& l : t.split(QLatin1Char('\n'))) {
        if (l.contains(QStringLiteral("EXAME 02"))) {
            EXPECT_TRUE(l.trimmed().endsWith(QStringLiteral(" 0,00"))) << l.toStdString();
        }
    }
    // The same attendance printed with the switch off brings the 25 back, which shows that the
    // parameter alone decides.
    trocaParametro(QStringLiteral("InstHonorariosRetidos"), QStringLiteral("N"));
    EXPECT_TRUE(guia030001().join(QString()).contains(QStringLiteral("65,00")));
}

}  // namespace


namespace {

class AssinaturaSolicitanteSADT : public guiastest::GuiaSADTTest {
protected:
    // Gives the configuration an image database inside the test's own directory.
    QString configIni() const override { return support::imagesIniLine(dir().path()); }
    void assinaturaSADT(int medico)
    {
        // A small plain picture is enough, as the tests only ask whether the box holds an image.
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(qRgb(0, 0, 255));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "JPEG");
        // The signature is keyed by the professional's register number, as in medicos21, not by
        // the council number that the request carries.
        support::insertRow(*SGBD->Imagens, QStringLiteral("IMAGENS"),
                           {{"TIPO", QStringLiteral("medicos%1").arg(medico)}, {"NOME", "ASSINATURASADT"}, {"CODIGO", "0001"},
                            {"IMAGEM", bytes}, {"DATA", QDateTime::currentDateTime()}},
                           QStringLiteral("NUMERO"));
        // Images has its own transaction, so the commit of the main database would not cover this
        // row.
        SGBD->TransImagens->commitRetaining();
    }
};

// Box 20 carries the requesting professional's SP/SADT signature, found by the council
// number of the request, and nobody else's.
TEST_F(AssinaturaSolicitanteSADT, caixa20ComAAssinaturaDoSolicitante)
{
    // Without an image database the next call would dereference null; the assertion ends the test
    // first.
    ASSERT_NE(SGBD->Imagens, nullptr);
    assinaturaSADT(21);
    int cps = atendimentoSADT({{"SOLCREMEB", "1021"}, {"UFCREMEBSOL", "BA"}});
    item(cps, 101, 10);
    reabreListas();
    {
        TFichaTissSADT_03_00_01 ficha(*Dados);
        ficha.render();
        EXPECT_FALSE(ficha.QRImageProfissionalSolicitante->image.isNull());
    }
    // Council number 1022 belongs to a request whose professional has no stored signature, so the
    // box must stay empty although one for 21 exists.
    cps = atendimentoSADT({{"SOLCREMEB", "1022"}, {"UFCREMEBSOL", "BA"}});
    item(cps, 101, 10);
    reabreListas();
    TFichaTissSADT_03_00_01 ficha(*Dados);
    ficha.render();
    EXPECT_TRUE(ficha.QRImageProfissionalSolicitante->image.isNull());
}

}  // namespace
