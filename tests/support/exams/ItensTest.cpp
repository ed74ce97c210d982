// The items of a request: the code checks in their order, the exempt codes, the fixed
// buttons by plan, the configurable buttons, the packages and the hourly quantity.
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <functional>

#include "NotaExameFixture.h"
#include "data/consulta/xConsulta.h"
#include "fixtures/Rows.h"
#include "inpatient/prescription/xPacote_Seleciona.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "support/exams/xIncluirPacote2.h"
#include "support/exams/xInsGaso.h"

namespace notaexametest {
namespace {

using ui::Button;

// Adds items to a request by each route the desk offers: a typed code, fixed and configurable
// buttons, package dialogs and the hourly dialog. Setting CODIGOAMB on the desk's Exames2 data set
// runs the checks, which report through message boxes and refuse by throwing db::Abort. Expected
// boxes are queued before the action that raises them, and codigos then reads the stored rows back
// from EXAMES2. Pacotes extends the fixture with services and a package, while the hour
// calculation is tested without a database.
class Itens : public NotaExameTest {
protected:
    // The stored items of the request as "group/code" texts, in the order stored.
    QStringList codigos(int n)
    {
        QStringList r;
        // The rows come from a statement of its own and not from the desk's data set, so an item
        // still being edited does not count.
        db::Statement q(db());
        q.setSql("SELECT GRUPOSUS, CODIGOAMB, QTD FROM EXAMES2 WHERE A_NOTAMED = :N ORDER BY SEQUENCIA");
        q.param("N").setValue(n);
        q.execute();
        while (q.next())
            r << q.value(0).toString() + "/" + q.value(1).toString() + "x" + q.value(2).toString();
        return r;
    }
};

// One expected message box; the text is held as UTF-8 bytes and converted when it is queued.
struct Caixa {
    ui::MessageKind tipo;
    const char* texto;
};

TEST_F(Itens, cadeiaDeValidacaoDoCodigo)
{
    // Taken once, so that the birth date and the request date of the age case are counted from the
    // same day.
    const QDate hoje = QDate::currentDate();
    // This text is queued by the loop for the case named "B", whose own list of boxes is therefore
    // empty.
    const QString bloqueado = QString::fromUtf8(
        "Procedimento não autorizado para esse convênio. Caso deseje liberar\rFavor ir para Cadastro de Convênio, "
        "ABA-Atendimento\rAba-Servicos Autorizados Bloqueados");
    // The rule covers 50000000 to 50999999, so it applies to the code 50010010 used by every case.
    // Without obs the column is stored as null.
    const auto regra = [this](const char* autoriza, const char* amb, const char* emg, const char* obs = nullptr) {
        support::insertRow(db(), "SERVCONVENIO",
                           {{"CONVENIO", kConvenio}, {"CODIGOAMB1", "50000000"}, {"CODIGOAMB2", "50999999"},
                            {"AUTORIZA", autoriza}, {"AMB", amb}, {"EMG", emg},
                            {"OBSERVACAO", obs ? QVariant(QString::fromLatin1(obs)) : QVariant()}});
    };
    const struct {
        const char* nome;
        // Run inside the loop, so a case's rows do not exist while the earlier cases are tested.
        std::function<void()> prepara;
        std::vector<Caixa> caixas;
        // A box does not mean a refusal: the cases "justificativa" and "observacao" show one and
        // still accept the item.
        bool aceito;
        bool cancelado = false;   // the rule dropped the pending item
    } casos[] = {
        {"so na tabela de taxas", [this] { servico(1, "50010010", {{"TABELA", 6}}); }, {}, true},
        {"sem cadastro", [] {}, {{ui::Error, "Procedimento/Taxa não Cadastrado!"}}, false},
        {"inativo", [this] { servico(1, "50010010", {{"ATIVO", "N"}}); },
         {{ui::Error, "Procedimento não ativado para cobrança"}}, false},
        {"justificativa", [this] { servico(1, "50010010", {{"JUSTIFICATIVA", "S"}}); },
         {{ui::Error, "Procedimento PROCEDIMENTO 50010010\rprecisa de justificativa profissional!\r"
                      "Definição na tabela Honorário nº 5 ou Tabela Taxa nº 6"}},
         true},
        {"feminino para homem", [this] { servico(1, "50010010", {{"A_SEXO", "F"}}); },
         {{ui::Error, "Imcopatibilidade Procedimento x Sexo do Paciente\rProcedimento indicado apenas p/ o Sexo "
                      "Feminino"}},
         false},
        {"masculino para homem", [this] { servico(1, "50010010", {{"A_SEXO", "M"}}); }, {}, true},
        {"masculino para mulher",
         [this] {
             servico(1, "50010010", {{"A_SEXO", "M"}});
             paciente({{"SEXO", "F"}});
         },
         {{ui::Error, "Imcopatibilidade Procedimento x Sexo do Paciente\rProcedimento indicado apenas p/ o Sexo "
                      "Masculino"}},
         false},
        {"17 anos na data do pedido",
         [this, hoje] {
             servico(1, "50010010", {{"A_MINIMO", 18}, {"A_MAXIMO", 60}});
             // 18 years old five days ago; the request is ten days old.
             paciente({{"NASC", hoje.addDays(-5).addYears(-18)}});
         },
         {{ui::Error, "Imcopatibilidade Procedimento x Idade do Paciente\rProcedimento indicado apenas p/ idade >= 18 "
                      "e <= 60\rA Idade do Paciente na data do Atendimento é de 17"}},
         false},
        {"sem nascimento conta 0",
         [this] {
             // The maximum is left empty, so the message ends in a bare "<= ". A missing birth
             // date counts as age 0, which is below the minimum of 1.
             servico(1, "50010010", {{"A_MINIMO", 1}});
             paciente({{"NASC", QVariant()}});
         },
         {{ui::Error, "Imcopatibilidade Procedimento x Idade do Paciente\rProcedimento indicado apenas p/ idade >= 1 "
                      "e <= \rA Idade do Paciente na data do Atendimento é de 0"}},
         false},
        {"limite vazio nao limita", [this] { servico(1, "50010010", {{"A_MAXIMO", 60}}); }, {}, true},
        {"X ambulatorial",
         [this, regra] {
             servico(1, "50010010");
             // AMB "N" blocks this attendance, whose CODIGOPLA is 1. The next case keeps the same
             // rule and changes CODIGOPLA to 2, where EMG "S" lets the item through.
             regra("X", "N", "S");
         },
         {{ui::Warning, "Procedimento não autorizado para esse convênio, verificar serviços bloqueados no cadastro "
                        "do convênio."}},
         false},
        {"X emergencia",
         [this, regra] {
             servico(1, "50010010");
             regra("X", "N", "S");
             atendimento({{"CODIGOPLA", 2}});
         },
         {}, true},
        {"B",
         [this, regra] {
             servico(1, "50010010");
             // "B" refuses although both AMB and EMG are "S".
             regra("B", "S", "S");
         },
         {}, false},
        {"O cancela o item",
         [this, regra] {
             servico(1, "50010010");
             // "O" goes further than a refusal: the pending insert is dropped as well, so the data
             // set is already back in Browse when the exception arrives.
             regra("O", "S", "S");
         },
         {{ui::Warning, "Precisa preencher o campo de Autorização (Aba Outras Informações) para esse procedimento"}},
         false, true},
        {"observacao",
         [this, regra] {
             servico(1, "50010010");
             // "S" authorises the code; the observation is shown as a warning and the item is
             // still accepted.
             regra("S", "S", "S", "LEVAR GUIA");
         },
         {{ui::Warning, "Mensagem Importante\rLEVAR GUIA"}}, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        // The request is created after prepara, so the case's patient, attendance and services are
        // in place when it is opened.
        const int n = pedido({{"DATAHORA", QDateTime(hoje.addDays(-10), QTime(9, 0))}});
        if (QLatin1String(c.nome) == QLatin1String("B"))
            dialogs->expect(ui::Warning, bloqueado);
        for (const Caixa& cx : c.caixas)
            dialogs->expect(cx.tipo, QString::fromUtf8(cx.texto));
        mesa->Exames2->append();
        bool recusado = false;
        try {
            // The assignment itself runs the whole chain, so a refusal leaves setValue as an
            // exception before anything is posted.
            mesa->Exames2->field("CODIGOAMB").setValue("50010010");
        } catch (const db::Abort&) {
            recusado = true;
        }
        EXPECT_EQ(recusado, !c.aceito);
        // An ordinary refusal leaves the data set in Insert, with the item still open for another
        // code.
        EXPECT_EQ(mesa->Exames2->state(), c.cancelado ? db::State::Browse : db::State::Insert);
        if (c.aceito) {
            mesa->Exames2->post();
            // The value 1 is the key given to the service in prepara, so the accepted item was
            // tied to that registration.
            EXPECT_EQ(db::scalar(db(), "SELECT CODIGOSERV FROM EXAMES2 WHERE A_NOTAMED = :N", {{"N", n}}).toInt(), 1);
        } else {
            mesa->Exames2->cancel();
            EXPECT_EQ(itens(n), 0);
        }
        // A box that was queued but did not appear remains pending, so a message missing from the
        // chain also fails the case.
        EXPECT_EQ(dialogs->pending(), 0);
        // SetUp does not run again between cases, so the loop undoes what a case may have changed.
        // Items are deleted before their requests, and sex, birth date and CODIGOPLA go back to
        // the values the next case counts on.
        for (const char* t : {"EXAMES2", "EXAMES1", "SERVICOS", "SERVCONVENIO"})
            db::exec(db(), QString("DELETE FROM %1").arg(t));
        db::exec(db(), "UPDATE PACIENTE SET SEXO = 'M', NASC = :N", {{"N", QDate(1980, 5, 10)}});
        db::exec(db(), "UPDATE CPS1 SET CODIGOPLA = 1");
        db().defaultTransaction().commitRetaining();
    }
}

TEST_F(Itens, codigoIsentoListadoComDescricaoVazia)
{
    const int n = pedido();
    ASSERT_TRUE(digita("17120012"));
    // An exempt code is stored without a service key.
    EXPECT_TRUE(db::scalar(db(), "SELECT CODIGOSERV FROM EXAMES2 WHERE A_NOTAMED = :N", {{"N", n}}).isNull());
    // The item must still be listed although it matches no service; its name is then empty instead
    // of the row being lost.
    ASSERT_TRUE(mesa->Exames2->locate("CODIGOAMB", "17120012"));
    EXPECT_EQ(mesa->Exames2->field("A_NOME").asString(), "");
    EXPECT_EQ(mesa->Exames2->recordCount(), 1);
}

TEST_F(Itens, botoesFixosPorConvenio)
{
    for (const char* c : {"32050178", "20010010", "04030170", "11020036", "40805018", "40101010", "32050038"})
        servico(QString::fromLatin1(c).toInt() % 100000, QString::fromLatin1(c));
    // The first two cases have the same FROMCONVENIO, so the name separates them, and only the
    // second stores a group. The last two differ in TABCBHPM alone, which is set to null because
    // the case before it left a 1.
    const struct {
        const char* nome;
        QVariantMap convenio;
        const char* torax;
        const char* ecg;
    } casos[] = {
        {"PLANSERV", {{"A_NOME", "PLANSERV SAUDE"}, {"FROMCONVENIO", 10}}, "/32050178x1", "/20010010x1"},
        {"SUS", {{"A_NOME", "SUS"}, {"FROMCONVENIO", 10}}, "02/04030170x1", "02/11020036x1"},
        {"CBHPM", {{"A_NOME", "UNIMED"}, {"FROMCONVENIO", 0}, {"TABCBHPM", 1}}, "/40805018x1", "/40101010x1"},
        {"outro", {{"A_NOME", "UNIMED"}, {"FROMCONVENIO", 0}, {"TABCBHPM", QVariant()}}, "/32050038x1", "/20010010x1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        convenio(c.convenio);
        const int n = pedido();
        mesa->BotaoTorax->click();
        mesa->BotaoECG->click();
        EXPECT_EQ(codigos(n), (QStringList{QString::fromLatin1(c.torax), QString::fromLatin1(c.ecg)}));
    }
}

TEST_F(Itens, botaoFixoDoSUSRecusadoAvisaPeloCodigo)
{
    convenio({{"FROMCONVENIO", 10}});
    const int n = pedido();
    dialogs->expect(ui::Error, QString::fromUtf8("Procedimento/Taxa não Cadastrado!"));
    dialogs->expect(ui::Error, QString::fromUtf8("Codigo 02.04.03.017-0 (Torax P.A) não incluido\rFavor Verificar"));
    mesa->BotaoTorax->click();
    EXPECT_EQ(itens(n), 0);
    // The button cancels the failed insert, so no half-filled item stays open on the desk.
    EXPECT_EQ(mesa->Exames2->state(), db::State::Browse);
}

// Only the header of package 77 is created here. Each test adds its own items to PACOTE3, PACOTE4
// or PACOTE5, according to the route it follows.
class Pacotes : public Itens {
protected:
    void SetUp() override
    {
        Itens::SetUp();
        servico(1, "40301010");
        servico(2, "40302016");
        servico(3, "28011023");
        support::insertRow(db(), "PACOTE1", {{"PACOTE", 77}, {"NOME", "ROTINA"}});
    }
};

TEST_F(Pacotes, botaoConfiguravelAdicionaOPacoteUmaVez)
{
    support::insertRow(db(), "BOTAOEXAME", {{"CODIGO", "77"}, {"NOME", "ROTINA"}});
    support::insertRow(db(), "PACOTE3", {{"PACOTE", 77}, {"CONVENIO", kConvenio}, {"CODIGOAMB", "40301010"}});
    // PACOTE3 rows belong to a plan, so this one for plan 99 must stay out of the result even
    // though its code is registered.
    support::insertRow(db(), "PACOTE3", {{"PACOTE", 77}, {"CONVENIO", 99}, {"CODIGOAMB", "28011023"}});
    // The unregistered code is inserted before the good one, so the good one is reached only if
    // the pass survives the failure.
    support::insertRow(db(), "PACOTE4", {{"PACOTE", 77}, {"CODIGOAMB", "99999999"}});
    support::insertRow(db(), "PACOTE4", {{"PACOTE", 77}, {"CODIGOAMB", "40302016"}});
    // The desk is destroyed and loaded again so that its configurable buttons are set up with the
    // BOTAOEXAME row in place.
    mesa.reset();
    recarrega();
    const int n = pedido();
    ASSERT_EQ(mesa->BotoesConfiguraveis[0]->text(), "ROTINA");
    EXPECT_FALSE(mesa->BotoesConfiguraveis[1]->isVisibleTo(mesa.get()));
    if (!Consulta)
        CriaConsulta();
    // The kit quantity of 3 must not leak into the package: the items below are stored with
    // quantity 1.
    Consulta->edKit->setValue(3);
    // A failed item of the package for every plan says so and the pass goes on.
    dialogs->expect(ui::Error, QString::fromUtf8("Procedimento/Taxa não Cadastrado!"));
    dialogs->expect(ui::Error, QString::fromUtf8("Codigo 99999999 não incluido\rFavor Verificar"));
    mesa->BotoesConfiguraveis[0]->click();
    // The plan's own items come before those meant for every plan.
    EXPECT_EQ(codigos(n), (QStringList{"/40301010x1", "/40302016x1"}));

    dialogs->expect(ui::Error, QString::fromUtf8("Pacote não Encontrado!"));
    // An unknown package shows its message and ends in an exception, unlike a failed item, which
    // is reported and passed over.
    EXPECT_THROW(mesa->BotaoConfiguravelClick(78), db::Abort);
}

TEST_F(Pacotes, pacotesSelecionaveis)
{
    servico(4, "04030170");
    const int n = pedido();
    modal->answer<TPacote_Seleciona>([](TPacote_Seleciona& f) {
        EXPECT_EQ(f.Tipo_Pesquisa, 3);
        // A ten-digit key is split into group and code, 02 and 04030170; an eight-digit one is
        // taken as a code without a group. The returned 1 stands for a confirmed dialog.
        f.Lista_PK = {"0204030170", "40301010"};
        return 1;
    });
    mesa->BotaoPacotes->click();
    EXPECT_EQ(codigos(n), (QStringList{"02/04030170x1", "/40301010x1"}));
}

TEST_F(Pacotes, inclusaoDePacoteTraduzOsCodigosPelaTabela)
{
    // One procedure under its code in each table. The package names it as 40301010, and the code
    // stored depends on which column is chosen.
    support::insertRow(db(), "TABHONREL",
                       {{"CODIGO", 1}, {"AMB90", "28011023"}, {"CBHPM04", "40301010"}, {"SUS", "02020101"}});
    support::insertRow(db(), "PACOTE5", {{"PACOTE", 77}, {"A_CODAMB", "40301010"}});
    // This code has no row in TABHONREL, so each run shows the message queued below and adds
    // nothing for it.
    support::insertRow(db(), "PACOTE5", {{"PACOTE", 77}, {"A_CODAMB", "40399999"}});
    support::insertRow(db(), "TABELAHON", {{"NUMERO", 5}, {"PADRAO", "1"}});
    const struct {
        const char* padrao;
        // PADRAO 1 yields the AMB90 code 28011023 and 6 yields 40301010. With 8 no item is stored,
        // and no box beyond the one for the missing reference is expected.
        QStringList esperado;
    } casos[] = {{"1", {"/28011023x1"}}, {"6", {"/40301010x1"}}, {"8", {}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.padrao);
        db::exec(db(), "UPDATE TABELAHON SET PADRAO = :P", {{"P", c.padrao}});
        db().defaultTransaction().commitRetaining();
        const int n = pedido();
        TIncluirPacote2 dialogo(*mesa);
        dialogo.EditCodigo->setText("77");
        dialogs->expect(ui::Information,
                        "Não existe Ref. com esse Codigo na Tabela Pacote5.\rFavor comunicar ao CPD. Pacote:77");
        dialogo.OkClick();
        EXPECT_EQ(codigos(n), c.esperado);
        // The code field is cleared once a package has been handled, even when no item came out of
        // it.
        EXPECT_TRUE(dialogo.EditCodigo->text().isEmpty());
        EXPECT_EQ(dialogs->pending(), 0);
    }
}

TEST_F(Pacotes, itemCobradoSoComOSim)
{
    // COBRAR "O" makes the dialog ask before adding the item. The row below leaves COBRAR out and
    // is added without a question.
    support::insertRow(db(), "PACOTE3",
                       {{"PACOTE", 77}, {"CONVENIO", kConvenio}, {"CODIGOAMB", "40302016"}, {"COBRAR", "O"},
                        {"QUANTIDADE", 2}});
    support::insertRow(db(), "PACOTE3", {{"PACOTE", 77}, {"CONVENIO", kConvenio}, {"CODIGOAMB", "40301010"}});
    const QString pergunta = QString::fromUtf8("Deseja Lançar o item de código 40302016 na conta");
    for (const Button resposta : {Button::No, Button::Yes}) {
        const int n = pedido();
        TIncluirPacote2 dialogo(*mesa);
        dialogo.EditCodigo->setText("77");
        dialogs->expect(ui::Information, pergunta, resposta);
        dialogo.OkClick();
        // A No leaves out just the item asked about; the pass goes on to the other one. After a
        // Yes the package's quantity of 2 is stored.
        EXPECT_EQ(codigos(n), resposta == Button::Yes ? (QStringList{"/40302016x2", "/40301010x1"})
                                                      : (QStringList{"/40301010x1"}));
    }
    // An unknown package adds nothing.
    TIncluirPacote2 dialogo(*mesa);
    dialogo.EditCodigo->setText("78");
    dialogs->expect(ui::Warning, QString::fromUtf8("Pacote não Cadastrado"));
    dialogo.OkClick();
    // The unknown code stays in the field, whereas a package that was found clears it.
    EXPECT_EQ(dialogo.EditCodigo->text(), "78");
}

TEST(QuantidadePorHorario, blocosDeHoras)
{
    const QDate d(2026, 3, 10);
    // The first two spans both last 6 hours 30 minutes yet give 7 and 8, so the clock minutes
    // count and not only the length. Five minutes over six hours add nothing. Only full blocks are
    // charged: 13 hours hold two blocks of six and one of twelve.
    const struct {
        QTime inicio, fim;
        CobrancaHorario tipo;
        // Empty means that no quantity results, as for the 40 minutes of the last case; it is not
        // the same as 0.
        std::optional<int> esperado;
    } casos[] = {
        {QTime(8, 10), QTime(14, 40), CobrancaHorario::Hora, 7},
        {QTime(8, 20), QTime(14, 50), CobrancaHorario::Hora, 8},
        {QTime(8, 0), QTime(20, 5), CobrancaHorario::SeisHoras, 2},
        {QTime(8, 0), QTime(14, 5), CobrancaHorario::Hora, 6},
        // Leftover minutes count in the blocks too: 11 hours and 30 minutes from 08:20 make 13.
        {QTime(8, 20), QTime(19, 50), CobrancaHorario::SeisHoras, 2},
        {QTime(8, 20), QTime(19, 50), CobrancaHorario::DozeHoras, 1},
        {QTime(8, 0), QTime(8, 40), CobrancaHorario::Hora, std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(QuantidadePorHorario(QDateTime(d, c.inicio), QDateTime(d, c.fim), c.tipo), c.esperado)
            << c.inicio.toString().toStdString() << " " << c.fim.toString().toStdString();
}

TEST_F(Itens, dialogoDeHorarioGravaAQuantidade)
{
    servico(1, "40301010");
    const int n = pedido();
    item(n, "40301010", {{"CODIGOSERV", 1}});
    modal->answer<TInsGaso>([](TInsGaso& f) {
        f.Inicio->setText("10/03/2026 08:10");
        f.Final->setText("10/03/2026 14:40");
        // Button 0 is the hourly charge, so 08:10 to 14:40 gives 7, as in the first case of the
        // table above, and replaces the item's quantity.
        f.TipoCobranca->button(0)->click();
        f.BotaoOk->click();
    });
    mesa->BotaoHorario->click();
    EXPECT_EQ(codigos(n), QStringList{"/40301010x7"});
}

}  // namespace
}  // namespace notaexametest
