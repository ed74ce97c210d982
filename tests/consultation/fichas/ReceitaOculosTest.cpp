// The glasses prescription and the ophthalmology sheet read back.
#include "FichasFixture.h"
#include "consultation/fichas/xFicha_CPSMed2.h"
#include "consultation/fichas/xReceitaOculos.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/util/IniFile.h"

namespace receitaoculostest {
namespace {

using fichastest::FichasTest;

class ReceitaOculos : public FichasTest {
protected:
    void preparaBanco() override
    {
        // The base rows must go in first: the update below gives a specialty to professional 5,
        // who is inserted there.
        FichasTest::preparaBanco();
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 6}, {"A_NOME", "DR OUTRO"}, {"A_CREMEB", "999"}, {"UFCREMEB", "BA"}});
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "OFT"}, {"NOME", "OFTALMOLOGIA"}});
        db::exec(db(), "UPDATE MEDICOS SET ESPECIAL = 'OFT' WHERE A_MEDICOS = 5");
    }
};

TEST_F(ReceitaOculos, planoMilitarAssinaComOApelido)
{
    atendimento({});
    TReceitaOculos r;
    r.codigocps = kAtendimento;
    // The lens values are typed into the form and not read from the database, so Prepara() must
    // leave them as they are.
    r.valores["w_Esferico"]->caption = "+1,25";
    ASSERT_TRUE(r.Prepara());
    EXPECT_EQ(r.w_Medico->caption, "DRA CARLA");
    EXPECT_EQ(r.w_Especialidade->caption, "OFTALMOLOGIA");
    EXPECT_EQ(r.w_Cremeb->caption, "CRM:1234 / BA");
    const QString t = texto(r.document());
    EXPECT_TRUE(t.contains(QString::fromUtf8("Receita de Óculos")));
    EXPECT_TRUE(t.contains("+1,25"));
    EXPECT_TRUE(t.contains("ANA CIVIL SOUZA"));
    // With FROMCONVENIO at 23 the same professional signs with APELIDO, "CARLA", instead of the
    // full name. The form is reused, so the agreement has to be read again on each Prepara().
    convenio({{"FROMCONVENIO", 23}}, kConvenio);
    ASSERT_TRUE(r.Prepara());
    EXPECT_EQ(r.w_Medico->caption, "CARLA");
}

TEST_F(ReceitaOculos, profissionalDesconhecidoNaoHerdaONome)
{
    atendimento({});
    // A second attendance, under its own key, names a professional with no row.
    atendimento({{"MEDRESP", 999}}, 960);
    TReceitaOculos r;
    r.codigocps = kAtendimento;
    ASSERT_TRUE(r.Prepara());
    EXPECT_EQ(r.w_Medico->caption, "DRA CARLA");
    // The form still holds the name from the first print. An unknown professional must clear both
    // the name and the registration, or the prescription would carry somebody else's signature
    // line.
    r.codigocps = 960;
    ASSERT_TRUE(r.Prepara());
    EXPECT_EQ(r.w_Medico->caption, "");
    EXPECT_EQ(r.w_Cremeb->caption, "");
    EXPECT_FALSE(texto(r.document()).contains("DRA CARLA"));
}

TEST_F(ReceitaOculos, assinaturaEDoAutorMesmoQuandoOutroImprime)
{
    atendimento({});
    db::exec(db(), "UPDATE USUARIOS SET MEDICO = 6 WHERE CODIGO = :U", {{"U", kUsuario}});
    // The printing user is linked to professional 6, but this row records 5 as the author of the
    // prescription. The signature and the name must follow the recorded author.
    support::insertRow(db(), "CPSIMPRESSO", {{"CODIGOCPS", kAtendimento}, {"TITULO", "RECEITA"}, {"A_MEDICOS", 5}});
    imagem("medicos5", "ASSINATURA", jpeg(qRgb(255, 0, 0)), "0001");
    imagem("medicos6", "ASSINATURA", jpeg(qRgb(0, 0, 255)), "0001");
    TReceitaOculos r;
    r.codigocps = kAtendimento;
    ASSERT_TRUE(r.Prepara());
    EXPECT_EQ(r.autor, 5);
    ASSERT_TRUE(r.Assinatura->enabled);
    // The two signatures are solid red and solid blue, so one pixel in the middle tells them
    // apart. The threshold of 200, not 255, allows for the loss of JPEG compression.
    EXPECT_GT(qRed(r.Assinatura->image.pixel(4, 4)), 200);
    EXPECT_EQ(r.w_Medico->caption, "DRA CARLA");
}

TEST_F(ReceitaOculos, fichaOftalmologicaSemResultadoEModoOftalmo)
{
    atendimento({{"ATENDIMENTO", "BAIXA VISAO"}, {"EXAME", "FISICO NORMAL"}});
    support::insertRow(db(), "CPSOFTALMO", {{"CODIGOCPS", kAtendimento}, {"ACUIDADEOD", "40"}});
    TFicha_CPSMedOftalmo f;
    f.codigocps = kAtendimento;
    ASSERT_TRUE(f.Prepara());
    // Without a result the band shrinks to nothing, so no empty section is left on the sheet.
    EXPECT_EQ(f.resultado.banda->height, 0);
    EXPECT_EQ(f.QRLabel35->caption, QString::fromUtf8("Exame Físico"));
    EXPECT_EQ(f.QRLabel41->caption, "Exames Complementares");
    EXPECT_TRUE(texto(f.document()).contains("FISICO NORMAL"));
    // This user setting changes the layout on the next Prepara(): the first section is renamed and
    // the physical examination is no longer printed.
    parametroUsuario("oftalmoUsuario", "S");
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.QRLabel35->caption, "Atendimento");
    ASSERT_FALSE(f.w_ExOft->lines.isEmpty());
    // The stored "40" is printed as the fraction 20/40, followed by 18 blanks that keep the next
    // column in place.
    EXPECT_TRUE(f.w_ExOft->lines.first().contains("20/40" + QString(18, ' ')));
    EXPECT_FALSE(texto(f.document()).contains("FISICO NORMAL"));
    EXPECT_EQ(f.assinatura.w_Cremeb->caption, "CRM: 1234 / BA");
    EXPECT_EQ(f.assinatura.diretor->caption, QString::fromUtf8("Diretor Médico"));
}

TEST_F(ReceitaOculos, fichaOftalmologicaAssinaSoComAssinaturaEletronica)
{
    atendimento({});
    imagem("medicos" + QString::number(kMedico), "ASSINATURA", jpeg(qRgb(255, 0, 0)), "0001");
    TFicha_CPSMedOftalmo f;
    f.codigocps = kAtendimento;
    // Only "1" turns the signature on; "0" and an empty value both leave it off. The order matters
    // too: the last case follows a print that loaded the image, so the picture must be emptied
    // again and not merely hidden.
    for (const auto& [valor, assina] : {std::pair{"0", false}, std::pair{"1", true}, std::pair{"", false}}) {
        IniConfig->writeString("main", "assinaturaeletronica", valor);
        ASSERT_TRUE(f.Prepara());
        EXPECT_EQ(f.assinatura.Assinatura->enabled, assina) << valor;
        EXPECT_EQ(f.assinatura.Assinatura->image.isNull(), !assina) << valor;
    }
    EXPECT_FALSE(f.assinatura.Assinatura->stretch);
    // The registration line is printed even though the last pass had no signature image.
    EXPECT_EQ(f.assinatura.w_Cremeb->caption, "CRM: 1234 / BA");
}

}  // namespace
}  // namespace receitaoculostest
