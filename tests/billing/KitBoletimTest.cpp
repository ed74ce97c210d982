// A kit posted from the surgery bulletin's "Consumo" into the inpatient account, through the
// account's own item rules: the whole kit is kept or undone together, and a procedure of
// the plan that the rules refuse is skipped and listed with the rows that went in.
#include "InternacaoFixture.h"
#include "fixtures/Rows.h"
#include "inpatient/surgery/bulletin/xKitBoletim.h"

namespace contatest {
namespace kitboletimtest {

constexpr int kKit = 42;
constexpr int kSoro = 6201;
constexpr int kGaze = 6202;

class KitBoletim : public InternacaoTest {
protected:
    void preparaBanco() override
    {
        InternacaoTest::preparaBanco();
        servico("20202020", {{"CH", 10.0}});
        servico("30303030", {{"CH", 20.0}});
        for (const auto& [codigo, nome] : {std::pair{kSoro, "SORO"}, std::pair{kGaze, "GAZE"}}) {
            support::insertRow(db(), "MATMED", {{"CODIGOMM", codigo}, {"A_CODAMB", "7214001" + QString::number(codigo % 10)},
                                                {"A_NOME", nome}, {"CODIGO", 1}, {"A_ATIVO", "S"}});
            support::insertRow(db(), "MATMEDCONV", {{"CONVENIO", kConvenio}, {"CODIGOMM", codigo}, {"VALOR", 3.5}});
        }
        support::insertRow(db(), "PACOTE1", {{"PACOTE", kKit}, {"NOME", "CURATIVO"}});
    }
    void linha(const char* tabela, const QVariantMap& colunas)
    {
        support::insertRow(db(), tabela, junta({{"PACOTE", kKit}, {"INDICE", ++indice_}}, colunas));
    }
    // The professional typed in the dialog: the account rules want one on every procedure,
    // and the procedures for every plan take only the typed one.
    void lanca(int vezes = 1)
    {
        boletim::LancaKitNoPeriodo(
            *Dados, {.pacote = kKit, .data = QDateTime(referencia(), QTime(0, 0)), .medico = kMedico, .vezes = vezes},
            kConvenio);
    }
    int materiais(int atendimento)
    {
        return support::countRows(db(), "INTER32", "CODIGOINT = :C", {{"C", atendimento}});
    }

private:
    int indice_ = 0;
};

TEST_F(KitBoletim, everyRowOfTheKitIsPricedByTheAccountRules)
{
    const int atendimento = internacao();
    linha("PACOTE2", {{"CODIGO", kSoro}, {"QUANTIDADE", 2}});
    linha("PACOTE3", {{"CONVENIO", kConvenio}, {"CODIGOAMB", "30303030"}, {"QUANTIDADE", 1}});
    linha("PACOTE4", {{"CODIGOAMB", "20202020"}, {"QUANTIDADE", 1}});
    dialogs.expect(ui::Confirmation, QStringLiteral("O item já Existe na Conta. Lançar Novamente?"), ui::Button::Yes);
    lanca(2);
    dialogs.verify();
    EXPECT_EQ(contaItensInter(atendimento, QStringLiteral("CODIGOAMB = '30303030' AND VALOR > 0")), 2);
    EXPECT_EQ(contaItensInter(atendimento, QStringLiteral("CODIGOAMB = '20202020' AND VALOR > 0")), 2);
    EXPECT_EQ(support::countRows(db(), "INTER32", "CODIGOINT = :C AND CODIGOMM = :M AND QUANTIDADE = 2 AND VALOR > 0",
                                 {{"C", atendimento}, {"M", kSoro}}),
              2);
}

TEST_F(KitBoletim, aRefusedProcedureOfThePlanIsSkippedAndListedWithWhatWentIn)
{
    const int atendimento = internacao();
    linha("PACOTE2", {{"CODIGO", kSoro}, {"QUANTIDADE", 1}});
    linha("PACOTE3", {{"CONVENIO", kConvenio}, {"CODIGOAMB", "99999990"}, {"QUANTIDADE", 1}});   // not in the catalogue
    linha("PACOTE3", {{"CONVENIO", kConvenio}, {"CODIGOAMB", "30303030"}, {"QUANTIDADE", 1}});
    linha("PACOTE4", {{"CODIGOAMB", "20202020"}, {"QUANTIDADE", 1}});
    dialogs.expect(ui::Warning, QStringLiteral("Procedimento/Taxa não Cadastrado!"));
    dialogs.expect(ui::Error, QString::fromUtf8("Codigo Mat/Med: 6201 incluido\r"
                                                "Codigo 99999990 não incluido\r"
                                                "Codigo 30303030 incluido\r"
                                                "Codigo 20202020 incluido\r"
                                                "Favor Verificar"));
    lanca();
    dialogs.verify();
    EXPECT_EQ(contaItensInter(atendimento, QStringLiteral("CODIGOAMB = '99999990'")), 0);
    EXPECT_EQ(contaItensInter(atendimento, QStringLiteral("CODIGOAMB IN ('30303030', '20202020')")), 2);
    EXPECT_EQ(materiais(atendimento), 1);
    EXPECT_EQ(inter3().state(), db::State::Browse);
}

// A material the rules refuse, or a procedure for every plan, undoes what the kit had
// posted before it: the account holds none of the kit's rows.
TEST_F(KitBoletim, aRowThatStopsTheKitLeavesNoneOfItsRows)
{
    const struct {
        const char* nome;
        const char* tabela;
        QVariantMap colunas;
        QString aviso;
    } casos[] = {
        {"material", "PACOTE2", {{"CODIGO", 6299}, {"QUANTIDADE", 1}}, QStringLiteral("Item de Mat/Med. não Cadastrado!")},
        {"para todo plano", "PACOTE4", {{"CODIGOAMB", "99999990"}, {"QUANTIDADE", 1}},
         QStringLiteral("Procedimento/Taxa não Cadastrado!")},
    };
    const int atendimento = internacao();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db::exec(db(), "DELETE FROM PACOTE2");
        db::exec(db(), "DELETE FROM PACOTE3");
        db::exec(db(), "DELETE FROM PACOTE4");
        db().defaultTransaction().commitRetaining();
        linha("PACOTE2", {{"CODIGO", kSoro}, {"QUANTIDADE", 1}});
        linha("PACOTE2", {{"CODIGO", kGaze}, {"QUANTIDADE", 1}});
        linha("PACOTE3", {{"CONVENIO", kConvenio}, {"CODIGOAMB", "30303030"}, {"QUANTIDADE", 1}});
        linha(c.tabela, c.colunas);
        dialogs.expect(ui::Warning, c.aviso);
        EXPECT_THROW(lanca(), db::Abort);
        dialogs.verify();
        EXPECT_EQ(contaItensInter(atendimento), 0);
        EXPECT_EQ(materiais(atendimento), 0);
        EXPECT_EQ(inter3().state(), db::State::Browse);
        EXPECT_EQ(inter32().state(), db::State::Browse);
    }
}

}  // namespace kitboletimtest
}  // namespace contatest
