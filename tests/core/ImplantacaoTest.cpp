// The hospital's own registers loaded from its set-up file (ws-implanta).
#include "core/xImplantacao.h"

#include <QFile>
#include <gtest/gtest.h>

#include "fixtures/DatabaseTest.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

// Reads set-up texts with LeArquivoImplantacao, hands the parsed lines one at a time to
// ImplantaLinha, and compares the result texts and the stored rows with what is expected, in the
// main and the stock databases. Tests cover the example file loaded twice, the pick lists of a new
// installation, refusals, stock balances, reloaded products, appointment slots, plans and streets.
// Many first load or insert the records that later lines refer to, so the order of calls within a
// test matters. The fixed date is the loader's today: hoje+2 gives 07/01/2027 on whatever day the
// tests run.
const QDate kHoje(2027, 1, 5);

// Keeps no state of its own besides the databases, so repeated calls of carrega in one test see
// the rows that earlier calls stored.
class Implantacao : public support::DatabaseTest {
protected:
    // Every line of the text loaded; the results' texts in order.
    // The streets go to the main database's own postal-code table, which it carries for
    // installations without a postal-code database.
    QStringList carrega(const QString& texto, bool comEstoque = true, bool comCep = true)
    {
        // The whole text is read before any line is loaded. The reader's errors therefore come
        // first in the list, even when the line at fault stands below lines that load well.
        const LeituraImplantacao l = LeArquivoImplantacao(texto);
        QStringList r;
        for (const auto& [numero, erro] : l.erros)
            r << QStringLiteral("linha %1: %2").arg(numero).arg(erro);
        // One line can give more than one result, hence the inner loop. A null pointer plays the
        // part of an absent stock or postal-code database, which the loader answers with a refusal
        // for the lines that need it.
        for (const LinhaImplantacao& linha : l.linhas)
            for (const ResultadoImplantacao& x : ImplantaLinha(db(), comEstoque ? &stockDb() : nullptr, linha, kHoje,
                                                                 comCep ? &db() : nullptr))
                r << x.texto;
        return r;
    }
    // The map fills named parameters in the condition, such as :D for a date; without a condition
    // the whole table is counted.
    int conta(const char* tabela, const QString& onde = {}, const QVariantMap& v = {})
    {
        return support::countRows(db(), tabela, onde, v);
    }
};

