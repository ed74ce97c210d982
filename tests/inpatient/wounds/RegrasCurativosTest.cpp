// The record rules of the wound-dressing screen: the attendance a record may take, the
// audit text, the copy and the ward and bed of the print.
#include <gtest/gtest.h>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "inpatient/wounds/xRegrasCurativos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

namespace {

class RegrasCurativos : public dadostest::ProgramaTest {
protected:
    RegrasCurativos() : ProgramaTest(1) {}

    // Keeps the generated CODIGOPAC, which atendimento() puts on the attendances it creates and
    // the acceptance test compares with the patient returned.
    void preparaBanco() override
    {
        codigopac = support::insertRow(db(), "PACIENTE", {{"A_NOME", "JOSE DA SILVA"}, {"CONVENIO", 1}}, "CODIGOPAC").toInt();
    }

    // The type goes into CODIGOPLA, the column that decides acceptance; extra adds further
    // columns, such as a discharge date.
    int atendimento(int tipo, const QVariantMap& extra = {})
    {
        return insereAtendimento(codigopac, 0, QDate(2026, 2, 1), junta({{"CODIGOPLA", tipo}}, extra));
    }

    // Changing the table alone is not enough: Dados->Vendedor is closed and opened again to read
    // the new MEDICO, then placed back on kUsuario, since reopening does not keep the row.
    void medicoDoUsuario(int medico)
    {
        db::exec(db(), "UPDATE USUARIOS SET MEDICO = :M WHERE CODIGO = :C", {{"M", medico}, {"C", kUsuario}});
        Dados->Vendedor->close();
        Dados->Vendedor->open();
        Dados->Vendedor->locate("CODIGO", kUsuario);
    }

    // Makes a new attendance of type 3, an accepted one, for each record, so records made by
    // repeated calls do not share an attendance.
    int registro(int medico)
    {
        return support::insertRow(db(), "PELEGRUPO_INFO",
                                  {{"CODIGOCPS", atendimento(3)}, {"DATA", QDateTime::currentDateTime()}, {"A_MEDICOS", medico}},
                                  "INDICE")
            .toInt();
    }

