// The SUS procedure for the surgical team and the OPM data of an item.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "SusFixture.h"
#include "billing/sus/xInsProcedimentoSUS.h"
#include "billing/sus/xOpmSUS.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"

namespace sustest {
namespace {

// Checks the dialog that enters one SUS procedure for a whole surgical team, and the dialog that
// completes an item with its OPM data. In the first, a test fills the entry fields, places
// professionals in the slots of Equipe and presses Gravar, which posts one CPS2 item for each
// filled slot. In the second, an item is already in edit and the dialog's buttons decide whether
// it is posted. Results are read from CPS2 with separate queries, so only posted values count.
constexpr int kCirurgiao = 31, kAuxiliar = 32, kAnestesista = 34, kSemCartao = 35;

class InsProcedimento : public SusTest<TInsProcedimentoSUS> {
protected:
    void preparaBanco() override
    {
        SusTest::preparaBanco();
        profissional(kCirurgiao, "DR. ANTONIO", "700000000000001");
        profissional(kAuxiliar, "DR. BENTO", "700000000000002");
        profissional(kAnestesista, "DRA. CLARA", "700000000000004");
        // The null health card is the point of this professional: the search must refuse to place
        // them in a slot.
        profissional(kSemCartao, "DR. SEM CARTAO", QVariant());
    }
    void SetUp() override
    {
        SusTest::SetUp();
        atendimento();
    }
    // m is the slot in Equipe. The choice is arranged first because BuscaProfissional() consumes
    // it.
    void membro(int m, int codigo)
    {
        escolhe(codigo);
        dialogo->BuscaProfissional(m);
    }
    // Only sets the texts; the exit checks of the fields are not called here.
    void entrada(const char* competencia = "032025")
    {
        dialogo->w_Competencia->setText(QString::fromLatin1(competencia));
        dialogo->w_Quantidade->setText(QStringLiteral("2"));
        dialogo->w_Codigoamb->setText(kProcedimento);
    }
    // Degree, code, group, quantity and competence of each posted item, by degree.
    std::vector<QStringList> itens()
    {
        db::Statement s(db());
        s.setSql("SELECT GRAUPARTICIPACAO, CODIGOAMB, GRUPOSUS, QUANTIDADE, AIH_APRES, A_MEDICOS FROM CPS2 "
                 "WHERE CODIGOCPS2 = :C ORDER BY GRAUPARTICIPACAO");
        s.param("C").setValue(cps1().field("CODIGOCPS").value());
        s.execute();
        std::vector<QStringList> r;
        // Ordering by degree lets the tests address the items by position, and trimming the degree
        // lets it be compared with a bare "1".
        while (s.next())
            r.push_back({s.value(0).toString().trimmed(), s.value(1).toString(), s.value(2).toString(),
                         s.value(3).toString(), s.value(4).toString(), s.value(5).toString()});
        return r;
    }
};

struct CasoCompetencia {
    const char* texto;
    const char* mensagem;   // null: accepted
};

class CompetenciaSUS : public InsProcedimento, public ::testing::WithParamInterface<CasoCompetencia> {};

TEST_P(CompetenciaSUS, monthAndYearAreChecked)
{
    dialogo->w_Competencia->setText(QString::fromLatin1(GetParam().texto));
    // A dialog is scripted only for a refused text, and CompetenciaExit() must return true exactly
    // when there is none.
    if (GetParam().mensagem)
        dialogs.expect(ui::Information, QString::fromUtf8(GetParam().mensagem));
    EXPECT_EQ(dialogo->CompetenciaExit(), GetParam().mensagem == nullptr);
}

// The month is checked first, so an empty text gets the month's message. 2011 and 2051 lie just
// outside the years allowed, while 012012 and 122050 show that both limits are accepted.
INSTANTIATE_TEST_SUITE_P(Casos, CompetenciaSUS,
                         ::testing::Values(CasoCompetencia{"132024", "Permitido para o mês apenas de 01 até 12"},
                                           CasoCompetencia{"", "Permitido para o mês apenas de 01 até 12"},
                                           CasoCompetencia{"012011", "Permitido para o ano de 2012 até 2050"},
                                           CasoCompetencia{"012051", "Permitido para o ano de 2012 até 2050"},
                                           CasoCompetencia{"122050", nullptr}, CasoCompetencia{"012012", nullptr}));

TEST_F(InsProcedimento, theCodeIsLookedUpInThePlansTables)
{
    dialogo->w_Codigoamb->setText(kProcedimento);
    dialogo->CodigoambExit();
    EXPECT_EQ(dialogo->Codigo(), kProcedimento);
    EXPECT_EQ(dialogo->w_Procedimento->text(), "APENDICECTOMIA");
    // Two codes that exist but must not be found: one is inactive, the other belongs to table 9.
    // The third code in the loop begins with 03 instead of 04.
    servico("07030020", {{"GRUPOSUS", kGrupo}, {"ATIVO", "N"}});
    servico("07030039", {{"GRUPOSUS", kGrupo}, {"TABELA", 9}});
    for (const char* codigo : {"0407030020", "0407030039", "0307030012"}) {
        dialogo->w_Codigoamb->setText(QString::fromLatin1(codigo));
        dialogs.expect(ui::Warning, "Procedimento Inativo/Inexistente.");
        dialogo->CodigoambExit();
        // The warning does not clear the field: the refused code is still returned by Codigo().
        EXPECT_EQ(dialogo->Codigo(), codigo);
    }
}

TEST_F(InsProcedimento, aLongNumberInTheCpfEditMustBeAValidHealthCard)
{
    QLineEdit& cpf = *dialogo->Equipe[2].w_CNS;
    // Eleven digits are taken as a CPF and skip the card check, which applies to the fifteen-digit
    // numbers below.
    cpf.setText("12345678909");
    EXPECT_TRUE(dialogo->CNSExit(2));
    // With weights from 15 down to 1 the sum is 470, which leaves 8 when divided by 11, so the
    // card is refused.
    cpf.setText("123456789012345");
    dialogs.expect(ui::Warning, "ATENÇÃO!Número do Cartão de Saúde Invalido");
    EXPECT_FALSE(dialogo->CNSExit(2));
    // 7 x 15 + 5 x 1 = 110, which is 10 x 11.
    cpf.setText("700000000000005");   // weighted sum a multiple of 11
    EXPECT_TRUE(dialogo->CNSExit(2));
}

TEST_F(InsProcedimento, surgeonAndAnaesthetistGiveTwoItemsWithTheirDegrees)
{
    entrada();
    membro(0, kCirurgiao);
    membro(3, kAnestesista);
    EXPECT_EQ(dialogo->Equipe[0].w_CNS->text(), "000000031");
    EXPECT_EQ(dialogo->Equipe[3].Medico->text(), "DRA. CLARA");
    EXPECT_EQ(dialogo->Equipe[3].w_Documento->text(), "2400001");
    dialogo->GravarClick();
    const auto r = itens();
    ASSERT_EQ(r.size(), 2u);
    // The slot decides the degree: slot 0 posts degree 1 and slot 3 degree 6. The empty slots 1
    // and 2 post nothing.
    EXPECT_EQ(r[0], QStringList({"1", kCodigo, kGrupo, "2", "032025", QString::number(kCirurgiao)}));
    EXPECT_EQ(r[1], QStringList({"6", kCodigo, kGrupo, "2", "032025", QString::number(kAnestesista)}));
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
    // The next procedure starts from the same competence with no team.
    EXPECT_EQ(dialogo->Competencia(), "032025");
    EXPECT_EQ(dialogo->w_Quantidade->text(), "1");
    EXPECT_TRUE(dialogo->Codigo().isEmpty());
    for (const auto& e : dialogo->Equipe) {
        EXPECT_EQ(e.profissional, 0);
        EXPECT_TRUE(e.w_CNS->text().isEmpty());
        EXPECT_TRUE(e.Medico->text().isEmpty());
    }
}

TEST_F(InsProcedimento, aProfessionalWithoutHealthCardIsNotTaken)
{
    membro(1, kSemCartao);
    // The slot keeps 0, its empty value, so the save below has no member to post for.
    EXPECT_EQ(dialogo->Equipe[1].profissional, 0);
    EXPECT_TRUE(dialogo->Equipe[1].w_CNS->text().isEmpty());
    entrada();
    dialogo->GravarClick();
    EXPECT_TRUE(itens().empty());
}

TEST_F(InsProcedimento, aRefusedMemberIsCancelledAndTheRestAreNamed)
{
    entrada();
    membro(0, kCirurgiao);
    membro(1, kAuxiliar);
    membro(3, kAnestesista);
    // The existing handler is kept and still called for the members who are let through, then put
    // back after the save.
    auto antes = cps2().beforePost;
    cps2().beforePost = [antes](db::DataSet& ds) {
        if (ds.field("A_MEDICOS").asInteger() == kAuxiliar)
            throw db::Abort();
        if (antes)
            antes(ds);
    };
    // The first refusal ends the run. DR. ANTONIO in slot 0 is already posted, DR. BENTO is
    // refused, and DRA. CLARA in slot 3 is named although the handler would have accepted her.
    dialogs.expect(ui::Warning, "Procedimento não lançado para: DR. BENTO, DRA. CLARA");
    dialogo->GravarClick();
    cps2().beforePost = antes;
    const auto r = itens();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0], "1");
    // The refused insertion was cancelled, so no half-written item stays open in the data set.
    EXPECT_EQ(cps2().state(), db::State::Browse);
    EXPECT_EQ(dialogo->Equipe[1].profissional, 0);
}

