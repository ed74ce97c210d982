// The rooms, the kits' diluents, the triage classes, the exams' collection materials and
// the accounting codes of the set-up file (xImplantacaoListas.h): each line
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

// Handles one line of [salas]. The number is the room's identity: the key map binds :SALA both in
// the SELECT that looks for the row and in the INSERT, so the second map carries just the
// remaining columns.
ResultadoImplantacao sala(db::Database& banco, const LinhaImplantacao& l)
{
    // The names stand in the order of the line's fields, and the indexes passed to c below are
    // positions in this list; moving a name means moving its index too.
    const Campos c(l, {QStringLiteral("código"), QStringLiteral("nome"), QStringLiteral("tipo")});
    const QVariant codigo = c.inteiro(0, true, SalaMaxima);
    const QString nome = c.texto(1, 30);
    // Upper-cased before the test, so "c" is taken as "C". Empty is a valid answer and is stored
    // as NULL in TIPO, not as an empty string.
    const QString tipo = c.texto(2, 1, false).toUpper();
    // Thrown before the database is touched, so a wrong type leaves nothing half written.
    if (!tipo.isEmpty() && tipo != QLatin1String("C"))
        throw Recusa(QStringLiteral("tipo é C (consultório) ou vazio (sala cirúrgica): \"%1\"").arg(tipo));
    // Registered by the administrator: the room's user columns name user 1.
    return implantacao::incluiSeFalta(
        banco, QStringLiteral("sala %1").arg(codigo.toInt()), QStringLiteral("SELECT 1 FROM SALA WHERE SALA = :SALA"),
        {{QStringLiteral("SALA"), codigo}},
        QStringLiteral("INSERT INTO SALA (SALA, NOME, CODIGO, A_CODIGO1, TIPO) VALUES (:SALA, :NOME, 1, 1, :TIPO)"),
        {{QStringLiteral("NOME"), nome}, {QStringLiteral("TIPO"), tipo.isEmpty() ? QVariant() : QVariant(tipo)}});
}

// Handles one line of [diluentes]. Kit and product together are the identity: a second line with
// the same pair but another quantity or text leaves the first row as it is, while the same product
// may appear in several kits.
ResultadoImplantacao diluente(db::Database& banco, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("kit"), QStringLiteral("produto"), QStringLiteral("quantidade"),
                       QStringLiteral("texto da prescrição")});
    const QVariant kit = c.inteiro(0);
    const QVariant produto = c.inteiro(1);
    // Capped at SmallintMaximo, unlike the kit and product codes, which are read with the default
    // limit of inteiro.
    const QVariant quantidade = c.inteiro(2, true, implantacao::SmallintMaximo);
    const QString descricao = c.texto(3, 150, false);
    // The last argument lists what must be registered first, each query with its refusal message:
    // the kit in PACOTE1 and the product in MATMED. Those queries reuse :PACOTE and :CODIGO from
    // the key map, so renaming a key parameter means changing them as well.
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

// The reception and the consultation desk pick the risk class of a triage; the attendance
// lists call the patients in its order.
ResultadoImplantacao triagem(db::Database& banco, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("classe"), QStringLiteral("ordem de chamada"), QStringLiteral("cor")});
    // The description is the identity of the class, as the line gives no code. It is compared in
    // capitals on both sides, so "Urgente" and "URGENTE" are one class and the second line does
    // not change the order or colour of the first.
    const QString descricao = c.texto(0, 40);
    const QVariant ordem = c.inteiro(1, true, implantacao::SmallintMaximo);
    // Kept in capitals; an empty colour becomes NULL in the INSERT below.
    const QString cor = c.texto(2, 10, false).toUpper();
    return implantacao::incluiSeFalta(
        banco, QStringLiteral("classe de triagem %1").arg(descricao),
        QStringLiteral("SELECT FIRST 1 1 FROM TRIAGEM WHERE UPPER(DESCRICAO) = UPPER(:DESCRICAO)"),
        {{QStringLiteral("DESCRICAO"), descricao}},
        QStringLiteral("INSERT INTO TRIAGEM (DESCRICAO, ORDEMCHAMADA, COR) VALUES (:DESCRICAO, :ORDEMCHAMADA, :COR)"),
        {{QStringLiteral("ORDEMCHAMADA"), ordem}, {QStringLiteral("COR"), cor.isEmpty() ? QVariant() : QVariant(cor)}});
}

// Handles one line of [materiais de coleta]. The name is both the identity, compared without
// regard to case, and the single column written, so the map of further values is empty.
ResultadoImplantacao materialDeColeta(db::Database& banco, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("nome")});
    const QString nome = c.texto(0, 60);
    return implantacao::incluiSeFalta(banco, QStringLiteral("material de coleta %1").arg(nome),
                                      QStringLiteral("SELECT FIRST 1 1 FROM MATCOLETA WHERE UPPER(NOME) = UPPER(:NOME)"),
                                      {{QStringLiteral("NOME"), nome}},
                                      QStringLiteral("INSERT INTO MATCOLETA (NOME) VALUES (:NOME)"), {});
}

// Handles one line of [contas contabeis]. The code alone decides whether the account exists; a
// line that repeats a code with another name does not rename it.
ResultadoImplantacao contaContabil(db::Database& banco, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("código"), QStringLiteral("nome")});
    const QVariant codigo = c.inteiro(0);
    const QString nome = c.texto(1, 60);
    return implantacao::incluiSeFalta(banco, QStringLiteral("conta contábil %1").arg(codigo.toInt()),
                                      QStringLiteral("SELECT 1 FROM CONTABIL WHERE CODIGO = :CODIGO"),
                                      {{QStringLiteral("CODIGO"), codigo}},
                                      QStringLiteral("INSERT INTO CONTABIL (CODIGO, NOME) VALUES (:CODIGO, :NOME)"),
                                      {{QStringLiteral("NOME"), nome}});
}

}  // namespace WS_UNIDADE
}  // namespace

// These texts must stay equal to the ones ImplantaLista compares with. A section added here needs
// a branch there as well, or its lines would be read as diluents.
QStringList SecoesImplantacaoListas()
{
    return {QStringLiteral("salas"), QStringLiteral("diluentes"), QStringLiteral("triagem"),
            QStringLiteral("materiais de coleta"), QStringLiteral("contas contabeis")};
}

// Sends a line to the function of its section and wraps the single result in a vector.
std::vector<ResultadoImplantacao> ImplantaLista(db::Database& principal, const LinhaImplantacao& linha)
{
    namespace d = WS_UNIDADE;
    if (linha.secao == QLatin1String("salas"))
        return {d::sala(principal, linha)};
    if (linha.secao == QLatin1String("triagem"))
        return {d::triagem(principal, linha)};
    if (linha.secao == QLatin1String("materiais de coleta"))
        return {d::materialDeColeta(principal, linha)};
    if (linha.secao == QLatin1String("contas contabeis"))
        return {d::contaContabil(principal, linha)};
    // "diluentes" has no test of its own: it is what remains after the other four, so the caller
    // must pass just the sections listed by SecoesImplantacaoListas.
    return {d::diluente(principal, linha)};
}