    int codigopac = 0;
};

struct CasoAtendimento {
    int tipo;
    bool aceito;
};

// Takes WithParamInterface instead of TestWithParam because RegrasCurativos already derives from
// the gtest base class, and a second one would make it ambiguous.
class AtendimentoCurativo : public RegrasCurativos, public ::testing::WithParamInterface<CasoAtendimento> {};

TEST_P(AtendimentoCurativo, tiposAceitos)
{
    const int cps = atendimento(GetParam().tipo);
    // The dialog is announced before the call that raises it, and only for refused types, so an
    // accepted type is expected to pass without a message.
    if (!GetParam().aceito)
        dialogs.expect(ui::Error, "Prontuário não encontrado", ui::Button::Ok);
    PacienteCurativo p;
    EXPECT_EQ(AtendimentoAceitoCurativo(cps, p), GetParam().aceito);
    if (GetParam().aceito) {
        EXPECT_EQ(p.nome, "JOSE DA SILVA");
        EXPECT_EQ(p.codigopac, codigopac);
    }
}

// Types 2, 3 and 7 are accepted; 1 and 4 lie beside them and are refused, so the rule is a list
// and not a range.
INSTANTIATE_TEST_SUITE_P(Tipos, AtendimentoCurativo,
                         ::testing::Values(CasoAtendimento{1, false}, CasoAtendimento{2, true}, CasoAtendimento{3, true},
                                           CasoAtendimento{7, true}, CasoAtendimento{4, false}));

TEST_F(RegrasCurativos, atendimentoInexistenteRecusado)
{
    // A number without an attendance gives the same message as a refused type, so the user cannot
    // tell the two cases apart.
    dialogs.expect(ui::Error, "Prontuário não encontrado", ui::Button::Ok);
    PacienteCurativo p;
    EXPECT_FALSE(AtendimentoAceitoCurativo(987654, p));
}

TEST_F(RegrasCurativos, altaMostraOPacienteERecusa)
{
    // Type 3 alone would be accepted, so the refusal comes from DATASAIDA, and it has its own
    // warning.
    const int cps = atendimento(3, {{"DATASAIDA", dia(QDate(2026, 2, 3))}});
    dialogs.expect(ui::Warning, "Paciente se Encontra de Alta!", ui::Button::Ok);
    PacienteCurativo p;
    EXPECT_FALSE(AtendimentoAceitoCurativo(cps, p));
    // The patient is filled in even though the result is false. A caller must go by the return
    // value, not by whether p has a name.
    EXPECT_EQ(p.nome, "JOSE DA SILVA");
}

TEST_F(RegrasCurativos, auditoriaDuasOuQuatroPartes)
{
    support::insertRow(db(), "USUARIOS", {{"CODIGO", 21}, {"A_NOME", "ANA"}, {"ATIVO", "S"}});
    support::insertRow(db(), "USUARIOS", {{"CODIGO", 22}, {"A_NOME", "BIA"}, {"ATIVO", "S"}});
    // Single-digit hours, minutes, days and months show the zero padding: 8:05 on 1 February is
    // written as 01/02/2026 08:05:00.
    const QDateTime inclusao(QDate(2026, 2, 1), QTime(8, 5, 0));
    const QDateTime alteracao(QDate(2026, 2, 2), QTime(9, 6, 7));
    EXPECT_EQ(TextoAuditoriaCurativo(21, inclusao, QVariant(), QVariant()),
              "Responsável pela inclusão:ANA\rData da Inclusão:01/02/2026 08:05:00");
    // A changing user of 0 counts as none, just like null, and the alteration date given with it
    // is left out too. The second pair of parts needs a real user.
    EXPECT_EQ(TextoAuditoriaCurativo(21, inclusao, 0, alteracao),
              "Responsável pela inclusão:ANA\rData da Inclusão:01/02/2026 08:05:00");
    EXPECT_EQ(TextoAuditoriaCurativo(21, inclusao, 22, alteracao),
              "Responsável pela inclusão:ANA\rData da Inclusão:01/02/2026 08:05:00\r"
              "Responsável pela Ult. Alteração:BIA\rData da Alteração:02/02/2026 09:06:07");
    // Without any data the inclusion labels are still written, with nothing after them. Parts are
    // separated by a carriage return alone, and the text does not end with one.
    EXPECT_EQ(TextoAuditoriaCurativo(QVariant(), QVariant(), QVariant(), QVariant()),
              "Responsável pela inclusão:\rData da Inclusão:");
}

TEST_F(RegrasCurativos, copiaTomaOProfissionalDoUsuario)
{
    // 55 differs from the record's 40, which is what makes the copy go on to change the
    // professional on the new record.
    medicoDoUsuario(55);
    const int origem = registro(40);
    // Both dialogs are announced in the order they appear: the question first, then the success
    // message once the copy exists.
    dialogs.expect(ui::Warning, "Deseja realmente duplicar a prescricão do paciente?", ui::Button::Yes);
    dialogs.expect(ui::Information, "Cópia Realizada com sucesso", ui::Button::Ok);
    const int nova = CopiaCurativo(origem);
    ASSERT_GT(nova, origem);
    EXPECT_EQ(coluna("PELEGRUPO_INFO", "A_MEDICOS", "INDICE", nova).toInt(), 55);
    // USER2 is filled because putting professional 55 on the copy is an edit made after the
    // insert, while USER1 marks who made the copy.
    EXPECT_EQ(coluna("PELEGRUPO_INFO", "USER2", "INDICE", nova).toInt(), kUsuario);
    EXPECT_EQ(coluna("PELEGRUPO_INFO", "USER1", "INDICE", nova).toInt(), kUsuario);
    // The source record keeps its own professional; only the copy is changed.
    EXPECT_EQ(coluna("PELEGRUPO_INFO", "A_MEDICOS", "INDICE", origem).toInt(), 40);
}

TEST_F(RegrasCurativos, copiaDoMesmoProfissionalOuSemProfissionalNaoEdita)
{
    // 0 means the user has no professional, and 40 is the one already on the record. In both cases
    // there is nothing to replace, so the copy keeps 40 and USER2 stays null, a sign that no
    // second write took place.
    for (const int medico : {0, 40}) {
        medicoDoUsuario(medico);
        const int origem = registro(40);
        dialogs.expect(ui::Warning, "Deseja realmente duplicar a prescricão do paciente?", ui::Button::Yes);
        dialogs.expect(ui::Information, "Cópia Realizada com sucesso", ui::Button::Ok);
        const int nova = CopiaCurativo(origem);
        ASSERT_GT(nova, 0);
        EXPECT_EQ(coluna("PELEGRUPO_INFO", "A_MEDICOS", "INDICE", nova).toInt(), 40);
        EXPECT_TRUE(coluna("PELEGRUPO_INFO", "USER2", "INDICE", nova).isNull()) << medico;
    }
}

TEST_F(RegrasCurativos, copiaSemChaveDevolvidaMostraOErro)
{
    dialogs.expect(ui::Warning, "Deseja realmente duplicar a prescricão do paciente?", ui::Button::Yes);
    dialogs.expect(ui::Error, "Não foi possível copiar o registro.", ui::Button::Ok);
    // 424242 is no record here, so the copy brings back no key. The question is still asked first,
    // and the failure shows as an error message and a result of 0.
    EXPECT_EQ(CopiaCurativo(424242), 0);
}

TEST_F(RegrasCurativos, copiaRecusadaNaPerguntaNadaFaz)
{
    const int origem = registro(40);
    dialogs.expect(ui::Warning, "Deseja realmente duplicar a prescricão do paciente?", ui::Button::No);
    // Answering no also returns 0, so 0 alone does not say whether the copy failed or was
    // declined. The row count shows that only the source record exists.
    EXPECT_EQ(CopiaCurativo(origem), 0);
    EXPECT_EQ(support::countRows(db(), "PELEGRUPO_INFO"), 1);
}

TEST_F(RegrasCurativos, alaELeitoDaMovimentacaoMaisRecente)
{
    const int cps = atendimento(3);
    support::insertRow(db(), "ALAS", {{"A_ALA", 1}, {"A_NOME", "CLINICA"}, {"ATIVO", "S"}});
    support::insertRow(db(), "ALAS", {{"A_ALA", 2}, {"A_NOME", "UTI"}, {"ATIVO", "S"}});
    // A_GRUPO holds the ward number here: bed 11 belongs to ward 1 and bed 21 to ward 2, matching
    // the two movements below.
    support::insertRow(db(), "LEITOS", {{"LEITO", 11}, {"A_NOME", "L11"}, {"A_GRUPO", 1}});
    support::insertRow(db(), "LEITOS", {{"LEITO", 21}, {"A_NOME", "U21"}, {"A_GRUPO", 2}});
    // Both movements fall on the same day, so the date cannot decide and HORA must: 18:00 beats
    // 10:00. HORA uses one fixed day for both rows, which leaves the time as the only difference.
    support::insertRow(db(), "INTER4", {{"CODIGOINT", cps}, {"A_ALA", 1}, {"LEITO", 11}, {"DATA", dia(QDate(2026, 2, 1))},
                                        {"HORA", QDateTime(QDate(1899, 12, 30), QTime(10, 0))}});
    support::insertRow(db(), "INTER4", {{"CODIGOINT", cps}, {"A_ALA", 2}, {"LEITO", 21}, {"DATA", dia(QDate(2026, 2, 1))},
                                        {"HORA", QDateTime(QDate(1899, 12, 30), QTime(18, 0))}});
    const AlaLeito a = AlaLeitoCurativo(cps);
    EXPECT_EQ(a.ala, "UTI");
    EXPECT_EQ(a.leito, "U21");
    // A null or zero attendance gives empty texts rather than an error, so the print can go on
    // without a ward and bed.
    EXPECT_TRUE(AlaLeitoCurativo(QVariant()).ala.isEmpty());
    EXPECT_TRUE(AlaLeitoCurativo(0).leito.isEmpty());
}

}  // namespace