class OpmSUS : public SusTest<TOpmSUS> {
protected:
    void SetUp() override
    {
        SusTest::SetUp();
        atendimento();
        lanca(kCodigo, {{"GRUPOSUS", kGrupo}});
        // The dialog works on the current item, which the caller must already have put in edit.
        cps2().edit();
    }
    QVariant gravado(const char* coluna)
    {
        // Reads the stored row and not the data set, so values typed but not posted do not show.
        // The column name is spliced into the text because SQL parameters carry only values.
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM CPS2 WHERE INDICE = :I").arg(QLatin1String(coluna)),
                          {{"I", item("INDICE").value()}});
    }
    static void preenche(TOpmSUS& d)
    {
        d.edANVISA->setText("80123450001");
        d.edSerie->setText("SN-77");
        d.edLote->setText("L2025");
        d.edNota->setText("123456");
        d.edCNPJFornecedor->setText("11222333000181");
        d.edCNPJFabricante->setText("44555666000199");
    }
};

TEST_F(OpmSUS, cancelPostsNothingAndLeavesTheItemInEdit)
{
    // The answer is registered before exec(), which does not return until the dialog closes.
    modal.answer<TOpmSUS>([](TOpmSUS& d) {
        preenche(d);
        d.BitBtn2->click();
    });
    EXPECT_EQ(ui::Modal::exec(*dialogo), QDialog::Rejected);
    EXPECT_EQ(cps2().state(), db::State::Edit);
    EXPECT_TRUE(gravado("ANVISA").isNull());
}

TEST_F(OpmSUS, okPostsTheSixColumns)
{
    modal.answer<TOpmSUS>([](TOpmSUS& d) {
        preenche(d);
        d.BitBtn1->click();
    });
    EXPECT_EQ(ui::Modal::exec(*dialogo), QDialog::Accepted);
    EXPECT_EQ(cps2().state(), db::State::Browse);
    EXPECT_EQ(gravado("ANVISA").toString(), "80123450001");
    // Several columns have names unlike their fields: the serial number goes to PRESENHA, the lot
    // to TERMINAL and the supplier's CNPJ to SUSCNPJ.
    EXPECT_EQ(gravado("PRESENHA").toString(), "SN-77");
    EXPECT_EQ(gravado("TERMINAL").toString(), "L2025");
    EXPECT_EQ(gravado("SUSNOTA").toString(), "123456");
    EXPECT_EQ(gravado("SUSCNPJ").toString(), "11222333000181");
    EXPECT_EQ(gravado("SUSCNPJ_FABRICANTE").toString(), "44555666000199");
}

}  // namespace
}  // namespace sustest
