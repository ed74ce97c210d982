// What a catalogue run under each system code declares, in order, with every text: a key
// declared twice keeps the value of its first declaration and the texts of its last, so any
// change of order or of a row changes what the table ends up holding.
#include <QCryptographicHash>
#include <gtest/gtest.h>
#include <string>

#include "core/catalogo/xCatalogoParametros.h"

namespace parametrostest {
namespace {

struct DeclaradoEmOrdem {
    int declaracoes = 0;
    std::string resumo;   // SHA-1 of every declaration, in the order the run takes them
    std::string primeira;
    std::string ultima;
};

DeclaradoEmOrdem declaradoNoSistema(const QString& sistema)
{
    DeclaradoEmOrdem d;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const auto& secao : SecoesDoSistema(sistema)) {
        for (const DeclaracaoParametro& p : secao) {
            hash.addData(QByteArrayView(p.descricao));
            hash.addData(QByteArrayView("\x1f"));
            hash.addData(QByteArrayView(p.parametro));
            hash.addData(QByteArrayView("\x1f"));
            hash.addData(QByteArrayView(p.valor));
            hash.addData(QByteArrayView("\x1f"));
            hash.addData(QByteArrayView(p.grupo));
            hash.addData(QByteArrayView(p.padrao == PadraoParametro::Fixo ? "\x1f" "F\x1e" : "\x1f" "U\x1e"));
            if (d.declaracoes == 0)
                d.primeira = p.parametro;
            d.ultima = p.parametro;
            ++d.declaracoes;
        }
    }
    d.resumo = hash.result().toHex().toStdString();
    return d;
}

struct CasoOrdemSistema {
    const char* sistema;
    int declaracoes;
    const char* resumo;
    const char* primeira;
    const char* ultima;
};

TEST(CatalogoOrdem, everySystemCodeDeclaresTheSameRowsInTheSameOrder)
{
    const CasoOrdemSistema casos[] = {
        {"VORSTAL", 966, "560572e03dfc4f9b53d6f84d53aa1b5009877231", "EVOWEB", "CidadeInstalacaoLodrava"},
        {"QUARELSOFT", 648, "13cb9bc5ccc288c9eab70aaf4d7cea325751fc9d", "EVOWEB", "Prodoctor"},
        {"CONTABIL", 149, "ed99ac7806cb76cbc55f70be813ccd4d0b18e47b", "EVOWEB", "SistemaFolha"},
        {"ESTOQUE", 303, "4900b3eadcec2b654a3ac47ec8bbecbde66ab467", "EVOWEB", "SaidaComPedidoAutorizado"},
        {"FINANCEIRO", 263, "04c7d07a6c013ceefa626139c895492e4f6d352c", "EVOWEB", "Autarquia"},
        {"LAUDOS", 181, "f522a9f536e16420e97116aef06d0170e841755a", "EVOWEB", "CaminhoWORKLIST"},
        {"FOLHA", 106, "79f1a706c2e12dc756099a23c692ef928a0268a8", "EVOWEB", "AdiantamentoSal"},
        {"CONVENIO12", 105, "895a23ee8ac6576238aa04f4bb0a1ae0cbaeccd8", "EVOWEB", "CRMChefeDepSaude"},   // a code with no list of its own: the common list only
    };
    for (const CasoOrdemSistema& c : casos) {
        const DeclaradoEmOrdem d = declaradoNoSistema(QString::fromLatin1(c.sistema));
        EXPECT_EQ(d.declaracoes, c.declaracoes) << c.sistema;
        EXPECT_EQ(d.resumo, c.resumo) << c.sistema;
        EXPECT_EQ(d.primeira, c.primeira) << c.sistema;
        EXPECT_EQ(d.ultima, c.ultima) << c.sistema;
    }
}

TEST(CatalogoOrdem, theCodeIsMatchedWhateverItsLetterCase)
{
    EXPECT_EQ(declaradoNoSistema("vorstal").resumo, declaradoNoSistema("VORSTAL").resumo);
    EXPECT_EQ(declaradoNoSistema("Estoque").resumo, declaradoNoSistema("ESTOQUE").resumo);
}

}  // namespace
}  // namespace parametrostest
