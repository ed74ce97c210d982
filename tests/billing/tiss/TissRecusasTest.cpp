// What a health plan's checker would refuse never leaves as a message: the values the
// agency's schema refuses and the characters the file's encoding cannot hold are named by
// guide and field, the file is set aside, and nothing is invented in their place.
#include "TissLoteFixture.h"

namespace tisstest {
namespace {
namespace WS_UNIDADE {

class Recusas : public TissLote {
protected:
    Recusas() { tiss.XMLConfig.versionXSD = v3_05_00; }

    // The batch of one SP/SADT guide after `altera`; the clerk's errors.
    QStringList recusas(const std::function<void()>& altera)
    {
        preencheSADT();
        altera();
        RegistraCaixas caixas;
        escreveLote([this] { escreveSADT(); });
        EXPECT_FALSE(tiss.XMLisValid());
        EXPECT_TRUE(tiss.XMLConfig.fileName.endsWith(QStringLiteral(".recusado"))) << tiss.XMLConfig.fileName.toStdString();
        EXPECT_EQ(caixas.textos.size(), 1u);
        // Even the file set aside carries the hash the plan would compute of it.
        const HashPelaRegra hash = hashPelaRegra(tiss.XMLConfig.fileName);
        EXPECT_FALSE(hash.escrito.isEmpty());
        EXPECT_EQ(hash.escrito, hash.calculado);
        return tiss.getErrosLegiveis();
    }
};

TEST_F(Recusas, valuesTheSchemaRefusesAreNamedByGuideAndField)
{
    const struct {
        const char* caso;
        std::function<void(TguiaSP_SADT&)> altera;
        QString esperado;
    } casos[] = {
        {"carteira vazia", [](TguiaSP_SADT& g) { g.dadosBeneficiario.numeroCarteira.clear(); },
         QStringLiteral("Guia G-100: o campo numeroCarteira é obrigatório.")},
        {"registro ANS vazio", [](TguiaSP_SADT& g) { g.cabecalhoGuia.registroANS.clear(); },
         QStringLiteral("Guia G-100: o campo registroANS é obrigatório.")},
        {"procedimento de 13 dígitos",
         [](TguiaSP_SADT& g) { g.outrasDespesas.servicosExecutados.codigoProcedimento = QStringLiteral("1234567890123"); },
         QStringLiteral("Guia G-100: o campo codigoProcedimento tem 13 caracteres; o máximo é 10.")},
        {"nome de 90 letras", [](TguiaSP_SADT& g) { g.dadosBeneficiario.nomeBeneficiario = QString(90, QLatin1Char('a')); },
         QStringLiteral("Guia G-100: o campo nomeBeneficiario tem 90 caracteres; o máximo é 70.")},
        {"valor de 11 dígitos", [](TguiaSP_SADT& g) { g.valorTotal.valorTotalGeral = util::Currency::parse(QStringLiteral("12345678901")); },
         QStringLiteral("Guia G-100: o campo valorTotalGeral tem mais dígitos que os 10 permitidos.")},
        {"estado XX", [](TguiaSP_SADT& g) { g.dadosSolicitante.profissionalSolicitante.UF = QStringLiteral("XX"); },
         QStringLiteral("Guia G-100: o campo UF não aceita o valor \"XX\".")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QStringList erros = recusas([&] { c.altera(sadt()); });
        EXPECT_TRUE(erros.contains(c.esperado)) << erros.join(QLatin1Char('|')).toStdString();
    }
}

// An amount is stored at the cent: one with more places is refused, not rounded into a
// message that would then bill another amount than the account.
TEST_F(Recusas, anAmountBeyondTheCentIsRefusedNamingTheGuideAndTheField)
{
    const struct {
        const char* campo;
        std::function<void(TguiaSP_SADT&)> altera;
    } casos[] = {
        {"valorTotalGeral", [](TguiaSP_SADT& g) { g.valorTotal.valorTotalGeral = valor("42.0456"); }},
        {"valorMateriais", [](TguiaSP_SADT& g) { g.valorTotal.valorMateriais = valor("42.0456"); }},
        {"valorTotal", [](TguiaSP_SADT& g) { g.outrasDespesas.servicosExecutados.valorTotal = valor("42.0456"); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        const QStringList erros = recusas([&] { c.altera(sadt()); });
        EXPECT_TRUE(erros.contains(
            QStringLiteral("Guia G-100: o campo %1 tem o valor 42.0456, com mais casas que os centavos.").arg(QLatin1String(c.campo))))
            << erros.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(conteudo(tiss.XMLConfig.fileName).contains("42.05"));
    }
}

// A line break, a tabulation or another control character inside a value is refused with
// its field: dropped, it would change the text behind the clerk; kept, the plan's hash of
// the parsed text would differ from the one the message carries.
TEST_F(Recusas, controlCharactersInAValueAreRefusedWithTheirField)
{
    const struct {
        const char* caso;
        std::function<void(TguiaSP_SADT&)> altera;
        QString esperado;
    } casos[] = {
        {"nome em duas linhas", [](TguiaSP_SADT& g) { g.dadosBeneficiario.nomeBeneficiario = QStringLiteral("maria\njoão"); },
         QStringLiteral("Guia G-100: o campo nomeBeneficiario contém uma quebra de linha, que a mensagem não aceita.")},
        {"observação em duas linhas", [](TguiaSP_SADT& g) { g.observacao = QStringLiteral("retorno\r\nem 30 dias"); },
         QStringLiteral("Guia G-100: o campo observacao contém uma quebra de linha, que a mensagem não aceita.")},
        {"tabulação", [](TguiaSP_SADT& g) { g.dadosSolicitacao.indicacaoClinica = QStringLiteral("dor\tlombar"); },
         QStringLiteral("Guia G-100: o campo indicacaoClinica contém uma tabulação, que a mensagem não aceita.")},
        {"controle", [](TguiaSP_SADT& g) { g.dadosBeneficiario.nomeBeneficiario = QStringLiteral("linha\x01" "dois"); },
         QStringLiteral("Guia G-100: o campo nomeBeneficiario contém o caractere de controle U+0001, que a mensagem não aceita.")},
        {"número com retorno", [](TguiaSP_SADT& g) { g.cabecalhoGuia.guiaPrincipal = QStringLiteral("G-\r99"); },
         QStringLiteral("Guia G-100: o campo guiaPrincipal contém uma quebra de linha, que a mensagem não aceita.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QStringList erros = recusas([&] { c.altera(sadt()); });
        EXPECT_TRUE(erros.contains(c.esperado)) << erros.join(QLatin1Char('|')).toStdString();
        const QByteArray texto = conteudo(tiss.XMLConfig.fileName);
        EXPECT_FALSE(texto.contains('\t') || texto.contains('\x01') || texto.contains(">\n") || texto.contains("\r\nEM"));
    }
}

// What the schema lets pass and a plan refuses all the same, named by guide and field.
TEST_F(Recusas, aGuideThatDisagreesWithItselfIsRefused)
{
    const struct {
        const char* caso;
        std::function<void(TguiaSP_SADT&)> altera;
        QString esperado;
    } casos[] = {
        {"quantidade negativa", [](TguiaSP_SADT& g) { g.outrasDespesas.servicosExecutados.quantidadeExecutada = valor("-1"); },
         QStringLiteral("Guia G-100: o campo quantidadeExecutada tem o valor negativo -1.00.")},
        {"preço negativo", [](TguiaSP_SADT& g) { g.outrasDespesas.servicosExecutados.valorUnitario = valor("-4"); },
         QStringLiteral("Guia G-100: o campo valorUnitario tem o valor negativo -4.00.")},
        {"valor negativo", [](TguiaSP_SADT& g) { g.outrasDespesas.servicosExecutados.valorTotal = valor("-6"); },
         QStringLiteral("Guia G-100: o campo valorTotal tem o valor negativo -6.00.")},
        {"despesa que termina antes de começar",
         [](TguiaSP_SADT& g) { g.outrasDespesas.servicosExecutados.horaFinal = QTime(8, 0); },
         QStringLiteral("Guia G-100: a despesa 70000001 termina (horaFinal 08:00:00) antes de começar (horaInicial 09:00:00).")},
        {"parte que não soma os itens", [](TguiaSP_SADT& g) { g.valorTotal.valorMateriais = valor("7"); },
         QStringLiteral("Guia G-100: o campo valorMateriais (7.00) não confere com a soma dos itens da guia (6.00).")},
        {"total que não soma as partes", [](TguiaSP_SADT& g) { g.valorTotal.valorTotalGeral = valor("55.37"); },
         QStringLiteral("Guia G-100: o campo valorTotalGeral (55.37) não confere com a soma das partes (55.38).")},
        {"total zero com itens", [](TguiaSP_SADT& g) { g.valorTotal = TguiaValorTotal(); },
         QStringLiteral("Guia G-100: o campo valorProcedimentos (0.00) não confere com a soma dos itens da guia (49.38).")},
        {"cartão SUS com dígito errado", [](TguiaSP_SADT& g) { g.dadosBeneficiario.numeroCNS = QStringLiteral("700000000000006"); },
         QStringLiteral("Guia G-100: o campo numeroCNS tem o cartão 700000000000006, cujo dígito verificador não confere.")},
        {"guia de outro plano", [](TguiaSP_SADT& g) { g.cabecalhoGuia.registroANS = QStringLiteral("1234"); },
         QStringLiteral("O lote 77 é do plano de registro ANS 005711; a guia G-100 é do plano 001234.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QStringList erros = recusas([&] { c.altera(sadt()); });
        EXPECT_TRUE(erros.contains(c.esperado)) << erros.join(QLatin1Char('|')).toStdString();
    }
    // A definitive card with its check digit passes.
    preencheSADT();
    sadt().outrasDespesas.servicosExecutados.horaFinal = QTime();
    sadt().dadosBeneficiario.numeroCNS = QStringLiteral("123456789010000");
    escreveLote([this] { escreveSADT(); });
    EXPECT_TRUE(tiss.getErrosLegiveis().filter(QStringLiteral("numeroCNS")).isEmpty()) << tiss.getErrosLegiveis().join(u'|').toStdString();
}

// A guide goes to its plan once: twice in one batch, or again in another batch of the same
// plan, it is left out and the batch is not valid; the same batch written again is no resend.
TEST_F(Recusas, aGuideIsSentToItsPlanOnce)
{
    RegistraCaixas caixas;
    escreveLote([this] {
        escreveSADT();
        preencheSADT();
        escreveSADT();
    });
    EXPECT_FALSE(tiss.XMLisValid());
    EXPECT_EQ(tiss.getMensagemErro().value(0), QStringLiteral("A guia G-100 está duas vezes no lote 77."));

    preencheSADT();
    escreveLote([this] { escreveSADT(); });
    ASSERT_TRUE(tiss.XMLisValid()) << tiss.getErrosLegiveis().join(u'|').toStdString();
    preencheSADT();
    escreveLote([this] { escreveSADT(); });
    EXPECT_TRUE(tiss.XMLisValid()) << tiss.getErrosLegiveis().join(u'|').toStdString();

    tiss.mensagemTISS.prestadorParaOperadora.loteGuias.numeroLote = QStringLiteral("78");
    preencheSADT();
    escreveLote([this] { escreveSADT(); });
    EXPECT_FALSE(tiss.XMLisValid());
    EXPECT_EQ(tiss.getMensagemErro().value(0), QStringLiteral("A guia G-100 já foi enviada a este plano no lote 77."));

    // Another plan's batch may carry a guide of the same number.
    tiss.mensagemTISS.cabecalho.destino.registroANS = QStringLiteral("4444");
    preencheSADT();
    sadt().cabecalhoGuia.registroANS = QStringLiteral("4444");
    escreveLote([this] { escreveSADT(); });
    EXPECT_TRUE(tiss.XMLisValid()) << tiss.getErrosLegiveis().join(u'|').toStdString();
}

TEST_F(Recusas, aGuideWithoutNumberIsNamedByTheFieldAlone)
{
    const QStringList erros = recusas([this] { sadt().cabecalhoGuia.numeroGuiaPrestador.clear(); });
    ASSERT_FALSE(erros.isEmpty());
    EXPECT_EQ(erros.front(), QStringLiteral("O campo numeroGuiaPrestador é obrigatório.")) << erros.join(QLatin1Char('|')).toStdString();
}

// A character the declared encoding has no byte for is refused with its field, never
// written as "?" into a message that leaves; in UTF-8 the same text is written as it is.
TEST_F(Recusas, charactersTheEncodingCannotHoldAreRefusedWithTheirField)
{
    const struct {
        const char* caso;
        QString nome;
        QString caractere;
    } casos[] = {{"ideograma", QStringLiteral("maria 李"), QStringLiteral("李")},
                 {"emoji", QStringLiteral("maria 😀"), QStringLiteral("😀")},
                 {"euro", QStringLiteral("maria €"), QStringLiteral("€")}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        tiss.XMLConfig.encoding = QStringLiteral("ISO-8859-1");
        EXPECT_EQ(recusas([&] { sadt().dadosBeneficiario.nomeBeneficiario = c.nome; }),
                  QStringList{QStringLiteral("Guia G-100: o campo nomeBeneficiario contém o caractere \"%1\", que a "
                                             "codificação ISO-8859-1 do arquivo não representa.")
                                  .arg(c.caractere)});
        tiss.XMLConfig.encoding = QStringLiteral("UTF-8");
        sadt().dadosBeneficiario.nomeBeneficiario = c.nome;
        escreveLote([this] { escreveSADT(); });
        EXPECT_TRUE(tiss.XMLisValid()) << tiss.getErrosLegiveis().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(conteudo(tiss.XMLConfig.fileName).contains(c.nome.toUpper().toUtf8()));
    }
}

// The bytes are those the declaration names: "é" is one byte in ISO-8859-1, whatever
// Windows-1252 would make of the other characters.
TEST_F(Recusas, bytesFollowTheDeclaredEncoding)
{
    tiss.mensagemTISS.cabecalho.loginSenhaPrestador.loginPrestador = QStringLiteral("josé");
    tiss.mensagemTISS.cabecalho.loginSenhaPrestador.senhaPrestador = QStringLiteral("x");
    escreveLote([this] { escreveSADT(); });
    ASSERT_TRUE(tiss.XMLisValid()) << tiss.getErrosLegiveis().join(QLatin1Char('|')).toStdString();
    const QByteArray bytes = conteudo(tiss.XMLConfig.fileName);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    EXPECT_TRUE(bytes.contains("<ans:loginPrestador>jos\xe9</ans:loginPrestador>"));
    EXPECT_EQ(QString::fromLatin1(bytes).toLatin1(), bytes);
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
