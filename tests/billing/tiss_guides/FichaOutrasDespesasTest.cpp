// The outpatient other-expenses guide in both layouts for fixture attendances: rows of one
// product and day merged, the code chains of drugs, materials and OPME, the plan's codes,
// the kind-4 drug without TISS code, the CD of rentals, the film line on every page, the
// guide number and box 3; each product's code, table and name by its group, the plan's
// data and the switches; and the record's command with its company and printed date.
#include <gtest/gtest.h>

#include <tuple>

#include "GuiaSADTFixture.h"
#include "billing/tiss_guides/xCadCPSGuias.h"
#include "billing/tiss_guides/xFicha_TISS_Despesas_TISS_03_00_01.h"
#include "billing/tiss_guides/xFicha_Tiss_Despesas.h"
#include "billing/tiss_guides/xNumeroGuiaImpresso.h"
#include "billing/tiss_guides/xProntuarioGuias.h"
#include "billing/tiss_guides/xSaidaGuiaTiss.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Label.h"

namespace {

// Compares the two outpatient layouts on the same rows: produto and uso insert a product and its
// use in an attendance, and linhas reopens the lists, prepares both fichas and returns their lines
// as a pair. Tests that read labels or pages prepare a ficha themselves, after reopening the
// lists. The number rules are tested on a plain function, without a database. The last test runs
// the record's command, with this class as a screen that answers no and does nothing, and catches
// the guide in SaidaGuiaTiss.
class RegistroDespesas : public ProntuarioGuias {
public:
    bool enviaImpressora() const override { return false; }
    bool prontuarioTotal() const override { return false; }
    void mostraSegundaPagina() override {}
    void focaDataSaida() override {}
    void focaGuia() override {}
    void habilitaContaMedica() override {}
    void perguntaDarAlta() override {}
};

class FichaOutrasDespesasTest : public guiastest::GuiaSADTTest {
protected:
    // Product `codigo` of group `grupo`, with its codes.
    void produto(int codigo, const QString& grupo, const QVariantMap& colunas = {})
    {
        // The name ends in the code, as in PRODUTO 20, so a test can find the line by its text.
        // The group goes into A_CODAMB, from which the guide tells drug, material and OPME.
        support::insertRow(db(), "MATMED", junta({{"CODIGOMM", codigo}, {"A_NOME", QStringLiteral("PRODUTO %1").arg(codigo)},
                                                  {"A_CODAMB", grupo}},
                                                 colunas));
    }
    // Takes the total, not the unit price as consumo does in the inpatient tests: 3 units with a
    // total of 15 store UNITARIO 5. quantidade must not be zero, as it divides the total.
    void uso(int cps, int codigo, int quantidade, double total, const QDate& quando = QDate(2025, 3, 12))
    {
        // HORA carries a time alone, set on 30 December 1899, day zero of Delphi date values.
        support::insertRow(db(), "CPS3", {{"CODIGOCPS", cps}, {"CODIGOMM", codigo}, {"QUANTIDADE", quantidade},
                                          {"UNITARIO", total / quantidade}, {"COBRAR", "S"}, {"DATA", dia(quando)},
                                          {"HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 0))}});
        db().defaultTransaction().commitRetaining();
    }
    // The lines of both layouts, 3.00.01 first.
    std::pair<std::vector<LinhaDespesa>, std::vector<LinhaDespesa>> linhas()
    {
        // Once is enough for both layouts, which are prepared one after the other from the same
        // Dados.
        reabreListas();
        TFicha_TISS_Despesas_TISS_03_00_01 atual(*Dados);
        atual.prepare();
        TFicha_TISS_Despesas antiga(*Dados);
        antiga.prepare();
        return {atual.guia().linhas(), antiga.guia().linhas()};
    }
    // The caller keeps the ficha, so its labels can still be read after the pages are rendered.
    QStringList paginas(FichaOutrasDespesas& ficha) { return imprime(ficha, ficha.TotalPaginas); }
};

TEST_F(FichaOutrasDespesasTest, linhasDoMesmoProdutoEDiaJuntas)
{
    produto(10, QStringLiteral("72140046"), {{"SIMPRO", 555}});
    // Same group as product 10 but another product, to show that merging goes by product and not
    // by group.
    produto(11, QStringLiteral("72140046"), {{"SIMPRO", 556}});
    int cps = atendimentoSADT();
    uso(cps, 10, 2, 10);
    uso(cps, 10, 3, 15);
    // Each element calls linhas anew, so both layouts are prepared twice from the same rows.
    // Quantities and totals add up, 2 + 3 = 5 and 10 + 15 = 25, while the unit price stays 5,00.
    for (const auto& ls : {linhas().first, linhas().second}) {
        ASSERT_EQ(ls.size(), 1u);
        EXPECT_EQ(ls[0].quantidade, QStringLiteral("5"));
        EXPECT_EQ(ls[0].unitario, QStringLiteral("5,00"));
        EXPECT_EQ(ls[0].valorTotal, QStringLiteral("25,00"));
    }
    // A new attendance leaves the earlier uses out; with them the count below would not be 3.
    cps = atendimentoSADT();
    // Nothing merges here: product 10 falls on two days, and product 11 shares the second day but
    // is another product.
    uso(cps, 10, 2, 10, QDate(2025, 3, 12));
    uso(cps, 10, 3, 15, QDate(2025, 3, 13));
    uso(cps, 11, 1, 1, QDate(2025, 3, 13));
    for (const auto& ls : {linhas().first, linhas().second})
        EXPECT_EQ(ls.size(), 3u);
}

TEST_F(FichaOutrasDespesasTest, cadeiasDeCodigoPorClasseELayout)
{
    produto(20, QStringLiteral("72140011"), {{"TISSBRAS", "TB20"}});                         // drug without TUSS
    produto(21, QStringLiteral("72140046"), {{"SIMPRO", 9021}});                             // material without TUSS
    produto(22, QStringLiteral("72000008"), {{"SIMPRO", 9022}, {"ANVISA", "ANV22"}});        // OPME without TUSS
    produto(23, QStringLiteral("72140011"), {{"TUSS", "90000023"}, {"TISSBRAS", "TB23"}});   // plan code 0000000000
    const int cps = atendimentoSADT();
    for (int p : {20, 21, 22, 23})
        uso(cps, p, 1, 10);
    // A plan code of nothing but zeros: the newer layout passes over it to TUSS 90000023.
    support::insertRow(db(), "MATMEDCONV", {{"CODIGOMM", 23}, {"CONVENIO", guiastest::kConvenio}, {"CODTISS", "0000000000"}});
    const auto [atual, antiga] = linhas();
    // Searches by the start of the name, since the order of the lines is not under test and a
    // description may go on with codes, as in SORO, Cod. SIMPRO:556. When nothing matches it
    // returns an empty line, so a check for a code or CD fails plainly instead of reading out of
    // range.
    auto de = [](const std::vector<LinhaDespesa>& ls, const QString& nome) {
        for (const auto& l : ls)
            if (l.descricao.startsWith(nome))
                return l;
        return LinhaDespesa{};
    };
    // Without TUSS, the drug falls back to TISSBRAS.
    EXPECT_EQ(de(atual, QStringLiteral("PRODUTO 20")).codigo, QStringLiteral("TB20"));
    EXPECT_EQ(de(atual, QStringLiteral("PRODUTO 20")).cd, QStringLiteral("2"));
    // A material without TUSS falls back to SIMPRO instead.
    EXPECT_EQ(de(atual, QStringLiteral("PRODUTO 21")).codigo, QStringLiteral("9021"));
    EXPECT_EQ(de(atual, QStringLiteral("PRODUTO 21")).cd, QStringLiteral("3"));
    EXPECT_EQ(de(atual, QStringLiteral("PRODUTO 22")).cd, QStringLiteral("8"));
    EXPECT_EQ(de(atual, QStringLiteral("PRODUTO 22")).anvisa, QStringLiteral("ANV22"));
    EXPECT_EQ(de(atual, QStringLiteral("PRODUTO 23")).codigo, QStringLiteral("90000023"));
    // The older layout takes the plan's code as it is, and has no OPME.
    EXPECT_EQ(de(antiga, QStringLiteral("PRODUTO 23")).codigo, QStringLiteral("0000000000"));
    EXPECT_EQ(de(antiga, QStringLiteral("PRODUTO 22")).cd, QStringLiteral("3"));
    // An empty line would pass this too; the CD check before it proves that the line was found.
    EXPECT_TRUE(de(antiga, QStringLiteral("PRODUTO 22")).anvisa.isEmpty());
}

// One product's line in both layouts by its group, codes, the plan's own data of it, the
// company's brand switches and the plan kind 4 prefix: code, table, name, unit and CD.
struct CasoProduto {
    const char* nome;
    int tipoConvenio;
    QVariantMap produto;    // MATMED columns besides CODIGOMM, A_NOME ("SORO") and A_CODAMB
    // Kept apart from the other columns because each case needs one: it decides the class of the
    // product.
    const char* grupo;
    QVariantMap convenio;   // the plan's MATMEDCONV row; none when empty
    QVariantMap empresa;    // MARCAMAT, MARCAMED
    // Two expectations for one product, as the layouts differ in code, table and name. The unit is
    // printed by the newer one alone and is empty for the older in all the cases.
    struct Linha {
        const char *cd, *codigo, *tabela, *descricao, *unidade;
    } atual, antiga;
};

TEST_F(FichaOutrasDespesasTest, linhaDoProdutoPorGrupoCodigosEConvenio)
{
    // In geapMaterial, plan kind 4 puts 12 before SIMPRO 555, giving 12555, and TISSBRAS 999
    // before the name as 0000000999-SORO. In materialMarcado, the older layout prints the group as
    // 72.14.004-6 and moves the codes into the name, after the brand. In opme, the newer layout
    // adds the brand with the switch off. In convenio, both take the plan's code and table, but
    // just the newer takes its name. In convenioDroga, the plan row has no table: the newer layout
    // leaves it empty and the older gives 96.
    const CasoProduto casos[] = {
        {"drogaTuss", 3, {{"TUSS", "90000040"}, {"TISSBRAS", "777"}, {"A_LABO", "LAB X"}, {"UNIDADE_MEDIDA", 3}}, "72140011", {}, {}, {"2", "90000040", "20", "SORO", "3"},
         {"2", "90000040", "00", "SORO", ""}},
        {"drogaMarcada", 3, {{"TISSBRAS", "777"}, {"SIMPRO", "555"}, {"A_LABO", "LAB X"}}, "72140011", {}, {{"MARCAMED", "S"}}, {"2", "777", "00", "SORO, LAB X", ""},
         {"2", "777", "20", "SORO, LAB X, Cod. TISS:777", ""}},
        {"materialMarcado", 3, {{"SIMPRO", "555"}, {"A_LABO", "LAB Y"}, {"TISSBRAS", "888"}}, "72140046", {}, {{"MARCAMAT", "S"}}, {"3", "555", "00", "SORO, LAB Y", ""},
         {"3", "72.14.004-6", "12", "SORO, LAB Y, Cod. TISS:888, Cod. SIMPRO:555", ""}},
        {"opme", 3, {{"SIMPRO", "556"}, {"A_LABO", "LAB Z"}, {"ANVISA", "A1"}}, "72000008", {}, {}, {"8", "556", "00", "SORO, LAB Z, Cod. SIMPRO:556", ""},
         {"3", "72.00.000-8", "12", "SORO, Cod. SIMPRO:556", ""}},
        {"convenio", 3, {{"SIMPRO", "555"}}, "72140046", {{"CODTISS", "5555"}, {"NOVONOME", "NOME DO PLANO"}, {"TABELA", "18"}, {"UNIDADE_MEDIDA", 4}}, {}, {"3", "5555", "18", "NOME DO PLANO", "4"},
         {"3", "5555", "18", "SORO", ""}},
        {"convenioDroga", 3, {{"TISSBRAS", "777"}}, "72140011", {{"CODTISS", "4444"}, {"A_CODAMB", "72140011"}}, {}, {"2", "4444", "", "SORO", ""},
         {"2", "4444", "96", "SORO", ""}},
        {"geapMaterial", 4, {{"SIMPRO", "555"}, {"TISSBRAS", "999"}}, "72140046", {}, {}, {"3", "12555", "12", "0000000999-SORO", ""},
         {"3", "72.14.004-6", "12", "0000000999-SORO, Cod. SIMPRO:555", ""}},
        {"geapDroga", 4, {{"TUSS", "90000040"}, {"TISSBRAS", "777"}}, "72140011", {}, {}, {"2", "90000040", "20", "0000000777-SORO", ""},
         {"2", "90000040", "20", "0000000777-SORO", ""}},
        {"materialSemCodigos", 3, {}, "72140046", {}, {}, {"3", "", "00", "SORO", ""},
         {"3", "72.14.004-6", "95", "SORO", ""}},
    };
    for (const auto& c : casos) {
        // Uses and plan rows of the former case go before the product they refer to, which is
        // inserted again under the same code 60.
        for (const char* t : {"CPS3", "MATMEDCONV"})
            db::exec(db(), QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        db::exec(db(), QStringLiteral("DELETE FROM MATMED WHERE CODIGOMM = 60"));
        // Both brand switches start from N, so a case names just the one it turns on.
        empresa(junta({{"MARCAMAT", "N"}, {"MARCAMED", "N"}}, c.empresa));
        plano(c.tipoConvenio, {});
        support::insertRow(db(), "MATMED",
                           junta({{"CODIGOMM", 60}, {"A_NOME", "SORO"}, {"A_CODAMB", QString::fromLatin1(c.grupo)}}, c.produto));
        // No row is inserted for an empty map, so those cases run without any plan data of the
        // product.
        if (!c.convenio.isEmpty())
            support::insertRow(db(), "MATMEDCONV",
                               junta({{"CODIGOMM", 60}, {"CONVENIO", guiastest::kConvenio}, {"INDICE", 1}}, c.convenio));
        const int cps = atendimentoSADT();
        // The 10 is the total of the 2 units, which is why 10,00 is expected in every case,
        // whatever the codes.
        uso(cps, 60, 2, 10);
        const auto [atual, antiga] = linhas();
        // Pairs each layout's lines with its own expectation and a name for the messages, so that
        // both go through the same checks.
        for (const auto& [ls, esperada, layout] :
             {std::tuple{atual, c.atual, "3.00.01"}, std::tuple{antiga, c.antiga, "antiga"}}) {
            ASSERT_EQ(ls.size(), 1u) << c.nome << ' ' << layout;
            const LinhaDespesa& l = ls[0];
            const std::string onde = std::string(c.nome) + ' ' + layout;
            EXPECT_EQ(l.cd, QString::fromLatin1(esperada.cd)) << onde;
            EXPECT_EQ(l.codigo, QString::fromLatin1(esperada.codigo)) << onde;
            EXPECT_EQ(l.tabela, QString::fromLatin1(esperada.tabela)) << onde;
            EXPECT_EQ(l.descricao, QString::fromUtf8(esperada.descricao)) << onde;
            EXPECT_EQ(l.unidade, QString::fromLatin1(esperada.unidade)) << onde;
            EXPECT_EQ(l.valorTotal, QStringLiteral("10,00")) << onde;
        }
    }
}

TEST_F(FichaOutrasDespesasTest, cassiEGeapDoMedicamento)
{
    plano(5, {});
    trocaParametro(QStringLiteral("Cassi9MatMed"), QStringLiteral("S"));
    // A TUSS code with a leading zero, which plan kind 5 prints with a 1 in front.
    produto(30, QStringLiteral("72140011"), {{"TUSS", "0123"}});
    int cps = atendimentoSADT();
    uso(cps, 30, 1, 10);
    {
        const auto [atual, antiga] = linhas();
        EXPECT_EQ(atual.at(0).codigo, QStringLiteral("10123"));
        // The older layout also sets a point after the added 1.
        EXPECT_EQ(antiga.at(0).codigo, QStringLiteral("1.0123"));
    }
    plano(4, {});
    // A drug with no code at all, which plan kind 4 does not accept.
    produto(31, QStringLiteral("72140011"));
    // A new attendance, so product 31 is the one item of the guide and the one named in the
    // message.
    cps = atendimentoSADT();
    uso(cps, 31, 1, 10);
    reabreListas();
    TFicha_TISS_Despesas_TISS_03_00_01 ficha(*Dados);
    dialogs.expect(ui::Information,
                   QStringLiteral("Favor entrar em contato com o FATURAMENTO/CPD, o item:\rPRODUTO 31\rque foi classificado "
                                  "com Medicamento, não possui TUSS ou TISS\rno mesmo produto foi colocado codigo SIMPRO\r"
                                  "NÃO É POSSIVEL IMPRIMIR GUIA DE OUTRAS DESPESAS"));
    // prepare itself stops with Abort once the message is shown, so no guide is built for such an
    // item.
    EXPECT_THROW(ficha.prepare(), db::Abort);
}

TEST_F(FichaOutrasDespesasTest, aluguelEFilmeEmTodasAsPaginas)
{
    // FILME is the price of one unit of film: the 12 of film below, divided by 4, gives the
    // quantity 3,0000.
    plano(25, {}, {{"FILME", 4}});
    trocaParametro(QStringLiteral("FilmeMediservice"), QStringLiteral("77777777"));
    const int cps = atendimentoSADT();
    item(cps, 203, 20, 20, {{"A_FILME", 12}});   // a rental carries the film
    // Thirty more fees of 1 push the guide over at least three pages, enough to see the film line
    // repeated.
    for (int i = 0; i < 30; ++i)
        item(cps, 202, 1);
    const auto [atual, antiga] = linhas();
    // The rental has CD 7 in the newer layout and 6 in the older.
    EXPECT_EQ(atual.at(0).cd, QStringLiteral("7"));
    EXPECT_EQ(antiga.at(0).cd, QStringLiteral("6"));
    // linhas keeps no ficha, and the pages and totals need a live one, so the lists are reopened
    // for another.
    reabreListas();
    TFicha_TISS_Despesas_TISS_03_00_01 ficha(*Dados);
    const QStringList ps = paginas(ficha);
    ASSERT_GE(ps.size(), 3);
    for (const QString& p : ps) {
        EXPECT_TRUE(p.contains(QStringLiteral("Filme Radiológico"))) << p.toStdString();
        EXPECT_TRUE(p.contains(QStringLiteral("3,0000")));
        EXPECT_TRUE(p.contains(QStringLiteral("4,00")));
        EXPECT_TRUE(p.contains(QStringLiteral("12,00")));
    }
    // Materials 12,00 (the film); grand total 20 + 30 + 12.
    EXPECT_EQ(ficha.w_Mat->caption, QStringLiteral("12,00"));
    // The film is on every page but enters the total once; counted per page, three pages would
    // give 86,00.
    EXPECT_EQ(ficha.w_TotalGeral->caption, QStringLiteral("62,00"));
}

TEST(NumeroGuiaOutrasDespesas, regrasPorTipo)
{
    // Fixes all the inputs except kind, guide and the Unimed switch, each with a value of its own,
    // so the result shows which one was used.
    auto n = [](int tipo, const QString& aGuia, const QString& unimed = {}) {
        DadosNumeroGuia d;
        d.tipoConvenio = tipo;
        d.aGuia = aGuia;
        d.codigocps = 77;
        d.codcred = QStringLiteral("ABC");
        d.numeraGuiaUnimed = unimed;
        d.numeraGuiaConab = QStringLiteral("CNB");
        // The blanks around it are there to show that the number is trimmed, as kind 14 expects
        // 998877.
        d.matricula = QStringLiteral(" 998877 ");
        d.somaGuia = 1000;
        return NumeroGuiaImpresso(d, VarianteNumeroGuia::OutrasDespesas);
    };
    // The credential code is filled with blanks to 11 places, and the guide follows in eight
    // digits.
    EXPECT_EQ(n(3, "123", "0"), QStringLiteral("ABC        00000123"));
    // With the switch at 1, the same guide is printed as it was typed.
    EXPECT_EQ(n(3, "123", "1"), QStringLiteral("123"));
    // A guide with a letter cannot be padded as a number, so it goes out unchanged even with the
    // switch at 0.
    EXPECT_EQ(n(3, "12A", "0"), QStringLiteral("12A"));
    // Nine digits for the guide, 000000045, then 400.
    EXPECT_EQ(n(12, "45"), QStringLiteral("000000045400"));
    // The Conab prefix, then the guide in eight digits.
    EXPECT_EQ(n(21, "45"), QStringLiteral("CNB00000045"));
    // Kind 14 ignores the guide number and prints the enrolment.
    EXPECT_EQ(n(14, "45"), QStringLiteral("998877"));
    // With an empty guide, the attendance's own code, 77, is used.
    EXPECT_EQ(n(9, ""), QStringLiteral("77"));
}

TEST_F(FichaOutrasDespesasTest, guiaDoTipo29ECodigoPelaFaixaDoPrincipal)
{
    plano(29, {});
    trocaParametro(QStringLiteral("CPSTotalDaPagina"), QStringLiteral("S"));
    int cps = atendimentoSADT({{"A_GUIA", "555"}});
    item(cps, 202, 5);
    reabreListas();
    {
        TFicha_TISS_Despesas_TISS_03_00_01 ficha(*Dados);
        ficha.prepare();
        // Guide 555 with a 1 after it. prepare already fills the label, so nothing has to be
        // rendered.
        EXPECT_EQ(ficha.w_Guia->caption, QStringLiteral("5551"));
    }
    plano(2, {}, {{"CODCRED", "CRED"}});
    trocaParametro(QStringLiteral("ConvenioCodCredenciado"), QStringLiteral("S"));
    // The range decides the credential code: a principal procedure from 40000000 to 40999999 gets
    // FAIXA1 instead of the plan's CRED.
    support::insertRow(db(), "CONVCODCRED", {{"CONVENIO", guiastest::kConvenio}, {"CODIGOPLA", 1}, {"CODIGOAMB1", "40000000"},
                                             {"CODIGOAMB2", "40999999"}, {"CODCRED", "FAIXA1"}});
    cps = atendimentoSADT();
    item(cps, 202, 5);
    reabreListas();
    {
        TFicha_TISS_Despesas ficha(*Dados);
        ficha.prepare();
        EXPECT_EQ(ficha.w_CNPJ->caption, QStringLiteral("FAIXA1"));
    }
    // 50000000 lies past the end of the range. Box 3 is then empty and does not go back to CRED.
    cps = atendimentoSADT({{"PRINCIPAL", "50000000"}});
    item(cps, 202, 5);
    reabreListas();
    TFicha_TISS_Despesas ficha(*Dados);
    ficha.prepare();
    EXPECT_EQ(ficha.w_CNPJ->caption, QString());
}

TEST_F(FichaOutrasDespesasTest, comandoEmpresaDoCPFEDataDaImpressao)
{
    // A company whose number has 11 digits, the length of a CPF, where a CNPJ has 14.
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "CLINICA CPF"}, {"CNPJ", "12345678901"}});
    plano(9, {}, {{"EMPRESA", 2}, {"VERSAO_SCHEMA", "3.00.01"}});
    trocaParametro(QStringLiteral("OutrasDespEmpresa2"), QStringLiteral("S"));
    // IMPRESSO starts at N, so the change made by the command can be seen at the end.
    const int cps = atendimentoSADT({{"ESPECIALIDADE", "1"}, {"MATRICULA", "99"}, {"IMPRESSO", "N"}});
    item(cps, 202, 5);
    item(cps, 204, 7);
    QStringList cabecalhos;
    SaidaGuiaTiss() = [&](report::Report& guia, bool) {
        auto* f = dynamic_cast<FichaOutrasDespesas*>(&guia);
        // A failed assertion here leaves just the lambda; the list then stays empty and the header
        // check after the command fails too.
        ASSERT_NE(f, nullptr);
        // The guide is rendered while the hook holds it, and its header is read after that.
        guia.render();
        cabecalhos << f->w_RazaoSocial->caption;
    };
    reabreListas();
    RegistroDespesas registro;
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("Todos"));
    TCad_CPSGuias(*Dados, registro).GuiadeOutrasDespesas1Click();
    SaidaGuiaTiss() = nullptr;
    // One guide, headed by HOSPITAL TESTE, although the plan points to company 2.
    EXPECT_EQ(cabecalhos, QStringList{QStringLiteral("HOSPITAL TESTE")});
    // The command also leaves the company list on company 1.
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);
    // Read straight from the table, to show that the printed date was stored and not just set in
    // an open list.
    const QVariant primeira = db::scalar(db(), QStringLiteral("SELECT DATAIMPRIMIU FROM CPS1 WHERE CODIGOCPS = :C"), {{"C", cps}});
    EXPECT_FALSE(primeira.isNull());
    // IMPRESSO now holds the number of the user who printed, not a yes or no.
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT IMPRESSO FROM CPS1 WHERE CODIGOCPS = :C"), {{"C", cps}}).toString(),
              QString::number(kUsuario));
}

}  // namespace
