/*
 * Tests the products of kits against the stock and the patient's allergies, and an antibiotic
 * against the infection committee's record. Kits and committee records are read from the Fatura
 * connection, stock and substances from Almoxa. The kits of a prescription are gathered first,
 * each is opened into its products, and each product is then looked up by itself. The stock test
 * ends at its first failure with a message, the allergy test goes on through the whole list, and
 * the antibiotic test only hands its text back to the caller. Nothing here writes to the database.
 */
#include "inpatient/prescription/xVerificaKitsNotaMed.h"

#include "data/xAlertaKit.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

// Lines without a product code are left out by the SQL, so a null never turns into product 0. A
// product listed twice in the kit comes back twice.
QList<int> ProdutosDoKit(TDados& dados, int kit)
{
    QList<int> produtos;
    db::Statement q(*dados.conexoes().Fatura, dados.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT CODIGO FROM PACOTE2 WHERE PACOTE = :P AND CODIGO IS NOT NULL ORDER BY INDICE"));
    q.param(QStringLiteral("P")).setValue(kit);
    q.execute();
    while (q.next())
        produtos << q.value(0).toInt();
    return produtos;
}

// One row brings both the count and the sum of the stock rows, because the sum alone can't tell
// "no stock row" from "nothing left": both read as 0. Balances of 0.4 and 0.5 give 2 rows and 0.9,
// which is a stop; a product with no rows gives 0 and 0 and passes.
std::optional<SaldoProduto> SaldoDoProduto(TDados& dados, int produto)
{
    db::Database* estoque = dados.conexoes().Almoxa;
    if (!estoque)
        return std::nullopt;
    db::Statement s(*estoque, dados.conexoes().TransAlmoxa);
    s.setSql(QStringLiteral("SELECT P.A_NOME, P.ANTIBIOTICO, (SELECT COUNT(*) FROM PRODSTOK S WHERE S.PRODUTO = "
                            "P.NUMERO), (SELECT SUM(S.SALDO) FROM PRODSTOK S WHERE S.PRODUTO = P.NUMERO) FROM PRODUTOS P "
                            "WHERE P.NUMERO = :P AND P.ATIVO = 'S'"));
    s.param(QStringLiteral("P")).setValue(produto);
    s.execute();
    if (!s.next())
        return std::nullopt;
    SaldoProduto r{s.value(0).toString(), s.value(1).toString().trimmed() == QLatin1String("S"), s.value(2).toInt(),
                   s.value(3).toDouble()};
    s.close();
    return r;
}

// `alergias` holds SUB_CODIX codes, matched here and not in the SQL. The LEFT JOIN keeps a
// substance that has no description, so a match may add an empty name to the list.
QStringList SubstanciasAlergicas(TDados& dados, int produto, const QSet<int>& alergias)
{
    QStringList nomes;
    db::Database* estoque = dados.conexoes().Almoxa;
    if (!estoque || alergias.isEmpty())
        return nomes;
    db::Statement sub(*estoque, dados.conexoes().TransAlmoxa);
    sub.setSql(QStringLiteral("SELECT U.SUB_CODIX, S.SUB_DESC FROM PRODUTOSUB U LEFT JOIN SUBSTANCIAS S ON "
                              "(S.SUB_CODIX = U.SUB_CODIX) WHERE U.PRODUTO = :P ORDER BY U.INDICE"));
    sub.param(QStringLiteral("P")).setValue(produto);
    sub.execute();
    while (sub.next())
        if (!sub.value(0).isNull() && alergias.contains(sub.value(0).toInt()))
            nomes << sub.value(1).toString();
    return nomes;
}

QList<int> KitsDaPrescricao(TDados& dados, int prescricao)
{
    QList<int> kits;
    db::Statement q(*dados.conexoes().Fatura, dados.conexoes().TransFatura);
    // A line whose SUSPENSO is null counts as not suspended; without the COALESCE the comparison
    // would drop it.
    q.setSql(QStringLiteral("SELECT A_KITS FROM NOTAMED2 WHERE A_NOTAMED = :N AND A_KITS IS NOT NULL AND "
                            "COALESCE(SUSPENSO, 'N') <> 'S' ORDER BY ORDEM, SEQUENCIA"));
    q.param(QStringLiteral("N")).setValue(prescricao);
    q.execute();
    // The first appearance sets the place: lines with kits 7, 3, 7 give 7, 3.
    while (q.next())
        if (!kits.contains(q.value(0).toInt()))
            kits << q.value(0).toInt();
    return kits;
}

bool SaldoDosKits(TDados& dados, const QList<int>& kits)
{
    // A product that SaldoDoProduto does not return (inactive, unknown or no stock database) can't
    // stop the prescription. The user is told of one product at a time, since the walk ends at the
    // first.
    for (int kit : kits)
        for (int p : ProdutosDoKit(dados, kit))
            if (const auto s = SaldoDoProduto(dados, p); s && s->semSaldo()) {
                ui::Dialogs::warning(QStringLiteral("Produto %1 - %2 sem Saldo").arg(p).arg(s->nome));
                return false;
            }
    return true;
}

std::optional<QString> AvisoFichaCCIH(TDados& dados, int codigocps, int produto, const QDateTime& momento)
{
    db::Statement q(*dados.conexoes().Fatura, dados.conexoes().TransFatura);
    // The drug may stand in any of the five slots of a record, and only the record with the latest
    // INICIO1 is judged. Columns 0 to 4 are the drugs and 5 to 9 their end dates, which the copy
    // loop below relies on.
    q.setSql(QStringLiteral("SELECT FIRST 1 CODIGOMED, CODIGOMED1, CODIGOMED2, CODIGOMED3, CODIGOMED4, FINAL1, FINAL2, "
                            "FINAL3, FINAL4, FINAL5 FROM CCIH WHERE CPS = :C AND (CODIGOMED = :P OR CODIGOMED1 = :P OR "
                            "CODIGOMED2 = :P OR CODIGOMED3 = :P OR CODIGOMED4 = :P) ORDER BY INICIO1 DESC"));
    q.param(QStringLiteral("C")).setValue(codigocps);
    q.param(QStringLiteral("P")).setValue(produto);
    q.execute();
    if (!q.next())
        return QStringLiteral("Preencher Ficha de Atibiótico Inicial");
    QVariant med[5], fim[5];
    for (int i = 0; i < 5; ++i) {
        med[i] = q.value(i);
        fim[i] = q.value(5 + i);
    }
    q.close();
    // A step has one day of grace after its end, and a step without an end date never expires. An
    // end on the 10th at 08:00 still covers a prescription of the 11th at 08:00, but not one at
    // 08:01.
    const auto vencida = [&](int i) {
        return !fim[i].isNull() && momento > fim[i].toDateTime().addDays(1);
    };
    // The latest course step first; a step counts as expired only when the drug changed at it.
    bool expirou = vencida(4);
    // With drugs A, A, B, B, B the last step is tested whatever its drug, then only the second,
    // where A gives way to B. The others are followed by the same drug, so their end dates do not
    // count.
    for (int i = 3; !expirou && i >= 0; --i)
        expirou = vencida(i) && med[i] != med[i + 1];
    if (!expirou)
        return std::nullopt;
    return QStringLiteral("Preencher Ficha Atibiótico vencida em ") +
           (fim[0].isNull() ? QString() : fim[0].toDate().toString(QStringLiteral("dd/MM/yyyy"))) +
           QStringLiteral("\r Favor fazer um nova");
}

void AvisaAlergiasDosKits(TDados& dados, const QList<int>& kits, int codigopac)
{
    const QSet<int> alergias = AlergiasDoPaciente(dados, codigopac);
    if (alergias.isEmpty())
        return;
    for (int kit : kits) {
        // A kit without a PACOTE1 row is passed over, even if PACOTE2 still lists products for it.
        if (db::scalar(*dados.conexoes().Fatura, QStringLiteral("SELECT COUNT(*) FROM PACOTE1 WHERE PACOTE = :P"),
                       {{QStringLiteral("P"), kit}}, dados.conexoes().TransFatura)
                .toInt() == 0)
            continue;
        for (int p : ProdutosDoKit(dados, kit))
            for (const QString& nome : SubstanciasAlergicas(dados, p, alergias))
                ui::Dialogs::error(QStringLiteral("Atenção!\rPaciente alergico a ") + nome);
    }
}
