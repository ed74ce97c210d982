// The rooms and the kits' diluents of the set-up file (xImplantacaoListas.h): each line
// checked, then written in its own transaction; a row already there is kept as it is.
#include "core/xImplantacaoListas.h"

#include "core/xImplantacaoCampos.h"
#include "core/xImplantacaoLinha.h"

namespace {
namespace WS_UNIDADE {

using implantacao::Campos;
using implantacao::Recusa;

// The appointment and the surgery booking keep a room in two characters.
constexpr int SalaMaxima = 99;

ResultadoImplantacao sala(db::Database& banco, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("código"), QStringLiteral("nome"), QStringLiteral("tipo")});
    const QVariant codigo = c.inteiro(0, true, SalaMaxima);
    const QString nome = c.texto(1, 30);
    const QString tipo = c.texto(2, 1, false).toUpper();
    if (!tipo.isEmpty() && tipo != QLatin1String("C"))
        throw Recusa(QStringLiteral("tipo é C (consultório) ou vazio (sala cirúrgica): \"%1\"").arg(tipo));
    // Registered by the administrator: the room's user columns name user 1.
    return implantacao::incluiSeFalta(
        banco, QStringLiteral("sala %1").arg(codigo.toInt()), QStringLiteral("SELECT 1 FROM SALA WHERE SALA = :SALA"),
        {{QStringLiteral("SALA"), codigo}},
        QStringLiteral("INSERT INTO SALA (SALA, NOME, CODIGO, A_CODIGO1, TIPO) VALUES (:SALA, :NOME, 1, 1, :TIPO)"),
        {{QStringLiteral("NOME"), nome}, {QStringLiteral("TIPO"), tipo.isEmpty() ? QVariant() : QVariant(tipo)}});
}

ResultadoImplantacao diluente(db::Database& banco, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("kit"), QStringLiteral("produto"), QStringLiteral("quantidade"),
                       QStringLiteral("texto da prescrição")});
    const QVariant kit = c.inteiro(0);
    const QVariant produto = c.inteiro(1);
    const QVariant quantidade = c.inteiro(2, true, implantacao::SmallintMaximo);
    const QString descricao = c.texto(3, 150, false);
    return implantacao::incluiSeFalta(
        banco, QStringLiteral("diluente %1 do kit %2").arg(produto.toInt()).arg(kit.toInt()),
        QStringLiteral("SELECT FIRST 1 1 FROM PACOTE_DILUENTE WHERE PACOTE = :PACOTE AND CODIGO = :CODIGO"),
        {{QStringLiteral("PACOTE"), kit}, {QStringLiteral("CODIGO"), produto}},
        QStringLiteral("INSERT INTO PACOTE_DILUENTE (PACOTE, CODIGO, QUANTIDADE, DESCRICAO) "
                       "VALUES (:PACOTE, :CODIGO, :QUANTIDADE, :DESCRICAO)"),
        {{QStringLiteral("QUANTIDADE"), quantidade},
         {QStringLiteral("DESCRICAO"), descricao.isEmpty() ? QVariant() : QVariant(descricao)}},
        {{QStringLiteral("SELECT 1 FROM PACOTE1 WHERE PACOTE = :PACOTE"), QStringLiteral("o kit %1 não está cadastrado").arg(kit.toInt())},
         {QStringLiteral("SELECT 1 FROM MATMED WHERE CODIGOMM = :CODIGO"),
          QStringLiteral("o produto %1 não está cadastrado").arg(produto.toInt())}});
}

}  // namespace WS_UNIDADE
}  // namespace

QStringList SecoesImplantacaoListas()
{
    return {QStringLiteral("salas"), QStringLiteral("diluentes")};
}

std::vector<ResultadoImplantacao> ImplantaLista(db::Database& principal, const LinhaImplantacao& linha)
{
    namespace d = WS_UNIDADE;
    if (linha.secao == QLatin1String("salas"))
        return {d::sala(principal, linha)};
    return {d::diluente(principal, linha)};
}