TEST_F(Implantacao, theExampleFileLoadsOnceAndAgainChangesNothing)
{
    // The example has slots for this professional but does not register him, as the set-up file
    // has no section for professionals. Without the row the slot lines would be refused.
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 1}, {"A_NOME", "ADMINISTRADOR"}, {"ATIVO", "S"}});
    db().defaultTransaction().commit();
    QFile f(QStringLiteral(WS_SCHEMA_DIR "/../scripts/implantacao-exemplo.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());

    // On an empty database every result must be an inclusion: a line already registered here would
    // mean that the example repeats itself.
    const QStringList primeira = carrega(texto);
    for (const QString& r : primeira)
        EXPECT_TRUE(r.startsWith(QStringLiteral("incluído: "))) << r.toStdString();
    EXPECT_EQ(conta("GRUPOMED"), 2);
    EXPECT_EQ(conta("ESPECIALIDADE", "CODESP = 'CM' AND CBO = '225125' AND ATIVO = 'S'"), 1);
    // A fee table and a table of fees and daily rates of the CBHPM the plan registry picks.
    EXPECT_EQ(conta("TABELAHON"), 3);
    EXPECT_EQ(conta("TABELAHON", "NUMERO = 11 AND TIPO = 'T'"), 1);
    EXPECT_EQ(conta("TABELAHON", "NUMERO = 12 AND TIPO = 'H' AND PADRAO = '6'"), 1);
    // A table without a kind is stored with TIPO NULL, not with an empty text, and keeps its
    // edition in PADRAO.
    EXPECT_EQ(conta("TABELAHON", "NUMERO = 10 AND TIPO IS NULL AND PADRAO = '1'"), 1);
    EXPECT_EQ(conta("ESPECIALIDADE", "INTERCONSULTA = 'S'"), 2);
    EXPECT_EQ(conta("TRIAGEM", "DESCRICAO = 'EMERGENCIA' AND ORDEMCHAMADA = 1 AND COR = 'VERMELHO'"), 1);
    EXPECT_EQ(conta("MATCOLETA", "NOME = 'SANGUE'"), 1);
    EXPECT_EQ(conta("CONTABIL", "CODIGO = 3101 AND NOME = 'RECEITA DE SERVICOS HOSPITALARES'"), 1);
    EXPECT_EQ(conta("TRATAMENTO", "TIPO = 'I' AND ATIVO = 'S'"), 2);
    EXPECT_EQ(conta("ALAS", "A_ALA = 10 AND QUANTIDADE = 3 AND ATIVO = 'S'"), 1);
    EXPECT_EQ(conta("LEITOS", "A_GRUPO = 10 AND A_ATIVO = 'S' AND CODIGOINT = 0 AND ESTADO = '1' AND TRATAMENTO = 1"), 3);
    EXPECT_EQ(conta("MATMED", "CODIGOMM = 1001 AND A_ATIVO = 'S' AND APRESENTA = 'AMPOLA' AND A_CODAMB = '72140011'"), 1);
    EXPECT_EQ(conta("MATMED", "CODIGOMM = 1003 AND A_CODAMB = '72140046'"), 1);
    // The rooms the surgery bulletin picks and the kit's diluent the prescription lists.
    EXPECT_EQ(conta("SALA", "TIPO IS NULL AND NOME STARTING WITH 'SALA CIRURGICA'"), 2);
    // A consulting room has TIPO 'C' and a surgery room has NULL, which is why the count before
    // this one asks for NULL.
    EXPECT_EQ(conta("SALA", "SALA = 10 AND TIPO = 'C'"), 1);
    EXPECT_EQ(conta("PACOTE_DILUENTE", "PACOTE = 1001 AND CODIGO = 1002 AND QUANTIDADE = 1"), 1);
    // A product is written to both databases under one number: CODIGOMM in MATMED and NUMERO in
    // PRODUTOS, whose own CODIGOMM must repeat it, since that is what ties the two rows together.
    EXPECT_EQ(support::countRows(stockDb(), "PRODUTOS", "ATIVO = 'S' AND CODIGOMM = NUMERO"), 4);
    // The stock's side a ward's request needs: the product's unit, the room it goes to
    // with the product's balance there, and the ward's cost centre.
    EXPECT_EQ(support::countRows(stockDb(), "PRODUTOS", "NUMERO = 1001 AND COD_EMBALAGEM = 1"), 1);
    EXPECT_EQ(support::countRows(stockDb(), "MEDIDAS", "UNIDADE = 1 AND NOME = 'AMPOLA' AND FATOR = 1"), 1);
    EXPECT_EQ(support::countRows(stockDb(), "ESTOQUE", "ESTOQUE = 1 AND ATIVO = 'S' AND COMPRA = 'S'"), 1);
    // The four products counted in PRODUTOS each have a balance in room 1, if none is repeated
    // there; the total after the second load must still be 4.
    EXPECT_EQ(support::countRows(stockDb(), "PRODSTOK", "STOK = 1 AND SALDO = 100 AND ATIVO = 'S'"), 4);
    EXPECT_EQ(support::countRows(stockDb(), "CCUSTO", "CCUSTO = 1 AND ATIVO = 'S' AND PACIENTE = 'S'"), 1);
    // The kit the prescription picks, given by vein or muscle, dispensing two products.
    EXPECT_EQ(conta("PACOTE1", "PACOTE = 1001 AND ATIVO = 'S' AND PRESCRICAO = 'S' AND IV = 'S' AND IM = 'S' AND ORAL IS NULL"), 1);
    EXPECT_EQ(conta("PACOTE2", "PACOTE = 1001 AND DISPENSAR = 'S' AND CODIGO IN (1001, 1003)"), 2);
    // A health plan charging by the tables 10 and 11 in a currency worth R$ 1, for every
    // kind of attendance; its consultation and exams in table 10; the diagnoses without the dot.
    EXPECT_EQ(conta("MOEDASTAB", "A_CODMOE = 1 AND MOEDAS = 1 AND A_VALOR = 1 AND A_INICIO <= CURRENT_DATE AND A_FIM >= CURRENT_DATE"), 1);
    EXPECT_EQ(conta("CONVENIO", "CONVENIO = 90901 AND FROMCONVENIO = 1 AND PARTICULAR = 'N' AND TABHON = 10 AND TABTAXA = 11 "
                                "AND MOETABHON = 1 AND AMBULATORIO = 'X' AND EMERGENCIA = 'X' AND INTERNAMENTO = 'X'"), 1);
    EXPECT_EQ(conta("SERVICOS", "TABELA = 10 AND A_CODAMB = '10101012' AND A_TIPO = 'C' AND CH = 85 AND ATIVO = 'S'"), 1);
    EXPECT_EQ(conta("SERVICOS", "TABELA = 10"), 4);
    // An exam the laboratory knows by its own code, at the plan's fixed price.
    EXPECT_EQ(conta("SERVICOS", "TABELA = 10 AND A_CODAMB = '40302318' AND A_TIPO = 'E' AND LAB = 'CRE'"), 1);
    EXPECT_EQ(conta("PRECOS", "CONVENIO = 90901 AND A_CODIGOAMB = '40302318' AND A_QUANTIDA = 12.5"), 1);
    EXPECT_EQ(conta("CID", "CID10 IN ('J00', 'J029', 'J18') AND ATIVO = 'S'"), 3);
    EXPECT_EQ(conta("CEP", "CEP = '40110060' AND UFE_SG = 'BA' AND LOC_NO = 'SALVADOR'"), 1);
    // Four half-hour slots of the consultation today, tomorrow and the day after, free.
    for (int d = 0; d < 3; ++d)
        EXPECT_EQ(conta("MARCACAO", "A_MEDICOS = 1 AND DATA = :D AND STATUS = 1 AND CODIGOAMB = '10101012' AND CODIGOPROC IS NOT NULL",
                        {{"D", kHoje.addDays(d)}}), 4) << d;

    const QStringList segunda = carrega(texto);
    // An equal count shows that every line answered again. Otherwise a line that fell silent on
    // the second run would slip past the loop over the texts.
    ASSERT_EQ(segunda.size(), primeira.size());
    for (const QString& r : segunda)
        EXPECT_TRUE(r.startsWith(QStringLiteral("já cadastrado: "))) << r.toStdString();
    // These totals have no condition, so they catch a duplicate that the filtered counts above,
    // taken before the second load, could not see. MARCACAO has 12 rows: 4 slots on each of 3
    // days.
    EXPECT_EQ(conta("LEITOS"), 4);
    EXPECT_EQ(conta("PACOTE2"), 4);
    EXPECT_EQ(conta("MARCACAO"), 12);
    EXPECT_EQ(conta("CONVENIO"), 1);
    EXPECT_EQ(conta("SERVICOS"), 4);
    EXPECT_EQ(conta("TRIAGEM"), 5);
    EXPECT_EQ(conta("MATCOLETA"), 4);
    EXPECT_EQ(conta("CONTABIL"), 2);
    EXPECT_EQ(support::countRows(stockDb(), "PRODSTOK"), 4);
}

// A new installation, with the national lists its schema brings.
class InstalacaoNova : public Implantacao {
protected:
    // This is the one difference from Implantacao; loading and counting are inherited unchanged.
    bool listasNacionais() const override { return true; }
};

// A new installation set up from the example file: every list a form of the workstation
// makes the user choose from holds something to choose, whether the schema brings it (the
// national lists) or the set-up file fills it.
TEST_F(InstalacaoNova, setUpFromTheExampleHasEveryPickListFilled)
{
    // The professional the example's slots are for, registered in the program.
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 1}, {"A_NOME", "ADMINISTRADOR"}, {"ATIVO", "S"}});
    // Committed before the load, so the professional is visible to transactions that start later.
    db().defaultTransaction().commit();
    QFile f(QStringLiteral(WS_SCHEMA_DIR "/../scripts/implantacao-exemplo.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A refusal ends the test at once, with its reason, instead of appearing later as an empty
    // list. An entry that is already registered is let through, because a list brought by the
    // schema may hold it before the file is loaded.
    for (const QString& r : carrega(QString::fromUtf8(f.readAll())))
        ASSERT_FALSE(r.startsWith(QStringLiteral("recusado"))) << r.toStdString();
    // A table appears once for each way a form filters it. TABELAHON is asked for any row, for
    // rates (TIPO 'T') and for TIPO 'H' with one of four editions, so a single fee table would not
    // satisfy all three. TISS11, TISS12, TISS114, TIPO, NACIONALIDADE and PARENTESCO have no
    // section in the set-up file and depend on the schema.
    const struct {
        const char* lista;   // the form and the list it picks from
        const char* tabela;
        const char* onde;
        // True for a table of the stock database, which the loop then counts there instead of in
        // the main one.
        bool estoque;
    } listas[] = {
        {"Relatório de Alta: Tipo", "TISS114", "", false},
        {"Cadastro Profissional: Conselho", "TISS12", "", false},
        {"Cadastro Profissional: Especialidades", "ESPECIALIDADE", "ATIVO = 'S'", false},
        {"Cadastro de Pacientes: Convênio", "CONVENIO", "", false},
        {"Cadastro de Serviços: Tabela", "TABELAHON", "", false},
        {"Cadastro de Convênios: Moeda", "MOEDASTAB", "", false},
        {"Admissão: Tratamento", "TRATAMENTO", "ATIVO = 'S'", false},
        {"Admissão: Ala", "ALAS", "ATIVO = 'S'", false},
        {"Admissão: Leito", "LEITOS", "A_ATIVO = 'S'", false},
        {"Comprovante de Prestação de Serviço: Tipo de Atendimento", "TIPO", "", false},
        {"Prontuário Médico: CID", "CID", "ATIVO = 'S'", false},
        {"Prescrição: Kit", "PACOTE1", "ATIVO = 'S'", false},
        {"Prescrição: Lista de Diluentes", "PACOTE_DILUENTE", "", false},
        {"Boletim de Cirurgia e Anestesia: Sala", "SALA", "TIPO IS NULL", false},
        {"Marcação de Cirúrgias: Sala", "SALA", "TIPO IS NULL", false},
        {"Conta: Mat/Med", "MATMED", "A_ATIVO = 'S'", false},
        {"Pedido de Produtos: Estoque", "ESTOQUE", "ATIVO = 'S'", true},
        {"Pedido de Produtos: Centro de Custo", "CCUSTO", "ATIVO = 'S'", true},
        {"Pedido de Produtos: Produto", "PRODUTOS", "ATIVO = 'S'", true},
        {"Agendamento de Consulta/Exames: Triagem", "TRIAGEM", "", false},
        {"Dados da Empresa: Logradouro", "TISS11", "", false},
        {"Cadastro de Pacientes: Nacionalidade", "NACIONALIDADE", "", false},
        {"Cadastro de Pacientes: Parentesco", "PARENTESCO", "", false},
        {"Cadastro de Serviços: Material de Coleta", "MATCOLETA", "", false},
        {"Cadastro de Serviços: Contábil", "CONTABIL", "", false},
        {"Cadastro de Convênios: Tabela de Taxas", "TABELAHON", "TIPO = 'T'", false},
        {"Cadastro de Convênios: Tabela CBHPM", "TABELAHON", "TIPO = 'H' AND PADRAO IN ('5', '6', '9', 'T')", false},
        {"Exames de Intercorrência: Especialidade", "ESPECIALIDADE", "INTERCONSULTA = 'S'", false},
    };
    // EXPECT lets the loop go on, so one run names all the lists that are empty.
    for (const auto& l : listas)
        EXPECT_GT(support::countRows(l.estoque ? stockDb() : db(), QString::fromLatin1(l.tabela), QString::fromLatin1(l.onde)), 0)
            << l.lista << " (" << l.tabela << ") está vazia";
}

TEST_F(Implantacao, aBalanceIsTheFirstCountOnlyAndNeedsItsProductAndRoom)
{
    // Unit 1, product 5 and room 1 are what the balances below refer to; product 6, room 2 and
    // unit 2 are left out so that lines naming them are refused.
    carrega("[unidades]\n1 | AMPOLA\n[produtos]\n5 | DIPIRONA | AMPOLA | 1\n[estoques]\n1 | FARMACIA");
    // The order matters: the first case stores 12.5, and the second is answered as already
    // registered because of it. The negative balance is refused for its form, with the line
    // echoed, before the stored balance is considered.
    const struct {
        QString linha;
        QString resultado;
    } casos[] = {
        {"[saldos]\n5 | 1 | 12,5", "incluído: saldo do produto 5 no estoque 1"},
        {"[saldos]\n5 | 1 | 40", "já cadastrado: saldo do produto 5 no estoque 1"},
        {"[saldos]\n6 | 1 | 1", "recusado: saldo do produto 6 no estoque 1: o produto 6 não está cadastrado"},
        {"[saldos]\n5 | 2 | 1", "recusado: saldo do produto 5 no estoque 2: o estoque 2 não está cadastrado"},
        {"[saldos]\n5 | 1 | -1", "recusado: saldos 5 | 1 | -1: saldo: \"-1\" é negativo: o valor vai de 0 em diante"},
        {"[produtos]\n7 | SORO | FRASCO | 2", "recusado: produto 7: a unidade 2 não está cadastrada"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(carrega(c.linha), QStringList{c.resultado}) << c.linha.toStdString();
    // The first count stays: the stock program moves it from then on.
    EXPECT_EQ(support::countRows(stockDb(), "PRODSTOK", "PRODUTO = 5 AND STOK = 1 AND SALDO = 12.5"), 1);
    // Of five balance lines only the first leaves a row; the repeated one and the refused ones add
    // none.
    EXPECT_EQ(support::countRows(stockDb(), "PRODSTOK"), 1);
    // A product whose unit is not registered is not stored without it: the whole line is refused.
    EXPECT_EQ(support::countRows(stockDb(), "PRODUTOS", "NUMERO = 7"), 0);
    // With no stock database each of the two lines gets its own refusal, so the first does not
    // stop the second.
    EXPECT_EQ(carrega("[estoques]\n2 | CENTRO CIRURGICO\n[centros de custo]\n3 | UTI", false),
              (QStringList{"recusado: estoque 2: o banco do estoque não foi encontrado",
                           "recusado: centro de custo 3: o banco do estoque não foi encontrado"}));
}

// Run again, the file adds what is missing and changes nothing stored: a product keeps its
// name and presentation, and its class, unless it had none (made before the file gave
// classes), which is then filled.
TEST_F(Implantacao, aRunAgainKeepsAStoredProductAndFillsOnlyAClassItLacked)
{
    // Product 5 ends at its unit and so is stored without a class; product 6 gives "material",
    // stored as 72140046. They are the two starting points for the reload.
    carrega("[unidades]\n1 | AMPOLA\n[produtos]\n5 | DIPIRONA | AMPOLA | 1\n6 | GAZE | PACOTE | 1 | material");
    // The new text changes the name, presentation and class of product 5, but just the class of
    // product 6, where "medicamento" means 72140011.
    const QString denovo = "[produtos]\n5 | DIPIRONA 1G | FRASCO | 1 | medicamento\n6 | GAZE | PACOTE | 1 | medicamento";
    const QString mantida = "já cadastrado: produto 6 (com a classe 72140046, que fica: o arquivo diz 72140011; mude-a no "
                            "cadastro do produto)";
    // Product 5 takes the class because it had none. Product 6 keeps its own, and the result names
    // both codes so that the user can settle the difference in the product's register.
    EXPECT_EQ(carrega(denovo), (QStringList{"incluído: classe 72140011 do produto 5, que estava sem classe", mantida}));
    EXPECT_EQ(conta("MATMED", "CODIGOMM = 5 AND A_NOME = 'DIPIRONA' AND APRESENTA = 'AMPOLA' AND A_CODAMB = '72140011'"), 1);
    EXPECT_EQ(conta("MATMED", "CODIGOMM = 6 AND A_CODAMB = '72140046'"), 1);
    // The name must also stay the same in the stock database, which holds its own copy of it.
    EXPECT_EQ(support::countRows(stockDb(), "PRODUTOS", "NUMERO = 5 AND A_NOME = 'DIPIRONA'"), 1);
    // On the next run product 5 already has the class given and gets the plain answer, while the
    // difference in product 6 is reported again because nothing has settled it.
    EXPECT_EQ(carrega(denovo), (QStringList{"já cadastrado: produto 5", mantida}));
    // A line without a class leaves the stored one alone.
    EXPECT_EQ(carrega("[produtos]\n6 | GAZE | PACOTE | 1"), QStringList{"já cadastrado: produto 6"});
    EXPECT_EQ(conta("MATMED", "CODIGOMM = 6 AND A_CODAMB = '72140046'"), 1);
}

TEST_F(Implantacao, eachRefusalSaysWhyAndWritesNothing)
{
    // Two professionals share a name and one has a CPF. The name alone is therefore ambiguous and
    // refused, while the CPF finds one person and lets the later cases reach the checks on the
    // procedure, the day and the hours.
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 5}, {"A_NOME", "ANA SOUZA"}, {"A_CPF", "52998224725"}});
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 6}, {"A_NOME", "ANA SOUZA"}});
    db().defaultTransaction().commit();
    // The wording shows which stage refused. The reader's errors start with the line number. A
    // field of the wrong form gives the section and the whole line, as in "alas DEZ | ENFERMARIA".
    // A well-formed line that names an unregistered record gives its own record instead, as in
    // "leito 101".
    const struct {
        // Several lines stand one step past a limit: 41 characters for 40, 61 for 60, room 100 for
        // 99, hoje+3661 for hoje+3660. The day hoje+99999999999 does not fit a 32-bit integer and
        // must get the same answer as any other day out of range.
        QString linha;
        // The echoed line is its fields joined again, so an empty field shows as two spaces
        // between the bars even where the input has one.
        QString resultado;
    } casos[] = {
        {"[alas]\n10 | " + QString(41, 'X'), "recusado: alas 10 | " + QString(41, 'X') + ": nome tem no máximo 40 caracteres: \"" + QString(41, 'X') + "\""},
        {"[alas]\nDEZ | ENFERMARIA", "recusado: alas DEZ | ENFERMARIA: código é um número de 1 a 32767: \"DEZ\""},
        {"[leitos]\n101 | 10 | ENF 01", "recusado: leito 101: a ala 10 não está cadastrada"},
        {"[leitos]\n101", "recusado: leitos 101: falta ala"},
        {"[grupos]\n1 | A | B", "recusado: grupos 1 | A | B: campos demais (2: código | nome)"},
        {"[kits]\n7 | KIT | oral | 99 x 1", "recusado: kit 7: o produto 99 não está cadastrado"},
        {"[kits]\n7 | KIT | venosa | 99", "recusado: kits 7 | KIT | venosa | 99: via desconhecida \"venosa\" (use auricular, im, inalatoria, iv, nasal, ocular, oral, retal, subcutanea, sublingual, topico, vaginal)"},
        {"[horarios]\nBIA | hoje | 08:00 | 09:00 | 30", "recusado: horários de BIA em 05/01/2027: o profissional BIA não está cadastrado"},
        {"[horarios]\nANA SOUZA | hoje | 08:00 | 09:00 | 30", "recusado: horários de ANA SOUZA em 05/01/2027: há mais de um profissional ANA SOUZA: use o CPF"},
        {"[horarios]\n52998224725 | hoje | 08:00 | 09:00 | 30 | 10101012", "recusado: horários de 52998224725 em 05/01/2027: o procedimento 10101012 não está cadastrado"},
        {"[horarios]\n52998224725 | amanhã | 08:00 | 09:00 | 30", "recusado: horarios 52998224725 | amanhã | 08:00 | 09:00 | 30: dia é uma data de 2000 a 2099 como 05/01/2027, ou hoje, ou hoje+7 (até hoje+3660): \"amanhã\""},
        {"[horarios]\n52998224725 | hoje+99999999999 | 08:00 | 09:00 | 30", "recusado: horarios 52998224725 | hoje+99999999999 | 08:00 | 09:00 | 30: dia é uma data de 2000 a 2099 como 05/01/2027, ou hoje, ou hoje+7 (até hoje+3660): \"hoje+99999999999\""},
        {"[horarios]\n52998224725 | hoje+3661 | 08:00 | 09:00 | 30", "recusado: horarios 52998224725 | hoje+3661 | 08:00 | 09:00 | 30: dia é uma data de 2000 a 2099 como 05/01/2027, ou hoje, ou hoje+7 (até hoje+3660): \"hoje+3661\""},
        {"[horarios]\n52998224725 | 01/01/1850 | 08:00 | 09:00 | 30", "recusado: horarios 52998224725 | 01/01/1850 | 08:00 | 09:00 | 30: dia é uma data de 2000 a 2099 como 05/01/2027, ou hoje, ou hoje+7 (até hoje+3660): \"01/01/1850\""},
        {"[horarios]\n52998224725 | hoje | 10:00 | 09:00 | 30", "recusado: horarios 52998224725 | hoje | 10:00 | 09:00 | 30: o fim (09:00) vem antes do início (10:00)"},
        {"[quartos]", "linha 1: seção desconhecida [quartos] (use grupos, especialidades, tabelas, moedas, planos, guias, tratamentos, alas, leitos, salas, triagem, materiais de coleta, contas contabeis, unidades, produtos, kits, diluentes, centros de custo, estoques, saldos, cid, ceps, procedimentos, precos, precos matmed, laboratorio, horarios, departamentos, usuarios, parametros de usuarios, clientes)"},
        {"[salas]\n100 | CENTRO CIRURGICO", "recusado: salas 100 | CENTRO CIRURGICO: código é um número de 1 a 99: \"100\""},
        {"[salas]\n1 | SALA 1 | X", "recusado: salas 1 | SALA 1 | X: tipo é C (consultório) ou vazio (sala cirúrgica): \"X\""},
        {"[diluentes]\n7 | 1002 | 1", "recusado: diluente 1002 do kit 7: o kit 7 não está cadastrado"},
        {"[tabelas]\n12 | CBHPM | X", "recusado: tabelas 12 | CBHPM | X: tipo é H (honorários), T (taxas e diárias) ou vazio: \"X\""},
        {"[tabelas]\n12 | CBHPM | H | 0", "recusado: tabelas 12 | CBHPM | H | 0: edição é 1 (AMB 90), 2 (AMB 92), 3 (AMB 96), 4 (AMB 99), 5 (CBHPM 3ª), 6 (CBHPM 4ª), 7, 8 (SUS), 9 ou T: \"0\""},
        {"[especialidades]\nCM | CLINICA | 225125 | N", "recusado: especialidades CM | CLINICA | 225125 | N: interconsulta é S ou vazio: \"N\""},
        {"[triagem]\nURGENTE | primeiro", "recusado: triagem URGENTE | primeiro: ordem de chamada é um número de 1 a 32767: \"primeiro\""},
        {"[triagem]\nURGENTE", "recusado: triagem URGENTE: falta ordem de chamada"},
        {"[materiais de coleta]\n" + QString(61, 'X'), "recusado: materiais de coleta " + QString(61, 'X') + ": nome tem no máximo 60 caracteres: \"" + QString(61, 'X') + "\""},
        {"[contas contabeis]\n3101", "recusado: contas contabeis 3101: falta nome"},
        // Codes that fit every column that keeps them: a unit is a product's SMALLINT too.
        {"[unidades]\n40000 | CAIXA", "recusado: unidades 40000 | CAIXA: código é um número de 1 a 32767: \"40000\""},
        {"[produtos]\n7 | GAZE | PACOTE | 40000", "recusado: produtos 7 | GAZE | PACOTE | 40000: unidade é um número de 1 a 32767: \"40000\""},
        {"[produtos]\n7 | GAZE | PACOTE | | remedio", "recusado: produtos 7 | GAZE | PACOTE |  | remedio: classe é medicamento, material, mat. especial, contraste, med. especial, ortese/protese, sintese/especial ou nao cobrar (ou o código, como 72140011): \"remedio\""},
        {"1 | SALA", "linha 1: linha fora de uma seção: 1 | SALA"},
        {"[planos]\n5 | UNIMED | 1 | 10", "recusado: plano 5: a tabela 10 não está cadastrada"},
        {"[planos]\n5 | UNIMED | 1", "recusado: planos 5 | UNIMED | 1: falta tabela de honorários"},
        {"[planos]\n5 | UNIMED | 1 | 10 | | | domicilio", "recusado: planos 5 | UNIMED | 1 | 10 |  |  | domicilio: atende ambulatório, emergência ou internamento: \"domicilio\""},
        {"[moedas]\n1 | REAL | um", "recusado: moedas 1 | REAL | um: valor em reais: \"um\" não é um número como 1.250,00 ou 85,50"},
    };
    // Some texts list every accepted value, such as the sections after [quartos] and the routes
    // after "venosa". Adding a section or a route changes the text expected here.
    for (const auto& c : casos)
        EXPECT_EQ(carrega(c.linha), QStringList{c.resultado}) << c.linha.toStdString();
    // A product needs both databases. Without the stock one it is refused whole, and the count of
    // MATMED below checks that the main database did not keep its half.
    EXPECT_EQ(carrega("[produtos]\n1 | DIPIRONA", false),
              QStringList{"recusado: produto 1: o banco do estoque não foi encontrado"});
    // MEDICOS is not in the list because the test itself put two rows there.
    for (const char* t : {"ALAS", "LEITOS", "GRUPOMED", "PACOTE1", "PACOTE2", "MARCACAO", "MATMED", "CONVENIO", "MOEDASTAB",
                          "TABELAHON", "ESPECIALIDADE", "TRIAGEM", "MATCOLETA", "CONTABIL"})
        EXPECT_EQ(conta(t), 0) << t;
}

