// The patient search list on a small register of patients: the searches as the user
// types, the other searches, the results its callers read and the painting of its rows.
#include <QBrush>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "RegistroFixture.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataGridModel.h"
#include "registry/xConsultaListaPac.h"

namespace registrotest {
namespace {

class ConsultaListaPacTest : public RegistroTest {
protected:
    void SetUp() override
    {
        RegistroTest::SetUp();
        CriaConsultaListaPac();
    }
    void TearDown() override
    {
        DestroiConsultaListaPac();
        CadastraPacienteDaLista() = {};
        LeFotoPaciente() = {};
        RegistroTest::TearDown();
    }

    static TConsultaListaPac& f() { return *ConsultaListaPac; }
    // The names listed, read as the grid reads them: without moving the cursor, which
    // only the user does.
    static QStringList nomes()
    {
        QStringList lista;
        db::DataSet& q = *ConsultaListaPac->Query1;
        if (!q.active())
            return lista;
        for (int i = 0; i < q.displayRowCount(); ++i)
            q.readDisplayRow(i, [&] { lista << q.field("A_NOME").asString(); });
        return lista;
    }

    // ANA, BRUNO, CARLA and DIANA, with documents, mothers and birth dates of their own.
    void quatro()
    {
        paciente(1, "ANA", {{"MATRICULA", "300"}, {"IDENTIDADE", "1111"}, {"MAE", "MAE DA ANA"}});
        paciente(2, "BRUNO", {{"MATRICULA", "100"}, {"IDENTIDADE", "2222"}, {"MAE", "MAE DO BRUNO"},
                              {"NASC", QDateTime(QDate(1980, 5, 17), QTime(0, 0))}});
        paciente(3, "CARLA", {{"MATRICULA", "200"}, {"IDENTIDADE", "3333"}});
        paciente(4, "DIANA", {{"MATRICULA", "050"}, {"IDENTIDADE", "4444"}});
    }
    void muitos(const QString& prefixo, int quantos, int desde = 1000)
    {
        for (int i = 0; i < quantos; ++i)
            paciente(desde + i, QStringLiteral("%1 %2").arg(prefixo).arg(i, 3, 10, QLatin1Char('0')));
    }
    void abreLista() { f().ShowModalParts(); }
};

TEST_F(ConsultaListaPacTest, silListaAteCemAPartirDeSil)
{
    paciente(1, "SANDRA");
    muitos("SILVA", 105);
    digita(f(), "SIL");
    const QStringList lista = nomes();
    ASSERT_EQ(lista.size(), 100);
    EXPECT_EQ(lista.first(), "SILVA 000");
    EXPECT_FALSE(lista.contains("SANDRA"));
    EXPECT_EQ(f().w_Busca->text(), "SIL");
}

TEST_F(ConsultaListaPacTest, enterBuscaNoProximoTique)
{
    quatro();
    f().w_Busca->setText("CARLA");
    f().Timer1Timer();
    EXPECT_FALSE(f().Query1->active());
    QTest::keyClick(f().w_Busca, Qt::Key_Return);
    f().Timer1Timer();
    EXPECT_EQ(nomes(), (QStringList{"CARLA", "DIANA"}));
    EXPECT_FALSE(f().w_Stado);

    // Enter searches again with the same text: a row stored meanwhile shows up.
    paciente(9, "CARLOS");
    QTest::keyClick(f().w_Busca, Qt::Key_Return);
    f().Timer1Timer();
    EXPECT_EQ(nomes(), (QStringList{"CARLA", "CARLOS", "DIANA"}));
}

TEST_F(ConsultaListaPacTest, parcialComCuringasEDuzentasLinhas)
{
    muitos("ANA DE SOUZA LIMA XAVIER", 205);
    paciente(1, "ANA DE SOUZA");
    paciente(2, "MARIA ANA DA SOUZA E LIMA XAVIER");
    f().w_BuscaParcial->setChecked(true);
    digita(f(), "ANA DE SOUZA LIMA XAVIER");
    EXPECT_EQ(f().condicaoAtual().parametros.value("BUSCA").toString(), "%ANA%%DE%%SOUZA%%LIMA XAVIER%");
    const QStringList lista = nomes();
    EXPECT_EQ(lista.size(), 200);
    EXPECT_FALSE(lista.contains("ANA DE SOUZA"));
}

// The partial search reads its candidates through the words of the names
// (PACIENTEPALAVRAS) or a piece of three letters of the text (PACIENTETRECHO); what it
// lists is what a reading of every patient lists, also after a name changed or a patient
// went away.
TEST_F(ConsultaListaPacTest, parcialListaOQueATabelaInteiraLista)
{
    paciente(1, "JOSE DE SOUZA");
    paciente(2, "MARIA SOUZA");
    paciente(3, "SOUZANA LIMA");
    paciente(4, "JOSE SANTOS");
    paciente(5, "ANA MARIA DE JESUS");
    // Past the six words a name keeps apart: found by its last word too.
    paciente(6, "ANA BEATRIZ CLARA DIANA ELISA FABIANA GUEDES");
    const auto acha = [](const char* texto) {
        digita(f(), texto);
        return nomes();
    };
    const auto leitura = [] {
        const QString sql = f().Query1->sql().text();
        return sql.contains("PACIENTEPALAVRAS") ? "palavras" : sql.contains("PACIENTETRECHO") ? "trecho" : "tabela";
    };
    const auto altera = [this](const QString& sql) {
        db::exec(db(), sql);
        db().defaultTransaction().commitRetaining();
    };
    f().w_BuscaParcial->setChecked(true);
    const struct {
        const char* texto;
        QStringList nomes;
        const char* leitura;
    } casos[] = {
        {"SOUZA", {"JOSE DE SOUZA", "MARIA SOUZA", "SOUZANA LIMA"}, "palavras"},
        {"MARIA SOU", {"MARIA SOUZA"}, "palavras"},
        {"jose", {"JOSE DE SOUZA", "JOSE SANTOS"}, "palavras"},     // typed in lower case
        {"ANA DE JES", {"ANA MARIA DE JESUS"}, "palavras"},
        {"%S_UZA%", {"JOSE DE SOUZA", "MARIA SOUZA", "SOUZANA LIMA"}, "palavras"},  // the user's wildcards
        {"UZANA LI", {"SOUZANA LIMA"}, "palavras"},                 // inside a word, across a blank
        {"GUEDES", {"ANA BEATRIZ CLARA DIANA ELISA FABIANA GUEDES"}, "palavras"},
        {"SA", {"ANA BEATRIZ CLARA DIANA ELISA FABIANA GUEDES", "JOSE SANTOS"}, "tabela"},  // too short for a word
        {"XYZ", {}, "palavras"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(acha(c.texto), c.nomes);
        EXPECT_STREQ(leitura(), c.leitura);
    }
    altera("UPDATE PACIENTE SET A_NOME = 'MARIA QUEIROZ' WHERE CODIGOPAC = 2");
    EXPECT_EQ(acha("QUEIROZ"), QStringList{"MARIA QUEIROZ"});
    EXPECT_EQ(acha("SOUZA"), (QStringList{"JOSE DE SOUZA", "SOUZANA LIMA"}));
    altera("DELETE FROM PACIENTE WHERE CODIGOPAC = 3");
    EXPECT_EQ(acha("SOUZANA"), QStringList{});
    altera("UPDATE PACIENTE SET CODIGOPAC = 30 WHERE CODIGOPAC = 4");
    EXPECT_EQ(acha("SANTOS"), QStringList{"JOSE SANTOS"});
}

// Words many names hold, together or with rare ones: the search asks the indexes only for
// the parts that narrow it, walks the names in order when many hold them all and sorts
// the few when few do; what it lists is what the LIKE lists over every patient, a name
// longer than its word columns included.
TEST_F(ConsultaListaPacTest, parcialDePalavrasComunsListaOQueOLikeLista)
{
    const QStringList primeiros{"ANA", "BRUNO", "CARLA", "JOSE"};
    const QStringList meios{"MARIA", "PAULO", "CLARA", "PEDRO", "LUIZA", "RAFAEL", "SOFIA", "TIAGO", "VERA", "CAIO"};
    QStringList sobrenomes{"SILVA", "SANTOS"};
    for (char a = 'A'; sobrenomes.size() < 50; ++a)
        for (char b = 'A'; b <= 'Z' && sobrenomes.size() < 50; ++b)
            sobrenomes << QStringLiteral("Z%1%2ES").arg(QLatin1Char(a)).arg(QLatin1Char(b));
    int codigo = 1;
    for (const QString& p : primeiros)
        for (const QString& m : meios)
            for (const QString& s : sobrenomes)
                paciente(codigo++, p + ' ' + m + ' ' + s);
    // Past the first 2,000 patients, the names the indexes are asked for.
    paciente(3001, "ANA CLARA GUEDES");
    paciente(3002, "ANA GUEDES CLARA");
    paciente(3003, "BEATRIZ CLARA DIANA ELISA FABIANA HELENA GUEDES");
    const auto comoOLike = [this] {
        db::Statement st(db());
        st.setSql("SELECT FIRST 200 A_NOME FROM PACIENTE WHERE A_NOME LIKE :P ORDER BY A_NOME");
        st.param("P").setValue(f().condicaoAtual().parametros.value("BUSCA"));
        st.execute();
        QStringList lista;
        while (st.next())
            lista << st.value(0).toString();
        return lista;
    };
    f().w_BuscaParcial->setChecked(true);
    const struct {
        const char* texto;
        int linhas;
        bool ordenaDepois;        // few names hold every part
        const char* pelosIndices;  // for each part, whether the indexes are asked for it
    } casos[] = {
        {"JOSE SILVA", 10, false, "11"},
        {"JOSE MARIA", 50, false, "11"},
        {"MARIA SANTOS", 4, false, "11"},
        {"ZAA AES", 0, false, "10"},   // every holder of the first holds the second
        {"CLARA GUEDES", 2, true, "01"},
        {"JOSE CLARA GUEDES", 0, true, "001"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        digita(f(), c.texto);
        const QStringList lista = nomes();
        EXPECT_EQ(lista, comoOLike());
        EXPECT_EQ(lista.size(), c.linhas);
        const QString sql = f().Query1->sql().text();
        EXPECT_TRUE(sql.contains("PACIENTEPALAVRAS"));
        EXPECT_EQ(sql.contains("W.A_NOME || ''"), c.ordenaDepois);
        for (int i = 0; c.pelosIndices[i]; ++i)
            EXPECT_EQ(sql.contains(QStringLiteral("W.P1 IN (:PW%1_").arg(i)), c.pelosIndices[i] == '1') << i;
    }
}

// Two words many names hold, in every column of words, one of them inside two words
// (MARIA, MARIANA), more than the list shows: the names read up to where the first 200
// end are the LIKE's first 200, with a name past the word columns, a name holding the part
// twice, and names equal at the end of the list among them.
TEST_F(ConsultaListaPacTest, parcialDeDuasPalavrasComunsMostraOsPrimeirosComoOLike)
{
    const QStringList primeiros{"ANA", "BRUNA", "MARIA", "PAULA"};
    const QStringList meios{"MARIA", "MARIANA", "TERESA"};
    const QStringList ultimos{"SILVA", "DA SILVA", "SANTOS", "SILVA MARIA", "SOUZA"};
    int codigo = 1;
    for (int i = 0; i < 600; ++i)
        paciente(codigo++, QStringLiteral("%1 %2 %3 %4")
                               .arg(primeiros.at(i % 4), meios.at(i / 4 % 3), ultimos.at(i / 12 % 5))
                               .arg(QStringList{"FILHO", "NETO", "JUNIOR", "SOBRINHO"}.at(i / 60 % 4)));
    paciente(codigo++, "AAA BEATRIZ CLARA DIANA ELISA FABIANA MARIA SILVA");
    paciente(codigo++, "ABEL MARIA CLARA MARIANA SILVA");
    // Later in the alphabet, names of neither word: the first matches come early enough
    // among the registry's names, and often enough from its first names on, to be read a
    // stretch at a time.
    for (int i = 0; i < 1400; ++i)
        paciente(codigo++, QStringLiteral("ZULEICA %1 XAVIER").arg(i, 3, 10, QLatin1Char('0')));
    const auto comoOLike = [this](const QString& padrao) {
        db::Statement st(db());
        st.setSql("SELECT FIRST 200 A_NOME FROM PACIENTE WHERE A_NOME LIKE :P ORDER BY A_NOME");
        st.param("P").setValue(padrao);
        st.execute();
        QStringList lista;
        while (st.next())
            lista << st.value(0).toString();
        return lista;
    };
    f().w_BuscaParcial->setChecked(true);
    for (const char* texto : {"MARIA SILVA", "MARIA DA SILVA", "SILVA MARIA", "MARIA SANTOS"}) {
        SCOPED_TRACE(texto);
        digita(f(), texto);
        const QStringList lista = nomes();
        EXPECT_EQ(lista, comoOLike(f().condicaoAtual().parametros.value("BUSCA").toString()));
        if (QString::fromLatin1(texto) == "MARIA SILVA") {
            EXPECT_EQ(lista.size(), 200);
            EXPECT_EQ(lista.first(), "AAA BEATRIZ CLARA DIANA ELISA FABIANA MARIA SILVA");
            EXPECT_EQ(lista.count("ABEL MARIA CLARA MARIANA SILVA"), 1);
            EXPECT_TRUE(f().Query1->sql().text().contains("P.CODIGOPAC IN"));
        }
    }
}

// Two words many names hold, whose common holders come one in three names from the
// start of the alphabet: the list's last name falls far into the registry, so the names
// are walked in order rather than read a stretch at a time, and the list is exactly the
// first 200 names holding both, neither those holding only one.
TEST_F(ConsultaListaPacTest, parcialDeDuasPalavrasQueAcabaLongeAndaPelosNomesEListaSoQuemTemAsDuas)
{
    QStringList ambas;
    for (int i = 0; i < 2100; ++i) {
        const QString fim = QStringList{"SILVA SANTOS", "SILVA", "SANTOS"}.at(i % 3);
        const QString nome = QStringLiteral("PACIENTE %1 %2").arg(i, 4, 10, QLatin1Char('0')).arg(fim);
        paciente(i + 1, nome);
        if (i % 3 == 0 && ambas.size() < 200)
            ambas << nome;
    }
    f().w_BuscaParcial->setChecked(true);
    digita(f(), "SILVA SANTOS");
    EXPECT_EQ(nomes(), ambas);
    const QString sql = f().Query1->sql().text();
    EXPECT_TRUE(sql.contains("PACIENTEPALAVRAS"));
    EXPECT_FALSE(sql.contains("P.CODIGOPAC IN"));
}

TEST_F(ConsultaListaPacTest, parcialAchaAPalavraNovaDeOutraEstacao)
{
    paciente(1, "JOSE SANTOS");
    db::exec(db(), "INSERT INTO PACIENTE (CODIGOPAC, A_NOME) VALUES (2, 'JOSE ZEBEDEU')");
    db().defaultTransaction().rollbackRetaining();
    {
        auto outra = secondConnection();
        db::exec(*outra, "INSERT INTO PACIENTE (CODIGOPAC, A_NOME) VALUES (3, 'ANA ZEBEDEU')");
        outra->defaultTransaction().commit();
    }
    db().defaultTransaction().commitRetaining();
    f().w_BuscaParcial->setChecked(true);
    digita(f(), "ZEBEDEU");
    EXPECT_EQ(nomes(), QStringList{"ANA ZEBEDEU"});
}

TEST_F(ConsultaListaPacTest, algarismosBuscamOCPFMasNaoNaBuscaFonetica)
{
    paciente(1, "ZECA", {{"A_CPF", "12345678909"}});
    paciente(2, "ANA", {{"A_CPF", "98765432100"}});
    digita(f(), "12345678909");
    EXPECT_EQ(nomes(), QStringList{"ZECA"});
    f().CheckFonetica->setChecked(true);
    f().Pesquisa();
    EXPECT_TRUE(nomes().isEmpty());
}

TEST_F(ConsultaListaPacTest, foneticaAchaAsChavesQueContemOSom)
{
    paciente(1, "PAULO DE SOUSA");
    paciente(2, "MARIA SOUZA");
    paciente(3, "JOSE SANTOS");
    paciente(4, "JABUTI");
    f().CheckFonetica->setChecked(true);
    digita(f(), "SOUZA");
    EXPECT_EQ(nomes(), (QStringList{"MARIA SOUZA", "PAULO DE SOUSA"}));
    // Read through the pieces of the stored keys, which follow a key that changes.
    EXPECT_TRUE(f().Query1->sql().text().contains("PACIENTEFONETICATRECHO"));
    // One or two letters are only lower-cased: "ab", found inside "jabuta".
    digita(f(), "AB");
    EXPECT_EQ(f().condicaoAtual().parametros.value("BUSCA").toString(), "%ab%");
    EXPECT_EQ(nomes(), QStringList{"JABUTI"});
    db::exec(db(), QStringLiteral("UPDATE PACIENTE SET A_NOME = 'MARIA SANTOS', NOMEFONETICO = '%1' WHERE CODIGOPAC = 2")
                       .arg(GeraFonetica("MARIA SANTOS")));
    db().defaultTransaction().commitRetaining();
    digita(f(), "SOUZA");
    EXPECT_EQ(nomes(), QStringList{"PAULO DE SOUSA"});
}

// A sound of two words walks the holders of its least held piece, here where the words
// meet, and lists what the key's LIKE lists.
TEST_F(ConsultaListaPacTest, foneticaDeDuasPalavrasAndaPeloTrechoMenosComum)
{
    int codigo = 1;
    for (const char* nome : {"LUIS SILVA", "LUIS SANTOS", "LUIS DOS SANTOS", "JOSE SANTOS", "LUISA SANTOS",
                             "MARIA SANTOS", "ANA SANTOS", "LUIZ COSTA"})
        paciente(codigo++, nome);
    f().CheckFonetica->setChecked(true);
    digita(f(), "LUIS SANTOS");
    EXPECT_EQ(nomes(), (QStringList{"LUIS DOS SANTOS", "LUIS SANTOS"}));
    EXPECT_EQ(f().Query1->param("TRECHO").value().toString(), "ssa");
}

TEST_F(ConsultaListaPacTest, curingaDoUsuarioNaoTemLimite)
{
    muitos("SILVA", 120);
    digita(f(), "%SILVA%");
    EXPECT_EQ(nomes().size(), 120);
    EXPECT_EQ(f().condicaoAtual().limite, 0);
}

TEST_F(ConsultaListaPacTest, militarLimitaPelaMatriculaDaLinhaEscolhida)
{
    DestroiConsultaListaPac();
    empresa({{"TIPOEMPRESA", "4"}});
    CriaConsultaListaPac();
    EXPECT_EQ(f().LabelIdentidade->text(), "NIP");
    quatro();
    digita(f(), "A");
    ASSERT_EQ(nomes(), (QStringList{"ANA", "BRUNO", "CARLA", "DIANA"}));

    // The user stands on CARLA with the focus outside the name box.
    f().Query1->next();
    f().Query1->next();
    EXPECT_EQ(f().xMatricula, "200");
    EXPECT_EQ(f().w_Busca1->text(), "200");
    EXPECT_EQ(f().w_Busca->text(), "CARLA");
    digita(f(), "A");
    EXPECT_EQ(nomes(), (QStringList{"ANA", "CARLA"}));

    // Entering the name box removes the bound.
    QFocusEvent entrada(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(f().w_Busca, &entrada);
    EXPECT_TRUE(f().xMatricula.isEmpty());
    f().Pesquisa();
    EXPECT_EQ(nomes(), (QStringList{"ANA", "BRUNO", "CARLA", "DIANA"}));
}

TEST_F(ConsultaListaPacTest, foraDoMilitarAMudancaDeLinhaEscreveNomeEIdentidade)
{
    quatro();
    digita(f(), "A");
    f().Query1->next();
    EXPECT_EQ(f().w_Busca->text(), "BRUNO");
    EXPECT_EQ(f().w_Busca1->text(), "2222");
    EXPECT_TRUE(f().xMatricula.isEmpty());
    // With "Busca Parcial" the typed pattern stays.
    f().w_BuscaParcial->setChecked(true);
    digita(f(), "AR");
    f().Query1->next();
    EXPECT_EQ(f().w_Busca->text(), "AR");
}

TEST_F(ConsultaListaPacTest, setasNaCaixaDoNomeAndamNaLista)
{
    quatro();
    digita(f(), "A");
    QTest::keyClick(f().w_Busca, Qt::Key_Down);
    EXPECT_EQ(f().Query1->field("A_NOME").asString(), "BRUNO");
    EXPECT_EQ(f().w_Busca->text(), "BRUNO");
    EXPECT_TRUE(f().w_Stado);   // the next tick searches from BRUNO on
    QTest::keyClick(f().w_Busca, Qt::Key_Up);
    EXPECT_EQ(f().w_Busca->text(), "ANA");

    digita(f(), "%A%");
    QTest::keyClick(f().w_Busca, Qt::Key_Down);
    EXPECT_EQ(f().w_Busca->text(), "%A%");
}

TEST_F(ConsultaListaPacTest, fimEscEFecharDaoDoisSemIncluir)
{
    const std::function<void(TConsultaListaPac&)> saidas[] = {
        [](TConsultaListaPac& l) { l.BitBtn2->click(); },
        [](TConsultaListaPac& l) { QTest::keyClick(l.w_Busca, Qt::Key_Escape); },
        [](TConsultaListaPac& l) { l.close(); },
    };
    for (const auto& sai : saidas) {
        f().Incluir = true;
        modal.answer<TConsultaListaPac>([&](TConsultaListaPac& l) {
            EXPECT_FALSE(l.Incluir);
            EXPECT_TRUE(l.Timer1->isActive());
            sai(l);
        });
        EXPECT_EQ(f().ShowPaciente(), 2);
        EXPECT_FALSE(f().Incluir);
        EXPECT_FALSE(f().Timer1->isActive());
    }
}

TEST_F(ConsultaListaPacTest, okPosicionaOPacienteCompartilhado)
{
    quatro();
    modal.answer<TConsultaListaPac>([](TConsultaListaPac& l) {
        EXPECT_EQ(l.windowTitle(), "Lista de Pacientes");
        digita(l, "CARLA");
        l.BitBtn1->click();
    });
    EXPECT_EQ(f().ShowPaciente(), 1);
    EXPECT_EQ(f().CodigoPacNo(), 3);
    EXPECT_EQ(f().MatriculaPacNo(), "200");
    EXPECT_EQ(Dados->Paciente->field("CODIGOPAC").asInteger(), 3);
}

TEST_F(ConsultaListaPacTest, okNaListaVaziaDaUmComCodigoZeroEOPacienteParado)
{
    quatro();
    Dados->FixaPaciente("2");
    modal.answer<TConsultaListaPac>([](TConsultaListaPac& l) {
        digita(l, "ZZZ");
        l.BitBtn1->click();
    });
    EXPECT_EQ(f().ShowPaciente(), 1);
    EXPECT_EQ(f().CodigoPacNo(), 0);
    EXPECT_TRUE(f().MatriculaPacNo().isEmpty());
    EXPECT_EQ(Dados->Paciente->field("CODIGOPAC").asInteger(), 2);
}

TEST_F(ConsultaListaPacTest, novaExibicaoListaOsCemPrimeirosDeA)
{
    paciente(1, "123 SEM NOME");
    muitos("BETO", 130);
    modal.answer<TConsultaListaPac>([](TConsultaListaPac& l) {
        digita(l, "%BETO%");
        EXPECT_EQ(nomes().size(), 130);
        l.BitBtn2->click();
    });
    f().ShowPaciente();
    modal.answer<TConsultaListaPac>([](TConsultaListaPac& l) {
        EXPECT_EQ(nomes().size(), 100);
        EXPECT_EQ(nomes().first(), "BETO 000");
        EXPECT_TRUE(l.w_Busca->text().isEmpty());
        l.BitBtn2->click();
    });
    f().ShowPaciente();
}

TEST_F(ConsultaListaPacTest, teclaInicialPreencheONomeEAgendaABusca)
{
    quatro();
    f().TeclaInicial = "C";
    modal.answer<TConsultaListaPac>([](TConsultaListaPac& l) {
        EXPECT_EQ(l.w_Busca->text(), "C");
        EXPECT_TRUE(l.w_Stado);
        for (int i = 0; i < 11; ++i)
            l.Timer1Timer();
        EXPECT_EQ(nomes(), (QStringList{"CARLA", "DIANA"}));
        return 2;
    });
    f().ShowPaciente();
}

TEST_F(ConsultaListaPacTest, cadastrarEntregaONomeAoCadastro)
{
    modal.answer<TConsultaListaPac>([](TConsultaListaPac& l) {
        EXPECT_FALSE(l.btnCadastrar->isEnabled());
        return 2;
    });
    f().ShowPaciente();

    QString recebido;
    CadastraPacienteDaLista() = [&](const QString& nome) {
        EXPECT_EQ(StatusInclusao(), "Cad_CPSIncluir");
        recebido = nome;
    };
    StatusInclusao() = QStringLiteral("Gravou Registro");
    modal.answer<TConsultaListaPac>([](TConsultaListaPac& l) {
        EXPECT_TRUE(StatusInclusao().isEmpty());
        ASSERT_TRUE(l.btnCadastrar->isEnabled());
        l.w_Busca->setText("maria nova");
        l.btnCadastrar->click();
    });
    EXPECT_EQ(f().ShowPaciente(), 2);
    EXPECT_TRUE(f().Incluir);
    EXPECT_EQ(recebido, "MARIA NOVA");
    EXPECT_EQ(Dados->cadastrar_paciente, "S");
}

TEST_F(ConsultaListaPacTest, incluirNomeDevolveONomeDigitado)
{
    f().IncluirSomenteNome = false;
    f().btnIncluirNome->show();
    modal.answer<TConsultaListaPac>([](TConsultaListaPac& l) {
        l.w_Busca->setText("JOAO SEM CADASTRO");
        l.btnIncluirNome->click();
    });
    EXPECT_EQ(f().ShowPaciente(), 2);
    EXPECT_TRUE(f().IncluirSomenteNome);
    EXPECT_FALSE(f().Incluir);
    EXPECT_EQ(f().w_Busca->text(), "JOAO SEM CADASTRO");
}

TEST_F(ConsultaListaPacTest, buscasPorDocumentoMaeENascimento)
{
    quatro();
    struct Caso {
        QLineEdit* caixa;
        QPushButton* botao;
        const char* texto;
        const char* achado;
    };
    const Caso casos[] = {
        {f().w_Busca1, f().BuscarIdentidade, "3333  ", "CARLA"},
        {f().Edit1, f().BuscarMatricula, "050", "DIANA"},
        {f().Edit2, f().BuscarMae, "MAE DA ANA", "ANA"},
    };
    for (const Caso& c : casos) {
        f().Timer1->start();
        c.caixa->setText(QString::fromUtf8(c.texto));
        c.botao->click();
        EXPECT_EQ(nomes(), QStringList{QString::fromUtf8(c.achado)}) << c.texto;
        EXPECT_EQ(f().w_Busca->text(), QString::fromUtf8(c.achado));
        EXPECT_FALSE(f().Timer1->isActive());
        EXPECT_EQ(f().condicaoAtual().limite, 100);
        c.caixa->clear();
    }
    EXPECT_EQ(f().xMatricula, "050");

    QTest::keyClicks(f().w_Nasc, "17051980");
    f().BuscarNasc->click();
    EXPECT_EQ(nomes(), QStringList{"BRUNO"});

    // Enter in the identity box searches too; an empty box searches nothing.
    f().w_Busca1->setText("1111");
    QTest::keyClick(f().w_Busca1, Qt::Key_Return);
    EXPECT_EQ(nomes(), QStringList{"ANA"});
    f().Edit2->setText("   ");
    f().BuscarMae->click();
    EXPECT_EQ(nomes(), QStringList{"ANA"});
}

TEST_F(ConsultaListaPacTest, dataInvalidaAvisaENaoBusca)
{
    quatro();
    digita(f(), "A");
    f().w_Nasc->clear();
    QTest::keyClicks(f().w_Nasc, "31021980");
    dialogs.expect(ui::Error, "'31/02/1980' não é uma data válida");
    f().BuscarNasc->click();
    EXPECT_EQ(nomes().size(), 4);
}

TEST_F(ConsultaListaPacTest, celulaDoNomeEmTresLinhasETelefonesPelaMascara)
{
    paciente(1, "ANA BEATRIZ", {{"NASC", QDateTime(QDate(1980, 5, 17), QTime(0, 0))}, {"SEXO", "F"}, {"IDENTIDADE", "123"},
                                {"MAE", "ANA DE SOUZA"}, {"TELEFONE", "71987654321"}, {"CELULAR", "71-91234567"}});
    paciente(2, "BRUNO INATIVO", {{"ATIVO", "N"}});
    digita(f(), "A");
    const QList<LinhaCartao> nome = f().Cartao(0, "A_NOME", false);
    ASSERT_EQ(nome.size(), 3);
    EXPECT_EQ(nome[0].texto, "ANA BEATRIZ ");
    EXPECT_EQ(nome[1].texto, "Nascimento:17/05/1980 Sexo: F CI:123");
    EXPECT_EQ(nome[1].topo, 16);
    EXPECT_EQ(nome[2].texto, "Mãe: ANA DE SOUZA");
    EXPECT_EQ(nome[2].topo, 32);
    EXPECT_EQ(nome[0].cor, QColor(Qt::black));
    const QList<LinhaCartao> fones = f().Cartao(0, "TEL", false);
    ASSERT_EQ(fones.size(), 2);
    EXPECT_EQ(fones[0].texto, "(71)98765-4321 ");
    EXPECT_EQ(fones[1].texto, "(71)91234-567");
    EXPECT_EQ(f().Cartao(1, "A_NOME", false)[0].cor, QColor(Qt::red));
    // The plain cells too.
    ui::DataGridModel& modelo = *f().Grade->gridModel();
    EXPECT_EQ(modelo.data(modelo.index(1, 3), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_EQ(modelo.data(modelo.index(0, 3), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
}

TEST_F(ConsultaListaPacTest, fotoDoBancoPadraoOuNada)
{
    quatro();
    digita(f(), "A");
    // Without a reader every row shows the default picture.
    const QImage padrao = f().Foto(0, "PRONTUARIO");
    EXPECT_FALSE(padrao.isNull());
    EXPECT_TRUE(f().Foto(0, "A_NOME").isNull());

    QImage foto(10, 12, QImage::Format_RGB32);
    foto.fill(Qt::green);
    LeFotoPaciente() = [&](qint64 codigo) -> std::optional<QImage> {
        if (codigo == 1)
            return foto;
        if (codigo == 2)
            return QImage();   // stored but unreadable
        return std::nullopt;
    };
    f().Pesquisa();
    EXPECT_EQ(f().Foto(0, "PRONTUARIO"), foto);
    EXPECT_TRUE(f().Foto(1, "PRONTUARIO").isNull());
    EXPECT_EQ(f().Foto(2, "PRONTUARIO"), padrao);
}

}  // namespace
}  // namespace registrotest
