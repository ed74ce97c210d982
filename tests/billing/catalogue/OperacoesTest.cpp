// The bulk setters of the maintenance page, the copies between tables and the small field
// rules of the detail pages.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "ManutencaoFixture.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"

namespace catalogotest {
namespace {

class Operacoes : public ManutencaoTest {
protected:
    // Opens the page on both tables and loads the selection that the setters act on. The reference
    // is good until form.reset().
    TCad_Servicos& selecao()
    {
        TCad_Servicos& f = manutencao(kTabela, kDestino);
        f.BotaoAbrirClick();
        return f;
    }
};

TEST_F(Operacoes, theSettersWriteTheirChoiceIntoTheSelection)
{
    // Pointers to members let one loop drive four pairs of combo box and button. Each case gives
    // the index to choose, the column written and the value expected in it.
    struct Caso {
        QComboBox* TCad_Servicos::*caixa;
        QPushButton* TCad_Servicos::*botao;
        int item;
        const char* coluna;
        const char* valor;
    };
    // The index is not what gets stored: index 2 becomes "02", and index 1 of cb_ativop becomes
    // "N". The first two cases write the same column but expect 02 and 13, so the second can't
    // pass on what the first left.
    const Caso casos[] = {
        {&TCad_Servicos::ComboBox2, &TCad_Servicos::BitBtn9, 2, "GRAUPARTICIPACAO", "02"},
        {&TCad_Servicos::comboGrauPartTiss, &TCad_Servicos::bbGrauPartcTiss, 13, "GRAUPARTICIPACAO", "13"},
        {&TCad_Servicos::cb_ativop, &TCad_Servicos::bt_pativo, 1, "ATIVO", "N"},
        {&TCad_Servicos::ComboBox1, &TCad_Servicos::BitBtn8, 0, "AUTORIZACAO", "S"},
    };
    entraMestre();
    // Two services, because a setter must reach the whole selection and not just the current
    // record.
    const int a = servico("10101012"), b = servico("10101020");
    for (const Caso& c : casos) {
        TCad_Servicos& f = selecao();
        (f.*c.caixa)->setCurrentIndex(c.item);
        dialogs.expect(ui::Information, "Atualização Processada.");
        (f.*c.botao)->click();
        // Verifying inside the loop ties a dialog that didn't appear to the case that should have
        // raised it.
        dialogs.verify();
        EXPECT_EQ(coluna(a, c.coluna).toString(), c.valor) << c.coluna;
        EXPECT_EQ(coluna(b, c.coluna).toString(), c.valor) << c.coluna;
        form.reset();
    }
}

TEST_F(Operacoes, aSetterWithoutAChoiceWarnsAndChangesNothing)
{
    entraMestre();
    const int a = servico("10101012", {{"GRAUPARTICIPACAO", "05"}});
    TCad_Servicos& f = selecao();
    // The two buttons write the same column but word their warnings differently, so each needs its
    // own text. Neither combo box has been given a choice.
    dialogs.expect(ui::Warning, "Você deve Informar se precisa informar o grau de participacao 0/1/2/3...");
    f.BitBtn9->click();
    dialogs.expect(ui::Warning, "Você deve Informar se precisa informar o grau de participacao 0/1/2");
    f.bbGrauPartcTiss->click();
    dialogs.verify();
    EXPECT_EQ(coluna(a, "GRAUPARTICIPACAO").toString(), "05");
}

TEST_F(Operacoes, thePorteCopyTakesTheChosenColumnOfTheSameCode)
{
    // Option 9 isn't among those offered: the dialogs run to the end, report 0 updated and leave
    // 1.0. It goes first, while the value is still the original one. Option 1 then brings 7.0 from
    // the other table.
    const struct {
        const char* opcao;
        int atualizados;
        double porte;
    } casos[] = {{"9", 0, 1.0}, {"1", 1, 7.0}};
    entraMestre();
    const int a = servico("10101012", {{"A_PORTE", 1.0}});
    servico("10101012", {{"A_PORTE", 7.0}}, kDestino);
    // This code has 3.0 in both tables. The copy reports 1 updated and not 2, so a row that
    // already has the value isn't counted.
    servico("10101020", {{"A_PORTE", 3.0}});
    servico("10101020", {{"A_PORTE", 3.0}}, kDestino);
    for (const auto& c : casos) {
        TCad_Servicos& f = abre();
        // The two inputs are answered in the order asked: the table's number, then the option.
        dialogs.expectInput("Numero da Tabela", QString::number(kDestino));
        dialogs.expectInput("1-Porte, 2-Mneumonico, 3-Ativo,\r 4-Tipo de Procedimento\r5-DHE, 6-Vezes, 7-Grau de Participação",
                            QString::fromLatin1(c.opcao));
        dialogs.expect(ui::Confirmation, "Deseja Realmente Copiar?", ui::Button::Yes);
        dialogs.expect(ui::Information, QString("Termino da Copia. %1 atualizados").arg(c.atualizados));
        f.ImportaPorte->click();
        dialogs.verify();
        EXPECT_DOUBLE_EQ(coluna(a, "A_PORTE").toDouble(), c.porte) << c.opcao;
        form.reset();
    }
}

TEST_F(Operacoes, theAliasCopyFromASusTableIgnoresRowsThatOnlyShareTheName)
{
    entraMestre();
    servico("03010010", {{"GRUPOSUS", "04"}, {"APELIDO", "APENDICE"}, {"A_NOME", "APENDICECTOMIA"}}, kSUS);
    servico("03010029", {{"GRUPOSUS", "04"}, {"APELIDO", "OUTRO"}, {"A_NOME", "MESMO NOME"}}, kSUS);
    // Shares code and name with a SUS row, so its alias is replaced. The next service shares the
    // name alone, under code 99999999, and must keep FICA.
    const int mesmoCodigo = servico("03010010", {{"GRUPOSUS", "04"}, {"APELIDO", "VELHO"}, {"A_NOME", "APENDICECTOMIA"}});
    const int soNome = servico("99999999", {{"GRUPOSUS", "04"}, {"APELIDO", "FICA"}, {"A_NOME", "MESMO NOME"}});
    TCad_Servicos& f = manutencao(kSUS, kTabela);
    dialogs.expect(ui::Warning, "Tem certeza que deseja Copiar Apelidos dos Codigo da Tabela SUS", ui::Button::Yes);
    dialogs.expect(ui::Information, "Final de Processo de Copia de Apelidos!");
    // The services are all in group 04, yet the copy still goes ahead with 00 typed here.
    f.w_Grupo1->setText("00");
    f.BotaoCopiaApelido->click();
    dialogs.verify();
    EXPECT_EQ(coluna(mesmoCodigo, "APELIDO").toString(), "APENDICE");
    // The updated row must also carry the master user's code.
    EXPECT_EQ(coluna(mesmoCodigo, "A_CODIGO").toInt(), kMestre);
    EXPECT_EQ(coluna(soNome, "APELIDO").toString(), "FICA");
}

TEST_F(Operacoes, theNotesCopyGoesToTheTypedTableAndEndsTheSameEitherWay)
{
    entraMestre();
    servico("10101012", {{"OBSERVACAO", "JEJUM DE 8 HORAS"}});
    const int destino = servico("10101012", {{"OBSERVACAO", "ANTIGA"}}, kDestino);
    // One run types the page's own table and the other the destination, with identical dialogs.
    // The result is read after both, when the old note must have been replaced.
    for (int tabela : {kTabela, kDestino}) {
        TCad_Servicos& f = abre();
        dialogs.expect(ui::Information, "Esse procedimento irá copiar as orientações para os procedimentos de mesmo "
                                        "código. Digite o código da Tabela que receberá as informações: ");
        dialogs.expectInput("Digite o Código da tabela", QString::number(tabela));
        dialogs.expect(ui::Information, "Operação Finalizada");
        f.SpeedButton6->click();
        dialogs.verify();
        form.reset();
    }
    EXPECT_EQ(coluna(destino, "OBSERVACAO").toString(), "JEJUM DE 8 HORAS");
}

TEST_F(Operacoes, clearingButtonsNameSearchAndRecordKindNames)
{
    entraMestre();
    servico("10101012", {{"A_NOME", "CONSULTA"}, {"TABPADRAOTISS", "22"}, {"CODESP", "12"}});
    const int raio = servico("40808033", {{"A_NOME", "Raio X de torax"}});
    TCad_Servicos& f = abre();
    f.SpeedButton3->click();
    f.spExcluiCodEspClick();
    EXPECT_TRUE(f.Servicos->field("TABPADRAOTISS").isNull());
    EXPECT_TRUE(f.Servicos->field("CODESP").isNull());
    f.Servicos->edit();
    // Forty characters go in and the field keeps the first 30, with no error raised.
    f.Servicos->field("A_RESUMO").setText(QString(40, QLatin1Char('R')));
    EXPECT_EQ(f.Servicos->field("A_RESUMO").asString(), QString(30, QLatin1Char('R')));
    f.Servicos->cancel();
    // The typed text has a leading space and a lower-case r, yet it must find "Raio X de torax".
    f.LabeledEdit1->setText(" raio x");
    f.LabeledEdit1Exit();
    EXPECT_EQ(f.Servicos->field("CODIGOSERV").asInteger(), raio);

    // CODPROC is the current service's code with two zeros in front, making ten digits. CODIGO 77
    // in turn links to the two registry rows inserted next.
    support::insertRow(db(), "PROCEDIMENTO", {{"ID", 1}, {"CODIGO", "77"}, {"CODPROC", "0040808033"}, {"NOME", "RAIO"}});
    db::exec(db(), "insert into PROCEDIMENTO_REGISTRO (COD_PROCEDIMENTO, CODIGO) values ('77', '02')");
    db::exec(db(), "insert into PROCEDIMENTO_REGISTRO (COD_PROCEDIMENTO, CODIGO) values ('77', '09')");
    f.Servicos->field("GRUPOSUS").asString();
    f.PageControl2->setCurrentWidget(f.tsOutrasInf);
    ASSERT_EQ(f.ProcedimentoRegistro->recordCount(), 2);
    // Kind 02 has a name to show. Kind 09, on the next row, has none and must show an empty text
    // instead of failing.
    EXPECT_EQ(f.ProcedimentoRegistro->field("NOME").asString(), "BPA (INDIVIDUALIZADO)");
    f.ProcedimentoRegistro->next();
    EXPECT_EQ(f.ProcedimentoRegistro->field("NOME").asString(), "");
    f.ProcedimentoRegistro->append();
    // A new row takes the procedure's code by itself, so it belongs to the service on display.
    EXPECT_EQ(f.ProcedimentoRegistro->field("COD_PROCEDIMENTO").asString(), "77");
    f.ProcedimentoRegistro->cancel();
}

}  // namespace
}  // namespace catalogotest
