// The keys of the outpatient item grids: which lookup each key opens in which column,
// what a choice writes and in which order, the Enter walk, the SUS group advance and the
// bar-code entry.
#include <QLabel>
#include <QPlainTextEdit>

#include "PaginasContaFixture.h"
#include "billing/pricing/xFormBarraCodigoAmb.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/consulta/pickers/xConsultaMedicos.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "reception/record/xRegistroAtendimento.h"

namespace paginascontatest {
namespace {


// Drives the outpatient account's procedure grid with simulated keys, while scripted modal answers
// replace the lookup windows. A test opens the account with abreRegistro, registers its answers on
// modal, enters a column with naColuna and sends a key with tecla. It then reads the CPS2 item,
// the selected column or the list of windows opened. Answers and expected dialogs have to be
// registered before the step that triggers them. A handler returning 1 accepts a choice and 2
// leaves without one, so semEscolha shows just what opens, while escolheServico carries a
// catalogue row back into the item.
class TeclasConta : public PaginasConta {
protected:
    // Every lookup answered without a choice; what was opened is recorded.
    void semEscolha()
    {
        // The letter handed to the window is recorded with it: typing "h" gives "Proc:H", while F1
        // gives "Proc:" with nothing after the colon.
        modal.answer<TConsultaProc>([this](TConsultaProc& p) {
            abertos << QStringLiteral("Proc:") + p.TeclaInicial;
            return 2;
        });
        // Several columns share this window class, so the text of Label3 is recorded too; it tells
        // which list was opened.
        modal.answer<TConsulta>([this](TConsulta& c) {
            abertos << QStringLiteral("Consulta:") + c.Label3->text() + QStringLiteral(":") + c.TeclaInicial;
            return 2;
        });
        // The initial letter is not recorded here, so F1 and a typed letter both give "Medicos".
        modal.answer<TConsultaMedicos>([this](TConsultaMedicos&) {
            abertos << QStringLiteral("Medicos");
            return 2;
        });
        modal.answer<TConsultaCID>([this](TConsultaCID&) {
            abertos << QStringLiteral("CID");
            return 2;
        });
    }
    // The procedure lookup chooses a catalogue row.
    void escolheServico(int servico)
    {
        // The handler runs later, when the key opens the window, so servico is captured by value.
        // Locating the row in Query1 makes it the current one, and returning 1 then accepts it; a
        // service missing from the list fails the test at the locate.
        modal.answer<TConsultaProc>([servico](TConsultaProc& p) {
            EXPECT_TRUE(p.Query1->locate(QStringLiteral("CODIGOSERV"), servico));
            return 1;
        });
    }
    // Windows opened, in order. The handlers of semEscolha append to it, so a test that checks
    // several keys has to clear it between them.
    QStringList abertos;
};

// Runs one table of column, key and expected window. The lookups are left without a choice, so
// nothing but the opening is judged.
TEST_F(TeclasConta, cadaColunaAbreSuaConsultaComF1EComUmaLetra)
{
    abreRegistro();
    semEscolha();
    struct Caso {
        int coluna;
        int tecla;
        const char* texto;
        const char* aberto;   // "" nothing
    };
    // Typed letters are lower case and reach the lookup in upper case. CID and MNM open with F1
    // but not with a letter, and QUANTIDADE opens nothing even with F1.
    const Caso casos[] = {
        {colproc::CODIGOAMB, Qt::Key_F1, "", "Proc:"},
        {colproc::CODIGOAMB, Qt::Key_H, "h", "Proc:H"},
        {colproc::GRUPOSUS, Qt::Key_F1, "", "Proc:"},
        {colproc::GRUPOSUS, Qt::Key_C, "c", "Proc:C"},
        {colproc::A_MEDICOS, Qt::Key_F1, "", "Medicos"},
        {colproc::A_MEDICOS, Qt::Key_P, "p", "Medicos"},
        {colproc::ESPECIALIDADE, Qt::Key_F1, "", "Consulta:Especialidades do Profissional:"},
        {colproc::ESPECIALIDADE, Qt::Key_G, "g", "Consulta:Especialidades do Profissional:G"},
        {colproc::SOLICITANTE, Qt::Key_F1, "", "Consulta:MEDICOSOL:"},
        {colproc::SOLICITANTE, Qt::Key_M, "m", "Consulta:MEDICOSOL:M"},
        {colproc::UNIDADENEGOCIO, Qt::Key_F1, "", "Consulta:UnidadeNegocio:"},
        {colproc::UNIDADENEGOCIO, Qt::Key_U, "u", "Consulta:UnidadeNegocio:U"},
        {colproc::GRAUPARTICIPACAO, Qt::Key_F1, "", "Consulta:GrauParticipacao:"},
        {colproc::GRAUPARTICIPACAO, Qt::Key_A, "a", "Consulta:GrauParticipacao:A"},
        {colproc::CID, Qt::Key_F1, "", "CID"},
        {colproc::CID, Qt::Key_A, "a", ""},
        {colproc::MNM, Qt::Key_F1, "", "Consulta:Mneumonico:"},
        {colproc::MNM, Qt::Key_A, "a", ""},
        {colproc::QUANTIDADE, Qt::Key_F1, "", ""},
    };
    for (const Caso& c : casos) {
        abertos.clear();
        // Both columns are shown again on each pass, so that a case can enter them whatever the
        // previous one left behind.
        for (int i : {colproc::GRUPOSUS, colproc::UNIDADENEGOCIO})
            conta->GridProcedimento->mostraColuna(i, true);
        naColuna(*conta->GridProcedimento, c.coluna);
        tecla(conta->GridProcedimento, c.tecla, QString::fromLatin1(c.texto));
        const QString esperado = QString::fromUtf8(c.aberto);
        // The whole list is compared, so a key that opened a second window would fail as well. An
        // empty expectation becomes an empty list, not a list holding one empty string.
        EXPECT_EQ(abertos, esperado.isEmpty() ? QStringList() : QStringList{esperado})
            << "coluna " << c.coluna << " tecla " << c.texto;
        // A case may leave an item under entry; cancelling it lets the next case start from Browse
        // without storing anything.
        if (cps2().state() != db::State::Browse)
            cps2().cancel();
    }
}

// The same key behaves in two ways by plan type: normally it opens the list and writes the code
// with two digits, 1 becoming "01"; under type 10 it shows a legend and leaves the field to be
// typed.
TEST_F(TeclasConta, grauDeParticipacaoMostraALegendaNoSUSEGravaDoisDigitosNosOutros)
{
    support::insertRow(db(), "TISS119", {{"CODIGO", 1}, {"DESCRICAO", "CIRURGIAO"}});
    abreRegistro();
    modal.answer<TConsulta>([](TConsulta& c) {
        EXPECT_TRUE(c.listaMostrada()->locate(QStringLiteral("CODIGO"), 1));
        return 1;
    });
    naColuna(*conta->GridProcedimento, colproc::GRAUPARTICIPACAO);
    tecla(conta->GridProcedimento, Qt::Key_F1);
    EXPECT_EQ(item("GRAUPARTICIPACAO").asString(), "01");
    cps2().cancel();

    tipoDoPlano(10);
    dialogs.expect(ui::Information,
                   QStringLiteral("Legenda\r\r0 - Não Aplicavel\r1 - Primeiro Cirurgião\r2 - Primeiro Auxiliar\r"
                                  "3 - Segundo Auxiliar\r4 - Terceiro Auxiliar\r5 - Quarto Auxiliar\r6 - Anestesista"));
    naColuna(*conta->GridProcedimento, colproc::GRAUPARTICIPACAO);
    tecla(conta->GridProcedimento, Qt::Key_F1);
    // The field stays null and the count stays at the 1 from the first half, which proves that the
    // second F1 opened no list.
    EXPECT_TRUE(item("GRAUPARTICIPACAO").isNull());
    EXPECT_EQ(modal.count<TConsulta>(), 1);
}

// Records what CODIGOSERV and GRUPOSUS hold at the moment CODIGOAMB is validated. This catches a
// wrong writing order that the final field values would not reveal.
TEST_F(TeclasConta, oPrecoVeServicoEGrupoAntesDoCodigoEComAColunaSeisOcultaOGrupoFica)
{
    const int servico = this->servico(QStringLiteral("10101012"), {{"GRUPOSUS", "03"}, {"CH", 10.0}});
    abreRegistro();
    escolheServico(servico);
    db::Field& codigo = item("CODIGOAMB");
    // The field's own handler is kept and called after the recording, so its rule still runs. The
    // check before the call covers a field that had no handler.
    auto regra = codigo.onValidate;
    QStringList vistos;
    // This handler refers to local variables of the test, so it has to be taken off before they go
    // out of scope.
    codigo.onValidate = [&](db::Field& f) {
        vistos << item("CODIGOSERV").asString() + QStringLiteral("/") + item("GRUPOSUS").asString();
        if (regra)
            regra(f);
    };

    conta->GridProcedimento->mostraColuna(colproc::GRUPOSUS, true);
    naColuna(*conta->GridProcedimento, colproc::CODIGOAMB);
    tecla(conta->GridProcedimento, Qt::Key_F1);
    // A single entry means that the code was validated once, with the service and the group "03"
    // already in place.
    EXPECT_EQ(vistos, QStringList{QString::number(servico) + QStringLiteral("/03")});
    EXPECT_EQ(item("CODIGOAMB").asString(), "10101012");
    cps2().cancel();

    vistos.clear();
    conta->GridProcedimento->mostraColuna(colproc::GRUPOSUS, false);
    naColuna(*conta->GridProcedimento, colproc::CODIGOAMB);
    tecla(conta->GridProcedimento, Qt::Key_H, QStringLiteral("h"));
    // With the column hidden nothing follows the slash: the service was written before the code,
    // but the group was not written at all.
    EXPECT_EQ(vistos, QStringList{QString::number(servico) + QStringLiteral("/")});
    EXPECT_TRUE(item("GRUPOSUS").isNull());
    cps2().cancel();
    // Puts the original rule back, so the field no longer refers to the locals and the button
    // click below is not recorded.
    codigo.onValidate = regra;

    // The group's edit button always writes the group.
    conta->GridProcedimento->mostraColuna(colproc::GRUPOSUS, false);
    naColuna(*conta->GridProcedimento, colproc::CODIGOAMB);
    conta->GridProcedimentoEditButtonClick(QStringLiteral("GRUPOSUS"));
    EXPECT_EQ(item("GRUPOSUS").asString(), "03");
}

// Enter has two roles: from APRESENTACAO it posts the item under entry and returns to the start of
// the last row, and from other columns it walks along the row.
TEST_F(TeclasConta, enterAntesDoTratamentoGravaEVaiAoUltimoItemNaPrimeiraColunaVisivel)
{
    servico(QStringLiteral("10101012"), {{"CH", 10.0}});
    abreRegistro();
    lanca(QStringLiteral("10101012"));
    TGradeConta& grade = *conta->GridProcedimento;
    cps2().append();
    item("CODIGOAMB").setValue(QStringLiteral("10101012"));
    // The item is still unposted here, so the key itself has to store it: the account goes from
    // one item to two and the dataset returns to Browse.
    grade.setSelectedIndex(colproc::APRESENTACAO);
    tecla(&grade, Qt::Key_Return);
    EXPECT_EQ(cps2().state(), db::State::Browse);
    EXPECT_EQ(contaItens(codigocps), 2);
    EXPECT_EQ(cps2().recNo(), cps2().recordCount());
    EXPECT_EQ(grade.selectedIndex(), colproc::CODIGOAMB);

    // Enter in the last column does nothing; elsewhere it skips hidden and read-only columns.
    grade.setSelectedIndex(colproc::TRATAMENTO);
    tecla(&grade, Qt::Key_Return);
    EXPECT_EQ(grade.selectedIndex(), colproc::TRATAMENTO);
    grade.setSelectedIndex(colproc::CODIGOAMB);
    tecla(&grade, Qt::Key_Return);
    EXPECT_EQ(grade.selectedIndex(), colproc::A_MEDICOS);
}

// Typed digits gather in letras until there are two; then the grid moves on from the group column
// by itself.
TEST_F(TeclasConta, zeroESeteNoGrupoSUSAvancaUmaColuna)
{
    abreRegistro();
    TGradeConta& grade = *conta->GridProcedimento;
    grade.mostraColuna(colproc::GRUPOSUS, true);
    naColuna(grade, colproc::GRUPOSUS);
    // A leftover digit must not count towards the next group. Leaving the column and coming back
    // forces a real change of selection, after which letras has to be empty.
    conta->letras = QStringLiteral("9");
    grade.setSelectedIndex(colproc::CODIGOAMB);
    grade.setSelectedIndex(colproc::GRUPOSUS);
    EXPECT_TRUE(conta->letras.isEmpty());
    // The release events go straight to the handler, and a letter is ignored: it neither joins
    // letras nor moves the grid.
    QKeyEvent letra(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    conta->GridProcedimentoKeyUp(letra);
    EXPECT_TRUE(conta->letras.isEmpty());
    QKeyEvent zero(QEvent::KeyRelease, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    conta->GridProcedimentoKeyUp(zero);
    // After "0" alone the group is incomplete, so the grid stays; the "7" makes "07" and triggers
    // the move.
    EXPECT_EQ(grade.selectedIndex(), colproc::GRUPOSUS);
    QKeyEvent sete(QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    conta->GridProcedimentoKeyUp(sete);
    // The digits are still held after the advance, so the move to CODIGOAMB does not end with
    // letras empty.
    EXPECT_EQ(conta->letras, "07");
    EXPECT_EQ(grade.selectedIndex(), colproc::CODIGOAMB);
}

// Each line accepted in the bar-code window becomes one item of the account, with its service,
// group and code; accepting without lines adds none.
TEST_F(TeclasConta, asLinhasDoCodigoDeBarrasViramItens)
{
    const int a = servico(QStringLiteral("10101012"), {{"CH", 10.0}, {"GRUPOSUS", "03"}});
    const int b = servico(QStringLiteral("10101020"), {{"CH", 20.0}, {"GRUPOSUS", "03"}});
    abreRegistro();
    // The lines are built by the window's own functions, so the test does not depend on how
    // service, group, code and name are laid out in the text.
    const auto linha = [](int servico, const char* codigo, const char* nome) {
        return TFormBarraCodigoAmb::LinhaProcedimento(
            servico, TFormBarraCodigoAmb::CodigoProcedimento(QStringLiteral("03"), QString::fromLatin1(codigo)),
            QString::fromLatin1(nome));
    };
    modal.answer<TFormBarraCodigoAmb>([&](TFormBarraCodigoAmb& f) {
        f.MemoProc->setPlainText(linha(a, "10101012", "A") + QStringLiteral("\n") + linha(b, "10101020", "B"));
        return 1;
    });
    naColuna(*conta->GridProcedimento, colproc::CODIGOAMB);
    // An item left under entry by naColuna is dropped, so the two items counted below come from
    // the bar-code lines alone.
    cps2().cancel();
    tecla(conta->GridProcedimento, Qt::Key_ScrollLock);
    EXPECT_EQ(contaItens(codigocps), 2);
    // Checks that the second code was stored with its own service, which a plain count of two
    // would not show.
    EXPECT_EQ(support::countRows(db(), QStringLiteral("CPS2"),
                                 QStringLiteral("CODIGOCPS2 = :C AND CODIGOSERV = :S AND CODIGOAMB = '10101020'"),
                                 {{"C", codigocps}, {"S", b}}),
              1);
    EXPECT_EQ(coluna("CPS2", "GRUPOSUS", "CODIGOSERV", b).toString(), "03");

    // This time the window is accepted without the test filling in lines, and the count has to
    // stay at 2.
    modal.result<TFormBarraCodigoAmb>(1);
    tecla(conta->GridProcedimento, Qt::Key_ScrollLock);
    EXPECT_EQ(contaItens(codigocps), 2);
}

// The first code is repeated within the open account and warns; the second was entered before the
// record was opened and must pass in silence.
TEST_F(TeclasConta, oAvisoDeCodigoRepetidoOlhaSoOAtendimento)
{
    servico(QStringLiteral("10101012"), {{"CH", 10.0}});
    servico(QStringLiteral("10101020"), {{"CH", 10.0}});
    parametro(QStringLiteral("AvisoDuplicaProced"), QStringLiteral("S"));
    const int outro = atendimento();
    lanca(QStringLiteral("10101020"));
    abreRegistro();
    lanca(QStringLiteral("10101012"));
    (void)outro;
    TGradeConta& grade = *conta->GridProcedimento;

    cps2().append();
    grade.setSelectedIndex(colproc::CODIGOAMB);
    item("CODIGOAMB").setValue(QStringLiteral("10101012"));
    // The warning comes when the grid leaves the code column, not when the value is set, so it is
    // expected just before the change of column.
    dialogs.expect(ui::Information, QStringLiteral("O Código 10101012 já foi lançado anteriormente"));
    grade.setSelectedIndex(colproc::NOMEPROCEDIMENTO);
    // An ASSERT stops the test here, since back() on an empty list would be undefined.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages().back().caption, "Código já lançado");
    cps2().cancel();

    cps2().append();
    grade.setSelectedIndex(colproc::CODIGOAMB);
    item("CODIGOAMB").setValue(QStringLiteral("10101020"));
    grade.setSelectedIndex(colproc::NOMEPROCEDIMENTO);
    // The list of messages accumulates, so a size still at 1 means that the second code raised no
    // warning.
    EXPECT_EQ(dialogs.messages().size(), 1u);
    cps2().cancel();
}

// The choice is stored as the registration and the state joined by a slash: CRM 4455 and UF BA
// give "4455/BA".
TEST_F(TeclasConta, oSolicitanteEscolhidoFicaGravado)
{
    servico(QStringLiteral("10101012"), {{"CH", 10.0}});
    support::insertRow(db(), "MEDICOSOLICITANTE", {{"CRM", "4455"}, {"NOME", "ANA SOL"}, {"UF", "BA"}});
    abreRegistro();
    lanca(QStringLiteral("10101012"));
    modal.answer<TConsulta>([](TConsulta& c) {
        EXPECT_TRUE(c.listaMostrada()->locate(QStringLiteral("CRM"), QStringLiteral("4455")));
        return 1;
    });
    conta->GridProcedimento->setSelectedIndex(colproc::SOLICITANTE);
    tecla(conta->GridProcedimento, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(item("SOLICITANTE").asString(), "4455/BA");
    cps2().post();
    // Closing and reopening fetches the item again, so the last check reads what was stored and
    // not what the dataset still held.
    cps2().close();
    cps2().open();
    EXPECT_EQ(item("SOLICITANTE").asString(), "4455/BA");
}

}  // namespace
}  // namespace paginascontatest