TEST_F(Implantacao, aSlotByCpfTakesTheProcedureAndARunKeepsTheSlotsThereAlready)
{
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 5}, {"A_NOME", "ANA SOUZA"}, {"A_CPF", "52998224725"}});
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 77}, {"A_CODAMB", "10101012"}, {"A_NOME", "CONSULTA"}});
    // This slot stands at 08:20 on the day that hoje+2 names, with a STATUS other than the 1 that
    // loaded slots get, so a run that overwrote it would be noticed.
    support::insertRow(db(), "MARCACAO", {{"NUMERO", 900}, {"A_MEDICOS", 5}, {"DATA", kHoje.addDays(2)}, {"HORA", QTime(8, 20)}, {"STATUS", 2}});
    db().defaultTransaction().commit();
    // From 08:00 to 09:00 in steps of 20 minutes the slots start at 08:00, 08:20 and 08:40; none
    // starts at the end time. The one at 08:20 is there already, which leaves 2 new and 1
    // registered.
    EXPECT_EQ(carrega("[horarios]\n52998224725 | hoje+2 | 08:00 | 09:00 | 20 | 10101012"),
              QStringList{"incluído: horários de 52998224725 em 07/01/2027 (2 novos, 1 já cadastrados)"});
    // The code 10101012 is looked up in SERVICOS, and its CODIGOSERV, 77, goes to CODIGOPROC
    // beside the code itself.
    EXPECT_EQ(conta("MARCACAO", "A_MEDICOS = 5 AND STATUS = 1 AND CODIGOPROC = 77 AND CODIGOAMB = '10101012' AND HORA IN ('08:00', '08:40')"), 2);
    // Two new slots and the earlier one make 3, so 08:20 was not given a second row.
    EXPECT_EQ(conta("MARCACAO"), 3);
}

// The plan's kind decides whether it is private; a currency or a table it names must be
// there; a street is one row per postal code.
TEST_F(Implantacao, aPlanNamesWhatItChargesByAndAStreetIsOnePerPostalCode)
{
    // Tables 10 and 11 and currencies 1 and 2 exist for the plans to name; table 12 and currency 3
    // do not, and the cases for plan 22 rely on that.
    carrega("[tabelas]\n10 | CBHPM\n11 | TAXAS\n[moedas]\n1 | REAL | 1,00\n2 | CH | 0,55");
    // After the name a plan gives its kind, fee table, table of rates, currency and kinds of
    // attendance. Plan 20 leaves the rates empty and plan 21 the currency. Later cases repeat plan
    // 20 and the postal code with other data, so they must follow the ones that store them.
    const struct {
        QString linha;
        QString resultado;
    } casos[] = {
        {"[planos]\n20 | PARTICULAR | 13 | 10 | | 2 | ambulatório", "incluído: plano 20"},
        {"[planos]\n21 | SUS | 10 | 11 | 11 | | Emergência, internamento", "incluído: plano 21"},
        {"[planos]\n20 | OUTRO NOME | 1 | 11", "já cadastrado: plano 20"},
        {"[planos]\n22 | SEM MOEDA | 1 | 10 | | 3", "recusado: plano 22: a moeda 3 não está cadastrada"},
        {"[planos]\n22 | SEM TAXAS | 1 | 10 | 12", "recusado: plano 22: a tabela 12 não está cadastrada"},
        {"[ceps]\n40110-060 | ba | SALVADOR | CENTRO | AVENIDA SETE DE SETEMBRO", "incluído: CEP 40110060"},
        {"[ceps]\n40110060 | BA | SALVADOR", "já cadastrado: CEP 40110060"},
        {"[ceps]\n4011006 | BA | SALVADOR", "recusado: ceps 4011006 | BA | SALVADOR: CEP tem 8 algarismos, como 40110-060: \"4011006\""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(carrega(c.linha), QStringList{c.resultado}) << c.linha.toStdString();
    // Kind 13 gives PARTICULAR 'S' and kind 10, below, gives 'N'. Fields left empty and
    // attendances not named are stored as NULL. A_NOME still holds the first name, so the repeated
    // line with OUTRO NOME changed nothing.
    EXPECT_EQ(conta("CONVENIO", "CONVENIO = 20 AND FROMCONVENIO = 13 AND PARTICULAR = 'S' AND TABHON = 10 AND TABTAXA IS NULL "
                                "AND MOETABHON = 2 AND AMBULATORIO = 'X' AND EMERGENCIA IS NULL AND A_NOME = 'PARTICULAR'"), 1);
    EXPECT_EQ(conta("CONVENIO", "CONVENIO = 21 AND FROMCONVENIO = 10 AND PARTICULAR = 'N' AND MOETABHON IS NULL "
                                "AND AMBULATORIO IS NULL AND EMERGENCIA = 'X' AND INTERNAMENTO = 'X'"), 1);
    // The code is stored without its hyphen and the state in capitals. The second line, which had
    // no district or street, did not clear those of the first.
    EXPECT_EQ(conta("CEP", "CEP = '40110060' AND UFE_SG = 'BA' AND LOC_NO = 'SALVADOR' AND BAI_NO = 'CENTRO' "
                           "AND LOG_NO = 'AVENIDA SETE DE SETEMBRO'"), 1);
    // The last argument withholds the postal-code database. The refusal shows the code without its
    // hyphen and with its leading zero, so it is handled as text and not as a number.
    EXPECT_EQ(carrega("[ceps]\n01310-100 | SP | SAO PAULO", true, false),
              QStringList{"recusado: CEP 01310100: o banco de CEP não foi encontrado"});
    EXPECT_EQ(conta("CEP"), 1);
}

}  // namespace
